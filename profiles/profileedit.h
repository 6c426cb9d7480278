#pragma once

#include <QLineEdit>

// Read-only field showing a profile name; a click asks for the profile menu.
class ProfileEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ProfileEdit(QWidget* parent = nullptr);

signals:
    void showPopupMenu();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
