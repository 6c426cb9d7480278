/*
 * Writes outputs without exposing or overwriting anything. pathFor names a hidden part file beside
 * the target, carrying the writer's process id. place moves the finished part onto the target
 * name, or onto the next free numbered name, with no replacing. removeAbandoned deletes parts and
 * work folders left by processes that no longer exist. WorkFolder builds its directory name
 * through pathFor, so the same clean-up covers it.
 */
#include "engine/partfile.h"

#include "engine/filenaming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <unistd.h>

namespace PartFile {

const QString Prefix = QStringLiteral(".quillbeam-");
const QString Suffix = QStringLiteral(".part");

QString pathFor(const QString& outputPath)
{
    const QFileInfo target(outputPath);
    // Only the first 8 characters of the UUID's plain hex form are kept; the pid sits between the
    // prefix and the first '-', where removeAbandoned reads it back.
    return target.absolutePath() + QLatin1Char('/') + Prefix + QString::number(::getpid()) + QLatin1Char('-')
           + QUuid::createUuid().toString(QUuid::Id128).left(8) + Suffix;
}

bool place(const QString& partPath, const QString& outputPath, QString* writtenPath, QString* error)
{
    const QFileInfo target(outputPath);
    const QString folder = target.absolutePath() + QLatin1Char('/');
    QString base;
    QString extension;
    int counter = 0;
    // counter starts from whatever number splitName takes from the target's own name, so the first
    // numbered try is one above it.
    FileNaming::splitName(target.fileName(), &base, &counter, &extension);
    const QByteArray from = QFile::encodeName(partPath);
    QString candidate = outputPath;
    // Each try either succeeds, fails for a reason other than a taken name and stops, or moves to
    // the next number; after 10000 taken names it gives up.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const QByteArray to = QFile::encodeName(candidate);
        // With RENAME_NOREPLACE the call fails with EEXIST instead of overwriting; EINVAL or
        // ENOSYS mean the kernel or file system lacks it.
        int result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // File systems without the no-replace rename still refuse a link over a name.
            result = ::link(from.constData(), to.constData());
            // After a successful link the part name is dropped, leaving the file only under its
            // target name.
            if (result == 0) {
                ::unlink(from.constData());
            } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
                // Neither (some network and user-space file systems): look, then rename.
                if (FileNaming::isTaken(candidate))
                    errno = EEXIST;
                else
                    result = std::rename(from.constData(), to.constData());
            }
        }
        if (result == 0) {
            *writtenPath = candidate;
            if (candidate != outputPath)
                qDebug("output name taken meanwhile = [%s], written as [%s]", qPrintable(outputPath), qPrintable(candidate));
            return true;
        }
        // Any failure other than a taken name is final; errno still holds it for the message
        // below.
        if (errno != EEXIST)
            break;
        candidate = folder + FileNaming::numberedName(base, ++counter, extension);
    }
    *error = QStringLiteral("cannot put the file in place as [%1]: %2").arg(candidate, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

void removeAbandoned(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({Prefix + QStringLiteral("*") + Suffix},
                                                     QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        bool ok = false;
        // Example: ".quillbeam-4242-1a2b3c4d.part" yields 4242. kill with signal 0 only checks
        // existence; EPERM means the process lives under another user, so only ESRCH counts as
        // gone.
        const qint64 pid = name.mid(Prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        // Only a writer that provably no longer exists has abandoned its file.
        if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        // Helpers' work folders are named like parts; links are removed, never followed.
        const QString path = folder + QLatin1Char('/') + name;
        const QFileInfo info(path);
        const bool removed =
            info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (removed)
            qDebug("abandoned partial file removed = [%s]", qPrintable(name));
    }
}

WorkFolder::WorkFolder(const QString& folder)
{
    // mkdir fails when the name exists, so a clash just draws another random name; after 10
    // failures path() stays empty.
    for (int attempt = 0; attempt < 10 && m_path.isEmpty(); ++attempt) {
        // The "/work" leaf only gives pathFor a target inside folder; the folder made is the
        // hidden part name there.
        const QString path = pathFor(folder + QStringLiteral("/work"));
        if (QDir().mkdir(path))
            m_path = path;
    }
}

WorkFolder::~WorkFolder()
{
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

} // namespace PartFile
