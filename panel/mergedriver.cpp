// The conversion panel's merge driver: the members of VideoConvertWidget that
// start a merge of several entries into one file and report its end.
#include "panel/videoconvertwidget.h"

#include "config/videouserconfig.h"
#include "convert/outputfilename.h"
#include "joblist/failurereason.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "panel/convertsource.h"
#include "panel/videomergewrapper.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/messagebox.h"

#include <QPushButton>
#include <algorithm>

// Gives the rows to merge in list order. Two or more selected rows are sorted, so a selection of 5
// and 2 gives 2, 5; with fewer selected, every row of the list is used.
QList<int> VideoConvertWidget::mergeRows() const
{
    QList<int> rows = m_listView ? m_listView->selectedRows() : QList<int>();
    if (rows.size() >= 2) {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    rows.clear();
    for (int row = 0; row < VideoInfoManager::instance()->count(); ++row)
        rows.append(row);
    return rows;
}

void VideoConvertWidget::showMergeHint()
{
    // Before Start, the panel says what a merge would take.
    const int count = VideoUserConfig::instance()->isMerge() ? int(mergeRows().size()) : 0;
    // The tool tip appears only with the merge switch on and at least two rows to merge; otherwise
    // it is cleared.
    m_btnStartConvert->setToolTip(count > 1 ? tr("Merge %1 entries into one file").arg(count) : QString());
}

// Every check runs before the merger is touched, so a refused start leaves the previous merge's
// settings in place; the output name follows the first merged entry's file name.
void VideoConvertWidget::startMerge()
{
    VideoUserConfig* config = VideoUserConfig::instance();
    const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->currentProfile();
    VideoInfoManager* manager = VideoInfoManager::instance();
    if (manager->count() == 0) {
        MessageBox::warning(tr("Error"), tr("Please open a file first."));
        return;
    }
    // The first merged entry supplies the source values and the name.
    const QList<int> rows = mergeRows();
    // The count check above ensures mergeRows returns at least one row.
    const VideoInfo* first = manager->entryAt(rows.first());
    EncodeInfo encode;
    if (!first || !buildEncodeInfo(profile, encodeSourceOf(*first), &encode)) {
        MessageBox::warning(tr("Error"), tr("Please Select a format first."));
        return;
    }
    // An empty folder means outputFolder has already told or asked the user, so no second message
    // is shown.
    const QString folder = outputFolder();
    if (folder.isEmpty())
        return;
    const QString output = outputFilePathFor(first->filename, folder, profile.formatExtension());
    if (output.isEmpty()) {
        MessageBox::warning(tr("Error"), tr("Please select a output directory first."));
        return;
    }

    CFfmpegMerge* merge = m_mergeThread->merger();
    // The merger is reused between runs, so the entries of an earlier merge are cleared before the
    // new ones are added.
    merge->clearEntries();
    merge->setTemporaryFolder(config->tempFolder());
    merge->setEncodeInfo(encode);
    merge->setThreadCount(config->cpuCoreNumber());
    merge->setUseGpu(config->useGpu());
    merge->setDeviceProfile(profile.id());
    // Unlike a queue job, the merge gets no per-entry track choice, only the settings' language
    // and location switch.
    TrackChoice tracks;
    tracks.preferredLanguage = config->preferredSoundLanguage();
    tracks.keepLocation = config->keepLocationData();
    merge->setTrackChoice(tracks);
    for (const int row : rows)
        merge->addEntry(mergeEntryOf(*manager->entryAt(row)));

    m_mergeThread->setOutputPath(output);
    // Kept for the end report, which opens this file's folder, or offers the burn dialog when the
    // profile writes a disc.
    m_lastOutputPath = output;
    m_lastWasDisc = encode.dvd != 0;
    m_work = Work::Merge;
    qDebug("merge start = [%d of %d] entries -> [%s]", int(rows.size()), manager->count(),
           qPrintable(output));
    m_mergeThread->start(QThread::InheritPriority);
}

void VideoConvertWidget::onMergeStarted()
{
    // A merge shares the start handling of a queue run: controls locked, timer and clock started.
    onConvertStarted();
}

void VideoConvertWidget::onMergeFinished()
{
    CFfmpegMerge* merge = m_mergeThread->merger();
    // Notes on the copied lead, the shortfall and the remaining tracks are added through
    // conversionWarnings, and reportEnd then shows them with merged set to true.
    QStringList notes = {tr("%1 entries merged into one file.").arg(merge->entryCount())};
    ConvertState state;
    state.copyLeadMs = merge->copyLeadMs();
    state.shortfallMs = merge->shortfallMs();
    state.tracksLeft = merge->tracksLeft();
    notes += conversionWarnings(state);
    reportEnd(merge->status(), true, merge->lastError(), merge->writtenPath(), notes);
}
