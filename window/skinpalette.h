#pragma once

#include <QPalette>

class QWidget;

// The colours of the light skin. Skinned windows paint their own light
// backgrounds, so they take none of their text or field colours from the
// desktop's theme: a dark theme would put white text on the light skin.
namespace SkinPalette {

// Every role in every colour group, so nothing falls back to the desktop's.
QPalette palette();

// Gives the widget and its children the skin's palette, now and whenever it
// is shown again (for children added meanwhile).
void apply(QWidget* widget);

// WCAG contrast ratio of two colours (1 to 21); text wants 4.5 or more.
double contrast(const QColor& a, const QColor& b);

} // namespace SkinPalette
