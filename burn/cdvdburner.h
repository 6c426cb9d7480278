#pragma once

#include "burn/processrunner.h"

#include <QString>

#include <atomic>

// Puts a DVD-Video folder on a disc with growisofs, or into an ISO image file
// with genisoimage. Both calls block; the progress and Stop may be called from
// another thread meanwhile.
class CDvdBurner
{
public:
    // `folder` is where the runs happen.
    void SetBurnPath(const QString& folder) { m_folder = folder; }
    // Writing speed passed to the drive; 0 leaves it to the drive.
    void SetSpeed(int speed) { m_speed = speed; }
    // 1 when the folder is on the disc, 0 otherwise.
    int StartBurning(const QString& folder, const QString& label, const QString& drive);
    // 1 when the image file is complete, 0 otherwise; no partial file is left.
    // An existing file is never replaced: the image then takes the next free
    // name, which writtenImage() gives.
    int CreateImage(const QString& folder, const QString& label, const QString& imageFile);
    QString writtenImage() const { return m_writtenImage; }
    // Percentage 0 … 100.
    float GetBurningProgress() const { return m_progress.load(); }
    void Stop() { m_stop.store(true); }

    // Why the last call failed; empty after success or a stop.
    QString lastError() const { return m_lastError; }

    static ProcessCommand burnCommand(const QString& folder, const QString& label, const QString& drive, int speed);
    static ProcessCommand imageCommand(const QString& folder, const QString& label, const QString& imageFile);
    // The percentage a line of the tools' output reports, or `current`.
    static float progressAfterLine(const QString& line, float current);
    // True for the lines the disc writer only prints once a disc is written.
    static bool reportsWrittenDisc(const QString& line);

private:
    int runTool(const ProcessCommand& command, bool needWrittenReport);

    QString m_folder;
    int m_speed = 0;
    std::atomic<float> m_progress{0};
    std::atomic<bool> m_stop{false};
    QString m_lastError;
    QString m_writtenImage;
};
