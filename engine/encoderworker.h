#pragma once

#include "engine/ffmpegptr.h"

#include <atomic>
#include <memory>
#include <vector>

// One encoder's calls on a thread of its own, so that a stop need not wait
// for them: SVT-AV1 blocks in taking a picture while it holds all it can,
// which lasts seconds at its slow presets. The encoder stays its owner's
// until abandon().
class EncoderWorker
{
public:
    static constexpr int Stopped = 1;

    explicit EncoderWorker(AVCodecContext* encoder);
    ~EncoderWorker();
    EncoderWorker(const EncoderWorker&) = delete;
    EncoderWorker& operator=(const EncoderWorker&) = delete;

    // Sends the frame (null = flush, then every packet that is left) and
    // gives the packets it brought out. 0, the encoder's error (< 0), or
    // Stopped when `stop` was set before the encoder returned.
    int encode(const AVFrame* frame, std::vector<PacketPtr>* packets, const std::atomic<bool>& stop);
    // Takes the encoder over and closes it (closeEncoder) once the call it is
    // in has returned; never waits for that call.
    void abandon(CodecContextPtr encoder);

    // What the caller and the thread share; the thread keeps it past the caller.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};
