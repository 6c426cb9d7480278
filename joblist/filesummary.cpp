/*
 * Copies the engine's file information into a FileSummary of whole numbers, and formats a summary
 * as the information box's "Label:value" lines. Video lines appear only when both sizes are
 * positive, and audio lines only when the sample rate is, so a sound-only file shows no
 * resolution.
 */
#include "joblist/filesummary.h"

#include "engine/fileinfo.h"
#include "joblist/videobasicinfo.h"
#include "util/timetext.h"

#include "engine/codecnames.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

FileSummary FileSummary::fromFileInfo(const FileInfo& info)
{
    FileSummary summary;
    summary.duration = qint32(info.duration);
    summary.width = info.width;
    summary.height = info.height;
    summary.frameRate = qint32(info.frameRate);
    summary.videoBitRate = info.videoBitrate;
    summary.audioBitRate = info.audioBitrate;
    summary.sampleRate = info.sampleRate;
    summary.channels = info.channels;
    return summary;
}

QString FileSummary::informationText(const VideoBasicInfo& head, const MediaDescription* description) const
{
    // Keeps what follows the last slash; with no slash, lastIndexOf gives -1 and the whole name is
    // kept.
    const QString name = head.filename.mid(head.filename.lastIndexOf(QLatin1Char('/')) + 1);

    QStringList lines;
    lines << tr("Name:%1").arg(name);
    if (description && !description->container.isEmpty())
        lines << tr("Container:%1").arg(description->container);
    if (description && description->fileSize >= 0)
        lines << tr("File Size:%1").arg(QLocale().formattedDataSize(description->fileSize));
    // The duration shown is the entry's section, msEnd minus msStart, not the summary's duration
    // field.
    lines << tr("Duration:%2").arg(timeText(double(head.msEnd) - double(head.msStart)));
    if (width > 0 && height > 0) {
        // The × is added outside tr, so 1920 by 1080 reads "Resolution:1920×1080".
        lines << tr("Resolution:%3").arg(width) + QChar(0x00D7) + QStringLiteral("%4").arg(height);
        if (description && !description->videoCodec.isEmpty())
            lines << tr("Video Codec:%1").arg(description->videoCodec);
        // Integer division, so 128999 bit/s shows as 128 kbps.
        lines << tr("Video Bit Rate:%5 kbps").arg(videoBitRate / 1000);
        lines << tr("Frame Rate:%6").arg(frameRate);
    }
    if (sampleRate > 0) {
        if (description && !description->audioCodec.isEmpty())
            lines << tr("Audio Codec:%1").arg(description->audioCodec);
        // Up to four significant digits, so 44100 reads 44.1 and 48000 reads 48, in the user's
        // locale.
        lines << tr("Sample Rate:%7 kHz").arg(QLocale().toString(sampleRate / 1000.0, 'g', 4));
        lines << tr("Audio Bit Rate:%8 kbps").arg(audioBitRate / 1000);
        lines << tr("Channel:%9 Channel").arg(channels);
    }
    // Every line, the last included, ends in a newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
