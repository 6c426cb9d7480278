#include "window/skinpalette.h"

#include <QEvent>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace SkinPalette {

namespace {

struct Colours
{
    QColor window, windowText, base, alternateBase, text, button, buttonText, placeholder;
};

void fill(QPalette& palette, QPalette::ColorGroup group, const Colours& c)
{
    palette.setColor(group, QPalette::Window, c.window);
    palette.setColor(group, QPalette::WindowText, c.windowText);
    palette.setColor(group, QPalette::Base, c.base);
    palette.setColor(group, QPalette::AlternateBase, c.alternateBase);
    palette.setColor(group, QPalette::Text, c.text);
    palette.setColor(group, QPalette::Button, c.button);
    palette.setColor(group, QPalette::ButtonText, c.buttonText);
    palette.setColor(group, QPalette::PlaceholderText, c.placeholder);
    palette.setColor(group, QPalette::BrightText, QColor(0xff, 0xff, 0xff));
    palette.setColor(group, QPalette::Light, QColor(0xff, 0xff, 0xff));
    palette.setColor(group, QPalette::Midlight, QColor(0xe9, 0xf0, 0xf8));
    palette.setColor(group, QPalette::Mid, QColor(0xa9, 0xb8, 0xca));
    palette.setColor(group, QPalette::Dark, QColor(0x7d, 0x8d, 0xa1));
    palette.setColor(group, QPalette::Shadow, QColor(0x40, 0x4a, 0x57));
    palette.setColor(group, QPalette::Link, QColor(0x0b, 0x4f, 0x9c));
    palette.setColor(group, QPalette::LinkVisited, QColor(0x5b, 0x2d, 0x8e));
    palette.setColor(group, QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe6));
    palette.setColor(group, QPalette::ToolTipText, QColor(0x1a, 0x1a, 0x1a));
}

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

const char kGiven[] = "_qb_skinPalette";
const char kKept[] = "_qb_skinPaletteKept";

bool keepsSkinText(const QWidget* widget, const QPalette& skin)
{
    const QPalette& now = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        if (now.color(QPalette::Active, role) != skin.color(QPalette::Active, role))
            return false;
    }
    return true;
}

// Gives one widget the skin's colours. A widget a style sheet has already
// polished keeps colours derived from the old palette, so it is polished
// again on top of the new one: its sheet's own colours still win.
void applyToWidget(QWidget* widget, const QPalette& skin)
{
    // Given before, but a style sheet's polish may have put back the palette
    // it saw first (the desktop's): given again.
    if (widget->property(kGiven).toBool() && keepsSkinText(widget, skin))
        return;
    widget->setProperty(kGiven, true);
    const bool polished = widget->testAttribute(Qt::WA_WState_Polished);
    if (polished)
        widget->style()->unpolish(widget);
    widget->setPalette(skin);
    if (polished)
        widget->style()->polish(widget);
}

void applyToTree(QWidget* root)
{
    const QPalette skin = palette();
    applyToWidget(root, skin);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (!child->isWindow())
            applyToWidget(child, skin);
    }
}

// Under style sheets a child does not inherit its window's palette but the
// desktop's, so the window's children get the skin's each time it is shown:
// those added since it was last shown get it before they are first drawn.
class PaletteKeeper : public QObject
{
public:
    explicit PaletteKeeper(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            applyToTree(m_window);
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

QPalette palette()
{
    const Colours active{QColor(0xe4, 0xee, 0xf9), QColor(0x1a, 0x1a, 0x1a), QColor(0xff, 0xff, 0xff),
                         QColor(0xf2, 0xf6, 0xfb), QColor(0x1a, 0x1a, 0x1a), QColor(0xed, 0xf2, 0xf8),
                         QColor(0x1a, 0x1a, 0x1a), QColor(0x66, 0x6e, 0x78)};
    Colours disabled = active;
    disabled.windowText = disabled.text = disabled.buttonText = QColor(0x6b, 0x73, 0x7d);
    disabled.base = QColor(0xf2, 0xf4, 0xf7);

    QPalette result;
    fill(result, QPalette::Active, active);
    fill(result, QPalette::Inactive, active);
    fill(result, QPalette::Disabled, disabled);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        result.setColor(group, QPalette::Highlight, QColor(0x2f, 0x6d, 0xb5));
        result.setColor(group, QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    }
    result.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xb4, 0xc3, 0xd6));
    result.setColor(QPalette::Disabled, QPalette::HighlightedText, QColor(0x1a, 0x1a, 0x1a));
    return result;
}

void apply(QWidget* widget)
{
    if (!widget->property(kKept).toBool()) {
        widget->setProperty(kKept, true);
        new PaletteKeeper(widget);
    }
    applyToTree(widget);
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace SkinPalette
