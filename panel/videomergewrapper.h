#pragma once

#include "convert/ffmpegmerge.h"

#include <QString>
#include <QThread>

// The merge thread: runs one blocking merge() on its merge object. The object
// is set up by the panel while the thread is idle and reused for every merge;
// progress and stop calls may come from the GUI thread at any time.
class VideoMergeWrapper : public QThread
{
    Q_OBJECT
public:
    explicit VideoMergeWrapper(QObject* parent = nullptr);
    ~VideoMergeWrapper() override;

    CFfmpegMerge* merger() { return &m_merge; }
    QString outputPath() const { return m_outputPath; }
    void setOutputPath(const QString& path) { m_outputPath = path; }

    // Asks the running merge to end and waits for the thread.
    void stopAndWait();

protected:
    // Runs on the merge thread.
    void run() override;

private:
    CFfmpegMerge m_merge;
    QString m_outputPath;
};
