#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>

// Runs the yt-dlp program, when installed, to fetch the video of a page into
// a private work folder; its progress lines feed the capture's progress.
// Used on the capture thread; the stop flag ends it, and every process it
// started, within 100 ms.
class QProcess;

class CYtDlpRunner
{
public:
    CYtDlpRunner(const std::atomic<bool>& stop, std::atomic<double>& progress);

    // The program found on PATH; empty when it is not installed.
    static QString program();

    // True with the downloaded file's path in *file (inside workDir).
    bool run(const QUrl& page, const QString& workDir, const QByteArray& userAgent, QString* file, QString* error);

    static const int SilenceTimeoutMs = 120000;

    static QStringList arguments(const QUrl& page, const QString& workDir, const QByteArray& userAgent);
    // The video's title from the name of the file run() saved.
    static QString titleFromFileName(const QString& baseName);

private:
    void readLine(const QByteArray& line);
    static void noteLine(const QByteArray& line, QString* reason);
    // Ends yt-dlp and everything it started.
    static void killGroup(QProcess& process, qint64 group);

    const std::atomic<bool>& m_stop;
    std::atomic<double>& m_progress;
};
