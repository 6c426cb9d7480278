/*
 * Helpers that the glyph shapes are built from: a closed polygon path, solid fills, round-capped
 * strokes and a round plus badge. Each helper sets the painter's pen and brush itself before
 * drawing and leaves them set afterwards, so every shape that follows must set its own pen and
 * brush again.
 */
#include "tools/skingen/glyphparts.h"

namespace Glyphs::Parts {

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // Closing the subpath makes a stroked outline join the last point back to the first, not only
    // a filled one.
    path.closeSubpath();
    return path;
}

void fill(QPainter& p, const QPainterPath& path, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

void stroke(QPainter& p, const QPainterPath& path, const QColor& c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

// For r = 5.5 the arms reach 0.55 r ≈ 3 units each way from the centre and are 0.38 r ≈ 2.1 units
// thick.
void plusBadge(QPainter& p, QPointF centre, qreal r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(centre, r, r);
    const qreal arm = r * 0.55;
    line(p, centre - QPointF(arm, 0), centre + QPointF(arm, 0), Qt::white, r * 0.38);
    line(p, centre - QPointF(0, arm), centre + QPointF(0, arm), Qt::white, r * 0.38);
}

} // namespace Glyphs::Parts
