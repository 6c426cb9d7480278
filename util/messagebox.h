#pragma once

#include <QMessageBox>

#include <functional>

// Every message box of the program goes through here. Boxes have no parent,
// as the program's messages always do; tests install an answerer so that no
// box ever waits for a click.
namespace MessageBox {

struct Request
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QString actionText;   // caption of the Open button, when there is one
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using Answerer = std::function<QMessageBox::StandardButton(const Request&)>;

// An information box with one OK button.
QMessageBox::StandardButton information(const QString& title, const QString& text);
// A box with one OK button and the warning icon: something the user should
// know went differently than asked.
QMessageBox::StandardButton warning(const QString& title, const QString& text);
// The same with the error icon: something failed.
QMessageBox::StandardButton critical(const QString& title, const QString& text);
// A question with Yes and No; true when the answer is Yes.
bool question(const QString& title, const QString& text);

// A question with the given standard buttons; the button chosen (Escape
// chooses the box's escape button, Cancel when there is one).
QMessageBox::StandardButton ask(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton);

// An information box with OK and a second button captioned "actionText";
// true when that button was chosen.
bool informationWithAction(const QString& title, const QString& text, const QString& actionText);

// Replaces the modal box by a function (an empty one restores the box).
void setAnswerer(Answerer answerer);

} // namespace MessageBox
