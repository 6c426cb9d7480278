/*
 * Makes thumbnail images on one low-priority thread for the rows that ask for them. request queues
 * a job under the mutex, skipping serials already waiting or being made and dropping the oldest
 * past MaxWaiting; work takes the newest, uses the cover picture of a file without a video stream
 * or grabs a frame otherwise, and emits made. The destructor stops the thread and discards what
 * still waits.
 */
#include "joblist/thumbnailmaker.h"

#include "engine/mediainput.h"
#include "engine/thumbnailer.h"
#include "engine/trackplan.h"

#include <QThread>

// m_thread is the last member, so the mutex, wait condition and queue the thread uses already
// exist when it starts.
ThumbnailMaker::ThumbnailMaker(QObject* parent)
    : QObject(parent), m_thread(QThread::create([this] { work(); }))
{
    m_thread->start(QThread::LowPriority);
}

ThumbnailMaker::~ThumbnailMaker()
{
    {
        QMutexLocker lock(&m_mutex);
        m_quit = true;
        m_waiting.clear();
    }
    m_wake.wakeAll();
    m_thread->wait();
    delete m_thread;
}

void ThumbnailMaker::request(quint64 serial, const QString& fileName, qint32 msStart)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_asked.contains(serial))
            return;
        m_asked.insert(serial);
        m_waiting.push_back({serial, fileName, msStart});
        // Past 64 the oldest request goes, and its serial leaves m_asked so the row can ask again.
        if (m_waiting.size() > size_t(MaxWaiting)) {
            m_asked.remove(m_waiting.front().serial);
            m_waiting.pop_front();
        }
    }
    m_wake.wakeOne();
}

// Runs on the worker thread.
void ThumbnailMaker::work()
{
    while (true) {
        Request next;
        {
            QMutexLocker lock(&m_mutex);
            while (!m_quit && m_waiting.empty())
                m_wake.wait(&m_mutex);
            if (m_quit)
                return;
            // Taken from the back, so the newest request is made first.
            next = std::move(m_waiting.back());
            m_waiting.pop_back();
        }
        QImage image;
        MediaInput input;
        QString error;
        if (openMediaInput(next.fileName, input, &error)) {
            const int cover = input.videoStream() ? -1 : coverStream(input.format.get());
            if (cover >= 0) {
                // A song's cover art, as stored (JPEG or PNG), in the list's 4:3 box.
                const AVPacket& picture = input.format->streams[cover]->attached_pic;
                if (image.loadFromData(picture.data, picture.size))
                    image = image.scaled(Width, Width * 3 / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                else
                    error = QStringLiteral("unreadable cover picture");
            } else {
                // An unset start of -1 is clamped to 0.
                const QByteArray jpeg = grabThumbnailJpeg(input, qMax(next.msStart, 0), Width, &error);
                image.loadFromData(jpeg, "JPG");
            }
        }
        if (image.isNull())
            qDebug("thumbnail not made = [%s], reason = [%s]", qPrintable(next.fileName), qPrintable(error));
        {
            QMutexLocker lock(&m_mutex);
            // Cleared before made is emitted, so a later request for this serial is accepted
            // again.
            m_asked.remove(next.serial);
        }
        emit made(next.serial, image);
    }
}
