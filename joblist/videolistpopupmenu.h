#pragma once

#include "engine/trackchoice.h"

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
    QMenu* audioTracksMenu() const { return m_menuAudio; }
    QMenu* subtitlesMenu() const { return m_menuSubtitles; }

public slots:
    void onVideoListSelectionChanged(int row);
    void setPopupRow(int row) { m_popupRow = row; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The track menus open only for an entry that has such tracks.
    void updateTrackMenus(int row);
    void onPlay();
    // Lists the entry's tracks of one kind with the choice made for them.
    void fillTrackMenu(QMenu* menu, MediaTrack::Kind kind);
    // Ticks or unticks one track: a ticked track joins the end of the chosen order.
    static void toggleTrack(TrackChoice::Mode* mode, QList<int>* chosen, int number, int count);

    VideoListWidget* m_view;
    QAction* m_actPlay;
    QAction* m_actClip;
    QAction* m_actEditEffect;
    QAction* m_actClearAll;
    QAction* m_actFileInformation;
    QAction* m_actMoveUp;
    QAction* m_actMoveDown;
    QAction* m_actConvert;
    QMenu* m_menuAudio;
    QMenu* m_menuSubtitles;
    int m_popupRow = -1;
};
