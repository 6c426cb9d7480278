/*
 * Rectangle helpers for restoring a window: they clamp a saved rectangle to a screen's area,
 * centre a size in an area, and look up a screen by name.
 */
#include "window/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace WindowPlacement {

QRect keptInside(const QRect& rect, const QRect& area, const QSize& minimum)
{
    // The minimum wins over the area; a window still larger than the area then has its top-left
    // corner on the area's top-left.
    const QSize size(std::max(std::min(rect.width(), area.width()), minimum.width()),
                     std::max(std::min(rect.height(), area.height()), minimum.height()));
    // A window larger than the area keeps its title bar on screen.
    const int x = std::max(area.left(), std::min(rect.left(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - size.height()));
    // Example: an 800 px wide rectangle at x 1500 in a 1920 px area starting at 0 moves to x 1120.
    return {QPoint(x, y), size};
}

QRect centred(const QSize& size, const QRect& area)
{
    return {
        QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2),
        size};
}

QScreen* screenNamed(const QString& name)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [&name](const QScreen* screen) { return screen->name() == name; });
    // With duplicate names the first listed screen wins.
    return found != screens.end() ? *found : QGuiApplication::primaryScreen();
}

} // namespace WindowPlacement
