#include "util/messagebox.h"

#include <QAbstractButton>

namespace MessageBox {

namespace {

Answerer& answerer()
{
    static Answerer current;
    return current;
}

QMessageBox::StandardButton show(const Request& request)
{
    qDebug("message box = [%s] [%s]", qPrintable(request.title), qPrintable(request.text));
    if (answerer())
        return answerer()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons);
    if (QAbstractButton* action = box.button(QMessageBox::Open); action && !request.actionText.isEmpty())
        action->setText(request.actionText);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

QMessageBox::StandardButton information(const QString& title, const QString& text)
{
    return show({QMessageBox::Information, title, text, QMessageBox::Ok});
}

bool question(const QString& title, const QString& text)
{
    return show({QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No}) == QMessageBox::Yes;
}

QMessageBox::StandardButton ask(const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    return show({QMessageBox::Question, title, text, buttons, QString()});
}

bool informationWithAction(const QString& title, const QString& text, const QString& actionText)
{
    Request request{QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Open};
    request.actionText = actionText;
    return show(request) == QMessageBox::Open;
}

void setAnswerer(Answerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
}

} // namespace MessageBox
