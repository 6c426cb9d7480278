#pragma once

#include <QByteArray>
#include <QStringList>

// Device paths ("/dev/sr0") of the optical drives listed in the kernel's
// CD-ROM information text (/proc/sys/dev/cdrom/info), sorted by name.
QStringList parseCdromInfo(const QByteArray& info);
// The drives of that text, or else the optical block devices (/sys/block/sr*).
QStringList systemOpticalDrives();
