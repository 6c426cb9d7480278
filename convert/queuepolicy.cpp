/*
 * Decides from the encoder name, the DVD flag and the picture size whether a conversion stays on
 * one thread, and how many such conversions run at once.
 */
#include "convert/queuepolicy.h"

#include <QByteArray>
#include <QThread>
#include <algorithm>

bool runsOnOneThread(const EncodeInfo& encode, bool sourceHasVideo, QSize sourceSize)
{
    const QByteArray video = QByteArray(encode.videoEncoder).trimmed().toLower();
    if (!encode.dvd && (video.isEmpty() || !sourceHasVideo))
        return true;
    const bool mpeg = encode.dvd || video == "mpeg1video" || video == "mpeg2video";
    const QSize size = encode.width > 0 && encode.height > 0 ? QSize(encode.width, encode.height) : sourceSize;
    // An unknown size may be anything.
    const bool small = size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() <= 720 * 576;
    return mpeg && (small || encode.dvd);
}

int conversionsAtOnce(int requested)
{
    // A count of 0 or less asks the system, and at least 1 is returned.
    return requested > 0 ? requested : std::max(1, QThread::idealThreadCount());
}
