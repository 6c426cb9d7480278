#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QScreen;

// Where a window comes back: on the screen it was on when that screen is
// still there, and always wholly on a screen, whatever changed meanwhile.
namespace WindowPlacement {

// The rectangle shrunk to the area (never below the minimum size) and moved
// the least distance that puts it inside.
QRect keptInside(const QRect& rect, const QRect& area, const QSize& minimum = QSize());

// The rectangle of the given size centred in the area.
QRect centred(const QSize& size, const QRect& area);

// The screen of that name, or the primary screen when it is gone.
QScreen* screenNamed(const QString& name);

} // namespace WindowPlacement
