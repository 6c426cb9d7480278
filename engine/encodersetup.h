#pragma once

#include "engine/colourplan.h"
#include "engine/encodeinfo.h"
#include "engine/ffmpegptr.h"

#include <QSize>
#include <QString>

struct DeviceLimits;

// What the video encoder will be given, worked out before anything is opened.
struct VideoTarget
{
    QString encoder;
    uint32_t codecTag = 0;
    QSize size;                 // exact encoder size
    AVRational frameRate{25, 1};
    AVRational askedRate{25, 1};     // the profile's rate, or the source's where it keeps that
    const char* rateLimit = nullptr; // what forced a lower rate than asked, if anything
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    double frameAspect = 0;     // > 0: the frame shows this aspect (DVD, DV)
    AVRational sampleAspect{1, 1};
    const DeviceLimits* device = nullptr;   // the playing device's decoder limits, if any
    ColourTarget colour;                    // what the encoder's pictures hold, and its tags
    QString encoderParams;                  // x265 parameters (HDR metadata), if any
    QString passLog;                        // statistics file of a two-pass encode
};

struct AudioTarget
{
    QString encoder;
    int sampleRate = 0;
    AVChannelLayout layout{};
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
};

struct EncoderChoice;

// The video encoder's size, rate, pixel format and aspect for this source and
// profile, with the limits of DVD, DV, DPG, H.263 and the playing device
// (`device`, may be null) applied. `edited` is the upright picture after cropping.
// An HDR `source` stays HDR (10 bits) where the codec can carry it, the size
// is kept and `info` does not ask for SDR; otherwise the output is 8-bit SDR.
VideoTarget planVideoTarget(const EncoderChoice& choice, const EncodeInfo& info, const AVStream* in,
                            QSize edited, const QString& muxer, bool dvd, bool dpg,
                            const DeviceLimits* device = nullptr,
                            const SourceColour& source = SourceColour());

// Frame rate from frames x 1000, with the NTSC family written exactly.
AVRational frameRateFromMilli(int milli);
// The nearest rate the encoder supports (MPEG-1/2 allow only a few).
AVRational supportedFrameRate(const AVCodec* codec, AVRational wanted);
int supportedSampleRate(const AVCodec* codec, int wanted);
void supportedLayout(const AVCodec* codec, int channels, AVChannelLayout* out);
AVPixelFormat preferredPixelFormat(const AVCodec* codec);

// Size, rate, aspect and tag of the target on an encoder about to be opened.
void applyVideoTarget(AVCodecContext* ctx, const VideoTarget& target);

// Opens an encoder for the targets; adds the muxer's global-header flag.
CodecContextPtr openVideoEncoder(const VideoTarget& target, const EncodeInfo& info, bool dvd, int threads,
                                 bool globalHeader, QString* error);
CodecContextPtr openAudioEncoder(const AudioTarget& target, const EncodeInfo& info, int threads, bool globalHeader,
                                 QString* error);

// Frees an encoder without holding up the caller. SVT-AV1 never finishes
// closing an encoder that got no picture, and one closed mid-run first encodes
// every picture it holds (seconds at its slow presets): it is given a black
// picture where it had none and closed on a thread of its own, so a stop or a
// failure returns at once.
void closeEncoder(CodecContextPtr encoder);
