#pragma once

#include <QMenu>

class QAction;
class VideoListWidget;

// The job list's context menu. Play goes to the list itself; the other
// actions are wired to the command handler by the main window.
class VideoListPopupMenu : public QMenu
{
    Q_OBJECT
public:
    VideoListPopupMenu(VideoListWidget* view, QWidget* parent = nullptr);

    QAction* playAction() const { return m_actPlay; }
    QAction* clipAction() const { return m_actClip; }
    QAction* editEffectAction() const { return m_actEditEffect; }
    QAction* clearAllAction() const { return m_actClearAll; }
    QAction* fileInformationAction() const { return m_actFileInformation; }
    QAction* moveUpAction() const { return m_actMoveUp; }
    QAction* moveDownAction() const { return m_actMoveDown; }
    // "Convert All", or "Convert Selected" while several rows are selected.
    QAction* convertAction() const { return m_actConvert; }

public slots:
    void onVideoListSelectionChanged(int row);
    void setPopupRow(int row) { m_popupRow = row; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onPlay();

    VideoListWidget* m_view;
    QAction* m_actPlay;
    QAction* m_actClip;
    QAction* m_actEditEffect;
    QAction* m_actClearAll;
    QAction* m_actFileInformation;
    QAction* m_actMoveUp;
    QAction* m_actMoveDown;
    QAction* m_actConvert;
    int m_popupRow = -1;
};
