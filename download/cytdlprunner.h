#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>

// Runs the yt-dlp program, when installed, to fetch the video of a page into
// a private work folder; its progress lines feed the capture's progress.
// Used on the capture thread; the stop flag kills the child within 100 ms.
class CYtDlpRunner
{
public:
    CYtDlpRunner(const std::atomic<bool>& stop, std::atomic<double>& progress);

    // The program found on PATH; empty when it is not installed.
    static QString program();

    // True with the downloaded file's path in *file (inside workDir).
    bool run(const QUrl& page, const QString& workDir, const QByteArray& userAgent, QString* file, QString* error);

    static const int SilenceTimeoutMs = 120000;

private:
    void readLine(const QByteArray& line);

    const std::atomic<bool>& m_stop;
    std::atomic<double>& m_progress;
};
