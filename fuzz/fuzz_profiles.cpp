// libFuzzer entry point for upc.xml, the user's profile file read at every
// start: it is loaded as the program loads it, every category and profile is
// read as the menus and the conversion read them, and a file the store wrote
// back must load again.

#include "fuzz/fuzzsupport.h"
#include "fuzz/offscreenapplication.h"
#include "profiles/videoprofileuserconfig.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace {

void readEverything(VideoProfileUserConfig& store)
{
    const CategoryList groups[] = {store.userCategories(), store.dvdCategories(), store.formatCategories(),
                                   store.deviceCategories()};
    for (const CategoryList& categories : groups) {
        for (const CategoryInfo& category : categories) {
            store.isCategoryHidden(category.title);
            for (const VideoProfileFormatUserConfig& profile : store.profilesOfCategory(category.title, true)) {
                profile.name();
                profile.formatExtension();
                profile.resolution();
                profile.frameRate();
                profile.videoBitrate();
                profile.sampleRate();
                profile.channels();
                profile.audioBitrate();
                profile.rateMode();
                profile.quality();
                profile.targetKB();
                profile.speed();
                profile.keepHdr();
                profile.copyStreams();
                profile.resolutionChoices();
                profile.videoBitrateChoices();
            }
        }
    }
    store.initialProfile();
    store.defaultProfile();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The program's own settings go to a folder of the run's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(fuzzWorkFolder() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(fuzzWorkFolder() + QStringLiteral("/data")));
    startOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzWorkFolder() + QStringLiteral("/upc.xml");
    writeFuzzInput(path, data, size);
    bool loaded = false;
    {
        VideoProfileUserConfig store(path);
        loaded = store.isLoaded();
        if (loaded)
            readEverything(store);
    }
    // What was loaded was written back in the program's layout; that must load too.
    if (loaded) {
        VideoProfileUserConfig again(path);
        if (!again.isLoaded())
            std::abort();
    }
    QFile::remove(path);
    return 0;
}
