#pragma once

#include <QString>
#include <cstdint>

// The name people know a codec by ("H.264", "AAC", "MP3"), for a codec,
// encoder or catalogue encoder name. Unknown names come back as given.
QString codecDisplayName(const QString& name);

// What the file information box shows beyond the probe's numbers.
struct MediaDescription
{
    QString container;    // "MP4 (QuickTime / MOV)"
    QString videoCodec;   // empty without video
    QString audioCodec;   // empty without sound
    int64_t fileSize = -1;
};

// Opens the file once more; an unreadable file gives an empty description.
MediaDescription describeMediaFile(const QString& path);

// True when the catalogue encoder writes lossless or uncompressed sound,
// whose bit rate follows from sample rate and channels alone.
bool isLosslessAudioEncoder(const QString& catalogueName);
