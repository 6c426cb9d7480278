/*
 * Builds the preview panel and drives the shared player from it: buttons, sliders and job-list
 * signals call the player, and the play timer polls it back into the progress slider and the time
 * read-out. The player is shared with other windows, so most actions first check ownsPlayer, which
 * compares the player's window id with this screen's id, and treat the player as stopped when it
 * is not theirs. A newly selected row is cued after a short pause through showSelectedEntry, which
 * shows its first picture paused; startPlay, playSection and onBtnStartClick play, resume or
 * switch sections. Status changes go through the playStatusChanged signal, whose handler sets the
 * buttons and clears the playing entry on stop.
 */
#include "preview/videoplayerwidget.h"

#include "config/videouserconfig.h"
#include "convert/editfilters.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "preview/playerskin.h"
#include "preview/videoplayerscreen.h"
#include "util/messagebox.h"
#include "util/timetext.h"
#include "window/customizedmenu.h"
#include "window/widgetenhancer.h"

#include <QActionGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Poll period of the play timer, in milliseconds; the read-out and slider advance at most twice a
// second.
const int kTimerInterval = 500;
// Back and forward step by a few seconds, so a step never leaves the section at once.
const double kStepMs = 5000;
// A selection that moves on within this time is not shown: arrow keys run through rows.
const int kSelectDelayMs = 150;

} // namespace

// Builds the widgets first, then the timers, then the connections, because every connect needs the
// buttons, sliders and actions to exist.
VideoPlayerWidget::VideoPlayerWidget(QWidget* parent)
    : QWidget(parent)
    , m_currentRow([] { return -1; })
{
    setObjectName(QStringLiteral("videoPlayerWidget"));
    setMinimumSize(380, 320);
    setContentsMargins(0, 0, 0, 15);
    // Skinned, but fixed in its place in the main window's layout.
    WidgetEnhancer* enhancer = WidgetEnhancer::attach(this, false, false);
    enhancer->setBorderImage(QStringLiteral(":/images/mainwindow/videoplayer/player_bkgnd.png"), 24, 3, 3, 3);

    buildLayout();
    buildSnapshotMenu();

    // Runs only while this panel plays; onPlayTimerTimeout stops it once the player reports
    // stopped.
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(kTimerInterval);
    // Single shot, restarted on each selection change, so only the row the selection rests on for
    // 150 ms gets cued.
    m_selectTimer = new QTimer(this);
    m_selectTimer->setSingleShot(true);
    m_selectTimer->setInterval(kSelectDelayMs);
    connect(m_selectTimer, &QTimer::timeout, this, &VideoPlayerWidget::showSelectedEntry);

    connect(m_btnStart, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnStartClick);
    connect(m_btnStop, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnStopClick);
    connect(m_btnBack, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnBackClick);
    connect(m_btnForward, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnForwardClick);
    connect(m_btnSound, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnSoundClick);
    connect(m_btnMore, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnMoreClick);
    // The snapshot button fires the same action as the menu entry, so both share one handler and
    // one enabled state.
    connect(m_btnSnapshot, &QPushButton::clicked, m_actSnapshot, &QAction::trigger);
    connect(m_sliderProgress, &QSlider::sliderMoved, this, &VideoPlayerWidget::onSliderPlayProgressMoved);
    connect(m_sliderVolume, &QSlider::valueChanged, this, &VideoPlayerWidget::onSliderVolumeMoved);
    connect(m_playTimer, &QTimer::timeout, this, &VideoPlayerWidget::onPlayTimerTimeout);
    connect(VideoInfoManager::instance(), qOverload<int>(&VideoInfoManager::videoRemoved), this,
            &VideoPlayerWidget::onVideoRemoved);
    // Routed through a queued-free self connection so every emitter, including failure paths,
    // updates the buttons the same way.
    connect(this, &VideoPlayerWidget::playStatusChanged, this, &VideoPlayerWidget::onPlayStatusChanged);

    // Nothing can be played or captured before a row is chosen; back and forward stay enabled, but
    // stepBy ignores them until this panel owns a playing or paused player.
    for (QWidget* control : {static_cast<QWidget*>(m_btnStart), static_cast<QWidget*>(m_btnStop),
                             static_cast<QWidget*>(m_btnSnapshot)})
        control->setEnabled(false);
    m_actSnapshot->setEnabled(false);

    // Registers for onPlayerDestroyed; the destructor unregisters before anything else.
    FFP_AddDestroyObserver(this);
}

VideoPlayerWidget::~VideoPlayerWidget()
{
    FFP_RemoveDestroyObserver(this);
    m_playTimer->stop();
    // Closes the file only while the player still draws into this screen, so another window's
    // playback is left running.
    if (ownsPlayer())
        FFP_GetPlayer()->CloseFile();
}

void VideoPlayerWidget::buildLayout()
{
    auto* title = new QLabel(tr("Preview"), this);
    title->setObjectName(QStringLiteral("lbTitle"));
    // The desktop's font size, so the heading grows with it.
    title->setMinimumHeight(23);
    title->setStyleSheet(QStringLiteral("font-weight: bold; padding-left:10px; background: transparent;"));

    auto* videoWidget = new QWidget(this);
    videoWidget->setObjectName(QStringLiteral("videoWidget"));
    videoWidget->setAttribute(Qt::WA_StyledBackground);
    videoWidget->setStyleSheet(
        QStringLiteral("#videoWidget { background-color: white; margin:7px; border:1px solid grey; }"));
    // The player draws into this child's native window; its id is what ownsPlayer compares with
    // the player's window id.
    m_screen = new VideoPlayerScreen(videoWidget);
    m_screen->setObjectName(QStringLiteral("videoPlayerScreen"));
    m_screen->setStyleSheet(QStringLiteral("background-color:black; margin:0px; border:1px solid blue;"));
    auto* videoLayout = new QHBoxLayout(videoWidget);
    // The frame of the area sits in its 7 px margin plus the 1 px border.
    videoLayout->setContentsMargins(8, 8, 8, 8);
    videoLayout->setSpacing(0);
    videoLayout->addWidget(m_screen);

    m_sliderProgress = new QSlider(Qt::Horizontal, this);
    m_sliderProgress->setObjectName(QStringLiteral("sliderPlayProgress"));
    m_sliderProgress->setFixedHeight(16);
    m_sliderProgress->setFocusPolicy(Qt::NoFocus);
    m_sliderProgress->setAccessibleName(tr("Position"));
    // An empty range until a section is loaded; eventFilter ignores groove clicks while the
    // maximum is 0.
    m_sliderProgress->setRange(0, 0);
    // A click on the groove seeks there (see eventFilter), never by a page.
    m_sliderProgress->setPageStep(0);
    m_sliderProgress->installEventFilter(this);
    m_sliderProgress->setStyleSheet(PlayerSkin::progressSlider());

    auto* timeRow = new QWidget(this);
    timeRow->setMinimumHeight(15);
    auto* timeLayout = new QHBoxLayout(timeRow);
    timeLayout->setContentsMargins(0, 0, 10, 0);
    timeLayout->addStretch();
    m_lbTime = new QLabel(QStringLiteral("00:00:00/00:00:00"), timeRow);
    m_lbTime->setObjectName(QStringLiteral("lbTime"));
    m_lbTime->setStyleSheet(QStringLiteral("color: #000000;"));
    // Polished first so fontMetrics below reports the font the style sheet sets, not the default.
    m_lbTime->ensurePolished();
    m_lbTime->setMinimumHeight(15);
    // At least the designed width, and as wide as the full read-out in the font found here.
    m_lbTime->setFixedWidth(std::max(107, m_lbTime->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00/00:00:00")) + 8));
    m_lbTime->setAlignment(Qt::AlignCenter);
    timeLayout->addWidget(m_lbTime);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidge"));
    bottom->setFixedHeight(30);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(15, 0, 0, 0);
    bottomLayout->setSpacing(10);
    m_btnStart = PlayerSkin::imageButton(bottom, QStringLiteral("btnStart"), QSize(29, 29),
                            PlayerSkin::toggleButton(QStringLiteral("start"), QStringLiteral("pause")));
    m_btnStart->setCheckable(true);
    m_btnStop = PlayerSkin::imageButton(bottom, QStringLiteral("btnStop"), QSize(29, 29), PlayerSkin::button(QStringLiteral("stop")));
    m_btnBack = PlayerSkin::imageButton(bottom, QStringLiteral("btnBack"), QSize(29, 29), PlayerSkin::button(QStringLiteral("back")));
    m_btnForward =
        PlayerSkin::imageButton(bottom, QStringLiteral("btnForward"), QSize(29, 29), PlayerSkin::button(QStringLiteral("forward")));
    m_btnSnapshot =
        PlayerSkin::imageButton(bottom, QStringLiteral("btnSnapshot"), QSize(19, 24), PlayerSkin::button(QStringLiteral("shoot")));
    m_btnMore = PlayerSkin::imageButton(bottom, QStringLiteral("btnMore"), QSize(19, 24), PlayerSkin::button(QStringLiteral("more")));
    m_btnSound = PlayerSkin::imageButton(bottom, QStringLiteral("btnSound"), QSize(18, 18),
                            PlayerSkin::toggleButton(QStringLiteral("sound"), QStringLiteral("sound_disabled")));
    m_btnSound->setCheckable(true);
    for (QPushButton* button : {m_btnStart, m_btnStop, m_btnBack, m_btnForward, m_btnSnapshot, m_btnMore, m_btnSound})
        button->setCursor(Qt::PointingHandCursor);
    m_btnStart->setToolTip(tr("Play"));
    m_btnStop->setToolTip(tr("Stop"));
    m_btnBack->setToolTip(tr("Back"));
    m_btnForward->setToolTip(tr("Forward"));
    m_btnSnapshot->setToolTip(tr("Snapshot"));
    m_btnMore->setToolTip(tr("More"));
    m_btnSound->setToolTip(tr("Mute"));

    m_sliderVolume = new QSlider(Qt::Horizontal, bottom);
    m_sliderVolume->setObjectName(QStringLiteral("sliderVolume"));
    m_sliderVolume->setAccessibleName(tr("Volume"));
    m_sliderVolume->setFixedHeight(8);
    m_sliderVolume->setMaximumWidth(80);
    m_sliderVolume->setFocusPolicy(Qt::NoFocus);
    // Full volume at start; with tracking on, each step of a drag calls onSliderVolumeMoved and
    // reaches the player at once.
    m_sliderVolume->setRange(0, 128);
    m_sliderVolume->setValue(128);
    m_sliderVolume->setTracking(true);
    m_sliderVolume->setStyleSheet(PlayerSkin::volumeSlider());

    for (QWidget* control : {static_cast<QWidget*>(m_btnStart), static_cast<QWidget*>(m_btnStop),
                             static_cast<QWidget*>(m_btnBack), static_cast<QWidget*>(m_btnForward),
                             static_cast<QWidget*>(m_btnSnapshot), static_cast<QWidget*>(m_btnMore),
                             static_cast<QWidget*>(m_btnSound), static_cast<QWidget*>(m_sliderVolume)})
        bottomLayout->addWidget(control);
    bottomLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(videoWidget, 1);
    // Within the frame of the picture above, handle included.
    auto* sliderRow = new QHBoxLayout;
    // Same 7 px inset as the picture frame, so the slider's ends line up with the screen above.
    sliderRow->setContentsMargins(7, 0, 7, 0);
    sliderRow->addWidget(m_sliderProgress);
    layout->addLayout(sliderRow);
    layout->addWidget(timeRow);
    layout->addWidget(bottom);
}

void VideoPlayerWidget::buildSnapshotMenu()
{
    m_snapshotMenu = new CustomizedMenu(QString(), this);
    m_actSnapshot = m_snapshotMenu->addAction(tr("Snapshot"));
    m_actOpenFolder = m_snapshotMenu->addAction(tr("Open Snapshot Folder"));
    m_actChangeFolder = m_snapshotMenu->addAction(tr("Change Snapshot Folder"));
    auto* formats = new CustomizedMenu(tr("Snapshot Format"), m_snapshotMenu);
    m_snapshotMenu->addMenu(formats);
    m_actJpeg = formats->addAction(tr("JPEG"));
    m_actBmp = formats->addAction(tr("BMP"));
    // Exclusive, so checking one format unchecks the other.
    auto* group = new QActionGroup(formats);
    group->setExclusive(true);
    for (QAction* action : {m_actJpeg, m_actBmp}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // The format may also change in the settings dialog: shown as stored.
    const auto showFormat = [this] {
        const bool bmp = VideoUserConfig::instance()->snapshotFormat() == QLatin1String("bmp");
        m_actBmp->setChecked(bmp);
        m_actJpeg->setChecked(!bmp);
    };
    // Shown once at build time and again each time the menu opens, so a format stored elsewhere is
    // never shown stale.
    showFormat();
    connect(m_snapshotMenu, &QMenu::aboutToShow, this, showFormat);
}

QMenu* VideoPlayerWidget::snapshotMenu() const
{
    return m_snapshotMenu;
}

void VideoPlayerWidget::setCurrentRowProvider(std::function<int()> provider)
{
    // A null provider falls back to the -1 lambda, so calling m_currentRow is always valid.
    m_currentRow = provider ? std::move(provider) : [] { return -1; };
}

int VideoPlayerWidget::currentRow() const
{
    return m_currentRow();
}

bool VideoPlayerWidget::ownsPlayer() const
{
    // The screen id is fixed for the panel's life, while the player's id changes when another
    // window takes it over.
    return CffmpegPlayer::getWndID() == m_screen->windowId();
}

int VideoPlayerWidget::playingRow() const
{
    // Looks the serial up afresh on each call, so the row follows the entry after rows are
    // inserted, removed or moved; an entry no longer listed gives -1.
    return m_playingSerial != 0 ? VideoInfoManager::instance()->rowOfSerial(m_playingSerial) : -1;
}

quint64 VideoPlayerWidget::serialOf(const VideoBasicInfo& info) const
{
    // The selected row first: two rows may hold the same section.
    const VideoInfoManager* manager = VideoInfoManager::instance();
    VideoBasicInfo head;
    const int current = currentRow();
    // Checked before the scan so that, of two rows with equal sections, the selected one wins.
    if (manager->headAt(current, head) && head == info)
        return manager->entryAt(current)->serial;
    for (int row = 0; row < manager->count(); ++row) {
        if (manager->headAt(row, head) && head == info)
            return manager->entryAt(row)->serial;
    }
    // No listed row matches: 0 means no entry, as in m_playingSerial.
    return 0;
}

void VideoPlayerWidget::setTotal(qint64 ms)
{
    // Negative lengths clamp to 0, giving an empty slider and a zero total in the read-out.
    m_total = timeText(double(std::max<qint64>(0, ms)));
    m_sliderProgress->setRange(0, int(std::max<qint64>(0, ms)));
}

void VideoPlayerWidget::showPosition(double ms)
{
    // While the user holds the handle, the slider is left where the pointer put it; only the label
    // follows the player.
    if (!m_sliderProgress->isSliderDown())
        m_sliderProgress->setValue(int(ms));
    m_lbTime->setText(timeText(ms) + QLatin1Char('/') + m_total);
}

void VideoPlayerWidget::startPlay(const VideoBasicInfo& info)
{
    CffmpegPlayer* player = FFP_GetPlayer();
    CffmpegPlayer::setWndID(m_screen->windowId());
    const QByteArray path = QFile::encodeName(info.filename);
    // A different file closes the current one, so the status read next no longer describes it.
    if (path != QByteArray(player->GetOpenedFileName()))
        player->CloseFile();

    int status = player->GetPlayStatus();
    // Paused on another section of the same file: that one gives way.
    if (status == PlayStatusPaused && !(info == m_playingHead)) {
        player->Stop();
        status = PlayStatusStopped;
    }
    // Stops a pending cue so it cannot replace the section just chosen to play.
    m_selectTimer->stop();
    if (status == PlayStatusStopped || status == PlayStatusNone) {
        if (!player->OpenFile(path.constData())) {
            qDebug("open preview file failed = [%s]", qPrintable(info.filename));
            MessageBox::information(tr("warnning"), tr("selected video file is not a valid video file."));
            // The start button was pressed on the way here: show the stopped state again.
            emit playStatusChanged(PlayStatusStopped);
            return;
        }
        playSection(info, false);
        m_playTimer->start();
        emit playStatusChanged(PlayStatusPlaying);
    } else if (status == PlayStatusPaused) {
        m_cued = false;
        // Resuming a paused file takes the requested section's bounds, since the paused section
        // may differ.
        player->SetStartEndPos(info.msStart, info.msEnd);
        player->Play();
        m_playTimer->start();
        emit playStatusChanged(PlayStatusPlaying);
    }
}

void VideoPlayerWidget::showSelectedEntry()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    if (!ownsPlayer() && CffmpegPlayer::getWndID() != 0)
        return;   // another window plays through the player
    // The player is free when its window id is 0; it is then read as stopped, so a cue can take
    // it.
    const int status = ownsPlayer() ? player->GetPlayStatus() : PlayStatusStopped;
    // Never interrupts the user's playback or pause; only a stopped player or a selection cue is
    // replaced.
    if (status == PlayStatusPlaying || (status == PlayStatusPaused && !m_cued))
        return;
    VideoBasicInfo info;
    if (!VideoInfoManager::instance()->headAt(currentRow(), info))
        return;
    // The same section is already shown paused; reopening it would only flicker.
    if (status == PlayStatusPaused && info == m_playingHead)
        return;
    CffmpegPlayer::setWndID(m_screen->windowId());
    const QByteArray path = QFile::encodeName(info.filename);
    if (path == QByteArray(player->GetOpenedFileName())) {
        // Same file already open: stopping rewinds it without reopening.
        player->Stop();
    } else if (!player->OpenFile(path.constData())) {
        // Selecting is no request to play: the start button reports a file that does not open.
        qDebug("preview of selected file failed = [%s]", qPrintable(info.filename));
        return;
    }
    // Paused at once: the first picture is shown, no sound plays.
    playSection(info, true);
}

void VideoPlayerWidget::playSection(const VideoBasicInfo& info, bool paused)
{
    CffmpegPlayer* player = FFP_GetPlayer();
    // Recorded before the player starts, so onPlayStatusChanged and onVideoRemoved see the new
    // entry.
    m_playingHead = info;
    m_playingSerial = serialOf(info);
    m_cued = paused;
    // In 64 bits so the difference cannot overflow; example: msStart 10000 and msEnd 70000 give a
    // 60000 ms total and a slider of 0 to 60000.
    setTotal(qint64(info.msEnd) - qint64(info.msStart));
    showPosition(0);
    // The screen's size at this moment, before Play, so the first frame is scaled to it.
    player->SetInitSize(m_screen->width(), m_screen->height());
    player->SetStartEndPos(info.msStart, info.msEnd);
    // The sound track the entry's conversion writes first.
    const VideoInfo* entry =
        VideoInfoManager::instance()->entryAt(VideoInfoManager::instance()->rowOfSerial(m_playingSerial));
    // An entry gone from the list plays track 0 without edits.
    player->SetSoundTrack(entry ? entry->firstSoundTrack() : 0);
    // The entry's edits, as its conversion writes them.
    player->ClearPreviewFilters();
    if (entry)
        applyEditFilters(*player, entry->editInfo, VideoUserConfig::instance()->tempFolder());
    // Another window may have left the player muted or at its own volume.
    player->SetVolume(m_sliderVolume->value());
    player->SetMuted(m_btnSound->isChecked());
    player->Play();
    if (paused)
        player->Pause();
}

void VideoPlayerWidget::onBtnStartClick()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    // Another window's playback reads as stopped here, so this click starts this panel's own
    // playback.
    const int status = ownsPlayer() ? player->GetPlayStatus() : PlayStatusStopped;
    if (status == PlayStatusPlaying) {
        player->Pause();
        emit playStatusChanged(PlayStatusPaused);
        // The click has toggled the checkable button already; this keeps it unchecked while
        // paused.
        m_btnStart->setChecked(false);
        return;
    }
    VideoBasicInfo info;
    // Shown for a row the selection has left meanwhile: start plays the selected one.
    if (status == PlayStatusPaused && m_cued && VideoInfoManager::instance()->headAt(currentRow(), info)
        && !(info == m_playingHead)) {
        startPlay(info);
        return;
    }
    // A user pause, or a cue of the row still selected, simply resumes where it stands.
    if (status == PlayStatusPaused) {
        m_cued = false;
        player->Play();
        m_playTimer->start();
        emit playStatusChanged(PlayStatusPlaying);
        m_btnStart->setChecked(true);
        return;
    }
    if (VideoInfoManager::instance()->headAt(currentRow(), info))
        startPlay(info);
    else
        emit playStatusChanged(PlayStatusStopped);
}

void VideoPlayerWidget::onBtnStopClick()
{
    stopPlayback();
}

void VideoPlayerWidget::stopPlayback()
{
    // The timer stops and the stopped status is announced even when another window holds the
    // player, so the panel resets either way.
    if (ownsPlayer())
        FFP_GetPlayer()->Stop();
    m_playTimer->stop();
    emit playStatusChanged(PlayStatusStopped);
}

void VideoPlayerWidget::stepBy(double ms)
{
    CffmpegPlayer* player = FFP_GetPlayer();
    const int status = player->GetPlayStatus();
    if (!ownsPlayer() || (status != PlayStatusPlaying && status != PlayStatusPaused))
        return;
    // Clamped to the section; example: at 3000 ms, back gives -2000 and seeks to 0; at 58000 ms
    // with a 60000 maximum, forward seeks to 60000.
    const double target = std::clamp(player->GetCurrentPosition() + ms, 0.0, double(m_sliderProgress->maximum()));
    player->Seek(target);
    // Paused, the timer does not run: the read-out follows here.
    showPosition(target);
}

void VideoPlayerWidget::onBtnBackClick()
{
    stepBy(-kStepMs);
}

void VideoPlayerWidget::onBtnForwardClick()
{
    stepBy(kStepMs);
}

void VideoPlayerWidget::onBtnPauseClick()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    // Does nothing while paused, stopped, or when another window holds the player.
    if (!ownsPlayer() || player->GetPlayStatus() != PlayStatusPlaying)
        return;
    player->Pause();
    emit playStatusChanged(PlayStatusPaused);
}

void VideoPlayerWidget::onBtnSoundClick()
{
    // Checked means muted; the volume slider is frozen meanwhile, and the tooltip names what the
    // next click does.
    m_sliderVolume->setEnabled(!m_btnSound->isChecked());
    FFP_GetPlayer()->SetMuted(m_btnSound->isChecked());
    m_btnSound->setToolTip(m_btnSound->isChecked() ? tr("Sound") : tr("Mute"));
}

void VideoPlayerWidget::onBtnMoreClick()
{
    // Opens 10 px below the button's bottom-left corner.
    m_snapshotMenu->popup(m_btnMore->mapToGlobal(QPoint(0, m_btnMore->height() + 10)));
}

void VideoPlayerWidget::onSliderPlayProgressMoved(int val)
{
    if (!ownsPlayer())
        return;
    FFP_GetPlayer()->Seek(val);
    // While playing, the next play timer tick moves the read-out, so only a paused player needs it
    // here.
    if (FFP_GetPlayer()->GetPlayStatus() == PlayStatusPaused)
        showPosition(val);
}

bool VideoPlayerWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sliderProgress && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QStyleOptionSlider option;
        option.initFrom(m_sliderProgress);
        option.orientation = Qt::Horizontal;
        option.minimum = m_sliderProgress->minimum();
        option.maximum = m_sliderProgress->maximum();
        option.sliderPosition = m_sliderProgress->sliderPosition();
        option.sliderValue = m_sliderProgress->value();
        const QRect handle = m_sliderProgress->style()->subControlRect(QStyle::CC_Slider, &option,
                                                                        QStyle::SC_SliderHandle, m_sliderProgress);
        // Only left clicks on the groove outside the handle, and only when a section is loaded;
        // clicks on the handle start a normal drag.
        if (mouse->button() == Qt::LeftButton && !handle.contains(mouse->position().toPoint())
            && m_sliderProgress->maximum() > 0) {
            // The handle jumps under the pointer, which then drags it on.
            const int span = std::max(1, m_sliderProgress->width() - handle.width());
            // Shifted by half a handle so the handle centres under the pointer; example: width
            // 300, handle 10, click at 150 gives 145 of 290, half of a 60000 range, so 30000.
            const int value = QStyle::sliderValueFromPosition(m_sliderProgress->minimum(), m_sliderProgress->maximum(),
                                                              int(mouse->position().x()) - handle.width() / 2, span);
            m_sliderProgress->setValue(value);
            onSliderPlayProgressMoved(value);
        }
    }
    // The press still reaches the slider, which finds the handle under the pointer now and drags
    // it.
    return QWidget::eventFilter(watched, event);
}

void VideoPlayerWidget::onSliderVolumeMoved(int val)
{
    // Values run 0 to 128, the volume slider's range.
    FFP_GetPlayer()->SetVolume(val);
}

void VideoPlayerWidget::onPlayTimerTimeout()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    // Another window playing through the player is not this panel's playback.
    const int status = ownsPlayer() ? player->GetPlayStatus() : PlayStatusStopped;
    showPosition(int(player->GetCurrentPosition()));
    if (status == PlayStatusStopped || status == PlayStatusNone) {
        // Announced once: a timer left running would follow the next
        // window's playback through the shared player.
        m_playTimer->stop();
        emit playStatusChanged(PlayStatusStopped);
    }
}

void VideoPlayerWidget::onVideoListCurrentItemChanged(int index)
{
    // Only a cued picture is cleared when the selection empties; a user's playback or pause goes
    // on.
    if (index == -1 && m_cued) {
        // Nothing selected: the picture of the entry left goes.
        m_selectTimer->stop();
        stopPlayback();
        setTotal(0);
        showPosition(0);
    }
    // A paused playback keeps the start button usable without a selection, so the user can resume
    // it.
    const bool paused = ownsPlayer() && FFP_GetPlayer()->GetPlayStatus() == PlayStatusPaused;
    if (index == -1 && m_btnStart->isEnabled() && !paused)
        m_btnStart->setEnabled(false);
    else if (index != -1 && !m_btnStart->isEnabled() && !m_btnStop->isEnabled())
        m_btnStart->setEnabled(true);
    if (index != -1)
        m_selectTimer->start();
}

void VideoPlayerWidget::onPlayStatusChanged(int status)
{
    // Everything status-dependent is disabled first, then each case enables what it allows.
    m_btnSnapshot->setEnabled(false);
    m_actSnapshot->setEnabled(false);
    m_btnBack->setEnabled(false);
    m_btnForward->setEnabled(false);
    switch (status) {
    case PlayStatusPlaying:
        m_btnStart->setEnabled(true);
        m_btnStart->setChecked(true);
        m_btnStart->setToolTip(tr("Pause"));
        for (QWidget* control : {static_cast<QWidget*>(m_btnStop), static_cast<QWidget*>(m_btnSnapshot),
                                 static_cast<QWidget*>(m_btnBack), static_cast<QWidget*>(m_btnForward)})
            control->setEnabled(true);
        // Snapshots are offered only while playing; the paused case leaves them disabled.
        m_actSnapshot->setEnabled(true);
        // A resume keeps the entry it plays, whatever row is selected now.
        if (m_playingSerial == 0 || playingRow() < 0) {
            const VideoInfo* entry = VideoInfoManager::instance()->entryAt(currentRow());
            m_playingSerial = entry ? entry->serial : 0;
        }
        break;
    case PlayStatusPaused:
        m_btnStart->setEnabled(true);
        m_btnStart->setChecked(false);
        m_btnStart->setToolTip(tr("Play"));
        for (QWidget* control : {static_cast<QWidget*>(m_btnStop), static_cast<QWidget*>(m_btnBack),
                                 static_cast<QWidget*>(m_btnForward)})
            control->setEnabled(true);
        break;
    default:
        m_btnStart->setChecked(false);
        m_btnStart->setToolTip(tr("Play"));
        // Start is usable again only with a selected row to play.
        m_btnStart->setEnabled(currentRow() != -1);
        m_btnStop->setEnabled(false);
        // Stopped means no entry is playing and no cue is shown.
        m_playingSerial = 0;
        m_cued = false;
        // The section's length stays in the read-out.
        showPosition(0);
        break;
    }
}

void VideoPlayerWidget::onVideoRemoved(int index)
{
    const int status = FFP_GetPlayer()->GetPlayStatus();
    // Logs the player's status, the removed row and the playing entry's row.
    qDebug("status = [%d], index = [%d], currentIndex = [%d]", status, index, playingRow());
    // Only the entry being played matters, wherever it has moved to.
    if (m_playingSerial == 0 || playingRow() >= 0)
        return;
    // Stops only this panel's active playback; the serial is cleared either way.
    if (ownsPlayer() && status != PlayStatusStopped && status != PlayStatusNone)
        stopPlayback();
    m_playingSerial = 0;
}

void VideoPlayerWidget::onPlayerDestroyed(qint32 unused)
{
    Q_UNUSED(unused);
    // Another window has the player: its stop belongs to that window, not this panel.
    if (!ownsPlayer())
        return;
    FFP_GetPlayer()->Stop();
    m_playTimer->stop();
    emit playStatusChanged(PlayStatusStopped);
}
