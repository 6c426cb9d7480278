/*
 * Renders the player-related skin images into a SkinSet: round blue transport buttons, small flat
 * buttons beside them, the editor's play, pause and stop buttons, trim cursors, bracket and
 * scissors buttons and the clip section bar. Button images come from ButtonArt::draw with a Design
 * and are stored once per state under a name ending in suffix(state). The trim cursors and the bar
 * are painted here on a canvas. Families::player calls the four groups in turn, and they depend on
 * each other only through the SkinSet.
 */
#include "tools/skingen/buttonart.h"
#include "tools/skingen/families.h"
#include "tools/skingen/skinset.h"

using namespace SkinPaint;
using Glyphs::Glyph;

namespace {

const QString kPlayerDir = "images/mainwindow/videoplayer/";
const QColor kRed(0xD9, 0x3B, 0x30);

// Round blue transport buttons of the preview panel (29 x 29); the trim
// dialog uses the same set for its transport row.
void transport(SkinSet& set)
{
    const QSize size(29, 29);
    const QList<QPair<QString, Glyph>> buttons = {
        {"start", Glyph::Play},
        {"pause", Glyph::Pause},
        {"stop", Glyph::Stop},
        {"back", Glyph::Back},
        {"forward", Glyph::Forward},
        {"nextframe", Glyph::NextFrame},
        {"playsection", Glyph::PlaySection},
    };
    for (const auto& b : buttons) {
        // Each transport button gets a 15 x 15 centred glyph box and a Design third value of 14;
        // round is then set on the Design.
        ButtonArt::Design design{size, Face::Blue, 14, b.second, ButtonArt::centred(size, 15, 15)};
        design.round = true;
        if (b.second == Glyph::Play)
            design.glyphBox.translate(1, 0); // optical centre of the triangle
        for (State s : ButtonArt::liveStates())
            set.addPng(kPlayerDir + "player_btn_" + b.first + suffix(s) + ".png", ButtonArt::draw(design, s));
    }
}

// Small flat buttons beside the transport row.
void extras(SkinSet& set)
{
    // Describes one flat button: word names the file, box is the glyph's rectangle inside the
    // button, and accent is left invalid except for the muted speaker.
    struct Small
    {
        QString word;
        QSize size;
        Glyph glyph;
        QRectF box;
        QColor accent;
    };
    const QList<Small> buttons = {
        {"shoot", {19, 24}, Glyph::Camera, QRectF(1, 4, 17, 17), QColor()},
        {"more", {19, 24}, Glyph::More, QRectF(2, 5, 15, 15), QColor()},
        {"sound", {18, 18}, Glyph::Speaker, QRectF(1, 1, 16, 16), QColor()},
        {"sound_disabled", {18, 18}, Glyph::SpeakerMuted, QRectF(1, 1, 16, 16), kRed},
        {"ver", {20, 16}, Glyph::MirrorVertical, QRectF(3, 1, 14, 14), QColor()},
        {"hor", {20, 16}, Glyph::MirrorHorizontal, QRectF(3, 1, 14, 14), QColor()},
    };
    for (const Small& b : buttons) {
        const ButtonArt::Design design{b.size, Face::Flat, 3, b.glyph, b.box, Colors::glyph, b.accent};
        for (State s : ButtonArt::liveStates())
            set.addPng(kPlayerDir + "player_btn_" + b.word + suffix(s) + ".png", ButtonArt::draw(design, s));
    }
}

// The editor's own 20 x 16 play, pause and stop buttons.
void editor(SkinSet& set)
{
    const QSize size(20, 16);
    const QList<QPair<QString, Glyph>> buttons = {
        {"play", Glyph::Play}, {"pause", Glyph::Pause}, {"stop", Glyph::Stop}};
    for (const auto& b : buttons) {
        const ButtonArt::Design design{
            size, Face::Light, 3, b.second, ButtonArt::centred(size, 12, 12), Colors::glyph};
        // Editor buttons get every state from allStates, including Disabled; the transport and
        // extras use only liveStates.
        for (State s : ButtonArt::allStates())
            set.addPng("images/dialogs/video_edit_" + b.first + suffix(s) + ".png",
                       ButtonArt::draw(design, s));
    }
}

// Trim cursors: the start cursor marks with its right edge, the end cursor
// with its left edge, so each is a flag standing on that edge.
QImage trimCursor(bool start, State state)
{
    const QSize size(20, 20);
    QImage image = canvas(size);
    QPainter p(&image);
    setupPainter(p);
    // The start cursor uses the same green as Colors::go. Hover moves the colour 25% toward white
    // and Pressed applies darker(125); the outline is then darker(140) of whichever colour
    // results.
    QColor colour = start ? QColor(0x2E, 0xA0, 0x43) : QColor(0xD9, 0x6A, 0x1E);
    if (state == State::Hover)
        colour = lighter(colour, 25);
    else if (state == State::Pressed)
        colour = colour.darker(125);
    const qreal edge = start ? 18.5 : 1.5;
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    QPolygonF flag;
    // For the start cursor, the pole runs from x 15.5 to 18.5 over the full height, and the
    // pennant leaves its left side with its tip at (2, 5.25), halfway between y 0.5 and 10. The
    // end cursor mirrors it: pole from 1.5 to 4.5, tip at x 18.
    if (start)
        flag << QPointF(edge, 0.5) << QPointF(edge, 19.5) << QPointF(edge - 3, 19.5) << QPointF(edge - 3, 10)
             << QPointF(2, 5.25) << QPointF(edge - 3, 0.5);
    else
        flag << QPointF(edge, 0.5) << QPointF(edge, 19.5) << QPointF(edge + 3, 19.5) << QPointF(edge + 3, 10)
             << QPointF(18, 5.25) << QPointF(edge + 3, 0.5);
    p.drawPolygon(flag);
    p.end();
    // Disabled is drawn in the normal colour first and then passed through greyed.
    return state == State::Disabled ? greyed(image) : image;
}

// The clip section bar is dark, so its buttons carry light glyphs.
void trim(SkinSet& set)
{
    for (State s : ButtonArt::allStates()) {
        set.addPng("images/dialogs/trim_cursor_left" + suffix(s) + ".png", trimCursor(true, s));
        set.addPng("images/dialogs/trim_cursor_right" + suffix(s) + ".png", trimCursor(false, s));
    }
    for (State s : ButtonArt::liveStates()) {
        set.addPng("images/dialogs/trim_left" + suffix(s) + ".png",
                   ButtonArt::draw({{10, 15}, Face::Dark, 2, Glyph::BracketLeft, QRectF(0, 1, 10, 13)}, s));
        set.addPng("images/dialogs/trim_right" + suffix(s) + ".png",
                   ButtonArt::draw({{10, 15}, Face::Dark, 2, Glyph::BracketRight, QRectF(0, 1, 10, 13)}, s));
        set.addPng("images/dialogs/trim_clip" + suffix(s) + ".png",
                   ButtonArt::draw({{30, 15}, Face::Dark, 3, Glyph::Scissors, QRectF(8, 0.5, 14, 14)}, s));
    }
    // The 320 x 29 bar leaves 2 clear rows at the top and bottom. The gradient spans all 29 rows,
    // so the 25-row plate shows only its middle part.
    QImage bar = canvas(320, 29);
    QPainter p(&bar);
    setupPainter(p);
    const QRectF r(0, 0, 320, 29);
    roundedFill(p, r.adjusted(0, 2, 0, -2), 4,
                vertical(r, QColor(0x3A, 0x3A, 0x3A), QColor(0x1A, 0x1A, 0x1A)), QColor(0x0A, 0x0A, 0x0A));
    p.end();
    set.addPng("images/dialogs/trim_clip_bkgnd.png", bar);
}

} // namespace

namespace Families {

void player(SkinSet& set)
{
    transport(set);
    extras(set);
    editor(set);
    trim(set);
}

} // namespace Families
