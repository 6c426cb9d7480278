#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Which of the source's sound and subtitle tracks a conversion keeps. Track
// numbers count from 1 among the tracks of one kind, in the source's order.
struct TrackChoice
{
    enum Mode { Auto, All, None, List, Default };
    // Auto: every track where the output holds several, otherwise as Default:
    // the one in the preferred language, else the source's default one.
    Mode sound = Auto;
    QList<int> soundTracks; // List: in the output's order
    // Auto: every subtitle track but the one drawn into the picture.
    Mode subtitles = Auto;
    QList<int> subtitleTracks;
    int burnSubtitle = 0;      // drawn into the picture; 0 = none
    QString preferredLanguage; // ISO 639 code of any kind ("de", "ger", "deu"); empty = none
    bool keepLocation = false; // GPS position and phone identifiers stay in the output

    bool operator==(const TrackChoice&) const = default;
};

// What a conversion could not keep of what was asked (by default: all), and why.
struct TrackOutcome
{
    enum Reason {
        NoReason,
        DeviceHoldsOneSound, // a device profile: one sound track
        FormatHoldsOneSound, // the container or a sound-only output
        FormatHoldsNoSubtitles,
        FormatHoldsTextSubtitles, // picture subtitles are left out
        CannotConvert,            // no decoder for the track
        MergeHoldsOneSound,       // joined entries with different sound tracks: one of each
        MergeHoldsNoSubtitles,
    };
    int soundTracks = 0; // in the source
    int soundLeft = 0;   // asked for but not kept
    Reason soundReason = NoReason;
    int subtitleTracks = 0;
    int subtitlesLeft = 0;
    Reason subtitleReason = NoReason;

    bool isEmpty() const { return soundLeft == 0 && subtitlesLeft == 0; }
    // Adds another input's outcome (a merge tells them together).
    void add(const TrackOutcome& other)
    {
        soundTracks += other.soundTracks;
        soundLeft += other.soundLeft;
        if (soundReason == NoReason)
            soundReason = other.soundReason;
        subtitleTracks += other.subtitleTracks;
        subtitlesLeft += other.subtitlesLeft;
        if (subtitleReason == NoReason)
            subtitleReason = other.subtitleReason;
    }
};

// One sound or subtitle track of a media file.
struct MediaTrack
{
    enum Kind { Sound, Subtitle };
    Kind kind = Sound;
    int number = 0; // from 1 among the tracks of its kind
    int streamIndex = -1;
    QString codec;    // FFmpeg's codec name
    QString language; // as tagged ("eng"); empty when untagged
    QString title;
    int channels = 0; // sound
    bool isDefault = false;
    bool forced = false;
    bool pictures = false; // subtitles drawn as pictures (PGS, DVD, DVB)
};

struct MediaChapter
{
    qint64 startMs = 0;
    qint64 endMs = 0;
    QString title;
};
