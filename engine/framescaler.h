#pragma once

#include "engine/ffmpegptr.h"
#include "engine/videosurface.h"

// Makes `sws` read the frame's own matrix and range (it would take BT.601
// limited range for every frame otherwise).
void useFrameColours(SwsContext* sws, const AVFrame* frame);

// Turns decoded pictures into surface frames (32-bit BGRX) of the size they
// are shown at; keeps its conversion context between frames of one shape.
class FrameScaler
{
public:
    VideoFrame convert(const AVFrame* picture, const QRect& target, qint64 positionMs);

private:
    SwsContextPtr m_sws;
    int m_srcWidth = 0, m_srcHeight = 0, m_srcFormat = -1;
    int m_dstWidth = 0, m_dstHeight = 0;
};
