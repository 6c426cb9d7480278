#pragma once

#include <QString>
#include <QtGlobal>

// Where a job entry stands in a run of the conversion queue.
struct ConvertState
{
    enum Kind { None, Waiting, Converting, Done, Failed, Stopped };
    Kind kind = None;
    int percent = 0;        // while converting
    QString detail;         // Done: the output file; Failed: the reason
    // Done by copying the streams: how much earlier than the asked section the
    // output starts (at the key frame before it), in ms.
    qint64 copyLeadMs = 0;
    // Done at a lower frame rate than asked, which the format or device forced
    // (frames per second); both 0 when the rate is as asked.
    double askedFps = 0;
    double writtenFps = 0;
};
