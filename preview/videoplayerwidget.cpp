#include "preview/videoplayerwidget.h"

#include "config/videouserconfig.h"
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
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const int kTimerInterval = 500;
const double kBackStepMs = 150000;
const double kForwardStepMs = 100000;

} // namespace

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

    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(kTimerInterval);

    connect(m_btnStart, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnStartClick);
    connect(m_btnStop, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnStopClick);
    connect(m_btnBack, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnBackClick);
    connect(m_btnForward, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnForwardClick);
    connect(m_btnSound, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnSoundClick);
    connect(m_btnMore, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnMoreClick);
    connect(m_btnSnapshot, &QPushButton::clicked, m_actSnapshot, &QAction::trigger);
    connect(m_sliderProgress, &QSlider::sliderMoved, this, &VideoPlayerWidget::onSliderPlayProgressMoved);
    connect(m_sliderVolume, &QSlider::valueChanged, this, &VideoPlayerWidget::onSliderVolumnMoved);
    connect(m_playTimer, &QTimer::timeout, this, &VideoPlayerWidget::onPlayTimerTimeout);
    connect(VideoInfoManager::instance(), qOverload<int>(&VideoInfoManager::videoRemoved), this,
            &VideoPlayerWidget::onVideoRemoved);
    connect(this, &VideoPlayerWidget::playStatusChanged, this, &VideoPlayerWidget::onPlayStatusChanged);

    for (QWidget* control : {static_cast<QWidget*>(m_btnStart), static_cast<QWidget*>(m_btnStop),
                             static_cast<QWidget*>(m_btnSnapshot)})
        control->setEnabled(false);
    m_actSnapshot->setEnabled(false);

    FFP_AddDestroyObserver(this);
}

VideoPlayerWidget::~VideoPlayerWidget()
{
    FFP_RemoveDestroyObserver(this);
    m_playTimer->stop();
    if (ownsPlayer())
        FFP_GetPlayer()->CloseFile();
}

void VideoPlayerWidget::buildLayout()
{
    auto* title = new QLabel(tr("Preview"), this);
    title->setObjectName(QStringLiteral("lbTitle"));
    title->setFixedHeight(23);
    title->setStyleSheet(QStringLiteral("font: bold 12px; padding-left:10px; background: transparent;"));

    auto* videoWidget = new QWidget(this);
    videoWidget->setObjectName(QStringLiteral("videoWidget"));
    videoWidget->setAttribute(Qt::WA_StyledBackground);
    videoWidget->setStyleSheet(
        QStringLiteral("#videoWidget { background-color: white; margin:7px; border:1px solid grey; }"));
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
    m_sliderProgress->setRange(0, 0);
    m_sliderProgress->setStyleSheet(PlayerSkin::progressSlider());

    auto* timeRow = new QWidget(this);
    timeRow->setFixedHeight(15);
    auto* timeLayout = new QHBoxLayout(timeRow);
    timeLayout->setContentsMargins(0, 0, 10, 0);
    timeLayout->addStretch();
    m_lbTime = new QLabel(QStringLiteral("00:00:00/00:00:00"), timeRow);
    m_lbTime->setObjectName(QStringLiteral("lbTime"));
    m_lbTime->setStyleSheet(QStringLiteral("color: #000000; font: 12px;"));
    m_lbTime->ensurePolished();
    m_lbTime->setFixedHeight(15);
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
    m_sliderVolume->setObjectName(QStringLiteral("sliderVolumn"));
    m_sliderVolume->setFixedHeight(8);
    m_sliderVolume->setMaximumWidth(80);
    m_sliderVolume->setFocusPolicy(Qt::NoFocus);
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
    layout->addWidget(m_sliderProgress);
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
    showFormat();
    connect(m_snapshotMenu, &QMenu::aboutToShow, this, showFormat);
}

QMenu* VideoPlayerWidget::snapshotMenu() const
{
    return m_snapshotMenu;
}

void VideoPlayerWidget::setCurrentRowProvider(std::function<int()> provider)
{
    m_currentRow = provider ? std::move(provider) : [] { return -1; };
}

int VideoPlayerWidget::currentRow() const
{
    return m_currentRow();
}

bool VideoPlayerWidget::ownsPlayer() const
{
    return CffmpegPlayer::getWndID() == m_screen->windowId();
}

void VideoPlayerWidget::startPlay(const VideoBasicInfo& info)
{
    CffmpegPlayer* player = FFP_GetPlayer();
    CffmpegPlayer::setWndID(m_screen->windowId());
    const QByteArray path = QFile::encodeName(info.filename);
    if (path != QByteArray(player->GetOpenedFileName()))
        player->CloseFile();

    const int status = player->GetPlayStatus();
    if (status == PlayStatusStopped || status == PlayStatusNone) {
        if (!player->OpenFile(path.constData())) {
            qDebug("open preview file failed = [%s]", qPrintable(info.filename));
            MessageBox::information(tr("warnning"), tr("selected video file is not a valid video file."));
            // The start button was pressed on the way here: show the stopped state again.
            emit playStatusChanged(PlayStatusStopped);
            return;
        }
        const qint64 length = qMax<qint64>(0, qint64(info.msEnd) - qint64(info.msStart));
        m_lbTime->setText(timeText(double(length)));
        m_sliderProgress->setRange(0, int(length));
        m_playTimer->start();
        player->SetInitSize(m_screen->width(), m_screen->height());
        player->SetStartEndPos(info.msStart, info.msEnd);
        player->Play();
        player->SetVolumn(m_sliderVolume->value());
        emit playStatusChanged(PlayStatusPlaying);
    } else if (status == PlayStatusPaused) {
        player->SetStartEndPos(info.msStart, info.msEnd);
        player->Play();
        emit playStatusChanged(PlayStatusPlaying);
    }
}

void VideoPlayerWidget::onBtnStartClick()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    const int status = ownsPlayer() ? player->GetPlayStatus() : PlayStatusStopped;
    if (status == PlayStatusPlaying) {
        player->Pause();
        emit playStatusChanged(PlayStatusPaused);
        m_btnStart->setChecked(false);
        return;
    }
    if (status == PlayStatusPaused) {
        player->Play();
        emit playStatusChanged(PlayStatusPlaying);
        m_btnStart->setChecked(true);
        return;
    }
    VideoBasicInfo info;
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
    if (ownsPlayer())
        FFP_GetPlayer()->Stop();
    m_playTimer->stop();
    emit playStatusChanged(PlayStatusStopped);
}

void VideoPlayerWidget::onBtnBackClick()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    if (!ownsPlayer() || player->GetPlayStatus() != PlayStatusPlaying)
        return;
    player->Seek(std::max(0.0, player->GetCurrentPosition() - kBackStepMs));
}

void VideoPlayerWidget::onBtnForwardClick()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    if (!ownsPlayer() || player->GetPlayStatus() != PlayStatusPlaying)
        return;
    player->Seek(player->GetCurrentPosition() + kForwardStepMs);
}

void VideoPlayerWidget::onBtnPauseClick()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    if (!ownsPlayer() || player->GetPlayStatus() != PlayStatusPlaying)
        return;
    player->Pause();
    emit playStatusChanged(PlayStatusPaused);
}

void VideoPlayerWidget::onBtnSoundClick()
{
    m_sliderVolume->setEnabled(!m_btnSound->isChecked());
    FFP_GetPlayer()->SetSilent();
    m_btnSound->setToolTip(m_btnSound->isChecked() ? tr("Sound") : tr("Mute"));
}

void VideoPlayerWidget::onBtnMoreClick()
{
    m_snapshotMenu->popup(m_btnMore->mapToGlobal(QPoint(0, m_btnMore->height() + 10)));
}

void VideoPlayerWidget::onSliderPlayProgressMoved(int val)
{
    if (ownsPlayer())
        FFP_GetPlayer()->Seek(val);
}

void VideoPlayerWidget::onSliderVolumnMoved(int val)
{
    FFP_GetPlayer()->SetVolumn(val);
}

void VideoPlayerWidget::onPlayTimerTimeout()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    // Another window playing through the player is not this panel's playback.
    const int status = ownsPlayer() ? player->GetPlayStatus() : PlayStatusStopped;
    const int position = int(player->GetCurrentPosition());
    if (!m_sliderProgress->isSliderDown())
        m_sliderProgress->setValue(position);
    const QString text = m_lbTime->text();
    const int slash = text.indexOf(QLatin1Char('/'));
    const QString total = slash < 0 ? text : text.mid(slash + 1);
    m_lbTime->setText(timeText(position) + QLatin1Char('/') + total);
    if (status == PlayStatusStopped || status == PlayStatusNone) {
        // Announced once: a timer left running would follow the next
        // window's playback through the shared player.
        m_playTimer->stop();
        emit playStatusChanged(PlayStatusStopped);
    }
}

void VideoPlayerWidget::onVideoListCurrentItemChanged(int index)
{
    const bool paused = ownsPlayer() && FFP_GetPlayer()->GetPlayStatus() == PlayStatusPaused;
    if (index == -1 && m_btnStart->isEnabled() && !paused)
        m_btnStart->setEnabled(false);
    else if (index != -1 && !m_btnStart->isEnabled() && !m_btnStop->isEnabled())
        m_btnStart->setEnabled(true);
}

void VideoPlayerWidget::onPlayStatusChanged(int status)
{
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
        m_actSnapshot->setEnabled(true);
        // A resume keeps the row it plays, whatever row is selected now.
        if (m_playingRow < 0)
            m_playingRow = currentRow();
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
        m_btnStart->setEnabled(currentRow() != -1);
        m_btnStop->setEnabled(false);
        m_playingRow = -1;
        m_sliderProgress->setValue(0);
        m_lbTime->setText(QStringLiteral("00:00:00"));
        break;
    }
}

void VideoPlayerWidget::onVideoRemoved(int index)
{
    const int status = FFP_GetPlayer()->GetPlayStatus();
    qDebug("status = [%d], index = [%d], currentIndex = [%d]", status, index, m_playingRow);
    if (m_playingRow < 0)
        return;
    if (index == m_playingRow) {
        if (ownsPlayer() && status != PlayStatusStopped && status != PlayStatusNone)
            stopPlayback();
        return;
    }
    // The rows below the removed one move up: keep following the played entry.
    if (index < m_playingRow)
        --m_playingRow;
}

void VideoPlayerWidget::onPlayerDestroyed(qint32 unused)
{
    Q_UNUSED(unused);
    if (!ownsPlayer())
        return;
    FFP_GetPlayer()->Stop();
    m_playTimer->stop();
    emit playStatusChanged(PlayStatusStopped);
}
