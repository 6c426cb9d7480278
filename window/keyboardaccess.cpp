/*
 * Adds keyboard and screen-reader access to windows built from picture widgets. An application
 * event filter calls prepare() once per window, on its first show. prepare() buddies value fields
 * to the caption laid out before them, puts no-focus buttons and sliders into the Tab chain and
 * names them from their tool tips. chainTabOrder() links focusable widgets across panels, and
 * assignMnemonics() gives unmarked texts an Alt letter unused in their list.
 */
#include "window/keyboardaccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

// Only a label without a buddy whose text has at least one letter counts; anything else yields
// null.
QLabel* asCaption(QLayoutItem* item)
{
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    if (!label || label->buddy())
        return nullptr;
    // A caption says something: a "-" between two fields names neither.
    const QString text = label->text();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) ? label : nullptr;
}

// The caption a layout puts just before the field: the form's label, the
// grid cell to the left, or the box's previous item.
QLabel* captionBefore(QWidget* field)
{
    QWidget* parent = field->parentWidget();
    if (!parent)
        return nullptr;
    // The first layout found under the parent that holds the field decides; each layout kind has
    // its own idea of "before".
    for (QLayout* layout : parent->findChildren<QLayout*>()) {
        const int at = layout->indexOf(field);
        if (at < 0)
            continue;
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            auto* label = qobject_cast<QLabel*>(form->labelForField(field));
            // A form label that already has a buddy is left alone, and unlike the other cases it
            // is not checked for letters.
            return label && !label->buddy() ? label : nullptr;
        }
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
            // Only the cell just left of the field's top-left cell is checked; a field in column 0
            // gets no caption.
            return column > 0 ? asCaption(grid->itemAtPosition(row, column - 1)) : nullptr;
        }
        return at > 0 ? asCaption(layout->itemAt(at - 1)) : nullptr;
    }
    return nullptr;
}

class WindowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // The property marks a window as prepared, so later shows skip it; non-window widgets
            // are never prepared here.
            if (widget->isWindow() && !widget->property(kPrepared).toBool()) {
                widget->setProperty(kPrepared, true);
                KeyboardAccess::prepare(widget);
            }
        }
        return false;
    }

private:
    static constexpr const char* kPrepared = "keyboardAccessPrepared";
};

} // namespace

namespace KeyboardAccess {

bool isField(const QWidget* widget)
{
    // The line edit inside a spin box or combo box is skipped, because its parent is the field.
    if (qobject_cast<const QLineEdit*>(widget))
        return !qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()) &&
               !qobject_cast<const QComboBox*>(widget->parentWidget());
    // Scroll bars and header views are sliders and item views too, but they do not count as
    // fields.
    return qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget)) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           (qobject_cast<const QAbstractItemView*>(widget) && !qobject_cast<const QHeaderView*>(widget));
}

void prepareEveryWindow()
{
    static WindowWatcher* watcher = nullptr;
    // Installed once per run; a second call, or a call made before the QApplication exists, does
    // nothing.
    if (watcher || !qApp)
        return;
    watcher = new WindowWatcher(qApp);
    qApp->installEventFilter(watcher);
}

void prepare(QWidget* root)
{
    for (QWidget* field : root->findChildren<QWidget*>()) {
        if (!isField(field) || !field->accessibleName().isEmpty())
            continue;
        if (QLabel* caption = captionBefore(field))
            caption->setBuddy(field);
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        // TabFocus rather than StrongFocus: the keyboard reaches the widget but a click does not
        // focus it.
        if (button->focusPolicy() == Qt::NoFocus)
            button->setFocusPolicy(Qt::TabFocus);
        // A picture-only button has empty text, so its tool tip becomes its name; an empty tool
        // tip leaves it unnamed.
        if (button->accessibleName().isEmpty() && button->text().isEmpty())
            button->setAccessibleName(button->toolTip());
    }
    for (QAbstractSlider* slider : root->findChildren<QAbstractSlider*>()) {
        if (slider->focusPolicy() == Qt::NoFocus)
            slider->setFocusPolicy(Qt::TabFocus);
        if (slider->accessibleName().isEmpty())
            slider->setAccessibleName(slider->toolTip());
    }
}

void chainTabOrder(const QList<QWidget*>& panels)
{
    QList<QWidget*> order;
    for (QWidget* panel : panels) {
        if (!panel)
            continue;
        if (panel->focusPolicy() != Qt::NoFocus)
            order.append(panel);
        for (QWidget* child : panel->findChildren<QWidget*>()) {
            // A child already listed, for example under an earlier panel, keeps its first place.
            if (child->focusPolicy() != Qt::NoFocus && !order.contains(child))
                order.append(child);
        }
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

namespace {

QString textOf(QObject* item)
{
    if (auto* action = qobject_cast<QAction*>(item))
        return action->isSeparator() ? QString() : action->text();
    if (auto* button = qobject_cast<QAbstractButton*>(item))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(item))
        return label->buddy() ? label->text() : QString();
    return {};
}

void setTextOf(QObject* item, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(item))
        action->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(item))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(item))
        label->setText(text);
}

// The letter after a single '&', or a null char; "&&" is a plain ampersand.
QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        // "&&" is skipped as a pair, so "A&&B" has no mnemonic while "A&&&B" gives b.
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

bool usable(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// The position of the letter to mark: a word's first letter first, then any.
qsizetype pick(const QString& text, const QSet<QChar>& taken)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // With s taken, "Save File" gets its mark on the F at index 5, giving "Save &File"; only
        // when every word start is taken does the second pass use any free letter.
        const bool wordStart = i == 0 || !text.at(i - 1).isLetterOrNumber();
        if (wordStart && usable(text.at(i)) && !taken.contains(text.at(i).toLower()))
            return i;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (usable(text.at(i)) && !taken.contains(text.at(i).toLower()))
            return i;
    }
    return -1;
}

} // namespace

void assignMnemonics(const QList<QObject*>& items)
{
    // Letters already marked in any item are collected first, so a new mark never repeats one set
    // by hand, whatever the item order.
    QSet<QChar> taken;
    for (QObject* item : items) {
        const QChar letter = mnemonicOf(textOf(item));
        if (!letter.isNull())
            taken.insert(letter);
    }
    for (QObject* item : items) {
        QString text = textOf(item);
        if (text.isEmpty() || !mnemonicOf(text).isNull())
            continue;
        const qsizetype at = pick(text, taken);
        if (at < 0)
            continue;
        // Taken at once, so later items in the list skip this letter; the set holds lower case
        // while the text keeps its own case.
        taken.insert(text.at(at).toLower());
        text.insert(at, QLatin1Char('&'));
        setTextOf(item, text);
    }
}

void assignMnemonics(QWidget* menu)
{
    QList<QObject*> items;
    for (QAction* action : menu->actions()) {
        items.append(action);
        // Each submenu is handled as its own group, so its letters may repeat those of the parent
        // menu.
        if (action->menu())
            assignMnemonics(action->menu());
    }
    assignMnemonics(items);
}

} // namespace KeyboardAccess
