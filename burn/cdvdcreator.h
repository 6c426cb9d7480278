#pragma once

#include <QString>

#include <atomic>

// Builds a DVD-Video folder (VIDEO_TS with its IFO, BUP and VOB files) from
// the control file with dvdauthor. CreateDVDFile blocks; the progress and
// Stop may be called from another thread meanwhile.
class CDVDCreator
{
public:
    enum class VideoFormat { Pal, Ntsc };

    // `folder` is where the run happens; the source size gives the progress.
    void SetExePath(const QString& folder, float sourceSizeMB);
    void SetVideoFormat(VideoFormat format) { m_format = format; }
    bool CreateDVDFile(const QString& xmlPath, const QString& outputFolder);
    // Fraction 0 … 1.
    float GetDvdCreatorPrg() const { return m_progress.load(); }
    void Stop() { m_stop.store(true); }

    // Why the last CreateDVDFile failed.
    QString lastError() const { return m_lastError; }

    // 25 and 50 fps material is PAL, everything else NTSC.
    static VideoFormat formatForFrameRate(double fps);
    // Progress after one line of dvdauthor's output: reading the source takes
    // the first 90 %, fixing up the navigation packs the rest.
    static float progressAfterLine(const QString& line, float sourceSizeMB, float current);

private:
    QString m_folder;
    float m_sourceSizeMB = 0;
    VideoFormat m_format = VideoFormat::Pal;
    std::atomic<float> m_progress{0};
    std::atomic<bool> m_stop{false};
    QString m_lastError;
};
