#include "window/textfit.h"

#include <QAbstractButton>
#include <QFontMetrics>

#include <algorithm>

namespace TextFit {

int neededWidth(QAbstractButton* button, int padding)
{
    button->ensurePolished();
    return button->fontMetrics().horizontalAdvance(button->text()) + padding;
}

void widenButton(QAbstractButton* button, int padding)
{
    const int needed = neededWidth(button, padding);
    if (needed > button->width())
        button->setFixedWidth(std::max(needed, button->minimumWidth()));
}

} // namespace TextFit
