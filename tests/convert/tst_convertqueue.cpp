/*
 * Drives the convert panel end to end against real clips. Each test lists files through the shared
 * VideoInfoManager, starts a run from VideoConvertWidget and waits for it to end. It then checks
 * the status column, the files in a fresh output folder, the message boxes, the post-task call and
 * the desktop notification. initTestCase makes the media once and swaps message boxes, the quit
 * call and notifications for lambdas that only record, so no run waits on a dialog. init resets
 * the shared configuration and builds a new window, list and panel per test, which cleanup
 * deletes; runAndWait starts Convert All, lets a test act mid-run and waits for the end.
 */
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include "config/videouserconfig.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistmodel.h"
#include "joblist/videolistwidget.h"
#include "panel/videoconvertqueue.h"
#include "panel/videoconvertwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/desktopnotification.h"
#include "util/messagebox.h"
#include "window/browselineedit.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Convert All: every entry into its own file, statuses in the list, a failed
// entry among good ones, Stop, entries added during the run, the post-task
// action and the desktop notification once at the end.
class TestConvertQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void convertsEveryEntry();
    void failedEntryAmongGoodOnes();
    void stopEndsTheRest();
    void entryAddedDuringTheRun();
    void postTaskActionOnceAtTheEnd();
    void outputsThatDifferWarn();
    void convertAllSkipsWrittenRows();
    void startConvertsTheSelection();

public slots:
    // Stands in for the desktop's file manager.
    void openUrl(const QUrl& url) { m_opened.append(url); }

private:
    void addCopies(int count, const QString& source, const QString& stem);
    void runAndWait(const std::function<void()>& duringRun = {});
    QString statusText(int row) const;
    QString statusTip(int row) const;
    QStringList outputs() const { return QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden); }
    QStringList texts() const;

    QTemporaryDir m_dir;
    QString m_clip;     // 1 s of sound
    QString m_longVideo; // long enough to still run when the test acts on it
    // A new output folder for each test, so outputs() lists only what the current test wrote.
    std::unique_ptr<QTemporaryDir> m_out;
    QWidget* m_window = nullptr;
    VideoListWidget* m_view = nullptr;
    VideoConvertWidget* m_panel = nullptr;
    // Every message box the panel raised, in order; texts() turns each into a "title / text" line.
    QList<MessageBox::Request> m_messages;
    // Answer given to any box that offers Yes; boxes without Yes get Ok. init sets it back to Yes
    // before each test.
    QMessageBox::StandardButton m_questionAnswer = QMessageBox::Yes;
    QStringList m_notifications;
    QList<QUrl> m_opened;
    // Times the post-task quit call ran; postTaskActionOnceAtTheEnd expects exactly one, and none
    // while the run is going.
    int m_quits = 0;
};

void TestConvertQueue::initTestCase()
{
    QVERIFY(m_dir.isValid());
    MediaFixtures::ClipSpec sound;
    sound.video = false;
    sound.seconds = 1;
    m_clip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("tone.wav"), sound);
    // H.264 uses every core: entries with pictures run one at a time.
    MediaFixtures::ClipSpec longVideo;
    // 600 s keeps the entry running while stopEndsTheRest waits for a non-zero percentage and
    // clicks Stop; entryAddedDuringTheRun converts only its first minute.
    longVideo.seconds = 600;
    longVideo.width = 160;
    longVideo.height = 120;
    longVideo.audio = false;
    longVideo.videoSource = QStringLiteral("color=c=blue:size=160x120:rate=25");
    m_longVideo = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("longvideo.mkv"), longVideo);
    QVERIFY(!m_clip.isEmpty() && !m_longVideo.isEmpty());
    // Records each request; a question offering Yes gets m_questionAnswer and anything else gets
    // Ok, so a run never stops on a dialog.
    MessageBox::setAnswerer([this](const MessageBox::Request& request) {
        m_messages.append(request);
        return request.buttons.testFlag(QMessageBox::Yes) ? m_questionAnswer : QMessageBox::Ok;
    });
    // The post-task quit only increments m_quits here, so the test process keeps running.
    VideoConvertWidget::setQuitCall([this] { ++m_quits; });
    // Notifications are collected as "summary / body" strings; the lambda reports success by
    // returning true.
    setNotifyCall([this](const QString& summary, const QString& body) {
        m_notifications << summary + QStringLiteral(" / ") + body;
        return true;
    });
}

void TestConvertQueue::init()
{
    // The manager and the configs are singletons shared by every test, so each test starts from an
    // empty list, no merging and no post-task action.
    VideoInfoManager::instance()->clear();
    VideoUserConfig* config = VideoUserConfig::instance();
    config->setMerge(false);
    config->setPostTaskAction(0);
    // MP3: one thread per file, so entries run side by side.
    VideoProfileUserConfig::instance()->setCurrentProfile(
        VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1200")));
    m_messages.clear();
    m_questionAnswer = QMessageBox::Yes;
    m_notifications.clear();
    m_quits = 0;
    // Replacing the unique_ptr destroys the previous QTemporaryDir, which removes the previous
    // test's folder and its files.
    m_out = std::make_unique<QTemporaryDir>();
    m_window = new QWidget;
    m_view = new VideoListWidget(m_window);
    m_panel = new VideoConvertWidget(m_view, m_window);
    // The panel writes into the fresh folder that outputs() reads.
    m_panel->outputEdit()->setText(m_out->path());
}

void TestConvertQueue::cleanup()
{
    // The view and the panel are children of m_window, so deleting it frees all three; the raw
    // pointers are cleared so none dangles into the next test.
    delete m_window;
    m_window = nullptr;
    m_panel = nullptr;
    m_view = nullptr;
}

void TestConvertQueue::addCopies(int count, const QString& source, const QString& stem)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // For stem "tone" and a .wav source the copies are tone0.wav, tone1.wav and so on;
        // distinct names let each entry's output be checked by name.
        paths << m_dir.filePath(QStringLiteral("%1%2.%3").arg(stem).arg(i).arg(QFileInfo(source).suffix()));
        // QFile::copy does not overwrite an existing file, so a copy left from an earlier test is
        // removed first.
        QFile::remove(paths.last());
        QVERIFY(QFile::copy(source, paths.last()));
    }
    // All copies are listed in one call in index order; the tests rely on row i holding copy i.
    VideoInfoManager::instance()->addFiles(paths);
}

void TestConvertQueue::runAndWait(const std::function<void()>& duringRun)
{
    // Made before the run starts, so the emission at the start is counted too; the second emission
    // is taken as the end of the run.
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    m_panel->onConvertAll();
    // onConvertAll starts the run at once: the panel is busy and the start button has turned into
    // Stop.
    QVERIFY(m_panel->isBusy());
    QCOMPARE(m_panel->startButton()->text(), QStringLiteral("Stop Convert"));
    // duringRun acts while the run is in progress, for example checking statuses, adding entries
    // or clicking Stop.
    if (duringRun)
        duringRun();
    // Allows up to two minutes for the run to finish.
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 120000);
    QVERIFY(!m_panel->isBusy());
}

QString TestConvertQueue::statusText(int row) const
{
    // Display text of the status column, such as "Waiting", a percentage, "Done", "Failed", or
    // empty for an entry that has not run.
    return m_view->model()->index(row, VideoListModel::StatusColumn).data(Qt::DisplayRole).toString();
}

QString TestConvertQueue::statusTip(int row) const
{
    // For a finished entry the tool tip holds the output path; for a failed one it holds the
    // reason.
    return m_view->model()->index(row, VideoListModel::StatusColumn).data(Qt::ToolTipRole).toString();
}

QStringList TestConvertQueue::texts() const
{
    QStringList result;
    for (const MessageBox::Request& request : m_messages)
        result.append(request.title + QStringLiteral(" / ") + request.text);
    return result;
}

void TestConvertQueue::convertsEveryEntry()
{
    addCopies(5, m_clip, QStringLiteral("tone"));
    // Two entries of the same name: each still gets a file of its own.
    VideoInfoManager::instance()->duplicate(0);
    // Five copies plus the duplicate of row 0.
    QCOMPARE(VideoInfoManager::instance()->count(), 6);
    runAndWait([this] {
        // Sound only: as many at once as there are processor threads.
        QCOMPARE(m_panel->queue()->queue()->mostAtOnce(), std::max(1, QThread::idealThreadCount()));
        for (int row = 0; row < 6; ++row)
            QVERIFY(statusText(row) == QLatin1String("Waiting") || statusText(row).endsWith(QLatin1Char('%')));
    });
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Finished / Convert Finished.")});
    // QDir lists names sorted, and "(" sorts before ".", so the duplicate's tone0(1).mp3 comes
    // before tone0.mp3.
    const QStringList expected = {QStringLiteral("tone0(1).mp3"), QStringLiteral("tone0.mp3"), QStringLiteral("tone1.mp3"),
                                  QStringLiteral("tone2.mp3"), QStringLiteral("tone3.mp3"), QStringLiteral("tone4.mp3")};
    QCOMPARE(outputs(), expected);
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(statusText(row), QStringLiteral("Done"));
        QVERIFY(QFile::exists(statusTip(row)));
    }
    for (const QString& name : expected) {
        const MediaFixtures::Probed probed = MediaFixtures::probe(m_out->filePath(name));
        QVERIFY(probed.audio());
        QCOMPARE(probed.audio()->codec, QStringLiteral("mp3"));
        // Each output keeps the one-second length to within 0.2 s.
        QVERIFY(qAbs(probed.duration - 1.0) < 0.2);
    }
    // A double-click on Done opens the folder holding the file.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    emit m_view->doubleClicked(m_view->model()->index(2, VideoListModel::StatusColumn));
    // Unregistered at once so no later code reaches this object through the handler.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(m_out->path())});
    // At the end the bar is full and the speed label gives the speed relative to real time.
    QCOMPARE(m_panel->progressBar()->value(), 100);
    QVERIFY(m_panel->speedLabel()->text().contains(QStringLiteral("real time")));
    // The window was not active at the end: one notification with the counts.
    QCOMPARE(m_notifications, QStringList{QStringLiteral("Conversion finished / 6 converted.")});
}

void TestConvertQueue::failedEntryAmongGoodOnes()
{
    addCopies(3, m_clip, QStringLiteral("good"));
    // The middle file goes bad after it was listed.
    QFile file(VideoInfoManager::instance()->fileNameAt(1));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    runAndWait();
    QCOMPARE(statusText(0), QStringLiteral("Done"));
    QCOMPARE(statusText(1), QStringLiteral("Failed"));
    // A source that cannot be read gives this fixed reason in the tip.
    QCOMPARE(statusTip(1), QStringLiteral("The source file is damaged or is not a media file this program can read."));
    QCOMPARE(statusText(2), QStringLiteral("Done"));
    // The failed entry writes no output; the other two are unaffected.
    QCOMPARE(outputs(), (QStringList{QStringLiteral("good0.mp3"), QStringLiteral("good2.mp3")}));
    // One summary box for the whole run gives the failed count and where to find the reason.
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Failed / 1 of 3 files could not be converted.\n\n"
                                                 "Point at \"Failed\" in the Status column to see why.")});
    // The notification counts converted and failed entries separately.
    QCOMPARE(m_notifications, QStringList{QStringLiteral("Conversion finished / 2 converted, 1 failed.")});
}

void TestConvertQueue::stopEndsTheRest()
{
    // A video profile runs one entry at a time.
    VideoProfileUserConfig::instance()->setCurrentProfile(
        VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004")));
    MediaFixtures::ClipSpec shortVideo;
    shortVideo.seconds = 1;
    shortVideo.width = 160;
    shortVideo.height = 120;
    const QString clip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("short.mp4"), shortVideo);
    QVERIFY(!clip.isEmpty());
    // Row 1 is the long video, so row 0 finishes first and rows 2 to 4 are still waiting when Stop
    // is clicked.
    VideoInfoManager::instance()->addFiles({clip, m_longVideo, clip, clip, clip});
    QCOMPARE(VideoInfoManager::instance()->count(), 5);
    // Left from an earlier run.
    ConvertState earlier;
    earlier.kind = ConvertState::Failed;
    earlier.detail = QStringLiteral("an earlier failure");
    // Row 3 starts with a failed state from before the run and must keep it after Stop.
    VideoInfoManager::instance()->setConvertState(3, earlier);
    runAndWait([this] {
        QCOMPARE(m_panel->queue()->queue()->mostAtOnce(), 1);
        // Waits up to a minute until the long entry shows real progress, so Stop hits a running
        // entry.
        QTRY_VERIFY_WITH_TIMEOUT(statusText(1).endsWith(QLatin1Char('%')) && statusText(1) != QStringLiteral("0%"), 60000);
        QCOMPARE(statusText(0), QStringLiteral("Done"));
        QCOMPARE(statusText(2), QStringLiteral("Waiting"));
        // During a run the start button acts as Stop; the panel is idle right after the click.
        m_panel->startButton()->click();
        QVERIFY(!m_panel->isBusy());
    });
    // The entry that was stopped says so; those that never started are as before the run.
    QCOMPARE(statusText(0), QStringLiteral("Done"));
    QCOMPARE(statusText(1), QStringLiteral("Stopped"));
    // Entries that never started lose their Waiting status and show empty again.
    QCOMPARE(statusText(2), QString());
    QCOMPARE(statusText(3), QStringLiteral("Failed"));
    QCOMPARE(statusTip(3), QStringLiteral("an earlier failure"));
    QCOMPARE(statusText(4), QString());
    // Stop clears the speed label.
    QCOMPARE(m_panel->speedLabel()->text(), QString());
    // Only the first entry's output is in the folder; the stopped entry left none there.
    QCOMPARE(outputs(), QStringList{QStringLiteral("short.mp4")});
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Aborted / Convert Aborted.")});
    // An aborted run sends no desktop notification.
    QCOMPARE(m_notifications, QStringList());
}

void TestConvertQueue::entryAddedDuringTheRun()
{
    // One at a time, so the entries added later really wait.
    VideoProfileUserConfig::instance()->setCurrentProfile(
        VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004")));
    // A minute of the long clip: still running when the test acts, done soon after.
    VideoBasicInfo minute;
    minute.filename = m_longVideo;
    minute.msStart = 0;
    minute.msEnd = 60000;
    // addEntries takes a section of a file, here 0 to 60000 ms of the long clip.
    VideoInfoManager::instance()->addEntries({minute});
    runAndWait([this] {
        // The two sound copies join the running queue as rows 1 and 2.
        addCopies(2, m_clip, QStringLiteral("late"));
        VideoInfoManager* manager = VideoInfoManager::instance();
        QCOMPARE(manager->count(), 3);
        QCOMPARE(statusText(1), QStringLiteral("Waiting"));
        QCOMPARE(statusText(2), QStringLiteral("Waiting"));
        // Removing a waiting entry takes it out of the run; the running one goes on.
        manager->removeAt(1);
        // The running section is still in progress after the removal.
        QVERIFY2(statusText(0).endsWith(QLatin1Char('%')), qPrintable(statusText(0)));
    });
    QCOMPARE(statusText(0), QStringLiteral("Done"));
    QCOMPARE(statusText(1), QStringLiteral("Done"));
    // The section's output name carries its range, and late0 never ran.
    QCOMPARE(outputs(),
             (QStringList{QStringLiteral("late1.mp4"), QStringLiteral("longvideo [00.00–01.00].mp4")}));
}

void TestConvertQueue::postTaskActionOnceAtTheEnd()
{
    // Post-task action 1 makes the panel call the quit hook once the run ends.
    VideoUserConfig::instance()->setPostTaskAction(1);
    addCopies(3, m_clip, QStringLiteral("post"));
    // The quit call must not happen while entries are still running.
    runAndWait([this] { QCOMPARE(m_quits, 0); });
    QCOMPARE(m_quits, 1);
    QCOMPARE(outputs().size(), 3);
    QCOMPARE(m_notifications.size(), 1);
    // With a post-task action set, no message box is shown at the end.
    QCOMPARE(texts(), QStringList());
}

void TestConvertQueue::outputsThatDifferWarn()
{
    // A 10 s file cut off after half its bytes: its header still says 10 s.
    MediaFixtures::ClipSpec shape;
    shape.seconds = 10;
    shape.width = 160;
    shape.height = 120;
    shape.extraArgs = {QStringLiteral("-c:v"),      QStringLiteral("libx264"), QStringLiteral("-preset"),
                       QStringLiteral("ultrafast"), QStringLiteral("-c:a"),    QStringLiteral("aac")};
    const QString whole = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("whole.mkv"), shape);
    // cutInHalf writes the truncated copy, whose header still gives 10 s.
    const QString cut = MediaFixtures::cutInHalf(whole, m_dir.filePath(QStringLiteral("cut.mkv")));
    QVERIFY(!cut.isEmpty());
    // Two sound tracks: the output (MP3) holds one.
    const QString twoTracks = m_dir.filePath(QStringLiteral("twotracks.mka"));
    // Builds a 1 s file with two AAC tracks, at 440 Hz and 880 Hz, by mapping both lavfi inputs.
    QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                             {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"),
                              QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("sine=frequency=440:duration=1"), QStringLiteral("-f"),
                              QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("sine=frequency=880:duration=1"), QStringLiteral("-map"),
                              QStringLiteral("0"), QStringLiteral("-map"), QStringLiteral("1"),
                              QStringLiteral("-c:a"), QStringLiteral("aac"), twoTracks}));
    VideoInfoManager::instance()->addFiles({cut, m_clip, twoTracks});
    QCOMPARE(VideoInfoManager::instance()->count(), 3);
    runAndWait();

    // An output shorter than the source header's length is a warning, not a failure.
    QCOMPARE(statusText(0), QStringLiteral("Done, with a warning"));
    QVERIFY2(statusTip(0).contains(QStringLiteral("seconds shorter than the source")),
             qPrintable(statusTip(0)));
    // The tip still ends with the output path, as it does for plain Done.
    QVERIFY2(statusTip(0).endsWith(m_out->filePath(QStringLiteral("cut.mp3"))), qPrintable(statusTip(0)));
    QCOMPARE(statusText(1), QStringLiteral("Done"));
    QCOMPARE(statusText(2), QStringLiteral("Done, with a warning"));
    QVERIFY2(statusTip(2).startsWith(
                 QStringLiteral("1 of 2 sound tracks were not kept: the output format holds one sound track.")),
             qPrintable(statusTip(2)));
    // Its own colour and mark, apart from Done's.
    const auto data = [this](int row, int role) {
        return m_view->model()->index(row, VideoListModel::StatusColumn).data(role);
    };
    // The warning state must differ from Done in both colour and icon.
    QVERIFY(data(0, Qt::ForegroundRole) != data(1, Qt::ForegroundRole));
    QVERIFY(!data(0, Qt::DecorationRole).value<QPixmap>().isNull());
    QVERIFY(data(0, Qt::DecorationRole).value<QPixmap>().toImage() !=
            data(1, Qt::DecorationRole).value<QPixmap>().toImage());

    // One box for the whole run lists each warned file by source name with its reason.
    QCOMPARE(m_messages.size(), 1);
    const QString text = m_messages.first().text;
    QVERIFY2(text.startsWith(
                 QStringLiteral("Convert Finished.\n\n2 of 3 files were written with a warning:\ncut.mkv: "
                                "The output is ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\ntwotracks.mka: 1 of 2 sound tracks were not kept")),
             qPrintable(text));
}

void TestConvertQueue::convertAllSkipsWrittenRows()
{
    addCopies(2, m_clip, QStringLiteral("again"));
    runAndWait();
    QCOMPARE(outputs(), (QStringList{QStringLiteral("again0.mp3"), QStringLiteral("again1.mp3")}));
    // Everything written: asked first, and No leaves it at that.
    m_messages.clear();
    m_questionAnswer = QMessageBox::No;
    // Every row already has an output, so Convert All asks before starting, and No leaves the
    // panel idle.
    m_panel->onConvertAll();
    QVERIFY(!m_panel->isBusy());
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert All / Convert all 2 files again?")});
    // A new entry is the only one converted.
    m_messages.clear();
    addCopies(1, m_clip, QStringLiteral("added"));
    // Only the new, unwritten row is converted.
    runAndWait();
    QCOMPARE(outputs(), (QStringList{QStringLiteral("added0.mp3"), QStringLiteral("again0.mp3"),
                                     QStringLiteral("again1.mp3")}));
    // Yes converts all of them again, into new files.
    m_questionAnswer = QMessageBox::Yes;
    // The question is answered Yes, so all three rows run again and outputs whose names are taken
    // get a "(1)" suffix.
    runAndWait();
    QCOMPARE(outputs().size(), 6);
    QVERIFY(outputs().contains(QStringLiteral("again0(1).mp3")));
}

void TestConvertQueue::startConvertsTheSelection()
{
    addCopies(4, m_clip, QStringLiteral("pick"));
    QItemSelectionModel* selection = m_view->selectionModel();
    selection->clearSelection();
    // Rows 0, 2 and 3 are selected whole; row 1 is left out.
    for (int row : {0, 2, 3})
        selection->select(m_view->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    // With a selection, the Start button converts just those rows.
    m_panel->startButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 120000);
    QCOMPARE(outputs(), (QStringList{QStringLiteral("pick0.mp3"), QStringLiteral("pick2.mp3"),
                                     QStringLiteral("pick3.mp3")}));
    // The unselected row never ran, so its status stays empty.
    QCOMPARE(statusText(1), QString());
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Finished / Convert Finished.")});
}

QTEST_MAIN(TestConvertQueue)
#include "tst_convertqueue.moc"
