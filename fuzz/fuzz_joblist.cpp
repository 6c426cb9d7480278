// libFuzzer entry point for joblist.json, the saved job list read at every
// start: each entry is read as the store reads it, and an entry that was read
// must be kept and read back to the same thing.

#include "fuzz/offscreenapplication.h"
#include "joblist/jobliststore.h"
#include "joblist/videoinfo.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QJsonArray entries = document.object().value(QStringLiteral("entries")).toArray();
    for (const QJsonValue& value : entries) {
        const std::unique_ptr<VideoInfo> entry = JobListStore::entryFromJson(value.toObject());
        if (!entry)
            continue;
        const QJsonObject kept = JobListStore::entryToJson(*entry);
        const std::unique_ptr<VideoInfo> again = JobListStore::entryFromJson(kept);
        if (!again || JobListStore::entryToJson(*again) != kept)
            std::abort();
    }
    return 0;
}
