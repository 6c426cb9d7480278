#pragma once

#include "engine/trackchoice.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// How a job entry's tracks are named in the list, its menus and the file
// information box.
class TrackLabel
{
    Q_DECLARE_TR_FUNCTIONS(TrackLabel)

public:
    // "1: English — AAC 5.1 “Commentary” (default)"
    static QString of(const MediaTrack& track);
    // "2 sound tracks, 2 subtitle tracks" ("1 of 2 sound tracks" when fewer are
    // kept); empty for a file with one sound track and no subtitles.
    static QString summary(const QList<MediaTrack>& tracks, const TrackChoice& choice);
};
