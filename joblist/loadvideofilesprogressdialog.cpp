/*
 * Turns lists of file names or sections into probed job entries while a frameless progress window
 * shows how far loading has got. One pattern string supplies both the endings that isSupportedFile
 * accepts and the "All Supported Formats" line of the open-file filter, and a table of named
 * groups adds one filter line per kind. exec builds unprobed entries with entriesFor, then
 * probeEntries probes them on a worker thread and hands each finished run to a callback; for exec
 * that callback collects them into m_loaded, read through loaded or takeLoaded. Files that fail to
 * probe are reported in message boxes once the whole list is done.
 */
#include "joblist/loadvideofilesprogressdialog.h"

#include "window/widgetenhancer.h"
#include "util/messagebox.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

// Space-separated glob patterns, in the order supportedExtensions returns them and the all-formats
// filter lists them; a pattern added here is both accepted by isSupportedFile and offered in the
// filter.
const char kExtensionPatterns[] =
    " *.m4v *.4ma *.m4b *.m4p *.m4r *.aa *.aax *.amr *.mod *.tod *.mts *.ts *.m2ts *.tp *.trp *.avi *.mp4"
    " *.m4v *.mpg *.mpeg *.dpg *.3gp *.3g2 *.wmv *.asf *.rm *.rmvb *.dat *.mov *.flv *.f4v *.mkv *.dv"
    " *.dvr-ms *.nut *.h.264 *.nsv *.vob *.gif *.mp3 *.m4a *.mp2 *.mpa *.wma *.aac *.ac3 *.mka *.org"
    " *.aif *.aiff *.ra *.ram *.Tivo *.wav *.ape *.flac *.webm *.au *.ogg";

// One named line of the open-file filter: an untranslated name, marked for translation in this
// dialog's context, and its space-separated patterns.
struct FilterGroup
{
    const char* name;
    const char* patterns;
};

// The filter lines follow the all-formats line in this order, and a group's name is translated
// only when the filter is built.
const FilterGroup kFilterGroups[] = {
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Apple Video files"), "*.m4v"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Apple Music files"), "*.4ma *.m4b *.m4p *.m4r"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Audible Audio"), "*.aa"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Audible Enhanced Format"), "*.aax"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Adaptive Multi-Rate file"), "*.amr"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "MOD File"), "*.mod"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "TOD File"), "*.tod"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "High-definition files"), "*.mts *.ts *.m2ts *.tp *.trp"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "AVI Video files"), "*.avi"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "MPEG4 files"), "*.mp4 *.m4v"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "MPEG files"), "*.mpg *.mpeg"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "DPG files"), "*.dpg"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "3GP files"), "*.3gp *.3g2"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Windows Media Video"), "*.wmv *.asf"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Real Media files"), "*.rm *.rmvb"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Video CD files"), "*.dat"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Quick Time files"), "*.mov"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Flash Video files"), "*.flv *.f4v"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "MKV files"), "*.mkv"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Digital Video Files"), "*.dv"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Microsoft Digital Video Recorder"), "*.dvr-ms"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "NUT Files"), "*.nut"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Raw h.264 Video Files"), "*.h.264"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Nullsoft Stream Video"), "*.nsv"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Unprotected VOB File"), "*.vob"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Gif File"), "*.gif"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "MPEG Audio Files"), "*.mp3 *.m4a *.mp2 *.mpa"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Windows Media Audio File"), "*.wma"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Advanced Audio Coding File"), "*.aac"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Audio Code 3 File"), "*.ac3"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Matroska Audio File"), "*.mka"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "OGG Vorbis Audio File"), "*.org"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Audio Interleave File Formats"), "*.aif *.aiff"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Real Audio Files"), "*.ra *.ram"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Tivo File"), "*.Tivo"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "Lossless Audio Files"), "*.wav *.ape *.flac"},
    {QT_TRANSLATE_NOOP("LoadVideoFilesProgressDialog", "WEBM Files"), "*.webm"},
};

} // namespace

LoadVideoFilesProgressDialog::LoadVideoFilesProgressDialog(QWidget* parent)
    : QDialog(parent), m_loadTip(new QLabel(this)), m_progressBar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("LoadVideoFilesProgressDialog"));
    setWindowTitle(tr("Loading Files"));
    setWindowFlags(Qt::FramelessWindowHint);
    resize(460, 145);

    m_loadTip->setObjectName(QStringLiteral("loadTip"));
    m_loadTip->setGeometry(30, 40, 331, 16);
    m_loadTip->setText(tr("Loading In Progress..."));

    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(30, 70, 401, 21);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFormat(QString());

    WidgetEnhancer* enhancer = WidgetEnhancer::attach(this, true, false);
    enhancer->setBorderImage(QStringLiteral(":/images/dialogs/dlg_bkgnd.png"), 35, 7, 54, 7);
}

LoadVideoFilesProgressDialog::~LoadVideoFilesProgressDialog() = default;

QStringList LoadVideoFilesProgressDialog::supportedExtensions()
{
    QStringList extensions;
    // Splitting with SkipEmptyParts drops the empty piece the leading space would give, and the
    // star is cut off, so "*.avi" becomes ".avi".
    for (const QString& pattern :
         QString::fromLatin1(kExtensionPatterns).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        extensions.append(pattern.startsWith(QLatin1Char('*')) ? pattern.mid(1) : pattern);
    return extensions;
}

bool LoadVideoFilesProgressDialog::isSupportedFile(const QString& path)
{
    // Built once, on the first call, and shared by every later call.
    static const QStringList extensions = supportedExtensions();
    for (const QString& extension : extensions) {
        // Matching is by ending and ignores case, so "Clip.MP4" matches ".mp4" and "a.h.264"
        // matches ".h.264"; the first match wins.
        if (path.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString LoadVideoFilesProgressDialog::openFileFilter()
{
    // Every pattern of the stored list, with .webm moved to the end.
    QStringList all;
    QStringList webm;
    for (const QString& pattern :
         QString::fromLatin1(kExtensionPatterns).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        (pattern == QLatin1String("*.webm") ? webm : all).append(pattern);
    // The webm pattern is appended after the others, so it closes the all-formats list.
    all += webm;

    // The all-formats line comes first, so it is the dialog's first choice; each group becomes a
    // line such as "MPEG files(*.mpg *.mpeg)", and the lines are joined with ";;", the separator
    // Qt's file dialogs split filters on.
    QStringList groups{tr("All Supported Formats(%1)").arg(all.join(QLatin1Char(' ')))};
    for (const FilterGroup& group : kFilterGroups)
        groups.append(QStringLiteral("%1(%2)").arg(tr(group.name), QLatin1String(group.patterns)));
    return groups.join(QStringLiteral(";;"));
}

void LoadVideoFilesProgressDialog::probeEntries(Entries entries, Unreadable unreadable,
                                                const std::function<void(Entries)>& ready)
{
    show();
    // Painted before the first probe, so an error box never stands over a blank window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const size_t total = entries.size();
    // The worker touches only entries below `probed`'s next value; the GUI
    // thread only those below its current one.
    std::atomic<size_t> probed{0};
    // The worker probes strictly in order and stores the count with release after each probe, so
    // the acquire in handOver sees every probe below that count complete. It captures locals by
    // reference, which stays valid because this function does not return before worker->wait().
    QThread* worker = QThread::create([&entries, &probed, total] {
        for (size_t i = 0; i < total; ++i) {
            entries[i]->probe();
            probed.store(i + 1, std::memory_order_release);
        }
    });
    size_t handed = 0;
    QStringList refused;
    // Run by the 50 ms timer and once more after the worker ends: moves each newly probed entry
    // out of `entries`, keeping or refusing it, and passes the kept ones to `ready` as one batch.
    // When nothing new was probed it returns early, which also keeps an empty list from dividing
    // by a zero total.
    const auto handOver = [&] {
        const size_t upTo = probed.load(std::memory_order_acquire);
        if (upTo == handed)
            return;
        Entries batch;
        for (; handed < upTo; ++handed) {
            std::unique_ptr<VideoInfo>& entry = entries[handed];
            m_loadTip->setText(tr("loaded file:") + entry->filename);
            if (entry->isValid() || unreadable == Unreadable::Keep)
                batch.push_back(std::move(entry));
            else
                refused << entry->filename;
        }
        // Percent of entries handed over, truncated: 5 of 12 gives 41.
        m_progressBar->setValue(int(double(handed) / double(total) * 100));
        if (!batch.empty())
            ready(std::move(batch));
    };
    QEventLoop loop;
    // finished is emitted on the worker thread and queued to this one, so the quit runs inside the
    // loop below and ends it once every entry is probed.
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, handOver);
    poll.start(50);
    worker->start();
    // Anything but user input goes on (painting, files sent by another start);
    // user input waits until the whole list is loaded.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    poll.stop();
    // Waiting makes sure the thread has ended before it is deleted and before `entries` and
    // `probed`, which it holds by reference, go out of scope.
    worker->wait();
    delete worker;
    // The timer is stopped, so this last call picks up the entries probed after its final tick;
    // afterwards every entry has been handed over or refused.
    handOver();
    // A box per file while there are few; one box for many, which a user
    // can still read and close.
    const int maxBoxes = 3;
    const int maxNamed = 10;
    // With 12 refused files there is one box naming the first 10 and an ellipsis; with 3 there are
    // three boxes, one per file.
    if (refused.size() > maxBoxes) {
        QStringList named = refused.mid(0, maxNamed);
        if (refused.size() > maxNamed)
            named << QStringLiteral("…");
        MessageBox::critical(tr("Error"),
                             tr("%n files are not valid multi-media files:", "", int(refused.size())) +
                                 QLatin1Char('\n') + named.join(QLatin1Char('\n')));
        return;
    }
    for (const QString& filename : refused) {
        //: Follows the file's path.
        MessageBox::critical(tr("Error"), filename + tr(" is not a valid multi-media file."));
    }
}

LoadVideoFilesProgressDialog::Entries
LoadVideoFilesProgressDialog::entriesFor(const QList<VideoBasicInfo>& heads)
{
    Entries entries;
    for (const VideoBasicInfo& head : heads) {
        // Heads whose ending is not supported are skipped without any message.
        if (isSupportedFile(head.filename))
            entries.push_back(std::make_unique<VideoInfo>(head, VideoInfo::Probe::Later));
    }
    return entries;
}

int LoadVideoFilesProgressDialog::exec(QList<VideoBasicInfo>& list)
{
    // Cleared so entries from an earlier exec on the same dialog do not stay in the result.
    m_loaded.clear();
    // Unreadable files are reported and dropped; batches arrive in order, so m_loaded follows the
    // order of the supported files in `list`.
    probeEntries(entriesFor(list), Unreadable::Report, [this](Entries batch) {
        for (auto& entry : batch)
            m_loaded.push_back(std::move(entry));
    });
    // Always Accepted, whatever was refused; the caller learns what loaded from loaded() or
    // takeLoaded().
    return QDialog::Accepted;
}

int LoadVideoFilesProgressDialog::exec(QStringList filenames)
{
    QList<VideoBasicInfo> list;
    // Each name becomes a whole-file head, its start and end unset (-1).
    for (const QString& filename : filenames)
        list.append(VideoBasicInfo(filename));
    return exec(list);
}

void LoadVideoFilesProgressDialog::keyPressEvent(QKeyEvent* event)
{
    // There is nothing to cancel: Escape must not hide the window mid-load.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
