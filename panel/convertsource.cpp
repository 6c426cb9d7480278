/*
 * Free helpers that turn a job entry into what the conversion code needs: the encoder's source
 * values, a merge entry and a track choice. The row to read is picked from the merge switch and
 * the selection.
 */
#include "panel/convertsource.h"

#include "config/videouserconfig.h"
#include "engine/fileinfo.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "profiles/videoprofileuserconfig.h"

#include <QtGlobal>

// Example: a first selected row of 3 gives 3, but the result is 0 when the merge switch is on or
// when nothing is selected (-1).
int encodeSourceRow(int firstSelectedRow)
{
    if (VideoUserConfig::instance()->isMerge() || firstSelectedRow < 0)
        return 0;
    return firstSelectedRow;
}

EncodeSource encodeSourceOf(const VideoInfo& entry)
{
    EncodeSource source;
    if (const FileInfo* info = entry.fileInfo())
        source.frameRate = info->frameRate;
    // An entry whose probe did not get as far as the picture has no size to give.
    source.size = QSize(qMax(0, entry.width()), qMax(0, entry.height()));
    source.msStart = entry.msStart;
    source.msEnd = entry.msEnd;
    return source;
}

EncodeSource encodeSourceAt(int firstSelectedRow)
{
    // When no entry is found at that row, the source stays default-constructed.
    const VideoInfo* entry = VideoInfoManager::instance()->entryAt(encodeSourceRow(firstSelectedRow));
    return entry ? encodeSourceOf(*entry) : EncodeSource();
}

bool buildEncodeInfo(EncodeInfo* info, int firstSelectedRow)
{
    const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->currentProfile();
    const bool built = buildEncodeInfo(profile, encodeSourceAt(firstSelectedRow), info);
    // On failure only a debug line is written; telling the user is left to the caller.
    if (!built)
        qDebug("encode info not built, profile = [%s]", qPrintable(profile.name()));
    return built;
}

MergeEntry mergeEntryOf(const VideoInfo& entry)
{
    MergeEntry merged;
    merged.filename = entry.filename;
    merged.msStart = entry.msStart;
    merged.msEnd = entry.msEnd;
    merged.edit = entry.editInfo;
    return merged;
}

TrackChoice trackChoiceOf(const VideoInfo& entry)
{
    const VideoUserConfig* config = VideoUserConfig::instance();
    // Starts from the entry's own choice, then takes the language and the location switch from the
    // settings.
    TrackChoice choice = entry.trackChoice;
    choice.preferredLanguage = config->preferredSoundLanguage();
    choice.keepLocation = config->keepLocationData();
    // A track of its own drawn into the picture is not carried a second time.
    const SubtitleInfo& drawn = entry.editInfo.subtitle;
    // Only a subtitle edit that is changed, enabled, names a track above 0 and comes from the
    // entry's own file sets burnSubtitle; a subtitle taken from a separate file leaves the choice
    // as the entry had it.
    if (drawn.changed && drawn.enabled && drawn.track > 0 && drawn.fileName == entry.filename)
        choice.burnSubtitle = drawn.track;
    return choice;
}
