#pragma once

#include "convert/convertqueue.h"
#include "profiles/videoprofileformatuserconfig.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class VideoInfo;

// The job list's side of a queue run: entries are known by their serial, so
// the list stays editable while the run goes on. Each entry is copied when
// its turn comes, entries added to the list join the end of the run, removed
// ones leave it, and the Status column follows every entry's state.
class VideoConvertQueue : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        VideoProfileFormatUserConfig profile;
        QString outputFolder;
        QString tempFolder;
        int threads = 0;            // engine threads of a conversion that runs alone
        int atOnce = 1;             // one-thread conversions side by side
        bool useGpu = false;
        bool takeNewEntries = false; // entries added to the list during the run join it
    };

    explicit VideoConvertQueue(QObject* parent = nullptr);

    // Queues the entries of `rows` in list order and starts the first ones;
    // false when there was nothing to convert.
    bool start(const QList<int>& rows, const Settings& settings);
    ConvertQueue* queue() const { return m_queue; }
    bool isRunning() const { return m_queue->isRunning(); }
    // How the entry that ended last ended, in the engine's terms (the one
    // entry of a single conversion).
    ConvertState lastEnded() const { return m_lastEnded; }
    // "name: why" for each entry of the run written with a warning, in list order.
    QStringList warnedEntries() const;

signals:
    void finished();

private:
    bool prepare(quint64 serial, ConvertQueueJob* job) const;
    void onStateChanged(quint64 serial, const ConvertState& state);
    void onEntriesInserted(int first, int last);
    void onEntryRemoved();
    static ConvertQueue::Entry entryOf(const VideoInfo& entry);

    ConvertQueue* m_queue;
    Settings m_settings;
    // Queued entries not yet started, with the state they had before the run.
    QHash<quint64, ConvertState> m_unstarted;
    ConvertState m_lastEnded;
    QList<QPair<quint64, QString>> m_warned; // serial, "name: why"
};
