#include "download/cytdlprunner.h"

#include "download/transferguard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <unistd.h>

CYtDlpRunner::CYtDlpRunner(const std::atomic<bool>& stop, std::atomic<double>& progress)
    : m_stop(stop), m_progress(progress)
{
}

QString CYtDlpRunner::program()
{
    return QStandardPaths::findExecutable(QStringLiteral("yt-dlp"));
}

void CYtDlpRunner::readLine(const QByteArray& line)
{
    static const QRegularExpression percent(QStringLiteral("^\\[download\\]\\s+([0-9.]+)%"));
    const auto match = percent.match(QString::fromUtf8(line).trimmed());
    if (match.hasMatch())
        m_progress.store(qBound(0.0, match.captured(1).toDouble(), 100.0));
}

QStringList CYtDlpRunner::arguments(const QUrl& page, const QString& workDir, const QByteArray& userAgent)
{
    // The folder is part of yt-dlp's name template, where "%" starts a field.
    QString folder = workDir;
    folder.replace(QLatin1Char('%'), QLatin1String("%%"));
    // The extractor's name rides along in the file name: it tells how to read the title.
    return {QStringLiteral("--ignore-config"),
            QStringLiteral("--newline"),
            QStringLiteral("--no-playlist"),
            QStringLiteral("--playlist-items"),
            QStringLiteral("1"),
            QStringLiteral("--no-mtime"),
            QStringLiteral("--user-agent"),
            QString::fromUtf8(userAgent),
            QStringLiteral("-o"),
            folder + QStringLiteral("/%(title).150B [%(extractor)s].%(ext)s"),
            QStringLiteral("--"),
            page.toString(QUrl::FullyEncoded)};
}

QString CYtDlpRunner::titleFromFileName(const QString& baseName)
{
    static const QRegularExpression named(QStringLiteral("^(.*) \\[([^\\]]*)\\]$"));
    const auto match = named.match(baseName);
    if (!match.hasMatch())
        return baseName;
    QString title = match.captured(1);
    // Videos found in a page's markup are numbered even when there is one
    // ("Sunset (1)"); the page's title is the video's name.
    if (match.captured(2) == QLatin1String("html5")) {
        static const QRegularExpression number(QStringLiteral(" \\(\\d+\\)$"));
        title.remove(number);
    }
    return title;
}

void CYtDlpRunner::noteLine(const QByteArray& line, QString* reason)
{
    // yt-dlp says why it failed on an "ERROR:" line; its last line is often only a summary.
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.startsWith(QLatin1String("ERROR:")))
        *reason = text.mid(6).trimmed();
}

void CYtDlpRunner::killGroup(QProcess& process, qint64 group)
{
    if (group > 0)
        ::kill(-pid_t(group), SIGKILL);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool CYtDlpRunner::run(const QUrl& page, const QString& workDir, const QByteArray& userAgent, QString* file,
                       QString* error)
{
    const QString exe = program();
    if (exe.isEmpty()) {
        *error = QStringLiteral("yt-dlp is not installed");
        return false;
    }
    QProcess process;
    process.setProgram(exe);
    process.setWorkingDirectory(workDir);
    process.setArguments(arguments(page, workDir, userAgent));
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so a stop ends the helpers it starts as well.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(10000)) {
        *error = QStringLiteral("yt-dlp did not start: %1").arg(process.errorString());
        return false;
    }
    const qint64 group = process.processId();
    QElapsedTimer silence;
    silence.start();
    QElapsedTimer sinceSpaceCheck;
    sinceSpaceCheck.start();
    QString reason;
    while (process.state() != QProcess::NotRunning) {
        if (m_stop.load() || silence.elapsed() > SilenceTimeoutMs) {
            killGroup(process, group);
            *error = m_stop.load() ? QStringLiteral("stopped") : QStringLiteral("yt-dlp stopped answering");
            return false;
        }
        // What it writes must leave the disk its margin, as every capture does.
        if (sinceSpaceCheck.elapsed() >= 1000) {
            sinceSpaceCheck.restart();
            const qint64 free = TransferGuard::freeSpace(workDir + QStringLiteral("/."));
            if (free >= 0 && free < TransferGuard::FreeMarginBytes) {
                killGroup(process, group);
                *error = TransferGuard::diskFullMessage();
                return false;
            }
        }
        if (!process.waitForReadyRead(100) && process.state() != QProcess::Running)
            break;
        while (process.canReadLine()) {
            const QByteArray line = process.readLine();
            silence.restart();
            readLine(line);
            noteLine(line, &reason);
        }
    }
    process.waitForFinished(5000);
    // Helpers it left behind go with it.
    killGroup(process, group);
    const QByteArray rest = process.readAll();
    for (const QByteArray& line : rest.split('\n'))
        noteLine(line, &reason);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("yt-dlp failed (%1): %2")
                     .arg(process.exitCode())
                     .arg(reason.isEmpty() ? QStringLiteral("no reason given") : reason);
        return false;
    }
    // Left-overs of interrupted parts are not the result; the largest finished file is.
    const QFileInfoList entries = QDir(workDir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Size);
    for (const QFileInfo& entry : entries) {
        const QString suffix = entry.suffix().toLower();
        if (suffix == QLatin1String("part") || suffix == QLatin1String("ytdl") || suffix == QLatin1String("temp"))
            continue;
        *file = entry.absoluteFilePath();
        m_progress.store(100.0);
        return true;
    }
    *error = QStringLiteral("yt-dlp saved no file");
    return false;
}
