/*
 * Wraps one FilterPipe built for the shape of the first frame it will see. build records that
 * frame's width, height and pixel format, so accepts can tell whether a later frame fits or the
 * graph must be rebuilt. push and pull go through the pipe's buffer source and sink, and both
 * return false until a build succeeds.
 */
#include "engine/videofiltergraph.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

bool VideoFilterGraph::build(const AVFrame* first, AVRational timeBase, const QString& description, QString* error)
{
    // Clear any earlier graph first, so a failed build leaves nothing from before.
    reset();
    if (!buildFilterPipe(AVMEDIA_TYPE_VIDEO, videoSourceArgs(first, timeBase), description, 0, &m_pipe, error)) {
        // A partly built pipe is dropped, so isBuilt stays false after a failure.
        reset();
        return false;
    }
    m_width = first->width;
    m_height = first->height;
    m_format = first->format;
    return true;
}

void VideoFilterGraph::reset()
{
    m_pipe = FilterPipe();
}

bool VideoFilterGraph::accepts(const AVFrame* frame) const
{
    return isBuilt() && frame->width == m_width && frame->height == m_height && frame->format == m_format;
}

bool VideoFilterGraph::push(AVFrame* frame)
{
    // With KEEP_REF the graph takes its own reference, so the caller's frame stays valid and is
    // still the caller's to unref.
    return m_pipe.source && av_buffersrc_add_frame_flags(m_pipe.source, frame, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0;
}

bool VideoFilterGraph::pull(AVFrame* out)
{
    return m_pipe.sink && av_buffersink_get_frame(m_pipe.sink, out) >= 0;
}

AVRational VideoFilterGraph::outputTimeBase() const
{
    // Falls back to milliseconds while no graph is built.
    return m_pipe.sink ? av_buffersink_get_time_base(m_pipe.sink) : AVRational{1, 1000};
}
