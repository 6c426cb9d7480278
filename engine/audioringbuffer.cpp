/*
 * Holds decoded PCM as a deque of chunks under one mutex, each chunk carrying the media time of
 * its first byte; push drops the oldest chunks beyond the capacity that reset sets, and pop drains
 * the front across chunk boundaries.
 */
#include "engine/audioringbuffer.h"

#include <algorithm>
#include <cstring>

void AudioRingBuffer::reset(int bytesPerSecond, int capacityMs)
{
    std::lock_guard lock(m_mutex);
    m_chunks.clear();
    m_bytes = 0;
    m_bytesPerMs = std::max(1, bytesPerSecond) / 1000.0;
    m_capacity = qint64(m_bytesPerMs * capacityMs);
}

void AudioRingBuffer::clear()
{
    std::lock_guard lock(m_mutex);
    m_chunks.clear();
    m_bytes = 0;
}

void AudioRingBuffer::push(QByteArray data, double ptsMs)
{
    if (data.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    m_bytes += data.size();
    m_chunks.push_back({std::move(data), ptsMs, 0});
    // At least the newest chunk always stays, even if it alone exceeds capacity; pop has already
    // taken the front chunk's read bytes out of m_bytes, so only its unread rest is subtracted
    // here.
    while (m_bytes > m_capacity && m_chunks.size() > 1) {
        m_bytes -= m_chunks.front().data.size() - m_chunks.front().offset;
        m_chunks.pop_front();
    }
}

int AudioRingBuffer::pop(char* out, int size, double* ptsAfterMs)
{
    std::lock_guard lock(m_mutex);
    int copied = 0;
    while (copied < size && !m_chunks.empty()) {
        Chunk& c = m_chunks.front();
        const int n = std::min(size - copied, int(c.data.size()) - c.offset);
        std::memcpy(out + copied, c.data.constData() + c.offset, size_t(n));
        c.offset += n;
        copied += n;
        *ptsAfterMs = c.ptsMs + c.offset / m_bytesPerMs;
        if (c.offset >= c.data.size())
            m_chunks.pop_front();
    }
    m_bytes -= copied;
    return copied;
}

double AudioRingBuffer::bufferedMs() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes / m_bytesPerMs;
}
