#pragma once

#include <cstddef>
#include <cstdint>

// What the player engine reports about an opened file. The record is 560 bytes
// and read by offset; the gaps are kept free for later additions.
struct FileInfo
{
    double duration = 0;          // ms
    uint8_t reserved0[260] = {};
    int32_t videoBitrate = 0;     // bit/s
    double frameRate = 0;         // fps
    int32_t width = 0;            // displayed size: rotation already applied
    int32_t height = 0;
    uint8_t reserved1[260] = {};
    int32_t audioBitrate = 0;     // bit/s
    int32_t channels = 0;
    int32_t sampleRate = 0;       // Hz
};

static_assert(sizeof(FileInfo) == 560, "FileInfo must stay 560 bytes");
static_assert(offsetof(FileInfo, videoBitrate) == 268);
static_assert(offsetof(FileInfo, frameRate) == 272);
static_assert(offsetof(FileInfo, width) == 280);
static_assert(offsetof(FileInfo, height) == 284);
static_assert(offsetof(FileInfo, audioBitrate) == 548);
static_assert(offsetof(FileInfo, channels) == 552);
static_assert(offsetof(FileInfo, sampleRate) == 556);
