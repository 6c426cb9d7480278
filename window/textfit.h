#pragma once

class QAbstractButton;

// Buttons laid out at a fixed width keep that width unless their text, in
// the interface language, needs more; then they grow just enough for it.
namespace TextFit {

// The width the button's text needs with "padding" beside it; the button's
// style sheet font counts.
int neededWidth(QAbstractButton* button, int padding = 14);
void widenButton(QAbstractButton* button, int padding = 14);

} // namespace TextFit
