#pragma once

#include "engine/ffmpegptr.h"
#include "engine/mediainput.h"
#include "engine/videofiltergraph.h"

#include <QString>
#include <deque>

extern "C" {
#include <libswresample/swresample.h>
}

struct PlaybackState;

struct SwrContextDeleter { void operator()(SwrContext* s) const { swr_free(&s); } };

// The decode thread of a playback: reads the file, decodes, runs the preview
// filters and hands pictures and sound to the PlaybackState, staying a little
// ahead of the clock. Everything here runs on that thread.
class PlaybackDecoder
{
public:
    // What the audio device is opened with; every file is resampled to it.
    static constexpr int kOutRate = 48000;
    static constexpr int kOutChannels = 2;

    PlaybackDecoder(PlaybackState& state, const QString& path);
    void run();

private:
    enum class Step
    {
        Wait,
        Read,
        DecodeVideo,
        DecodeAudio,
        DrainVideo,
        DrainAudio,
    };
    // Compressed data read ahead of what is decoded; enough for a badly
    // interleaved file, small against the decoded pictures.
    static constexpr qint64 kMaxQueuedBytes = 32 << 20;

    bool open(QString* error);
    void seekTo(double ms);
    Step nextStep() const;   // with the state's mutex held
    void readPacket();
    PacketPtr takePacket(std::deque<PacketPtr>& queue);
    void drainVideo();
    void drainAudio();
    void decodeVideo(const AVPacket* packet);
    void decodeAudio(const AVPacket* packet);
    void onVideoFrame(AVFrame* frame);
    void onAudioFrame(const AVFrame* frame);
    void filterAndQueue(AVFrame* frame);
    double frameMs(int64_t pts, const AVStream* stream) const;
    void checkDone();

    PlaybackState& m_state;
    QString m_path;
    MediaInput m_input;
    CodecContextPtr m_video;
    CodecContextPtr m_audio;
    VideoFilterGraph m_graph;
    int m_graphVersion = -1;
    std::unique_ptr<SwrContext, SwrContextDeleter> m_swr;
    std::deque<PacketPtr> m_videoPackets;
    std::deque<PacketPtr> m_audioPackets;
    qint64 m_queuedBytes = 0;
    bool m_demuxEnded = false;
    FramePtr m_frame = makeFrame();
    int m_serial = -1;
    double m_skipBeforeMs = 0;
    bool m_waitKey = false;         // after a seek: video packets up to the first key frame are dropped
    int m_droppedBeforeKey = 0;
    double m_frameMs = 40;
    bool m_videoEnded = false;
    bool m_audioEnded = false;
};
