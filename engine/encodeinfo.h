#pragma once

#include <cstddef>
#include <cstdint>

// How the video encoder spends its bits.
enum class RateMode : int32_t { Bitrate = 0, Quality = 1, TargetSize = 2 };

// Encoder parameters of one conversion. The layout is fixed (144 bytes) because
// the conversion panel, the merge and the command-line front end fill it by offset.
struct EncodeInfo
{
    int32_t dvd = 0;              // 1: write a DVD-Video program stream
    int32_t copyStreams = 0;      // 1: copy the source's streams when they already fit
    int64_t msStart = 0;          // section start, ms
    int64_t msEnd = 0;            // section end, ms; <= start or < 0 means "to the end"
    int32_t sdrOnly = 0;          // 1: HDR becomes SDR even where the output could keep it
    int32_t rateMode = 0;         // RateMode: how videoBitrate, quality and targetKB are used
    int32_t quality = 0;          // 0..100 (100 best), with RateMode::Quality
    int32_t targetKB = 0;         // whole file, 1000 bytes, with RateMode::TargetSize
    int32_t speed = 0;            // 1 fastest .. 5 smallest files; 0 = the middle step
    int32_t pass = 0;             // 0 one pass; 1 or 2: that pass of two
    int32_t width = 0;            // 0 x 0 keeps the source size
    int32_t height = 0;
    int32_t videoBitrate = 0;     // bit/s
    int32_t frameRate = 0;        // frames per second x 1000; 0 keeps the source rate
    char videoEncoder[32] = {};
    int32_t sampleRate = 0;       // Hz; 0 keeps the source rate
    int32_t channels = 0;         // 0 keeps the source layout
    int32_t audioBitrate = 0;     // bit/s
    int32_t sampleBits = 16;
    int32_t reserved2 = 0;
    char audioEncoder[28] = {};
};

static_assert(sizeof(EncodeInfo) == 144, "EncodeInfo must stay 144 bytes");
static_assert(offsetof(EncodeInfo, copyStreams) == 4);
static_assert(offsetof(EncodeInfo, msStart) == 8);
static_assert(offsetof(EncodeInfo, msEnd) == 16);
static_assert(offsetof(EncodeInfo, sdrOnly) == 24);
static_assert(offsetof(EncodeInfo, rateMode) == 28);
static_assert(offsetof(EncodeInfo, pass) == 44);
static_assert(offsetof(EncodeInfo, width) == 48);
static_assert(offsetof(EncodeInfo, frameRate) == 60);
static_assert(offsetof(EncodeInfo, videoEncoder) == 64);
static_assert(offsetof(EncodeInfo, sampleRate) == 96);
static_assert(offsetof(EncodeInfo, sampleBits) == 108);
static_assert(offsetof(EncodeInfo, audioEncoder) == 116);
