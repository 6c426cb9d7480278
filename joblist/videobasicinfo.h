#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// A file or a section of it: how entries are described when they are created,
// played, trimmed or removed. Times in ms; -1 means not set.
struct VideoBasicInfo
{
    QString filename;
    qint32 msStart = -1;
    qint32 msEnd = -1;

    VideoBasicInfo() = default;
    VideoBasicInfo(const QString& file, qint32 start = -1, qint32 end = -1)
        : filename(file), msStart(start), msEnd(end)
    {
    }

    bool operator==(const VideoBasicInfo&) const = default;
};

Q_DECLARE_METATYPE(VideoBasicInfo)
