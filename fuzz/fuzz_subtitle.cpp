// libFuzzer entry point for a subtitle file a user picks in the editor: it is
// checked as the editor checks it and, when accepted, drawn into a few small
// pictures at different times through the same filters a conversion uses.
// The first byte picks the file's extension, so each subtitle reader is tried.

#include "fuzz/fuzzsupport.h"
#include "engine/enginelog.h"
#include "engine/filtercomposer.h"
#include "engine/filterpipe.h"
#include "engine/ffmpegptr.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdlib>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/log.h>
}

namespace {

void drawInto(const QString& subtitle)
{
    FilterComposer composer;
    composer.subtitleOn = true;
    composer.subtitlePath = subtitle;
    FramePtr picture = makeFrame();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = 64;
    picture->height = 48;
    if (av_frame_get_buffer(picture.get(), 0) < 0)
        std::abort();
    for (int plane = 0; plane < 3; ++plane)
        memset(picture->data[plane], 128, size_t(picture->linesize[plane]) * (plane ? 24 : 48));
    const VideoGeometry geometry{64, 48, 1, 1, 0, {}};
    const QString graph = composer.videoGraph(geometry, QSize(64, 48));
    FilterPipe pipe;
    QString error;
    const AVRational timeBase{1, 1000};
    if (!buildFilterPipe(AVMEDIA_TYPE_VIDEO, videoSourceArgs(picture.get(), timeBase), graph, 1, &pipe, &error))
        return;
    FramePtr out = makeFrame();
    for (const int64_t ms : {0, 1000, 5000, 60000, 3600000}) {
        picture->pts = ms;
        if (av_buffersrc_add_frame_flags(pipe.source, picture.get(), AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
            return;
        while (av_buffersink_get_frame(pipe.sink, out.get()) >= 0)
            av_frame_unref(out.get());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installEngineLog();
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const char* const extensions[] = {"srt", "ass", "ssa", "vtt"};
    const QString path = fuzzWorkFolder() + QStringLiteral("/input.") + QLatin1String(extensions[data[0] % 4]);
    writeFuzzInput(path, data + 1, size - 1);
    if (FilterComposer::isReadableSubtitle(path))
        drawInto(path);
    QFile::remove(path);
    return 0;
}
