#pragma once

#include <QLineEdit>

// A folder field: typed into or filled by Browse, with no context menu and no
// input method.
class BrowseLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit BrowseLineEdit(QWidget* parent = nullptr);
};
