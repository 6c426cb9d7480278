/*
 * Renders every main-window skin image into a SkinSet: title bar buttons, the close button, menu
 * plates, separators and icons, tool bar buttons, the welcome buttons and the conversion panel.
 * Most pictures come from ButtonArt::draw, given a Design brace list and a state from
 * ButtonArt::liveStates or allStates. Each is stored under a path that ends in suffix(state) plus
 * ".png". The rest are painted here on a SkinPaint canvas, sometimes over a face that ButtonArt
 * drew first. Families::mainWindow is the one function outside the anonymous namespace and calls
 * each group in turn; the groups depend on each other only through the SkinSet they add to.
 */
#include "tools/skingen/buttonart.h"
#include "tools/skingen/families.h"
#include "tools/skingen/skinset.h"

using namespace SkinPaint;
using Glyphs::Glyph;

namespace {

// Colours shared by the menu icons and tool bar buttons below; kRed and kGreen have the same
// values as Colors::danger and Colors::go in skinpaint.h.
const QColor kRed(0xD9, 0x3B, 0x30);
const QColor kGreen(0x2E, 0xA0, 0x43);
const QColor kYellow(0xF2, 0xB7, 0x05);

// Title bar buttons sit on the dark title band: light glyphs, a faint plate on hover.
void titleBar(SkinSet& set)
{
    // Every title bar image is 30 x 21 with a 14 x 14 glyph box placed by ButtonArt::centred, and
    // the Design's third value is 3 for all of them.
    const QSize size(30, 21);
    const QRectF box = ButtonArt::centred(size, 14, 14);
    const QList<State> live = ButtonArt::liveStates();
    for (State s : live) {
        set.addPng("images/mainwindow/btn_settings" + suffix(s) + ".png",
                   ButtonArt::draw({size, Face::Dark, 3, Glyph::Gear, box}, s));
        set.addPng("images/mainwindow/icon_max" + suffix(s) + ".png",
                   ButtonArt::draw({size, Face::Dark, 3, Glyph::Maximize, box}, s));
        // The maximise button's checked images show the Restore glyph; the trailing true passed to
        // draw selects the checked variant.
        set.addPng("images/mainwindow/icon_max_checked" + suffix(s) + ".png",
                   ButtonArt::draw({size, Face::Dark, 3, Glyph::Restore, box}, s, true));
    }
    // Minimise images have their own names, with "_on" as the third, so they are paired by index
    // with the first three entries of live instead of being built with suffix(); live must
    // therefore hold at least three states.
    const QStringList minimise = {"images/mainwindow/icon_minimize.png",
                                  "images/mainwindow/icon_minimize_hover.png",
                                  "images/mainwindow/icon_minimize_on.png"};
    for (int i = 0; i < 3; ++i)
        set.addPng(minimise.at(i), ButtonArt::draw({size, Face::Dark, 3, Glyph::Minimize, box}, live.at(i)));
}

// The close cross is used on dark and on light title bands alike, so its
// resting glyph is outlined; hover and press show a red plate.
QImage closeButton(State state)
{
    const QSize size(30, 21);
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    const QRectF r(0, 0, size.width(), size.height());
    // Pressed passes 1 as the extra argument of centred and every other state passes 0, so only
    // the pressed cross is placed differently.
    const QRectF box = ButtonArt::centred(size, 15, 15, state == State::Pressed ? 1 : 0);
    if (state == State::Normal) {
        // Normal has no plate: the cross is drawn 0.8 larger on each side in the frame colour at
        // alpha 200, then at its true size in titleText, which leaves a dark rim around a light
        // cross.
        Glyphs::paint(p, Glyph::Close, box.adjusted(-0.8, -0.8, 0.8, 0.8), withAlpha(Colors::frame, 200));
        Glyphs::paint(p, Glyph::Close, box, Colors::titleText);
        return image;
    }
    // Hover takes the lighter red pair; any other state that reaches this point takes the darker
    // pair, whose top is darker than its bottom.
    const QColor top = state == State::Hover ? QColor(0xF0, 0x6A, 0x5A) : QColor(0xA8, 0x22, 0x1A);
    const QColor bottom = state == State::Hover ? QColor(0xC8, 0x2E, 0x22) : QColor(0xC9, 0x3B, 0x2F);
    roundedFill(p, r, 3, vertical(r, top, bottom), QColor(0x8A, 0x1C, 0x14));
    // Only Hover gets a gloss, at alpha 70; the pressed plate stays matte.
    if (state == State::Hover)
        gloss(p, r, 3, 70);
    Glyphs::paint(p, Glyph::Close, box, Qt::white);
    return image;
}

// Draws a rounded gradient plate with a 1-pixel border and a gloss of alpha 80 over its upper
// half; the menu bar and menu item backgrounds use it.
QImage menuPlate(QSize size, qreal radius, const QColor& top, const QColor& bottom, const QColor& border)
{
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    const QRectF r(0, 0, size.width(), size.height());
    roundedFill(p, r, radius, vertical(r, top, bottom), border);
    gloss(p, r, radius, 80);
    return image;
}

// Separators: a blue line with a white line beside it, drawn along the length.
QImage separator(bool horizontal)
{
    // Drawn without antialiasing on whole-pixel rectangles, so each line covers exactly one row or
    // column. Horizontal leaves row 0 clear, puts blue in row 1 and white at alpha 220 in row 2;
    // vertical uses columns 0 and 1 and leaves column 2 clear.
    QImage image = horizontal ? canvas(40, 3) : canvas(3, 40);
    QPainter p(&image);
    const QColor lineColour(0x9D, 0xBE, 0xE3);
    if (horizontal) {
        p.fillRect(QRectF(0, 1, 40, 1), lineColour);
        p.fillRect(QRectF(0, 2, 40, 1), QColor(255, 255, 255, 220));
    } else {
        p.fillRect(QRectF(0, 0, 1, 40), lineColour);
        p.fillRect(QRectF(1, 0, 1, 40), QColor(255, 255, 255, 220));
    }
    return image;
}

// Draws a 16 x 16 icon whose glyph fills the whole canvas; accent defaults to an invalid QColor
// and is passed to Glyphs::paint unchanged.
QImage menuIcon(Glyph glyph, const QColor& colour, const QColor& accent = QColor())
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    setupPainter(p);
    Glyphs::paint(p, glyph, QRectF(0, 0, 16, 16), colour, accent);
    return image;
}

void menus(SkinSet& set)
{
    set.addPng("images/mainwindow/menu_bar_bkgnd.png",
               menuPlate({40, 22}, 1, Qt::white, QColor(0xB9, 0xD8, 0xFB), QColor(0x5D, 0x93, 0xD6)));
    set.addPng(
        "images/mainwindow/menuitem_bkgnd.png",
        menuPlate({60, 24}, 4, QColor(0xFA, 0xFD, 0xFF), QColor(0xA9, 0xCE, 0xF7), QColor(0x5D, 0x93, 0xD6)));
    set.addPng("images/mainwindow/menuitem_separator_h.png", separator(true));
    set.addPng("images/mainwindow/menuitem_separator_v.png", separator(false));

    // Delete, play and stop pass kRed or kGreen as the main colour with no accent; the other icons
    // use Colors::glyph, some with a coloured accent.
    set.addPng("images/mainwindow/menu_file_download.png", menuIcon(Glyph::Download, Colors::glyph, kGreen));
    set.addPng("images/mainwindow/menu_file_exit.png", menuIcon(Glyph::Exit, Colors::glyph, kRed));
    set.addPng("images/mainwindow/menu_edit_duplicate.png", menuIcon(Glyph::Duplicate, Colors::glyph));
    set.addPng("images/mainwindow/menu_edit_trim.png", menuIcon(Glyph::Scissors, Colors::glyph));
    set.addPng("images/mainwindow/menu_edit_edit.png", menuIcon(Glyph::Effect, Colors::glyph, kYellow));
    set.addPng("images/mainwindow/menu_edit_delete.png", menuIcon(Glyph::Delete, kRed));
    set.addPng("images/mainwindow/menu_action_play.png", menuIcon(Glyph::Play, kGreen));
    set.addPng("images/mainwindow/menu_action_pause.png", menuIcon(Glyph::Pause, Colors::glyph));
    set.addPng("images/mainwindow/menu_action_stop.png", menuIcon(Glyph::Stop, kRed));
}

// Describes one tool bar button: word becomes the file name tb_<word>, size is the whole image,
// and checkable adds a set of _checked images.
struct ToolButton
{
    QString word;
    QSize size;
    Glyph glyph;
    QColor colour;
    QColor accent;
    bool disabledImage;
    bool checkable;
};

// Tool bar buttons: the caption is drawn by the button at the bottom, so the
// picture takes the upper 40 rows.
void toolBar(SkinSet& set)
{
    const QList<ToolButton> buttons = {
        {"add", {81, 60}, Glyph::AddFile, Colors::glyph, kGreen, true, false},
        {"download", {74, 60}, Glyph::Download, Colors::glyph, kGreen, true, false},
        {"delete", {74, 60}, Glyph::Delete, kRed, QColor(), true, false},
        {"effect", {74, 60}, Glyph::Effect, Colors::glyph, kYellow, true, false},
        {"clip", {74, 60}, Glyph::Scissors, Colors::glyph, QColor(), true, false},
        {"merge", {74, 60}, Glyph::Merge, Colors::glyph, QColor(), true, true},
        {"start", {74, 60}, Glyph::Play, kGreen, QColor(), true, false},
        {"pause", {74, 60}, Glyph::Pause, Colors::glyph, QColor(), true, false},
        {"stop", {74, 60}, Glyph::Stop, kRed, QColor(), true, false},
    };
    for (const ToolButton& b : buttons) {
        // The glyph box is 32 x 32 from y 5, so it ends at row 37, inside the upper 40 rows. Its x
        // centres it: (81 - 32) / 2 = 24.5 for add and (74 - 32) / 2 = 21 for the others.
        ButtonArt::Design design{
            b.size,   Face::Flat, 4, b.glyph, QRectF((b.size.width() - 32) / 2.0, 5, 32, 32),
            b.colour, b.accent};
        const QString base = "images/mainwindow/toolbar/tb_" + b.word;
        // Every button gets one image per state from allStates; checkable ones, here only merge,
        // also get checked images for the live states.
        for (State s : ButtonArt::allStates())
            set.addPng(base + suffix(s) + ".png", ButtonArt::draw(design, s));
        if (b.checkable) {
            for (State s : ButtonArt::liveStates())
                set.addPng(base + "_checked" + suffix(s) + ".png", ButtonArt::draw(design, s, true));
        }
    }
    // For the 18 x 48 drop-down strip, the 16 x 16 arrow box starts at y 16 and so spans rows 16
    // to 32, centred on row 24 of 48.
    ButtonArt::Design more{{18, 48}, Face::Flat, 3, Glyph::DropArrow, QRectF(1, 16, 16, 16), Colors::glyph};
    for (State s : ButtonArt::liveStates())
        set.addPng("images/mainwindow/toolbar/tb_more" + suffix(s) + ".png", ButtonArt::draw(more, s));
}

void welcome(SkinSet& set)
{
    // Welcome buttons are 48 x 30 with a 22 x 22 glyph box, both with a green accent; add_folder
    // replaces Colors::glyph with its own body colour.
    const QSize size(48, 30);
    const QRectF box = ButtonArt::centred(size, 22, 22);
    for (State s : ButtonArt::liveStates()) {
        set.addPng("images/mainwindow/add_file" + suffix(s) + ".png",
                   ButtonArt::draw({size, Face::Light, 4, Glyph::AddFile, box, Colors::glyph, kGreen}, s));
        set.addPng("images/mainwindow/add_folder" + suffix(s) + ".png",
                   ButtonArt::draw(
                       {size, Face::Light, 4, Glyph::AddFolder, box, QColor(0xE0, 0xA8, 0x30), kGreen}, s));
    }
}

// Output-to-device switch of the conversion panel: a phone with a note, and a
// green tick when switched on.
QImage deviceSwitch(State state, bool checked)
{
    // The Design gives only size, face and the third value, so draw lays down the plate alone and
    // the glyphs are painted here. The phone sits at x 12 to 30, the note at 30 to 44 and, when
    // checked, the tick at 50 to 66, all inside the 74-wide face.
    QImage image = ButtonArt::draw({{74, 22}, Face::Light, 3}, state, checked);
    QPainter p(&image);
    setupPainter(p);
    // When pressed, every glyph moves down 1 to match the pressed plate.
    const qreal dy = state == State::Pressed ? 1 : 0;
    const QColor colour = state == State::Disabled ? QColor(0xA0, 0xA0, 0xA0) : Colors::glyph;
    Glyphs::paint(p, Glyph::Phone, QRectF(12, 2 + dy, 18, 18), colour);
    Glyphs::paint(p, Glyph::Note, QRectF(30, 4 + dy, 14, 14), colour);
    if (checked)
        Glyphs::paint(p, Glyph::Check, QRectF(50, 3 + dy, 16, 16),
                      state == State::Disabled ? colour : kGreen);
    return image;
}

void conversionPanel(SkinSet& set)
{
    // These names are paired by position with the list from allStates, so both must stay in the
    // same order and hold at least four entries.
    const QStringList states = {"_normal", "_hover", "_pressed", "_disable"};
    const QList<State> all = ButtonArt::allStates();
    for (int i = 0; i < 4; ++i) {
        set.addPng("images/mainwindow/iphone" + states.at(i) + ".png", deviceSwitch(all.at(i), false));
        set.addPng("images/mainwindow/iphone_checked" + states.at(i) + ".png", deviceSwitch(all.at(i), true));
    }
    // The start button's caption is drawn by the button from x = 60; the
    // picture keeps to the left of it.
    for (State s : ButtonArt::liveStates()) {
        // The start button is a 183 x 54 blue face. The ring is centred at (31, 27) with radius
        // 19, so it spans x 12 to 50. The 30 x 30 Convert glyph from (16, 12) shares that centre,
        // so everything stays left of x 60.
        QImage image = ButtonArt::draw({{183, 54}, Face::Blue, 7}, s);
        QPainter p(&image);
        setupPainter(p);
        const qreal dy = s == State::Pressed ? 1 : 0;
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawEllipse(QPointF(31, 27 + dy), 19, 19);
        Glyphs::paint(p, Glyph::Convert, QRectF(16, 12 + dy, 30, 30), Qt::white);
        // The painter is ended before the image is handed to addPng.
        p.end();
        set.addPng("images/mainwindow/btn_start_convert" + suffix(s) + ".png", image);
    }
}

} // namespace

namespace Families {

// Runs the groups in order; between the title bar and the menus it adds the close button images
// under images/common as sys_quit, one for each live state.
void mainWindow(SkinSet& set)
{
    titleBar(set);
    const QList<State> live = ButtonArt::liveStates();
    for (State s : live)
        set.addPng("images/common/sys_quit" + suffix(s) + ".png", closeButton(s));
    menus(set);
    toolBar(set);
    welcome(set);
    conversionPanel(set);
}

} // namespace Families
