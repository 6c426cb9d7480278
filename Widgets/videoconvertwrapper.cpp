#include "Widgets/videoconvertwrapper.h"

#include <QFile>

VideoConvertWrapper::VideoConvertWrapper(QObject* parent)
    : QThread(parent)
{
}

VideoConvertWrapper::~VideoConvertWrapper()
{
    // A thread object must never die while its thread still runs.
    stopAndWait();
}

void VideoConvertWrapper::stopAndWait()
{
    if (!isRunning())
        return;
    m_transcoder.StopTranscode();
    wait();
}

void VideoConvertWrapper::run()
{
    m_transcoder.Transcode(QFile::encodeName(m_outputPath).constData());
}
