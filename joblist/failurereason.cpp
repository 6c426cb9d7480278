/*
 * Turns the engine's error strings, and the ways a written output differs from what was asked,
 * into translated sentences for the conversion panel. conversionFailureReason tests the known
 * error shapes in a fixed order and falls back to quoting the engine's own text. The order matters
 * because several tests look at the same prefixes. conversionWarnings gathers one sentence per
 * difference recorded in a ConvertState, using tracksLeftNotes and loweredFrameRateNote, which
 * callers can also use on their own.
 */
#include "joblist/failurereason.h"

#include "joblist/convertstate.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// The reasons are shown by the conversion panel and translated with its texts.
struct PanelText
{
    Q_DECLARE_TR_FUNCTIONS(VideoConvertWidget)
};

// The bracketed name the engine puts after "no encoder for".
QString bracketed(const QString& text, const QString& after)
{
    // Escaping keeps `after` literal. The capture runs to the first closing bracket, so "no
    // encoder for [h264]: x" gives "h264". An empty bracket gives an empty name, which the caller
    // reads as no match.
    const QRegularExpression pattern(QRegularExpression::escape(after) + QStringLiteral(" \\[([^\\]]*)\\]"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Gives the clause that ends a tracks-left sentence; NoReason and any value not listed give an
// empty string.
QString trackReason(TrackOutcome::Reason reason)
{
    switch (reason) {
    case TrackOutcome::DeviceHoldsOneSound:
        return PanelText::tr("the profile's device plays one sound track");
    case TrackOutcome::FormatHoldsOneSound:
        return PanelText::tr("the output format holds one sound track");
    case TrackOutcome::FormatHoldsNoSubtitles:
        return PanelText::tr("the output format holds no subtitles");
    case TrackOutcome::FormatHoldsTextSubtitles:
        return PanelText::tr("the output format holds text subtitles only, not pictures");
    case TrackOutcome::CannotConvert:
        return PanelText::tr("they cannot be converted");
    case TrackOutcome::MergeHoldsOneSound:
        return PanelText::tr("the entries differ in their sound tracks, so the merged file keeps one of each");
    case TrackOutcome::MergeHoldsNoSubtitles:
        return PanelText::tr("a merged file holds no subtitles");
    case TrackOutcome::NoReason:
        break;
    }
    return QString();
}

} // namespace

QString conversionFailureReason(const QString& engineError)
{
    // Leading and trailing whitespace is dropped first, so a stray newline cannot hide a prefix
    // such as "cannot open [".
    const QString error = engineError.trimmed();
    if (error.isEmpty())
        return PanelText::tr("The reason is unknown.");
    // These prefixes mark failures on the output side. They decide whether a permission error
    // blames the output folder rather than the source.
    const bool writing = error.startsWith(QLatin1String("cannot create")) || error.startsWith(QLatin1String("cannot start"))
        || error.startsWith(QLatin1String("cannot write")) || error.startsWith(QLatin1String("cannot rename"))
        || error.startsWith(QLatin1String("cannot finish"));
    // Tested before the writing prefixes, because a full disk can come under any of them and needs
    // its own advice.
    if (isDiskFullError(error))
        return PanelText::tr("The disk is full. Free some space or choose another output folder.");
    if (writing && (error.contains(QLatin1String("Permission denied")) || error.contains(QLatin1String("Read-only file system"))))
        return PanelText::tr("The output folder cannot be written to: no permission. Choose another output folder.");
    // Any other writing failure quotes the engine's text, since no more specific advice fits.
    if (writing)
        return PanelText::tr("The output file cannot be written (%1).").arg(error);
    // A "cannot open [" that matches neither of these two causes ends up further down as a
    // damaged-source message.
    if (error.startsWith(QLatin1String("cannot open [")) && error.contains(QLatin1String("No such file or directory")))
        return PanelText::tr("The source file cannot be found. It may have been moved, renamed or deleted.");
    if (error.startsWith(QLatin1String("cannot open [")) && error.contains(QLatin1String("Permission denied")))
        return PanelText::tr("The source file cannot be read: no permission.");
    if (error.contains(QLatin1String("is too short to convert")))
        return PanelText::tr("The source file is too short to convert.");
    // An empty or absent bracket falls through to the tests below.
    const QString encoder = bracketed(error, QStringLiteral("no encoder for"));
    if (!encoder.isEmpty())
        return PanelText::tr("This system has no encoder for %1. Choose another profile.").arg(encoder);
    // Any remaining "cannot open [" ends here, along with read and decode failures.
    if (error.contains(QLatin1String("Invalid data found")) || error.contains(QLatin1String("no decodable"))
        || error.startsWith(QLatin1String("cannot read")) || error.startsWith(QLatin1String("cannot decode"))
        || error.contains(QLatin1String("no picture")) || error.startsWith(QLatin1String("cannot open [")))
        return PanelText::tr("The source file is damaged or is not a media file this program can read.");
    // A filter description runs to hundreds of characters; FFmpeg's reason is what tells.
    if (error.startsWith(QLatin1String("cannot set up filters [")) || error.startsWith(QLatin1String("cannot build filters [")))
        return PanelText::tr("The edit settings cannot be applied to this file: %1").arg(error.section(QStringLiteral("]: "), -1));
    // Anything unrecognised keeps the engine's whole text, so no reason is lost.
    return PanelText::tr("The conversion stopped with an error: %1").arg(error);
}

bool isDiskFullError(const QString& engineError)
{
    // Matched anywhere in the text and in any case, whatever prefix the engine puts before the
    // system's message.
    return engineError.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive) ||
           engineError.contains(QLatin1String("Disk quota exceeded"), Qt::CaseInsensitive);
}

QString loweredFrameRateNote(double askedFps, double writtenFps)
{
    // Both rates use up to six significant digits, so 29.97 stays "29.97" and 30 prints as "30".
    return PanelText::tr(
               "The output has %1 frames per second instead of %2: the output format or the device allows "
               "no more.")
        .arg(QString::number(writtenFps, 'g', 6), QString::number(askedFps, 'g', 6));
}

QStringList tracksLeftNotes(const TrackOutcome& left)
{
    QStringList notes;
    // Sound and subtitles each get a sentence only when something was dropped. For example,
    // soundLeft 2 of soundTracks 3 with FormatHoldsOneSound gives "2 of 3 sound tracks were not
    // kept: the output format holds one sound track."
    if (left.soundLeft > 0)
        notes << PanelText::tr("%1 of %2 sound tracks were not kept: %3.")
                     .arg(left.soundLeft)
                     .arg(left.soundTracks)
                     .arg(trackReason(left.soundReason));
    if (left.subtitlesLeft > 0)
        notes << PanelText::tr("%1 of %2 subtitle tracks were not kept: %3.")
                     .arg(left.subtitlesLeft)
                     .arg(left.subtitleTracks)
                     .arg(trackReason(left.subtitleReason));
    return notes;
}

QStringList conversionWarnings(const ConvertState& state)
{
    QStringList warnings;
    // Milliseconds shown as seconds with one decimal: a shortfall of 1500 ms reads "1.5".
    if (state.shortfallMs > 0)
        warnings << PanelText::tr(
                        "The output is %1 seconds shorter than the source: the source file ends early "
                        "(it may be damaged or incomplete).")
                        .arg(QString::number(state.shortfallMs / 1000.0, 'f', 1));
    // Two decimals here, so a lead of 480 ms reads "0.48".
    if (state.copyLeadMs > 0)
        warnings << PanelText::tr(
                        "The streams were copied without converting; the output starts %1 seconds before the "
                        "section's start, at the key frame there.")
                        .arg(QString::number(state.copyLeadMs / 1000.0, 'f', 2));
    warnings << tracksLeftNotes(state.tracksLeft);
    // askedFps alone marks a lowered rate; writtenFps is only quoted.
    if (state.askedFps > 0)
        warnings << loweredFrameRateNote(state.askedFps, state.writtenFps);
    return warnings;
}
