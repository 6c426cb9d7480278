/*
 * A read-only line edit that emits showPopupMenu after each mouse release, once QLineEdit has
 * handled it.
 */
#include "profiles/profileedit.h"

ProfileEdit::ProfileEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setStyleSheet(QStringLiteral(
        "background: white url(:/images/xiala1.png); background-repeat: repeat-y; background-position: right;"
        " color: #1a1a1a;"));
}

void ProfileEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    emit showPopupMenu();
}
