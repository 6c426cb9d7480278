#include "engine/audiooutput.h"

#include "engine/audioringbuffer.h"
#include "engine/avclock.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <deque>

// The sink pulls from here on the audio thread. It remembers which media
// time each stretch of bytes handed over carries, so the time the device
// reports as played can be turned back into the media position being heard.
class AudioOutput::RingDevice : public QIODevice
{
public:
    RingDevice(AudioOutput* owner, int bytesPerSecond)
        : m_owner(owner)
        , m_bytesPerMs(bytesPerSecond / 1000.0)
    {
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 16; }

    // The device restarted: its played time counts from zero again.
    void restart()
    {
        m_stretches.clear();
        m_written = 0;
        m_startPlayed = -1;
        m_heard = false;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Whole frames of two 16-bit samples only.
        const int size = int(std::min<qint64>(maxSize, 1 << 20)) & ~3;
        double ptsAfter = 0;
        const int got = m_owner->m_ring->pop(data, size, &ptsAfter);
        const double gain = m_owner->m_gain.load();
        if (gain != 1.0) {
            auto* s = reinterpret_cast<qint16*>(data);
            for (int i = 0; i < got / 2; ++i)
                s[i] = qint16(std::clamp(int(s[i] * gain), -32768, 32767));
        }
        if (got > 0)
            m_stretches.push_back({m_written, m_written + got, ptsAfter - got / m_bytesPerMs});
        // An empty buffer plays a moment of silence so the stream stays open;
        // the clock then runs on by itself. Only a moment: the device asks for
        // its whole buffer at once when it starts, and silence handed over then
        // would be heard before the sound, as long as that buffer.
        const int filled = got > 0 ? got : std::min(size, int(m_bytesPerMs * SilenceMs) & ~3);
        std::memset(data + got, 0, size_t(filled - got));
        m_written += filled;
        syncClock();
        return filled;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr int SilenceMs = 10;
    static constexpr int StartPeriodMs = 20;

    struct Stretch
    {
        qint64 begin;
        qint64 end;
        double ptsMs;
    };

    void syncClock()
    {
        const QAudioSink* sink = m_owner->m_sink;
        if (!sink)
            return;
        const qint64 played = qint64(sink->processedUSecs() / 1000.0 * m_bytesPerMs);
        // Nothing counts as heard until the played count has moved on by a
        // period: a starting device reports a few ms at once, then nothing
        // while it still fills its buffer.
        if (m_startPlayed < 0)
            m_startPlayed = played;
        if (!m_heard && played - m_startPlayed < qint64(m_bytesPerMs * StartPeriodMs))
            return;
        m_heard = true;
        while (!m_stretches.empty() && m_stretches.front().end <= played)
            m_stretches.pop_front();
        if (m_stretches.empty() || m_stretches.front().begin > played)
            return;
        const Stretch& s = m_stretches.front();
        m_owner->m_clock->syncToAudio(s.ptsMs + (played - s.begin) / m_bytesPerMs);
    }

    AudioOutput* m_owner;
    double m_bytesPerMs;
    std::deque<Stretch> m_stretches;
    qint64 m_written = 0;
    qint64 m_startPlayed = -1;
    bool m_heard = false;
};

AudioOutput::AudioOutput(AudioRingBuffer* ring, AvClock* clock)
    : m_ring(ring)
    , m_clock(clock)
{
}

AudioOutput::~AudioOutput()
{
    stop();
}

void AudioOutput::start(int sampleRate, int channels)
{
    stop();
    if (!QCoreApplication::instance())
        return;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("audio output"));
    m_host = new QObject;
    m_host->moveToThread(m_thread);
    m_thread->start();
    QMetaObject::invokeMethod(m_host, [this, sampleRate, channels] { openDevice(sampleRate, channels); }, Qt::QueuedConnection);
}

void AudioOutput::setPaused(bool paused)
{
    if (!m_host)
        return;
    QMetaObject::invokeMethod(m_host, [this, paused] {
        if (!m_sink)
            return;
        if (paused)
            m_sink->suspend();
        else
            m_sink->resume();
    }, Qt::QueuedConnection);
}

void AudioOutput::flush()
{
    if (!m_host)
        return;
    // Sound already queued in the device belongs to the old position.
    QMetaObject::invokeMethod(m_host, [this] {
        if (!m_sink || !m_device)
            return;
        const bool suspended = m_sink->state() == QAudio::SuspendedState;
        m_sink->stop();
        m_device->restart();
        m_sink->start(m_device);
        m_clock->expectAudio(MaxStartMs);
        if (suspended)
            m_sink->suspend();
    }, Qt::QueuedConnection);
}

void AudioOutput::stop()
{
    if (!m_thread)
        return;
    // Queued behind any pending open, so the sink is gone before the loop ends.
    QMetaObject::invokeMethod(m_host, [this] {
        closeDevice();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    m_thread->wait();
    delete m_host;
    delete m_thread;
    m_host = nullptr;
    m_thread = nullptr;
}

void AudioOutput::openDevice(int sampleRate, int channels)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        qDebug("audio output = [none], playing on the wall clock");
        return;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        qDebug("audio format refused = [%d Hz, %d channels]", sampleRate, channels);
        return;
    }
    m_sink = new QAudioSink(device, format);
    // A short device buffer: the sound server's estimate of what has been
    // played wanders with its latency, by about 90 ms with its default buffer
    // of seconds and by about 25 ms with this one, and the pictures follow it.
    m_sink->setBufferSize(format.bytesForDuration(DeviceBufferMs * 1000));
    m_device = new RingDevice(this, format.bytesForDuration(1000000));
    m_device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_sink->start(m_device);
    m_clock->expectAudio(MaxStartMs);
    if (m_sink->error() != QAudio::NoError) {
        qDebug("audio output failed = [%d]", int(m_sink->error()));
        closeDevice();
    }
}

void AudioOutput::closeDevice()
{
    if (m_sink)
        m_sink->stop();
    delete m_sink;
    delete m_device;
    m_sink = nullptr;
    m_device = nullptr;
}
