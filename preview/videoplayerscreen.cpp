#include "preview/videoplayerscreen.h"

#include "engine/ffmpegplayer.h"
#include "engine/videosurfaceregistry.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <cstdlib>

namespace {

// The picture fitted into the window: aspect kept, centred, black bars around it.
QRect letterbox(QSize picture, QSize window)
{
    if (picture.isEmpty() || window.isEmpty())
        return {};
    QSize fitted = picture.scaled(window, Qt::KeepAspectRatio);
    // The player rounds its own way: a picture within a pixel of the fit is shown as it is.
    if (std::abs(fitted.width() - picture.width()) <= 1 && std::abs(fitted.height() - picture.height()) <= 1
        && picture.width() <= window.width() && picture.height() <= window.height())
        fitted = picture;
    return QRect(QPoint((window.width() - fitted.width()) / 2, (window.height() - fitted.height()) / 2), fitted);
}

} // namespace

VideoPlayerScreen::VideoPlayerScreen(QWidget* parent)
    : QWidget(parent)
{
    // Only this widget gets a window of its own; its ancestors stay as they are.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_windowId = quint64(winId());
    VideoSurfaceRegistry::instance().registerSurface(m_windowId, this);
}

VideoPlayerScreen::~VideoPlayerScreen()
{
    // Waits for a frame being handed over, so none arrives after this.
    VideoSurfaceRegistry::instance().unregisterSurface(m_windowId);
}

// Presenter thread.
void VideoPlayerScreen::presentFrame(const VideoFrame& frame)
{
    std::lock_guard lock(m_mutex);
    m_frame = frame;
    m_framePainted = false;
    if (m_updatePosted)
        return;
    m_updatePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            {
                std::lock_guard lock(m_mutex);
                m_updatePosted = false;
            }
            update();
        },
        Qt::QueuedConnection);
}

void VideoPlayerScreen::refreshFrame()
{
    if (!m_painter) {
        // Called for a repaint of the host window: only a frame not painted yet
        // needs a repaint of its own.
        std::lock_guard lock(m_mutex);
        if (!m_framePainted)
            update();
        return;
    }
    VideoFrame frame;
    bool fresh = false;
    {
        std::lock_guard lock(m_mutex);
        frame = m_frame;
        fresh = !m_framePainted;
        m_framePainted = true;
    }
    if (frame.isNull())
        return;
    paintFrame(frame);
    if (fresh)
        ++m_paintedFrames;
}

void VideoPlayerScreen::paintFrame(const VideoFrame& frame)
{
    const QImage image(reinterpret_cast<const uchar*>(frame.pixels.constData()), frame.size.width(),
                       frame.size.height(), frame.stride, QImage::Format_RGB32);
    // The player scales to the size it was told; after a resize the frames in
    // flight are fitted here until the new size reaches the player.
    const QRect target = letterbox(frame.size, size());
    if (target.size() == frame.size)
        m_painter->drawImage(target.topLeft(), image);
    else
        m_painter->drawImage(target, image);
}

void VideoPlayerScreen::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    m_painter = &painter;
    const bool shown = FFP_TestAndRefresh(m_windowId);
    m_painter = nullptr;
    if (shown)
        return;
    // Nothing played here yet: the screen's own look.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void VideoPlayerScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The player scales its next pictures to the new size while it plays here.
    if (CffmpegPlayer::getWndID() == m_windowId)
        FFP_GetPlayer()->SetInitSize(width(), height());
}
