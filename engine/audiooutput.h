#pragma once

#include <atomic>

class QObject;

class AudioRingBuffer;
class AvClock;
class QAudioSink;
class QThread;

// Plays the ring buffer's PCM (16-bit interleaved) on the default audio device
// and keeps the clock on the sound. The device lives on its own thread with an
// event loop, as the sink needs one for its notifications; every call but
// stop() returns at once. Without a device the output stays silent and the clock
// keeps running on the wall clock.
class AudioOutput
{
public:
    AudioOutput(AudioRingBuffer* ring, AvClock* clock);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // GUI thread.
    void start(int sampleRate, int channels);
    void setPaused(bool paused);
    void setGain(double gain) { m_gain.store(gain); }
    double gain() const { return m_gain.load(); }
    // Drops the sound queued in the device, after a seek.
    void flush();
    // Ends the device and joins its thread; after this the sink no longer exists.
    void stop();

private:
    // How long the pictures wait for a starting device before they go on without it.
    static constexpr double MaxStartMs = 1000;
    static constexpr int DeviceBufferMs = 100;

    // Audio thread.
    void openDevice(int sampleRate, int channels);
    void closeDevice();

    AudioRingBuffer* m_ring;
    AvClock* m_clock;
    QThread* m_thread = nullptr;
    QObject* m_host = nullptr;
    QAudioSink* m_sink = nullptr;
    class RingDevice;
    RingDevice* m_device = nullptr;
    std::atomic<double> m_gain{1.0};
};
