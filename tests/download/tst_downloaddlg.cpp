/*
 * Drives the download dialog end to end against a local HTTP server that serves generated clips
 * and a few fixed pages. Each test types an address, presses Start, then checks three things: the
 * dialog itself, the download folder and the job-list singleton. initTestCase builds the clips,
 * narrows PATH to a folder holding only ffmpeg and ffprobe links, and registers the pages. init
 * gives each test a fresh download folder through the settings, and cleanup empties the job list,
 * so tests share only the server and the clips. startCapture is the common opening, and the
 * closing tests time how quickly the sniffer thread stops.
 */
#include "download/downloaddlg.h"
#include "download/extendedwebview.h"
#include "download/snifferthread.h"
#include "joblist/videoinfomanager.h"
#include "tests/common/mediafixtures.h"
#include "tests/download/standinytdlp.h"
#include "tests/download/testhttpserver.h"
#include "tests/joblist/joblistfixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

// Opens addresses the desktop would hand to the browser, for the new-window check.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    // The slot is found by the name "open" passed to QDesktopServices::setUrlHandler. Each call
    // appends, so repeated addresses are all kept, in arrival order.
    void open(const QUrl& url) { opened.append(url); }

public:
    // Every address routed to open; the new-window test expects exactly one entry here after its
    // click.
    QList<QUrl> opened;
};

// The download dialog with its browser against a local web server: a saved
// video lands in the job list, failures are reported, every way of closing
// stops the capture at once.
class TestDownloadDlg : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all test functions, so the clips, PATH and server pages it sets up are
    // shared by every test.
    void initTestCase();
    // Runs before each test function and before each data row of a data-driven test.
    void init();
    void cleanup();

    void savedVideoJoinsJobList();
    void savedThroughYtDlp();
    void videoOnlyThePlayerKnows();
    void failureReported_data();
    void failureReported();
    void closingStopsCapture_data();
    void closingStopsCapture();
    void closingOnHostilePage();
    void newWindowOpensHomePage();
    void screenshot();

private:
    // Lists the current test's download folder; an empty list means nothing was saved.
    QStringList folderEntries() const;
    // Shows the dialog, types the server address for path and presses Start; it must come before
    // any wait on the capture's outcome.
    void startCapture(DownloadDlg& dialog, const QString& path);

    // Generated clips, served under both /media/ and /slow/ for the whole run.
    QTemporaryDir m_media;
    // Holds only links to ffmpeg and ffprobe; PATH is set to this folder alone, so no other tool
    // is found unless a test prepends its own folder.
    QTemporaryDir m_bin;
    // Recreated by init for each test. QTemporaryDir cannot be reassigned, hence the pointer, and
    // replacing it removes the previous test's folder.
    std::unique_ptr<QTemporaryDir> m_folder;
    TestHttpServer m_server;
    // Path of the default clip, handed to StandInYtDlp as the file it delivers in
    // savedThroughYtDlp.
    QString m_clip;
};

void TestDownloadDlg::initTestCase()
{
    QVERIFY(m_media.isValid());
    MediaFixtures::ClipSpec clip;
    // The default spec yields a clip whose probed width savedVideoJoinsJobList expects to be 320.
    m_clip = MediaFixtures::makeClip(m_media.path(), QStringLiteral("clip.mp4"), clip);
    QVERIFY(!m_clip.isEmpty());
    MediaFixtures::ClipSpec big;
    // A larger clip, served from the slow folder, so a capture of slow.html is still in progress
    // when the closing tests act on it.
    big.width = 640;
    big.height = 480;
    QVERIFY(!MediaFixtures::makeClip(m_media.path(), QStringLiteral("big.mp4"), big).isEmpty());
    // The page reader, whatever is installed: no yt-dlp on the way unless a
    // test puts one there; the tools that check the results stay at hand.
    QVERIFY(m_bin.isValid());
    // findExecutable searches the PATH still in force, before it is narrowed two lines below, so
    // this loop must run first. The QVERIFY fails if a tool is missing.
    for (const QString& tool : {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")})
        QVERIFY(QFile::link(QStandardPaths::findExecutable(tool), m_bin.filePath(tool)));
    // From here on only m_bin is on PATH. savedThroughYtDlp prepends a folder and restores exactly
    // this value.
    qputenv("PATH", QFile::encodeName(m_bin.path()));
    m_server.serveFolder(QStringLiteral("/media/"), m_media.path());
    // The third argument is smaller (500 instead of 4000) when a screenshot hold is requested, so
    // the capture progresses visibly within the hold.
    m_server.serveFolder(QStringLiteral("/slow/"), m_media.path(), qEnvironmentVariableIsSet("QB_SCREENSHOT_HOLD_MS") ? 500 : 4000);
    // The title Harbour becomes the saved file name Harbour.mp4 in savedVideoJoinsJobList.
    m_server.page(QStringLiteral("/video.html"),
                  "<html><head><title>Harbour</title></head><body style='margin:0'>"
                  "<h3>Harbour tour</h3><video controls width=320 src='/media/clip.mp4'></video></body></html>");
    // A page whose video comes from the slow folder; closingStopsCapture and screenshot use it to
    // catch a capture half-way.
    m_server.page(QStringLiteral("/slow.html"),
                  "<html><head><title>Slow</title></head><body style='margin:8px;font-family:sans-serif'>"
                  "<h3>Harbour tour, part two</h3><p>A longer clip from a slow server.</p>"
                  "<video controls width=320 src='/slow/big.mp4'></video></body></html>");
    // The address only exists once the script has run: no text in the page names it.
    m_server.page(QStringLiteral("/player.html"),
                  "<html><head><title>Player</title></head><body><div id=p></div><script>"
                  "setTimeout(function () { var v = document.createElement('video');"
                  " v.src = ['', 'me' + 'dia', 'cl' + 'ip' + '.m' + 'p4'].join('/');"
                  " document.getElementById('p').appendChild(v); }, 300);"
                  "</script></body></html>");
    // A page with no media at all, the "no media" row of failureReported.
    m_server.page(QStringLiteral("/plain.html"), "<html><head><title>Text</title></head><body>Nothing to see.</body></html>");
}

void TestDownloadDlg::init()
{
    // Resetting the pointer destroys and auto-removes the previous folder before the settings are
    // pointed at the new one.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Writes the per-test folder into the application's settings under VideoDownloadFolder;
    // folderEntries then checks what landed there.
    QSettings(QStringLiteral("Vantorel Software"), QStringLiteral("Quillbeam")).setValue(QStringLiteral("VideoDownloadFolder"), m_folder->path());
}

void TestDownloadDlg::cleanup()
{
    // The job list is a process-wide singleton that outlives each dialog, so counts would carry
    // over into the next test without this.
    VideoInfoManager::instance()->clear();
}

QStringList TestDownloadDlg::folderEntries() const
{
    // Hidden and system entries are included, so a leftover partial or temporary file also fails
    // the empty-folder checks.
    return QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void TestDownloadDlg::startCapture(DownloadDlg& dialog, const QString& path)
{
    // Connected before Start, so a file saved by this capture is added to the job list; the
    // connection ends when the dialog is destroyed.
    QObject::connect(&dialog, &DownloadDlg::fileDownloaded, VideoInfoManager::instance(), &VideoInfoManager::addFile);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A fresh dialog starts with progress at zero; the closing tests later rely on progress rising
    // above it.
    QCOMPARE(dialog.progressBar()->value(), 0);
    QTest::keyClicks(dialog.addressEdit(), m_server.url(path).toString());
    QTest::mouseClick(dialog.startButton(), Qt::LeftButton);
    // Right after the click the sniffer thread has started, but a fast failure may already have
    // ended it, so either state passes.
    QVERIFY(dialog.snifferThread()->isRunning() || dialog.snifferThread()->isFinished());
}

void TestDownloadDlg::savedVideoJoinsJobList()
{
    MessageRecorder messages;
    DownloadDlg dialog;
    startCapture(dialog, QStringLiteral("/video.html"));
    // The dialog hides itself when the capture ends; 60000 ms only bounds the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 60000);
    // A successful download still ends the dialog as Rejected, not Accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(messages.requests.isEmpty());
    const QString saved = m_folder->filePath(QStringLiteral("Harbour.mp4"));
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("Harbour.mp4")});
    // Probing the saved file proves it is the served clip, not an error page saved under a video
    // name.
    QCOMPARE(MediaFixtures::probe(saved).video()->width, 320);
    QCOMPARE(VideoInfoManager::instance()->count(), 1);
    QCOMPARE(VideoInfoManager::instance()->fileNameAt(0), saved);
    // The built-in browser was pointed at the same typed address.
    QCOMPARE(dialog.webView()->page()->requestedUrl(), m_server.url(QStringLiteral("/video.html")));
}

void TestDownloadDlg::savedThroughYtDlp()
{
    QTemporaryDir bin;
    StandInYtDlp::write(bin.path(), m_clip);
    qputenv("PATH", QFile::encodeName(bin.path() + QLatin1Char(':') + m_bin.path()));
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", QFile::encodeName(m_bin.path())); });
    MessageRecorder messages;
    DownloadDlg dialog;
    startCapture(dialog, QStringLiteral("/video.html"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 60000);
    QVERIFY(messages.requests.isEmpty());
    // A name other than the page-title Harbour.mp4 shows the file came by the yt-dlp route.
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("Sunset.mp4")});
    QCOMPARE(VideoInfoManager::instance()->count(), 1);
    QCOMPARE(VideoInfoManager::instance()->fileNameAt(0), m_folder->filePath(QStringLiteral("Sunset.mp4")));
}

void TestDownloadDlg::videoOnlyThePlayerKnows()
{
    MessageRecorder messages;
    DownloadDlg dialog;
    startCapture(dialog, QStringLiteral("/player.html"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 60000);
    QVERIFY(messages.requests.isEmpty());
    // Named from the page title Player, although the video address appears only after the page
    // script runs.
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("Player.mp4")});
    QCOMPARE(VideoInfoManager::instance()->count(), 1);
}

void TestDownloadDlg::failureReported_data()
{
    QTest::addColumn<QString>("path");
    // missing.html is never registered with the server, so the request gets a 404.
    QTest::newRow("404 page") << "/missing.html";
    QTest::newRow("no media") << "/plain.html";
}

void TestDownloadDlg::failureReported()
{
    QFETCH(QString, path);
    MessageRecorder messages;
    DownloadDlg dialog;
    // The page names nothing and plays nothing: waiting the full time proves nothing more.
    startCapture(dialog, path);
    // The dialog waits its full observe time before giving up on a page, so the timeout is
    // ObserveTimeMs plus a 30000 ms margin.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), DownloadDlg::ObserveTimeMs + 30000);
    // Exactly one message box per failure, whichever way the page failed.
    QCOMPARE(messages.requests.size(), 1);
    QCOMPARE(messages.requests.first().title, QStringLiteral("Error"));
    QCOMPARE(messages.requests.first().text, QStringLiteral("Download File failed"));
    QCOMPARE(folderEntries(), QStringList());
    QCOMPARE(VideoInfoManager::instance()->count(), 0);
}

void TestDownloadDlg::closingStopsCapture_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "exit";
    QTest::newRow("Escape key") << "escape";
    QTest::newRow("window manager close") << "close";
}

void TestDownloadDlg::closingStopsCapture()
{
    QFETCH(QString, how);
    MessageRecorder messages;
    DownloadDlg dialog;
    startCapture(dialog, QStringLiteral("/slow.html"));
    // Waits until the slow transfer has started; the next check makes sure it is still far from
    // complete.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.progressBar()->value() > 0, 30000);
    QVERIFY(dialog.progressBar()->value() < 60);
    // Start stays disabled while a capture is running.
    QVERIFY(!dialog.startButton()->isEnabled());
    QElapsedTimer clock;
    // The clock starts just before the close action, so it measures only the stop.
    clock.start();
    if (how == QLatin1String("exit"))
        QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    // No event loop runs between the close and this check, so the thread must already have been
    // stopped inside the closing call itself.
    QVERIFY(dialog.snifferThread()->isFinished());
    // The elapsed time is printed on failure; half a second bounds the stop.
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!dialog.isVisible());
    // The pause lets late signals arrive; none of them may produce a box, a file or a job entry.
    QTest::qWait(200);
    QVERIFY(messages.requests.isEmpty());
    QCOMPARE(folderEntries(), QStringList());
    QCOMPARE(VideoInfoManager::instance()->count(), 0);
}

void TestDownloadDlg::closingOnHostilePage()
{
    // As large as a page may be, and made of what was slowest to scan.
    QByteArray page;
    // Repeats a 22-byte fragment until the page is within 64 bytes of
    // CSnifferManager::MaxPageBytes; the last addition still leaves it under the limit.
    while (page.size() < CSnifferManager::MaxPageBytes - 64)
        page += "/<video <title <meta '";
    m_server.page(QStringLiteral("/hostile.html"), page);
    // Earlier tests' requests are cleared so the count below reflects this dialog alone.
    m_server.requestedPaths.clear();
    MessageRecorder messages;
    DownloadDlg dialog;
    startCapture(dialog, QStringLiteral("/hostile.html"));
    // Two fetches of the page show that the capture is busy with it when Exit is pressed.
    QTRY_VERIFY_WITH_TIMEOUT(m_server.requestedPaths.count(QStringLiteral("/hostile.html")) >= 2, 30000);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!dialog.isVisible());
    QTest::qWait(200);
    QVERIFY(messages.requests.isEmpty());
    QCOMPARE(folderEntries(), QStringList());
}

void TestDownloadDlg::newWindowOpensHomePage()
{
    UrlRecorder recorder;
    // While set, QDesktopServices::openUrl for http addresses calls recorder.open instead of a
    // browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    // Unset on every way out of the test, so later code never reaches a destroyed recorder.
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); });
    DownloadDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The spy is created before setHtml so an early loadFinished is not missed; the check below
    // also accepts one already caught.
    QSignalSpy loaded(dialog.webView(), &QWebEngineView::loadFinished);
    // The page asks for windows in a loop on its own, and a click on it asks for one more.
    dialog.webView()->setHtml(
        QStringLiteral("<html><body style='margin:0'>"
                       "<a id=a href='http://127.0.0.1:1/x' target=_blank"
                       " style='display:block;width:100vw;height:100vh'>x</a>"
                       "<script>for (var i = 0; i < 50; ++i) window.open('http://127.0.0.1:1/y');"
                       "</script></body></html>"),
        m_server.url(QStringLiteral("/")));
    QVERIFY(loaded.count() > 0 || loaded.wait(10000));
    QTest::qWait(500);
    // Half a second later none of the script's 50 window.open calls has reached the desktop
    // handler.
    QCOMPARE(recorder.opened.size(), 0);
    // Mouse input for the web view goes to its focus proxy, so the click is sent there.
    QWidget* input = dialog.webView()->focusProxy();
    QVERIFY(input);
    // The link covers the whole viewport, so the centre click lands on it.
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(input->width() / 2, input->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.opened.isEmpty(), 20000);
    QTest::qWait(500);
    // The click opens exactly one address, the home page, not the link target.
    QCOMPARE(recorder.opened, QList<QUrl>{ExtendedWebView::homePage()});
    // The view stays on its own page.
    QCOMPARE(dialog.webView()->url(), m_server.url(QStringLiteral("/")));
}

// With QB_SCREENSHOT_HOLD_MS set, under an X server: the dialog stays open
// that long with a page loaded and a capture running, for
// tools/download-screenshot.sh to photograph from outside.
void TestDownloadDlg::screenshot()
{
    const int hold = qEnvironmentVariableIntValue("QB_SCREENSHOT_HOLD_MS");
    // Zero or unset skips the test, so ordinary runs never hold the dialog.
    if (hold <= 0)
        QSKIP("set QB_SCREENSHOT_HOLD_MS (tools/download-screenshot.sh does) to hold the dialog for a screenshot");
    MessageRecorder messages;
    DownloadDlg dialog;
    // A fixed position so the window sits at a known place on the screen.
    dialog.move(40, 40);
    startCapture(dialog, QStringLiteral("/slow.html"));
    // At least 20 percent progress means the page and a partly filled bar are on screen before the
    // hold.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.progressBar()->value() >= 20, 60000);
    QTest::qWait(hold);
    // The slow server keeps the capture running through the hold.
    QVERIFY(dialog.snifferThread()->isRunning());
    dialog.reject();
}

int main(int argc, char** argv)
{
    // As the program does: the browser shares the window system's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Created only after the attribute above is set; Qt WebEngine needs AA_ShareOpenGLContexts in
    // place before the application object exists.
    QApplication app(argc, argv);
    TestDownloadDlg test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_downloaddlg.moc"
