#pragma once

#include "joblist/videobasicinfo.h"
#include "joblist/videoinfo.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;

// The small window shown while files are probed; its exec runs the loading
// loop and keeps the entries that loaded.
class LoadVideoFilesProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LoadVideoFilesProgressDialog(QWidget* parent = nullptr);
    ~LoadVideoFilesProgressDialog() override;

    // File name endings that are loaded, in their stored order.
    static QStringList supportedExtensions();
    static bool isSupportedFile(const QString& path);
    // The filter string of the open-file dialog.
    static QString openFileFilter();

    const std::vector<std::unique_ptr<VideoInfo>>& loaded() const { return m_loaded; }
    std::vector<std::unique_ptr<VideoInfo>> takeLoaded() { return std::move(m_loaded); }

    using Entries = std::vector<std::unique_ptr<VideoInfo>>;
    // What becomes of an entry whose file cannot be read: a message and it is
    // dropped (files being added), or it stays (a restored list keeps it).
    enum class Unreadable { Report, Keep };
    // Probes the entries in order on a worker thread while this window shows
    // how far it has got; the GUI thread only paints. `ready` receives the
    // entries probed so far, in order, in batches, while the rest is probed.
    void probeEntries(Entries entries, Unreadable unreadable, const std::function<void(Entries)>& ready);
    // Entries, not yet probed, for the heads whose files are of a loaded kind.
    static Entries entriesFor(const QList<VideoBasicInfo>& heads);

    using QDialog::exec;

public slots:
    int exec(QList<VideoBasicInfo>& list);
    int exec(QStringList filenames);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_loadTip;
    QProgressBar* m_progressBar;
    std::vector<std::unique_ptr<VideoInfo>> m_loaded;
};
