/*
 * Ends a capture's transfer when the disk would fill or the server sends too slowly. fits() checks
 * an announced length once before writing; check() is called with the running byte count, looks at
 * free space at most once per megabyte and keeps about one sample a second to measure the average
 * rate over the window. Tests swap the free-space lookup and the window through process-wide
 * statics shared by every guard.
 */
#include "download/transferguard.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <atomic>

namespace {

std::function<qint64(const QString&)>& freeSpaceCall()
{
    // A function-local static, shared by every guard in the process; empty means the real file
    // system is asked.
    static std::function<qint64(const QString&)> call;
    return call;
}

std::atomic<int> g_rateWindowMs{0};

int rateWindowMs()
{
    const int set = g_rateWindowMs.load();
    return set > 0 ? set : TransferGuard::RateWindowMs;
}

QString megabytes(qint64 bytes)
{
    // Example: 1572864 bytes give "1.5 MB".
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

// Free space is looked at again after this much has been written.
const qint64 kSpaceCheckStep = 1024 * 1024;

} // namespace

TransferGuard::TransferGuard(const QString& path) : m_path(path)
{
    m_clock.start();
}

void TransferGuard::setFreeSpaceCall(std::function<qint64(const QString&)> call)
{
    freeSpaceCall() = std::move(call);
}

void TransferGuard::setRateWindow(int ms)
{
    g_rateWindowMs.store(ms);
}

qint64 TransferGuard::freeSpace(const QString& path)
{
    if (freeSpaceCall())
        return freeSpaceCall()(path);
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString TransferGuard::diskFullMessage()
{
    return QStringLiteral("The disk is full");
}

bool TransferGuard::fits(qint64 announced, QString* error) const
{
    if (m_path.isEmpty() || announced <= 0)
        return true;
    const qint64 free = freeSpace(m_path);
    // Unknown free space lets the transfer go. Example: a 100 MB file with 150 MB free fails,
    // since 100 MB plus the 64 MB margin exceeds 150 MB.
    if (free < 0 || announced + FreeMarginBytes <= free)
        return true;
    *error = QStringLiteral("not enough free space: the file is %1, the disk has %2 free and keeps %3")
                 .arg(megabytes(announced), megabytes(free), megabytes(FreeMarginBytes));
    return false;
}

bool TransferGuard::check(qint64 received, QString* error)
{
    // m_nextSpaceCheck starts at 0, so the first call looks; after that, at most once per megabyte
    // received.
    if (!m_path.isEmpty() && received >= m_nextSpaceCheck) {
        m_nextSpaceCheck = received + kSpaceCheckStep;
        const qint64 free = freeSpace(m_path);
        if (free >= 0 && free < FreeMarginBytes) {
            *error = QStringLiteral("%1 (%2 free)").arg(diskFullMessage(), megabytes(free));
            return false;
        }
    }
    const qint64 now = m_clock.elapsed();
    // Samples are at least a second apart, which bounds the list to about one per second of the
    // window.
    if (m_samples.isEmpty() || now - m_samples.last().first >= 1000)
        m_samples.append({now, received});
    const int window = rateWindowMs();
    // The oldest sample still a whole window back is where the average starts.
    while (m_samples.size() > 1 && now - m_samples.at(1).first >= window)
        m_samples.removeFirst();
    const auto& [since, then] = m_samples.first();
    // Nothing is ended before a whole window has passed. Example: with a 60 s window, 50000 bytes
    // over 61 s give 50000000 < 1024 × 61000, so the transfer ends.
    if (now - since >= window && (received - then) * 1000 < RateFloor * (now - since)) {
        *error = QStringLiteral("the server sends too slowly: %1 bytes in the last %2 s")
                     .arg(received - then)
                     .arg((now - since) / 1000);
        return false;
    }
    return true;
}
