#pragma once

#include "engine/ffmpegtranscode.h"

#include <QString>
#include <QThread>

// The conversion thread: runs one blocking Transcode() on its transcoder. The
// transcoder is set up by the panel while the thread is idle and reused for
// every conversion; progress and stop calls may come from the GUI thread at
// any time.
class VideoConvertWrapper : public QThread
{
    Q_OBJECT
public:
    explicit VideoConvertWrapper(QObject* parent = nullptr);
    ~VideoConvertWrapper() override;

    CFFmpegTranscode* transcoder() { return &m_transcoder; }
    QString outputPath() const { return m_outputPath; }
    void setOutputPath(const QString& path) { m_outputPath = path; }

    // Asks the running conversion to end and waits for the thread.
    void stopAndWait();

protected:
    // Runs on the conversion thread.
    void run() override;

private:
    CFFmpegTranscode m_transcoder;
    QString m_outputPath;
};
