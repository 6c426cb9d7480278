/*
 * Turns the folder path into a local file URL and hands it to the desktop. When the desktop
 * reports failure, it logs the path and tells the user in native separator form.
 */
#include "util/openfolder.h"

#include "util/messagebox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

// Exists only to give tr() an OpenFolder translation context inside this free function.
struct OpenFolder
{
    Q_DECLARE_TR_FUNCTIONS(OpenFolder)
};

} // namespace

bool openFolder(const QString& folder)
{
    const QString path = QDir::fromNativeSeparators(folder);
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    qDebug("folder not opened = [%s]", qPrintable(path));
    MessageBox::information(OpenFolder::tr("Open Folder"),
                            OpenFolder::tr("No file manager answered, so the folder %1 could not be shown.")
                                .arg(QDir::toNativeSeparators(path)));
    return false;
}
