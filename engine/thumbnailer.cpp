/*
 * Makes a JPEG thumbnail of one moment of a file's picture. grabThumbnailJpeg seeks back to a key
 * frame and decodes forward to the frame on screen at the asked time. It then works out an even
 * output size that keeps the displayed aspect and turning. filterOne runs that frame through a
 * one-frame filter graph ending in yuvj420p, and encodeJpeg turns the result into an MJPEG image.
 * Each step reports failure through `error` with an empty or null result.
 */
#include "engine/thumbnailer.h"

#include "engine/filtercomposer.h"
#include "engine/filterpipe.h"
#include "engine/mediainput.h"

#include <cmath>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace {

// The graph is given a nominal 25 fps time base and the frame pts 0; after the frame, a null frame
// closes the source so the sink hands out its one filtered frame at once.
FramePtr filterOne(AVFrame* frame, const QString& description, QString* error)
{
    FilterPipe pipe;
    if (!buildFilterPipe(AVMEDIA_TYPE_VIDEO, videoSourceArgs(frame, AVRational{1, 25}), description, 1, &pipe, error))
        return nullptr;
    frame->pts = 0;
    int err = av_buffersrc_add_frame_flags(pipe.source, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
    if (err >= 0)
        err = av_buffersrc_add_frame_flags(pipe.source, nullptr, 0);
    FramePtr out = makeFrame();
    if (err >= 0)
        err = av_buffersink_get_frame(pipe.sink, out.get());
    if (err < 0) {
        *error = QStringLiteral("cannot scale the picture: %1").arg(QString::fromStdString(averrorText(err)));
        return nullptr;
    }
    return out;
}

// Quality is fixed by the quantizer (QSCALE with global_quality at 3 times FF_QP2LAMBDA), set both
// on the context and on the frame. One frame is sent, then a flush, and the single packet received
// is the image.
QByteArray encodeJpeg(const AVFrame* frame, QString* error)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    CodecContextPtr ctx(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!ctx) {
        *error = QStringLiteral("no JPEG encoder");
        return {};
    }
    ctx->width = frame->width;
    ctx->height = frame->height;
    ctx->pix_fmt = AVPixelFormat(frame->format);
    ctx->time_base = AVRational{1, 25};
    ctx->flags |= AV_CODEC_FLAG_QSCALE;
    ctx->global_quality = FF_QP2LAMBDA * 3;
    int err = avcodec_open2(ctx.get(), codec, nullptr);
    // The encoder gets a clone so the caller's const frame is never touched.
    AVFrame* copy = av_frame_clone(frame);
    copy->quality = ctx->global_quality;
    if (err >= 0)
        err = avcodec_send_frame(ctx.get(), copy);
    av_frame_free(&copy);
    if (err >= 0)
        err = avcodec_send_frame(ctx.get(), nullptr);
    PacketPtr packet = makePacket();
    if (err >= 0)
        err = avcodec_receive_packet(ctx.get(), packet.get());
    if (err < 0) {
        *error = QStringLiteral("cannot encode the thumbnail: %1").arg(QString::fromStdString(averrorText(err)));
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(packet->data), packet->size);
}

} // namespace

QByteArray grabThumbnailJpeg(MediaInput& input, qint64 ms, int maxWidth, QString* error)
{
    AVStream* stream = input.videoStream();
    if (!stream) {
        *error = QStringLiteral("no picture in an audio file");
        return {};
    }
    CodecContextPtr decoder = openDecoder(stream, 0, error);
    if (!decoder)
        return {};
    // Example: time base 1/90000 and ms 1500 give the stream's start plus 135 000 ticks; a
    // negative ms counts as 0.
    const int64_t target = MediaInput::startPts(stream) + av_rescale_q(std::max<qint64>(0, ms), AVRational{1, 1000}, stream->time_base);
    // Seeking backward lands on the key frame at or before the target; the result is not checked,
    // so after a failed seek decoding continues from wherever the reader stands.
    av_seek_frame(input.format.get(), stream->index, target, AVSEEK_FLAG_BACKWARD);

    PacketPtr packet = makePacket();
    FramePtr decoded = makeFrame();
    FramePtr shown = makeFrame();
    bool have = false;
    bool reached = false;
    bool inputEnded = false;
    // Each turn reads at most one packet and then drains every frame ready; at the input's end one
    // flush is sent and the loop stops once the decoder reports EOF.
    while (!reached) {
        if (!inputEnded) {
            const int err = av_read_frame(input.format.get(), packet.get());
            if (err < 0) {
                inputEnded = true;
                avcodec_send_packet(decoder.get(), nullptr);
            } else {
                if (packet->stream_index == stream->index)
                    avcodec_send_packet(decoder.get(), packet.get());
                av_packet_unref(packet.get());
            }
        }
        int err = 0;
        while ((err = avcodec_receive_frame(decoder.get(), decoded.get())) >= 0) {
            av_frame_unref(shown.get());
            av_frame_move_ref(shown.get(), decoded.get());
            have = true;
            // A frame is taken once its end passes the target: with frames of 3000 ticks at 0 and
            // 3000 and a target of 4000, the first ends at 3000 and is passed over, the second
            // ends at 6000 and is taken. If none reaches it, the last decoded frame is used.
            if (shown->best_effort_timestamp != AV_NOPTS_VALUE && shown->best_effort_timestamp + std::max<int64_t>(0, shown->pkt_duration) > target) {
                reached = true;
                break;
            }
        }
        if (inputEnded && err == AVERROR_EOF)
            break;
    }
    if (!have) {
        *error = QStringLiteral("no picture could be decoded");
        return {};
    }

    // For a picture turned by 90 or 270 degrees the sample aspect applies to the other axis, so it
    // is inverted. Example: upright 720x576 with 16:15 gives aspect 1.333 and a display width of
    // 768; with maxWidth 320 the size is 320x240, both rounded down to even as 4:2:0 chroma needs,
    // height at least 2.
    const AVRational sar = shown->sample_aspect_ratio.num > 0 ? shown->sample_aspect_ratio : AVRational{1, 1};
    const VideoGeometry geometry = VideoGeometry::of(shown.get(), stream);
    const FilterComposer plain;
    const QSize upright = plain.editedSize(geometry);
    const bool turned = geometry.rotation == 90 || geometry.rotation == 270;
    const double aspect = upright.width() * (turned ? av_q2d(av_inv_q(sar)) : av_q2d(sar)) / upright.height();
    const int displayWidth = int(std::lround(upright.height() * aspect));
    const int width = std::min(maxWidth, displayWidth) & ~1;
    const int height = std::max(2, int(std::lround(width / aspect)) & ~1);
    const QString description = plain.videoGraph(geometry, QSize(width, height), {}, {QStringLiteral("format=yuvj420p")});
    FramePtr small = filterOne(shown.get(), description, error);
    if (!small)
        return {};
    return encodeJpeg(small.get(), error);
}
