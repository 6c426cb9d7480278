/*
 * Declares the pieces that the glyph switch draws with. Each function draws in grid units on a
 * painter the caller has already translated and scaled, so none of them take a box. The generic
 * fill, stroke and line helpers come first, then one function per pictogram. page() and folder()
 * return paths instead of drawing, which leaves the caller to choose whether to fill or outline
 * them. Functions that take an accent use it for a second element, and glyphs.cpp passes it
 * through unchanged even when it is invalid.
 */
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

// Building blocks of the glyphs, shared by the files that draw them. All
// coordinates are on the 24 x 24 design grid.
namespace Glyphs::Parts {

// The returned path is closed, so it can be filled or stroked as a single shape.
QPainterPath polygon(std::initializer_list<QPointF> points);
void fill(QPainter& p, const QPainterPath& path, const QColor& c);
// Draws with round caps and joins and no brush, so open paths are never filled.
void stroke(QPainter& p, const QPainterPath& path, const QColor& c, qreal width);
void line(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width);
void plusBadge(QPainter& p, QPointF centre, qreal r, const QColor& c);

// Things: devices, media and marks.
void film(QPainter& p, const QColor& c);
void note(QPainter& p, const QColor& c);
void disc(QPainter& p, const QColor& c);
void globe(QPainter& p, const QColor& c);
void star(QPainter& p, const QColor& c);
void heart(QPainter& p, const QColor& c);
void clock(QPainter& p, const QColor& c);
void phone(QPainter& p, const QColor& c);
void tablet(QPainter& p, const QColor& c);
void player(QPainter& p, const QColor& c);
void tv(QPainter& p, const QColor& c);
void gamepad(QPainter& p, const QColor& c);
void handheld(QPainter& p, const QColor& c);
void glasses(QPainter& p, const QColor& c, const QColor& accent);
void chip(QPainter& p, const QColor& c);

// Tools and commands.
QPainterPath page();
// Only returns the outline. glyphs.cpp fills it and then places a badge over its lower right
// corner.
QPainterPath folder();
void speaker(QPainter& p, const QColor& c);
void speakerWaves(QPainter& p, const QColor& c);
void gear(QPainter& p, const QColor& c);
void convert(QPainter& p, const QColor& c);
void scissors(QPainter& p, const QColor& c);
void camera(QPainter& p, const QColor& c);
void effect(QPainter& p, const QColor& c, const QColor& accent);
void merge(QPainter& p, const QColor& c);
void exitGlyph(QPainter& p, const QColor& c, const QColor& accent);
void download(QPainter& p, const QColor& c, const QColor& accent);
void trash(QPainter& p, const QColor& c);
void duplicate(QPainter& p, const QColor& c);
void pencil(QPainter& p, const QColor& c, const QColor& accent);
// The flag selects the axis: glyphs.cpp passes true for MirrorVertical and false for
// MirrorHorizontal.
void mirror(QPainter& p, const QColor& c, bool vertical);
void grid(QPainter& p, const QColor& c);

} // namespace Glyphs::Parts
