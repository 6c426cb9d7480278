#pragma once

#include <QMenu>
#include <QPixmap>

// The skinned drop-down menu: light blue, rounded, with a vertical line between
// the icon column and the item texts.
class CustomizedMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CustomizedMenu(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_separator;
};
