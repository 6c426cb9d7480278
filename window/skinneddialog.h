#pragma once

#include <QSize>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The common look of the profile dialogs: frameless, movable, the shared
// dialog skin, a 35 px heading band with the close cross and a 54 px band for
// the buttons at the bottom.
namespace SkinnedDialog {

// Applies the frame and skin and returns the dialog's main layout with the
// heading band already in it; the caller adds the content and the footer.
QVBoxLayout* decorate(QDialog* dialog, QLabel* heading, QPushButton* closeButton);
QPushButton* makeCloseButton(QWidget* parent);
// The band of a skin's heading, "height" pixels high: the title at the left,
// the close cross at the top right.
QWidget* makeHeading(QWidget* parent, QLabel* title, QPushButton* closeButton, int height);
QWidget* makeFooter(QWidget* parent);
// A footer button with its designer object name and the footer's button size.
QPushButton* makeFooterButton(QWidget* footer, const QString& text, const QString& objectName,
                              const QSize& minimumSize);

const int HeadingHeight = 35;
const int FooterHeight = 54;

} // namespace SkinnedDialog
