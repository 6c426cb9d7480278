#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

// Colours and shapes shared by every image family of the skin.
namespace SkinPaint {

namespace Colors {
const QColor selection(0x1C, 0x58, 0xA4);   // selected rows, strong accents
const QColor menu(0xD1, 0xE7, 0xFF);        // drop-down menus
const QColor titleText(0xE9, 0xF3, 0xFF);   // titles drawn on dark bands
const QColor titleTop(0x2C, 0x69, 0xBD);    // dark title band, top (white text reads on it)
const QColor titleBottom(0x17, 0x4C, 0x92); // dark title band, bottom
const QColor frame(0x0F, 0x3A, 0x70);       // outer window border
const QColor pane(0xA4, 0xC6, 0xE6);        // pane and separator lines
const QColor body(0xE3, 0xEF, 0xFC);        // window body behind panels
const QColor paleTop(0xF7, 0xFB, 0xFF);     // light bands, top
const QColor paleBottom(0xD1, 0xE7, 0xFF);  // light bands, bottom
const QColor accent(0x62, 0xA4, 0xD0);      // played part of sliders
const QColor glyph(0x24, 0x5E, 0xA8);       // dark glyphs on light faces
const QColor danger(0xD9, 0x3B, 0x30);      // close and delete
const QColor go(0x2E, 0xA0, 0x43);          // start, add
} // namespace Colors

// The states a button image is drawn for.
enum class State { Normal, Hover, Pressed, Disabled };

// Light push-button face (black text on it), flat face (glyph only, shows a
// plate on hover and press) and the strong blue face (white glyph or text).
enum class Face { Light, Flat, Blue, Dark };

// Device pixels per skin pixel of the images drawn from now on: 2 for the
// "@2x" files Qt loads in their place on dense screens.
void setScale(qreal scale);
qreal scale();

// An empty picture of the given size in skin pixels, at the current scale.
QImage canvas(int width, int height);
QImage canvas(QSize size);
void setupPainter(QPainter& painter);

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom);
void roundedFill(QPainter& painter, const QRectF& r, qreal radius, const QBrush& fill,
                 const QColor& border = Qt::transparent, qreal borderWidth = 1.0);
// A button plate for one state. Returns the glyph colour that reads on it.
QColor drawFace(QPainter& painter, const QRectF& r, Face face, State state, qreal radius,
                bool checked = false);
// A soft white shine over the upper half of a rounded shape.
void gloss(QPainter& painter, const QRectF& r, qreal radius, int alpha = 70);

// Disabled look: grey and faded, keeping the shape.
QImage greyed(const QImage& image);
// Window skins give the window its shape through a one-bit mask: nearly clear
// edge pixels are made fully clear so the corners are cut cleanly.
void clearFaint(QImage& image, int threshold);
QColor lighter(const QColor& c, int percent);
QColor withAlpha(QColor c, int alpha);

// File name suffix for a state in the common naming ("_normal", "_hover"...).
QString suffix(State state);

} // namespace SkinPaint
