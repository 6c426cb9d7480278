#pragma once

#include "engine/audioringbuffer.h"
#include "engine/avclock.h"
#include "engine/ffmpegptr.h"
#include "engine/filtercomposer.h"
#include "engine/ffmpegplayer.h"

#include <QSize>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

// A filtered picture waiting for its time. `serial` names the seek it
// belongs to; pictures of an earlier seek are thrown away.
struct QueuedPicture
{
    FramePtr frame;
    double ms = 0;
    int serial = 0;
    int filterVersion = 0; // the filters it was made with
};

// What the playback threads share. Everything below the mutex is guarded by
// it; `wake` is signalled on every change a thread may wait for.
struct PlaybackState
{
    static constexpr int kMaxQueuedPictures = 6;
    static constexpr double kAudioAheadMs = 800;

    AvClock clock;
    AudioRingBuffer audio;
    std::atomic<int> status{PlayStatusStopped};
    std::atomic<bool> abort{false};  // ends blocking reads at once

    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    int serial = 0;
    double seekTarget = 0;          // ms from the section start
    bool showNext = true;           // show the next picture at once, even paused
    std::deque<QueuedPicture> pictures;

    // Set by the decoder for the current serial.
    bool primed = false;            // something decoded: the clock may run
    bool decodeDone = false;        // nothing more will come
    double videoEndMs = -1;         // end of the last queued picture
    double audioEndMs = -1;         // end of the last decoded audio
    bool failed = false;

    // Section in ms of the file's timeline; length <= 0 means up to the end.
    qint64 sectionStart = 0;
    qint64 sectionLength = 0;

    FilterComposer filters;
    QSize zoom;                     // preview output size, 0 x 0 = the edited picture's own
    int filterVersion = 0;
    QSize displaySize;              // last shown picture with its pixel aspect applied

    // Called with the mutex held; starts the clock once the first data is in.
    void markPrimed()
    {
        if (primed)
            return;
        primed = true;
        if (status.load() == PlayStatusPlaying)
            clock.setPaused(false);
    }
};
