/*
 * Opens FFmpeg's VAAPI and NVENC video encoders and feeds them frames. openHardwareEncoder applies
 * the video target, bit rate and optional device limits to a new codec context. For VAAPI it also
 * creates a device context on the render node and a pool of NV12 surfaces before opening the
 * encoder. softwareFrameFormat tells callers which pixel format to fill. sendVideoFrame uploads
 * such a picture into a pooled surface before sending it, so callers treat both APIs alike.
 */
#include "engine/hardwareencoder.h"

#include "engine/codecmap.h"
#include "engine/encodersetup.h"

extern "C" {
#include <libavutil/hwcontext.h>
#include <libavutil/opt.h>
}

#include <memory>

namespace {

struct BufferRefDeleter
{
    // av_buffer_unref needs a pointer to the pointer; clearing the local copy is enough because
    // the unique_ptr is being destroyed.
    void operator()(AVBufferRef* ref) const { av_buffer_unref(&ref); }
};
using BufferRefPtr = std::unique_ptr<AVBufferRef, BufferRefDeleter>;

// Pictures are uploaded into a pool of device surfaces; a few more than the
// encoder keeps for reference and look-ahead.
const int kSurfacePool = 20;

int vaapiProfile(const char* name)
{
    // Any profile name other than baseline or main falls back to High.
    if (!qstrcmp(name, "baseline"))
        return FF_PROFILE_H264_CONSTRAINED_BASELINE;
    if (!qstrcmp(name, "main"))
        return FF_PROFILE_H264_MAIN;
    return FF_PROFILE_H264_HIGH;
}

// A playing device's limits, as far as the hardware encoder's own options reach.
void applyDeviceLimits(AVCodecContext* ctx, const HardwareEncoder& hw, const DeviceLimits& device)
{
    // The device maximum caps the target rate and the rate-control peak. The buffer holds one
    // second's worth of data at that peak.
    if (ctx->bit_rate > device.maxBitrate)
        ctx->bit_rate = device.maxBitrate;
    ctx->rc_max_rate = device.maxBitrate;
    ctx->rc_buffer_size = device.maxBitrate;
    if (!device.bFrames)
        ctx->max_b_frames = 0;
    // Profile and level below are H.264 values only; HEVC keeps the encoder's defaults.
    if (ctx->codec_id != AV_CODEC_ID_H264)
        return;
    // The VAAPI encoders take profile and level as numbers on the context.
    if (hw.api == HardwareEncoder::Vaapi) {
        ctx->profile = vaapiProfile(device.h264Profile);
        ctx->level = device.h264Level;
        return;
    }
    // Here they are set as private text options, with the level written as major.minor: 41 becomes
    // "4.1" and 31 becomes "3.1".
    const QByteArray level =
        QByteArray::number(device.h264Level / 10) + '.' + QByteArray::number(device.h264Level % 10);
    // A failure to set them is only logged, and the encoder still opens with its own defaults.
    if (av_opt_set(ctx->priv_data, "profile", device.h264Profile, 0) < 0 ||
        av_opt_set(ctx->priv_data, "level", level.constData(), 0) < 0)
        qDebug("device limit = [%s: profile or level not set on %s]", device.family, ctx->codec->name);
}

} // namespace

QString HardwareEncoder::describe() const
{
    return device.isEmpty() ? encoder : QStringLiteral("%1 on %2").arg(encoder, device);
}

QString hardwareEncoderName(HardwareEncoder::Api api, AVCodecID codec)
{
    const char* suffix = api == HardwareEncoder::Vaapi   ? "_vaapi"
                         : api == HardwareEncoder::Nvenc ? "_nvenc"
                                                         : nullptr;
    if (!suffix)
        return QString();
    if (codec == AV_CODEC_ID_H264)
        return QLatin1String("h264") + QLatin1String(suffix);
    if (codec == AV_CODEC_ID_HEVC)
        return QLatin1String("hevc") + QLatin1String(suffix);
    return QString();
}

CodecContextPtr openHardwareEncoder(const HardwareEncoder& hw, const VideoTarget& target, int64_t bitRate,
                                    bool globalHeader, QString* error)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(hw.encoder.toLatin1().constData());
    if (!codec) {
        *error = QStringLiteral("this FFmpeg has no encoder [%1]").arg(hw.encoder);
        return nullptr;
    }
    CodecContextPtr ctx(avcodec_alloc_context3(codec));
    applyVideoTarget(ctx.get(), target);
    // A non-positive bit rate keeps whatever the context already has.
    if (bitRate > 0)
        ctx->bit_rate = bitRate;
    // Device limits are applied after the bit rate so that they can lower it.
    if (target.device)
        applyDeviceLimits(ctx.get(), hw, *target.device);
    if (globalHeader)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    if (hw.api == HardwareEncoder::Vaapi) {
        AVBufferRef* rawDevice = nullptr;
        int err = av_hwdevice_ctx_create(&rawDevice, AV_HWDEVICE_TYPE_VAAPI,
                                         hw.device.toLocal8Bit().constData(), nullptr, 0);
        if (err < 0) {
            *error = QStringLiteral("cannot open VAAPI device [%1]: %2")
                         .arg(hw.device, QString::fromStdString(averrorText(err)));
            return nullptr;
        }
        // This device reference is dropped when the block ends; the frames context allocated from
        // it holds its own reference.
        const BufferRefPtr device(rawDevice);
        BufferRefPtr frames(av_hwframe_ctx_alloc(device.get()));
        if (!frames) {
            *error = QStringLiteral("cannot allocate surfaces on [%1]").arg(hw.device);
            return nullptr;
        }
        auto* pool = reinterpret_cast<AVHWFramesContext*>(frames->data);
        pool->format = AV_PIX_FMT_VAAPI;
        // Surfaces store NV12, which softwareFrameFormat then reports, so callers fill NV12
        // pictures.
        pool->sw_format = AV_PIX_FMT_NV12;
        pool->width = ctx->width;
        pool->height = ctx->height;
        pool->initial_pool_size = kSurfacePool;
        err = av_hwframe_ctx_init(frames.get());
        if (err < 0) {
            *error = QStringLiteral("cannot create %1x%2 surfaces on [%3]: %4")
                         .arg(ctx->width)
                         .arg(ctx->height)
                         .arg(hw.device, QString::fromStdString(averrorText(err)));
            return nullptr;
        }
        ctx->pix_fmt = AV_PIX_FMT_VAAPI;
        // The codec context takes its own reference, and the local one is released at the end of
        // the block, leaving the pool owned by the encoder.
        ctx->hw_frames_ctx = av_buffer_ref(frames.get());
    } else {
        // NVENC is fed planar 4:2:0 pictures from system memory.
        ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    }

    const int err = avcodec_open2(ctx.get(), codec, nullptr);
    if (err < 0) {
        *error = QStringLiteral("cannot open encoder [%1] at %2x%3: %4")
                     .arg(hw.describe())
                     .arg(ctx->width)
                     .arg(ctx->height)
                     .arg(QString::fromStdString(averrorText(err)));
        return nullptr;
    }
    return ctx;
}

AVPixelFormat softwareFrameFormat(const AVCodecContext* encoder)
{
    if (encoder->hw_frames_ctx)
        return reinterpret_cast<const AVHWFramesContext*>(encoder->hw_frames_ctx->data)->sw_format;
    return encoder->pix_fmt;
}

int sendVideoFrame(AVCodecContext* encoder, const AVFrame* frame)
{
    // A null frame, the flush, needs no upload, and an encoder without a frames context takes
    // system-memory pictures directly.
    if (!frame || !encoder->hw_frames_ctx)
        return avcodec_send_frame(encoder, frame);
    FramePtr surface = makeFrame();
    // Each picture gets a fresh surface from the pool; the local reference is released when
    // surface goes out of scope after sending.
    int err = av_hwframe_get_buffer(encoder->hw_frames_ctx, surface.get(), 0);
    if (err >= 0)
        err = av_hwframe_transfer_data(surface.get(), frame, 0);
    if (err >= 0)
        err = av_frame_copy_props(surface.get(), frame);
    return err < 0 ? err : avcodec_send_frame(encoder, surface.get());
}
