/*
 * Paints the object glyph shapes of Glyphs::Parts. Each is a free function that takes a painter
 * and colour and draws in fixed units, with shapes lying roughly between 0 and 24 on both axes.
 * Solid shapes are built as QPainterPath bodies, have their cut-outs removed with subtracted() and
 * are passed to fill() from glyphparts.h; outline shapes set a pen themselves with no brush. The
 * caller sets how the painter maps these units onto a glyph box. disc, globe, clock and glasses
 * leave the pen and brush they set on the painter when they return.
 */
#include "tools/skingen/glyphparts.h"

#include <QtMath>

namespace Glyphs::Parts {

void film(QPainter& p, const QColor& c)
{
    // The body is a 20 x 16 rounded frame at (2, 4), from which the holes are cut.
    QPainterPath body;
    body.addRoundedRect(QRectF(2, 4, 20, 16), 2, 2);
    QPainterPath holes;
    for (int i = 0; i < 5; ++i) {
        // Each edge has five sprocket holes 3.8 apart: the last starts at 3.6 + 4 × 3.8 = 18.8 and
        // ends at 20.8, inside the body's right edge at 22.
        holes.addRect(QRectF(3.6 + i * 3.8, 5.3, 2, 2));
        holes.addRect(QRectF(3.6 + i * 3.8, 16.7, 2, 2));
    }
    // This cuts the picture window between the two rows of holes, from y 8.8 to 15.2.
    holes.addRect(QRectF(4, 8.8, 16, 6.4));
    fill(p, body.subtracted(holes), c);
}

void note(QPainter& p, const QColor& c)
{
    QPainterPath path;
    path.addEllipse(QPointF(7.5, 18), 3.6, 2.8);
    path.addEllipse(QPointF(17, 16), 3.6, 2.8);
    path.addRect(QRectF(9.6, 4.5, 1.8, 13.5));
    path.addRect(QRectF(19.1, 2.5, 1.8, 13.5));
    path.addPolygon(
        QPolygonF({QPointF(9.6, 4.5), QPointF(20.9, 2.5), QPointF(20.9, 6.5), QPointF(9.6, 8.5)}));
    // simplified() merges the overlapping heads, stems and beam into one outline, so the overlaps
    // are filled instead of being cancelled by the path's default odd-even fill.
    fill(p, path.simplified(), c);
}

void disc(QPainter& p, const QColor& c)
{
    QPainterPath outer;
    outer.addEllipse(QPointF(12, 12), 10, 10);
    QPainterPath hole;
    hole.addEllipse(QPointF(12, 12), 2.5, 2.5);
    fill(p, outer.subtracted(hole), c);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. These are
    // two 60° white streaks: one from 30° to 90° on the upper right and one from 210° to 270° on
    // the lower left.
    p.drawArc(QRectF(5, 5, 14, 14), 30 * 16, 60 * 16);
    p.drawArc(QRectF(7.5, 7.5, 9, 9), 210 * 16, 60 * 16);
}

void globe(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    // An 8 x 18 ellipse sharing the centre (12, 12) forms the meridian. The parallels at y 7.5 and
    // 16.5 run only from 4.5 to 19.5, because at 4.5 from the centre the radius-9 circle is about
    // 7.8 wide on each side.
    p.drawEllipse(QRectF(8, 3, 8, 18));
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    p.drawLine(QPointF(12, 3), QPointF(12, 21));
    p.drawLine(QPointF(4.5, 7.5), QPointF(19.5, 7.5));
    p.drawLine(QPointF(4.5, 16.5), QPointF(19.5, 16.5));
}

void star(QPainter& p, const QColor& c)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between radius 10 and 4.3, 36° apart, starting straight up at −90°
        // because y grows downward. With the centre at y 12.8, the top tip is at 2.8 and the lower
        // tips at 12.8 + 10 × sin 54° ≈ 20.9, so the star spans about 2.8 to 20.9 around 12.
        const qreal r = (i % 2) ? 4.3 : 10;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        poly << QPointF(12 + r * qCos(a), 12.8 + r * qSin(a));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    fill(p, path, c);
}

void heart(QPainter& p, const QColor& c)
{
    QPainterPath path;
    // The outline starts at the bottom tip, climbs the left lobe to the notch at (12, 7), goes
    // over the right lobe and returns to the tip.
    path.moveTo(12, 21);
    path.cubicTo(4, 15, 1, 11, 3, 6.5);
    path.cubicTo(5, 2.5, 10, 3, 12, 7);
    path.cubicTo(14, 3, 19, 2.5, 21, 6.5);
    path.cubicTo(23, 11, 20, 15, 12, 21);
    fill(p, path, c);
}

void clock(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    // One hand points straight up to y 6.5 and the other to (16, 14), both as thick as the rim.
    line(p, {12, 12}, {12, 6.5}, c, 2.2);
    line(p, {12, 12}, {16, 14}, c, 2.2);
}

void phone(QPainter& p, const QColor& c)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(6.5, 1.5, 11, 21), 2.5, 2.5);
    QPainterPath screen;
    // The screen rectangle and the home-button dot are both cut from the body.
    screen.addRect(QRectF(8, 4.5, 8, 13));
    screen.addEllipse(QPointF(12, 20), 1.1, 1.1);
    fill(p, body.subtracted(screen), c);
}

void tablet(QPainter& p, const QColor& c)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(2.5, 3.5, 19, 17), 2.5, 2.5);
    QPainterPath screen;
    screen.addRect(QRectF(4.5, 5.5, 13.5, 13));
    screen.addEllipse(QPointF(19.7, 12), 0.9, 0.9);
    fill(p, body.subtracted(screen), c);
}

void player(QPainter& p, const QColor& c)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(6, 1.5, 12, 21), 2.5, 2.5);
    QPainterPath cut;
    cut.addRect(QRectF(7.8, 3.5, 8.4, 7));
    cut.addEllipse(QPointF(12, 16.5), 3.8, 3.8);
    QPainterPath centre;
    centre.addEllipse(QPointF(12, 16.5), 1.4, 1.4);
    // Removing the screen and a radius-3.8 wheel, then adding back a radius-1.4 centre, leaves a
    // ring-shaped wheel with a solid hub.
    fill(p, body.subtracted(cut).united(centre), c);
}

void tv(QPainter& p, const QColor& c)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 4, 21, 14), 2, 2);
    QPainterPath screen;
    screen.addRect(QRectF(3.5, 6, 17, 10));
    fill(p, body.subtracted(screen), c);
    // The stand is a trapezoid under the body, from y 18 to 21, wider at the bottom.
    fill(p, polygon({{9, 18}, {15, 18}, {16.5, 21}, {7.5, 21}}), c);
}

void gamepad(QPainter& p, const QColor& c)
{
    QPainterPath body;
    // The outline has a flat top from x 6 to 18, grips that curve down to about y 20 on each side,
    // and a straight underside at y 16 between them.
    body.moveTo(6, 7);
    body.lineTo(18, 7);
    body.cubicTo(22, 7, 23.5, 15, 22, 18);
    body.cubicTo(20.5, 20.5, 18, 19, 16, 16);
    body.lineTo(8, 16);
    body.cubicTo(6, 19, 3.5, 20.5, 2, 18);
    body.cubicTo(0.5, 15, 2, 7, 6, 7);
    QPainterPath cut;
    // Two crossing rectangles form a plus-shaped pad on the left, and two dots on the right are
    // cut as buttons.
    cut.addRect(QRectF(5, 10.6, 5, 1.8));
    cut.addRect(QRectF(6.6, 9, 1.8, 5));
    cut.addEllipse(QPointF(16, 10.5), 1.2, 1.2);
    cut.addEllipse(QPointF(18.5, 12.8), 1.2, 1.2);
    fill(p, body.subtracted(cut), c);
}

void handheld(QPainter& p, const QColor& c)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 6, 21, 12), 5, 5);
    QPainterPath cut;
    // This cuts a 10 x 8 screen in the middle, a small cross on the left and two dots on the right
    // through the rounded body.
    cut.addRect(QRectF(7, 8, 10, 8));
    cut.addRect(QRectF(3, 11.3, 3, 1.4));
    cut.addRect(QRectF(3.8, 10.5, 1.4, 3));
    cut.addEllipse(QPointF(19.5, 11), 0.9, 0.9);
    cut.addEllipse(QPointF(19.5, 13.6), 0.9, 0.9);
    fill(p, body.subtracted(cut), c);
}

void glasses(QPainter& p, const QColor& c, const QColor& accent)
{
    // An invalid accent falls back to a fixed red for the left lens; the right lens colour is
    // always the same.
    const QColor left = accent.isValid() ? accent : QColor(0xE0, 0x40, 0x40);
    fill(p, polygon({{2.5, 9}, {10.5, 9}, {10.5, 16}, {3.5, 16}}), left);
    fill(p, polygon({{13.5, 9}, {21.5, 9}, {20.5, 16}, {13.5, 16}}), QColor(0x30, 0xC0, 0xD8));
    p.setBrush(Qt::NoBrush);
    // The frames are stroked over the filled lenses with round caps and joins, followed by the
    // bridge at y 10.5 and two arms rising outward from the outer top corners.
    p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(QPolygonF({QPointF(2.5, 9), QPointF(10.5, 9), QPointF(10.5, 16), QPointF(3.5, 16)}));
    p.drawPolygon(QPolygonF({QPointF(13.5, 9), QPointF(21.5, 9), QPointF(20.5, 16), QPointF(13.5, 16)}));
    p.drawLine(QPointF(10.5, 10.5), QPointF(13.5, 10.5));
    p.drawLine(QPointF(2.5, 9), QPointF(1, 6.5));
    p.drawLine(QPointF(21.5, 9), QPointF(23, 6.5));
}

void chip(QPainter& p, const QColor& c)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(5, 5, 14, 14), 1.5, 1.5);
    QPainterPath core;
    core.addRect(QRectF(8.5, 8.5, 7, 7));
    fill(p, body.subtracted(core), c);
    // The body minus a 7 x 7 core, with a 4 x 4 square refilled inside that core, leaves a
    // 1.5-unit clear gap around the centre.
    fill(
        p,
        [] {
            QPainterPath inner;
            inner.addRect(QRectF(10, 10, 4, 4));
            return inner;
        }(),
        c);
    for (int i = 0; i < 4; ++i) {
        // Each side has four pins, at 7, 10.3, 13.6 and 16.9, each running 3 units out from the
        // body edge.
        const qreal o = 7 + i * 3.3;
        line(p, {o, 2}, {o, 5}, c, 1.4);
        line(p, {o, 19}, {o, 22}, c, 1.4);
        line(p, {2, o}, {5, o}, c, 1.4);
        line(p, {19, o}, {22, o}, c, 1.4);
    }
}

} // namespace Glyphs::Parts
