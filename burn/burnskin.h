#pragma once

#include <QString>

class QDialog;
class QLabel;

// The look the two burning dialogs share: fixed-size frameless windows on a
// background picture with a blue heading band, 12 px Arial, big buttons.
namespace BurnSkin {

// Applies frame, mover and style sheet; the dialog's object name selects the background.
void decorate(QDialog* dialog, const QString& background);
QLabel* makeTitle(QDialog* dialog, const QString& text, const QString& objectName);

} // namespace BurnSkin
