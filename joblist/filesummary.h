#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

struct FileInfo;
struct MediaDescription;
struct VideoBasicInfo;

// A file described for display, taken from the engine's file information.
struct FileSummary
{
    Q_DECLARE_TR_FUNCTIONS(FileSummary)

public:
    qint32 duration = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 frameRate = 0;
    qint32 videoBitRate = 0;
    qint32 audioBitRate = 0;
    qint32 sampleRate = 0;
    qint32 channels = 0;

    static FileSummary fromFileInfo(const FileInfo& info);

    // The lines of the file information box for the entry "head"; container,
    // codecs and file size come from "description" when it knows them.
    QString informationText(const VideoBasicInfo& head, const MediaDescription* description = nullptr) const;
};
