#pragma once

#include <QByteArray>
#include <QString>

struct AVFrame;

// Still pictures of decoded frames, written with FFmpeg's own image encoders
// so the engine needs no GUI classes.
enum class FrameImageType
{
    Bmp = 1,
    Jpeg = 2,
};

// The frame as a complete image file in memory at its own pixel size;
// empty with the reason on failure.
QByteArray encodeFrameImage(const AVFrame* frame, FrameImageType type, QString* error);
bool writeFrameImage(const AVFrame* frame, FrameImageType type, const QString& path, QString* error);
