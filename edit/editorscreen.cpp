/*
 * Takes frames from the player on its presenter thread and paints them on the GUI thread, with an
 * optional crop overlay on top. The constructor registers the widget in the surface registry under
 * an id, and the destructor removes both the id and its last frame. presentFrame stores a frame
 * under the mutex and queues a repaint; paintEvent copies that frame under the same mutex, draws
 * it, then dims and frames the crop.
 */
#include "edit/editorscreen.h"

#include "engine/videosurfaceregistry.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QRegion>

EditorScreen::EditorScreen(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The widget's address names it to the player: a native child window
    // would cover the crop handles lying above it.
    m_windowId = quint64(reinterpret_cast<quintptr>(this));
    VideoSurfaceRegistry::instance().registerSurface(m_windowId, this);
}

EditorScreen::~EditorScreen()
{
    VideoSurfaceRegistry::instance().unregisterSurface(m_windowId);
    VideoSurfaceRegistry::instance().forgetFrame(m_windowId);
}

void EditorScreen::presentFrame(const VideoFrame& frame)
{
    {
        std::lock_guard lock(m_mutex);
        m_frame = frame;
    }
    // Queued, so update() runs on the widget's own thread and not on the presenter thread that
    // calls this.
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void EditorScreen::refreshFrame()
{
    update();
}

void EditorScreen::setCropOverlay(const QRect& picture, const QRect& kept)
{
    // Equal rectangles cause no repaint.
    if (picture == m_picture && kept == m_kept)
        return;
    m_picture = picture;
    m_kept = picture.isEmpty() ? QRect() : kept;
    update();
}

void EditorScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    VideoFrame frame;
    {
        std::lock_guard lock(m_mutex);
        // Copied under the lock, so the player can hand over the next frame while this one is
        // drawn.
        frame = m_frame;
    }
    if (!frame.isNull()) {
        // The image wraps the frame's pixel buffer without copying it; the local copy of frame
        // keeps that buffer alive until drawImage returns.
        const QImage image(reinterpret_cast<const uchar*>(frame.pixels.constData()), frame.size.width(),
                           frame.size.height(), frame.stride, QImage::Format_RGB32);
        painter.drawImage(frame.target, image);
    }
    if (m_picture.isEmpty())
        return;
    // What the crop leaves out is dimmed; what it keeps is framed.
    QRegion outside(m_picture);
    outside -= QRegion(m_kept);
    painter.setClipRegion(outside);
    painter.fillRect(m_picture, QColor(0, 0, 0, 150));
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0xff, 0xd2, 0x4a), 1));
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one pixel so the 1-pixel frame lies inside the kept area's right and bottom edges.
    painter.drawRect(m_kept.adjusted(0, 0, -1, -1));
}
