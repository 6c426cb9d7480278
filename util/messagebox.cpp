/*
 * Routes every message box through one show function. show logs the request and, when a test
 * answerer is installed, returns its answer without building a box. Otherwise it widens the box
 * with a spacer, puts up to two action captions on the Open and Apply buttons, and runs the box
 * modally. The public helpers only fill in a Request.
 */
#include "util/messagebox.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include <algorithm>
#include <iterator>

namespace MessageBox {

namespace {

Answerer& answerer()
{
    // Empty until setAnswerer installs one, so real boxes are shown by default.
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
        // The spacer goes in a new last row spanning every column, so it only sets a minimum
        // width.
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    const QMessageBox::StandardButton actionButtons[] = {QMessageBox::Open, QMessageBox::Apply};
    // Captions past the second are ignored, and a caption whose button is not in the box is
    // skipped.
    for (int i = 0; i < std::min<int>(request.actionTexts.size(), std::size(actionButtons)); ++i) {
        if (QAbstractButton* action = box.button(actionButtons[i]))
            action->setText(request.actionTexts.at(i));
    }
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    // exec reports the value of the clicked standard button.
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

QMessageBox::StandardButton information(const QString& title, const QString& text)
{
    return show({QMessageBox::Information, title, text, QMessageBox::Ok, {}, QMessageBox::NoButton});
}

QMessageBox::StandardButton warning(const QString& title, const QString& text)
{
    return show({QMessageBox::Warning, title, text, QMessageBox::Ok, {}, QMessageBox::NoButton});
}

QMessageBox::StandardButton critical(const QString& title, const QString& text)
{
    return show({QMessageBox::Critical, title, text, QMessageBox::Ok, {}, QMessageBox::NoButton});
}

bool question(const QString& title, const QString& text)
{
    return show({QMessageBox::Question,
                 title,
                 text,
                 QMessageBox::Yes | QMessageBox::No,
                 {},
                 QMessageBox::NoButton}) == QMessageBox::Yes;
}

QMessageBox::StandardButton ask(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    return show({QMessageBox::Question, title, text, buttons, {}, defaultButton});
}

QMessageBox::StandardButton finished(const QString& title, const QString& text,
                                     const QStringList& actionTexts)
{
    Request request{QMessageBox::Information, title,       text,
                    QMessageBox::Close,       actionTexts, QMessageBox::Close};
    // One caption adds Open, and two add Apply as well. Open then becomes the default, so Enter
    // takes the first action. With no captions, Close stays the default.
    if (actionTexts.size() > 0)
        request.buttons |= QMessageBox::Open;
    if (actionTexts.size() > 1)
        request.buttons |= QMessageBox::Apply;
    if (!actionTexts.isEmpty())
        request.defaultButton = QMessageBox::Open;
    return show(request);
}

void setAnswerer(Answerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
}

} // namespace MessageBox
