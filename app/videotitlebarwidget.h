#pragma once

#include <QWidget>

class CEventHandler;
class QLabel;
class QPushButton;

// Top row of the main window: logo, title and the settings, minimise,
// maximise and close buttons.
class VideoTitleBarWidget : public QWidget
{
    Q_OBJECT
public:
    VideoTitleBarWidget(CEventHandler* handler, QWidget* parent);

    QPushButton* settingsButton() const { return m_btnSettings; }
    QPushButton* minimizeButton() const { return m_btnMinimize; }
    QPushButton* maximizeButton() const { return m_btnMaximize; }
    QPushButton* closeButton() const { return m_btnClose; }

    // Keeps the maximise button's check mark in step with the window state,
    // which may also change through the window manager.
    void setMaximizedState(bool maximized);

public slots:
    void onMaxClicked(bool checked);

protected:
    // A double-click on the bar maximises or restores, as on a window manager's own title bar.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPushButton* makeButton(const QString& objectName, const QString& styleSheet);

    QLabel* m_lbLogo;
    QLabel* m_lbTitle;
    QPushButton* m_btnSettings;
    QPushButton* m_btnMinimize;
    QPushButton* m_btnMaximize;
    QPushButton* m_btnClose;
};
