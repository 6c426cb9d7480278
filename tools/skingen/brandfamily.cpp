/*
 * Paints the program's brand images into a SkinSet. These are the title-bar logo, multi-size .ico
 * files for the application and the tray, per-size PNGs plus a scalable SVG for the desktop icon
 * theme, three hardware badges, and a thumbnail for audio-only entries. paintEmblem sizes the
 * tile, beam and arrow from the target rectangle's width, so one routine serves every raster size.
 * emblemSvg writes the same figure as SVG text. Families::brand is the one entry point, and it
 * calls the helpers in the anonymous namespace.
 */
#include "tools/skingen/families.h"
#include "tools/skingen/glyphs.h"
#include "tools/skingen/skinpaint.h"
#include "tools/skingen/skinset.h"

#include <QPainterPath>
#include <QTextStream>

using namespace SkinPaint;
using Glyphs::Glyph;

namespace {

// The desktop entry names its icon after the application's id.
const char desktopIconName[] = "com.vantorelsoftware.Quillbeam";

// The program's emblem: a blue tile with a beam of light ending in a play
// arrow. Drawn per size so small icons stay crisp.
void paintEmblem(QPainter& p, const QRectF& r, bool strongRim)
{
    // Every measure is a share of the width, and r is taken as square. At 16 px this gives a
    // radius of 3.52, a rim of max(1, 0.67) = 1 and an arrow pen of max(1, 0.8) = 1.
    const qreal s = r.width();
    const qreal radius = s * 0.22;
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x5C, 0xA4, 0xF2));
    g.setColorAt(0.5, Colors::selection);
    g.setColorAt(1, QColor(0x10, 0x38, 0x6C));
    // At least one pixel, so even the smallest icon keeps a visible edge. At 256 px the rim is
    // 10.67.
    const qreal rim = qMax<qreal>(1, s / 24);
    // The rim alpha is 235 when strongRim is set, as for the tray set, and 170 otherwise.
    roundedFill(p, r, radius, g, QColor(255, 255, 255, strongRim ? 235 : 170), rim);

    p.save();
    QPainterPath clip;
    clip.addRoundedRect(r.adjusted(rim, rim, -rim, -rim), radius, radius);
    // Clipped to the inside of the rim, so the beam never paints over the border.
    p.setClipPath(clip);
    // The beam: a band of light widening into the arrow.
    p.setPen(Qt::NoPen);
    // A horizontal gradient from 6% to 42% of the width, going from clear to alpha 150, so the
    // beam grows brighter toward the arrow.
    QLinearGradient beam(QPointF(r.left() + s * 0.06, 0), QPointF(r.left() + s * 0.42, 0));
    beam.setColorAt(0, QColor(255, 255, 255, 0));
    beam.setColorAt(1, QColor(255, 255, 255, 150));
    p.setBrush(beam);
    p.drawPolygon(QPolygonF({QPointF(r.left() + s * 0.06, r.top() + s * 0.47),
                             QPointF(r.left() + s * 0.42, r.top() + s * 0.36),
                             QPointF(r.left() + s * 0.42, r.top() + s * 0.64),
                             QPointF(r.left() + s * 0.06, r.top() + s * 0.53)}));
    // Drops the clip, so the arrow's stroke is not cut.
    p.restore();

    QPainterPath arrow;
    // A triangle with its base at 40% of the width and its tip at 80%, centred on half the height;
    // the round pen joins soften its corners.
    arrow.moveTo(r.left() + s * 0.40, r.top() + s * 0.24);
    arrow.lineTo(r.left() + s * 0.80, r.top() + s * 0.50);
    arrow.lineTo(r.left() + s * 0.40, r.top() + s * 0.76);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(255, 255, 255), qMax<qreal>(1, s / 20), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    // The gloss is drawn last, so it lies over the arrow as well.
    gloss(p, r, radius, 60);
}

// The same emblem as a scalable drawing for the desktop's icon theme, in a
// 256-unit box; every measure follows paintEmblem().
QByteArray emblemSvg()
{
    // For 256: radius = 56.32, rim = 10.67 and half = 5.33.
    const qreal s = 256;
    const qreal radius = s * 0.22;
    const qreal rim = s / 24;
    const qreal half = rim / 2;
    auto n = [](qreal v) { return QString::number(v, 'f', 2); };
    // Turns shares into absolute coordinates; for example point(0.40, 0.24) gives "102.40,61.44".
    auto point = [&](qreal x, qreal y) { return n(s * x) + QLatin1Char(',') + n(s * y); };
    // QColor::name() gives #rrggbb without alpha, so each opacity is written as a separate
    // attribute.
    auto colour = [](const QColor& c) { return c.name(); };
    QString svg;
    QTextStream out(&svg);
    // An SVG stroke is centred on its path, so the tile is inset by half the rim and shrunk by one
    // rim, which puts the stroke's outer edge on the 256 box. Alphas become opacities out of 255,
    // for example 150 → 0.59. The gloss is a top-half rectangle clipped to a rounded rect inset by
    // 1.
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        << "  <defs>\n"
        << "    <linearGradient id=\"tile\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"" << n(s)
        << "\" y2=\"" << n(s) << "\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << colour(QColor(0x5C, 0xA4, 0xF2)) << "\"/>\n"
        << "      <stop offset=\"0.5\" stop-color=\"" << colour(Colors::selection) << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << colour(QColor(0x10, 0x38, 0x6C)) << "\"/>\n"
        << "    </linearGradient>\n"
        << "    <linearGradient id=\"beam\" gradientUnits=\"userSpaceOnUse\" x1=\"" << n(s * 0.06)
        << "\" y1=\"0\" x2=\"" << n(s * 0.42) << "\" y2=\"0\">\n"
        << "      <stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"" << n(150 / 255.0) << "\"/>\n"
        << "    </linearGradient>\n"
        << "    <linearGradient id=\"gloss\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" "
           "y2=\""
        << n(s / 2) << "\">\n"
        << "      <stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"" << n(60 / 255.0) << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"" << n(15 / 255.0) << "\"/>\n"
        << "    </linearGradient>\n"
        << "    <clipPath id=\"inside\"><rect x=\"1\" y=\"1\" width=\"" << n(s - 2) << "\" height=\""
        << n(s - 2) << "\" rx=\"" << n(radius - 1) << "\"/></clipPath>\n"
        << "  </defs>\n"
        << "  <rect x=\"" << n(half) << "\" y=\"" << n(half) << "\" width=\"" << n(s - rim) << "\" height=\""
        << n(s - rim) << "\" rx=\"" << n(radius - half) << "\" fill=\"url(#tile)\" stroke=\"#ffffff\""
        << " stroke-opacity=\"" << n(170 / 255.0) << "\" stroke-width=\"" << n(rim) << "\"/>\n"
        << "  <polygon points=\"" << point(0.06, 0.47) << ' ' << point(0.42, 0.36) << ' ' << point(0.42, 0.64)
        << ' ' << point(0.06, 0.53) << "\" fill=\"url(#beam)\"/>\n"
        << "  <path d=\"M" << point(0.40, 0.24) << " L" << point(0.80, 0.50) << " L" << point(0.40, 0.76)
        << " Z\" fill=\"#ffffff\" stroke=\"#ffffff\" stroke-width=\"" << n(s / 20)
        << "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n"
        << "  <rect x=\"0\" y=\"0\" width=\"" << n(s) << "\" height=\"" << n(s / 2)
        << "\" fill=\"url(#gloss)\" clip-path=\"url(#inside)\"/>\n"
        << "</svg>\n";
    // The document is returned as UTF-8 bytes.
    return svg.toUtf8();
}

// One raster emblem filling a size × size image.
QImage emblem(int size, bool strongRim)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    setupPainter(p);
    paintEmblem(p, QRectF(0, 0, size, size), strongRim);
    return image;
}

QList<QImage> iconSizes(bool strongRim)
{
    QList<QImage> sizes;
    // Seven sizes from 16 to 256; each .ico below gets the whole list.
    for (int s : {16, 24, 32, 48, 64, 128, 256})
        sizes.append(emblem(s, strongRim));
    return sizes;
}

// Badges of the settings dialog's GPU box: a chip on a coloured plate per
// kind of acceleration hardware (no maker's marks).
QImage hardwareBadge(QSize size, const QColor& colour, bool wide)
{
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    // Inset by half a pixel so a one-pixel border lands on pixel centres.
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    // A vertical gradient from a lighter to a darker shade of the plate colour, with a still
    // darker border.
    roundedFill(p, r, 5, vertical(r, lighter(colour, 30), colour.darker(115)), colour.darker(150));
    gloss(p, r, 5, 70);
    if (wide) {
        // Wide form: a chip square of height − 8 at the left, then four bars 6, 10, 14 and 18 px
        // tall at x = 34, 40, 46 and 52, all standing on height − 6. For 62 × 31 the chip is 23
        // px, and the tallest bar spans y 7 to 25.
        const qreal g = size.height() - 8;
        Glyphs::paint(p, Glyph::Chip, QRectF(6, 4, g, g), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        for (int i = 0; i < 4; ++i) {
            const qreal h = 6 + i * 4;
            p.drawRoundedRect(QRectF(34 + i * 6, size.height() - 6 - h, 4, h), 1, 1);
        }
    } else {
        // Chip centred with a 6 px margin on the shorter side: 30 px on a 42 × 45 badge, 27 px on
        // a 42 × 39 one.
        const qreal g = qMin(size.width(), size.height()) - 12;
        Glyphs::paint(p, Glyph::Chip, QRectF((size.width() - g) / 2, (size.height() - g) / 2, g, g),
                      Qt::white);
    }
    return image;
}

// Thumbnail of audio-only entries: 4:3 like video thumbnails.
QImage audioThumbnail()
{
    QImage image = canvas(120, 90);
    QPainter p(&image);
    setupPainter(p);
    const QRectF r(0, 0, 120, 90);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x3A, 0x7F, 0xD6));
    g.setColorAt(1, QColor(0x10, 0x38, 0x6C));
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 50));
    // Eight bars 14 px apart, with bottoms at y = 84; the last one ends at x = 8 + 7 × 14 + 9 =
    // 115 of 120.
    const int bars[] = {10, 22, 16, 30, 12, 26, 18, 8};
    for (int i = 0; i < 8; ++i)
        p.drawRoundedRect(QRectF(8 + i * 14, 84 - bars[i], 9, bars[i]), 2, 2);
    // A 48 px note at x = 36, centred, since 36 + 24 = 60 is half of 120.
    Glyphs::paint(p, Glyph::Note, QRectF(36, 12, 48, 48), Qt::white);
    return image;
}

} // namespace

namespace Families {

// Adds every brand image and file to set under its path.
void brand(SkinSet& set)
{
    // The title bar aligns the logo to the bottom of its 26 x 29 label.
    QImage logo = canvas(26, 29);
    {
        QPainter p(&logo);
        setupPainter(p);
        // A 26 px emblem at y = 3 ends at 3 + 26 = 29, the label's bottom.
        paintEmblem(p, QRectF(0, 3, 26, 26), true);
    }
    set.addPng("images/logo.png", logo);

    const QList<QImage> app = iconSizes(false);
    // The tray icons use the stronger rim.
    const QList<QImage> tray = iconSizes(true);
    // The same application set is written to two folders, and the tray set likewise.
    set.addIco("images/app.ico", app);
    set.addIco("share/app.ico", app);
    set.addIco("images/tray.ico", tray);
    set.addIco("share/tray.ico", tray);

    // The application icon of the desktop's menus and file manager.
    for (const QImage& image : app)
        set.addPng(QString("desktop/icons/%1x%1/%2.png").arg(image.width()).arg(desktopIconName), image);
    set.addText(QString("desktop/icons/scalable/%1.svg").arg(desktopIconName), emblemSvg());

    // The first two badges draw a centred chip; the 62 × 31 one is the wide form with chip and
    // bars.
    set.addPng("images/724174838.png", hardwareBadge({42, 45}, QColor(0x1F, 0x6F, 0xC8), false));
    set.addPng("images/724174907.png", hardwareBadge({42, 39}, QColor(0xC8, 0x2E, 0x2E), false));
    set.addPng("images/724174925.png", hardwareBadge({62, 31}, QColor(0x4E, 0x9A, 0x1E), true));
    set.addPng("images/icon_audio.png", audioThumbnail());
}

} // namespace Families
