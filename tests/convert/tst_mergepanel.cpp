/*
 * Drives merging through the convert panel as a user would. Each test builds a fresh window with a
 * VideoListWidget and a VideoConvertWidget, fills the shared VideoInfoManager, turns on the merge
 * setting in VideoUserConfig and clicks Start. MessageBox::setAnswerer records every dialog
 * instead of showing it, so the tests compare the recorded titles and texts. init and cleanup
 * reset the singletons around each test, because they outlive it. Results are judged by the files
 * in the output folder, an empty temp folder, progress bar values and probed durations.
 */
#include "tests/common/mediafixtures.h"

#include "config/videouserconfig.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "panel/videoconvertwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/messagebox.h"
#include "window/browselineedit.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Start with the merge switch on: all entries (or the selected ones) into one
// file, its progress, a stop early or midway, a damaged entry, and the switch
// left on with one entry.
class TestMergePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mergesAllEntries();
    void mergesSelectedRows();
    void stops_data();
    void stops();
    void damagedEntryFails();
    void singleEntryConverts();
    void needsAnOutputFolder();

private:
    // Checking the count also confirms that init cleared the entries of the previous test.
    void addEntries(const QList<VideoBasicInfo>& heads);
    // Clicks Start and waits until convertStatusChanged has fired twice; the panel must then no
    // longer be busy.
    void startAndWait();
    QStringList texts() const;
    // Files only, so a subfolder in the output folder is not counted.
    QStringList outputs() const { return QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden); }
    QStringList leftovers() const { return QDir(m_temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir m_dir;
    QStringList m_clips;    // 640x360 30 fps 44.1 kHz; 320x240 25 fps silent; 480x270 24 fps 48 kHz
    QString m_long;         // long enough to still run when the test acts on it
    // Recreated by init in every test, with spaces and a quote in its path.
    QString m_temp;
    // Replaced in init, so each test gets a new, empty output folder and the previous one is
    // deleted.
    std::unique_ptr<QTemporaryDir> m_out;
    // Parent of the view and the panel, so deleting it in cleanup deletes both.
    QWidget* m_window = nullptr;
    VideoListWidget* m_view = nullptr;
    VideoConvertWidget* m_panel = nullptr;
    // Every dialog the panel asked for, in order, cleared in init.
    QList<MessageBox::Request> m_messages;
};

void TestMergePanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    struct Shape { const char* name; int w; int h; int fps; double s; int rate; };
    // Clip lengths are 2 + 2 + 1.5 s, which gives the 5.5 s expected for the full merge.
    const Shape shapes[] = {{"first clip.mp4", 640, 360, 30, 2.0, 44100}, {"second.avi", 320, 240, 25, 2.0, 0},
                            {"third.mkv", 480, 270, 24, 1.5, 48000}};
    for (const Shape& shape : shapes) {
        MediaFixtures::ClipSpec clipShape;
        clipShape.width = shape.w;
        clipShape.height = shape.h;
        clipShape.fps = shape.fps;
        clipShape.seconds = shape.s;
        clipShape.audio = shape.rate > 0;
        // The silent clip still gets a sample rate; audio = false alone leaves out the sound.
        clipShape.sampleRate = shape.rate > 0 ? shape.rate : 44100;
        m_clips << MediaFixtures::makeClip(m_dir.path(), QLatin1String(shape.name), clipShape);
        QVERIFY(!m_clips.last().isEmpty());
    }
    MediaFixtures::ClipSpec longSpec;
    longSpec.seconds = 600;
    longSpec.audio = false;
    longSpec.videoSource = QStringLiteral("color=c=blue:size=320x240:rate=25");
    // MPEG-4 at -q:v 31, the coarsest quantiser, on a flat colour keeps the 600 s file small,
    // while the merge still runs long enough for the stop tests.
    longSpec.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("31")};
    m_long = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("long.avi"), longSpec);
    QVERIFY(!m_long.isEmpty());

    // Each request is recorded and answered Ok at once, so no dialog blocks the test.
    MessageBox::setAnswerer([this](const MessageBox::Request& request) {
        m_messages.append(request);
        return QMessageBox::Ok;
    });
    // A no-op quit call keeps any quit request from the panel from ending the test process.
    VideoConvertWidget::setQuitCall([] {});
}

void TestMergePanel::init()
{
    VideoInfoManager::instance()->clear();
    VideoUserConfig* config = VideoUserConfig::instance();
    config->setPostTaskAction(0);
    VideoProfileUserConfig::instance()->setCurrentProfile(
        VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004")));
    // A temporary folder whose path has spaces and a quote in it.
    m_temp = m_dir.filePath(QStringLiteral("temp folder 'x"));
    // Removed and made again so files from an earlier test cannot spoil the leftovers check.
    QDir(m_temp).removeRecursively();
    QVERIFY(QDir().mkpath(m_temp));
    config->setTempFolder(m_temp);
    m_messages.clear();
    m_out = std::make_unique<QTemporaryDir>();

    m_window = new QWidget;
    m_view = new VideoListWidget(m_window);
    m_panel = new VideoConvertWidget(m_view, m_window);
    m_panel->outputEdit()->setText(m_out->path());
    // Switched on last, once the panel exists; cleanup switches it off again because the config
    // outlives the test.
    config->setMerge(true);
}

void TestMergePanel::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_panel = nullptr;
    m_view = nullptr;
    VideoUserConfig::instance()->setMerge(false);
}

void TestMergePanel::addEntries(const QList<VideoBasicInfo>& heads)
{
    VideoInfoManager::instance()->addEntries(heads);
    QCOMPARE(VideoInfoManager::instance()->count(), heads.size());
}

void TestMergePanel::startAndWait()
{
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    QTest::mouseClick(m_panel->startButton(), Qt::LeftButton);
    // Allows up to 240 s for the second status change.
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 240000);
    QVERIFY(!m_panel->isBusy());
}

QStringList TestMergePanel::texts() const
{
    QStringList result;
    for (const MessageBox::Request& request : m_messages)
        result.append(request.title + QStringLiteral(" / ") + request.text);
    return result;
}

void TestMergePanel::mergesAllEntries()
{
    addEntries({VideoBasicInfo(m_clips[0]), VideoBasicInfo(m_clips[1]), VideoBasicInfo(m_clips[2])});
    // Whatever row is selected, all entries go in, named after the first.
    m_view->selectionModel()->select(m_view->model()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QList<int> shown;
    // Records each value the bar shows during the run, to check below that it ends at 100 and
    // never falls.
    connect(m_panel->progressBar(), &QProgressBar::valueChanged, this, [&shown](int value) { shown << value; });
    QCOMPARE(m_panel->startButton()->toolTip(), QStringLiteral("Merge 3 entries into one file"));
    startAndWait();
    QCOMPARE(texts(), QStringList{QStringLiteral(
                          "Convert Finished / Convert Finished.\n\n3 entries merged into one file.")});
    // The result takes the first entry's name with an .mp4 extension.
    QCOMPARE(outputs(), QStringList{QStringLiteral("first clip.mp4")});
    QCOMPARE(m_panel->lastOutputPath(), m_out->filePath(QStringLiteral("first clip.mp4")));
    QCOMPARE(leftovers(), QStringList());
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last(), 100);
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY2(shown[i] >= shown[i - 1], qPrintable(QStringLiteral("%1 after %2").arg(shown[i]).arg(shown[i - 1])));

    const MediaFixtures::Probed whole = MediaFixtures::probe(m_out->filePath(QStringLiteral("first clip.mp4")));
    QVERIFY(whole.video() && whole.audio());
    QCOMPARE(whole.video()->codec, QStringLiteral("h264"));
    QCOMPARE(whole.audio()->codec, QStringLiteral("aac"));
    QCOMPARE(whole.video()->width, 640);
    // 2 + 2 + 1.5 = 5.5 s, within 0.3 s.
    QVERIFY2(qAbs(whole.duration - 5.5) <= 0.3, qPrintable(QString::number(whole.duration)));

    // A section on the middle entry shortens the result by as much.
    VideoInfoManager::instance()->clear();
    // A 500–1500 ms section on the middle entry keeps 1 s of its 2 s.
    addEntries({VideoBasicInfo(m_clips[0]), VideoBasicInfo(m_clips[1], 500, 1500), VideoBasicInfo(m_clips[2])});
    m_messages.clear();
    startAndWait();
    QCOMPARE(texts(), QStringList{QStringLiteral(
                          "Convert Finished / Convert Finished.\n\n3 entries merged into one file.")});
    // first clip.mp4 already exists, so the second result is named with "(1)" added.
    const MediaFixtures::Probed cut = MediaFixtures::probe(m_out->filePath(QStringLiteral("first clip(1).mp4")));
    QVERIFY2(qAbs(whole.duration - cut.duration - 1.0) <= 0.15,
             qPrintable(QStringLiteral("%1 then %2").arg(whole.duration).arg(cut.duration)));
    QCOMPARE(leftovers(), QStringList());
}

void TestMergePanel::mergesSelectedRows()
{
    addEntries({VideoBasicInfo(m_clips[0]), VideoBasicInfo(m_clips[1]), VideoBasicInfo(m_clips[2])});
    QItemSelectionModel* selection = m_view->selectionModel();
    const auto select = [&](int row, QItemSelectionModel::SelectionFlags how) {
        selection->select(m_view->model()->index(row, 0), how | QItemSelectionModel::Rows);
    };
    // Selected last to first: the merge still goes in list order.
    select(2, QItemSelectionModel::ClearAndSelect);
    // With one row selected the tooltip still counts all three entries; the next line selects a
    // second row, which narrows it to two.
    QCOMPARE(m_panel->startButton()->toolTip(), QStringLiteral("Merge 3 entries into one file"));
    select(0, QItemSelectionModel::Select);
    QCOMPARE(m_panel->startButton()->toolTip(), QStringLiteral("Merge 2 entries into one file"));
    VideoUserConfig::instance()->setMerge(false);
    // With merging off the tooltip is empty, and switching merging back on restores the count.
    QCOMPARE(m_panel->startButton()->toolTip(), QString());
    VideoUserConfig::instance()->setMerge(true);

    startAndWait();
    QCOMPARE(texts(), QStringList{QStringLiteral(
                          "Convert Finished / Convert Finished.\n\n2 entries merged into one file.")});
    QCOMPARE(outputs(), QStringList{QStringLiteral("first clip.mp4")});
    const QString merged = m_out->filePath(QStringLiteral("first clip.mp4"));
    const MediaFixtures::Probed probed = MediaFixtures::probe(merged);
    // The first clip's 2 s plus the third's 1.5 s gives 3.5 s.
    QVERIFY2(qAbs(probed.duration - 3.5) <= 0.1, qPrintable(QString::number(probed.duration)));
    // The first clip, then the third: the silent second is not in it.
    QVERIFY(MediaFixtures::peakLevelOf(merged, 1.9, 0.2) > -30);
}

void TestMergePanel::stops_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("early") << 1;
    QTest::newRow("midway") << 51;
}

void TestMergePanel::stops()
{
    QFETCH(int, percent);
    // The midway row merges two 30 s sections of the long clip; the early row merges the whole 600
    // s clip and then the first clip.
    if (percent > 50)
        addEntries({VideoBasicInfo(m_long, 0, 30000), VideoBasicInfo(m_long, 0, 30000)});
    else
        addEntries({VideoBasicInfo(m_long), VideoBasicInfo(m_clips[0])});
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    m_panel->startButton()->click();
    // Busy at once after the click, before any event processing.
    QVERIFY(m_panel->isBusy());
    QTRY_COMPARE(m_panel->startButton()->text(), QStringLiteral("Stop Convert"));
    // Waits up to 120 s for the bar to reach the percent or for the run to end; the next check
    // tells the two apart.
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->progressBar()->value() >= percent || !m_panel->isBusy(), 120000);
    QVERIFY2(m_panel->isBusy(), "ended before the stop");
    // The same button now stops the run.
    m_panel->startButton()->click();
    // Busy clears at once on stop, while the second status change may come later.
    QVERIFY(!m_panel->isBusy());
    QTRY_COMPARE(status.size(), 2);
    QCOMPARE(texts(), QStringList{QStringLiteral("Merge Aborted / Merge Aborted.")});
    // After a stop the bar is reset to 0, no output file is kept and the temp folder is empty.
    QCOMPARE(m_panel->progressBar()->value(), 0);
    QCOMPARE(outputs(), QStringList());
    QCOMPARE(leftovers(), QStringList());
}

void TestMergePanel::damagedEntryFails()
{
    const QString middle = m_dir.filePath(QStringLiteral("goes bad.avi"));
    QFile::remove(middle);
    // A copy, so damaging it leaves the shared silent clip intact for later tests.
    QVERIFY(QFile::copy(m_clips[1], middle));
    addEntries({VideoBasicInfo(m_clips[0]), VideoBasicInfo(middle), VideoBasicInfo(m_clips[2])});
    // The file is damaged after it was listed.
    QFile file(middle);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is overwritten only after it was added, so the damage is first met while merging.
    file.write(QByteArray(50000, 'x'));
    file.close();
    startAndWait();
    // Exactly one dialog: the failure, with no finish message.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().title, QStringLiteral("Merge Failed"));
    QVERIFY(m_messages.first().text.startsWith(QStringLiteral("Merge Failed.")));
    QCOMPARE(m_panel->progressBar()->value(), 0);
    QCOMPARE(outputs(), QStringList());
    QCOMPARE(leftovers(), QStringList());
}

void TestMergePanel::singleEntryConverts()
{
    // The switch is normally cleared with the second entry gone; left on, Start
    // still converts the one entry, selected or not.
    addEntries({VideoBasicInfo(m_clips[2])});
    startAndWait();
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Finished / Convert Finished.")});
    // third.mkv comes out as third.mp4.
    QCOMPARE(outputs(), QStringList{QStringLiteral("third.mp4")});
}

void TestMergePanel::needsAnOutputFolder()
{
    addEntries({VideoBasicInfo(m_clips[0]), VideoBasicInfo(m_clips[2])});
    m_panel->outputEdit()->clear();
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    m_panel->startButton()->click();
    // An empty output field is refused before any status change, with one error dialog and the
    // panel left idle.
    QCOMPARE(texts(), QStringList{QStringLiteral("Error / Please select a output directory first.")});
    QCOMPARE(status.size(), 0);
    QVERIFY(!m_panel->isBusy());
}

// The widgets need a full QApplication, unlike the merge-only test.
QTEST_MAIN(TestMergePanel)
#include "tst_mergepanel.moc"
