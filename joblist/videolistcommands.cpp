/*
 * Carries out the job list's user commands: adding files from dialogs, a folder, the recent list
 * or a drop, and removing, clearing, reordering, duplicating, renaming and describing entries.
 * Each command reads the selection from the VideoListWidget where it needs one and hands the
 * change to the VideoInfoManager singleton, which announces it. Removing and clearing are refused
 * with a warning while a conversion runs. The file information view joins the entry's stored
 * summary with a fresh read of the file's description, tracks and chapters.
 */
#include "joblist/videolistcommands.h"

#include "config/videouserconfig.h"
#include "engine/codecnames.h"
#include "engine/trackplan.h"
#include "joblist/fileinfodialog.h"
#include "joblist/loadvideofilesprogressdialog.h"
#include "joblist/tracklabel.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "joblist/videorenamedlg.h"
#include "util/messagebox.h"
#include "util/timetext.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>

namespace {

bool refuseDuringConversion(bool conversionRunning)
{
    if (conversionRunning) {
        MessageBox::warning(VideoListCommands::tr("Warning"),
                            VideoListCommands::tr("Convert In Progress. Files could not be removed until "
                                                  "convert finished."));
    }
    // Returns the flag, so each caller refuses with a single test.
    return conversionRunning;
}

// Where the open dialogs start: the last folder used, or on first use the
// user's videos folder (the home folder when there is none), never the
// folder the program happened to be started from.
QString openDialogFolder()
{
    const QString last = VideoUserConfig::instance()->lastOpenDirectory();
    if (!last.isEmpty())
        return last;
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // MoviesLocation can name a folder that does not exist, hence the isDir check before using it.
    return QFileInfo(videos).isDir() ? videos : QDir::homePath();
}

} // namespace

void VideoListCommands::addFiles(QWidget* parent)
{
    const QStringList paths = QFileDialog::getOpenFileNames(parent, tr("Open Video Files"), openDialogFolder(),
                                                            LoadVideoFilesProgressDialog::openFileFilter());
    // A cancelled dialog gives an empty list, for which the manager's loading loop never runs.
    VideoInfoManager::instance()->addFiles(paths);
}

void VideoListCommands::addFolder(QWidget* parent)
{
    const QString folder = QFileDialog::getExistingDirectory(
        parent, tr("Open Directory"), openDialogFolder(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    addFolderFiles(folder);
}

void VideoListCommands::addFolderFiles(const QString& folder)
{
    // An empty name, as from a cancelled folder dialog, or a folder that no longer exists adds
    // nothing.
    if (folder.trimmed().isEmpty() || !QDir(folder).exists())
        return;
    const QStringList paths = folderFiles(folder);
    if (!paths.isEmpty())
        VideoInfoManager::instance()->addFiles(paths);
}

QStringList VideoListCommands::folderFiles(const QString& folder)
{
    // Only the folder's own entries, not those inside its subfolders, sorted by name regardless of
    // case.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QFileInfo& entry : entries) {
        // Folders and other entries that are not files are skipped.
        if (entry.isFile())
            paths.append(entry.absoluteFilePath());
    }
    return paths;
}

void VideoListCommands::addRecentFile(const QString& path)
{
    VideoInfoManager::instance()->addFiles(QStringList{path});
}

void VideoListCommands::addDroppedFiles(const QMimeData* data)
{
    const QStringList paths = droppedPaths(data);
    if (!paths.isEmpty())
        VideoInfoManager::instance()->addFiles(paths);
}

QStringList VideoListCommands::droppedPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    // At most MaxDroppedFiles paths are taken. A URL that is not a local file yields an empty
    // path, which is still passed on.
    for (int i = 0; i < urls.size() && i < MaxDroppedFiles; ++i)
        paths.append(urls.at(i).toLocalFile());
    return paths;
}

bool VideoListCommands::remove(VideoListWidget* view, bool conversionRunning)
{
    if (refuseDuringConversion(conversionRunning))
        return false;
    // Returns false only on refusal, so true does not mean that any row was actually removed.
    view->removeSelectedRows();
    return true;
}

bool VideoListCommands::clearAll(bool conversionRunning)
{
    if (refuseDuringConversion(conversionRunning))
        return false;
    VideoInfoManager* manager = VideoInfoManager::instance();
    // An empty list asks nothing and reports false, as does a declined question.
    if (manager->count() == 0)
        return false;
    // %n picks the singular or plural wording from the count.
    if (!MessageBox::question(tr("Warning"), tr("Remove all %n file(s) from the list?", nullptr, manager->count())))
        return false;
    manager->clear();
    return true;
}

void VideoListCommands::duplicate(VideoListWidget* view)
{
    // Any row the manager does not list is ignored there.
    VideoInfoManager::instance()->duplicate(view->firstSelectedRow());
}

void VideoListCommands::moveUp(VideoListWidget* view)
{
    const int row = view->firstSelectedRow();
    // The manager checks the same bounds again; row 0 cannot move up.
    if (row > 0)
        VideoInfoManager::instance()->moveUp(row);
}

void VideoListCommands::moveDown(VideoListWidget* view)
{
    const int row = view->firstSelectedRow();
    // The last row cannot move down.
    if (row >= 0 && row < VideoInfoManager::instance()->count() - 1)
        VideoInfoManager::instance()->moveDown(row);
}

void VideoListCommands::rename(VideoListWidget* view)
{
    const int row = view->firstSelectedRow();
    // A negative row stops here, before the dialog opens.
    if (row < 0)
        return;
    VideoRenameDlg dialog;
    dialog.setName(VideoInfoManager::instance()->nameAt(row));
    // The name changes only on accept; cancelling leaves it as it was.
    if (dialog.exec() == QDialog::Accepted)
        VideoInfoManager::instance()->rename(row, dialog.newName());
}

void VideoListCommands::showFileInformation(VideoListWidget* view)
{
    VideoBasicInfo head;
    FileSummary summary;
    // Both the section and its stored summary are needed; without either, nothing is shown.
    if (!view->firstSelectedSection(head) || !view->firstSelectedSummary(summary))
        return;
    FileInfoDialog dialog;
    const MediaDescription description = describeMediaFile(head.filename);
    QString text = summary.informationText(head, &description);
    // Every sound and subtitle track and chapter, as the conversion can keep them.
    QList<MediaTrack> tracks;
    QList<MediaChapter> chapters;
    QString error;
    // Tracks and chapters are read afresh from the file; the entry itself keeps no chapters.
    readTracks(head.filename, &tracks, &chapters, &error);
    // Sound tracks come before subtitle tracks, and a kind with no tracks adds no heading.
    for (const MediaTrack::Kind kind : {MediaTrack::Sound, MediaTrack::Subtitle}) {
        QStringList lines;
        for (const MediaTrack& track : std::as_const(tracks)) {
            if (track.kind == kind)
                lines << QStringLiteral("  ") + TrackLabel::of(track);
        }
        if (!lines.isEmpty())
            text += QStringLiteral("\n") +
                    (kind == MediaTrack::Sound ? tr("Sound tracks:") : tr("Subtitle tracks:")) +
                    QStringLiteral("\n") + lines.join(QLatin1Char('\n'));
    }
    if (!chapters.isEmpty()) {
        text += QStringLiteral("\n") + tr("Chapters:");
        for (const MediaChapter& chapter : std::as_const(chapters))
            text += QStringLiteral("\n  %1  %2").arg(timeText(double(chapter.startMs)), chapter.title);
    }
    dialog.setInfoText(text);
    dialog.exec();
}
