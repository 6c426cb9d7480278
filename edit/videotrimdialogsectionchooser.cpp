/*
 * A position slider with two draggable cursor buttons beneath it that mark a start and an end,
 * joined by a painted line. The start cursor's right edge and the end cursor's left edge are the
 * marked points. valueAt and xOfValue convert between widget x and slider values. Pressing a
 * cursor grabs the mouse and emits chooseStarted. Each move then goes through dragCursor, which
 * emits startValChanged or endValChanged and moves the slider, and release emits chooseEnd. A left
 * press on the slider emits sliderMoved with the value under the mouse.
 */
#include "edit/videotrimdialogsectionchooser.h"

#include "preview/playerskin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

namespace {

const int kCursorSize = 20;
const int kSliderHeight = 19;
// How far below the slider's top the cursors sit.
const int kCursorDrop = 15;

} // namespace

VideoTrimDialogSectionChooser::VideoTrimDialogSectionChooser(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(50);
    setContentsMargins(0, 0, 0, 0);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("sliderPlay"));
    m_slider->setAccessibleName(tr("Position"));
    m_slider->setTracking(true);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->setRange(0, 1000);
    m_slider->setStyleSheet(PlayerSkin::progressSlider());

    m_btnStart = new QPushButton(this);
    m_btnStart->setObjectName(QStringLiteral("btnStartCursor"));
    m_btnEnd = new QPushButton(this);
    m_btnEnd->setObjectName(QStringLiteral("btnEndCursor"));
    for (auto [cursor, images] : {std::pair{m_btnStart, ":/images/dialogs/trim_cursor_left_%1.png"},
                                std::pair{m_btnEnd, ":/images/dialogs/trim_cursor_right_%1.png"}}) {
        cursor->setFixedSize(kCursorSize, kCursorSize);
        cursor->setFocusPolicy(Qt::NoFocus);
        cursor->setCursor(Qt::SizeHorCursor);
        cursor->setStyleSheet(PlayerSkin::imageStates(QLatin1String(images), true));
        cursor->installEventFilter(this);
    }
    m_btnStart->setToolTip(tr("Drag to set the start"));
    m_btnEnd->setToolTip(tr("Drag to set the end"));
    m_slider->installEventFilter(this);
    connect(m_slider, &QSlider::sliderMoved, this, &VideoTrimDialogSectionChooser::sliderMoved);
}

int VideoTrimDialogSectionChooser::valueAt(int x) const
{
    const int width = std::max(1, m_slider->width());
    // For example, with the slider at x 20, 500 px wide and maximum 1000, x 270 gives 250 * 1000 /
    // 500 = 500. The result is clamped to the slider's range.
    const int value = (x - m_slider->x()) * m_slider->maximum() / width;
    return std::clamp(value, 0, m_slider->maximum());
}

int VideoTrimDialogSectionChooser::xOfValue(int value) const
{
    const int maximum = std::max(1, m_slider->maximum());
    // Rounded up, so the pixel found maps back to the value (or the next one).
    return m_slider->x() + (std::clamp(value, 0, maximum) * m_slider->width() + maximum - 1) / maximum;
}

void VideoTrimDialogSectionChooser::resetCursors()
{
    // The start cursor's right edge goes to the slider's left end, and the end cursor's left edge
    // to its right end.
    m_btnStart->move(m_slider->x() - m_btnStart->width(), m_btnStart->y());
    m_btnEnd->move(m_slider->x() + m_slider->width(), m_btnEnd->y());
    update();
}

void VideoTrimDialogSectionChooser::setStartCursorValue(int value)
{
    // The start mark may not pass the end cursor's left edge.
    const int left = std::min(xOfValue(value), m_btnEnd->x()) - m_btnStart->width();
    m_btnStart->move(left, m_btnStart->y());
    update();
}

void VideoTrimDialogSectionChooser::setEndCursorValue(int value)
{
    const int left = std::max(xOfValue(value), m_btnStart->x() + m_btnStart->width());
    m_btnEnd->move(left, m_btnEnd->y());
    update();
}

bool VideoTrimDialogSectionChooser::eventFilter(QObject* watched, QEvent* event)
{
    auto* cursor = watched == m_btnStart || watched == m_btnEnd ? static_cast<QPushButton*>(watched) : nullptr;
    const QEvent::Type type = event->type();
    if (cursor && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            cursor->grabMouse();
            // Records how far into the cursor the press landed, so a drag keeps the same point of
            // the cursor under the mouse.
            m_grabOffset = int(mouse->globalPosition().x()) - cursor->mapToGlobal(QPoint(0, 0)).x();
            emit chooseStarted();
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            cursor->releaseMouse();
            emit chooseEnd();
        } else if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            dragCursor(cursor, mapFromGlobal(mouse->globalPosition().toPoint()).x());
            // Drag moves are consumed. Presses and releases still reach the button.
            return true;
        }
        return false;
    }
    if (watched == m_slider && type == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const int x = int(mouse->position().x());
            // The press position is slider-local, so no slider offset is subtracted here, unlike
            // in valueAt.
            const int value = std::clamp(x * m_slider->maximum() / std::max(1, m_slider->width()), 0, m_slider->maximum());
            qDebug("point.x = [%d], width = [%d], val =[%d/1000]", x, m_slider->width(), value);
            emit sliderMoved(value);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool VideoTrimDialogSectionChooser::dragCursor(QPushButton* cursor, int x)
{
    // x is in this widget's coordinates. Moves outside it are ignored.
    if (x < 0 || x >= width())
        return false;
    const int oldLeft = cursor->x();
    int newLeft = x - m_grabOffset;
    const bool isStart = cursor == m_btnStart;
    if (isStart) {
        // The start mark may meet the end mark but not pass it, nor leave the slider.
        newLeft = std::max(newLeft, m_slider->x() - cursor->width());
        if (newLeft + cursor->width() > m_btnEnd->x())
            return false;
    } else {
        newLeft = std::min(newLeft, m_slider->x() + m_slider->width());
        if (newLeft < m_btnStart->x() + m_btnStart->width())
            return false;
    }
    if (newLeft == oldLeft)
        return false;
    cursor->move(newLeft, cursor->y());
    // Only the strip the cursor swept over is repainted.
    update(QRect(std::min(oldLeft, newLeft), cursor->y(), std::abs(newLeft - oldLeft) + cursor->width(), cursor->height()));
    const int value = valueAt(isStart ? newLeft + cursor->width() : newLeft);
    if (isStart)
        emit startValChanged(value);
    else
        emit endValChanged(value);
    // setValue does not emit sliderMoved, so this does not send a second seek through the slider
    // path.
    m_slider->setValue(value);
    return true;
}

void VideoTrimDialogSectionChooser::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const int y = m_btnStart->y() + m_btnStart->height() / 2;
    painter.drawLine(m_btnStart->x() + m_btnStart->width(), y, m_btnEnd->x() - 1, y);
}

void VideoTrimDialogSectionChooser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The marks are read with the old geometry, before the slider is resized.
    const int startValue = valueAt(m_btnStart->x() + m_btnStart->width());
    const int endValue = valueAt(m_btnEnd->x());
    // The slider fills the space between the two cursor widths.
    m_slider->setGeometry(m_btnStart->width(), 0, width() - m_btnStart->width() - m_btnEnd->width(), kSliderHeight);
    m_btnStart->move(m_btnStart->x(), m_slider->y() + kCursorDrop);
    m_btnEnd->move(m_btnEnd->x(), m_slider->y() + kCursorDrop);
    // The marks keep their values when the slider changes length.
    if (m_placed) {
        setEndCursorValue(endValue);
        setStartCursorValue(startValue);
    } else {
        // The first resize has no earlier values to keep, so the cursors go to the slider's ends.
        resetCursors();
        m_placed = true;
    }
}
