/*
 * Paints one button image for a given state. The face is drawn first and returns the colour that
 * reads on it, and the optional glyph goes on top. When disabled, every face except the Light and
 * Blue plates is greyed as a whole. The state lists and the centring helper serve callers that
 * call draw once per state.
 */
#include "tools/skingen/buttonart.h"

using SkinPaint::State;

namespace ButtonArt {

QImage draw(const Design& design, State state, bool checked)
{
    QImage image = SkinPaint::canvas(design.size);
    QPainter painter(&image);
    SkinPaint::setupPainter(painter);
    const QRectF rect(0, 0, design.size.width(), design.size.height());
    // A round design uses a square face the size of the shorter side, centred, with half that side
    // as radius; e.g. 30 x 20 gives a 20 x 20 face at x 5 with radius 10.
    const qreal radius = design.round ? qMin(rect.width(), rect.height()) / 2 : design.radius;
    QRectF faceRect = rect;
    if (design.round) {
        const qreal d = qMin(rect.width(), rect.height());
        faceRect = QRectF(rect.center().x() - d / 2, rect.center().y() - d / 2, d, d);
    }
    const QColor onFace = SkinPaint::drawFace(painter, faceRect, design.face, state, radius, checked);
    if (!design.glyphBox.isEmpty()) {
        // Plates that have their own disabled look grey their glyph the same way.
        const bool plate = design.face == SkinPaint::Face::Light || design.face == SkinPaint::Face::Blue;
        const bool own = design.glyphColor.isValid() && !(plate && state == State::Disabled);
        const QColor colour = own ? design.glyphColor : onFace;
        // Pressed glyphs move down a pixel so the press is felt even on flat faces.
        const QRectF box = state == State::Pressed ? design.glyphBox.translated(0, 1) : design.glyphBox;
        Glyphs::paint(painter, design.glyph, box, colour, design.accent);
    }
    // The painter is ended before the image is greyed or returned.
    painter.end();
    const bool plate = design.face == SkinPaint::Face::Light || design.face == SkinPaint::Face::Blue;
    return state == State::Disabled && !plate ? SkinPaint::greyed(image) : image;
}

QList<State> allStates()
{
    return {State::Normal, State::Hover, State::Pressed, State::Disabled};
}

QList<State> liveStates()
{
    return {State::Normal, State::Hover, State::Pressed};
}

QRectF centred(QSize button, qreal glyphWidth, qreal glyphHeight, qreal dy)
{
    // Example: a 24 x 24 button, a 14 x 14 glyph and dy 1 give the box (5, 6, 14, 14).
    return QRectF((button.width() - glyphWidth) / 2.0, (button.height() - glyphHeight) / 2.0 + dy, glyphWidth,
                  glyphHeight);
}

} // namespace ButtonArt
