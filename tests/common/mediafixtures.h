#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Test media made with the ffmpeg program and results read back with ffprobe.
namespace MediaFixtures {

struct ClipSpec
{
    int width = 320;
    int height = 240;
    int fps = 25;
    double seconds = 2.0;
    bool video = true;
    bool audio = true;
    int sampleRate = 44100;
    int channels = 2;
    QString videoSource;            // lavfi source; empty: a moving test pattern
    QStringList extraArgs;          // encoder and container arguments
    int rotation = 0;               // display rotation tag a phone writes (MP4/MOV only)
};

// Writes `dir/name` as described; returns its path, or empty on failure.
QString makeClip(const QString& dir, const QString& name, const ClipSpec& clipShape);

// A 3 s film (H.264, 320x240, 25 fps) as Matroska: an English (default) and a
// German ("German dub") AAC sound track, English and German (forced) SubRip
// subtitles with cues at 0.2-1.4 s and 1.6-2.8 s, chapters "Opening" (0-1.5 s)
// and "Ending", the tags title "Film Title" and artist "Some Artist", and a
// phone's location and maker tags. Returns its path, or empty on failure.
QString makeMultiTrackFilm(const QString& dir, const QString& name);

struct ProbedStream
{
    QString type;       // "video" or "audio"
    QString codec;
    QString tag;
    int width = 0;
    int height = 0;
    double fps = 0;
    int sampleRate = 0;
    int channels = 0;
    QString sampleAspect;
    QString displayAspect;
    QString language; // the track's language tag, as written
    double startTime = 0;   // seconds
    double duration = 0;    // seconds; 0 when the container does not say
    QString profile;        // e.g. "Baseline", "Main", "High", "Simple Profile"
    int level = 0;          // H.264: 30 for level 3.0
    int bFrames = 0;        // has_b_frames: 0 when no picture is reordered
    qint64 bitRate = 0;     // bit/s, as the container or stream states it
    QString pixelFormat;
    // Colour tags as ffprobe names them: "bt709", "smpte2084", "tv" ...
    QString primaries;
    QString transfer;
    QString matrix;
    QString range;
};

struct Probed
{
    bool ok = false;
    QString format;
    double duration = 0;    // seconds
    QList<ProbedStream> streams;
    const ProbedStream* video() const;
    const ProbedStream* audio() const;
};

Probed probe(const QString& file);

// A copy of `file` at `path` cut off after half its bytes, as a broken
// download is: its header still promises the whole length. Empty on failure.
QString cutInHalf(const QString& file, const QString& path);

// One decoded picture as packed RGB24 at `seconds`.
struct Picture
{
    int width = 0;
    int height = 0;
    QByteArray rgb;
    bool isNull() const { return rgb.isEmpty(); }
    // Red, green, blue at (x, y), each 0..255.
    int channel(int x, int y, int c) const;
};

Picture grabPicture(const QString& file, double seconds = 0.5);
// The same, frame-accurate in every container: decodes from the start and
// keeps the first picture at or after `seconds`.
Picture decodePictureAt(const QString& file, double seconds);

// Peak level in dBFS of the sound from `from` for `seconds`.
double peakLevelOf(const QString& file, double from, double seconds);

// Which of the `candidates` (Hz) sounds loudest in sound track `track` from
// `from` for `seconds`;
// 0 when that stretch is silent (below -50 dBFS) or has no sound.
int toneAt(const QString& file, double from, double seconds, const QList<int>& candidates, int track = 0);

// The audio and video streams of a .dpg file written out as separate files.
struct DpgStreams
{
    QString audio;      // MP2
    QString video;      // MPEG-1 elementary stream
    int frames = 0;     // as the header states
    int fps = 0;
    int sampleRate = 0;
};

DpgStreams splitDpg(const QString& file, const QString& dir);

// Peak level of the audio in dBFS (-91 or lower for silence).
double peakLevel(const QString& file);

} // namespace MediaFixtures
