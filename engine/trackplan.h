#pragma once

#include "engine/ffmpegptr.h"
#include "engine/trackchoice.h"

#include <QList>
#include <QString>
#include <vector>

struct MediaInput;

// The source's sound and subtitle tracks, in stream order, and its chapters.
QList<MediaTrack> listTracks(const AVFormatContext* input);
QList<MediaChapter> listChapters(const AVFormatContext* input);
// Opens the file for the two lists; false with the reason.
bool readTracks(const QString& path, QList<MediaTrack>* tracks, QList<MediaChapter>* chapters, QString* error);

// Whether two ISO 639 codes of any kind name the same language ("ger", "deu", "de").
bool sameLanguage(const QString& a, const QString& b);

// The source's tracks that go into the output, in the output's order.
struct TrackPlan
{
    struct Sound
    {
        int streamIndex = -1;
        int disposition = 0;
    };
    struct Subtitle
    {
        int streamIndex = -1;
        AVCodecID convertTo = AV_CODEC_ID_NONE; // NONE: copied as it is
        int disposition = 0;
    };
    std::vector<Sound> sound;
    std::vector<Subtitle> subtitles;
    TrackOutcome outcome;
};

// What the output is: its muxer, whether it holds a picture, the sound codec
// it is written in, and whether a device profile (one sound track) applies.
struct TrackTarget
{
    QString muxer;
    bool picture = true;
    bool sound = true;
    AVCodecID soundCodec = AV_CODEC_ID_NONE;
    bool device = false;
    bool merged = false; // several entries joined: one sound track each, no subtitles (see planEveryTrack)
};

// Picks the tracks by the user's choice and what the output can hold;
// `bestSound` is the stream a single-track output falls back on.
TrackPlan planTracks(const AVFormatContext* input, const TrackChoice& choice, const TrackTarget& target,
                     int bestSound);

// Plans each input of an output made of several (a merge, a join) with
// `target.merged` set: every input keeps its sound tracks when those with
// several agree on them (as many, the same languages place by place), and an
// input with one track is heard in all of them; otherwise each gives one
// track, by the choice. With one input, as planTracks().
std::vector<TrackPlan> planEveryTrack(const std::vector<const MediaInput*>& inputs, const TrackChoice& choice,
                                      const TrackTarget& target);

// Global tags people see, and location and phone tags only when asked.
void copyTags(const AVDictionary* from, AVDictionary** to, bool keepLocation);
// A track's language and title.
void copyTrackTags(const AVStream* from, AVStream* to);
// Chapters of [startUs, endUs) (endUs < 0: to the end) on the file's clock
// from originUs, moved so that startUs becomes 0; those outside are left out.
void copyChapters(const AVFormatContext* from, AVFormatContext* to, int64_t originUs, int64_t startUs,
                  int64_t endUs);
// A picture of a sound file (cover art) and whether the output takes one.
int coverStream(const AVFormatContext* input);
bool muxerTakesCover(const QString& muxer);
