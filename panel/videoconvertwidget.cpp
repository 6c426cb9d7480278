/*
 * Builds and runs the conversion panel: profile and output fields, a progress bar with speed and
 * time lines, and a start button that also stops. A click goes to the merge thread, to a queue of
 * several entries, or to a single-entry queue run, and m_work records which one so the timer and
 * end handlers read the right source. A 250 ms timer polls progress while work runs. When it ends,
 * reportEnd or onQueueFinished restores the controls, may quit or shut down as the post-task
 * setting says, and shows the outcome.
 */
#include "panel/videoconvertwidget.h"

#include "burn/burningdialog.h"
#include "config/videouserconfig.h"
#include "convert/editfilters.h"
#include "engine/conitunes.h"
#include "joblist/failurereason.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "panel/convertsource.h"
#include "panel/videoconvertqueue.h"
#include "panel/videomergewrapper.h"
#include "profiles/advanceddialog.h"
#include "profiles/profileedit.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/messagebox.h"
#include "util/openfolder.h"
#include "util/shutdown.h"
#include "util/timetext.h"
#include "window/browselineedit.h"
#include "window/textfit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A function-local static, so a call set through setQuitCall holds for the whole program and is
// shared by every panel.
VideoConvertWidget::QuitCall& quitCall()
{
    static VideoConvertWidget::QuitCall call;
    return call;
}

// Quits through the stored call when one is set; otherwise it ends the event loop with code 0.
void quitApplication()
{
    if (quitCall())
        quitCall()();
    else
        QCoreApplication::exit(0);
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setMinimumHeight(20);
    return label;
}

} // namespace

VideoConvertWidget::VideoConvertWidget(VideoListWidget* listView, QWidget* parent)
    : QWidget(parent)
    , m_listView(listView)
{
    setObjectName(QStringLiteral("convertWidget"));
    setAttribute(Qt::WA_StyledBackground, true);
    // At least the designed height; taller when the desktop's font is larger.
    setMinimumHeight(115);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont panelFont(QStringLiteral("Arial"));
    // The panel font never goes below 9 points: a desktop font of 8 points gives 9, and one of 11
    // gives 11.
    panelFont.setPointSizeF(std::max(9.0, QApplication::font().pointSizeF()));
    setFont(panelFont);
    setStyleSheet(QStringLiteral(
        "#convertWidget{background-image: url(:/images/20120707133444.png);} "
        "QPushButton{border-image: url(:/images/bigbutter1.png); } "
        "QPushButton:hover{ border-image: url(:/images/bigbutter2.png);} "
        "QPushButton:pressed{  border-image: url(:/images/bigbutter3.png);}"));
    // The form must exist before the fields below are filled and connected.
    buildForm();

    m_timer = new QTimer(this);
    // The progress poll: onTimerTick runs every 250 ms while work runs.
    m_timer->setInterval(250);
    m_mergeThread = new VideoMergeWrapper(this);
    m_queue = new VideoConvertQueue(this);

    VideoUserConfig* config = VideoUserConfig::instance();
    VideoProfileUserConfig* profiles = VideoProfileUserConfig::instance();
    m_editOutputPath->setText(config->convertOutputDirectory());
    setProfileFormatName(profiles->currentProfile().name());

    connect(m_timer, &QTimer::timeout, this, &VideoConvertWidget::onTimerTick);
    connect(m_mergeThread, &QThread::started, this, &VideoConvertWidget::onMergeStarted);
    connect(m_mergeThread, &QThread::finished, this, &VideoConvertWidget::onMergeFinished);
    connect(m_queue, &VideoConvertQueue::finished, this, &VideoConvertWidget::onQueueFinished);
    connect(m_btnEditProfile, &QPushButton::clicked, this, &VideoConvertWidget::onBtnEditProfileClicked);
    connect(m_btnBrowse, &QPushButton::clicked, this, &VideoConvertWidget::onBtnBrowseOutputPathClicked);
    connect(m_btnStartConvert, &QPushButton::clicked, this, &VideoConvertWidget::onBtnStartConvertClicked);
    connect(m_btnOutPhone, &QPushButton::clicked, this, &VideoConvertWidget::onBtnOutPhoneClicked);
    // Every edit of the field goes straight to the stored setting.
    connect(m_editOutputPath, &QLineEdit::textChanged, config, &VideoUserConfig::setConvertOutputDirectory);
    // The field shows the stored folder whoever changes it (the settings dialog too).
    connect(config, &VideoUserConfig::convertOutputDirectoryChanged, this, [this](const QString& folder) {
        // Skips setText when the text already matches, so a change typed here and echoed back by
        // the setting does not set the field a second time.
        if (m_editOutputPath->text() != folder)
            m_editOutputPath->setText(folder);
    });
    // There are two overloads of currentProfileChanged: the name fills the profile field, and the
    // whole profile decides the media-library button.
    connect(profiles, qOverload<QString>(&VideoProfileUserConfig::currentProfileChanged), this,
            &VideoConvertWidget::setProfileFormatName);
    connect(profiles, qOverload<VideoProfileFormatUserConfig>(&VideoProfileUserConfig::currentProfileChanged),
            this, &VideoConvertWidget::onCurrentProfileChanged);
    // The merge hint depends on the switch, the list size and the selection, so each of the three
    // refreshes it.
    connect(config, &VideoUserConfig::mergeStatusChanged, this, &VideoConvertWidget::showMergeHint);
    connect(VideoInfoManager::instance(), &VideoInfoManager::videoCountChanged, this,
            &VideoConvertWidget::showMergeHint);
    if (m_listView)
        connect(m_listView, &VideoListWidget::selectionChanged, this, &VideoConvertWidget::showMergeHint);
    // Called once here, so the tool tip is right before any of those signals fire.
    showMergeHint();
    // Quitting from the tray never asks; the work still has to end first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &VideoConvertWidget::stopAndWait);
}

VideoConvertWidget::~VideoConvertWidget()
{
    // The thread's own finished() must not reach a half-destroyed panel.
    disconnect(m_mergeThread, nullptr, this, nullptr);
    disconnect(m_queue, nullptr, this, nullptr);
    // Stops whatever is running, merge or queue, the same way the quit path does.
    stopAndWait();
}

void VideoConvertWidget::buildForm()
{
    m_profileEdit = new ProfileEdit(this);
    m_profileEdit->setObjectName(QStringLiteral("profileEdit"));
    m_profileEdit->setMinimumHeight(20);
    m_profileEdit->setMinimumWidth(300);
    m_btnEditProfile = new QPushButton(tr("Edit Profile"), this);
    m_btnEditProfile->setObjectName(QStringLiteral("btnEditProfile"));
    m_btnEditProfile->setFixedSize(120, 23);

    m_editOutputPath = new BrowseLineEdit(this);
    m_editOutputPath->setObjectName(QStringLiteral("editOutputPath"));
    m_editOutputPath->setMinimumHeight(20);
    m_btnBrowse = new QPushButton(tr("Browse"), this);
    m_btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    m_btnBrowse->setFixedSize(75, 23);
    m_btnOpenOutput = new QPushButton(tr("Open"), this);
    m_btnOpenOutput->setObjectName(QStringLiteral("btnOpenOutput"));
    m_btnOpenOutput->setFixedSize(75, 23);
    m_btnOutPhone = new QPushButton(this);
    m_btnOutPhone->setObjectName(QStringLiteral("btnOutPhone"));
    m_btnOutPhone->setCheckable(true);
    m_btnOutPhone->setToolTip(tr("Output To Media Library"));
    m_btnOutPhone->setFixedSize(74, 22);
    m_btnOutPhone->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/images/mainwindow/iphone_normal.png);}"
        "QPushButton:hover{border-image: url(:/images/mainwindow/iphone_hover.png);}"
        "QPushButton:pressed{border-image: url(:/images/mainwindow/iphone_pressed.png);}"
        "QPushButton:disabled{border-image: url(:/images/mainwindow/iphone_disable.png);}"
        "QPushButton:checked{border-image: url(:/images/mainwindow/iphone_checked_normal.png);}"
        "QPushButton:checked:hover{border-image: url(:/images/mainwindow/iphone_checked_hover.png);}"
        "QPushButton:checked:pressed{border-image: url(:/images/mainwindow/iphone_checked_pressed.png);}"
        "QPushButton:checked:disabled{border-image: url(:/images/mainwindow/iphone_checked_disable.png);}"));
    // Kept hidden, although onCurrentProfileChanged still keeps its enabled and checked state in
    // step with the profile.
    m_btnOutPhone->hide();

    m_lbPercent = new QLabel(QStringLiteral("0%"), this);
    m_lbPercent->setObjectName(QStringLiteral("lbPercent"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setFixedHeight(10);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_lbTimeCost = new QLabel(QStringLiteral("00:00:00"), this);
    m_lbTimeCost->setObjectName(QStringLiteral("lbTimeCost"));
    m_lbTimeCost->setStyleSheet(QStringLiteral("color: #14612a;"));
    m_lbSpeed = new QLabel(this);
    m_lbSpeed->setObjectName(QStringLiteral("lbSpeed"));
    m_lbSpeed->setStyleSheet(QStringLiteral("color: #14612a;"));
    // Apart from the "time cost:" caption that follows it. It takes the room
    // there is and never widens the window.
    m_lbSpeed->setContentsMargins(0, 0, 12, 0);
    m_lbSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Ignored horizontally, so the speed line's text does not set the panel's width;
    // showQueueFigures drops parts to fit the width it gets.
    m_lbSpeed->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_btnStartConvert = new QPushButton(tr("Start Convert"), this);
    m_btnStartConvert->setObjectName(QStringLiteral("btnStartConvert"));
    QFont startFont(QStringLiteral("Arial"));
    // Three points above the panel font, which is at least 9, so this is at least 12.
    startFont.setPointSizeF(font().pointSizeF() + 3);
    startFont.setBold(true);
    m_btnStartConvert->setFont(startFont);
    // The caption starts right of the arrow (60 px) and grows with the font.
    const QFontMetrics startMetrics(startFont);
    // Example: a caption 140 px wide gives max(183, 60 + 140 + 16) = 216 px; a font 20 px tall
    // keeps the 54 px minimum height, since 20 + 24 is only 44.
    m_btnStartConvert->setFixedSize(
        std::max(183, 60 + startMetrics.horizontalAdvance(m_btnStartConvert->text()) + 16),
        std::max(54, startMetrics.height() + 24));
    m_btnStartConvert->setStyleSheet(QStringLiteral(
        "QPushButton{ color:white; padding-left:60px; "
        "border-image: url(:/images/mainwindow/btn_start_convert_normal.png); }"
        "QPushButton:hover{ border-image: url(:/images/mainwindow/btn_start_convert_hover.png); }"
        "QPushButton:pressed{ border-image: url(:/images/mainwindow/btn_start_convert_pressed.png); }"));

    // Clicking a button does not take focus from the field being edited.
    for (QPushButton* button : {m_btnEditProfile, m_btnBrowse, m_btnOpenOutput, m_btnOutPhone, m_btnStartConvert})
        button->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* button : {m_btnEditProfile, m_btnBrowse, m_btnOpenOutput})
        TextFit::widenButton(button);

    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(fieldLabel(tr("Profile:"), this));
    profileRow->addWidget(m_profileEdit);
    profileRow->addWidget(m_btnEditProfile);
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(fieldLabel(tr("Output:"), this));
    outputRow->addWidget(m_editOutputPath);
    outputRow->addWidget(m_btnBrowse);
    outputRow->addWidget(m_btnOpenOutput);
    outputRow->addWidget(m_btnOutPhone);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(new QLabel(tr("Progress:"), this));
    progressRow->addWidget(m_lbPercent);
    progressRow->addStretch();
    auto* timeGrid = new QGridLayout;
    timeGrid->addWidget(m_progressBar, 0, 0, 1, 3);
    timeGrid->addWidget(m_lbSpeed, 1, 0);
    timeGrid->addWidget(new QLabel(tr("time cost:"), this), 1, 1, Qt::AlignRight);
    timeGrid->addWidget(m_lbTimeCost, 1, 2);
    // Column 0 takes the spare width, which pushes the caption and the time to the right.
    timeGrid->setColumnStretch(0, 1);

    auto* box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    box->addLayout(profileRow);
    box->addLayout(outputRow);
    box->addLayout(progressRow);
    box->addLayout(timeGrid);

    // The fields take the room a wider window gives; the start button keeps its place.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 0);
    layout->addLayout(box, 1);
    layout->addSpacing(24);
    layout->addWidget(m_btnStartConvert);
    layout->addSpacing(12);
}

// Replaces the call used by the quit-after-conversion action; an empty call falls back to exiting
// the event loop.
void VideoConvertWidget::setQuitCall(QuitCall call)
{
    quitCall() = std::move(call);
}

bool VideoConvertWidget::isBusy() const
{
    // Busy while either the merge thread or the queue runs; a single conversion counts here
    // because it runs through the queue.
    return m_mergeThread->isRunning() || m_queue->isRunning();
}

bool VideoConvertWidget::isQueueRunning() const
{
    // A single conversion runs through the queue too, but keeps the list as it was.
    return m_queue->isRunning() && m_work == Work::Queue;
}

QString VideoConvertWidget::outputFolderText() const
{
    return m_editOutputPath->text();
}

// True when the window may close, either because nothing runs or because the user agreed to stop
// the work and it was stopped; false when the user wants the work to go on.
bool VideoConvertWidget::confirmClose()
{
    if (!isBusy())
        return true;
    if (!MessageBox::question(tr("Warning"), tr("A conversion is in progress. Stop it?")))
        return false;
    stopAndWait();
    return true;
}

void VideoConvertWidget::stopAndWait()
{
    // The merge thread is stopped and waited for first, then the queue is told to stop.
    m_mergeThread->stopAndWait();
    m_queue->queue()->stop();
}

void VideoConvertWidget::setProfileFormatName(QString name)
{
    m_profileEdit->setText(name);
}

void VideoConvertWidget::onCurrentProfileChanged(VideoProfileFormatUserConfig profile)
{
    VideoUserConfig* config = VideoUserConfig::instance();
    // The media-library button is usable only when both checks pass. Otherwise it is disabled and
    // also unchecked, with the setting cleared, so a disabled button cannot keep that output
    // switched on.
    if (VideoProfileUserConfig::instance()->isAppleProfile(profile) && VideoUserConfig::isItunesInstalled()) {
        m_btnOutPhone->setEnabled(true);
        return;
    }
    m_btnOutPhone->setEnabled(false);
    if (m_btnOutPhone->isChecked()) {
        m_btnOutPhone->setChecked(false);
        config->setOutputToItunes(false);
    }
}

void VideoConvertWidget::onBtnOutPhoneClicked(bool on)
{
    VideoUserConfig::instance()->setOutputToItunes(on);
}

void VideoConvertWidget::onBtnEditProfileClicked()
{
    VideoProfileUserConfig* profiles = VideoProfileUserConfig::instance();
    const VideoProfileFormatUserConfig profile = profiles->currentProfile();
    if (!profile.isValid()) {
        MessageBox::warning(tr("Error"), tr("Please select a profile first."));
        return;
    }
    // Created once, parented to the window, and reused by later clicks; its customize request is
    // passed on as the panel's own signal.
    if (!m_advancedDialog) {
        m_advancedDialog = new AdvancedDialog(window());
        connect(m_advancedDialog, &AdvancedDialog::customizeRequested, this,
                &VideoConvertWidget::profileCustomizeRequested);
    }
    m_advancedDialog->setProfile(profile);
    // The rates shown are those the selected entry would get.
    const EncodeSource source = encodeSourceAt(m_listView ? m_listView->firstSelectedRow() : -1);
    m_advancedDialog->setSource(source.size, source.frameRate);
    // Only an accepted dialog changes the current profile; cancelling keeps the old one.
    if (m_advancedDialog->exec() == QDialog::Accepted)
        profiles->setCurrentProfile(m_advancedDialog->profile());
}

void VideoConvertWidget::onBtnBrowseOutputPathClicked()
{
    const QString folder = QFileDialog::getExistingDirectory(nullptr, tr("Select Output Directory"),
                                                             m_editOutputPath->text(), QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string and the field stays as it is; a chosen folder
    // also reaches the setting through textChanged.
    if (!folder.isEmpty())
        m_editOutputPath->setText(folder);
}

bool VideoConvertWidget::readyToStart()
{
    // The profile is checked before the list, so when both are missing the user is told about the
    // format first.
    if (!VideoProfileUserConfig::instance()->currentProfile().isValid()) {
        MessageBox::warning(tr("Error"), tr("Please Select a format first."));
        return false;
    }
    if (VideoInfoManager::instance()->count() == 0) {
        MessageBox::warning(tr("Error"), tr("Please Add File First."));
        return false;
    }
    return true;
}

void VideoConvertWidget::onBtnStartConvertClicked()
{
    // The same button stops: while work runs, a click stops it and starts nothing new.
    if (isBusy()) {
        stopAndWait();
        return;
    }

    if (!readyToStart())
        return;
    VideoUserConfig* config = VideoUserConfig::instance();
    VideoInfoManager* manager = VideoInfoManager::instance();
    const int row = m_listView ? m_listView->firstSelectedRow() : -1;
    // Without merge, a selected row with a non-blank file name is required; the merge path picks
    // its own rows, so it skips this check.
    if (!config->isMerge() && manager->fileNameAt(row).trimmed().isEmpty()) {
        MessageBox::warning(tr("Error"), tr("Please Select a File First."));
        return;
    }
    // Routing example: with merge off, two selected rows go to convertRows and one goes to
    // startConversion; with merge on, a list of 3 entries is merged, while a list of 1 converts
    // entry 0.
    if (config->isMerge() && manager->count() > 1) {
        startMerge();
        return;
    }
    // Several selected rows are converted as Convert Selected does.
    const QList<int> selected = m_listView ? m_listView->selectedRows() : QList<int>();
    if (!config->isMerge() && selected.size() > 1) {
        convertRows(selected);
        return;
    }
    // A merge switch left on with a single entry converts that entry.
    startConversion(config->isMerge() ? 0 : row);
}

// Returns the absolute folder to write into, or an empty string once the user has been told or
// asked why not; callers stop on empty.
QString VideoConvertWidget::outputFolder()
{
    const QString typed = m_editOutputPath->text().trimmed();
    if (typed.isEmpty()) {
        MessageBox::warning(tr("Error"), tr("Please select a output directory first."));
        return {};
    }
    // Never write anywhere but where the user asked: a folder that is not
    // there is created when the user agrees, otherwise nothing is converted.
    const QFileInfo folder(typed);
    // A path that names an existing file cannot hold outputs, so it is refused.
    if (folder.exists() && !folder.isDir()) {
        MessageBox::critical(tr("Error"), tr("The output folder \"%1\" is a file, not a folder.").arg(typed));
        return {};
    }
    if (!folder.exists()) {
        // The desktop's Videos folder, the default, is made without asking.
        if (!VideoUserConfig::isStandardFolder(typed) &&
            !MessageBox::question(tr("Warning"),
                                  tr("The output folder \"%1\" does not exist. Create it?").arg(typed)))
            return {};
        // mkpath also creates every missing parent folder; if it fails, the error is reported and
        // the start stops.
        if (!QDir().mkpath(typed)) {
            qDebug("cannot create output folder = [%s]", qPrintable(typed));
            MessageBox::critical(tr("Error"), tr("The output folder \"%1\" cannot be created.").arg(typed));
            return {};
        }
    }
    const QString absolute = folder.absoluteFilePath();
    // The absolute form is stored, so a relative path typed in the field is saved resolved against
    // the working directory.
    VideoUserConfig::instance()->setConvertOutputDirectory(absolute);
    return absolute;
}

void VideoConvertWidget::startConversion(int row)
{
    EncodeInfo encode;
    // This encode info serves only to check the profile and to learn whether it writes a disc;
    // each job builds its own in prepare.
    if (!buildEncodeInfo(&encode, row)) {
        MessageBox::warning(tr("Error"), tr("Please Select a format first."));
        return;
    }
    const VideoInfo* listed = VideoInfoManager::instance()->entryAt(row);
    if (!listed || listed->filename.isEmpty()) {
        MessageBox::warning(tr("Error"), tr("Please select a video or audio file first."));
        return;
    }
    // One entry through the queue: the row's status and the speed line
    // behave as in any other run.
    startQueue({row}, Work::Single, encode.dvd != 0);
}

void VideoConvertWidget::setControlsEnabled(bool enabled)
{
    m_profileEdit->setEnabled(enabled);
    m_btnEditProfile->setEnabled(enabled);
    m_btnBrowse->setEnabled(enabled);
    // While work runs, the start button reads Stop Convert, which matches its stop role in
    // onBtnStartConvertClicked.
    m_btnStartConvert->setText(enabled ? tr("Start Convert") : tr("Stop Convert"));
}

void VideoConvertWidget::onConvertStarted()
{
    // Shared start handling for queue and merge runs: controls locked, poll started, bar and clock
    // reset, and convertStatusChanged(true) emitted.
    setControlsEnabled(false);
    m_timer->start();
    showProgress(0);
    m_clock.start();
    m_lbTimeCost->setText(timeText(0));
    m_lbSpeed->clear();
    emit convertStatusChanged(true);
}

void VideoConvertWidget::showProgress(double progress)
{
    // Truncated, not rounded: 0.999 shows 99%, so 100% appears only when progress reaches 1.
    const int percent = int(progress * 100);
    m_progressBar->setValue(percent);
    m_lbPercent->setText(QStringLiteral("%1%").arg(percent));
    emit progressShown(percent);
}

void VideoConvertWidget::onTimerTick()
{
    // Read even when the thread has just ended, so the bar does not drop back
    // to 0 before the end handler shows the result.
    double progress = 0;
    // m_work picks the source: the merger's own progress for a merge, and the queue's figures for
    // anything else.
    if (m_work == Work::Merge) {
        progress = m_mergeThread->merger()->progress();
    } else {
        ConvertQueue* queue = m_queue->queue();
        queue->tick();
        const QueueFigures figures = queue->figures();
        // Capped at 0.99, so a running queue never shows 100%; the end handler sets 1 once the
        // result is known.
        progress = std::min(figures.progress, 0.99);
        showQueueFigures(figures, false);
    }
    showProgress(progress);
    m_lbTimeCost->setText(timeText(double(m_clock.elapsed())));
}

const CFFmpegTranscode* VideoConvertWidget::transcoder() const
{
    return m_queue->queue()->lastTranscoder();
}

bool VideoConvertWidget::runPostTaskAction(int status)
{
    // Only a successful or a failed ending (2 or 4) triggers the action; a stopped run never quits
    // or shuts down.
    if (status != 2 && status != 4)
        return false;
    const int action = VideoUserConfig::instance()->postTaskAction();
    // Action 1 quits, so no end dialog is shown. Action 2 calls shutdownComputer and, when that
    // returns false, falls through so the usual dialog still appears.
    if (action == 1) {
        quitApplication();
        return true;
    }
    if (action == 2) {
        if (shutdownComputer())
            return true;
        // Without the power-off the user still has to learn how the work ended.
        qDebug("post task shutdown refused, status = [%d]", status);
    }
    return false;
}

// Ends a merge or a single conversion: status 2 is success, 3 stopped and 4 failed. reason is
// turned into user wording by conversionFailureReason, and written is the path actually used.
void VideoConvertWidget::reportEnd(int status, bool merged, const QString& reason, const QString& written,
                                   const QStringList& warnings)
{
    setControlsEnabled(true);
    m_timer->stop();
    qDebug("convert status = [%d] in [%s:%d]", status, "panel/videoconvertwidget", __LINE__);
    // The name may have been taken during the run; the file went to the next free one.
    if (status == 2 && !written.isEmpty())
        m_lastOutputPath = written;

    if (!runPostTaskAction(status)) {
        switch (status) {
        case 2:
            showProgress(1);
            if (m_lastWasDisc) {
                showCompletedDisc(warnings);
            } else {
                // Sent to the media library only for a single conversion with that output switched
                // on, never for a merge.
                if (!merged && VideoProfileUserConfig::instance()->effectiveOutputToItunes())
                    CConItunes().AddToItunes(QFile::encodeName(QDir::toNativeSeparators(m_lastOutputPath)).constData());
                // An output that differs from what was asked says how.
                QString text = tr("Convert Finished.");
                for (const QString& warning : warnings)
                    text += QStringLiteral("\n\n") + warning;
                if (MessageBox::finished(tr("Convert Finished"), text, {tr("Open Folder")}) ==
                    QMessageBox::Open)
                    openFolder(QFileInfo(m_lastOutputPath).absolutePath());
            }
            break;
        case 3:
            // merged only changes the dialog titles and texts.
            if (merged)
                MessageBox::information(tr("Merge Aborted"), tr("Merge Aborted."));
            else
                MessageBox::information(tr("Convert Aborted"), tr("Convert Aborted."));
            showProgress(0);
            break;
        case 4: {
            // The raw reason goes to the debug log, and the user-facing wording from
            // conversionFailureReason goes to the dialog.
            qDebug("%s failed = [%s]", merged ? "merge" : "convert", qPrintable(reason));
            const QString why = QStringLiteral("\n\n") + conversionFailureReason(reason);
            if (merged)
                MessageBox::critical(tr("Merge Failed"), tr("Merge Failed.") + why);
            else
                MessageBox::critical(tr("Convert Failed"), tr("Convert Failed.") + why);
            showProgress(0);
            break;
        }
        default:
            break;
        }
    }
    // Emitted after every ending, including one handled by the post-task action.
    emit convertStatusChanged(false);
}

// The end dialog for a disc profile: besides opening the folder, it offers to burn the written
// output.
void VideoConvertWidget::showCompletedDisc(const QStringList& warnings)
{
    QString text = tr("Convert Finished.");
    for (const QString& warning : warnings)
        text += QStringLiteral("\n\n") + warning;
    const QMessageBox::StandardButton chosen =
        MessageBox::finished(tr("Convert Finished"), text, {tr("Open Folder"), tr("Burn to Disc")});
    if (chosen == QMessageBox::Open) {
        openFolder(QFileInfo(m_lastOutputPath).absolutePath());
    } else if (chosen == QMessageBox::Apply) {
        // Shown modally on the stack, so the burn dialog runs to its end before this method
        // returns.
        BurningDialog burning;
        burning.setBurnSource(m_lastOutputPath);
        burning.exec();
    }
}
