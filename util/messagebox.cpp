#include "util/messagebox.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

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
    // A short text makes a narrow box whose title the window manager cuts
    // ("Conver… nished"): keep it wide enough for the title and the frame's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(request.title) + 160;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (QAbstractButton* action = box.button(QMessageBox::Open); action && !request.actionText.isEmpty())
        action->setText(request.actionText);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

QMessageBox::StandardButton information(const QString& title, const QString& text)
{
    return show({QMessageBox::Information, title, text, QMessageBox::Ok});
}

QMessageBox::StandardButton warning(const QString& title, const QString& text)
{
    return show({QMessageBox::Warning, title, text, QMessageBox::Ok, QString()});
}

QMessageBox::StandardButton critical(const QString& title, const QString& text)
{
    return show({QMessageBox::Critical, title, text, QMessageBox::Ok, QString()});
}

bool question(const QString& title, const QString& text)
{
    return show({QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No}) == QMessageBox::Yes;
}

QMessageBox::StandardButton ask(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    return show({QMessageBox::Question, title, text, buttons, QString(), defaultButton});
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
