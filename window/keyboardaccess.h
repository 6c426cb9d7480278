#pragma once

#include <QList>

class QAction;
class QObject;
class QWidget;

// Skinned windows draw buttons from pictures and leave them out of the Tab
// chain; these helpers bring them back for keyboard and screen-reader users.
namespace KeyboardAccess {

// Buttons and sliders under root join the Tab chain without taking the focus
// on a click; a button with a picture only is named after its tool tip, and
// a field after the caption laid out before it (which becomes its buddy).
void prepare(QWidget* root);

// A control that takes a value: a text or number field, a list, a slider.
bool isField(const QWidget* widget);

// Every window of the program is prepared when it is first shown.
void prepareEveryWindow();

// Tab visits the focusable widgets of the panels in this order, each panel's
// in the order they were made, and comes back to the first after the last.
void chainTabOrder(const QList<QWidget*>& panels);

// Each text without an Alt+letter gets one no other item of the same group
// uses, the first letter of a word where it can. The items are actions
// (menu entries, or the menu bar's titles through QMenu::menuAction()),
// buttons and labels with a buddy; texts without a Latin letter stay as they are.
void assignMnemonics(const QList<QObject*>& items);

// The same for the entries of a menu and, recursively, of its submenus.
void assignMnemonics(QWidget* menu);

} // namespace KeyboardAccess
