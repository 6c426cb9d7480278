#pragma once

#include <QByteArray>
#include <deque>
#include <mutex>

// Decoded PCM waiting for the audio device, with the media time of every
// byte. Written by the decode thread, read by the audio thread. When nothing
// reads (no device), the oldest audio is dropped, so memory stays bounded.
class AudioRingBuffer
{
public:
    void reset(int bytesPerSecond, int capacityMs);
    void clear();
    void push(QByteArray data, double ptsMs);
    // Copies up to `size` bytes; `ptsAfterMs` gets the media time of the byte
    // that follows the last one copied. Returns the byte count.
    int pop(char* out, int size, double* ptsAfterMs);
    double bufferedMs() const;

private:
    struct Chunk
    {
        QByteArray data;
        double ptsMs = 0;
        int offset = 0;
    };

    mutable std::mutex m_mutex;
    std::deque<Chunk> m_chunks;
    qint64 m_bytes = 0;
    qint64 m_capacity = 0;
    double m_bytesPerMs = 1;
};
