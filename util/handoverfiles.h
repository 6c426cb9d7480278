#pragma once

#include <QByteArray>
#include <QStringList>

// What a later start hands the running instance over the single-instance
// connection: each path in UTF-8 followed by a zero byte (the one byte no
// path can hold). The peer is another process of the same user, but what it
// sends is read as untrusted bytes all the same.
namespace HandOverFiles {

// Far more than any command line can carry; a peer sending more is not a
// start of this program.
const qint64 MaxBytes = 4 * 1024 * 1024;
// Longer than any path the system can open.
const int MaxPathBytes = 4096;

QByteArray encode(const QStringList& files);
// Empty and overlong names are skipped.
QStringList decode(const QByteArray& data);

} // namespace HandOverFiles
