/*
 * Draws the stock controls of the skin: captioned push buttons, dialog tabs, radio marks,
 * drop-down ends and arrows, slider parts, progress strips, and the profile menu's hover plates
 * and arrow buttons. Most pieces come from ButtonArt designs drawn once per state; the rest are
 * painted directly with gradients. controls is the entry point and adds each picture to the set
 * under the path it is loaded by.
 */
#include "tools/skingen/buttonart.h"
#include "tools/skingen/families.h"
#include "tools/skingen/skinset.h"

#include <QPainterPath>

using namespace SkinPaint;
using Glyphs::Glyph;

namespace {

// Push buttons that carry a translated caption: faces only.
void textButtons(SkinSet& set)
{
    // Designs are filled in order size, face, radius, then glyph and glyph box; unset fields keep
    // their defaults, so these have no glyph.
    const ButtonArt::Design small{{80, 24}, Face::Light, 3};
    const QStringList numbered = {"images/bigbutter1.png", "images/bigbutter2.png", "images/bigbutter3.png"};
    const QList<State> live = ButtonArt::liveStates();
    // The numbered files follow liveStates order: 1 normal, 2 hover, 3 pressed.
    for (int i = 0; i < 3; ++i)
        set.addPng(numbered.at(i), ButtonArt::draw(small, live.at(i)));

    const ButtonArt::Design tiny{{70, 19}, Face::Light, 3};
    for (int i = 0; i < 3; ++i)
        set.addPng(QString("images/button%1.png").arg(i + 1), ButtonArt::draw(tiny, live.at(i)));

    const ButtonArt::Design big{{90, 26}, Face::Light, 4};
    for (State s : ButtonArt::allStates())
        set.addPng("images/common/bigbutton" + suffix(s) + ".png", ButtonArt::draw(big, s));

    const ButtonArt::Design trim{{76, 22}, Face::Light, 3};
    for (State s : ButtonArt::allStates())
        set.addPng("images/dialogs/trim_btn" + suffix(s) + ".png", ButtonArt::draw(trim, s));
}

// Tabs of the settings and editor dialogs: the selected tab is white like the
// page below it and has no bottom edge, so the two join.
QImage tab(const QString& look)
{
    const QSize size(100, 27);
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    QPainterPath shape;
    // The outline runs 4 pixels below the image and is clipped there, so only the top corners are
    // rounded and the bottom stays open; the half-pixel offsets put the 1-pixel pen on whole
    // pixels.
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() + 4);
    shape.addRoundedRect(r, 4, 4);
    p.setClipRect(QRectF(0, 0, size.width(), size.height()));
    QColor top(0xEC, 0xF4, 0xFD), bottom(0xCB, 0xE0, 0xF7), border = Colors::pane;
    // Any look other than hover or selected paints the normal tab.
    if (look == "hover") {
        top = Qt::white;
        bottom = QColor(0xD9, 0xEB, 0xFE);
        border = QColor(0x6F, 0x9F, 0xD8);
    } else if (look == "selected") {
        top = Qt::white;
        bottom = Qt::white;
    }
    p.setPen(QPen(border, 1));
    p.setBrush(vertical(QRectF(0, 0, size.width(), size.height()), top, bottom));
    p.drawPath(shape);
    // The selected tab gets a 2-pixel strip in the selection colour at the top and no bottom line,
    // while the others close with a pane-coloured line on their last row.
    if (look == "selected") {
        p.fillRect(QRectF(1, 1, size.width() - 2, 2), Colors::selection);
    } else {
        p.fillRect(QRectF(0, size.height() - 1, size.width(), 1), Colors::pane);
    }
    return image;
}

QImage radio(bool checked)
{
    QImage image = canvas(12, 12);
    QPainter p(&image);
    setupPainter(p);
    p.setPen(QPen(checked ? Colors::selection : QColor(0x8A, 0x9B, 0xB0), 1));
    p.setBrush(vertical(QRectF(0, 0, 12, 12), QColor(0xF0, 0xF0, 0xF0), Qt::white));
    p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    if (checked) {
        // The gradient centre sits up and left of the dot's middle at (6, 6), giving a lighter
        // highlight there.
        QRadialGradient dot(QPointF(5.3, 5.0), 4);
        dot.setColorAt(0, QColor(0x6F, 0xAE, 0xF2));
        dot.setColorAt(1, Colors::selection);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QRectF(3, 3, 6, 6));
    }
    return image;
}

// The drop-down end of line edits and combo boxes: a small plate with an arrow.
// The profile field tiles it down its right edge, so it fills its whole height.
QImage dropButton(State state)
{
    const QSize size(20, 20);
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    const QRectF r(0, 0, size.width(), size.height());
    QColor top(0xF7, 0xFB, 0xFF), bottom(0xD9, 0xEA, 0xFC);
    // Only hover and pressed change the colours; any other state, Disabled included, gets the
    // normal plate.
    if (state == State::Hover) {
        top = Qt::white;
        bottom = QColor(0xBF, 0xDC, 0xFC);
    } else if (state == State::Pressed) {
        top = QColor(0xA9, 0xCB, 0xF2);
        bottom = QColor(0xD6, 0xE8, 0xFC);
    }
    p.fillRect(r, vertical(r, top, bottom));
    // A 1-pixel line on the left separates the plate from the field it ends.
    p.fillRect(QRectF(0, 0, 1, size.height()), QColor(0x9D, 0xBE, 0xE3));
    Glyphs::paint(p, Glyph::DropArrow, QRectF(3, 3 + (state == State::Pressed ? 1 : 0), 14, 14),
                  state == State::Hover ? Colors::selection : Colors::glyph);
    return image;
}

QImage dropArrow(bool on)
{
    QImage image = canvas(12, 12);
    QPainter p(&image);
    setupPainter(p);
    Glyphs::paint(p, Glyph::DropArrow, QRectF(0, 0, 12, 12),
                  on ? Colors::selection : QColor(0x55, 0x6B, 0x88));
    return image;
}

QImage sliderHandle(State state)
{
    ButtonArt::Design knob{{16, 16}, Face::Blue, 8};
    knob.round = true;
    // The knob is drawn as a circle, then painted over with a white centre dot that is less opaque
    // when pressed (150 against 210).
    QImage image = ButtonArt::draw(knob, state);
    QPainter p(&image);
    setupPainter(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, state == State::Pressed ? 150 : 210));
    p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    return image;
}

// Groove with rounded ends inside the 1, 5, 1, 5 border slices.
QImage sliderGroove()
{
    QImage image = canvas(40, 8);
    QPainter p(&image);
    setupPainter(p);
    const QRectF r(0, 0, 40, 8);
    // Radius 4 is half the 8-pixel height, so both ends are semicircles.
    roundedFill(p, r, 4, vertical(r, QColor(0xC9, 0xD9, 0xEC), QColor(0xF6, 0xFA, 0xFF)),
                QColor(0x86, 0xA8, 0xD2));
    return image;
}

QImage progressStrip(bool chunk)
{
    QImage image = canvas(32, 24);
    QPainter p(&image);
    const QRectF r(0, 0, 32, 24);
    if (chunk) {
        QLinearGradient g = vertical(r, QColor(0x8C, 0xC4, 0xF8), QColor(0x1C, 0x58, 0xA4));
        // A middle colour stop makes the chunk three-toned, and a translucent white band over the
        // top 9 rows adds a sheen.
        g.setColorAt(0.5, QColor(0x3C, 0x83, 0xD8));
        p.fillRect(r, g);
        p.fillRect(QRectF(0, 0, 32, 9), QColor(255, 255, 255, 45));
    } else {
        p.fillRect(r, vertical(r, QColor(0xE2, 0xEA, 0xF3), Qt::white));
    }
    return image;
}

// Hover plates of the profile menu.
QImage hoverPlate(QSize size, qreal radius)
{
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    const QRectF r(0, 0, size.width(), size.height());
    roundedFill(p, r, radius, vertical(r, QColor(0xF5, 0xFA, 0xFF), QColor(0xCF, 0xE4, 0xFB)),
                QColor(0x8D, 0xB2, 0xDD));
    gloss(p, r, radius, 70);
    return image;
}

void profileMenu(SkinSet& set)
{
    set.addPng("images/linehover.png", hoverPlate({188, 25}, 3));
    set.addPng("images/profilemenu/item_bkgnd.png", hoverPlate({68, 90}, 4));
    // These names are written out by hand and paired with liveStates by index.
    const QStringList names = {"_normal", "_hover", "_press"};
    const QList<State> live = ButtonArt::liveStates();
    for (int i = 0; i < 3; ++i) {
        ButtonArt::Design up{{15, 15}, Face::Light, 3, Glyph::ArrowUp, QRectF(2, 1.5, 11, 11)};
        set.addPng("images/profilemenu/up" + names.at(i) + ".png", ButtonArt::draw(up, live.at(i)));
        // The down arrow's box sits one pixel lower than the up arrow's.
        ButtonArt::Design down{{15, 15}, Face::Light, 3, Glyph::ArrowDown, QRectF(2, 2.5, 11, 11)};
        set.addPng("images/profilemenu/down" + names.at(i) + ".png", ButtonArt::draw(down, live.at(i)));
    }
}

} // namespace

namespace Families {

void controls(SkinSet& set)
{
    textButtons(set);
    for (const QString& look : {QString("normal"), QString("hover"), QString("selected")})
        set.addPng("images/dialogs/dlg_edit_tab_" + look + ".png", tab(look));
    set.addPng("images/yuandian.png", radio(false));
    set.addPng("images/lanseyuandian.png", radio(true));
    const QList<State> live = ButtonArt::liveStates();
    // xiala1 to xiala3 take normal, hover and pressed in that order.
    for (int i = 0; i < 3; ++i)
        set.addPng(QString("images/xiala%1.png").arg(i + 1), dropButton(live.at(i)));
    set.addPng("images/common/drop_arrow_normal.png", dropArrow(false));
    set.addPng("images/common/drop_arrow_on.png", dropArrow(true));
    // Slider handles exist only for the three live states.
    for (State s : live)
        set.addPng("images/common/slider_handle" + suffix(s) + ".png", sliderHandle(s));
    set.addPng("images/mainwindow/videoplayer/slider_bkgnd.png", sliderGroove());
    set.addPng("images/dialogs/burnCD/burn_cd_progress_bkgnd.png", progressStrip(false));
    set.addPng("images/dialogs/burnCD/burn_cd_progress_sub.png", progressStrip(true));
    profileMenu(set);
}

} // namespace Families
