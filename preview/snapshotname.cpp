/*
 * Picks a snapshot file name that does not exist yet by trying numbered names in turn.
 */
#include "preview/snapshotname.h"

#include <QDir>
#include <QFileInfo>

QString nextSnapshotPath(const QString& openedFile, const QString& folder, const QString& format)
{
    QString base = QString(openedFile).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes become slashes first, so the name is cut after the last separator of either
    // kind: "C:\v\clip.mp4" gives "clip".
    base = base.mid(base.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        base.truncate(dot);
    QString dir = folder;
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    // The loop ends only by returning a free name, trying "clip_0" first.
    for (int n = 0;; ++n) {
        // Joined, not formatted: a '%' in a folder or file name stays as it is.
        const QString path = dir + base + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + format;
        if (!QFileInfo::exists(path))
            return path;
    }
}
