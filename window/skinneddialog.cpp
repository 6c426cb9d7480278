/*
 * Builds the frameless skinned dialog. decorate() sets the window flags, attaches a WidgetEnhancer
 * with the dialog border picture and returns a vertical layout whose first item is the heading
 * band from makeHeading(). The caller then adds the content and a footer from makeFooter(), filled
 * with buttons from makeFooterButton().
 */
#include "window/skinneddialog.h"

#include "window/textfit.h"
#include "window/widgetenhancer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace SkinnedDialog {

QVBoxLayout* decorate(QDialog* dialog, QLabel* heading, QPushButton* closeButton)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    WidgetEnhancer* enhancer = WidgetEnhancer::attach(dialog, true, false);
    // The 35 and 54 here equal HeadingHeight and FooterHeight, so changing one of a pair means
    // changing the other.
    enhancer->setBorderImage(QStringLiteral(":/images/dialogs/dlg_bkgnd.png"), 35, 7, 54, 7);

    heading->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto* layout = new QVBoxLayout(dialog);
    // No top or bottom margin, so the heading band starts at the dialog's top edge; the side
    // margin of 7 equals the border picture's side values.
    layout->setContentsMargins(7, 0, 7, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeading(dialog, heading, closeButton, HeadingHeight));
    return layout;
}

QWidget* makeHeading(QWidget* parent, QLabel* title, QPushButton* closeButton, int height)
{
    auto* band = new QWidget(parent);
    band->setFixedHeight(height);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(12, 0, 4, 0);
    // Stretch 1 gives the title all the spare width, which pushes the cross to the right edge.
    row->addWidget(title, 1, Qt::AlignVCenter);
    row->addWidget(closeButton, 0, Qt::AlignTop);
    return band;
}

QPushButton* makeCloseButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("btnWinClose"));
    button->setFixedSize(30, 21);
    // Kept out of the Tab chain here, though KeyboardAccess::prepare, once prepareEveryWindow is
    // installed, moves no-focus buttons to TabFocus when the window is first shown.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QCoreApplication::translate("SkinnedDialog", "Close"));
    button->setAccessibleName(button->toolTip());
    // Complete in itself: a dialog's own button rules (border widths, minimum
    // sizes) would otherwise stretch the cross over a wider, fainter area.
    button->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-width:0;padding:0;min-width:0;min-height:0;"
                       "border-image:url(:/images/common/sys_quit_normal.png);}"
                       "QPushButton:hover{border-image:url(:/images/common/sys_quit_hover.png);}"
                       "QPushButton:pressed{border-image:url(:/images/common/sys_quit_pressed.png);}"));
    return button;
}

QWidget* makeFooter(QWidget* parent)
{
    auto* footer = new QWidget(parent);
    footer->setFixedHeight(FooterHeight);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(10);
    return footer;
}

QPushButton* makeFooterButton(QWidget* footer, const QString& text, const QString& objectName,
                              const QSize& minimumSize)
{
    auto* button = new QPushButton(text, footer);
    button->setObjectName(objectName);
    // Room beside the text, so a longer translation never touches the edges.
    button->setMinimumSize(std::max(minimumSize.width(), TextFit::neededWidth(button, 16)), minimumSize.height());
    return button;
}

} // namespace SkinnedDialog
