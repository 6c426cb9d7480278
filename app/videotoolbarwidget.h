/*
 * Declares the tool bar widget. Its constructor builds every button and the add menu, so all
 * pointer fields are set once construction ends. Accessors hand out the buttons, the menu, its
 * separator and the recent-file actions, with recentActions returning a copy of the pointer list.
 * The constructor connects the list, manager and config slots itself but not onPlayStatusChanged,
 * so Pause and Stop change only when a caller passes it a status.
 */
#pragma once

#include "app/playcontrols.h"

#include <QList>
#include <QWidget>

class CEventHandler;
class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class VideoListWidget;

// The tool bar under the menu bar: add (with its menu of recent files),
// download, delete, effect, clip, merge and the three play buttons.
class VideoToolBarWidget : public QWidget
{
    Q_OBJECT
public:
    // handler and listView may both be null; only listView is kept.
    VideoToolBarWidget(CEventHandler* handler, VideoListWidget* listView, QWidget* parent = nullptr);

    QPushButton* addButton() const { return m_btnAdd; }
    QPushButton* moreButton() const { return m_btnMore; }
    QPushButton* downloadButton() const { return m_btnDownload; }
    QPushButton* deleteButton() const { return m_btnDelete; }
    QPushButton* effectButton() const { return m_btnEffect; }
    QPushButton* clipButton() const { return m_btnClip; }
    QPushButton* mergeButton() const { return m_btnMerge; }
    QPushButton* startButton() const { return m_btnStart; }
    QPushButton* pauseButton() const { return m_btnPause; }
    QPushButton* stopButton() const { return m_btnStop; }
    QMenu* addMenu() const { return m_addMenu; }
    QAction* recentSeparator() const { return m_recentSeparator; }
    QList<QAction*> recentActions() const { return m_recentActions; }

    // Shows the separator and one entry per recent file, newest first.
    void fillAddMenu();

public slots:
    void onVideoListCurrentItemChanged(int row);
    void onVideoListSelectionChanged(QList<int> rows);
    void onPlayStatusChanged(int status);
    void onVideoCountChanged(int n);
    void onVideoFileCountChanged(int n);
    void onMenuAdd();
    void onRecentFile();
    void onMergeStatusChanged(bool on);

private:
    // disabledImage defaults to true; only the arrow button passes false.
    QPushButton* makeButton(const QString& text, const QString& image, const QSize& size, bool disabledImage = true);
    void connectCommands(CEventHandler* handler);
    PlayControls playControls() const;
    void setPlayControls(const PlayControls& controls);

    // Checked before each use, since it may be null.
    VideoListWidget* m_listView;
    // Set to PlayStatusStopped by the constructor and replaced by each onPlayStatusChanged call.
    int m_playStatus;

    QGroupBox* m_group1 = nullptr;
    QGroupBox* m_group2 = nullptr;
    QGroupBox* m_group3 = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnMore = nullptr;
    QPushButton* m_btnDownload = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnEffect = nullptr;
    QPushButton* m_btnClip = nullptr;
    QPushButton* m_btnMerge = nullptr;
    QPushButton* m_btnStart = nullptr;
    QPushButton* m_btnPause = nullptr;
    QPushButton* m_btnStop = nullptr;
    QMenu* m_addMenu = nullptr;
    QAction* m_actAddFiles = nullptr;
    QAction* m_actAddFolder = nullptr;
    // Stays hidden until fillAddMenu finds at least one recent file.
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
};
