/*
 * Tests how file names given on a command line reach the program. CommandLineFiles::fromArguments
 * turns raw arguments into absolute paths against a base folder. VideoInfoManager::addFiles loads
 * those paths and reports each failure through MessageBox. EnvChecker lets a later start find the
 * first instance by a shared key and hand its files over. The tests go from pure path conversion,
 * through in-process loading and hand-over, to the real binary started twice with QProcess. Two
 * clips made once in initTestCase are shared by every test, and tests that replace MessageBox's
 * answerer or fill the VideoInfoManager singleton put them back at their end.
 */
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include "app/commandlinefiles.h"
#include "app/envchecker.h"
#include "joblist/videoinfomanager.h"
#include "util/messagebox.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The running program's recent files, read afresh from its settings file.
QStringList recentFilesOnDisk()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantorel Software"),
                       QStringLiteral("Quillbeam"));
    // A missing key gives an empty list, so value(0) is an empty string until the program has
    // written its first recent file.
    return settings.value(QStringLiteral("RecentFiles")).toStringList();
}

// Asks the process to end and, if it has not finished within 5 seconds, kills it and waits again
// with QProcess's default timeout.
void stop(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

class TestCommandLineFiles : public QObject
{
    Q_OBJECT

private slots:
    // Both clips are one second long; "b c.mkv" has a space so that quoting through the command
    // line and the hand-over is exercised.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MediaFixtures::ClipSpec shape;
        shape.seconds = 1;
        QVERIFY(!MediaFixtures::makeClip(m_dir.path(), QStringLiteral("a.mkv"), shape).isEmpty());
        QVERIFY(!MediaFixtures::makeClip(m_dir.path(), QStringLiteral("b c.mkv"), shape).isEmpty());
    }

    // Every row resolves against the base "/work": "sub/../d.avi" is cleaned to "/work/d.avi", a
    // file address is percent-decoded ("a%20b" becomes "a b"), options and empty strings are
    // dropped, and after a first "--" every argument, even a second "--", is a file.
    void argumentsBecomeAbsolutePaths_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("absolute") << QStringList{"/media/x.mp4"} << QStringList{"/media/x.mp4"};
        QTest::newRow("relative, with a space")
            << QStringList{"b c.mkv", "sub/../d.avi"} << QStringList{"/work/b c.mkv", "/work/d.avi"};
        QTest::newRow("file address")
            << QStringList{"file:///media/a%20b.mkv"} << QStringList{"/media/a b.mkv"};
        QTest::newRow("options and empty arguments skipped")
            << QStringList{"--verbose", "", "x.mp4"} << QStringList{"/work/x.mp4"};
        QTest::newRow("after --, a dash is a file")
            << QStringList{"--", "-dash.mp4", "--"} << QStringList{"/work/-dash.mp4", "/work/--"};
        QTest::newRow("nothing") << QStringList{} << QStringList{};
    }

    void argumentsBecomeAbsolutePaths()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        // The base "/work" need not exist, so resolution here is purely textual.
        QCOMPARE(CommandLineFiles::fromArguments(arguments, QStringLiteral("/work")), files);
    }

    // Relative paths of a start are resolved where it was made; a missing file
    // goes through the loading flow like any other and is reported there.
    void loadingReportsMissingFile()
    {
        QList<MessageBox::Request> messages;
        // Records each request instead of showing a box and answers Ok, so the test never blocks
        // on a dialog.
        MessageBox::setAnswerer([&messages](const MessageBox::Request& request) {
            messages << request;
            return QMessageBox::Ok;
        });
        // The singleton keeps entries between tests, so it is emptied first and count() reflects
        // only this test.
        VideoInfoManager::instance()->clear();
        // Relative names resolve against m_dir rather than the test's working directory, as they
        // would for a start made in that folder.
        const QStringList files = CommandLineFiles::fromArguments(
            {QStringLiteral("a.mkv"), QStringLiteral("gone.mp4")}, m_dir.path());
        VideoInfoManager::instance()->addFiles(files);

        // Only a.mkv exists, so one entry is listed and exactly one error box is raised, for the
        // other name.
        QCOMPARE(VideoInfoManager::instance()->count(), 1);
        QCOMPARE(VideoInfoManager::instance()->fileNameAt(0), m_dir.filePath(QStringLiteral("a.mkv")));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QStringLiteral("Error"));
        QCOMPARE(messages.first().text,
                 m_dir.filePath(QStringLiteral("gone.mp4")) + " is not a valid multi-media file.");
        // An empty answerer restores the normal message boxes for later tests.
        MessageBox::setAnswerer({});
        VideoInfoManager::instance()->clear();
    }

    void filesHandedToRunningInstance()
    {
        // A key of its own, distinct from the program's, so a running copy of the program cannot
        // answer.
        const QString key = QStringLiteral("QuillbeamHandOverTest");
        EnvChecker first;
        QVERIFY(first.isFirstInstance(key));
        // The spy is attached before the second instance sends, so no emission is missed.
        QSignalSpy received(&first, &EnvChecker::filesReceived);

        // A space and non-ASCII characters check that names survive the hand-over's encoding
        // unchanged.
        const QStringList files{QStringLiteral("/media/b c.mkv"), QStringLiteral("/media/ünïcode ☃.mp4")};
        EnvChecker second;
        QVERIFY(!second.isFirstInstance(key, files));
        // QTRY_COMPARE runs the event loop, which the first instance needs in order to receive the
        // message.
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toStringList(), files);

        // A start without files only asks for the window.
        EnvChecker third;
        // No files are passed, so the instance only asks the first one for its window and
        // filesReceived must not fire.
        QVERIFY(!third.isFirstInstance(key));
        // Gives a wrongly sent file list time to arrive before the count is checked again.
        QTest::qWait(200);
        QCOMPARE(received.size(), 1);
    }

    // Thousands of names from another start go through the usual loading
    // flow and are listed a hundred at a time while the rest is probed; the
    // names that fail are told in one box, not one box each.
    void manyHandedFilesListedInBatches()
    {
        QList<MessageBox::Request> messages;
        MessageBox::setAnswerer([&messages](const MessageBox::Request& request) {
            messages << request;
            return QMessageBox::Ok;
        });
        VideoInfoManager* list = VideoInfoManager::instance();
        list->clear();
        const QString key = QStringLiteral("QuillbeamBatchTest");
        EnvChecker first;
        QVERIFY(first.isFirstInstance(key));
        // Joins hand-over to loading in the way the program does, feeding each received list to
        // addFiles.
        connect(&first, &EnvChecker::filesReceived, list, [list](const QStringList& received) { list->addFiles(received); });
        // The range of each videoInserted emission is recorded; `first` is the receiver, so the
        // connection ends when `first` is destroyed.
        QList<QPair<int, int>> inserted;
        connect(list, &VideoInfoManager::videoInserted, &first,
                [&inserted](int from, int to) { inserted.append({from, to}); });

        QTemporaryDir folder;
        QStringList files;
        // 250 links to a.mkv with zero-padded names, clip000.mkv to clip249.mkv, give many valid
        // files without copying clip data.
        for (int i = 0; i < 250; ++i) {
            files << folder.filePath(QStringLiteral("clip%1.mkv").arg(i, 3, 10, QLatin1Char('0')));
            QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("a.mkv")), files.last()));
        }
        // Five names that are never created, gone0.mkv to gone4.mkv, fail probing.
        for (int i = 0; i < 5; ++i)
            files << folder.filePath(QStringLiteral("gone%1.mkv").arg(i));
        EnvChecker second;
        QVERIFY(!second.isFirstInstance(key, files));

        // Only the 250 valid files are listed; probing that many may take up to two minutes.
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 250, 120000);
        // Batches of 100 out of 250 give the inclusive ranges 0–99, 100–199 and 200–249.
        QCOMPARE(inserted, (QList<QPair<int, int>>{{0, 99}, {100, 199}, {200, 249}}));
        QCOMPARE(list->fileNameAt(249), files.at(249));
        // All five failures arrive in one box whose text starts with their count and names them,
        // gone4.mkv included.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().text.startsWith(QStringLiteral("5 files are not valid multi-media files:\n")),
                 qPrintable(messages.first().text));
        QVERIFY(messages.first().text.contains(files.last()));
        MessageBox::setAnswerer({});
        list->clear();
    }

    // The whole way, with the real program: its own command line, then a
    // second start from another folder handing over a relative path.
    void programLoadsCommandLineFiles()
    {
        // Files of their own, and no recent files left by the tests above.
        const QDir sub(m_dir.filePath(QStringLiteral("started")));
        // A subfolder called "started" holds copies of both clips under names of its own.
        QVERIFY(sub.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("a.mkv")), sub.filePath(QStringLiteral("first.mkv"))));
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("b c.mkv")), sub.filePath(QStringLiteral("second one.mkv"))));
        {
            // The scope closes the QSettings object, so the removal is written out before the
            // program starts.
            QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantorel Software"),
                               QStringLiteral("Quillbeam"));
            settings.remove(QStringLiteral("RecentFiles"));
        }

        // Starts the real binary built beside the tests.
        const QString program = TestEnv::binDir() + QStringLiteral("/quillbeam");
        QProcess first;
        // The working directory is the folder that the relative argument must resolve against.
        first.setWorkingDirectory(sub.path());
        first.start(program, {QStringLiteral("first.mkv")});
        QVERIFY(first.waitForStarted());
        const QString a = sub.filePath(QStringLiteral("first.mkv"));
        // The first instance proves it loaded the file by putting its absolute path first in its
        // recent files; this polls the settings file for up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(recentFilesOnDisk().value(0) == a, 30000);

        QProcess second;
        second.setWorkingDirectory(sub.path());
        // Started from the same folder with a name holding a space, it should find the first
        // instance, hand the name over and exit.
        second.start(program, {QStringLiteral("second one.mkv")});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 255); // -1 as seen by the parent
        // Newest first: the handed-over file goes ahead of the one loaded at start.
        const QStringList both{sub.filePath(QStringLiteral("second one.mkv")), a};
        QTRY_COMPARE_WITH_TIMEOUT(recentFilesOnDisk().mid(0, 2), both, 30000);
        // The first instance keeps running, so the second start did not replace it.
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

private:
    // Holds the fixture clips for the whole run and is removed with the test object.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCommandLineFiles)
#include "tst_commandlinefiles.moc"
