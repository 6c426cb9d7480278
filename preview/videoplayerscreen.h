#pragma once

#include "engine/videosurface.h"

#include <QWidget>
#include <atomic>
#include <mutex>

// The native child window the player draws into. Frames arrive on the
// player's presenter thread, wait in a one-frame slot and are painted,
// letterboxed to the window's current size, from the paint handler.
class VideoPlayerScreen : public QWidget, public VideoSurface
{
    Q_OBJECT
public:
    explicit VideoPlayerScreen(QWidget* parent = nullptr);
    ~VideoPlayerScreen() override;

    // The native window id handed to the player.
    quint64 windowId() const { return m_windowId; }
    // Frames painted so far (a frame replaced before it was painted is not counted).
    qint64 paintedFrames() const { return m_paintedFrames.load(); }

    // Presenter thread.
    void presentFrame(const VideoFrame& frame) override;
    void refreshFrame() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintFrame(const VideoFrame& frame);

    quint64 m_windowId = 0;
    QPainter* m_painter = nullptr;      // set while the paint handler runs

    std::mutex m_mutex;
    VideoFrame m_frame;                 // the newest frame handed over
    bool m_framePainted = true;
    bool m_updatePosted = false;
    std::atomic<qint64> m_paintedFrames{0};
};
