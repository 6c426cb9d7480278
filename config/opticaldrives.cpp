#include "config/opticaldrives.h"

#include <QFile>

QStringList parseCdromInfo(const QByteArray& info)
{
    QStringList drives;
    for (const QByteArray& line : info.split('\n')) {
        if (!line.startsWith("drive name:"))
            continue;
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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseCdromInfo(file.readAll());
}
