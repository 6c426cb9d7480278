/*
 * Builds the small tool glyphs of the skin generator as vector shapes on a square centred at (12,
 * 12), with coordinates from about 1 to 23. page and folder only return outlines for the caller to
 * paint. The rest paint straight onto the given painter in colour c, most through the fill, line,
 * stroke and polygon helpers. A glyph that takes an accent falls back to c, or to a fixed colour
 * for effect, when the accent is invalid. Several set the painter's pen and brush directly and
 * leave them set, so callers cannot rely on painter state after a call.
 */
#include "tools/skingen/glyphparts.h"

#include <QtMath>

namespace Glyphs::Parts {

QPainterPath page()
{
    QPainterPath path;
    // The page's top right corner is cut off between (14, 2) and (19, 7).
    path.moveTo(5, 2);
    path.lineTo(14, 2);
    path.lineTo(19, 7);
    path.lineTo(19, 22);
    path.lineTo(5, 22);
    path.closeSubpath();
    return path;
}

QPainterPath folder()
{
    QPainterPath path;
    // The tab rises at the top left: the top edge runs along y 8 to x 11, then steps up to y 5 and
    // back to x 3.
    path.moveTo(2, 6);
    path.lineTo(2, 20);
    path.lineTo(21, 20);
    path.lineTo(21, 8);
    path.lineTo(11, 8);
    path.lineTo(9, 5);
    path.lineTo(3, 5);
    path.closeSubpath();
    return path;
}

void speaker(QPainter& p, const QColor& c)
{
    fill(p, polygon({{3, 9}, {7, 9}, {12, 4}, {12, 20}, {7, 15}, {3, 15}}), c);
}

void gear(QPainter& p, const QColor& c)
{
    QPainterPath teeth;
    // Eight teeth, one every 45 degrees, are each a 4.4 by 5 block from radius 6 to 11, rotated
    // about (12, 12). Their inner ends sink into the 7.5 ring, so the union has no seams.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        QTransform t;
        t.translate(12, 12);
        t.rotateRadians(a);
        teeth.addPolygon(t.map(QPolygonF(QRectF(-2.2, -11, 4.4, 5))));
    }
    QPainterPath ring;
    ring.addEllipse(QPointF(12, 12), 7.5, 7.5);
    QPainterPath hole;
    hole.addEllipse(QPointF(12, 12), 3, 3);
    // The 3-unit hole is cut from the united shape, leaving a solid band 4.5 units wide under the
    // teeth.
    fill(p, teeth.united(ring).subtracted(hole), c);
}

void convert(QPainter& p, const QColor& c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::FlatCap));
    // Angles are in sixteenths of a degree. The arcs cover 30 to 180 and 210 to 360 degrees, which
    // leaves two 30-degree gaps where the arrowheads sit.
    p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
    p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
    fill(p, polygon({{21.5, 8.5}, {15.5, 9.5}, {20, 14.5}}), c);
    fill(p, polygon({{2.5, 15.5}, {8.5, 14.5}, {4, 9.5}}), c);
}

void scissors(QPainter& p, const QColor& c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 2.2));
    p.drawEllipse(QPointF(6, 17.5), 3.2, 3.2);
    p.drawEllipse(QPointF(18, 17.5), 3.2, 3.2);
    line(p, {8.2, 15}, {17, 2.5}, c, 2.2);
    line(p, {15.8, 15}, {7, 2.5}, c, 2.2);
}

void camera(QPainter& p, const QColor& c)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(2, 7, 20, 13), 2.5, 2.5);
    // The top bump overlaps the body, and simplified() merges both into one outline before the
    // lens is cut.
    body.addPolygon(QPolygonF({QPointF(8, 7.5), QPointF(9.5, 4), QPointF(14.5, 4), QPointF(16, 7.5)}));
    QPainterPath lens;
    lens.addEllipse(QPointF(12, 13.5), 4.3, 4.3);
    QPainterPath inner;
    inner.addEllipse(QPointF(12, 13.5), 2.4, 2.4);
    // Cutting the 4.3 lens and adding back the 2.4 centre leaves a ring-shaped gap around a solid
    // dot.
    fill(p, body.simplified().subtracted(lens).united(inner), c);
}

void effect(QPainter& p, const QColor& c, const QColor& accent)
{
    const QColor spark = accent.isValid() ? accent : QColor(0xF2, 0xB7, 0x05);
    line(p, {4, 20}, {15, 9}, c, 3);
    // The wand's tip, from (15, 9) to (17, 7), takes the spark colour.
    line(p, {15, 9}, {17, 7}, spark, 3);
    // Four quadratic curves, each with its control point at the centre, give a four-pointed star
    // with hollow sides whose points lie r from the centre.
    auto sparkle = [&](QPointF centre, qreal r) {
        QPainterPath path;
        path.moveTo(centre + QPointF(0, -r));
        path.quadTo(centre, centre + QPointF(r, 0));
        path.quadTo(centre, centre + QPointF(0, r));
        path.quadTo(centre, centre + QPointF(-r, 0));
        path.quadTo(centre, centre + QPointF(0, -r));
        fill(p, path, spark);
    };
    sparkle({18.5, 4.5}, 4);
    sparkle({9, 5}, 2.6);
    sparkle({20, 13.5}, 2.6);
}

void merge(QPainter& p, const QColor& c)
{
    QPainterPath a;
    a.moveTo(3, 4);
    // Two mirrored curves from the top corners meet at (12, 15), where the stem and the downward
    // arrowhead continue.
    a.cubicTo(3, 12, 12, 8, 12, 15);
    QPainterPath b;
    b.moveTo(21, 4);
    b.cubicTo(21, 12, 12, 8, 12, 15);
    stroke(p, a, c, 2.6);
    stroke(p, b, c, 2.6);
    line(p, {12, 13}, {12, 17}, c, 2.6);
    fill(p, polygon({{7, 16}, {17, 16}, {12, 22}}), c);
}

void exitGlyph(QPainter& p, const QColor& c, const QColor& accent)
{
    QPainterPath door;
    // An open bracket: the door's right side is left out so the arrow passes through it.
    door.moveTo(13, 3);
    door.lineTo(4, 3);
    door.lineTo(4, 21);
    door.lineTo(13, 21);
    stroke(p, door, c, 2.2);
    const QColor arrow = accent.isValid() ? accent : c;
    line(p, {9, 12}, {19, 12}, arrow, 2.4);
    fill(p, polygon({{17, 7.5}, {22.5, 12}, {17, 16.5}}), arrow);
}

void download(QPainter& p, const QColor& c, const QColor& accent)
{
    const QColor arrow = accent.isValid() ? accent : c;
    // Shaft and head form one seven-point polygon whose tip, at (12, 16.5), dips into the open
    // tray.
    fill(p, polygon({{9, 2}, {15, 2}, {15, 9}, {19.5, 9}, {12, 16.5}, {4.5, 9}, {9, 9}}), arrow);
    QPainterPath tray;
    tray.moveTo(3, 15);
    tray.lineTo(3, 21);
    tray.lineTo(21, 21);
    tray.lineTo(21, 15);
    stroke(p, tray, c, 2.4);
}

void trash(QPainter& p, const QColor& c)
{
    QPainterPath can;
    can.moveTo(6, 7);
    can.lineTo(7.2, 21.5);
    can.lineTo(16.8, 21.5);
    can.lineTo(18, 7);
    can.closeSubpath();
    QPainterPath grooves;
    grooves.addRect(QRectF(9, 9.5, 1.5, 9.5));
    grooves.addRect(QRectF(13.5, 9.5, 1.5, 9.5));
    // The grooves are cut out of the body rather than drawn over it, so the background shows
    // through.
    fill(p, can.subtracted(grooves), c);
    line(p, {4, 5}, {20, 5}, c, 2.2);
    fill(p, polygon({{9.5, 2}, {14.5, 2}, {15, 5}, {9, 5}}), c);
}

void duplicate(QPainter& p, const QColor& c)
{
    QPainterPath back;
    back.addRoundedRect(QRectF(3, 2, 12, 15), 1.5, 1.5);
    stroke(p, back, c, 1.8);
    QPainterPath front;
    front.addRoundedRect(QRectF(9, 7, 12, 15), 1.5, 1.5);
    // The front page is filled white so it hides the back outline where the two overlap.
    p.setBrush(Qt::white);
    p.setPen(QPen(c, 1.8));
    p.drawPath(front);
    line(p, {12, 12}, {18, 12}, c, 1.5);
    line(p, {12, 15}, {18, 15}, c, 1.5);
    line(p, {12, 18}, {16, 18}, c, 1.5);
}

void pencil(QPainter& p, const QColor& c, const QColor& accent)
{
    QTransform t;
    t.translate(12, 12);
    // The pencil is built upright around the origin, then turned 45 degrees about the centre. The
    // tip starts 1 unit past the body, leaving a gap between them.
    t.rotate(45);
    QPainterPath body;
    body.addRect(QRectF(-2.8, -10, 5.6, 14));
    fill(p, t.map(body), c);
    fill(p, t.map(polygon({{-2.8, 5}, {2.8, 5}, {0, 10.5}})), accent.isValid() ? accent : c);
}

void mirror(QPainter& p, const QColor& c, bool vertical)
{
    // save and restore keep the optional quarter turn about (12, 12) from reaching later drawing.
    p.save();
    if (vertical) {
        p.translate(12, 12);
        p.rotate(90);
        p.translate(-12, -12);
    }
    line(p, {12, 2}, {12, 22}, c, 1.4);
    // A filled triangle sits on the left and an outlined copy on the right, mirrored across x =
    // 12.
    fill(p, polygon({{10, 5}, {10, 19}, {2, 19}}), c);
    QPainterPath right = polygon({{14, 5}, {14, 19}, {22, 19}});
    stroke(p, right, c, 1.6);
    p.restore();
}

void grid(QPainter& p, const QColor& c)
{
    QPainterPath path;
    // Tiles of 5 at a pitch of 6.5 start at 3, 9.5 and 16, so the last one ends at 21.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            path.addRoundedRect(QRectF(3 + i * 6.5, 3 + j * 6.5, 5, 5), 1, 1);
    }
    fill(p, path, c);
}

void speakerWaves(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Both arcs span -50 to 50 degrees and face right. One has radius 4 around (13, 12), and the
    // wider one reaches x 21.
    p.drawArc(QRectF(9, 8, 8, 8), -50 * 16, 100 * 16);
    p.drawArc(QRectF(7, 4.5, 14, 15), -50 * 16, 100 * 16);
}

} // namespace Glyphs::Parts
