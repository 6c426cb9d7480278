/*
 * Installs one process-wide FFmpeg log callback that forwards each message at or below the set
 * level to qDebug, with trailing newlines removed.
 */
#include "engine/enginelog.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace {

void logCallback(void* avcl, int level, const char* fmt, va_list args)
{
    // Replacing the default callback also drops its level check, so the filter is done here.
    if (level > av_log_get_level())
        return;
    char line[1024];
    int prefix = 1;
    // prefix = 1 asks for the context prefix; a message longer than 1024 bytes is cut short.
    av_log_format_line(avcl, level, fmt, args, line, sizeof(line), &prefix);
    QByteArray text(line);
    while (text.endsWith('\n'))
        text.chop(1);
    if (!text.isEmpty())
        qDebug("ffmpeg = [%s]", text.constData());
}

} // namespace

void installEngineLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        bool ok = false;
        const int level = qEnvironmentVariableIntValue("QB_FFMPEG_LOGLEVEL", &ok);
        // Takes the variable only when it parses as an integer; otherwise the level is errors
        // only.
        av_log_set_level(ok ? level : AV_LOG_ERROR);
        av_log_set_callback(logCallback);
    });
}
