#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Bounds what a server can make a capture do: a transfer must fit the disk
// with room to spare, before it starts (by its announced length) and all the
// while it is written, and must keep an average rate above a floor. Lives on
// the capture thread.
class TransferGuard
{
public:
    // `path` is the file being written; empty when nothing goes to disk.
    explicit TransferGuard(const QString& path);

    // False with the reason when `announced` bytes (-1: unknown) cannot fit.
    bool fits(qint64 announced, QString* error) const;
    // Called as the transfer goes on with the bytes so far; false with the
    // reason when it must end.
    bool check(qint64 received, QString* error);

    // Free space that writing never uses up.
    static const qint64 FreeMarginBytes = 64LL * 1024 * 1024;
    // Average rate, in bytes per second over RateWindowMs, below which a transfer ends.
    static const qint64 RateFloor = 1024;
    static const int RateWindowMs = 60000;

    static qint64 freeSpace(const QString& path);
    static QString diskFullMessage();

    // Tests stand in for the file system's free space and shorten the window;
    // empty / 0 restore the real ones.
    static void setFreeSpaceCall(std::function<qint64(const QString&)> call);
    static void setRateWindow(int ms);

private:
    QString m_path;
    QElapsedTimer m_clock;
    qint64 m_nextSpaceCheck = 0;
    QList<QPair<qint64, qint64>> m_samples; // (ms, bytes), one a second at most
};
