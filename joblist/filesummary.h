#pragma once

#include <QString>
#include <QtGlobal>

struct FileInfo;
struct VideoBasicInfo;

// A file described for display, taken from the engine's file information.
struct FileSummary
{
    qint32 duration = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 frameRate = 0;
    qint32 videoBitRate = 0;
    qint32 audioBitRate = 0;
    qint32 sampleRate = 0;
    qint32 channels = 0;

    static FileSummary fromFileInfo(const FileInfo& info);

    // The lines of the file information box for the entry "head".
    QString informationText(const VideoBasicInfo& head) const;
};
