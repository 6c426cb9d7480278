/*
 * Runs one burn on a BurnThread owned by the dialog and shows its progress by polling the job
 * every 500 ms. exec prepares the job and, only when that succeeds, starts the thread and enters
 * the modal loop. The thread's started signal resets the bars and starts the timer; finished
 * re-enables OK and polls a last time. onTimeout reports the outcome once, guarded by m_reported,
 * which stopAndClose also sets. Escape and window close are refused while the thread runs, while
 * Cancel and the cross stop it, asking first when a disc rather than an image is being written.
 */
#include "burn/burningprogressdlg.h"

#include "burn/burnskin.h"
#include "burn/burnthread.h"
#include "util/messagebox.h"
#include "util/openfolder.h"
#include "window/skinneddialog.h"
#include "window/textfit.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

BurningProgressDlg::BurningProgressDlg(QWidget* parent)
    : QDialog(parent)
    , m_timer(new QTimer(this))
    , m_thread(new BurnThread(this))
{
    setObjectName(QStringLiteral("BurningProgressDlg"));
    BurnSkin::decorate(this, QStringLiteral(":/images/dialogs/burnCD/burn_cd_bkgnd.png"));
    // Appended to the sheet decorate has just set, so the bar rules join the skin's rules instead
    // of replacing them.
    setStyleSheet(styleSheet() + QStringLiteral(
        "QProgressBar{ border: 1px solid grey; border-radius: 5px;"
        " border-image: url(:/images/dialogs/burnCD/burn_cd_progress_bkgnd.png); }"
        "QProgressBar::chunk{ border-radius: 5px;"
        " border-image: url(:/images/dialogs/burnCD/burn_cd_progress_sub.png); }"));

    m_lbTitle = BurnSkin::makeTitle(this, tr("Burning in Progress"), QStringLiteral("label_3"));
    setWindowTitle(m_lbTitle->text());
    m_btnClose = SkinnedDialog::makeCloseButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_lbCreate = new QLabel(tr("Creating ISO:"), this);
    m_lbCreate->setObjectName(QStringLiteral("label"));
    m_lbBurn = new QLabel(tr("Burning To Disc:"), this);
    m_lbBurn->setObjectName(QStringLiteral("label_2"));
    m_progressCreateISO = new QProgressBar(this);
    m_progressCreateISO->setObjectName(QStringLiteral("progressCreateISO"));
    m_progressBurnDisc = new QProgressBar(this);
    m_progressBurnDisc->setObjectName(QStringLiteral("progressBurnDisc"));
    // The figures sit beside the bars: dark text on the blue chunk is hard to read.
    m_lbCreatePercent = new QLabel(this);
    m_lbBurnPercent = new QLabel(this);
    for (QProgressBar* bar : {m_progressCreateISO, m_progressBurnDisc}) {
        bar->setRange(0, 100);
        bar->setTextVisible(false);
        bar->setFixedHeight(20);
    }
    for (QLabel* percent : {m_lbCreatePercent, m_lbBurnPercent}) {
        percent->ensurePolished();
        // ensurePolished applies the style sheet first so fontMetrics measure the real font; the
        // width fits "100%" plus 4 px, keeping the column steady as the figures change.
        percent->setMinimumWidth(percent->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
        percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Connected before the setValue(0) calls below, so the percentage labels follow every change
    // of the bars from the start.
    connect(m_progressCreateISO, &QProgressBar::valueChanged, m_lbCreatePercent,
            [this](int value) { m_lbCreatePercent->setText(QStringLiteral("%1%").arg(value)); });
    connect(m_progressBurnDisc, &QProgressBar::valueChanged, m_lbBurnPercent,
            [this](int value) { m_lbBurnPercent->setText(QStringLiteral("%1%").arg(value)); });
    m_progressCreateISO->setValue(0);
    m_progressBurnDisc->setValue(0);
    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    QWidget* heading = SkinnedDialog::makeHeading(this, m_lbTitle, m_btnClose, 32);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(20, 18, 20, 18);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(16);
    grid->addWidget(m_lbCreate, 0, 0);
    grid->addWidget(m_progressCreateISO, 0, 1);
    grid->addWidget(m_lbCreatePercent, 0, 2);
    grid->addWidget(m_lbBurn, 1, 0);
    grid->addWidget(m_progressBurnDisc, 1, 1);
    grid->addWidget(m_lbBurnPercent, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* footer = new QWidget(this);
    footer->setFixedHeight(50);
    auto* buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(10, 0, 16, 0);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(footer);

    TextFit::fitDialog(this, {400, 200});

    // Progress is polled from the job rather than pushed by the thread; onTimeout reads it every
    // 500 ms.
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &BurningProgressDlg::onTimeout);
    connect(m_thread, &QThread::started, this, &BurningProgressDlg::onBurnStarted);
    connect(m_thread, &QThread::finished, this, &BurningProgressDlg::onBurnFinished);
    connect(m_btnOK, &QPushButton::clicked, this, &BurningProgressDlg::onBtnOKClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &BurningProgressDlg::onBtnCancelClicked);
    connect(m_btnClose, &QPushButton::clicked, this, &BurningProgressDlg::onBtnCloseClicked);
}

BurningProgressDlg::~BurningProgressDlg()
{
    // The thread's own destructor stops the job; it must end before the bars go.
    delete m_thread;
}

int BurningProgressDlg::exec(const QString& filepath, const DiscBurnJob::Target& target, const QVariant& speed,
                             const QString& strLabel)
{
    if (target.isImage())
        m_lbBurn->setText(tr("Writing Image:"));
    // The speed arrives as the combo's data and is converted with toInt here.
    if (!m_thread->prepareBurn(filepath, target, strLabel, speed.toInt())) {
        showFailure(m_thread->job().failureReason());
        return QDialog::Rejected;
    }
    // Started only when not already running; the modal loop below then waits for OK, Cancel or the
    // cross.
    if (!m_thread->isRunning())
        m_thread->start(QThread::InheritPriority);
    return QDialog::exec();
}

void BurningProgressDlg::showFailure(const QString& reason)
{
    // An empty reason gives the generic line alone; otherwise the reason follows on a second line.
    MessageBox::critical(tr("Error"), reason.isEmpty()
                                          ? tr("Burning failed.")
                                          : tr("Burning failed.") + QStringLiteral("\n") + reason);
}

void BurningProgressDlg::onBurnStarted()
{
    m_progressCreateISO->setValue(0);
    m_progressBurnDisc->setValue(0);
    m_timer->start();
    // OK stays disabled until onBurnFinished, so it cannot close the dialog while the thread runs.
    m_btnOK->setEnabled(false);
}

void BurningProgressDlg::onTimeout()
{
    const DiscBurnJob& job = m_thread->job();
    // Authoring progress is scaled from a fraction, e.g. 0.37 becomes 37, while burning progress
    // is taken as a percentage and truncated.
    const int created = int(job.authoringProgress() * 100);
    // A finished, successful burn shows 100 even if the last reported burning figure was lower,
    // e.g. 98.
    const int burnt = job.burnDone() == 1 && job.burnResult() == DiscBurnJob::Succeeded ? 100
                                                                                       : int(job.burningProgress());
    m_progressCreateISO->setValue(created);
    m_progressBurnDisc->setValue(burnt);
    qDebug("burn progress = [%d] [%d]", created, burnt);
    // The bars update on every tick, but the outcome is handled once, and only after the job says
    // it is done.
    if (m_reported || job.burnDone() != 1)
        return;
    switch (job.burnResult()) {
    case DiscBurnJob::Failed:
        // m_reported and the stopped timer keep the message box's nested event loop from reporting
        // the outcome a second time.
        m_reported = true;
        m_timer->stop();
        showFailure(job.failureReason());
        // Waits for the thread to end before the dialog closes with Rejected.
        m_thread->wait();
        done(QDialog::Rejected);
        break;
    case DiscBurnJob::Succeeded:
        m_reported = true;
        m_timer->stop();
        // The image takes a free name when the chosen one was taken meanwhile.
        {
            const QString image = job.writtenImage();
            const QString text = image == job.target().imageFile
                                     ? tr("The disc was burned.")
                                     : tr("The disc was burned.") + QStringLiteral("\n") + image;
            // An image file can be shown in its folder.
            if (MessageBox::finished(tr("Success"), text,
                                     image.isEmpty() ? QStringList() : QStringList{tr("Open Folder")}) ==
                QMessageBox::Open)
                openFolder(QFileInfo(image).absolutePath());
        }
        // Success leaves the dialog open; OK closes it once the thread has finished.
        break;
    default:
        // Other results are neither reported nor stop the timer; the next tick checks again.
        break;
    }
}

void BurningProgressDlg::onBurnFinished()
{
    m_btnOK->setEnabled(true);
    // The last values are shown even when the thread ended between two ticks.
    if (!m_reported)
        onTimeout();
}

void BurningProgressDlg::onBtnOKClicked()
{
    // Clicks while the thread runs are ignored.
    if (!m_thread->isRunning())
        done(QDialog::Accepted);
}

void BurningProgressDlg::stopAndClose()
{
    // A disc stopped while it is written cannot be used again: one click must not do that.
    if (m_thread->isRunning() && m_thread->job().isWriting() && !m_thread->job().target().isImage() &&
        !MessageBox::question(
            tr("Stop Burning"),
            tr("The disc is being written. Stopping now leaves a write-once disc unusable.\n"
               "Stop the burn all the same?")))
        return;
    // The timer stops before the wait, so no poll runs on a job being torn down.
    m_timer->stop();
    if (m_thread->isRunning()) {
        m_thread->stopBurn();
        m_thread->wait();
    }
    // Set so the finished signal from the stopped thread does not trigger onTimeout and report an
    // outcome after the user stopped the burn.
    m_reported = true;
    done(QDialog::Rejected);
}

void BurningProgressDlg::onBtnCancelClicked()
{
    stopAndClose();
}

void BurningProgressDlg::onBtnCloseClicked()
{
    stopAndClose();
}

void BurningProgressDlg::reject()
{
    if (!m_thread->isRunning())
        QDialog::reject();
}

void BurningProgressDlg::closeEvent(QCloseEvent* event)
{
    // Refused while burning, in the same way as reject; after the thread ends the close proceeds
    // normally.
    if (m_thread->isRunning())
        event->ignore();
    else
        QDialog::closeEvent(event);
}
