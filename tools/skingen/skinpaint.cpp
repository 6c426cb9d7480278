/*
 * Provides painting helpers shared by the image families. setScale stores g_scale, and canvas
 * reads it on each call, so the scale must be set before the images for that scale are drawn.
 * canvas makes a transparent picture whose device pixel ratio lets painters keep working in skin
 * pixels. vertical, roundedFill and gloss build plates; drawFace combines them into a button face
 * for one Face and State and returns a glyph colour. greyed, clearFaint, lighter, withAlpha and
 * suffix adjust finished images, colours and file names.
 */
#include "tools/skingen/skinpaint.h"

#include <QPainterPath>
#include <QtMath>

namespace SkinPaint {

namespace {

// Holds the process-wide scale read by every canvas call; it starts at 1.
qreal g_scale = 1.0;

} // namespace

void setScale(qreal scale)
{
    g_scale = scale;
}

qreal scale()
{
    return g_scale;
}

QImage canvas(int width, int height)
{
    // The painter works in skin pixels; the picture holds the device pixels.
    QImage image(qCeil(width * g_scale), qCeil(height * g_scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(g_scale);
    // The fill is needed because a newly constructed QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    return image;
}

QImage canvas(QSize size)
{
    return canvas(size.width(), size.height());
}

void setupPainter(QPainter& painter)
{
    // Antialiasing smooths shape edges, and SmoothPixmapTransform filters images drawn scaled.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom)
{
    // The gradient runs from r's top edge to its bottom edge and does not vary with x; beyond
    // those edges the end colours pad.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void roundedFill(QPainter& painter, const QRectF& r, qreal radius, const QBrush& fill, const QColor& border,
                 qreal borderWidth)
{
    painter.save();
    // A fully transparent border, which is the default, draws only the fill with no pen.
    if (border.alpha() > 0) {
        // Keep the stroke inside the rectangle so nothing is clipped at the image edge.
        const qreal half = borderWidth / 2;
        // For width 1 on a 30 x 21 rectangle, the stroke is centred from 0.5 to 29.5, and radius 3
        // becomes 2.5 so the curve stays parallel to the edge; the radius never goes below 0.
        const QRectF inner = r.adjusted(half, half, -half, -half);
        painter.setPen(QPen(border, borderWidth));
        painter.setBrush(fill);
        painter.drawRoundedRect(inner, qMax<qreal>(0, radius - half), qMax<qreal>(0, radius - half));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(r, radius, radius);
    }
    // The painter's pen and brush are restored for the caller.
    painter.restore();
}

void gloss(QPainter& painter, const QRectF& r, qreal radius, int alpha)
{
    painter.save();
    QPainterPath clip;
    // The clip is the shape inset by 1, so the shine stays inside the border; the radius shrinks
    // by 1 but never below 0.
    clip.addRoundedRect(r.adjusted(1, 1, -1, -1), qMax<qreal>(0, radius - 1), qMax<qreal>(0, radius - 1));
    painter.setClipPath(clip);
    QRectF top = r;
    top.setHeight(r.height() * 0.5);
    QLinearGradient g(top.topLeft(), top.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    // The shine fades from alpha at the top to alpha / 4 at half height (80 gives 80 down to 20);
    // nothing is drawn below half height.
    g.setColorAt(1, QColor(255, 255, 255, alpha / 4));
    painter.fillRect(top, g);
    painter.restore();
}

QColor drawFace(QPainter& painter, const QRectF& r, Face face, State state, qreal radius, bool checked)
{
    switch (face) {
    case Face::Light: {
        QColor top(0xFF, 0xFF, 0xFF), bottom(0xD8, 0xE9, 0xFB), border(0x8D, 0xB2, 0xDD);
        // A checked button sets the Normal colours. Hover, Pressed and Disabled then replace all
        // three colours, so checked shows only in Normal, in the Hover bottom colour and in the
        // Disabled plate.
        if (checked) {
            top = QColor(0xDD, 0xEC, 0xFD);
            bottom = QColor(0xB4, 0xD3, 0xF6);
            border = Colors::selection;
        }
        switch (state) {
        case State::Normal:
            break;
        case State::Hover:
            top = QColor(0xFF, 0xFF, 0xFF);
            bottom = checked ? QColor(0xA6, 0xCC, 0xF7) : QColor(0xC2, 0xDE, 0xFC);
            border = QColor(0x3C, 0x7B, 0xC9);
            break;
        case State::Pressed:
            top = QColor(0xA9, 0xCB, 0xF2);
            bottom = QColor(0xDA, 0xEA, 0xFC);
            border = Colors::selection;
            break;
        case State::Disabled:
            // A switched-on button keeps a deeper plate while disabled.
            top = checked ? QColor(0xD4, 0xD4, 0xD4) : QColor(0xF4, 0xF4, 0xF4);
            bottom = checked ? QColor(0xBE, 0xBE, 0xBE) : QColor(0xE0, 0xE0, 0xE0);
            border = QColor(0xAC, 0xAC, 0xAC);
            break;
        }
        roundedFill(painter, r, radius, vertical(r, top, bottom), border);
        if (state != State::Pressed && state != State::Disabled)
            gloss(painter, r, radius, 90);
        return state == State::Disabled ? QColor(0xA0, 0xA0, 0xA0) : Colors::glyph;
    }
    case Face::Flat: {
        // Flat buttons show a plate on hover and press; a checked one stays
        // sunk in a blue plate, brighter under the mouse.
        const QColor sunkTop(0xA8, 0xCA, 0xF2), sunkBottom(0xD8, 0xE9, 0xFC);
        // Unchecked Normal and unchecked Disabled draw nothing here, so only the glyph appears.
        if (checked && state != State::Disabled) {
            QColor top = sunkTop, bottom = sunkBottom, border = Colors::selection;
            if (state == State::Hover) {
                top = QColor(0xC0, 0xDB, 0xF8);
                bottom = QColor(0xEC, 0xF5, 0xFF);
                border = QColor(0x3C, 0x7B, 0xC9);
            } else if (state == State::Pressed) {
                top = QColor(0x8C, 0xB8, 0xEC);
                bottom = QColor(0xC4, 0xDD, 0xF8);
            }
            roundedFill(painter, r, radius, vertical(r, top, bottom), border);
        } else if (checked) {
            roundedFill(painter, r, radius, QColor(0xE6, 0xE6, 0xE6), QColor(0xBC, 0xBC, 0xBC));
        } else if (state == State::Hover) {
            roundedFill(painter, r, radius,
                        vertical(r, QColor(255, 255, 255, 200), QColor(0xC6, 0xDF, 0xFB, 220)),
                        QColor(0x6F, 0x9F, 0xD8));
            gloss(painter, r, radius, 80);
        } else if (state == State::Pressed) {
            roundedFill(painter, r, radius, vertical(r, sunkTop, sunkBottom), Colors::selection);
        }
        return state == State::Disabled ? QColor(0xA0, 0xA0, 0xA0) : Colors::glyph;
    }
    case Face::Blue: {
        // Dark enough that white captions keep a contrast of 4.5 and more.
        QColor top(0x35, 0x72, 0xC4), bottom(0x1C, 0x58, 0xA4), border(0x12, 0x40, 0x7C);
        // Only Disabled changes the border; gloss is 55 on Hover and 40 on Normal and Disabled.
        switch (state) {
        case State::Normal:
            break;
        case State::Hover:
            top = QColor(0x42, 0x80, 0xD0);
            bottom = QColor(0x24, 0x62, 0xB2);
            break;
        case State::Pressed:
            top = QColor(0x15, 0x46, 0x86);
            bottom = QColor(0x2B, 0x6A, 0xBA);
            break;
        case State::Disabled:
            top = QColor(0xC8, 0xC8, 0xC8);
            bottom = QColor(0xA4, 0xA4, 0xA4);
            border = QColor(0x90, 0x90, 0x90);
            break;
        }
        roundedFill(painter, r, radius, vertical(r, top, bottom), border);
        if (state != State::Pressed)
            gloss(painter, r, radius, state == State::Hover ? 55 : 40);
        return state == State::Disabled ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white);
    }
    case Face::Dark: {
        // Buttons on dark title bands: a faint plate appears on hover.
        if (state == State::Hover)
            roundedFill(painter, r, radius, QColor(255, 255, 255, 60), QColor(255, 255, 255, 110));
        else if (state == State::Pressed)
            roundedFill(painter, r, radius, QColor(0, 0, 0, 70), QColor(255, 255, 255, 70));
        else if (checked)
            roundedFill(painter, r, radius, QColor(255, 255, 255, 30));
        return state == State::Disabled ? QColor(255, 255, 255, 110) : Colors::titleText;
    }
    }
    // This is reached only for a value outside Face.
    return Colors::glyph;
}

QImage greyed(const QImage& image)
{
    // The image is converted to straight ARGB32 so the values qRgba writes are not premultiplied.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const int grey = qGray(p);
            // Grey is squeezed into the range 110 to 230: black gives 110 and white gives 110 +
            // 120 = 230. Alpha drops to 60%, so 255 becomes 153.
            const int lifted = 110 + grey * 120 / 255;
            line[x] = qRgba(lifted, lifted, lifted, qAlpha(p) * 6 / 10);
        }
    }
    return out;
}

void clearFaint(QImage& image, int threshold)
{
    // The caller's image is replaced by an ARGB32 copy, so its format changes.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Any pixel with alpha below threshold becomes 0, which is fully clear; a threshold of
            // 0 changes nothing.
            if (qAlpha(line[x]) < threshold)
                line[x] = 0;
        }
    }
}

QColor lighter(const QColor& c, int percent)
{
    // Each channel moves percent of the way to 255 with integer division: 0x2E (46) at 25 gives 46
    // + 209 × 25 / 100 = 98. Alpha is kept.
    return QColor(c.red() + (255 - c.red()) * percent / 100, c.green() + (255 - c.green()) * percent / 100,
                  c.blue() + (255 - c.blue()) * percent / 100, c.alpha());
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QString suffix(State state)
{
    switch (state) {
    case State::Normal:
        return QStringLiteral("_normal");
    case State::Hover:
        return QStringLiteral("_hover");
    case State::Pressed:
        return QStringLiteral("_pressed");
    case State::Disabled:
        return QStringLiteral("_disabled");
    }
    // Returns an empty string for a value outside State.
    return QString();
}

} // namespace SkinPaint
