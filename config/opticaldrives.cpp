/*
 * Lists the optical drive device paths. It reads the kernel's CD-ROM information text first, and
 * falls back to the sr* entries under /sys/block when that text cannot be read or names no drive.
 * Both results are sorted by name.
 */
#include "config/opticaldrives.h"

#include <QDir>
#include <QFile>

QStringList parseCdromInfo(const QByteArray& info)
{
    QStringList drives;
    for (const QByteArray& line : info.split('\n')) {
        if (!line.startsWith("drive name:"))
            continue;
        // simplified() turns the whitespace after the key into single spaces before the split. For
        // example, "drive name:\t\tsr1\tsr0" gives /dev/sr1 and /dev/sr0, which the sort puts in
        // the order sr0, sr1.
        const QList<QByteArray> names = line.mid(int(qstrlen("drive name:"))).simplified().split(' ');
        for (const QByteArray& name : names) {
            if (!name.isEmpty())
                drives << QStringLiteral("/dev/") + QString::fromLatin1(name);
        }
    }
    drives.sort();
    return drives;
}

QStringList systemOpticalDrives()
{
    QFile file(QStringLiteral("/proc/sys/dev/cdrom/info"));
    if (file.open(QIODevice::ReadOnly)) {
        const QStringList drives = parseCdromInfo(file.readAll());
        // A readable text that names no drive also falls through to the /sys listing.
        if (!drives.isEmpty())
            return drives;
    }
    // Without the CD-ROM driver's text (a kernel built without it, a
    // restricted /proc) the SCSI optical devices are still listed here.
    QStringList drives;
    const QStringList names = QDir(QStringLiteral("/sys/block")).entryList({QStringLiteral("sr*")}, QDir::AllEntries | QDir::System);
    for (const QString& name : names)
        drives << QStringLiteral("/dev/") + name;
    drives.sort();
    return drives;
}
