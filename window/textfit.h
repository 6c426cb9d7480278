#pragma once

#include <QSize>

class QAbstractButton;
class QWidget;

// Buttons laid out at a fixed width keep that width unless their text, in
// the interface language, needs more; then they grow just enough for it.
namespace TextFit {

// The width the button's text needs with "padding" beside it; the button's
// style sheet font counts.
int neededWidth(QAbstractButton* button, int padding = 14);
void widenButton(QAbstractButton* button, int padding = 14);

// Skinned dialogs are drawn for one size and keep it, unless a larger font
// or a longer translation needs more room: then they grow to fit their
// contents, also when a text changes while they are open.
void fitDialog(QWidget* dialog, QSize designed);

} // namespace TextFit
