#pragma once

#include "engine/trackchoice.h"

#include <QString>
#include <QtGlobal>

// Where a job entry stands in a run of the conversion queue.
struct ConvertState
{
    // Warned: written, but not quite as asked (see the fields below).
    enum Kind { None, Waiting, Converting, Done, Warned, Failed, Stopped };
    Kind kind = None;
    int percent = 0;        // while converting
    QString detail;         // Converting, Done, Warned: the output file; Failed: the reason
    // How a written output differs from what was asked: shorter than the
    // source promised (it ends early), begun at the key frame before the
    // asked section (streams copied), tracks of the source not in it.
    qint64 shortfallMs = 0;
    qint64 copyLeadMs = 0;
    TrackOutcome tracksLeft;
    // Written at a lower frame rate than asked, which the format or device
    // forced (frames per second); both 0 when the rate is as asked.
    double askedFps = 0;
    double writtenFps = 0;

    bool isWritten() const { return kind == Done || kind == Warned; }
    bool differsFromAsked() const
    {
        return shortfallMs > 0 || copyLeadMs > 0 || !tracksLeft.isEmpty() || askedFps > 0;
    }
};
