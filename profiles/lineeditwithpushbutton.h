#pragma once

#include <QComboBox>

// Looks like a combo box; its drop-down button asks the owner to browse for a
// file instead of opening a list.
class LineEditWithPushButton : public QComboBox
{
    Q_OBJECT
public:
    explicit LineEditWithPushButton(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    void triggered();
};
