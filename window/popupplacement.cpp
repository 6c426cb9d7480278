/*
 * Computes a popup's top-left corner from its anchor and the screen's usable area, then sizes,
 * moves and shows the popup in that order.
 */
#include "window/popupplacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace PopupPlacement {

QPoint besideAnchor(const QRect& anchor, const QSize& size, const QRect& area)
{
    int y = anchor.bottom() + 1;
    // QRect::bottom() is top plus height minus 1, hence the +1s: a 100 px popup under an anchor
    // whose last row is 499 fits if the area ends at row 599 or later.
    const bool fitsBelow = y + size.height() <= area.bottom() + 1;
    const bool fitsAbove = anchor.top() - size.height() >= area.top();
    // With room on neither side, the side with more room wins.
    if (!fitsBelow && (fitsAbove || anchor.top() - area.top() > area.bottom() - anchor.bottom()))
        y = anchor.top() - size.height();
    // Left-aligned with the anchor and pulled left to keep its right edge inside, but the area's
    // left edge wins when the popup is wider than the area.
    const int x = std::max(area.left(), std::min(anchor.left(), area.right() + 1 - size.width()));
    return {x, y};
}

void showBeside(QWidget* popup, const QWidget* anchor)
{
    popup->ensurePolished();
    popup->adjustSize();
    const QRect anchorRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    const QScreen* screen = anchor->screen();
    const QRect area =
        screen ? screen->availableGeometry() : anchorRect.adjusted(-10000, -10000, 10000, 10000);
    popup->move(besideAnchor(anchorRect, popup->size(), area));
    popup->show();
    popup->raise();
    qDebug("popup placed = (%d,%d %dx%d) anchor = (%d,%d) window = (%d,%d)", popup->x(), popup->y(), popup->width(),
           popup->height(), anchorRect.x(), anchorRect.y(), anchor->window()->x(), anchor->window()->y());
}

} // namespace PopupPlacement
