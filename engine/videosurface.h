#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>

// One picture ready to paint: 32-bit pixels in memory order B, G, R, X (what
// a QImage calls RGB32 on this platform), already scaled to `target`, the
// picture's place inside the window at the size the player was told.
struct VideoFrame
{
    QByteArray pixels;
    QSize size;
    int stride = 0;
    QRect target;
    qint64 positionMs = 0;

    bool isNull() const { return pixels.isEmpty(); }
};

// What the player draws into. A window registers itself under its native id
// with VideoSurfaceRegistry (and leaves before it is destroyed); the player
// looks the current id up for every frame. A widget implements it by keeping
// the frame, posting itself an update, and painting the frame's pixels into
// `target` from its paint handler.
class VideoSurface
{
public:
    virtual ~VideoSurface() = default;

    // Runs on the player's presenter thread. Keep the frame in a one-frame
    // slot (a frame not painted yet is replaced) and ask for a repaint through
    // a queued call; never block and never paint here.
    virtual void presentFrame(const VideoFrame& frame) = 0;

    // GUI thread, from FFP_TestAndRefresh(): show the frame last handed over,
    // painting it now when called from the surface's own paint handler and
    // scheduling a repaint otherwise.
    virtual void refreshFrame() = 0;
};
