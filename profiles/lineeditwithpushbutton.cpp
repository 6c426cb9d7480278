/*
 * A combo box whose drop-down emits triggered() instead of opening a list.
 */
#include "profiles/lineeditwithpushbutton.h"

LineEditWithPushButton::LineEditWithPushButton(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void LineEditWithPushButton::showPopup()
{
    emit triggered();
}
