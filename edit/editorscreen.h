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

    // Dims the picture `picture` outside `kept` (both in widget pixels) and
    // frames what is kept; an empty `picture` shows the whole picture again.
    void setCropOverlay(const QRect& picture, const QRect& kept);
    QRect croppedArea() const { return m_kept; }

    // Player presenter thread: keeps the frame and asks for a repaint.
    void presentFrame(const VideoFrame& frame) override;
    void refreshFrame() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint64 m_windowId = 0;
    std::mutex m_mutex;
    VideoFrame m_frame;
    QRect m_picture;
    QRect m_kept;
};
