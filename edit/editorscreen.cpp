#include "edit/editorscreen.h"

#include "engine/videosurfaceregistry.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>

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
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void EditorScreen::refreshFrame()
{
    update();
}

void EditorScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    VideoFrame frame;
    {
        std::lock_guard lock(m_mutex);
        frame = m_frame;
    }
    if (frame.isNull())
        return;
    const QImage image(reinterpret_cast<const uchar*>(frame.pixels.constData()), frame.size.width(),
                       frame.size.height(), frame.stride, QImage::Format_RGB32);
    painter.drawImage(frame.target, image);
}
