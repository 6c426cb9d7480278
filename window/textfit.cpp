#include "window/textfit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QTabWidget>

#include <algorithm>

namespace TextFit {

namespace {

// Sized by the dialog's layout each time it asks to be laid out again.
class DialogFitter : public QObject
{
public:
    DialogFitter(QWidget* dialog, QSize designed) : QObject(dialog), m_dialog(dialog), m_designed(designed)
    {
        dialog->installEventFilter(this);
    }

    // Pages not shown yet (other tabs) keep the sizes they had before the
    // style sheet's fonts reached them, until they are shown: ask again.
    void refreshHints()
    {
        const QList<QWidget*> children = m_dialog->findChildren<QWidget*>();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (QLayout* layout = (*it)->layout()) {
                layout->invalidate();
                layout->activate();
            }
            (*it)->updateGeometry();
        }
    }

    void fit()
    {
        QLayout* layout = m_dialog->layout();
        if (!layout)
            return;
        layout->activate();
        // Preferred sizes, not minimum ones: a style sheet's minimum is smaller
        // than its text needs.
        QSize size = m_designed.expandedTo(layout->totalSizeHint());
        if (layout->hasHeightForWidth())
            size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
        if (m_dialog->minimumSize() != size || m_dialog->maximumSize() != size)
            m_dialog->setFixedSize(size);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Show)
            refreshHints();
        if (watched == m_dialog && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            fit();
        return false;
    }

private:
    QWidget* m_dialog;
    QSize m_designed;
};

} // namespace

int neededWidth(QAbstractButton* button, int padding)
{
    button->ensurePolished();
    return button->fontMetrics().horizontalAdvance(button->text()) + padding;
}

void widenButton(QAbstractButton* button, int padding)
{
    const int needed = neededWidth(button, padding);
    if (needed > button->width())
        button->setFixedWidth(std::max(needed, button->minimumWidth()));
}

void fitDialog(QWidget* dialog, QSize designed)
{
    // The style sheet's fonts count.
    dialog->ensurePolished();
    auto* fitter = new DialogFitter(dialog, designed);
    fitter->refreshHints();
    fitter->fit();
    // A page shown for the first time may ask for more room than it did hidden.
    for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        QObject::connect(tabs, &QTabWidget::currentChanged, fitter, [fitter] {
            fitter->refreshHints();
            fitter->fit();
        });
    }
}

} // namespace TextFit
