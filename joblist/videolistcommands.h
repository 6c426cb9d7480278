#pragma once

#include <QCoreApplication>
#include <QStringList>

class QMimeData;
class QWidget;
class VideoListWidget;

// The job list commands that the command handler's slots call: ways of adding
// files, and the commands on the current row of the list view.
class VideoListCommands
{
    Q_DECLARE_TR_FUNCTIONS(VideoListCommands)
public:
    static const int MaxDroppedFiles = 32;

    static void addFiles(QWidget* parent);
    static void addFolder(QWidget* parent);
    // What Add Folder loads once a folder is chosen: its files, by name, not
    // looking into subfolders.
    static void addFolderFiles(const QString& folder);
    static QStringList folderFiles(const QString& folder);
    static void addRecentFile(const QString& path);
    // The first 32 dropped URLs as local paths; data without URLs adds nothing.
    static void addDroppedFiles(const QMimeData* data);
    static QStringList droppedPaths(const QMimeData* data);

    // Commands that change or remove entries refuse while a conversion runs:
    // the conversion reads its entries from the list.
    static bool remove(VideoListWidget* view, bool conversionRunning);
    static bool clearAll(bool conversionRunning);
    static void duplicate(VideoListWidget* view);
    static void moveUp(VideoListWidget* view);
    static void moveDown(VideoListWidget* view);
    static void rename(VideoListWidget* view);
    static void showFileInformation(VideoListWidget* view);
};
