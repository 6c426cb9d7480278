#include "joblist/filesummary.h"

#include "engine/fileinfo.h"
#include "joblist/videobasicinfo.h"
#include "util/timetext.h"

#include <QCoreApplication>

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

QString FileSummary::informationText(const VideoBasicInfo& head) const
{
    const QString name = head.filename.mid(head.filename.lastIndexOf(QLatin1Char('/')) + 1);

    // The box belongs to the command handler, whose context carries the texts.
    const auto tr = [](const char* text) { return QCoreApplication::translate("CEventHandler", text); };
    QString text;
    text += tr("Name:%1").arg(name) + QLatin1Char('\n');
    text += tr("Duration:%2").arg(timeText(double(head.msEnd) - double(head.msStart))) + QLatin1Char('\n');
    text +=
        tr("Resolution:%3").arg(width) + QChar(0x00D7) + QStringLiteral("%4").arg(height) + QLatin1Char('\n');
    text += tr("Bit Rate:%5 kbps").arg(videoBitRate / 1000) + QLatin1Char('\n');
    text += tr("Frame Rate:%6").arg(frameRate) + QLatin1Char('\n');
    text += tr("Sample Rate:%7 kbps").arg(sampleRate / 1000) + QLatin1Char('\n');
    text += tr("Bit Rate:%8 kbps").arg(audioBitRate / 1000) + QLatin1Char('\n');
    text += tr("Channel:%9 Channel").arg(channels) + QLatin1Char('\n');
    return text;
}
