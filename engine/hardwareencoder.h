#pragma once

#include "engine/ffmpegptr.h"

#include <QString>

struct VideoTarget;

// A video encoder that runs on the graphics hardware: VAAPI through one of
// the machine's render nodes, or NVENC.
struct HardwareEncoder
{
    enum Api { None, Vaapi, Nvenc };
    Api api = None;
    QString encoder; // FFmpeg encoder name, "h264_vaapi", "hevc_nvenc", ...
    QString device;  // VAAPI: the render node; NVENC: empty (the driver's first device)

    bool isValid() const { return api != None; }
    // "h264_vaapi on /dev/dri/renderD128", for log lines.
    QString describe() const;
};

// The encoder of `api` for H.264 or HEVC output; empty for any other codec.
QString hardwareEncoderName(HardwareEncoder::Api api, AVCodecID codec);

// Opens `hw` for the target's size, rate and aspect (the device limits of the
// target apply as far as the hardware encoder has matching options). Frames
// then go through sendVideoFrame().
CodecContextPtr openHardwareEncoder(const HardwareEncoder& hw, const VideoTarget& target, int64_t bitRate,
                                    bool globalHeader, QString* error);

// The pixel format pictures must have when they are handed to the encoder;
// for an encoder on device frames, the format they are uploaded from.
AVPixelFormat softwareFrameFormat(const AVCodecContext* encoder);

// avcodec_send_frame(), uploading the picture to the device first when the
// encoder works on device frames. A null frame flushes.
int sendVideoFrame(AVCodecContext* encoder, const AVFrame* frame);
