/*
 * Builds the job list's context menu once and keeps it in step with the list. A selection change
 * enables the row actions and track submenus, and each showing relabels Convert and rechecks the
 * track menus. Opening a track submenu rebuilds it from the first selected entry. A click in a
 * track submenu copies the entry's TrackChoice as it stood when the submenu opened, changes one
 * part of it and hands the whole choice to setTrackChoice. Play is the only action handled here.
 */
#include "joblist/videolistpopupmenu.h"

#include "joblist/tracklabel.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"

#include <QActionGroup>

VideoListPopupMenu::VideoListPopupMenu(VideoListWidget* view, QWidget* parent)
    : QMenu(parent), m_view(view), m_actPlay(addAction(tr("Play"))), m_actClip(addAction(tr("Clip"))),
      m_actEditEffect(addAction(tr("Edit Effect"))), m_actClearAll(addAction(tr("Clear All"))),
      m_actFileInformation(addAction(tr("File Information"))), m_actMoveUp(addAction(tr("Move Up"))),
      m_actMoveDown(addAction(tr("Move Down")))
{
    m_menuAudio = new QMenu(tr("Audio Tracks"), this);
    m_menuSubtitles = new QMenu(tr("Subtitles"), this);
    // Both submenus go in just before Move Up, so they sit among the row actions; Convert comes
    // last, after a separator.
    insertMenu(m_actMoveUp, m_menuAudio);
    insertMenu(m_actMoveUp, m_menuSubtitles);
    // The submenus are filled only as they open, so each opening shows the current entry and its
    // current choice.
    connect(m_menuAudio, &QMenu::aboutToShow, this, [this] { fillTrackMenu(m_menuAudio, MediaTrack::Sound); });
    connect(m_menuSubtitles, &QMenu::aboutToShow, this, [this] { fillTrackMenu(m_menuSubtitles, MediaTrack::Subtitle); });
    addSeparator();
    m_actConvert = addAction(tr("Convert All"));
    connect(m_actPlay, &QAction::triggered, this, &VideoListPopupMenu::onPlay);
    connect(view, &VideoListWidget::currentItemChanged, this,
            &VideoListPopupMenu::onVideoListSelectionChanged);
}

void VideoListPopupMenu::onVideoListSelectionChanged(int row)
{
    // Both move actions start disabled, so row -1 leaves them off. With 3 entries, row 0 can only
    // move down, row 2 only up, and row 1 both ways.
    m_actMoveUp->setEnabled(false);
    m_actMoveDown->setEnabled(false);
    const bool hasRow = row >= 0;
    m_actPlay->setEnabled(hasRow);
    m_actClip->setEnabled(hasRow);
    m_actFileInformation->setEnabled(hasRow);
    if (hasRow) {
        m_actMoveUp->setEnabled(row > 0);
        m_actMoveDown->setEnabled(row < VideoInfoManager::instance()->count() - 1);
    }
    updateTrackMenus(row);
}

void VideoListPopupMenu::updateTrackMenus(int row)
{
    const VideoInfo* entry = VideoInfoManager::instance()->entryAt(row);
    // With no entry, meaning a null from entryAt, both menus are disabled.
    m_menuAudio->setEnabled(entry && !entry->tracksOf(MediaTrack::Sound).isEmpty());
    m_menuSubtitles->setEnabled(entry && !entry->tracksOf(MediaTrack::Subtitle).isEmpty());
}

void VideoListPopupMenu::showEvent(QShowEvent* event)
{
    // Only the label follows the selection; enablement asks only whether the list has any entry at
    // all.
    m_actConvert->setText(m_view->selectedRows().size() > 1 ? tr("Convert Selected") : tr("Convert All"));
    m_actConvert->setEnabled(VideoInfoManager::instance()->count() > 0);
    // The entry may have been probed since it was selected.
    updateTrackMenus(m_view->firstSelectedRow());
    QMenu::showEvent(event);
}

void VideoListPopupMenu::toggleTrack(TrackChoice::Mode* mode, QList<int>* chosen, int number, int count)
{
    // Leaving Auto or All ticks numbers 1..count first, so unticking one track keeps the others;
    // from any other mode the list starts empty. Example: Auto with 3 tracks, untick 2, gives List
    // [1, 3]; ticking 2 again gives [1, 3, 2].
    if (*mode != TrackChoice::List) {
        // From "every track" (or none) to a list of its own.
        chosen->clear();
        if (*mode == TrackChoice::Auto || *mode == TrackChoice::All) {
            for (int n = 1; n <= count; ++n)
                *chosen << n;
        }
        *mode = TrackChoice::List;
    }
    if (chosen->contains(number))
        chosen->removeAll(number);
    else
        chosen->append(number);
}

void VideoListPopupMenu::fillTrackMenu(QMenu* menu, MediaTrack::Kind kind)
{
    // The row and the choice read below are those of this opening, and every action's lambda keeps
    // copies of them.
    menu->clear();
    VideoInfoManager* manager = VideoInfoManager::instance();
    const int row = m_view->firstSelectedRow();
    const VideoInfo* entry = manager->entryAt(row);
    if (!entry)
        return;
    const QList<MediaTrack> tracks = entry->tracksOf(kind);
    const bool sound = kind == MediaTrack::Sound;
    const TrackChoice current = entry->trackChoice;
    const TrackChoice::Mode mode = sound ? current.sound : current.subtitles;
    const QList<int> chosen = sound ? current.soundTracks : current.subtitleTracks;
    auto* group = new QActionGroup(menu);
    const auto addMode = [&](const QString& text, TrackChoice::Mode value, bool checked) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        group->addAction(action);
        // A mode pick sets that kind's mode and empties its track list, leaving the other kind's
        // choice as it was.
        connect(action, &QAction::triggered, this, [manager, row, sound, value, current] {
            TrackChoice choice = current;
            (sound ? choice.sound : choice.subtitles) = value;
            (sound ? choice.soundTracks : choice.subtitleTracks).clear();
            manager->setTrackChoice(row, choice);
        });
    };
    // Auto and All both show as the first mode ticked, and in that case every track below is
    // ticked too.
    const bool every = mode == TrackChoice::Auto || mode == TrackChoice::All;
    if (sound) {
        addMode(tr("All Tracks"), TrackChoice::Auto, every);
        addMode(tr("Default Track Only"), TrackChoice::Default, mode == TrackChoice::Default);
    } else {
        addMode(tr("All Subtitles"), TrackChoice::Auto, every);
        addMode(tr("No Subtitles"), TrackChoice::None, mode == TrackChoice::None);
    }
    menu->addSeparator();
    for (const MediaTrack& track : tracks) {
        // place is -1 for a track not chosen. With chosen [3, 1], track 1 reads "output track 2".
        const int place = int(chosen.indexOf(track.number));
        QString text = TrackLabel::of(track);
        // The order ticked is the order written; the first plays first.
        if (mode == TrackChoice::List && place >= 0 && chosen.size() > 1)
            text += QStringLiteral("  → ") + tr("output track %1").arg(place + 1);
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(every || (mode == TrackChoice::List && place >= 0));
        const int count = int(tracks.size());
        // count is the number of tracks of this kind; toggleTrack uses it to tick them all when
        // leaving Auto or All.
        connect(action, &QAction::triggered, this, [manager, row, sound, current, number = track.number, count] {
            TrackChoice choice = current;
            toggleTrack(sound ? &choice.sound : &choice.subtitles, sound ? &choice.soundTracks : &choice.subtitleTracks,
                        number, count);
            // Sound needs one track at least; no subtitle is a choice of its own.
            if (sound && choice.soundTracks.isEmpty())
                return;
            if (!sound && choice.subtitleTracks.isEmpty())
                choice.subtitles = TrackChoice::None;
            manager->setTrackChoice(row, choice);
        });
    }
    // The order hint appears only when there is more than one track to order.
    if (tracks.size() > 1) {
        menu->addSeparator();
        QAction* hint = menu->addAction(tr("Ticked tracks are written in the order ticked"));
        hint->setEnabled(false);
    }
}

void VideoListPopupMenu::onPlay()
{
    m_view->playRow(m_view->firstSelectedRow());
}
