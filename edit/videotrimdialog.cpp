/*
 * Plays one job entry through the shared player in the dialog's own screen and lets the user cut
 * it into sections. Showing the dialog points the player at this screen, keeping the window id it
 * replaced, and starts playback. A timer then polls the player and copies its position onto the
 * time label and the slider. Cursor drags, the set-start and set-end buttons, and typed times all
 * go through markStart and markEnd, which keep m_pendingStart and m_pendingEnd in ms from the
 * entry's start and redraw them through showPending. Clip turns the pending span into a file-time
 * section held by a list item. OK copies the list into m_results. Finishing the dialog, or
 * destroying it while the player is still borrowed, gives the saved window id back.
 */
#include "edit/videotrimdialog.h"

#include "edit/videotrimdialogsectionchooser.h"
#include "engine/ffmpegplayer.h"
#include "preview/playerskin.h"
#include "preview/videoplayerscreen.h"
#include "util/messagebox.h"
#include "util/timetext.h"
#include "window/skinneddialog.h"
#include "window/textfit.h"
#include "window/widgetenhancer.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The interval, in ms, between polls of the player's position and status in onPlayTimerTick.
const int kTickInterval = 200;
// With the chooser's 0..1000 slider, Forward on a 60000 ms entry moves 50 * 60000 / 1000 = 3000
// ms.
const int kForwardStep = 50;    // slider values: one twentieth of the entry

// The footer buttons take the skin's image states for their background and dark text that turns
// grey while disabled.
QString footerButtonSheet()
{
    return PlayerSkin::imageStates(QStringLiteral(":/images/dialogs/trim_btn_%1.png"), true)
        + QStringLiteral("QPushButton{color:#1A1A1A; font: 12px;}"
                         "QPushButton:disabled{color:#8A8A8A;}");
}

} // namespace

VideoTrimDialog::VideoTrimDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(tr("Clip"));
    setModal(true);
    WidgetEnhancer* enhancer = WidgetEnhancer::attach(this, true, false);
    enhancer->setBorderImage(QStringLiteral(":/images/dialogs/trim_dlg_bkgnd.png"), 30, 10, 10, 10);

    // The timer must exist before connectWidgets connects its timeout. It does not start until
    // startPlay.
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(kTickInterval);

    buildWidgets();
    connectWidgets();
    TextFit::fitDialog(this, {640, 480});
}

VideoTrimDialog::~VideoTrimDialog()
{
    // The base class hides the dialog after this body, and a field losing
    // its focus then reports an edit to a dialog that no longer exists.
    disconnect(m_editLeftPos, nullptr, this, nullptr);
    disconnect(m_editRightPos, nullptr, this, nullptr);
    // Destroyed without finishing (its parent went first): the player goes back all the same.
    if (m_borrowed) {
        // Stop runs first, then onDlgFinished closes the file, hands the saved window id back and
        // clears m_borrowed.
        FFP_GetPlayer()->Stop();
        onDlgFinished(QDialog::Rejected);
    }
}

// Only creates and lays out the children. No slot is connected yet, so the initial texts and
// states set here reach no handler.
void VideoTrimDialog::buildWidgets()
{
    auto* caption = new QLabel(tr("Clip"), this);
    caption->setObjectName(QStringLiteral("lbCaption"));
    caption->setStyleSheet(QStringLiteral("color:#FFFFFF; font-weight: bold;"));

    m_btnWinClose = SkinnedDialog::makeCloseButton(this);

    m_playerWidget = new VideoPlayerScreen(this);
    m_playerWidget->setObjectName(QStringLiteral("playerWidget"));
    m_playerWidget->setStyleSheet(QStringLiteral("background-color:black;"));
    m_playerWidget->setMinimumSize(320, 180);

    m_chooser = new VideoTrimDialogSectionChooser(this);
    m_chooser->setObjectName(QStringLiteral("startEndChooser"));

    auto* controls = new QWidget(this);
    controls->setObjectName(QStringLiteral("playControlWidget"));
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(9, 0, 9, 0);
    row->setSpacing(5);
    m_btnStart = PlayerSkin::imageButton(controls, QStringLiteral("btnStart"), QSize(29, 29),
                             PlayerSkin::toggleButton(QStringLiteral("start"), QStringLiteral("pause")));
    // The checked state shows play versus pause. The code sets it to match the player's status
    // rather than leaving it to the click alone.
    m_btnStart->setCheckable(true);
    m_btnStop = PlayerSkin::imageButton(controls, QStringLiteral("btnStop"), QSize(29, 29), PlayerSkin::button(QStringLiteral("stop")));
    m_btnForward = PlayerSkin::imageButton(controls, QStringLiteral("btnForward"), QSize(29, 29),
                               PlayerSkin::button(QStringLiteral("nextframe")));
    m_btnPlaySection = PlayerSkin::imageButton(controls, QStringLiteral("btnPlaySection"), QSize(29, 29),
                                   PlayerSkin::button(QStringLiteral("playsection")));
    m_btnStart->setToolTip(tr("Play"));
    m_btnStop->setToolTip(tr("Stop"));
    m_btnForward->setToolTip(tr("Forward"));
    m_btnPlaySection->setToolTip(tr("Go to the start of the section"));

    auto* clipSection = new QWidget(controls);
    clipSection->setObjectName(QStringLiteral("widgetClipSection"));
    clipSection->setAttribute(Qt::WA_StyledBackground);
    clipSection->setStyleSheet(
        QStringLiteral("#widgetClipSection{border-image:url(:/images/dialogs/trim_clip_bkgnd.png);}"
                       "QLineEdit{color:#FFFFFF; background:#1A1A1A; border:none;}"
                       "QLabel{color:#FFFFFF;}"));
    auto* clipRow = new QHBoxLayout(clipSection);
    clipRow->setContentsMargins(6, 2, 6, 2);
    clipRow->setSpacing(6);
    m_btnSetLeftPos = PlayerSkin::imageButton(clipSection, QStringLiteral("btnSetLeftPos"), QSize(10, 15),
                                  PlayerSkin::imageStates(QStringLiteral(":/images/dialogs/trim_left_%1.png")));
    m_btnSetLeftPos->setToolTip(tr("Start here"));
    m_editLeftPos = new QLineEdit(QStringLiteral("00:00:00"), clipSection);
    m_editLeftPos->setObjectName(QStringLiteral("editLeftPos"));
    m_editLeftPos->setAccessibleName(tr("Start"));
    m_editLeftPos->setAlignment(Qt::AlignCenter);
    auto* dash = new QLabel(QStringLiteral("-"), clipSection);
    dash->setObjectName(QStringLiteral("lbHLine"));
    m_editRightPos = new QLineEdit(QStringLiteral("00:00:00"), clipSection);
    m_editRightPos->setObjectName(QStringLiteral("editRightPos"));
    m_editRightPos->setAccessibleName(tr("End"));
    m_editRightPos->setAlignment(Qt::AlignCenter);
    m_btnSetRightPos = PlayerSkin::imageButton(clipSection, QStringLiteral("btnSetRightPos"), QSize(10, 15),
                                   PlayerSkin::imageStates(QStringLiteral(":/images/dialogs/trim_right_%1.png")));
    m_btnSetRightPos->setToolTip(tr("End here"));
    m_btnClip = PlayerSkin::imageButton(clipSection, QStringLiteral("btnClip"), QSize(30, 15),
                                        PlayerSkin::imageStates(QStringLiteral(":/images/dialogs/trim_clip_%1.png")));
    m_btnClip->setToolTip(tr("Clip"));
    // The casts give the braced list a single element type, so it forms a
    // std::initializer_list<QWidget*>.
    for (QWidget* w : {static_cast<QWidget*>(m_btnSetLeftPos), static_cast<QWidget*>(m_editLeftPos),
                       static_cast<QWidget*>(dash), static_cast<QWidget*>(m_editRightPos),
                       static_cast<QWidget*>(m_btnSetRightPos), static_cast<QWidget*>(m_btnClip)})
        clipRow->addWidget(w);

    m_lbPlayTime = new QLabel(QStringLiteral("00:00:00"), controls);
    m_lbPlayTime->setObjectName(QStringLiteral("lbPlayTime"));
    auto* slash = new QLabel(QStringLiteral("/"), controls);
    slash->setObjectName(QStringLiteral("labelSlash"));
    m_lbTotalTime = new QLabel(QStringLiteral("00:00:00"), controls);
    m_lbTotalTime->setObjectName(QStringLiteral("lbTotalTime"));
    m_lbTotalTime->setMaximumWidth(200);
    for (QLabel* label : {m_lbPlayTime, slash, m_lbTotalTime})
        label->setStyleSheet(QStringLiteral("color:#1A1A1A;"));

    for (QWidget* w : {static_cast<QWidget*>(m_btnStart), static_cast<QWidget*>(m_btnStop),
                       static_cast<QWidget*>(m_btnForward), static_cast<QWidget*>(m_btnPlaySection),
                       static_cast<QWidget*>(clipSection)})
        row->addWidget(w);
    row->addStretch();
    for (QLabel* label : {m_lbPlayTime, slash, m_lbTotalTime})
        row->addWidget(label);

    m_videoList = new QListWidget(this);
    m_videoList->setObjectName(QStringLiteral("videoList"));
    m_videoList->setAccessibleName(tr("Videos"));
    // Within the light band above the footer: a row of thumbnails and, when
    // they do not fit, a thin scroll bar under them.
    m_videoList->setFixedHeight(58);
    // Icon mode flowing left to right without wrapping keeps the clipped sections on one
    // horizontal row.
    m_videoList->setViewMode(QListView::IconMode);
    m_videoList->setFlow(QListView::LeftToRight);
    m_videoList->setWrapping(false);
    m_videoList->setMovement(QListView::Static);
    m_videoList->setSpacing(4);
    m_videoList->setIconSize(QSize(50, 40));
    m_videoList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_videoList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_videoList->setMaximumHeight(100);
    m_videoList->setFocusPolicy(Qt::NoFocus);
    m_videoList->setStyleSheet(QStringLiteral("QListWidget{border:0px; background:transparent;}"
                                              "QScrollBar:horizontal{height:10px;}"));

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("btnWidget"));
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_btnOK = new QPushButton(tr("OK"), buttons);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel = new QPushButton(tr("Cancel"), buttons);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnReset = new QPushButton(tr("Reset"), buttons);
    m_btnReset->setObjectName(QStringLiteral("btnReset"));
    m_btnClearAll = new QPushButton(tr("Clear All"), buttons);
    m_btnClearAll->setObjectName(QStringLiteral("btnClearAll"));
    for (QPushButton* button : {m_btnOK, m_btnCancel, m_btnReset, m_btnClearAll}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(footerButtonSheet());
        // Each button is at least 76 px wide, or the width its text needs, and at least 22 px
        // high, or the font height plus 6. For example, a 20 px font gives 26.
        button->setMinimumSize(std::max(76, TextFit::neededWidth(button)),
                               std::max(22, button->fontMetrics().height() + 6));
        buttonRow->addWidget(button);
    }

    // The times keep room for their longest text in the dialog's font.
    for (QLineEdit* edit : {m_editLeftPos, m_editRightPos}) {
        // Polishing first applies the style sheet, so the font measured below is the one the field
        // will draw with.
        edit->ensurePolished();
        edit->setFixedWidth(
            std::max(100, edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000")) + 12));
    }

    // The skin's heading band is 30 px high and its bottom edge 10 px.
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(5, 3, 0, 0);
    heading->addStrut(24);
    heading->addWidget(caption, 1, Qt::AlignVCenter);
    heading->addWidget(m_btnWinClose, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 7, 9);
    layout->setSpacing(0);
    layout->addLayout(heading);
    layout->addSpacing(2);
    layout->addWidget(m_playerWidget, 1);
    auto* lower = new QVBoxLayout;
    lower->setContentsMargins(5, 0, 2, 0);
    lower->setSpacing(0);
    lower->addWidget(m_chooser);
    lower->addWidget(controls);
    lower->addSpacing(6);
    lower->addWidget(m_videoList);
    lower->addSpacing(6);
    lower->addWidget(buttons, 0, Qt::AlignHCenter);
    layout->addLayout(lower);
}

void VideoTrimDialog::connectWidgets()
{
    connect(m_playTimer, &QTimer::timeout, this, &VideoTrimDialog::onPlayTimerTick);
    connect(m_btnStart, &QPushButton::clicked, this, &VideoTrimDialog::onBtnStartClicked);
    connect(m_btnStop, &QPushButton::clicked, this, &VideoTrimDialog::onBtnStopClicked);
    connect(m_btnForward, &QPushButton::clicked, this, &VideoTrimDialog::onBtnForwardClicked);
    connect(m_btnPlaySection, &QPushButton::clicked, this, &VideoTrimDialog::onBtnPlaySectionClicked);
    connect(m_btnSetLeftPos, &QPushButton::clicked, this, &VideoTrimDialog::onBtnLeftClicked);
    connect(m_btnSetRightPos, &QPushButton::clicked, this, &VideoTrimDialog::onBtnRightClicked);
    connect(m_btnClip, &QPushButton::clicked, this, &VideoTrimDialog::onBtnClipClicked);
    connect(m_btnReset, &QPushButton::clicked, this, &VideoTrimDialog::onBtnResetClicked);
    connect(m_btnOK, &QPushButton::clicked, this, &VideoTrimDialog::onBtnOKClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &VideoTrimDialog::onBtnCancelClicked);
    connect(m_btnWinClose, &QPushButton::clicked, this, &VideoTrimDialog::onBtnCancelClicked);
    connect(m_btnClearAll, &QPushButton::clicked, this, &VideoTrimDialog::onBtnClearAllClicked);
    // QDialog emits finished for both accept and reject, so onDlgFinished runs on every normal
    // ending.
    connect(this, &QDialog::finished, this, &VideoTrimDialog::onDlgFinished);
    connect(m_chooser, &VideoTrimDialogSectionChooser::sliderMoved, this, &VideoTrimDialog::onPlaySliderMoved);
    connect(m_chooser, &VideoTrimDialogSectionChooser::startValChanged, this, &VideoTrimDialog::onStartValCtrlChanged);
    connect(m_chooser, &VideoTrimDialogSectionChooser::endValChanged, this, &VideoTrimDialog::onEndValCtrlChanged);
    connect(m_chooser, &VideoTrimDialogSectionChooser::chooseStarted, this, &VideoTrimDialog::onChooseStart);
    connect(m_chooser, &VideoTrimDialogSectionChooser::chooseEnd, this, &VideoTrimDialog::onChooseEnd);
    // editingFinished also fires when a field loses focus, which is why the destructor disconnects
    // these two fields.
    connect(m_editLeftPos, &QLineEdit::editingFinished, this, &VideoTrimDialog::onStartEdited);
    connect(m_editRightPos, &QLineEdit::editingFinished, this, &VideoTrimDialog::onEndEdited);
}

// Only stored. startPlay opens the entry when the dialog is next shown and the player is stopped.
void VideoTrimDialog::setSection(const VideoBasicInfo& info)
{
    m_entry = info;
}

QList<VideoBasicInfo> VideoTrimDialog::clippedSections() const
{
    // Reads the list as it stands now, whereas sections() returns the copy OK made.
    QList<VideoBasicInfo> sections;
    for (int i = 0; i < m_videoList->count(); ++i)
        sections << m_videoList->item(i)->data(Qt::UserRole).value<VideoBasicInfo>();
    return sections;
}

qint64 VideoTrimDialog::entryLength() const
{
    // Widening before subtracting keeps a reversed entry from going negative. For example, msStart
    // 5000 and msEnd 3000 give 0.
    return std::max<qint64>(0, qint64(m_entry.msEnd) - qint64(m_entry.msStart));
}

qint64 VideoTrimDialog::msOfValue(int value) const
{
    // To the millisecond: an entry shorter than the slider has steps (or of
    // length 0) still seeks where the cursor points.
    const int maximum = std::max(1, m_chooser->slider()->maximum());
    // Multiplies before dividing, in 64 bits. For example, value 250 with maximum 1000 on a 90000
    // ms entry gives 250 * 90000 / 1000 = 22500.
    return qint64(std::clamp(value, 0, maximum)) * entryLength() / maximum;
}

void VideoTrimDialog::seekToValue(int value)
{
    // Passes the slider value's millisecond, found by msOfValue, to the player as a double.
    FFP_GetPlayer()->Seek(double(msOfValue(value)));
}

// Resets the labels and widens the pending span to the whole entry. Runs on show, on Stop and on
// Reset.
void VideoTrimDialog::showWholeEntry()
{
    m_lbTotalTime->setText(timeText(double(entryLength())));
    m_lbPlayTime->setText(QStringLiteral("00:00:00"));
    m_pendingStart = 0;
    m_pendingEnd = entryLength();
    showPending();
}

void VideoTrimDialog::showPending()
{
    // The pending fields start at -1 and are shown as 0 until something is marked.
    m_editLeftPos->setText(timeText(double(std::max<qint64>(0, m_pendingStart))));
    m_editRightPos->setText(timeText(double(std::max<qint64>(0, m_pendingEnd))));
    // Clip is enabled only for a span of at least one millisecond.
    m_btnClip->setEnabled(m_pendingEnd > m_pendingStart);
    // The cursor under the mouse stays where it is dragged to.
    if (m_dragging)
        return;
    const qint64 length = entryLength();
    const int maximum = m_chooser->slider()->maximum();
    // Both cursors go back to the slider's ends first, because each setter below is bounded by
    // where the other cursor currently sits.
    m_chooser->resetCursors();
    if (length <= 0)
        return;
    // End goes before start. After the reset the start cursor is at the far left, so the end can
    // be placed freely, and the start is then bounded by the new end. For example, on a 60000 ms
    // entry with maximum 1000, span 15000..45000 places the end at 750 and the start at 250.
    m_chooser->setEndCursorValue(int(std::max<qint64>(0, m_pendingEnd) * maximum / length));
    m_chooser->setStartCursorValue(int(std::max<qint64>(0, m_pendingStart) * maximum / length));
}

void VideoTrimDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window manager showing the dialog again (after a minimise) changes nothing.
    if (event->spontaneous())
        return;
    // The player is borrowed once. FFP_SetWndID returns the id it replaces, and onDlgFinished
    // passes that id back.
    if (!m_borrowed) {
        m_savedWindowId = FFP_SetWndID(m_playerWidget->windowId());
        m_borrowed = true;
    }
    // Gives the player the screen's current size before playback starts.
    FFP_GetPlayer()->SetInitSize(m_playerWidget->width(), m_playerWidget->height());
    startPlay();
    // Every non-spontaneous show starts with an empty strip and no results, so sections from an
    // earlier run are dropped.
    m_videoList->clear();
    m_results.clear();
    showWholeEntry();
}

bool VideoTrimDialog::event(QEvent* event)
{
    // The base class handles the event first. Only an UpdateRequest then also asks the player to
    // test and refresh this screen's window.
    const bool handled = QDialog::event(event);
    // The null check covers events delivered before buildWidgets has created the screen.
    if (event->type() == QEvent::UpdateRequest && m_playerWidget)
        FFP_TestAndRefresh(m_playerWidget->windowId());
    return handled;
}

// The timer starts in every case. If opening fails or the entry is empty, the next tick sees the
// stopped status and stops the timer again.
void VideoTrimDialog::startPlay()
{
    m_playTimer->start();
    CffmpegPlayer* player = FFP_GetPlayer();
    const int status = player->GetPlayStatus();
    if (status == PlayStatusStopped) {
        // encodeName converts the path to the local 8-bit form the player's char* interface takes.
        if (!player->OpenFile(QFile::encodeName(m_entry.filename).constData())) {
            qDebug("open trim file failed = [%s]", qPrintable(m_entry.filename));
            MessageBox::information(tr("warnning"), tr("selected video file is not a valid video file."));
            m_btnStart->setChecked(false);
            return;
        }
        // An entry of length 0 has nothing to play (the player would take it as "to the end").
        if (entryLength() <= 0) {
            m_btnStart->setChecked(false);
            return;
        }
        // Hands the player the entry's span in file time, so only that part plays.
        player->SetStartEndPos(m_entry.msStart, m_entry.msEnd);
        player->Play();
    } else if (status == PlayStatusPaused) {
        player->Play();
    } else {
        // Already playing, or some other status: the buttons are left as they are.
        return;
    }
    m_btnStart->setChecked(true);
    m_btnStop->setEnabled(true);
}

void VideoTrimDialog::stopPlay()
{
    // The pending span is widened to the whole entry before the timer and the player stop.
    showWholeEntry();
    m_playTimer->stop();
    FFP_GetPlayer()->Stop();
}

void VideoTrimDialog::pausePlay()
{
    FFP_GetPlayer()->Pause();
}

void VideoTrimDialog::onPlayTimerTick()
{
    // Each tick mirrors the player onto the controls and detects when playback has ended.
    CffmpegPlayer* player = FFP_GetPlayer();
    const double position = player->GetCurrentPosition();
    m_lbPlayTime->setText(timeText(position));
    QSlider* slider = m_chooser->slider();
    if (!slider->isSliderDown()) {
        const qint64 length = entryLength();
        // The slider is left alone while the user holds it. Otherwise the position is scaled over
        // the entry. For example, 30000 ms of 60000 with maximum 1000 gives 500.
        slider->setValue(length > 0 ? int(slider->maximum() * position / double(length)) : 0);
    }
    const int status = player->GetPlayStatus();
    // When playback ends or nothing is loaded, the play button unchecks and polling stops until
    // startPlay runs again.
    if (status == PlayStatusNone || status == PlayStatusStopped) {
        m_btnStart->setChecked(false);
        m_playTimer->stop();
    }
}

void VideoTrimDialog::onBtnStartClicked()
{
    // Toggles playback: pauses while playing, and otherwise lets startPlay resume or open the
    // entry.
    if (FFP_GetPlayer()->GetPlayStatus() == PlayStatusPlaying) {
        pausePlay();
        m_btnStart->setChecked(false);
        return;
    }
    startPlay();
}

void VideoTrimDialog::onBtnStopClicked()
{
    stopPlay();
    m_btnStart->setChecked(false);
}

void VideoTrimDialog::onBtnForwardClicked()
{
    QSlider* slider = m_chooser->slider();
    // The step is capped at the slider's maximum, so Forward near the end seeks to the entry's
    // last millisecond.
    seekToValue(std::min(slider->value() + kForwardStep, slider->maximum()));
}

void VideoTrimDialog::onPlaySliderMoved(int val)
{
    seekToValue(val);
}

void VideoTrimDialog::onBtnPlaySectionClicked()
{
    // A span not yet marked (-1) seeks to 0.
    FFP_GetPlayer()->Seek(double(std::max<qint64>(0, m_pendingStart)));
}

void VideoTrimDialog::onBtnLeftClicked()
{
    // The player's position is truncated to whole ms and marked as the new start.
    markStart(qint64(FFP_GetPlayer()->GetCurrentPosition()));
}

void VideoTrimDialog::onBtnRightClicked()
{
    markEnd(qint64(FFP_GetPlayer()->GetCurrentPosition()));
}

void VideoTrimDialog::markStart(qint64 ms)
{
    // Clamped to the entry. If the end would now lie before the start, the end moves to the
    // entry's end. For example, with length 60000 and end 10000, markStart(20000) gives
    // 20000..60000.
    m_pendingStart = std::clamp<qint64>(ms, 0, entryLength());
    if (m_pendingEnd < m_pendingStart)
        m_pendingEnd = entryLength();
    showPending();
}

void VideoTrimDialog::markEnd(qint64 ms)
{
    // If the end would lie before the start, the start drops to 0. For example, with start 20000,
    // markEnd(5000) gives 0..5000.
    m_pendingEnd = std::clamp<qint64>(ms, 0, entryLength());
    if (m_pendingEnd < m_pendingStart)
        m_pendingStart = 0;
    showPending();
}

// A dragged cursor marks where it points, whether or not the player is
// running to follow it there.
void VideoTrimDialog::onStartValCtrlChanged(int val)
{
    // m_dragging is set during a drag, so showPending updates the text fields but leaves the
    // cursor under the mouse alone.
    seekToValue(val);
    m_lbPlayTime->setText(timeText(double(msOfValue(val))));
    markStart(msOfValue(val));
}

void VideoTrimDialog::onEndValCtrlChanged(int val)
{
    seekToValue(val);
    m_lbPlayTime->setText(timeText(double(msOfValue(val))));
    markEnd(msOfValue(val));
}

// A typed time that is no time shows the pending value again.
void VideoTrimDialog::onStartEdited()
{
    // parseTimeText gives a negative value for text it cannot read.
    const qint64 ms = parseTimeText(m_editLeftPos->text());
    if (ms < 0) {
        showPending();
        return;
    }
    markStart(ms);
    // Only a typed start also seeks the player. A typed end just marks.
    FFP_GetPlayer()->Seek(double(m_pendingStart));
}

void VideoTrimDialog::onEndEdited()
{
    const qint64 ms = parseTimeText(m_editRightPos->text());
    if (ms < 0) {
        showPending();
        return;
    }
    markEnd(ms);
}

void VideoTrimDialog::onChooseStart()
{
    // Playback pauses for the whole drag, so the player's position stops moving the slider under
    // the cursor.
    m_dragging = true;
    FFP_GetPlayer()->Pause();
}

void VideoTrimDialog::onChooseEnd()
{
    m_dragging = false;
    // Ends the drag and resumes playback through startPlay. The cursors are not redrawn, since
    // they already sit where they were dragged.
    startPlay();
}

void VideoTrimDialog::onBtnClipClicked()
{
    // A span of nothing would become an entry that converts to nothing.
    if (m_pendingEnd <= m_pendingStart) {
        qDebug("clip refused = [%lld .. %lld]", m_pendingStart, m_pendingEnd);
        return;
    }
    VideoBasicInfo section(m_entry.filename);
    // The span is converted from entry time to file time. For example, entry 10000..70000 with
    // span 5000..20000 gives section 15000..30000, with the end capped at the entry's end.
    section.msStart = qint32(std::max<qint64>(0, m_entry.msStart + m_pendingStart));
    section.msEnd = qint32(std::min<qint64>(m_entry.msEnd, m_entry.msStart + m_pendingEnd));

    // The picture where the section starts (in the file's time).
    unsigned char* jpeg = nullptr;
    // GetThumbImage fills the buffer pointer and returns its length. The icon is built from it
    // only when both are set and the data loads as JPG.
    const int bytes = FFP_GetPlayer()->GetThumbImage(jpeg, section.msStart);
    QPixmap picture;
    // Without a picture the sound sign stands in, at the screen's own sharpness.
    const QIcon icon = bytes > 0 && jpeg && picture.loadFromData(jpeg, uint(bytes), "JPG")
                           ? QIcon(picture)
                           : QIcon(QStringLiteral(":/images/icon_audio.png"));

    auto* item = new QListWidgetItem(icon, QString());
    // The section travels in the item itself. clippedSections and OK read it back from
    // Qt::UserRole.
    item->setData(Qt::UserRole, QVariant::fromValue(section));
    item->setToolTip(QStringLiteral("%1 - %2").arg(timeText(section.msStart), timeText(section.msEnd)));
    m_videoList->addItem(item);
    m_videoList->scrollToItem(item);
}

void VideoTrimDialog::onBtnResetClicked()
{
    // Reset empties the strip but leaves m_results untouched, and puts the player and the pending
    // span back at the start.
    m_videoList->clear();
    FFP_GetPlayer()->Seek(0);
    showWholeEntry();
}

void VideoTrimDialog::onBtnClearAllClicked()
{
    // Clear All empties both the strip and the results, and leaves the player and the pending span
    // alone.
    m_results.clear();
    m_videoList->clear();
}

void VideoTrimDialog::onBtnOKClicked()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    // The player is stopped and the file closed before accept, so onDlgFinished only has the
    // window id left to hand back.
    player->Stop();
    player->CloseFile();
    m_results.clear();
    for (int i = 0; i < m_videoList->count(); ++i) {
        const VideoBasicInfo section = m_videoList->item(i)->data(Qt::UserRole).value<VideoBasicInfo>();
        qDebug("pFileInfo = [%p], filename = [%s], msStart = [%d], msEnd = [%d]", static_cast<void*>(m_videoList->item(i)),
               QFile::encodeName(section.filename).constData(), section.msStart, section.msEnd);
        m_results << section;
    }
    m_videoList->clear();
    // accept emits finished, which runs onDlgFinished.
    accept();
}

void VideoTrimDialog::onBtnCancelClicked()
{
    reject();
}

void VideoTrimDialog::reject()
{
    // The same teardown as OK, but no results are kept.
    CffmpegPlayer* player = FFP_GetPlayer();
    player->Stop();
    player->CloseFile();
    m_results.clear();
    m_videoList->clear();
    QDialog::reject();
}

void VideoTrimDialog::onDlgFinished(int result)
{
    Q_UNUSED(result);
    // Polling stops whatever the result.
    m_playTimer->stop();
    // Also reached from the destructor. Clearing m_borrowed keeps the window id from being handed
    // back twice.
    if (!m_borrowed)
        return;
    FFP_GetPlayer()->CloseFile();
    FFP_SetWndID(m_savedWindowId);
    m_borrowed = false;
}
