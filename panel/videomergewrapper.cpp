#include "panel/videomergewrapper.h"

#include <QFile>

VideoMergeWrapper::VideoMergeWrapper(QObject* parent)
    : QThread(parent)
{
}

VideoMergeWrapper::~VideoMergeWrapper()
{
    // A thread object must never die while its thread still runs.
    stopAndWait();
}

void VideoMergeWrapper::stopAndWait()
{
    if (!isRunning())
        return;
    m_merge.stop();
    wait();
}

void VideoMergeWrapper::run()
{
    m_merge.merge(QFile::encodeName(m_outputPath).constData());
}
