/*
 * Gives the burning dialogs their shared look: decorate makes the dialog frameless, attaches
 * WidgetEnhancer and sets a style sheet whose first rule names the dialog by object name to draw
 * its background, so that name must be set beforehand; makeTitle creates the heading label with
 * its own light, bold style.
 */
#include "burn/burnskin.h"

#include "window/widgetenhancer.h"

#include <QDialog>
#include <QLabel>

namespace BurnSkin {

void decorate(QDialog* dialog, const QString& background)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    WidgetEnhancer::attach(dialog, true, false);
    const QString name = dialog->objectName();
    // Replaces any sheet the dialog had; "#%1" limits the background picture to the dialog itself,
    // so child widgets do not repeat it.
    dialog->setStyleSheet(QStringLiteral(
        "#%1{ border-image: url(%2); }"
        "QWidget{ font-family: Arial; }"
        "QLabel{ color: #1b3a63; }"
        "QPushButton{ color: #10345f; min-width: 80px; min-height: 24px; padding: 0 8px;"
        " border-image: url(:/images/common/bigbutton_normal.png) 4; border-width: 4px; }"
        "QPushButton:hover{ border-image: url(:/images/common/bigbutton_hover.png) 4; }"
        "QPushButton:pressed{ border-image: url(:/images/common/bigbutton_pressed.png) 4; }"
        "QPushButton:disabled{ color: #8a98a8; border-image: url(:/images/common/bigbutton_disabled.png) 4; }")
                              .arg(name, background));
}

QLabel* makeTitle(QDialog* dialog, const QString& text, const QString& objectName)
{
    auto* title = new QLabel(text, dialog);
    title->setObjectName(objectName);
    title->setStyleSheet(QStringLiteral("color: #e9f3ff; font-weight: bold;"));
    return title;
}

} // namespace BurnSkin
