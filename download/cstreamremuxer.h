#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// Copies the best picture and sound of an HLS playlist or DASH manifest into
// one file without re-encoding; progress (0..100) follows the stream's
// duration. Runs on the capture thread; the stop flag and the progress are
// shared with the GUI thread.
class CStreamRemuxer
{
public:
    CStreamRemuxer(const std::atomic<bool>& stop, std::atomic<double>& progress);

    struct Request
    {
        QString url;
        QByteArray userAgent;
        QByteArray referrer;
        QByteArray cookies;
    };

    // Writes `path` as MP4 (or Matroska when a codec does not fit MP4, then
    // *extension says "mkv"). False with *error when nothing usable came.
    bool remux(const Request& request, const QString& path, QString* extension, QString* error);

    static const int TimeoutMs = 20000;
    // Longer streams (an endless playlist, say) are refused.
    static const int MaxStreamSeconds = 12 * 3600;

private:
    const std::atomic<bool>& m_stop;
    std::atomic<double>& m_progress;
};
