/*
 * Defines unique_ptr aliases whose deleters call FFmpeg's own free functions, so each object is
 * released once when its owner goes out of scope. It also adds helpers that allocate frames and
 * packets and that turn an error code into text. The output-context deleter also closes the file
 * that the context opened.
 */
#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

// Owning wrappers of the FFmpeg objects the engine uses; each frees with the
// library's own function.
struct AVFormatInputDeleter { void operator()(AVFormatContext* c) const { avformat_close_input(&c); } };
struct AVFormatOutputDeleter {
    void operator()(AVFormatContext* c) const
    {
        // Closes the I/O only when one was opened and the format writes through a file.
        // avio_closep also nulls pb before the context itself is freed.
        if (c && c->pb && !(c->oformat->flags & AVFMT_NOFILE))
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
// These free functions take a pointer to the pointer and null it; here that only nulls the
// deleter's local copy.
struct AVCodecContextDeleter { void operator()(AVCodecContext* c) const { avcodec_free_context(&c); } };
struct AVFrameDeleter { void operator()(AVFrame* f) const { av_frame_free(&f); } };
struct AVPacketDeleter { void operator()(AVPacket* p) const { av_packet_free(&p); } };
struct AVFilterGraphDeleter { void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); } };
struct AVAudioFifoDeleter
{
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};
struct SwsContextDeleter { void operator()(SwsContext* s) const { sws_freeContext(s); } };

using InputContextPtr = std::unique_ptr<AVFormatContext, AVFormatInputDeleter>;
using OutputContextPtr = std::unique_ptr<AVFormatContext, AVFormatOutputDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, AVCodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, AVFrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, AVPacketDeleter>;
using FilterGraphPtr = std::unique_ptr<AVFilterGraph, AVFilterGraphDeleter>;
using AudioFifoPtr = std::unique_ptr<AVAudioFifo, AVAudioFifoDeleter>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextDeleter>;

// av_frame_alloc and av_packet_alloc return null on allocation failure, so the wrapper can hold
// null.
inline FramePtr makeFrame() { return FramePtr(av_frame_alloc()); }
inline PacketPtr makePacket() { return PacketPtr(av_packet_alloc()); }

// FFmpeg's text for an error code.
inline std::string averrorText(int err)
{
    // The buffer is zeroed, so the returned text is always terminated.
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, buf, sizeof(buf));
    return buf;
}
