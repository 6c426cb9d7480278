/*
 * An event filter on one widget turns its left-button presses, moves and releases into window
 * moves and edge resizes, and paints a nine-slice skin on each paint event. A press records its
 * point and zone. For a top-level window, the move or resize goes to the window manager through a
 * replaceable call. Only when that call fails, or for child widgets, does the enhancer grab the
 * mouse and drive move() or setGeometry() itself from later moves. Moves without the grab only set
 * the cursor, and the static helpers hold the geometry rules without touching any state.
 */
#include "window/widgetenhancer.h"

#include "window/skinpalette.h"
#include "window/skinpicture.h"

#include <QBitmap>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace {

bool inside(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

bool systemDragThroughWindow(QWindow* window, Qt::Edges edges)
{
    // No edges means a move; both calls return false where the platform cannot do it, and the
    // caller then drags by hand.
    return edges ? window->startSystemResize(edges) : window->startSystemMove();
}

WidgetEnhancer::SystemDragCall& systemDragCall()
{
    // One call shared by every enhancer; a replacement set through setSystemDragCall stays until
    // it is set again.
    static WidgetEnhancer::SystemDragCall call = systemDragThroughWindow;
    return call;
}

// Wayland lets no client place its own windows or grab the pointer outside
// a popup; there only the window manager moves and resizes.
bool clientMayPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void WidgetEnhancer::setSystemDragCall(SystemDragCall call)
{
    // An empty std::function would throw when called, so it brings back the window-based call
    // instead.
    systemDragCall() = call ? std::move(call) : SystemDragCall(systemDragThroughWindow);
}

Qt::Edges WidgetEnhancer::zoneEdges(HitZone zone)
{
    switch (zone) {
    case TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case Top:
        return Qt::TopEdge;
    case TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case Right:
        return Qt::RightEdge;
    case BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case Bottom:
        return Qt::BottomEdge;
    case BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case Left:
        return Qt::LeftEdge;
    // None and Client have no edges.
    default:
        return {};
    }
}

WidgetEnhancer* WidgetEnhancer::attach(QWidget* widget, bool movable, bool resizable)
{
    if (!widget)
        return nullptr;
    // The enhancer has no parent; it deletes itself when the widget is destroyed.
    return new WidgetEnhancer(widget, movable, resizable);
}

WidgetEnhancer::WidgetEnhancer(QWidget* widget, bool movable, bool resizable)
    : m_widget(widget)
    , m_movable(movable)
    , m_resizable(resizable)
{
    connect(widget, &QObject::destroyed, this, &WidgetEnhancer::deleteEnhancer);
    // Moves with no button held must reach onMove so the cursor can show the resize zones.
    widget->setAttribute(Qt::WA_MouseTracking);
    widget->installEventFilter(this);
    // Only top-level windows get the skin palette; apply also reaches their children.
    if (widget->isWindow())
        SkinPalette::apply(widget);
}

void WidgetEnhancer::deleteEnhancer()
{
    delete this;
}

void WidgetEnhancer::setBorderImage(const QString& path, int top, int right, int bottom, int left)
{
    m_skinPath = path;
    // Read for the widget's current ratio; paintSkin reads the file again when the widget is
    // painted at another ratio.
    m_skinReadFor = m_widget->devicePixelRatioF();
    m_skin = SkinPicture::load(path, m_skinReadFor);
    // On failure the borders keep their earlier values, but paintSkin draws nothing while the skin
    // is null.
    if (m_skin.isNull()) {
        qDebug("skin not loaded = [%s]", qPrintable(path));
        return;
    }
    m_borderTop = top;
    m_borderRight = right;
    m_borderBottom = bottom;
    m_borderLeft = left;
}

WidgetEnhancer::HitZone WidgetEnhancer::hitZone(const QSize& size, const QPoint& point)
{
    // A 6 px band along every edge resizes; the corners reach twice as far
    // along their edges and win over them, so a corner is easy to grab.
    const int band = 6;
    const int reach = band * 2;
    const int w = size.width() - 1;
    const int h = size.height() - 1;
    const int x = point.x();
    const int y = point.y();
    // Points up to two pixels past the right and bottom edges still count as on the widget;
    // anything farther out is None.
    if (!inside(x, y, 0, 0, w + 2, h + 2))
        return None;
    const bool nearLeft = x < band;
    const bool nearRight = x > w - band;
    const bool nearTop = y < band;
    const bool nearBottom = y > h - band;
    const bool reachLeft = x < reach;
    const bool reachRight = x > w - reach;
    const bool reachTop = y < reach;
    const bool reachBottom = y > h - reach;
    // For a 100 x 80 widget, (3, 10) is near the left and within reach of the top, so it is
    // TopLeft; (3, 20) is past the reach and falls through to Left.
    if ((nearTop && reachLeft) || (nearLeft && reachTop))
        return TopLeft;
    if ((nearTop && reachRight) || (nearRight && reachTop))
        return TopRight;
    if ((nearBottom && reachRight) || (nearRight && reachBottom))
        return BottomRight;
    if ((nearBottom && reachLeft) || (nearLeft && reachBottom))
        return BottomLeft;
    if (nearTop)
        return Top;
    if (nearBottom)
        return Bottom;
    if (nearLeft)
        return Left;
    if (nearRight)
        return Right;
    return Client;
}

WidgetEnhancer::DragOperation WidgetEnhancer::dragOperation(HitZone zone, bool movable, bool resizable)
{
    if (zone == None || (!movable && !resizable))
        return NoDrag;
    // Without resizing, every zone, borders included, moves a movable widget; the client area
    // never resizes.
    if (!resizable || zone == Client)
        return movable ? Move : NoDrag;
    // A border zone of a resizable widget resizes it even when it is not movable.
    return Resize;
}

Qt::CursorShape WidgetEnhancer::cursorShape(HitZone zone, bool resizable)
{
    // A widget that cannot be resized shows the plain arrow everywhere.
    if (!resizable)
        return Qt::ArrowCursor;
    switch (zone) {
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    case Right:
    case Left:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QRect WidgetEnhancer::resizeGeometry(const QPoint& globalPos) const
{
    QRect rect = m_widget->geometry();
    // The pointer in the widget's current coordinates, which shift as its geometry changes during
    // the drag.
    const QPoint local = m_widget->mapFromGlobal(globalPos);
    const bool moveLeft = m_dragZone == TopLeft || m_dragZone == BottomLeft || m_dragZone == Left;
    const bool moveTop = m_dragZone == TopLeft || m_dragZone == Top || m_dragZone == TopRight;
    const bool moveRight = m_dragZone == TopRight || m_dragZone == Right || m_dragZone == BottomRight;
    const bool moveBottom = m_dragZone == BottomRight || m_dragZone == Bottom || m_dragZone == BottomLeft;
    const int minWidth = m_widget->minimumSize().width();
    const int minHeight = m_widget->minimumSize().height();

    int left = rect.left();
    int top = rect.top();
    int right = rect.right();
    int bottom = rect.bottom();
    // Left and top edges keep the pressed point under the pointer: they shift by how far the
    // pointer now sits from where it was pressed.
    if (moveLeft)
        left += local.x() - m_pressX;
    if (moveTop)
        top += local.y() - m_pressY;
    // Right and bottom compare the pointer's offset from the current far edge with that offset at
    // the press, which is negative. Example: a 200 px wide widget pressed at x 195 stores -5; with
    // the pointer at local x 215, the right edge moves by 215 - 200 + 5 = 20.
    if (moveRight)
        right += local.x() - rect.width() - m_pressFromRight;
    if (moveBottom)
        bottom += local.y() - rect.height() - m_pressFromBottom;

    // The edge opposite the dragged one never moves, even at the minimum size.
    if (right - left + 1 <= minWidth) {
        // The dragged edge is placed from the fixed one, so dragging past the minimum stops the
        // edge instead of pushing the window.
        if (moveLeft)
            left = right - minWidth;
        if (moveRight)
            right = left + minWidth;
    }
    if (bottom - top + 1 <= minHeight) {
        if (moveTop)
            top = bottom - minHeight;
        if (moveBottom)
            bottom = top + minHeight;
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool WidgetEnhancer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        onPress(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        onRelease(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        onMove(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::Paint:
        paintSkin();
        break;

    default:
        break;
    }
    // Never consumes the event: the widget still handles the mouse, and anything it paints lands
    // on top of the skin drawn here.
    return false;
}

void WidgetEnhancer::onPress(QMouseEvent* event)
{
    // Only the left button drags, and a press while the widget already holds the grab starts
    // nothing new.
    if (event->button() != Qt::LeftButton || QWidget::mouseGrabber() == m_widget)
        return;
    const QPoint pos = event->position().toPoint();
    m_pressX = pos.x();
    m_pressY = pos.y();
    // Both are negative: the press point measured from the right and bottom edges, for
    // resizeGeometry.
    m_pressFromRight = m_pressX - m_widget->width();
    m_pressFromBottom = m_pressY - m_widget->height();
    m_dragZone = hitZone(m_widget->size(), pos);
    m_movePending = false;
    // Child widgets and windows without a native window cannot use the window manager, so they are
    // dragged by hand.
    if (!m_widget->isWindow() || !m_widget->windowHandle()) {
        m_widget->grabMouse();
        return;
    }
    switch (dragOperation(m_dragZone, m_movable, m_resizable)) {
    case Move:
        // Handed over once the pointer really moves, so that a click or a
        // double-click on the title stays with the window.
        m_movePending = true;
        m_pressGlobal = event->globalPosition().toPoint();
        return;
    case Resize:
        // A maximised window keeps its size until it is restored.
        if (m_widget->isMaximized() || m_widget->isFullScreen()
            || systemDragCall()(m_widget->windowHandle(), zoneEdges(m_dragZone)))
            return;
        // The window manager refused: fall through to a manual resize where the platform allows
        // it.
        break;
    case NoDrag:
        break;
    }
    // On Wayland no grab is taken, so nothing follows the press. A NoDrag press also grabs, but
    // onMove then does nothing with it.
    if (clientMayPlaceWindows())
        m_widget->grabMouse();
}

void WidgetEnhancer::onRelease(QMouseEvent* event)
{
    // Any left release cancels a pending move, including one that never went far enough.
    if (event->button() == Qt::LeftButton)
        m_movePending = false;
    if (event->button() != Qt::LeftButton || QWidget::mouseGrabber() != m_widget)
        return;
    m_widget->releaseMouse();
    // The cursor may still show a resize arrow from the drag.
    m_widget->setCursor(Qt::ArrowCursor);
}

void WidgetEnhancer::onMove(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    // Example: with a start-drag distance of 10, a pointer 6 px right and 4 px below the press
    // starts the move.
    if (m_movePending && (event->buttons() & Qt::LeftButton)
        && (global - m_pressGlobal).manhattanLength() >= QApplication::startDragDistance()) {
        m_movePending = false;
        // Once the move is handed over, or on Wayland, no grab is taken; otherwise the enhancer
        // moves the window itself from here on.
        if (systemDragCall()(m_widget->windowHandle(), {}) || !clientMayPlaceWindows())
            return;
        m_widget->grabMouse();
    }
    // Without the grab this is hovering: only the cursor follows the zone under the pointer.
    if (QWidget::mouseGrabber() != m_widget) {
        m_widget->setCursor(cursorShape(hitZone(m_widget->size(), event->position().toPoint()), m_resizable));
        return;
    }
    switch (dragOperation(m_dragZone, m_movable, m_resizable)) {
    case Move: {
        // Keeps the pressed point under the pointer; a child widget's position is in its parent's
        // coordinates.
        QPoint topLeft = global - QPoint(m_pressX, m_pressY);
        if (QWidget* parent = m_widget->parentWidget(); parent && !m_widget->isWindow())
            topLeft = parent->mapFromGlobal(topLeft);
        m_widget->move(topLeft);
        break;
    }
    case Resize:
        m_widget->setGeometry(resizeGeometry(global));
        break;
    case NoDrag:
        break;
    }
}

void WidgetEnhancer::paintSkin()
{
    // Nothing is painted until setBorderImage has loaded a skin.
    if (m_skin.isNull())
        return;
    const int W = m_widget->width();
    const int H = m_widget->height();
    const int L = m_borderLeft;
    const int T = m_borderTop;
    const int R = m_borderRight;
    const int B = m_borderBottom;
    // Slices are cut in the skin's own pixels (an @2x skin has twice as
    // many) and composed at the screen's pixels, so nothing is scaled twice.
    const qreal scale = m_widget->devicePixelRatioF();
    // Moved to a screen of another scale: the skin is read again for it.
    if (!qFuzzyCompare(scale, m_skinReadFor)) {
        // Recorded even when the read fails, so the file is not read again on every paint; the old
        // skin is then kept.
        m_skinReadFor = scale;
        const QPixmap skin = SkinPicture::load(m_skinPath, scale);
        if (!skin.isNull())
            m_skin = skin;
    }
    const qreal sourceScale = m_skin.devicePixelRatio();
    // PW and PH are the skin's size in its own logical pixels, the same units as the borders.
    const qreal PW = m_skin.width() / sourceScale;
    const qreal PH = m_skin.height() / sourceScale;
    const auto source = [sourceScale](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(x * sourceScale, y * sourceScale, w * sourceScale, h * sourceScale);
    };

    // Composed off-screen first so that its transparent pixels can also give the mask.
    QPixmap composed((QSizeF(W, H) * scale).toSize());
    composed.setDevicePixelRatio(scale);
    composed.fill(Qt::transparent);
    {
        QPainter painter(&composed);
        // Smoothing is used only where slices are resampled, such as a 1x skin on a 2x screen.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !qFuzzyCompare(scale, sourceScale));
        // Corners are copied unstretched; edges stretch along one axis and the middle along both.
        // With a 100 x 80 skin, 10 px borders and a 300 x 200 widget, the top edge stretches from
        // 80 to 280 wide, and the middle from 80 x 60 to 280 x 180.
        painter.drawPixmap(QRectF(0, 0, L, T), m_skin, source(0, 0, L, T));
        painter.drawPixmap(QRectF(W - R, 0, R, T), m_skin, source(PW - R, 0, R, T));
        painter.drawPixmap(QRectF(0, H - B, L, B), m_skin, source(0, PH - B, L, B));
        painter.drawPixmap(QRectF(W - R, H - B, R, B), m_skin, source(PW - R, PH - B, R, B));
        painter.drawPixmap(QRectF(L, 0, W - L - R, T), m_skin, source(L, 0, PW - L - R, T));
        painter.drawPixmap(QRectF(L, H - B, W - L - R, B), m_skin, source(L, PH - B, PW - L - R, B));
        painter.drawPixmap(QRectF(0, T, L, H - T - B), m_skin, source(0, T, L, PH - T - B));
        painter.drawPixmap(QRectF(W - R, T, R, H - T - B), m_skin, source(PW - R, T, R, PH - T - B));
        painter.drawPixmap(QRectF(L, T, W - L - R, H - T - B), m_skin, source(L, T, PW - L - R, PH - T - B));
    }
    // The window shape is given in the widget's own units.
    QBitmap mask = composed.mask();
    // composed.mask() has one bit per device pixel, for example 600 x 400 for a 300 x 200 widget
    // at ratio 2.
    if (!qFuzzyCompare(scale, 1.0))
        mask = QBitmap::fromPixmap(mask.scaled(W, H));
    // Set on each paint, so the shape follows the widget's current size.
    m_widget->setMask(mask);
    QPainter painter(m_widget);
    // Drawn at the composed pixmap's own ratio, so it covers exactly W x H.
    painter.drawPixmap(0, 0, composed);
}
