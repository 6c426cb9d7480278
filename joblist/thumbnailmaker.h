#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QWaitCondition>

#include <deque>

class QThread;

// Makes the job list's thumbnails on a worker thread, only for the rows that
// are asked for (those being painted), newest request first: a long list
// neither waits for nor holds a picture of every entry.
class ThumbnailMaker : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailMaker(QObject* parent = nullptr);
    ~ThumbnailMaker() override;

    // Asked again while waiting or being made, nothing more happens.
    void request(quint64 serial, const QString& fileName, qint32 msStart);

    // Width of the pictures made, twice what the list shows.
    static const int Width = 200;
    // Requests kept waiting; older ones are dropped (their rows scrolled away).
    static const int MaxWaiting = 64;

signals:
    // A null image when the file gave no picture. Emitted on the worker thread.
    void made(quint64 serial, const QImage& image);

private:
    struct Request
    {
        quint64 serial;
        QString fileName;
        qint32 msStart;
    };
    void work();

    QMutex m_mutex; // guards the three members below
    QWaitCondition m_wake;
    std::deque<Request> m_waiting;
    QSet<quint64> m_asked; // waiting or being made
    bool m_quit = false;
    QThread* m_thread;
};
