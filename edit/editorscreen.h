#pragma once

#include "engine/videosurface.h"

#include <QWidget>
#include <mutex>

// The editor's preview surface: registered with the player under its native
// window id, it paints the last frame the player handed over on black.
class EditorScreen : public QWidget, public VideoSurface
{
    Q_OBJECT
public:
    explicit EditorScreen(QWidget* parent);
    ~EditorScreen() override;

    quint64 windowId() const { return m_windowId; }

    // Player presenter thread: keeps the frame and asks for a repaint.
    void presentFrame(const VideoFrame& frame) override;
    void refreshFrame() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint64 m_windowId = 0;
    std::mutex m_mutex;
    VideoFrame m_frame;
};
