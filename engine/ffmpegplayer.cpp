/*
 * The single player (the function-local static in FFP_GetPlayer) holds the opened input, its
 * probed info, the thumbnail buffer and the preview filter settings, and forwards playback calls
 * to its PlaybackSession. OpenFile closes any previous file first, then opens and probes the new
 * one. Each filter setter changes one field of m_previewFilters and passes the whole set to the
 * session, so every change is applied from the complete state. Open and info calls answer 1 or 0,
 * while playback, snapshot and filter calls answer 0 or -1.
 */
#include "engine/ffmpegplayer.h"

#include "engine/trackplan.h"

#include "engine/mediainput.h"
#include "engine/mediaprobe.h"
#include "engine/playbacksession.h"
#include "engine/thumbnailer.h"
#include "engine/videosurfaceregistry.h"

#include <QFile>
#include <algorithm>
#include <cstring>

CffmpegPlayer::CffmpegPlayer()
    : m_playback(std::make_unique<PlaybackSession>())
{
}

CffmpegPlayer::~CffmpegPlayer() = default;

int CffmpegPlayer::OpenFile(const char* path)
{
    // Closing first means a failed open leaves no file open and the info cleared.
    CloseFile();
    // A null path becomes an empty name, which is refused just below.
    const QString name = QFile::decodeName(path ? path : "");
    auto input = std::make_unique<MediaInput>();
    QString error;
    if (name.isEmpty() || !openMediaInput(name, *input, &error)) {
        // "no file name" is printed whenever the open gave no error text.
        qDebug("open file failed = [%s]", qPrintable(error.isEmpty() ? QStringLiteral("no file name") : error));
        return 0;
    }
    probeMediaInput(name, *input, &m_info);
    // The input is kept only after it opened.
    m_input = std::move(input);
    // -2 marks the default sound stream as not yet recorded, which SetSoundTrack does on its first
    // call.
    m_defaultSound = -2;
    // Stored in the local 8-bit encoding; GetOpenedFileName returns a pointer into this array,
    // valid until the next open or close.
    m_openedName = QFile::encodeName(name);
    return 1;
}

void CffmpegPlayer::CloseFile()
{
    m_playback->stop();
    m_input.reset();
    m_openedName.clear();
    m_thumbnail.clear();
    m_info = FileInfo();
}

const char* CffmpegPlayer::GetOpenedFileName() const
{
    return m_openedName.constData();
}

int CffmpegPlayer::GetFileInfo(FileInfo* info) const
{
    // No file or a null `info` answers 0 and leaves `*info` untouched.
    if (!m_input || !info)
        return 0;
    std::memcpy(static_cast<void*>(info), &m_info, sizeof(FileInfo));
    return 1;
}

void CffmpegPlayer::SetSoundTrack(int number)
{
    if (!m_input)
        return;
    // The first call records the stream the input chose itself. A later 0, or a track that cannot
    // play, then returns to that stream rather than to the last pick.
    if (m_defaultSound < -1)
        m_defaultSound = m_input->audioIndex;
    int chosen = m_defaultSound;
    for (const MediaTrack& track : listTracks(m_input->format.get())) {
        const AVStream* stream = m_input->format->streams[track.streamIndex];
        // A track counts only if its stream reports a sample rate and a decoder for its codec
        // exists.
        if (track.kind == MediaTrack::Sound && track.number == number && stream->codecpar->sample_rate > 0 &&
            avcodec_find_decoder(stream->codecpar->codec_id))
            chosen = track.streamIndex;
    }
    m_input->audioIndex = chosen;
}

void CffmpegPlayer::SetSubtitleTrack(int number)
{
    // Takes effect with the next SetSubtitleFilter(), which rebuilds the filters once.
    m_previewFilters.subtitleTrack = std::max(0, number);
}

int CffmpegPlayer::IsAudioFile() const
{
    // An audio file is an open input with no video stream; with nothing open the answer is 0.
    return m_input && m_input->videoIndex < 0 ? 1 : 0;
}

int CffmpegPlayer::GetThumbImage(unsigned char*& buffer, qint64 ms)
{
    // Both are cleared first, so a failure never leaves `buffer` pointing at the previous JPEG.
    buffer = nullptr;
    m_thumbnail.clear();
    if (!m_input)
        return 0;
    QString error;
    m_thumbnail = grabThumbnailJpeg(*m_input, ms, 320, &error);
    if (m_thumbnail.isEmpty()) {
        qDebug("thumbnail failed = [%s] at [%lld] ms", qPrintable(error), ms);
        return 0;
    }
    // Points into m_thumbnail's own storage, so it stays valid only while that array is unchanged.
    buffer = reinterpret_cast<unsigned char*>(m_thumbnail.data());
    return int(m_thumbnail.size());
}

CffmpegPlayer* FFP_GetPlayer()
{
    // Built on first use: one player per process, which the static members and FFP_ functions also
    // reach.
    static CffmpegPlayer player;
    return &player;
}

void CffmpegPlayer::setWndID(quint64 id) { FFP_GetPlayer()->m_playback->setWindowId(id); }
quint64 CffmpegPlayer::getWndID() { return FFP_GetPlayer()->m_playback->windowId(); }
void CffmpegPlayer::SetInitSize(int width, int height) { m_playback->setWindowSize(width, height); }
void CffmpegPlayer::SetStartEndPos(qint64 startMs, qint64 endMs) { m_playback->setSection(startMs, endMs); }

int CffmpegPlayer::Play()
{
    // Answers -1 when no file is open; otherwise the session is given the stored name and the
    // probed picture size.
    if (!m_input)
        return -1;
    m_playback->play(QFile::decodeName(m_openedName), QSize(m_info.width, m_info.height));
    return 0;
}

int CffmpegPlayer::Pause() { m_playback->pause(); return 0; }
int CffmpegPlayer::Stop() { m_playback->stop(); return 0; }
PlayStatus CffmpegPlayer::GetPlayStatus() const { return PlayStatus(m_playback->status()); }
int CffmpegPlayer::Seek(double ms) { m_playback->seek(ms); return 0; }
double CffmpegPlayer::GetCurrentPosition() const { return m_playback->position(); }
void CffmpegPlayer::SetVolume(int volume) { m_playback->setVolume(volume); }
void CffmpegPlayer::SetSilent() { m_playback->toggleMute(); }
void CffmpegPlayer::SetMuted(bool muted) { m_playback->setMuted(muted); }
bool CffmpegPlayer::IsMuted() const { return m_playback->isMuted(); }

// 0 once the shown picture is taken and its file created; the image itself is
// written off the GUI thread a moment later.
int CffmpegPlayer::SnapImage(const char* path, int type)
{
    // Type 1 asks for BMP and 2 for JPEG; any other type or a null path answers -1.
    if (!path || (type != 1 && type != 2))
        return -1;
    return m_playback->snapshot(QFile::decodeName(path), type == 1 ? FrameImageType::Bmp : FrameImageType::Jpeg) ? 0 : -1;
}

void CffmpegPlayer::GetShowRect(int& x, int& y, int& width, int& height) const
{
    const QRect rect = m_playback->showRect();
    x = rect.x();
    y = rect.y();
    width = rect.width();
    height = rect.height();
}

int CffmpegPlayer::SetLightness(int value) { m_previewFilters.brightness = value; m_playback->setFilters(m_previewFilters); return 0; }
int CffmpegPlayer::SetContrast(int value) { m_previewFilters.contrast = value; m_playback->setFilters(m_previewFilters); return 0; }
int CffmpegPlayer::SetSaturation(int value) { m_previewFilters.saturation = value; m_playback->setFilters(m_previewFilters); return 0; }
// For these switches, off = 0 turns the filter on and any other value turns it off.
int CffmpegPlayer::SetBlurFilter(int off) { m_previewFilters.blur = off == 0; m_playback->setFilters(m_previewFilters); return 0; }
int CffmpegPlayer::SetNegateFilter(int off) { m_previewFilters.negate = off == 0; m_playback->setFilters(m_previewFilters); return 0; }
int CffmpegPlayer::SetDeshakeFilter(int off) { m_previewFilters.deshake = off == 0; m_playback->setFilters(m_previewFilters); return 0; }
int CffmpegPlayer::SetSharpFilter(int off) { m_previewFilters.sharpen = off == 0; m_playback->setFilters(m_previewFilters); return 0; }
int CffmpegPlayer::SetCropFilter(int off, int left, int top, int width, int height, int, int)
{
    // Any other `off` only clears cropOn and keeps the stored rectangle.
    if (off == 0)
        m_previewFilters.setCrop(left, top, width, height);
    else
        m_previewFilters.cropOn = false;
    m_playback->setFilters(m_previewFilters);
    return 0;
}

int CffmpegPlayer::SetAudioFilter(int amplifier) { m_previewFilters.amplifier = amplifier; m_playback->setFilters(m_previewFilters); return 0; }

int CffmpegPlayer::SetDeinterlaceFilter(int off, int method)
{
    m_previewFilters.setDeinterlace(off, method);
    m_playback->setFilters(m_previewFilters);
    return 0;
}

int CffmpegPlayer::SetSubtitleFilter(int off, const char* path, const char*, int customStyle, const char* fontName,
                                    int fontSize, qint64 colour, int horizontalSpace, int verticalSpace, int, int)
{
    m_previewFilters.setSubtitle(off, path, customStyle, fontName, fontSize, colour, horizontalSpace, verticalSpace);
    // A missing or unreadable file is refused and stays off, so the picture keeps playing.
    const bool missing = m_previewFilters.subtitleOn && !FilterComposer::isReadableSubtitle(m_previewFilters.subtitlePath);
    // The -1 returned below tells the caller the file was refused, even though the other filters
    // are still applied.
    if (missing)
        m_previewFilters.subtitleOn = false;
    m_playback->setFilters(m_previewFilters);
    return missing ? -1 : 0;
}

int CffmpegPlayer::SetTextWaterMarkFilter(int off, const char* text, const char* fontFile, int fontSize, qint64 colour,
                                          int x, int y, int, qint64)
{
    m_previewFilters.setTextWatermark(off, text, fontFile, fontSize, colour, x, y);
    m_playback->setFilters(m_previewFilters);
    return 0;
}

int CffmpegPlayer::SetImageWaterMarkFilter(int off, const char* path, int width, int height, int x, int y)
{
    m_previewFilters.setImageWatermark(off, path, width, height, x, y);
    // The same check as for subtitles: an unreadable image stays off and the call answers -1.
    const bool missing = m_previewFilters.imageMarkOn && !FilterComposer::isReadableImage(m_previewFilters.imageMarkPath);
    if (missing)
        m_previewFilters.imageMarkOn = false;
    m_playback->setFilters(m_previewFilters);
    return missing ? -1 : 0;
}

// Zoom goes straight to the session and is not part of the filter set.
int CffmpegPlayer::SetZoomFilter(int off, int width, int height) { m_playback->setZoom(off, width, height); return 0; }

int CffmpegPlayer::AddTransposeFilter(int value)
{
    // 0 turns the picture a further quarter clockwise; anything else puts it upright again.
    m_previewFilters.quarterTurns = value == 0 ? (m_previewFilters.quarterTurns + 1) % 4 : 0;
    m_playback->setFilters(m_previewFilters);
    return 0;
}

// Value 0 flips the picture; any other value unflips it.
int CffmpegPlayer::AddHorizontalFlipFilter(int value) { m_previewFilters.hflip = value == 0; m_playback->setFilters(m_previewFilters); return 0; }
int CffmpegPlayer::AddVerticalFlipFilter(int value) { m_previewFilters.vflip = value == 0; m_playback->setFilters(m_previewFilters); return 0; }

void CffmpegPlayer::ClearPreviewFilters()
{
    // A fresh set also resets the subtitle track to 0.
    m_previewFilters = FilterComposer();
    m_playback->setFilters(m_previewFilters);
    // off = 1 turns the zoom off.
    m_playback->setZoom(1, 0, 0);
}

quint64 FFP_SetWndID(quint64 id) { return FFP_GetPlayer()->playbackSession()->setWindowId(id); }
// Refreshing goes through the surface registry by window id, not through the player.
bool FFP_TestAndRefresh(quint64 id) { return VideoSurfaceRegistry::instance().refresh(id); }
void FFP_AddDestroyObserver(IPlayerDestroyObserver* observer) { FFP_GetPlayer()->playbackSession()->addDestroyObserver(observer); }
void FFP_RemoveDestroyObserver(IPlayerDestroyObserver* observer) { FFP_GetPlayer()->playbackSession()->removeDestroyObserver(observer); }
