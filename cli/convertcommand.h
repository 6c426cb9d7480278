#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The command-line converter's jobs. Each returns the process exit code:
// 0 success, 1 failure (reason on standard error), 2 usage error.
namespace ConvertCommand {

int listProfiles();
int probe(const QString& file);

// A section of one input, ms; -1 = not set.
struct InputSection
{
    qint64 msStart = -1;
    qint64 msEnd = -1;
};

struct ConvertOptions
{
    QString profileId;
    qint64 msStart = -1;
    qint64 msEnd = -1;
    QString outputDir;
    int threads = 0;
    // Inputs converted at once when the encoders use one thread each; 0 = processor threads.
    int jobs = 0;
    // Input names as the file system's bytes: a name need not be valid UTF-8.
    QList<QByteArray> inputs;
    // With `merge`: all inputs, in order, into one output; each input is cut to
    // the section given before it (sections[i] belongs to inputs[i]).
    bool merge = false;
    QList<InputSection> sections;
    // Output paths end with NUL instead of a line break.
    bool nulSeparated = false;
    // Standard output carries JSON lines instead of paths: each running
    // input's progress once a second, then one line with its result.
    bool jsonProgress = false;
    // Values that replace the profile's for this run; < 0 = keep the profile's.
    int width = -1;
    int height = -1;
    int frameRateMilli = -1;
    int videoBitrate = -1;
    int audioBitrate = -1;
    int sampleRate = -1;
    int channels = -1;
    bool copyStreams = false;   // remux when the source's streams already fit
    int keepHdr = -1; // 1 keep HDR where the output can hold it, 0 make SDR, < 0 the profile's choice
    // Tracks kept: "all", "default" (sound) or "none" (subtitles), or a comma
    // list of track numbers and language codes ("2,eng"); empty = as the format allows.
    QString audioTracks;
    QString subtitles;
    int burnSubtitles = 0;      // subtitle track drawn into the picture; 0 = none
    bool keepLocation = false;  // GPS position and phone identifiers stay
    // Rate mode and speed for this run; < 0 = the profile's. A quality or a
    // target size sets that rate mode, a video bit rate the bit rate mode.
    int quality = -1;  // 0..100
    int targetKB = -1; // whole file, 1000 bytes
    int speed = -1;    // 1..5
};

// Whether a --audio-tracks or --subtitles value is well-formed; `none` tells
// which of "default" (sound) and "none" (subtitles) it takes.
bool isTrackList(const QString& value, const QString& none);

int convert(const ConvertOptions& options);
int merge(const ConvertOptions& options);

// Saves the video of a web page (or a media address) into `outputDir` (the
// current folder when empty) with the capture engine and prints its path.
int download(const QString& address, const QString& outputDir);

struct DvdImageOptions
{
    QByteArray input;           // as the file system's bytes
    QString imageFile;
    QString label;
    int threads = 0;
};

// Converts the input with the disc profile, authors a DVD-Video folder from it
// and writes that as an ISO image file; the converted file is not kept.
int dvdImage(const DvdImageOptions& options);

// Set from a signal handler: the running conversion stops and leaves no file.
void requestStop();

} // namespace ConvertCommand
