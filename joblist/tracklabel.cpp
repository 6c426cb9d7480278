/*
 * Builds the text shown for media tracks. of names one track from its number, language, codec,
 * channel layout, title and flags. summary counts a file's sound and subtitle tracks and compares
 * each total with how many the TrackChoice keeps, as worked out by keptOf.
 */
#include "joblist/tracklabel.h"

#include "engine/codecnames.h"

#include <QLocale>
#include <algorithm>

namespace {

int countOf(const QList<MediaTrack>& tracks, MediaTrack::Kind kind)
{
    return int(std::count_if(tracks.begin(), tracks.end(), [kind](const MediaTrack& t) { return t.kind == kind; }));
}

// How many of `count` tracks the choice keeps, where the output has room.
int keptOf(TrackChoice::Mode mode, const QList<int>& listed, int count)
{
    switch (mode) {
    case TrackChoice::None:
        return 0;
    case TrackChoice::Default:
        return std::min(count, 1);
    case TrackChoice::List:
        // Only listed numbers within 1..count are counted: the list {1, 3, 5} with 3 tracks keeps
        // 2.
        return int(std::count_if(listed.begin(), listed.end(), [count](int n) { return n >= 1 && n <= count; }));
    default:
        // Any other mode keeps every track.
        return count;
    }
}

} // namespace

QString TrackLabel::of(const MediaTrack& track)
{
    // The code is lowered before lookup; when no language matches, the code itself is shown, or
    // "Unknown language" when it is empty.
    const QLocale::Language language = QLocale::codeToLanguage(track.language.toLower());
    QString text = QStringLiteral("%1: ").arg(track.number);
    text += language != QLocale::AnyLanguage ? QLocale::languageToString(language)
            : track.language.isEmpty()       ? tr("Unknown language")
                                             : track.language;
    text += QStringLiteral(" \u2014 ") + codecDisplayName(track.codec);
    if (track.kind == MediaTrack::Sound && track.channels > 0) {
        text += QLatin1Char(' ');
        // 6 channels read "5.1" and 8 read "7.1"; counts other than 1, 2, 6 and 8 read "N
        // channels".
        text += track.channels == 1   ? tr("mono")
                : track.channels == 2 ? QStringLiteral("2.0")
                : track.channels == 6 ? QStringLiteral("5.1")
                : track.channels == 8 ? QStringLiteral("7.1")
                                      : tr("%1 channels").arg(track.channels);
    }
    if (!track.title.isEmpty())
        text += QStringLiteral(" \u201C%1\u201D").arg(track.title);
    if (track.isDefault)
        text += QLatin1Char(' ') + tr("(default)");
    if (track.forced)
        text += QLatin1Char(' ') + tr("(forced)");
    if (track.pictures)
        text += QLatin1Char(' ') + tr("(pictures)");
    return text;
}

QString TrackLabel::summary(const QList<MediaTrack>& tracks, const TrackChoice& choice)
{
    const int sounds = countOf(tracks, MediaTrack::Sound);
    const int subtitles = countOf(tracks, MediaTrack::Subtitle);
    // One sound track and no subtitles leave nothing to report, so the summary is empty.
    if (sounds <= 1 && subtitles == 0)
        return QString();
    QStringList parts;
    const int keptSounds = keptOf(choice.sound, choice.soundTracks, sounds);
    // With 3 sound tracks and Default mode this reads "1 of 3 sound tracks".
    if (sounds > 1)
        parts << (keptSounds == sounds ? tr("%1 sound tracks").arg(sounds) : tr("%1 of %2 sound tracks").arg(keptSounds).arg(sounds));
    const int keptSubtitles = keptOf(choice.subtitles, choice.subtitleTracks, subtitles);
    // A single subtitle track reads as kept or not kept, with no count.
    if (subtitles == 1)
        parts << (keptSubtitles == 1 ? tr("1 subtitle track") : tr("subtitle track not kept"));
    else if (subtitles > 1)
        parts << (keptSubtitles == subtitles ? tr("%1 subtitle tracks").arg(subtitles)
                                             : tr("%1 of %2 subtitle tracks").arg(keptSubtitles).arg(subtitles));
    return parts.join(QStringLiteral(", "));
}
