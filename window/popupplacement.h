#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a popup opens beside the control it belongs to: under it when there
// is room on the screen, above it otherwise, never past the screen's sides.
namespace PopupPlacement {

// Top-left of a popup of the given size for an anchor rectangle, both in
// screen coordinates, within the screen's usable area.
QPoint besideAnchor(const QRect& anchor, const QSize& size, const QRect& area);

// Sizes the popup, places it beside the anchor widget and only then shows it:
// a popup that is moved after showing opens at a corner on some systems.
void showBeside(QWidget* popup, const QWidget* anchor);

} // namespace PopupPlacement
