/*
 * Builds libavfilter graphs that sit between a buffer source and a buffer sink. videoSourceArgs
 * and audioSourceArgs turn the first frame to be fed into the source filter's option string.
 * buildFilterPipe links that source and a sink to the description's "in" and "out" labels,
 * configures the graph, and hands graph, source and sink to a FilterPipe. The source arguments
 * must describe every frame later pushed into the source.
 */
#include "engine/filterpipe.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

QString videoSourceArgs(const AVFrame* first, AVRational timeBase)
{
    // A zero or unset numerator means the aspect is unknown, so square pixels are assumed and the
    // buffer filter always gets a valid ratio.
    const AVRational sar = first->sample_aspect_ratio.num > 0 ? first->sample_aspect_ratio : AVRational{1, 1};
    // The pixel format goes in as its numeric enum value. For example, 1920x1080, time base
    // 1/90000 and aspect 1/1 give
    // "video_size=1920x1080:pix_fmt=N:time_base=1/90000:pixel_aspect=1/1".
    return QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=%6/%7")
        .arg(first->width).arg(first->height).arg(first->format).arg(timeBase.num).arg(timeBase.den).arg(sar.num).arg(sar.den);
}

QString audioSourceArgs(const AVFrame* first)
{
    // Files that name only a channel count get the usual layout for it.
    AVChannelLayout layout{};
    if (first->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout, first->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&layout, &first->ch_layout);
    char name[128] = {};
    av_channel_layout_describe(&layout, name, sizeof(name));
    // Releases whatever the copy or the default allocated; the name is already in the buffer by
    // then.
    av_channel_layout_uninit(&layout);
    // %1 appears twice, so the time base is one over the sample rate: 48000 Hz gives
    // time_base=1/48000:sample_rate=48000.
    return QStringLiteral("time_base=1/%1:sample_rate=%1:sample_fmt=%2:channel_layout=%3")
        .arg(first->sample_rate)
        .arg(QString::fromLatin1(av_get_sample_fmt_name(AVSampleFormat(first->format))), QString::fromLatin1(name));
}

bool buildFilterPipe(AVMediaType type, const QString& sourceArgs, const QString& description, int threads,
                     FilterPipe* pipe, QString* error)
{
    const bool video = type == AVMEDIA_TYPE_VIDEO;
    FilterGraphPtr graph(avfilter_graph_alloc());
    // A negative thread count is clamped to 0, which lets libavfilter choose.
    graph->nb_threads = std::max(0, threads);
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    int err = avfilter_graph_create_filter(&source, avfilter_get_by_name(video ? "buffer" : "abuffer"), "in",
                                           sourceArgs.toUtf8().constData(), nullptr, graph.get());
    if (err >= 0)
        err = avfilter_graph_create_filter(&sink, avfilter_get_by_name(video ? "buffersink" : "abuffersink"), "out",
                                           nullptr, nullptr, graph.get());
    if (err < 0) {
        *error = QStringLiteral("cannot set up filters [%1]: %2").arg(sourceArgs, QString::fromStdString(averrorText(err)));
        return false;
    }
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    // The names follow the parse call's point of view: "outputs" is the source's open output,
    // matched to [in]; "inputs" is the sink's open input, matched to [out].
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink;
    err = avfilter_graph_parse_ptr(graph.get(), description.toUtf8().constData(), &inputs, &outputs, nullptr);
    // Whatever entries the parse leaves in the two lists are released here, on success and failure
    // alike.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (err >= 0)
        err = avfilter_graph_config(graph.get(), nullptr);
    if (err < 0) {
        *error = QStringLiteral("cannot build filters [%1]: %2").arg(description, QString::fromStdString(averrorText(err)));
        return false;
    }
    // The graph reaches the pipe only after configuration succeeds; on an earlier return the smart
    // pointer frees it and the pipe is left untouched.
    pipe->graph = std::move(graph);
    pipe->source = source;
    pipe->sink = sink;
    return true;
}
