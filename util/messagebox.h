#pragma once

#include <QMessageBox>
#include <QStringList>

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
    // Captions of the actions a finished box offers: the first on the Open
    // button, the second on the Apply button.
    QStringList actionTexts;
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

// Every piece of work that finished is told the same way: the text, up to
// two actions ("Open Folder", "Burn to Disc") and Close. Returns Open when
// the first action was chosen, Apply for the second, Close otherwise.
QMessageBox::StandardButton finished(const QString& title, const QString& text,
                                     const QStringList& actionTexts = {});

// Replaces the modal box by a function (an empty one restores the box).
void setAnswerer(Answerer answerer);

} // namespace MessageBox
