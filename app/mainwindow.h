#pragma once

#include <QRect>
#include <QWidget>

class CEventHandler;
class CustomizeDialog;
class VideoListPopupMenu;
class VideoListWidget;
class VideoProfileMenuWidget;
class VideoPlayerWidget;
class VideoTitleBarWidget;
class WidgetEnhancer;

// The frameless, skinned main window. It owns every widget of the main screen
// for the whole run and hides to the tray instead of closing.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    CEventHandler* eventHandler() const { return m_eventHandler; }
    VideoTitleBarWidget* titleBar() const { return m_titleBar; }
    VideoPlayerWidget* playerWidget() const { return m_playerWidget; }
    VideoListWidget* listWidget() const { return m_listWidget; }
    QWidget* toolBar() const { return m_toolBar; }
    QWidget* convertWidget() const { return m_convertWidget; }
    QWidget* menuBar() const { return m_menuBar; }
    VideoProfileMenuWidget* profileMenu() const { return m_profileMenu; }
    CustomizeDialog* customizeDialog() const { return m_customizeDialog; }
    VideoListPopupMenu* listPopupMenu() const { return m_listPopupMenu; }

    // Maximised, the frameless window fills its screen's work area.
    void setMaximized(bool maximized);

    Q_INVOKABLE void popupProfileMenu();
    Q_INVOKABLE void showProfileCustomizeDialog();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildContent();
    // The list's context menu and welcome panel send their commands to the handler.
    void connectListCommands();
    // The preview follows the list; the bars' play controls and the snapshot
    // menu go to the preview and the command handler.
    void connectPlayer();
    // Tab order, Alt+letters, focus frame, names for screen readers, F10 and
    // the shortcuts of the closed menus.
    void connectKeyboard();
    // The size, place and maximised state of the last run, per screen and
    // kept wholly on the screen; centred on the first start.
    void restorePlacement();
    void savePlacement();

    WidgetEnhancer* m_enhancer = nullptr;
    CEventHandler* m_eventHandler = nullptr;
    VideoPlayerWidget* m_playerWidget = nullptr;
    VideoTitleBarWidget* m_titleBar = nullptr;
    VideoListWidget* m_listWidget = nullptr;
    QWidget* m_toolBar = nullptr;
    QWidget* m_convertWidget = nullptr;
    QWidget* m_menuBar = nullptr;
    QWidget* m_bottomSpacer = nullptr;
    VideoProfileMenuWidget* m_profileMenu = nullptr;
    CustomizeDialog* m_customizeDialog = nullptr;
    VideoListPopupMenu* m_listPopupMenu = nullptr;
    // Where the window goes back to when it leaves the maximised state.
    QRect m_normalGeometry;
    bool m_everShown = false;
    bool m_placeConfirmed = false;
    bool m_restoreMaximized = false;
};
