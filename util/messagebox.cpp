#include "util/messagebox.h"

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

void setAnswerer(Answerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
}

} // namespace MessageBox
