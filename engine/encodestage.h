#pragma once

#include "engine/ffmpegptr.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Encoding and writing on a thread of their own, fed by the decoding thread
// through a small bounded queue, so decoding and filtering the next picture
// overlaps with encoding the last one. Frames keep their order across streams.
class EncodeStage
{
public:
    // Runs on the stage's thread; a null frame flushes that stream's encoder.
    using Consumer = std::function<bool(int stream, AVFrame* frame)>;

    explicit EncodeStage(Consumer consumer, size_t capacity = 2);
    ~EncodeStage();
    EncodeStage(const EncodeStage&) = delete;
    EncodeStage& operator=(const EncodeStage&) = delete;

    // Queues a reference to the frame (null = flush); blocks while the queue is
    // full. False once the consumer has failed or the stage was aborted.
    bool push(int stream, const AVFrame* frame);
    // Waits until everything queued is consumed; the consumer's overall result.
    bool finish();
    // Drops what is queued and ends the thread without consuming it.
    void abort();

private:
    void run();

    struct Item
    {
        int stream;
        FramePtr frame;
    };

    Consumer m_consumer;
    size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Item> m_queue;
    bool m_failed = false;
    bool m_finishing = false;
    bool m_aborted = false;
    std::thread m_thread;
};
