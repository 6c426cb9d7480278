#pragma once

#include "tools/skingen/glyphs.h"
#include "tools/skingen/skinpaint.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>

// Button images: a face for the state with a glyph on it.
namespace ButtonArt {

struct Design
{
    QSize size{};
    SkinPaint::Face face = SkinPaint::Face::Light;
    qreal radius = 3;
    Glyphs::Glyph glyph = Glyphs::Glyph::Play;
    QRectF glyphBox{};   // where the glyph goes; empty = no glyph
    QColor glyphColor{}; // invalid = the colour that reads on the face
    QColor accent{};     // second glyph colour, see Glyphs
    bool round = false;  // a circle instead of a rounded rectangle
};

QImage draw(const Design& design, SkinPaint::State state, bool checked = false);

// The four common states in order: normal, hover, pressed, disabled.
QList<SkinPaint::State> allStates();
QList<SkinPaint::State> liveStates(); // without disabled

// A glyph box of the given size centred in a button of the given size.
QRectF centred(QSize button, qreal glyphWidth, qreal glyphHeight, qreal dy = 0);

} // namespace ButtonArt
