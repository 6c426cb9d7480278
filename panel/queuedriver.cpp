// The conversion panel's queue driver: the members of VideoConvertWidget that
// run entries through the queue, each into its own file, and report the run.
#include "panel/videoconvertwidget.h"

#include "config/videouserconfig.h"
#include "convert/queuepolicy.h"
#include "joblist/failurereason.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "panel/videoconvertqueue.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/desktopnotification.h"
#include "util/messagebox.h"
#include "util/openfolder.h"
#include "util/timetext.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cmath>

// Converts every entry that is not yet written; when all of them are written, the user is asked
// before the whole list runs again. Entries added to the list during this run join it.
void VideoConvertWidget::onConvertAll()
{
    if (isBusy() || !readyToStart())
        return;
    // What is already written is not written again unless the user says so.
    VideoInfoManager* manager = VideoInfoManager::instance();
    QList<int> rows;
    for (int row = 0; row < manager->count(); ++row) {
        if (!manager->entryAt(row)->convertState.isWritten())
            rows.append(row);
    }
    if (rows.isEmpty()) {
        // Answering no leaves the run unstarted; answering yes queues every row, for example all 4
        // rows of a 4-entry list.
        if (!MessageBox::question(tr("Convert All"), tr("Convert all %1 files again?").arg(manager->count())))
            return;
        for (int row = 0; row < manager->count(); ++row)
            rows.append(row);
    }
    startQueue(rows, Work::Queue, false, true);
}

// Converts the given rows, each into its own file; an empty list of rows is refused with a
// message.
void VideoConvertWidget::convertRows(const QList<int>& rows)
{
    if (isBusy() || !readyToStart())
        return;
    if (rows.isEmpty()) {
        MessageBox::warning(tr("Error"), tr("Please Select a File First."));
        return;
    }
    startQueue(rows, Work::Queue, false);
}

// The output folder is checked, and possibly created, before anything else; if that fails, the
// start ends there.
void VideoConvertWidget::startQueue(const QList<int>& rows, Work work, bool disc, bool takeNewEntries)
{
    const QString folder = outputFolder();
    if (folder.isEmpty())
        return;
    VideoUserConfig* config = VideoUserConfig::instance();
    VideoConvertQueue::Settings settings;
    settings.profile = VideoProfileUserConfig::instance()->currentProfile();
    settings.outputFolder = folder;
    settings.tempFolder = config->tempFolder();
    settings.threads = config->cpuCoreNumber();
    settings.atOnce = conversionsAtOnce(0);
    settings.useGpu = config->useGpu();
    settings.takeNewEntries = takeNewEntries;
    m_lastWasDisc = disc;
    m_work = work;
    // The trailing slash makes QFileInfo(m_lastOutputPath).absolutePath() give the folder itself
    // when the end dialog opens it.
    m_lastOutputPath = folder + QStringLiteral("/");
    // False when there was nothing to convert; the panel then does not switch to its running look.
    if (!m_queue->start(rows, settings))
        return;
    qDebug("queue of [%d] entries started", int(rows.size()));
    // An entry that vanished at once may already have ended the run.
    if (m_queue->isRunning())
        onConvertStarted();
}

// Builds the line under the progress bar from the queue's figures; with ended true the two
// time-left parts are left out.
void VideoConvertWidget::showQueueFigures(const QueueFigures& figures, bool ended)
{
    // Rounded up: "00:00:00" would claim the work is done.
    const auto left = [](double seconds) {
        // Example: 0.2 seconds left is raised to 1 second and passed to timeText as 1000 ms.
        return seconds < 0 ? QStringLiteral("--:--:--") : timeText(std::ceil(seconds) * 1000.0);
    };
    // In the order shown; when the panel is too narrow (a long translation),
    // the figures of least use go first, so the window never grows.
    struct Part
    {
        QString text;
        int rank; // 0 is kept longest
    };
    QList<Part> parts;
    if (figures.framesPerSecond > 0)
        parts.append({tr("%1 fps").arg(figures.framesPerSecond, 0, 'f', 0), 3});
    if (figures.speed > 0)
        parts.append({tr("%1× real time").arg(figures.speed, 0, 'f', 1), 1});
    if (!ended) {
        parts.append({tr("file left %1").arg(left(figures.entrySecondsLeft)), 2});
        parts.append({tr("all left %1").arg(left(figures.queueSecondsLeft)), 0});
    }
    const auto joined = [&parts] {
        QStringList texts;
        for (const Part& part : std::as_const(parts))
            texts << part.text;
        return texts.join(QStringLiteral("   "));
    };
    const int room = m_lbSpeed->contentsRect().width();
    // While the joined text is wider than the label, the part with the highest rank is removed:
    // fps first, then file left, then speed. The last remaining part is kept even if it does not
    // fit.
    while (parts.size() > 1 && m_lbSpeed->fontMetrics().horizontalAdvance(joined()) > room) {
        const auto least = std::max_element(parts.begin(), parts.end(),
                                             [](const Part& a, const Part& b) { return a.rank < b.rank; });
        parts.erase(least);
    }
    m_lbSpeed->setText(joined());
}

void VideoConvertWidget::onQueueFinished()
{
    ConvertQueue* queue = m_queue->queue();
    const int done = queue->succeeded();
    const int failed = queue->failed();
    // 3 for a stopped run, 4 when any entry failed, otherwise 2; reportEnd and runPostTaskAction
    // read the same numbers.
    const int status = queue->wasStopped() ? 3 : failed > 0 ? 4 : 2;
    // A stopped run's figures no longer describe anything.
    if (status == 3)
        m_lbSpeed->clear();
    else
        showQueueFigures(queue->figures(), true);
    m_lbTimeCost->setText(timeText(double(m_clock.elapsed())));
    // A single conversion reports as one entry: its failure reason or written path comes from the
    // entry that ended last, and reportEnd handles the rest of the ending.
    if (m_work == Work::Single) {
        const ConvertState ended = m_queue->lastEnded();
        reportEnd(status, false, ended.kind == ConvertState::Failed ? ended.detail : QString(),
                  ended.isWritten() ? ended.detail : QString(), conversionWarnings(ended));
        return;
    }
    // The rest follows reportEnd, but for many files, with counts instead of one reason.
    setControlsEnabled(true);
    m_timer->stop();
    qDebug("convert status = [%d] in [%s:%d]", status, "panel/videoconvertwidget", __LINE__);
    // Whoever is not looking at the window learns from the desktop how the run went.
    if (status != 3 && !window()->isActiveWindow()) {
        notifyDesktop(tr("Conversion finished"),
                      failed > 0 ? tr("%1 converted, %2 failed.").arg(done).arg(failed) : tr("%1 converted.").arg(done));
    }
    // A post-task quit or power-off that went ahead replaces every end dialog.
    if (!runPostTaskAction(status)) {
        switch (status) {
        case 2: {
            showProgress(1);
            QString text = tr("Convert Finished.");
            const QStringList warned = m_queue->warnedEntries();
            // Each warned line comes from warnedEntries, in list order.
            if (!warned.isEmpty())
                text += QStringLiteral("\n\n") +
                        tr("%1 of %2 files were written with a warning:").arg(warned.size()).arg(done) +
                        QStringLiteral("\n") + warned.join(QLatin1Char('\n'));
            if (MessageBox::finished(tr("Convert Finished"), text, {tr("Open Folder")}) == QMessageBox::Open)
                openFolder(QFileInfo(m_lastOutputPath).absolutePath());
            break;
        }
        case 3:
            MessageBox::information(tr("Convert Aborted"), tr("Convert Aborted."));
            showProgress(0);
            break;
        default:
            showProgress(1);
            // Status 4: the number of failed files out of all that ended, then either the
            // full-disk cause or where to find each file's reason.
            MessageBox::critical(
                tr("Convert Failed"),
                tr("%1 of %2 files could not be converted.").arg(failed).arg(done + failed) +
                    QStringLiteral("\n\n") +
                    (queue->stoppedForFullDisk()
                         ? tr("The disk is full, so the files after it were not started. Free "
                              "some space or choose another output folder.")
                         : tr("Point at \"Failed\" in the Status column to see why.")));
            break;
        }
    }
    // Emitted at every ending of a queue run, whether or not a dialog was shown.
    emit convertStatusChanged(false);
}
