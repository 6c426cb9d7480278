// libFuzzer entry point for joblist.json, the saved job list read at every
// start: each entry is read as the store reads it, and an entry that was read
// must be kept and read back to the same thing.

#include "joblist/jobliststore.h"
#include "joblist/videoinfo.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Entries hold a thumbnail, which needs a GUI application; no screen is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_joblist";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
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
