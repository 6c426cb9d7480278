/*
 * Turns a conversion's settings and the source stream into encoder plans and opened libavcodec
 * encoders. planVideoTarget sets size, frame rate, pixel format, colour and aspect from the
 * request, the DVD, DV, DPG and H.263 rules and a device's limits, asking the named encoder which
 * rates and formats it lists. applyVideoTarget copies that plan onto a codec context, and
 * openVideoEncoder then adds threads, bit rate, device and DVD rate control, and rate mode and
 * speed before opening. openAudioEncoder does the same for sound, and closeEncoder takes ownership
 * of an encoder once it is done.
 */
#include "engine/encodersetup.h"

#include "engine/codecmap.h"
#include "engine/encoderoptions.h"
#include "engine/mediainput.h"

#include <QStringList>
#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

// Maps a rate in thousandths to a rational. Within 15 of an NTSC rate (23976, 29970, 59940) it
// gives the 1001-based one, so 29970 becomes 30000/1001. Otherwise it gives milli/1000 reduced to
// terms up to 65535, so 25000 becomes 25/1.
AVRational frameRateFromMilli(int milli)
{
    static const AVRational ntsc[] = {{24000, 1001}, {30000, 1001}, {60000, 1001}};
    for (const AVRational r : ntsc) {
        if (std::abs(milli - av_q2d(r) * 1000) < 15)
            return r;
    }
    AVRational r{milli, 1000};
    av_reduce(&r.num, &r.den, r.num, r.den, 65535);
    return r;
}

// When the encoder lists no rates, any rate goes. Otherwise the nearest listed rate is taken,
// which may be lower than the one asked.
AVRational supportedFrameRate(const AVCodec* codec, AVRational wanted)
{
    if (!codec->supported_framerates)
        return wanted;
    const int idx = av_find_nearest_q_idx(wanted, codec->supported_framerates);
    return codec->supported_framerates[idx];
}

// Picks the nearest listed rate, keeping the earlier one on a tie; 44100 against 48000 and 32000
// gives 48000. The list ends at 0.
int supportedSampleRate(const AVCodec* codec, int wanted)
{
    if (!codec->supported_samplerates)
        return wanted;
    int best = codec->supported_samplerates[0];
    for (const int* r = codec->supported_samplerates; *r; ++r) {
        if (std::abs(*r - wanted) < std::abs(best - wanted))
            best = *r;
    }
    return best;
}

// Starts from the default layout for the channel count and keeps it if the encoder lists it
// exactly. Otherwise it takes the listed layout with the closest channel count, the first one on a
// tie; the list ends at an entry with no channels.
void supportedLayout(const AVCodec* codec, int channels, AVChannelLayout* out)
{
    av_channel_layout_default(out, channels);
    if (!codec->ch_layouts)
        return;
    const AVChannelLayout* best = nullptr;
    for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
        if (!av_channel_layout_compare(l, out))
            return;
        if (!best || std::abs(l->nb_channels - channels) < std::abs(best->nb_channels - channels))
            best = l;
    }
    if (best) {
        av_channel_layout_uninit(out);
        av_channel_layout_copy(out, best);
    }
}

// Without a list from the encoder, planar 4:2:0 is assumed; with a list that has no 4:2:0 format,
// the encoder's first format is used.
AVPixelFormat preferredPixelFormat(const AVCodec* codec)
{
    if (!codec->pix_fmts)
        return AV_PIX_FMT_YUV420P;
    // The first 4:2:0 format the encoder lists: full-range for JPEG-based ones.
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == AV_PIX_FMT_YUV420P || *f == AV_PIX_FMT_YUVJ420P)
            return *f;
    }
    return codec->pix_fmts[0];
}

namespace {

// Fits size and rate into what the device plays; a picture taller than wide
// may use the device's frame turned. True when the rate had to come down.
bool fitDevice(const DeviceLimits& device, QSize* size, AVRational* rate)
{
    // A portrait picture is fitted into the device frame turned on its side, so 1080 x 1920
    // against a 1280 x 720 device is held to 720 x 1280; a square picture uses the landscape
    // frame.
    const bool portrait = size->height() > size->width();
    const QSize box = portrait ? QSize(device.maxHeight, device.maxWidth) : QSize(device.maxWidth, device.maxHeight);
    if (size->width() > box.width() || size->height() > box.height()) {
        const QSize fitted = size->scaled(box, Qt::KeepAspectRatio);
        // Both sides are rounded down to even numbers, so 1279 becomes 1278.
        const QSize even(fitted.width() & ~1, fitted.height() & ~1);
        qDebug("device limit = [%s: size (%d,%d) -> (%d,%d)]", device.family, size->width(), size->height(), even.width(),
               even.height());
        *size = even;
    }
    // The half-unit margin, in thousandths, lets a rate equal to the limit pass despite rounding.
    // A faster rate is replaced by the limit itself, snapped to NTSC by frameRateFromMilli.
    if (av_q2d(*rate) * 1000 > device.maxFrameRateMilli + 0.5) {
        const AVRational fitted = frameRateFromMilli(device.maxFrameRateMilli);
        qDebug("device limit = [%s: frame rate %.3f -> %.3f]", device.family, av_q2d(*rate), av_q2d(fitted));
        *rate = fitted;
        return true;
    }
    return false;
}

// Width over height of the upright, cropped picture as it is shown.
double shownAspect(const AVStream* in, QSize edited)
{
    // Zero stands for no aspect; since planVideoTarget compares the result with wideFrom, an empty
    // size counts as narrow.
    if (edited.width() <= 0 || edited.height() <= 0)
        return 0;
    const AVRational sar = in->codecpar->sample_aspect_ratio;
    // Unset pixels count as square. For example, 720 x 576 with 16:15 pixels gives 720 x 16/15 /
    // 576 = 1.333.
    double pixel = sar.num > 0 && sar.den > 0 ? av_q2d(sar) : 1.0;
    const int rotation = displayRotation(in);
    // A quarter turn swaps what pixel width and height measure, so the pixel aspect is inverted.
    if (rotation == 90 || rotation == 270)
        pixel = 1.0 / pixel;
    return edited.width() * pixel / edited.height();
}

// Above this a picture loses less to bars in a 16:9 frame than in a 4:3 one.
const double wideFrom = std::sqrt(4.0 / 3.0 * 16.0 / 9.0);

} // namespace

VideoTarget planVideoTarget(const EncoderChoice& choice, const EncodeInfo& info, const AVStream* in,
                            QSize edited, const QString& muxer, bool dvd, bool dpg,
                            const DeviceLimits* device, const SourceColour& source)
{
    const int rotation = displayRotation(in);
    VideoTarget target;
    target.encoder = choice.encoder;
    target.codecTag = choice.codecTag;
    // An asked size needs both sides set; otherwise the edited size is used, rounded down to even,
    // so 1919 x 1081 becomes 1918 x 1080.
    target.size = info.width > 0 && info.height > 0 ? QSize(info.width, info.height) : QSize(edited.width() & ~1, edited.height() & ~1);
    // Slow-motion sources run at a few hundred frames a second; a rate of a
    // thousand or more is a container's clock taken for one.
    const auto plausible = [](AVRational r) { return r.num > 0 && r.den > 0 && av_q2d(r) < 1000; };
    // An asked rate in thousandths comes first; then the stream's average rate, then its base
    // rate, and 25 fps if none is plausible.
    AVRational rate = info.frameRate > 0 ? frameRateFromMilli(info.frameRate) : in->avg_frame_rate;
    if (!plausible(rate))
        rate = plausible(in->r_frame_rate) ? in->r_frame_rate : AVRational{25, 1};
    // Only a rate taken from the stream is reduced, since an asked one already comes reduced from
    // frameRateFromMilli.
    if (info.frameRate <= 0)
        av_reduce(&rate.num, &rate.den, rate.num, rate.den, 65535);
    // Stores the rate before any DVD, DV, device or encoder limit changes it.
    target.askedRate = rate;

    if (dvd || target.encoder == QLatin1String("dvvideo")) {
        // DVD and DV allow only their PAL and NTSC frames, shown at 4:3; a DVD
        // shows a wide picture at 16:9 with its pixels stretched, keeping every line.
        const bool ntsc = info.height == 480 || std::abs(av_q2d(rate) - 29.97) < 0.1 || std::abs(av_q2d(rate) - 30) < 0.1;
        target.size = QSize(720, ntsc ? 480 : 576);
        // rateLimit is set only when the source is faster than the chosen standard allows, for
        // example 50 fps into PAL.
        if (av_q2d(rate) > (ntsc ? 30 : 25) + 0.01)
            target.rateLimit = dvd ? "DVD video" : "DV";
        rate = ntsc ? AVRational{30000, 1001} : AVRational{25, 1};
        // A DVD shows 16:9 only when the picture is wider than wideFrom; DV is always 4:3.
        target.frameAspect = dvd && shownAspect(in, edited) > wideFrom ? 16.0 / 9.0 : 4.0 / 3.0;
    }
    if (dpg)
        target.size = QSize(256, 192);    // the console's screen
    if (target.encoder == QLatin1String("h263")) {
        static const QSize standard[] = {{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}};
        static const QStringList movFamily = {QStringLiteral("3gp"), QStringLiteral("3g2"), QStringLiteral("mov"), QStringLiteral("mp4")};
        // A standard size is kept as it is.
        if (std::find(std::begin(standard), std::end(standard), target.size) != std::end(standard)) {
        } else if (movFamily.contains(muxer)) {
            // These containers cannot hold H.263+: fit into the next standard frame.
            QSize fit = standard[4];
            // Takes the first standard frame that holds both sides, so 320 x 240 becomes 352 x
            // 288; the largest frame is the fallback.
            for (const QSize& size : standard) {
                if (size.width() >= target.size.width() && size.height() >= target.size.height()) {
                    fit = size;
                    break;
                }
            }
            qDebug("h263 size = (%d,%d) is not a standard size, fitting into (%d,%d)", target.size.width(),
                   target.size.height(), fit.width(), fit.height());
            target.size = fit;
        } else {
            qDebug("h263 size = (%d,%d) is not a standard size, using h263p", target.size.width(), target.size.height());
            target.encoder = QStringLiteral("h263p");
        }
    }
    // h263p sizes are rounded down to multiples of 4, so 642 becomes 640; this also covers h263
    // just switched to h263p above.
    if (target.encoder == QLatin1String("h263p"))
        target.size = QSize(target.size.width() & ~3, target.size.height() & ~3);
    // Stored so that HDR is dropped when a device limit shrinks the picture.
    const QSize beforeDevice = target.size;
    // DVD and DPG frames are fixed, so device limits do not apply to them.
    if (device && !dvd && !dpg) {
        if (fitDevice(*device, &target.size, &rate))
            target.rateLimit = device->family;
        target.device = device;
    }

    const AVCodec* codec = avcodec_find_encoder_by_name(target.encoder.toLatin1().constData());
    target.frameRate = supportedFrameRate(codec, rate);
    // The encoder's own rate list is named as the limit only when it lowered the rate and no
    // earlier rule already named one.
    if (av_cmp_q(target.frameRate, rate) < 0 && !target.rateLimit)
        target.rateLimit = "the encoder's rates";
    target.pixelFormat = preferredPixelFormat(codec);
    // DV at 480 lines uses 4:1:1 rather than the encoder's 4:2:0.
    if (target.encoder == QLatin1String("dvvideo") && target.size.height() == 480)
        target.pixelFormat = AV_PIX_FMT_YUV411P;
    // A size asked that is the source's own (the panel fills it in for "Keep Original") keeps it too.
    const bool sizeKept = info.width <= 0 || info.height <= 0 ||
                          QSize(info.width, info.height) == QSize(edited.width() & ~1, edited.height() & ~1);
    // AV_PIX_FMT_NONE means this encoder cannot carry HDR, which alone rules out keeping it.
    const AVPixelFormat hdrFormat = hdrPixelFormat(codec);
    // A device that plays HEVC Main 10 keeps HDR in HEVC when its frame holds the picture.
    const bool deviceTakesHdr =
        !device || (device->hevcLevel > 0 && codec->id == AV_CODEC_ID_HEVC && target.size == beforeDevice);
    // HDR is kept only when all of these hold: an HDR source, no SDR-only request, the source size
    // kept, no DVD or DPG, a device that takes it, and a 10-bit format.
    const bool keepHdr = source.isHdr() && !info.sdrOnly && sizeKept && !dvd && !dpg && deviceTakesHdr &&
                         hdrFormat != AV_PIX_FMT_NONE;
    if (keepHdr) {
        // The 10-bit format replaces the chosen one, and only HEVC also gets the mastering and
        // light-level parameters.
        target.pixelFormat = hdrFormat;
        if (codec->id == AV_CODEC_ID_HEVC)
            target.encoderParams = hdrEncoderParams(source);
    }
    // planColourTarget sees the final size and pixel format, so the SD or HD matrix and the range
    // follow from what was settled above.
    target.colour = planColourTarget(source, target.size, target.pixelFormat, keepHdr);
    // A fixed frame aspect sets the pixel aspect to frameAspect x height / width, reduced to terms
    // up to 255. PAL at 16:9 gives 1024000/720000 = 64/45, and NTSC at 4:3 gives 8/9.
    if (target.frameAspect > 0)
        av_reduce(&target.sampleAspect.num, &target.sampleAspect.den,
                  int64_t(std::lround(target.frameAspect * target.size.height() * 1000)), int64_t(target.size.width()) * 1000, 255);
    else if (info.width <= 0 || info.height <= 0) {
        // When the source size is kept, the source's pixel aspect carries over, inverted for a
        // quarter turn; an asked size leaves the plan's default.
        AVRational sar = in->codecpar->sample_aspect_ratio;
        if (sar.num > 0 && sar.den > 0)
            target.sampleAspect = (rotation == 90 || rotation == 270) ? av_inv_q(sar) : sar;
    }

    return target;
}

// Copies size, rate, aspect, codec tag and colour signalling from the plan; the pixel format is
// left to the caller.
void applyVideoTarget(AVCodecContext* ctx, const VideoTarget& target)
{
    ctx->width = target.size.width();
    ctx->height = target.size.height();
    ctx->framerate = target.frameRate;
    // The time base is the inverse of the frame rate, so 30000/1001 fps ticks in steps of
    // 1001/30000 s.
    ctx->time_base = av_inv_q(target.frameRate);
    ctx->sample_aspect_ratio = target.sampleAspect;
    ctx->codec_tag = target.codecTag;
    ctx->color_primaries = target.colour.primaries;
    ctx->color_trc = target.colour.transfer;
    ctx->colorspace = target.colour.matrix;
    ctx->color_range = target.colour.range;
}

CodecContextPtr openVideoEncoder(const VideoTarget& target, const EncodeInfo& info, bool dvd, int threads,
                                 bool globalHeader, QString* error)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(target.encoder.toLatin1().constData());
    if (!codec) {
        *error = QStringLiteral("no encoder [%1]").arg(target.encoder);
        return nullptr;
    }
    CodecContextPtr ctx(avcodec_alloc_context3(codec));
    applyVideoTarget(ctx.get(), target);
    ctx->pix_fmt = target.pixelFormat;
    // Zero leaves the thread count to libavcodec.
    ctx->thread_count = threads > 0 ? threads : 0;
    ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    // Without an asked bit rate, the encoder's default stays, unless the device or DVD rules below
    // set one.
    if (info.videoBitrate > 0)
        ctx->bit_rate = info.videoBitrate;
    QStringList params;
    if (!target.encoderParams.isEmpty())
        params << target.encoderParams;
    if (const DeviceLimits* device = target.device) {
        // Device caps are applied after the asked rate, so they can lower it but never raise it.
        if (ctx->bit_rate > device->maxBitrate) {
            qDebug("device limit = [%s: video bit rate %lld -> %d]", device->family, static_cast<long long>(ctx->bit_rate),
                   device->maxBitrate);
            ctx->bit_rate = device->maxBitrate;
        }
        if (target.encoder == QLatin1String("libx264")) {
            av_opt_set(ctx->priv_data, "profile", device->h264Profile, 0);
            ctx->level = device->h264Level;
            if (!device->bFrames)
                ctx->max_b_frames = 0;
            // The decoder's buffer model: the peak rate may not pass the device's.
            ctx->rc_max_rate = device->maxBitrate;
            // The buffer holds one second at the peak rate.
            ctx->rc_buffer_size = device->maxBitrate;
        } else if (target.encoder == QLatin1String("libx265") && device->hevcLevel > 0) {
            ctx->rc_max_rate = device->maxBitrate;
            ctx->rc_buffer_size = device->maxBitrate;
            // The device's level in tenths becomes x265's decimal form, so 51 becomes 5.1; it
            // joins the HDR parameters in one list.
            params << QStringLiteral("level-idc=%1").arg(device->hevcLevel / 10.0, 0, 'f', 1);
        } else if (target.encoder == QLatin1String("mpeg4")) {
            ctx->profile = FF_PROFILE_MPEG4_SIMPLE;
            ctx->max_b_frames = 0;
        }
    }
    if (dvd) {
        const bool ntsc = target.size.height() == 480;
        // For DVD, the rate is 6 Mbit/s unless one is asked, capped at 8 Mbit/s, with peaks up to
        // 9 Mbit/s in a buffer of 224 KiB.
        ctx->bit_rate = info.videoBitrate > 0 ? std::min<int64_t>(info.videoBitrate, 8000000) : 6000000;
        ctx->rc_max_rate = 9000000;
        ctx->rc_min_rate = 0;
        ctx->rc_buffer_size = 224 * 1024 * 8;
        // A group of pictures is 18 frames at NTSC and 15 at PAL.
        ctx->gop_size = ntsc ? 18 : 15;
    }
    if (globalHeader)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Rate mode and speed are applied last, so constant quality can clear the bit rate set above
    // and the two-pass flags join the ones already set.
    applyRateAndSpeed(ctx.get(), target.encoder, info, target.passLog, params.join(QLatin1Char(':')));
    const int err = avcodec_open2(ctx.get(), codec, nullptr);
    // The first-pass statistics read in for libvpx are freed once open has run, whether or not it
    // succeeded.
    av_freep(&ctx->stats_in);
    if (err < 0) {
        *error = QStringLiteral("cannot open encoder [%1] at %2x%3: %4")
                     .arg(target.encoder).arg(ctx->width).arg(ctx->height).arg(QString::fromStdString(averrorText(err)));
        return nullptr;
    }
    return ctx;
}

CodecContextPtr openAudioEncoder(const AudioTarget& target, const EncodeInfo& info, int threads, bool globalHeader,
                                 QString* error)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(target.encoder.toLatin1().constData());
    if (!codec) {
        *error = QStringLiteral("no encoder [%1]").arg(target.encoder);
        return nullptr;
    }
    CodecContextPtr ctx(avcodec_alloc_context3(codec));
    ctx->sample_rate = target.sampleRate;
    // The layout is copied, so the context holds its own.
    av_channel_layout_copy(&ctx->ch_layout, &target.layout);
    ctx->sample_fmt = target.sampleFormat;
    // Timestamps count samples, for example in steps of 1/48000 at 48 kHz.
    ctx->time_base = AVRational{1, target.sampleRate};
    ctx->thread_count = threads > 0 ? threads : 0;
    if (info.audioBitrate > 0)
        ctx->bit_rate = info.audioBitrate;
    if (globalHeader)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int err = avcodec_open2(ctx.get(), codec, nullptr);
    if (err < 0) {
        *error = QStringLiteral("cannot open encoder [%1] at %2 Hz, %3 channels: %4")
                     .arg(target.encoder).arg(target.sampleRate).arg(target.layout.nb_channels)
                     .arg(QString::fromStdString(averrorText(err)));
        return nullptr;
    }
    return ctx;
}

// Takes ownership of a finished encoder. Any encoder other than libsvtav1 goes out of scope here
// on return. A libsvtav1 context moves into a detached thread, so the caller does not wait, and if
// it was never sent a frame, one black frame is sent first.
void closeEncoder(CodecContextPtr encoder)
{
    if (!encoder || !encoder->codec || std::strcmp(encoder->codec->name, "libsvtav1") != 0)
        return;
    std::thread([ctx = std::move(encoder)] {
        // frame_number counts what was sent, the flush included.
        if (ctx->frame_number == 0) {
            // The black frame matches the context's format, size and range; if its buffer cannot
            // be allocated, nothing is sent.
            FramePtr black = makeFrame();
            black->format = ctx->pix_fmt;
            black->width = ctx->width;
            black->height = ctx->height;
            black->pts = 0;
            if (av_frame_get_buffer(black.get(), 0) == 0) {
                const ptrdiff_t linesizes[4] = {black->linesize[0], black->linesize[1], black->linesize[2],
                                                black->linesize[3]};
                av_image_fill_black(black->data, linesizes, ctx->pix_fmt, ctx->color_range, ctx->width,
                                    ctx->height);
                avcodec_send_frame(ctx.get(), black.get());
            }
        }
    }).detach();
}
