/*
 * Constructs a line edit with no context menu and no input method.
 */
#include "window/browselineedit.h"

BrowseLineEdit::BrowseLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}
