#include "download/cytdlprunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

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
    process.setArguments({QStringLiteral("--ignore-config"), QStringLiteral("--newline"), QStringLiteral("--no-playlist"),
                          QStringLiteral("--no-mtime"), QStringLiteral("--user-agent"), QString::fromUtf8(userAgent),
                          QStringLiteral("-o"), workDir + QStringLiteral("/%(title).150B.%(ext)s"),
                          QStringLiteral("--"), page.toString(QUrl::FullyEncoded)});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(10000)) {
        *error = QStringLiteral("yt-dlp did not start: %1").arg(process.errorString());
        return false;
    }
    QElapsedTimer silence;
    silence.start();
    QByteArray tail;
    while (process.state() != QProcess::NotRunning) {
        if (m_stop.load() || silence.elapsed() > SilenceTimeoutMs) {
            process.kill();
            process.waitForFinished(5000);
            *error = m_stop.load() ? QStringLiteral("stopped") : QStringLiteral("yt-dlp stopped answering");
            return false;
        }
        if (!process.waitForReadyRead(100) && process.state() != QProcess::Running)
            break;
        while (process.canReadLine()) {
            const QByteArray line = process.readLine();
            silence.restart();
            readLine(line);
            tail = line;
        }
    }
    process.waitForFinished(5000);
    const QByteArray rest = process.readAll();
    if (!rest.trimmed().isEmpty())
        tail = rest;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("yt-dlp failed (%1): %2").arg(process.exitCode()).arg(QString::fromUtf8(tail).trimmed());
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
