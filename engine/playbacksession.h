#pragma once

#include "engine/audiooutput.h"
#include "engine/framescaler.h"
#include "engine/frameimage.h"
#include "engine/playbackstate.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QThreadPool>
#include <thread>

class IPlayerDestroyObserver;

// Figures a measuring script reads after a run.
struct PlaybackStats
{
    qint64 shown = 0;
    qint64 dropped = 0;
    double maxLateMs = 0;       // worst lateness of a shown picture against the clock
    qint64 lateOver40 = 0;      // pictures shown more than 40 ms after their time
    double maxAudioDriftMs = 0; // worst gap between the clock and the sound heard
    double meanAudioDriftMs = 0;
    double audioReportSpreadMs = 0; // how much the device's own reports wobble
    qint64 audioSyncs = 0;      // comparisons of clock and sound
    qint64 audioSyncsOver40 = 0;
};

// Plays one file (or a section of it) into the window registered under the
// current window id, with the preview filters. Every call is made on the GUI
// thread and returns promptly: opening, decoding and filtering run on the
// decode thread, pictures are shown on time by the presenter thread, and the
// sound plays on the audio output's own thread.
class PlaybackSession
{
public:
    PlaybackSession();
    ~PlaybackSession();
    PlaybackSession(const PlaybackSession&) = delete;
    PlaybackSession& operator=(const PlaybackSession&) = delete;

    void setWindowSize(int width, int height);
    // -1 (or any negative start) is the file's start; an end at or before the start is the file's end.
    void setSection(qint64 startMs, qint64 endMs);
    // From stopped: plays `path` from the section start; from paused: resumes.
    // `pictureHint` is the picture's shown size as probed, used for the show
    // rectangle until the first picture is decoded.
    void play(const QString& path, QSize pictureHint = {});
    void pause();
    void stop();
    int status() const;
    // Positions are ms from the section start.
    void seek(double ms);
    double position() const;
    void setVolume(int volume);
    void toggleMute();
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }
    // What the sound is multiplied by: the volume and the preview's amplifier.
    double gain() const { return m_audioOut.gain(); }
    // Takes the picture shown last; the file exists (empty) when this returns
    // true and holds the image once waitForSnapshots() returns.
    bool snapshot(const QString& path, FrameImageType type);
    void waitForSnapshots();
    QRect showRect() const;

    // Replaces the preview filters; a playing file picks them up at its next picture.
    void setFilters(const FilterComposer& filters);
    void setZoom(int off, int width, int height);

    quint64 windowId() const { return m_windowId.load(); }
    // Returns the previous id. Playback running for another window ends:
    // its observers hear of it first, while the old id is still current.
    quint64 setWindowId(quint64 id);
    void addDestroyObserver(IPlayerDestroyObserver* observer);
    void removeDestroyObserver(IPlayerDestroyObserver* observer);

    PlaybackStats stats() const;

private:
    void shutdownThreads();
    void presentLoop();
    void present(QueuedPicture picture);
    void applyGain();
    void showFilterChange();

    PlaybackState m_state;
    AudioOutput m_audioOut;
    std::thread m_decodeThread;
    std::thread m_presentThread;
    FrameScaler m_scaler;       // presenter thread only

    std::atomic<quint64> m_windowId{0};
    QList<IPlayerDestroyObserver*> m_observers;
    QSize m_windowSize;         // guarded by m_state.mutex
    qint64 m_sectionStart = 0;
    qint64 m_sectionLength = 0;
    std::atomic<double> m_stoppedPosition{0};
    int m_volume = 128;
    bool m_muted = false;
    int m_amplifier = 0;

    QThreadPool m_snapshotWriter;

    mutable std::mutex m_pictureMutex;
    FramePtr m_lastPicture;     // as filtered, at its own size: what snapshots write
    double m_lastPictureMs = 0;
    int m_lastPictureFilterVersion = 0;
    PlaybackStats m_stats;      // guarded by m_pictureMutex
};
