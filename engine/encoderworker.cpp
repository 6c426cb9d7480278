/*
 * Runs one encoder's send and receive calls on a detached thread, so a caller can stop waiting
 * without stopping the encoder. encode() puts a cloned frame into Shared and raises `requested`,
 * then polls `answered` while it watches `stop`. serve() takes the frame, encodes with the mutex
 * released, and publishes the result and packets. Both sides hold Shared through a shared_ptr, so
 * the thread can keep using it after the EncoderWorker is gone. `quit` ends the loop, and an
 * encoder handed to abandon() while a call runs is parked in `owned` and closed by the thread
 * afterwards.
 */
#include "engine/encoderworker.h"

#include "engine/encodersetup.h"
#include "engine/hardwareencoder.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct EncoderWorker::Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    // Not owned by the worker; the thread only calls into it.
    AVCodecContext* encoder = nullptr;
    bool requested = false; // a call waits for the thread or runs
    bool answered = false;  // its result waits for the caller
    FramePtr frame;         // the call's frame; null = flush
    int result = 0;
    std::vector<PacketPtr> packets;
    bool quit = false;
    CodecContextPtr owned; // handed over while a call ran: closed after it
};

namespace {

// Runs on the worker's thread.
int sendAndReceive(AVCodecContext* encoder, const AVFrame* frame, std::vector<PacketPtr>* packets)
{
    // An end-of-stream answer from the send is not treated as an error: the receive loop below
    // still drains whatever is left.
    int err = sendVideoFrame(encoder, frame);
    if (err < 0 && err != AVERROR_EOF)
        return err;
    // Collects every packet the frame released. EAGAIN (the encoder wants more input) and EOF
    // (fully flushed) both end the call with success, so a null frame returns all the remaining
    // packets in one call.
    for (;;) {
        PacketPtr packet = makePacket();
        err = avcodec_receive_packet(encoder, packet.get());
        if (err == AVERROR(EAGAIN) || err == AVERROR_EOF)
            return 0;
        if (err < 0)
            return err;
        packets->push_back(std::move(packet));
    }
}

// Takes the handed-over encoder out under the lock, then releases the lock before closing, so the
// close does not hold the mutex.
void closeHandedOver(std::unique_lock<std::mutex>& lock, EncoderWorker::Shared& shared)
{
    CodecContextPtr encoder = std::move(shared.owned);
    lock.unlock();
    closeEncoder(std::move(encoder));
}

// Runs on the worker's thread, which holds the shared state after its owner is gone.
void serve(std::shared_ptr<EncoderWorker::Shared> shared)
{
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
        // The !answered test keeps a request whose answer still waits for the caller from being
        // run a second time.
        shared->changed.wait(lock, [&] { return shared->quit || (shared->requested && !shared->answered); });
        if (shared->quit)
            return closeHandedOver(lock, *shared);
        FramePtr frame = std::move(shared->frame);
        std::vector<PacketPtr> packets;
        // Unlocked while encoding, so encode() can check `stop`, and the destructor or abandon()
        // can set quit, without waiting for the encoder.
        lock.unlock();
        const int result = sendAndReceive(shared->encoder, frame.get(), &packets);
        frame.reset();
        lock.lock();
        // Quit was set during the call, so no caller wants the result. The packets are dropped,
        // and an encoder parked in `owned` is closed now that the call has returned.
        if (shared->quit)
            return closeHandedOver(lock, *shared);
        shared->result = result;
        shared->packets = std::move(packets);
        shared->answered = true;
        shared->changed.notify_all();
    }
}

} // namespace

EncoderWorker::EncoderWorker(AVCodecContext* encoder) : m_shared(std::make_shared<Shared>())
{
    m_shared->encoder = encoder;
    // The detached thread holds its own copy of m_shared, which keeps the state alive after this
    // object is destroyed.
    std::thread(serve, m_shared).detach();
}

EncoderWorker::~EncoderWorker()
{
    // Only signals quit: it neither joins the thread nor waits for a running call.
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->quit = true;
    m_shared->changed.notify_all();
}

int EncoderWorker::encode(const AVFrame* frame, std::vector<PacketPtr>* packets, const std::atomic<bool>& stop)
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    // The frame is cloned, so the caller may reuse or free its own frame as soon as this returns.
    m_shared->frame.reset(frame ? av_frame_clone(frame) : nullptr);
    m_shared->requested = true;
    m_shared->answered = false;
    m_shared->changed.notify_all();
    while (!m_shared->answered) {
        if (stop.load())
            return Stopped;
        // Waits at most 20 ms at a time, so a `stop` set without any notification is still seen
        // within about 20 ms. Returning Stopped leaves `requested` set and `answered` clear, which
        // abandon() reads as a call still running.
        m_shared->changed.wait_for(lock, std::chrono::milliseconds(20));
    }
    // Both flags are cleared, so the thread's wait stays blocked until the next request.
    m_shared->requested = false;
    m_shared->answered = false;
    *packets = std::move(m_shared->packets);
    return m_shared->result;
}

void EncoderWorker::abandon(CodecContextPtr encoder)
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->quit = true;
        m_shared->changed.notify_all();
        // A call still runs (the caller stopped waiting): the thread closes
        // the encoder after it.
        if (m_shared->requested && !m_shared->answered) {
            // Ownership moves into Shared, and the thread closes the encoder once its current call
            // returns.
            m_shared->owned = std::move(encoder);
            return;
        }
    }
    // No call is running, so the encoder is closed here, outside the lock.
    closeEncoder(std::move(encoder));
}
