/*
 * Draws any Glyph into a box. It saves the painter state, turns on antialiasing, and moves and
 * scales the coordinates so that the 24 x 24 design grid covers the box. A single switch case then
 * draws the shape, and the state is restored. The simple shapes are inline polygons, rects and
 * strokes, and the rest call the Parts helpers. Where a case uses the accent, an invalid accent
 * makes it fall back to the main colour or, for the add badges, to a fixed colour.
 */
#include "tools/skingen/glyphs.h"

#include "tools/skingen/glyphparts.h"

namespace Glyphs {

using namespace Parts;

void paint(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color, const QColor& accent)
{
    QPainter& p = painter;
    // Saving here and restoring at the end keeps the transform, pen and brush that the cases set
    // from reaching the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(box.topLeft());
    // For a 48 x 48 box the factor is 2, so the grid point (20, 12) lands 40 px right and 24 px
    // down from the box corner. A box that is not square stretches the glyph unevenly.
    p.scale(box.width() / 24.0, box.height() / 24.0);
    const QColor& c = color;
    switch (glyph) {
    case Glyph::Play:
        fill(p, polygon({{6, 3}, {20, 12}, {6, 21}}), c);
        break;
    case Glyph::Pause:
        // A lambda builds the rounded-rect path in place, because fill takes a finished path.
        fill(
            p,
            [] {
                QPainterPath path;
                path.addRoundedRect(QRectF(5, 3.5, 5, 17), 1, 1);
                path.addRoundedRect(QRectF(14, 3.5, 5, 17), 1, 1);
                return path;
            }(),
            c);
        break;
    case Glyph::Stop:
        fill(
            p,
            [] {
                QPainterPath path;
                path.addRoundedRect(QRectF(5, 5, 14, 14), 1.5, 1.5);
                return path;
            }(),
            c);
        break;
    case Glyph::Back:
        fill(p, polygon({{12, 5}, {12, 19}, {2, 12}}), c);
        fill(p, polygon({{22, 5}, {22, 19}, {12, 12}}), c);
        break;
    case Glyph::Forward:
        fill(p, polygon({{2, 5}, {12, 12}, {2, 19}}), c);
        fill(p, polygon({{12, 5}, {22, 12}, {12, 19}}), c);
        break;
    case Glyph::NextFrame:
        fill(p, polygon({{4, 4}, {16, 12}, {4, 20}}), c);
        fill(
            p,
            [] {
                QPainterPath path;
                path.addRect(QRectF(17, 4, 3.5, 16));
                return path;
            }(),
            c);
        break;
    case Glyph::PlaySection:
        fill(p, polygon({{8.5, 6}, {17, 12}, {8.5, 18}}), c);
        // The brackets are open polylines, so only the pen draws them. The brush left over from
        // the triangle fill has no effect on them.
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 3), QPointF(2, 3), QPointF(2, 21), QPointF(5, 21)}));
        p.drawPolyline(QPolygonF({QPointF(19, 3), QPointF(22, 3), QPointF(22, 21), QPointF(19, 21)}));
        break;
    case Glyph::Camera:
        camera(p, c);
        break;
    case Glyph::More:
        fill(p, polygon({{5, 9}, {19, 9}, {12, 17}}), c);
        break;
    case Glyph::Speaker:
        speaker(p, c);
        speakerWaves(p, c);
        break;
    case Glyph::SpeakerMuted:
        speaker(p, c);
        // Both arms of the cross take the accent when it is valid, so the cross can differ in
        // colour from the speaker.
        line(p, {15, 9}, {21, 15}, accent.isValid() ? accent : c, 2);
        line(p, {21, 9}, {15, 15}, accent.isValid() ? accent : c, 2);
        break;
    case Glyph::MirrorVertical:
        mirror(p, c, true);
        break;
    case Glyph::MirrorHorizontal:
        mirror(p, c, false);
        break;
    case Glyph::Gear:
        gear(p, c);
        break;
    case Glyph::Minimize:
        line(p, {6, 16}, {18, 16}, c, 2.4);
        break;
    case Glyph::Maximize:
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(6, 6, 12, 12));
        // A thicker line over the top edge of the square gives the window a title bar.
        line(p, {6, 7}, {18, 7}, c, 2.5);
        break;
    case Glyph::Restore:
        p.setPen(QPen(c, 1.8));
        p.setBrush(Qt::NoBrush);
        // The back window is only the part left visible beside and above the front window, drawn
        // as an open line. It runs from the front window's top edge around to its right edge.
        p.drawPolyline(
            QPolygonF({QPointF(9, 8), QPointF(9, 5), QPointF(19, 5), QPointF(19, 14), QPointF(16, 14)}));
        p.drawRect(QRectF(5, 9, 11, 10));
        line(p, {5, 10}, {16, 10}, c, 2.2);
        break;
    case Glyph::Close:
        line(p, {6.5, 6.5}, {17.5, 17.5}, c, 2.6);
        line(p, {17.5, 6.5}, {6.5, 17.5}, c, 2.6);
        break;
    case Glyph::AddFile:
        // The page is filled white as well as outlined, so the badge and the background do not
        // show through it.
        p.setBrush(Qt::white);
        p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(page());
        // The folded corner starts at x = 14 and drops 5 units to y = 7.
        p.drawPolyline(QPolygonF({QPointF(14, 2), QPointF(14, 7), QPointF(19, 7)}));
        plusBadge(p, {17.5, 17.5}, 5.5, accent.isValid() ? accent : QColor(0x2E, 0xA0, 0x43));
        break;
    case Glyph::AddFolder:
        fill(p, folder(), c);
        plusBadge(p, {17.5, 17.5}, 5.5, accent.isValid() ? accent : QColor(0x2E, 0xA0, 0x43));
        break;
    case Glyph::Download:
        download(p, c, accent);
        break;
    case Glyph::Delete:
        trash(p, c);
        break;
    case Glyph::Effect:
        effect(p, c, accent);
        break;
    // Clip has no shape of its own and draws the same scissors.
    case Glyph::Clip:
    case Glyph::Scissors:
        scissors(p, c);
        break;
    case Glyph::Merge:
        merge(p, c);
        break;
    case Glyph::Duplicate:
        duplicate(p, c);
        break;
    case Glyph::Edit:
        pencil(p, c, accent);
        break;
    case Glyph::Exit:
        exitGlyph(p, c, accent);
        break;
    case Glyph::Phone:
        phone(p, c);
        break;
    case Glyph::Tablet:
        tablet(p, c);
        break;
    case Glyph::Player:
        player(p, c);
        break;
    case Glyph::Tv:
        tv(p, c);
        break;
    case Glyph::Gamepad:
        gamepad(p, c);
        break;
    case Glyph::Handheld:
        handheld(p, c);
        break;
    case Glyph::Disc:
        disc(p, c);
        break;
    case Glyph::Film:
        film(p, c);
        break;
    case Glyph::Note:
        note(p, c);
        break;
    case Glyph::Globe:
        globe(p, c);
        break;
    case Glyph::Star:
        star(p, c);
        break;
    case Glyph::Heart:
        heart(p, c);
        break;
    case Glyph::Clock:
        clock(p, c);
        break;
    case Glyph::Glasses:
        glasses(p, c, accent);
        break;
    case Glyph::Chip:
        chip(p, c);
        break;
    case Glyph::Convert:
        convert(p, c);
        break;
    case Glyph::DropArrow:
        fill(p, polygon({{6, 9}, {18, 9}, {12, 16}}), c);
        break;
    case Glyph::ArrowUp:
        fill(p, polygon({{4, 16}, {12, 7}, {20, 16}}), c);
        break;
    case Glyph::ArrowDown:
        fill(p, polygon({{4, 8}, {20, 8}, {12, 17}}), c);
        break;
    // The check is an open path of two segments, stroked 3 units wide and never filled.
    case Glyph::Check:
        stroke(
            p,
            [] {
                QPainterPath path;
                path.moveTo(4, 12.5);
                path.lineTo(9.5, 18);
                path.lineTo(20, 6);
                return path;
            }(),
            c, 3);
        break;
    case Glyph::Plus:
        line(p, {12, 4}, {12, 20}, c, 3);
        line(p, {4, 12}, {20, 12}, c, 3);
        break;
    case Glyph::Grid:
        grid(p, c);
        break;
    case Glyph::BracketLeft:
        // BracketRight below is this shape mirrored about x = 12 (14 becomes 10, 22 becomes 2,
        // 18.5 becomes 5.5).
        fill(p, polygon({{14, 1}, {22, 1}, {22, 23}, {18.5, 23}, {18.5, 9}, {14, 5}}), c);
        break;
    case Glyph::BracketRight:
        fill(p, polygon({{10, 1}, {2, 1}, {2, 23}, {5.5, 23}, {5.5, 9}, {10, 5}}), c);
        break;
    }
    // Restore undoes the translate and scale, so the next call with a different box starts clean.
    p.restore();
}

} // namespace Glyphs
