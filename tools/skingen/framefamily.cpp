#include "tools/skingen/families.h"
#include "tools/skingen/skinpaint.h"
#include "tools/skingen/skinset.h"

#include <QPainterPath>

using namespace SkinPaint;

namespace {

QPainterPath roundedPath(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

void darkBand(QPainter& p, const QRectF& band)
{
    p.fillRect(band, vertical(band, Colors::titleTop, Colors::titleBottom));
    QRectF shine = band;
    shine.setHeight(band.height() * 0.45);
    p.fillRect(shine, vertical(shine, QColor(255, 255, 255, 30), QColor(255, 255, 255, 6)));
    // A faint diagonal beam at the right end of the band.
    p.save();
    p.setClipRect(band);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 22));
    const qreal x = band.right() - band.height() * 3.2;
    p.drawPolygon(QPolygonF({QPointF(x, band.top()), QPointF(x + band.height() * 1.1, band.top()),
                             QPointF(x + band.height() * 0.5, band.bottom()),
                             QPointF(x - band.height() * 0.6, band.bottom())}));
    p.restore();
}

// Main window: title band (0..36) under the title bar, light menu and tool bar
// area fading into the body by row 122, body, and a bottom band of 130 rows
// behind the conversion panel and the spacer. Corners are cut to transparency.
QImage mainBackground()
{
    const QSize size(240, 300);
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    const QRectF all(0, 0, size.width(), size.height());
    const QPainterPath shape = roundedPath(all, 5);
    p.setClipPath(shape);
    p.fillRect(all, Colors::body);
    darkBand(p, QRectF(0, 0, size.width(), 36));
    p.fillRect(QRectF(0, 36, size.width(), 1), QColor(0x0E, 0x35, 0x66));
    const QRectF menu(0, 37, size.width(), 26);
    p.fillRect(menu, vertical(menu, QColor(0xF6, 0xFA, 0xFF), QColor(0xDD, 0xEC, 0xFC)));
    const QRectF fade(0, 63, size.width(), 59);
    p.fillRect(fade, vertical(fade, QColor(0xDD, 0xEC, 0xFC), Colors::body));
    const QRectF foot(0, size.height() - 15, size.width(), 15);
    p.fillRect(foot, vertical(foot, Colors::body, QColor(0xC4, 0xDC, 0xF6)));
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Colors::frame, 1));
    p.drawPath(roundedPath(all.adjusted(0.5, 0.5, -0.5, -0.5), 4.5));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(QPointF(1.5, 37), QPointF(1.5, size.height() - 4));
    p.drawLine(QPointF(size.width() - 1.5, 37), QPointF(size.width() - 1.5, size.height() - 4));
    return image;
}

// Common dialog skin (slices 35, 7, 54, 7): dark title band and a dark 4 px
// frame around a light body whose bottom 54 rows hold the buttons.
QImage dialogSkin()
{
    const QSize size(120, 140);
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    const QRectF all(0, 0, size.width(), size.height());
    p.setClipPath(roundedPath(all, 5));
    p.fillRect(all, vertical(all, Colors::titleBottom, QColor(0x12, 0x3F, 0x7A)));
    darkBand(p, QRectF(0, 0, size.width(), 35));
    const QRectF inner(4, 35, size.width() - 8, size.height() - 39);
    p.fillRect(inner, QColor(0xF2, 0xF8, 0xFF));
    const QRectF buttons(4, size.height() - 54, size.width() - 8, 50);
    p.fillRect(buttons, vertical(buttons, QColor(0xE6, 0xF1, 0xFD), QColor(0xCB, 0xE1, 0xF8)));
    p.fillRect(QRectF(4, size.height() - 54, size.width() - 8, 1), Colors::pane);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Colors::frame, 1));
    p.drawPath(roundedPath(all.adjusted(0.5, 0.5, -0.5, -0.5), 4.5));
    return image;
}

// Preview panel skin (slices 24, 3, 3, 3): light header for the black
// "Preview" caption, thin blue border.
QImage playerSkin()
{
    const QSize size(80, 80);
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    const QRectF all(0, 0, size.width(), size.height());
    p.setClipPath(roundedPath(all, 3));
    p.fillRect(all, QColor(0xEE, 0xF5, 0xFD));
    const QRectF head(0, 0, size.width(), 24);
    p.fillRect(head, vertical(head, Colors::paleTop, QColor(0xC8, 0xDF, 0xF8)));
    p.fillRect(QRectF(0, 23, size.width(), 1), Colors::pane);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x6F, 0x9A, 0xD0), 1));
    p.drawPath(roundedPath(all.adjusted(0.5, 0.5, -0.5, -0.5), 2.5));
    return image;
}

struct DialogLook
{
    QSize size;
    int title = 32; // height of the title band
    int bottom = 0; // height of the button band, 0 = none
};

// Opaque dialog backgrounds stretched or tiled by style sheets: square corners,
// since nothing cuts these windows to shape. Titles on them are drawn light.
QImage dialogBackground(const DialogLook& look)
{
    QImage image = canvas(look.size);
    QPainter p(&image);
    setupPainter(p);
    const QRectF all(0, 0, look.size.width(), look.size.height());
    p.fillRect(all, vertical(all, QColor(0xF2, 0xF8, 0xFF), QColor(0xE2, 0xEE, 0xFC)));
    const QRectF title(0, 0, look.size.width(), look.title);
    darkBand(p, title);
    if (look.bottom > 0) {
        const QRectF band(0, look.size.height() - look.bottom, look.size.width(), look.bottom);
        p.fillRect(band, vertical(band, QColor(0xE4, 0xF0, 0xFD), QColor(0xC9, 0xE0, 0xF8)));
        p.fillRect(QRectF(0, band.top(), look.size.width(), 1), Colors::pane);
    }
    p.setPen(QPen(Colors::frame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    return image;
}

// Dark all over, for windows whose every text is white (the about box, the
// conversion-completed note).
QImage darkBackground(QSize size)
{
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    const QRectF all(0, 0, size.width(), size.height());
    QLinearGradient g(all.topLeft(), all.bottomRight());
    g.setColorAt(0, QColor(0x28, 0x64, 0xB6));
    g.setColorAt(0.55, QColor(0x1C, 0x58, 0xA4));
    g.setColorAt(1, QColor(0x0C, 0x30, 0x60));
    p.fillRect(all, g);
    p.setPen(Qt::NoPen);
    const qreal w = size.width();
    const qreal h = size.height();
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(255, 255, 255, 14 + i * 6));
        const qreal x = w / 2 + i * w * 0.14;
        p.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + w * (0.12 - i * 0.03), 0),
                                 QPointF(x - w * 0.24, h), QPointF(x - w * (0.36 + i * 0.02), h)}));
    }
    const QRectF shine(0, 0, size.width(), 40);
    p.fillRect(shine, vertical(shine, QColor(255, 255, 255, 20), QColor(255, 255, 255, 0)));
    p.setPen(QPen(Colors::frame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    return image;
}

// Panels whose style sheet tiles a background image: plain vertical gradients,
// so tiles join without seams across the width.
QImage panelStrip(int height, const QColor& top, const QColor& bottom, bool topLine)
{
    QImage image = canvas(64, height);
    QPainter p(&image);
    const QRectF all(0, 0, 64, height);
    p.fillRect(all, vertical(all, top, bottom));
    if (topLine) {
        p.fillRect(QRectF(0, 0, 64, 1), Colors::pane);
        p.fillRect(QRectF(0, 1, 64, 1), QColor(255, 255, 255, 200));
    }
    return image;
}

} // namespace

namespace Families {

void frames(SkinSet& set)
{
    const QList<QPair<QString, QImage>> skins = {
        {"images/mainwindow/mainbkgnd.png", mainBackground()},
        {"images/dialogs/dlg_bkgnd.png", dialogSkin()},
        {"images/mainwindow/videoplayer/player_bkgnd.png", playerSkin()}};
    for (auto skin : skins) {
        clearFaint(skin.second, 48);
        set.addPng(skin.first, skin.second);
    }

    set.addPng("images/dialogs/about_dlg_bkgnd.png", darkBackground({500, 400}));
    set.addPng("images/dialogs/bkgnd_settings.png", dialogBackground({{500, 441}, 32, 48}));
    set.addPng("images/dialogs/bkgnd_download.png", dialogBackground({{478, 419}, 34, 0}));
    set.addPng("images/dialogs/video_edit_bkgnd.png", dialogBackground({{709, 619}, 28, 72}));
    set.addPng("images/dialogs/trim_dlg_bkgnd.png", dialogBackground({{640, 480}, 27, 46}));
    set.addPng("images/dialogs/burnCD/burn_setting_bkgnd.png", dialogBackground({{440, 260}, 32, 50}));
    set.addPng("images/dialogs/burnCD/burn_cd_bkgnd.png", dialogBackground({{400, 200}, 32, 50}));

    set.addPng("images/20120707133444.png",
               panelStrip(115, QColor(0xF1, 0xF7, 0xFF), QColor(0xD3, 0xE6, 0xFB), true));
    set.addPng("images/20120707180834.png",
               panelStrip(60, QColor(0xE8, 0xF2, 0xFD), QColor(0xCD, 0xE2, 0xF8), true));
    set.addPng("images/mainwindow/video_list_bkgnd.png",
               panelStrip(64, Qt::white, QColor(0xF3, 0xF8, 0xFE), false));
}

} // namespace Families
