#include "window/customizedmenu.h"

#include "window/skinpalette.h"
#include "window/skinpicture.h"

#include <QPainter>

CustomizedMenu::CustomizedMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent),
      m_separator(SkinPicture::load(QStringLiteral(":/images/mainwindow/menuitem_separator_v.png")))
{
    SkinPalette::apply(this);
    setStyleSheet(QStringLiteral(
        "QMenu { background-color: #D1E7FF; border: none; border-radius: 4px; padding: 2px; }"
        "QMenu::item { padding: 5px 20px 5px 32px; background: transparent; margin-left: 2px; color: black; }"
        "QMenu::item:selected { border-image: url(:/images/mainwindow/menuitem_bkgnd.png); border-radius: "
        "4px;"
        " color: #0d2f57; }"
        "QMenu::item:disabled { color: #5b6b80; }"
        // A line across the text column, from the vertical line to the right edge.
        "QMenu::separator { height: 1px; background: #9db4cf; margin: 3px 6px 3px 33px; }"
        "QMenu::icon { margin-left: 12px; }"));
}

void CustomizedMenu::paintEvent(QPaintEvent* event)
{
    QMenu::paintEvent(event);
    // Skipped on menus 10 px high or less, where the line's height of height() minus 10 would be
    // zero or negative, and when the picture failed to load.
    if (height() <= 10 || m_separator.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QRect(30, 5, 3, height() - 10), m_separator);
}
