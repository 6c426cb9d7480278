#pragma once

#include "engine/fileinfo.h"
#include "engine/filtercomposer.h"

#include <QByteArray>
#include <QtGlobal>
#include <memory>

struct MediaInput;
class PlaybackSession;

enum PlayStatus : qint32 { PlayStatusNone = 0, PlayStatusPlaying = 1, PlayStatusPaused = 2, PlayStatusStopped = 3 };

// Told when the engine discards its player.
class IPlayerDestroyObserver
{
public:
    virtual ~IPlayerDestroyObserver() = default;
    virtual void onPlayerDestroyed(qint32 unused) = 0;
};

// The process's one player: probing, thumbnails and (through its playback
// session) preview playback share the opened file. GUI thread only.
// Paths are 8-bit text in the local encoding (UTF-8 here).
class CffmpegPlayer
{
public:
    CffmpegPlayer();
    ~CffmpegPlayer();
    CffmpegPlayer(const CffmpegPlayer&) = delete;
    CffmpegPlayer& operator=(const CffmpegPlayer&) = delete;

    int OpenFile(const char* path);
    void CloseFile();
    const char* GetOpenedFileName() const;
    int GetFileInfo(FileInfo* info) const;
    int IsAudioFile() const;
    // Plays the open file's sound track `number` (from 1 among its sound
    // tracks) from the next Play(); 0 or a track that cannot play keeps the
    // player's own choice.
    void SetSoundTrack(int number);
    // The subtitle track shown by the next SetSubtitleFilter(), from 1 among
    // the subtitle file's tracks (the open file itself may be that file); 0 = its first.
    void SetSubtitleTrack(int number);
    // Points `buffer` at a JPEG of the frame at `ms` and returns its byte count;
    // the buffer stays valid until the next call or CloseFile(). 0 on failure.
    int GetThumbImage(unsigned char*& buffer, qint64 ms);

    // Playback (implemented with the playback session, separately).
    static void setWndID(quint64 id);
    static quint64 getWndID();
    void SetInitSize(int width, int height);
    void SetStartEndPos(qint64 startMs, qint64 endMs);
    int Play();
    int Pause();
    int Stop();
    PlayStatus GetPlayStatus() const;
    int Seek(double ms);
    double GetCurrentPosition() const;
    void SetVolume(int volume);
    void SetSilent();
    // Mutes or unmutes outright, for a window that takes the player with its own sound button.
    void SetMuted(bool muted);
    bool IsMuted() const;
    int SnapImage(const char* path, int type);
    void GetShowRect(int& x, int& y, int& width, int& height) const;
    int SetLightness(int value);
    int SetContrast(int value);
    int SetSaturation(int value);
    int SetBlurFilter(int off);
    int SetNegateFilter(int off);
    int SetDeshakeFilter(int off);
    int SetSharpFilter(int off);
    // The crop as the conversion takes it (off = 1 shows the whole picture again).
    int SetCropFilter(int off, int left, int top, int width, int height, int unused, int unused2);
    // The amplifier, -100..100: the sound plays with the gain a conversion writes.
    int SetAudioFilter(int amplifier);
    int SetDeinterlaceFilter(int off, int method);
    int SetSubtitleFilter(int off, const char* path, const char* tempFolder, int customStyle, const char* fontName,
                         int fontSize, qint64 colour, int horizontalSpace, int verticalSpace, int unused, int unused2);
    int SetTextWaterMarkFilter(int off, const char* text, const char* fontFile, int fontSize, qint64 colour, int x,
                               int y, int unused, qint64 unused2);
    int SetImageWaterMarkFilter(int off, const char* path, int width, int height, int x, int y);
    int SetZoomFilter(int off, int width, int height);
    int AddTransposeFilter(int value);
    int AddHorizontalFlipFilter(int value);
    int AddVerticalFlipFilter(int value);
    // Every preview filter and the zoom back to none, so a window that takes
    // the player over starts from the plain picture.
    void ClearPreviewFilters();

    // The opened file's input, for the playback session; null when none is open.
    MediaInput* openedInput() const { return m_input.get(); }
    // Filter settings of the preview, composed exactly as a conversion does.
    FilterComposer& previewFilters() { return m_previewFilters; }
    // Preview playback: threads, window binding and destroy observers.
    PlaybackSession* playbackSession() const { return m_playback.get(); }

private:
    std::unique_ptr<MediaInput> m_input;
    int m_defaultSound = -2; // the opened file's own sound stream; -2 until a track is chosen
    QByteArray m_openedName;
    FileInfo m_info;
    QByteArray m_thumbnail;
    FilterComposer m_previewFilters;
    std::unique_ptr<PlaybackSession> m_playback;
};

CffmpegPlayer* FFP_GetPlayer();
// Playback window calls (implemented with the playback session).
quint64 FFP_SetWndID(quint64 id);
bool FFP_TestAndRefresh(quint64 id);
void FFP_AddDestroyObserver(IPlayerDestroyObserver* observer);
// An observer must leave before it is destroyed.
void FFP_RemoveDestroyObserver(IPlayerDestroyObserver* observer);
