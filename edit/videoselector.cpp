/*
 * Keeps a rectangular selection over a preview widget and converts it to and from the video's own
 * pixel size, so typed crop values and dragged handles stay in step. bindScreen must run first: it
 * filters the screen's events, creates nine handle widgets beside it and starts with the whole
 * 0..W()-1 by 0..H()-1 area selected. m_selected is held in screen coordinates; toVideo and
 * fromVideo scale it by the video size. Setters store through storeWithoutSignal, which moves the
 * handles but emits nothing, while mouse paths go through setSelectionFromMouse, which also emits
 * selectionChanged in video pixels. updateToSelectedRect, connected to selectAreaChanged, lays the
 * handles out around the selection.
 */
#include "edit/videoselector.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int kMinDrag = 12;    // a dragged edge stops this far from the opposite one
constexpr int kMinTyped = 10;   // smallest width or height typed into the spin boxes
constexpr int kCornerSize = 9;  // corner and centre handles, screen pixels
constexpr int kEdgeGrip = 7;    // thickness of the strip that takes hold of an edge

// A handle as the user sees it: corners and the centre as small squares,
// edges as a short bar in their middle; the rest of a handle is see-through.
void paintHandle(QWidget* handle, int zone)
{
    QPainter painter(handle);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1d, 0x3b, 0x5a), 1));
    painter.setBrush(QColor(0xff, 0xd2, 0x4a));
    // Shrinking by one pixel keeps the 1-pixel outline's right and bottom side inside the widget.
    const QRect area = handle->rect().adjusted(0, 0, -1, -1);
    switch (zone) {
    case VideoSelector::Left:
    case VideoSelector::Right: {
        // The bar is 4 pixels thick and at most 18 long, centred in the strip; a shorter strip
        // gives a shorter bar.
        const int length = std::min(18, area.height());
        painter.drawRect(QRect(area.center().x() - 2, area.center().y() - length / 2, 4, length));
        break;
    }
    case VideoSelector::Top:
    case VideoSelector::Bottom: {
        const int length = std::min(18, area.width());
        painter.drawRect(QRect(area.center().x() - length / 2, area.center().y() - 2, length, 4));
        break;
    }
    // The centre is drawn as a circle filling its widget; the four corners fall to the default
    // square.
    case VideoSelector::Centre:
        painter.drawEllipse(area);
        break;
    default:
        painter.drawRect(area);
        break;
    }
}

Qt::CursorShape cursorOf(int zone)
{
    switch (zone) {
    case VideoSelector::Left:
    case VideoSelector::Right: return Qt::SizeHorCursor;
    case VideoSelector::Top:
    case VideoSelector::Bottom: return Qt::SizeVerCursor;
    case VideoSelector::TopLeft:
    case VideoSelector::BottomRight: return Qt::SizeFDiagCursor;
    case VideoSelector::TopRight:
    case VideoSelector::BottomLeft: return Qt::SizeBDiagCursor;
    // Centre and any unknown zone get the open hand, since dragging there moves the selection.
    default: return Qt::OpenHandCursor;
    }
}

// a * b / c in 64 bits, truncated; c is never 0 here.
int scaled(qint64 a, qint64 b, qint64 c)
{
    // Multiplying before dividing in 64 bits keeps precision without int overflow: scaled(100,
    // 1920, 640) is 300.
    return int(a * b / c);
}

} // namespace

VideoSelector::VideoSelector(QObject* parent)
    : QObject(parent)
{
    // Every announced change of the screen-space selection re-places the handles.
    connect(this, &VideoSelector::selectAreaChanged, this, &VideoSelector::updateToSelectedRect);
}

VideoSelector::~VideoSelector()
{
    // m_screen is set only by bindScreen, so only a bound screen has a filter to remove.
    if (m_screen)
        m_screen->removeEventFilter(this);
}

void VideoSelector::bindScreen(QWidget* screen, const QRect& rect)
{
    m_screen = screen;
    screen->installEventFilter(this);
    // The pointer shows where a press inside the selection moves it.
    screen->setMouseTracking(true);
    // Handles live on the screen's parent when there is one, so a corner centred on the border is
    // not clipped by the screen.
    QWidget* host = screen->parentWidget() ? screen->parentWidget() : screen;
    for (int zone : {Centre, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight}) {
        auto* handle = new QWidget(host);
        handle->setObjectName(QStringLiteral("cropHandle%1").arg(zone));
        handle->setCursor(cursorOf(zone));
        handle->installEventFilter(this);
        handle->show();
        handle->raise();
        m_handles.insert(zone, handle);
    }
    // An invalid rect falls back to the whole widget; screenRectRequired is emitted before the
    // starting selection is built from W() and H().
    m_screenRect = rect.isValid() ? rect : QRect(0, 0, screen->width(), screen->height());
    emit screenRectRequired();
    QRect whole(0, 0, W(), H());
    m_selected = whole;
    emit selectAreaChanged(whole);
}

bool VideoSelector::sizesKnown() const
{
    // Every conversion divides by these four values, so each video-space path checks this first.
    return m_videoWidth > 0 && m_videoHeight > 0 && W() > 0 && H() > 0;
}

bool VideoSelector::ratioActive() const
{
    // -1 marks a missing term, which turns ratio locking off even when m_keepRatio is set.
    return m_keepRatio && m_ratioWidth > 0 && m_ratioHeight > 0;
}

QRect VideoSelector::videoSelection() const
{
    return sizesKnown() ? toVideo(m_selected) : QRect();
}

QRect VideoSelector::toVideo(const QRect& s) const
{
    // With W() 640 and a 1920-pixel-wide video, a screen width of 320 becomes 960.
    const int left = scaled(s.left(), m_videoWidth, W());
    const int top = scaled(s.top(), m_videoHeight, H());
    return QRect(left, top, scaled(s.width(), m_videoWidth, W()), scaled(s.height(), m_videoHeight, H()));
}

QRect VideoSelector::fromVideo(const QRect& v) const
{
    // Truncating in both directions means a round trip can lose a pixel: video left 301 gives
    // screen 100, which maps back to 300.
    const int left = scaled(W(), v.x(), m_videoWidth);
    const int top = scaled(H(), v.y(), m_videoHeight);
    // QRect's right and bottom are inclusive, hence the -1.
    const int right = left + scaled(v.width(), W(), m_videoWidth) - 1;
    const int bottom = top + scaled(H(), v.height(), m_videoHeight) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect VideoSelector::keptInside(QRect s) const
{
    // A selection larger than the picture in either direction resets to the whole picture;
    // otherwise it is clipped, and one lying wholly outside also falls back to the whole picture.
    const QRect picture(0, 0, W(), H());
    if (s.width() > W() || s.height() > H())
        return picture;
    s = s.intersected(picture);
    return s.isEmpty() ? picture : s;
}

void VideoSelector::showSelector()
{
    for (QWidget* handle : std::as_const(m_handles))
        handle->show();
    // Copied because updateToSelectedRect takes a non-const reference.
    QRect s = m_selected;
    updateToSelectedRect(s);
}

void VideoSelector::hideSelector()
{
    for (QWidget* handle : std::as_const(m_handles))
        handle->hide();
}

void VideoSelector::setScreenRect(QRect& rect)
{
    // Zero-size or inverted rects are ignored and the previous one stays.
    if (rect.right() >= rect.left() && rect.bottom() >= rect.top() && rect.width() > 0 && rect.height() > 0)
        m_screenRect = rect;
}

void VideoSelector::setVideoSize(QSize& size)
{
    // A non-positive size becomes -1, which makes sizesKnown false.
    m_videoWidth = size.width() > 0 ? size.width() : -1;
    m_videoHeight = size.height() > 0 ? size.height() : -1;
    // "Keep Original" is the shape of the entry shown, whichever that is.
    if (m_ratioFromVideo || m_ratioWidth < 0 || m_ratioHeight < 0) {
        // A ratio chosen explicitly survives a change of video size.
        m_ratioWidth = m_videoWidth;
        m_ratioHeight = m_videoHeight;
    }
}

void VideoSelector::setKeepRatio(bool keepRatio)
{
    m_keepRatio = keepRatio;
}

void VideoSelector::storeWithoutSignal(const QRect& selection)
{
    // Handles are moved, but neither selectAreaChanged nor selectionChanged is emitted.
    m_selected = keptInside(selection);
    QRect s = m_selected;
    updateToSelectedRect(s);
}

void VideoSelector::setLeft(int left)
{
    if (!sizesKnown())
        return;
    // left is in video pixels. The rect keeps its width and is pushed back if it would cross the
    // right border: video 1920, W() 640, left 1800 gives 600; a 100-wide rect would end at 699, so
    // it is moved to end at 639 and starts at 540.
    const int a = scaled(W(), left, m_videoWidth);
    if (a < 0 || a > W())
        return;
    QRect s = m_selected;
    s.moveLeft(a);
    if (s.right() > W() - 1)
        s.moveRight(W() - 1);
    storeWithoutSignal(s);
}

void VideoSelector::setTop(int top)
{
    if (!sizesKnown())
        return;
    // Same as setLeft, vertically: the height is kept and the rect pushed back up from the bottom
    // border.
    const int a = scaled(H(), top, m_videoHeight);
    if (a < 0 || a > H())
        return;
    QRect s = m_selected;
    s.moveTop(a);
    if (s.bottom() > H() - 1)
        s.moveBottom(H() - 1);
    storeWithoutSignal(s);
}

void VideoSelector::setWidth(int width)
{
    if (!sizesKnown())
        return;
    const int L = m_selected.left();
    const int T = m_selected.top();
    // The width is held between kMinTyped and the room right of the left edge: W() 640, L 500 and
    // a typed 1920 become 640, capped to 140.
    int w = std::min(std::max(scaled(W(), width, m_videoWidth), kMinTyped), W() - L);
    int h = m_selected.height();
    if (ratioActive()) {
        // room is the height the ratio can use; when the width room is the tighter one it becomes
        // the height that width allows: 16:9, W()-L 160 and H()-T 200 give 200/9 > 160/16, so room
        // is 90.
        int room = H() - T;
        if (double(room) / m_ratioHeight > double(W() - L) / m_ratioWidth)
            room = scaled(m_ratioHeight, W() - L, m_ratioWidth);
        // The height follows the width by the ratio; if it would exceed room, the height is capped
        // and the width recomputed from it.
        h = scaled(w, m_ratioHeight, m_ratioWidth);
        if (h > room) {
            h = room;
            w = scaled(m_ratioWidth, room, m_ratioHeight);
        }
    }
    storeWithoutSignal(QRect(L, T, w, h));
}

void VideoSelector::setHeight(int height)
{
    if (!sizesKnown())
        return;
    const int L = m_selected.left();
    const int T = m_selected.top();
    // Mirror of setWidth, with the height clamped between kMinTyped and the room below the top
    // edge.
    int h = std::min(std::max(scaled(H(), height, m_videoHeight), kMinTyped), H() - T);
    int w = m_selected.width();
    if (ratioActive()) {
        w = scaled(h, m_ratioWidth, m_ratioHeight);
        // The ratio's width must still fit right of the left edge.
        if (w > W() - L) {
            w = W() - L;
            h = scaled(w, m_ratioHeight, m_ratioWidth);
        }
    }
    storeWithoutSignal(QRect(L, T, w, h));
}

void VideoSelector::setSelectedArea(QRect rect)
{
    if (!sizesKnown())
        return;
    // rect is in video pixels; an empty one or one reaching outside the frame is clipped, and one
    // wholly outside becomes the whole frame.
    const QRect video(0, 0, m_videoWidth, m_videoHeight);
    if (rect.width() <= 0 || rect.height() <= 0 || !video.contains(rect))
        rect = rect.intersected(video).isEmpty() ? video : rect.intersected(video);
    m_selected = keptInside(fromVideo(rect));
    QRect s = m_selected;
    // Unlike the setters, both signals are emitted; selectionChanged carries the clipped video
    // rect, not one rebuilt from screen coordinates.
    emit selectAreaChanged(s);
    emit selectionChanged(rect);
}

void VideoSelector::setCurrentRatio(int width, int height)
{
    // A non-positive term means the ratio tracks the video size, here and in later setVideoSize
    // calls.
    m_ratioFromVideo = width <= 0 || height <= 0;
    if (m_ratioFromVideo) {
        width = m_videoWidth;
        height = m_videoHeight;
    }
    m_ratioWidth = width > 0 ? width : -1;
    m_ratioHeight = height > 0 ? height : -1;
    if (sizesKnown()) {
        // setWidth takes video pixels, so the current width is converted back; re-applying it
        // refits the height to the new ratio with left and top unchanged.
        setWidth(scaled(m_selected.width(), m_videoWidth, W()));
        // The owner shows the refitted area's numbers, so they match the handles.
        emit selectionRefitted();
    }
    qDebug("set ratio: m_rcSelected = (%d,%d,%d,%d)", m_selected.left(), m_selected.top(), m_selected.width(),
           m_selected.height());
}

void VideoSelector::updateToSelectedRect(QRect& rect)
{
    // Before bindScreen there are no handles to place.
    if (!m_screen || m_handles.isEmpty())
        return;
    QWidget* host = m_handles.first()->parentWidget();
    // Selection coordinates are relative to m_screenRect's top-left inside the screen; adding it
    // and mapping gives the handles' parent coordinates.
    const QPoint offset = m_screenRect.topLeft();
    const QPoint p1 = m_screen->mapTo(host, rect.topLeft() + offset);
    const QPoint p2 = m_screen->mapTo(host, rect.bottomRight() + offset);
    const int X1 = p1.x(), Y1 = p1.y(), X2 = p2.x(), Y2 = p2.y();
    const int w = X2 - X1 + 1;
    const int h = Y2 - Y1 + 1;
    // Corners are squares on the corner points; edges are strips along the
    // border between them, wide enough to take hold of.
    const int c = kCornerSize / 2;
    // c is 4 and e is 3. Corners cover X1-4..X1+4, while edges start at Y1+5 and end at Y2-5, so
    // the strips never overlap the corner squares.
    const int e = kEdgeGrip / 2;
    m_handles[TopLeft]->setGeometry(X1 - c, Y1 - c, kCornerSize, kCornerSize);
    m_handles[TopRight]->setGeometry(X2 - c, Y1 - c, kCornerSize, kCornerSize);
    m_handles[BottomLeft]->setGeometry(X1 - c, Y2 - c, kCornerSize, kCornerSize);
    m_handles[BottomRight]->setGeometry(X2 - c, Y2 - c, kCornerSize, kCornerSize);
    m_handles[Left]->setGeometry(X1 - e, Y1 + c + 1, kEdgeGrip, std::max(0, h - 2 * c - 2));
    m_handles[Right]->setGeometry(X2 - e, Y1 + c + 1, kEdgeGrip, std::max(0, h - 2 * c - 2));
    m_handles[Top]->setGeometry(X1 + c + 1, Y1 - e, std::max(0, w - 2 * c - 2), kEdgeGrip);
    m_handles[Bottom]->setGeometry(X1 + c + 1, Y2 - e, std::max(0, w - 2 * c - 2), kEdgeGrip);
    QWidget* centre = m_handles[Centre];
    // The centre hides on a selection narrower or shorter than 6 pixels and reappears only while
    // the Left handle is visible, so it does not override hideSelector.
    if (w < 6 || h < 6) {
        centre->hide();
    } else {
        const int cx = (X1 + X2) / 2;
        const int cy = (Y1 + Y2) / 2;
        centre->setGeometry(cx - c, cy - c, kCornerSize, kCornerSize);
        if (m_handles[Left]->isVisible())
            centre->show();
    }
    for (QWidget* handle : std::as_const(m_handles))
        handle->raise();
    emit selectionPlaced();
}

QRect VideoSelector::zoneRule(int zone, int dx, int dy) const
{
    // Returns the selection that dragging zone by dx, dy would give, without storing it; L, T, R,
    // B are inclusive edges.
    int L = m_selected.left(), T = m_selected.top(), R = m_selected.right(), B = m_selected.bottom();
    const int w = W(), h = H();
    const bool ratio = ratioActive();
    const int rw = m_ratioWidth, rh = m_ratioHeight;
    // Each clamp keeps kMinDrag pixels between opposite edges and stays within 0..W()-1 or
    // 0..H()-1.
    const auto clampLeft = [&] { L = std::max(0, std::min(L + dx, R - kMinDrag)); };
    const auto clampTop = [&] { T = std::max(0, std::min(T + dy, B - kMinDrag)); };
    const auto clampRight = [&] { R = std::min(w - 1, std::max(R + dx, L + kMinDrag)); };
    const auto clampBottom = [&] { B = std::min(h - 1, std::max(B + dy, T + kMinDrag)); };
    // The height follows the width, stopping at the bottom; `fromRight` says which edge gives way.
    const auto heightFollows = [&](bool leftMoves) {
        // The bottom is derived from the width; if it would pass the last row it is pinned there
        // and the width rebuilt from the height left, moving the left edge when leftMoves is true.
        // With 16:9, T 0 and width 320, B becomes 180.
        const int b = T + scaled(R - L + 1, rh, rw);
        if (b < h) {
            B = b;
        } else {
            B = h - 1;
            if (leftMoves)
                L = R - scaled(h - T, rw, rh);
            else
                R = L + scaled(h - T, rw, rh);
        }
    };
    const auto widthFollows = [&](bool topMoves) {
        // Mirror of heightFollows: the right edge follows the height, and if pinned at W()-1, the
        // top or bottom gives way.
        const int r = L + scaled(B - T + 1, rw, rh);
        if (r < w) {
            R = r;
        } else {
            R = w - 1;
            if (topMoves)
                T = B - scaled(w - L, rh, rw);
            else
                B = T + scaled(w - L, rh, rw);
        }
    };
    const auto topFollows = [&](bool leftMoves) {
        // The top is derived upward from a fixed bottom; if it would go above 0, it is pinned and
        // a side edge gives way.
        const int t = B - scaled(R - L + 1, rh, rw);
        if (t >= 0) {
            T = t;
        } else {
            T = 0;
            if (leftMoves)
                L = R - scaled(B + 1, rw, rh);
            else
                R = L + scaled(B + 1, rw, rh);
        }
    };

    switch (zone) {
    case Left:
        clampLeft();
        if (ratio)
            heightFollows(true);
        break;
    case Top:
        clampTop();
        if (ratio)
            widthFollows(true);
        break;
    case Right:
        clampRight();
        if (ratio)
            heightFollows(false);
        break;
    case Bottom:
        clampBottom();
        if (ratio)
            widthFollows(false);
        break;
    // With a ratio the corner cases use only dx, since the second edge is derived from the width.
    case TopLeft:
        clampLeft();
        if (ratio)
            topFollows(true);
        else
            clampTop();
        break;
    case TopRight:
        if (ratio) {
            clampRight();
            topFollows(false);
        } else {
            clampTop();
            clampRight();
        }
        break;
    case BottomLeft:
        clampLeft();
        if (ratio)
            heightFollows(true);
        else
            clampBottom();
        break;
    case BottomRight:
        if (ratio) {
            clampRight();
            heightFollows(false);
        } else {
            clampBottom();
            clampRight();
        }
        break;
    case Centre: {
        qDebug("MouseMove Begin: m_rcSelected = (%d,%d,%d,%d)", L, T, R - L + 1, B - T + 1);
        // A move keeps the size and pushes the rect back inside any border it crossed.
        QRect s = m_selected.translated(dx, dy);
        if (s.left() < 0)
            s.moveLeft(0);
        if (s.right() > w - 1)
            s.moveRight(w - 1);
        if (s.top() < 0)
            s.moveTop(0);
        if (s.bottom() > h - 1)
            s.moveBottom(h - 1);
        qDebug("MouseMove End: m_rcSelected = (%d,%d,%d,%d)", s.left(), s.top(), s.width(), s.height());
        return s;
    }
    default:
        break;
    }
    return QRect(QPoint(L, T), QPoint(R, B));
}

void VideoSelector::setSelectionFromMouse(QRect selection)
{
    // The screen rect is always announced; the video rect only when sizes are known.
    m_selected = keptInside(selection);
    QRect s = m_selected;
    emit selectAreaChanged(s);
    if (sizesKnown()) {
        QRect video = toVideo(m_selected);
        emit selectionChanged(video);
    }
}

bool VideoSelector::insideSelection(const QPoint& screenPoint) const
{
    // screenPoint is in the screen widget's own coordinates, so m_screenRect's offset is removed
    // first.
    return W() > 0 && H() > 0 && m_selected.contains(screenPoint - m_screenRect.topLeft());
}

void VideoSelector::moveBy(int dx, int dy)
{
    if (W() > 0 && H() > 0)
        setSelectionFromMouse(zoneRule(Centre, dx, dy));
}

void VideoSelector::resizeBy(int dx, int dy)
{
    // Acts as a drag of the bottom-right corner, so under a ratio dy is ignored.
    if (W() > 0 && H() > 0)
        setSelectionFromMouse(zoneRule(BottomRight, dx, dy));
}

bool VideoSelector::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Zone 0 means the widget is not a handle, as for the screen itself.
    const int zone = m_handles.key(widget, 0);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onScreen = watched == m_screen && insideSelection(mouse->position().toPoint());
        // A left press on a handle, or on the screen inside the selection, starts a drag; grabbing
        // keeps moves coming to this widget when the pointer leaves it. Every press is consumed.
        if ((zone != 0 || onScreen) && mouse->button() == Qt::LeftButton && QWidget::mouseGrabber() != widget) {
            widget->grabMouse();
            m_pressPoint = mouse->position().toPoint();
            m_movingFromScreen = onScreen;
            if (onScreen)
                widget->setCursor(Qt::ClosedHandCursor);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (widget && QWidget::mouseGrabber() == widget)
            widget->releaseMouse();
        if (m_movingFromScreen && widget == m_screen)
            widget->setCursor(insideSelection(static_cast<QMouseEvent*>(event)->position().toPoint())
                                  ? Qt::OpenHandCursor
                                  : Qt::ArrowCursor);
        m_movingFromScreen = false;
        return true;
    case QEvent::MouseMove: {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == m_screen) {
            // Dragged inside the selection, the whole selection moves along.
            if (!m_movingFromScreen || QWidget::mouseGrabber() != widget) {
                if (m_handles.value(Centre) && m_handles.value(Centre)->isVisible())
                    widget->setCursor(insideSelection(position) ? Qt::OpenHandCursor : Qt::ArrowCursor);
                return false;
            }
            const QPoint delta = position - m_pressPoint;
            const QRect before = m_selected;
            setSelectionFromMouse(zoneRule(Centre, delta.x(), delta.y()));
            // The press point advances only as far as the selection moved, so after dragging 50
            // past a border the pointer must come back 50 before the selection moves again.
            m_pressPoint += m_selected.topLeft() - before.topLeft();
            return true;
        }
        if (zone == 0 || W() <= 0 || H() <= 0)
            return true;
        // m_pressPoint stays fixed for handles: the handle is re-placed with the selection, and
        // the next position is read relative to the moved handle.
        const QPoint delta = position - m_pressPoint;
        setSelectionFromMouse(zoneRule(zone, delta.x(), delta.y()));
        return true;
    }
    case QEvent::Paint:
        // The preview surface paints itself; only the handles are painted here.
        if (zone == 0)
            return false;
        // Handle paint events are consumed so only paintHandle draws them.
        paintHandle(widget, zone);
        return true;
    case QEvent::Resize:
        // The event still reaches the screen; the owner is only asked for the new screen rect.
        if (watched == m_screen)
            emit screenRectRequired();
        return false;
    default:
        return false;
    }
}
