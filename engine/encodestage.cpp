/*
 * A bounded producer/consumer queue with one consumer thread. push() clones the frame and blocks
 * while `capacity` items already wait. run() pops items in order and calls the consumer without
 * holding the lock. finish() lets the thread drain the queue and exit, while abort() drops the
 * queue. A consumer failure also clears the queue and makes later push() calls return false.
 */
#include "engine/encodestage.h"

EncodeStage::EncodeStage(Consumer consumer, size_t capacity)
    : m_consumer(std::move(consumer)), m_capacity(std::max<size_t>(1, capacity))
{
    m_thread = std::thread([this] { run(); });
}

EncodeStage::~EncodeStage()
{
    // Items not yet consumed are dropped, and the thread is joined before the members it uses are
    // destroyed.
    abort();
}

bool EncodeStage::push(int stream, const AVFrame* frame)
{
    FramePtr copy;
    if (frame)
        copy.reset(av_frame_clone(frame));
    std::unique_lock<std::mutex> lock(m_mutex);
    // Also wakes on failure or abort, so a producer blocked on a full queue never waits forever.
    m_changed.wait(lock, [this] { return m_queue.size() < m_capacity || m_failed || m_aborted; });
    if (m_failed || m_aborted)
        return false;
    m_queue.push_back(Item{stream, std::move(copy)});
    m_changed.notify_all();
    return true;
}

bool EncodeStage::finish()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finishing = true;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_failed && !m_aborted;
}

void EncodeStage::abort()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_aborted = true;
        m_queue.clear();
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
}

// Runs on the stage's own thread.
void EncodeStage::run()
{
    for (;;) {
        Item item;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_finishing || m_aborted; });
            // While finishing, the thread leaves only once the queue is empty, so finish()
            // consumes everything queued.
            if (m_aborted || m_queue.empty())
                return;
            item = std::move(m_queue.front());
            m_queue.pop_front();
            // Frees a push() blocked on a full queue.
            m_changed.notify_all();
        }
        // Called without the lock, so the producer can queue the next frame meanwhile.
        if (!m_consumer(item.stream, item.frame.get())) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_failed = true;
            m_queue.clear();
            m_changed.notify_all();
            return;
        }
    }
}
