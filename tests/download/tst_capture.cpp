/*
 * Tests the capture engine, which finds a video behind a web address and saves it to a folder. The
 * pure helpers come first: MediaAddress::normalize and DownloadFileName. Next, SnifferThread runs
 * CSnifferManager against TestHttpServer for pages, scripts, HLS playlists, reported requests,
 * failures, size and rate limits, stopping and an external yt-dlp. Last, quillbeam-convert is run
 * as a process. initTestCase builds the fixtures once: a 320x240 and a 640x480 clip, a low and a
 * high HLS variant behind a master playlist, and a player script. init gives every test function
 * and data row a fresh empty folder, so folderEntries() can show that nothing but the expected
 * file was left. The server answers on the test thread, so every wait here must run the event
 * loop.
 */
#include "download/downloadfilename.h"
#include "download/mediaaddress.h"
#include "download/mediapagescanner.h"
#include "download/snifferthread.h"
#include "download/transferguard.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/download/standinytdlp.h"
#include "tests/download/testhttpserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <thread>

// The capture engine against a local web server: pages, scripts, streams,
// failures, hostile names and stopping, as the command line and the download
// dialog use it.
class TestCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void addressScheme_data();
    void addressScheme();
    void sanitizedNames_data();
    void sanitizedNames();
    void dispositionNames_data();
    void dispositionNames();

    void videoElement();
    void scriptInsertedVideo();
    void largestFileWins();
    void hlsHighestVariant();
    void observedRequest();
    void nothingSaved_data();
    void nothingSaved();
    void hostileNames_data();
    void hostileNames();
    void existingFileKept();
    void stopDuringSlowDownload();
    void transferBounds_data();
    void transferBounds();
    void hostilePages_data();
    void hostilePages();
    void stopOnHostilePage();
    void fakeYtDlp();
    void abandonedPartsRemoved();
    void realYtDlp();
    void commandLine_data();
    void commandLine();
    void failureReasons_data();
    void failureReasons();
    void commandLineMessages();

private:
    // One capture's outcome: result stays -1 unless the thread set captureResult, path is empty
    // unless something was saved, and progress is the last percentage reported by GetDownPrg.
    struct Capture
    {
        int result = -1;
        QString path;
        QString error;
        double progress = 0;
    };
    Capture capture(const QString& address, int observeMs = 0, bool useYtDlp = false);
    QStringList folderEntries() const;
    void expectClip(const QString& path, int width, int height);

    // m_media and m_server last for the whole run, so routes set by one test stay for later ones
    // unless a later setRoute on the same path replaces them; m_folder is replaced by init.
    QTemporaryDir m_media;
    std::unique_ptr<QTemporaryDir> m_folder;
    TestHttpServer m_server;
    QString m_clip;
    QString m_big;
};

void TestCapture::initTestCase()
{
    QVERIFY(m_media.isValid());
    MediaFixtures::ClipSpec small;
    small.width = 320;
    small.height = 240;
    // makeClip returns an empty path on failure, which the check below catches for both clips.
    m_clip = MediaFixtures::makeClip(m_media.path(), QStringLiteral("clip.mp4"), small);
    MediaFixtures::ClipSpec big;
    big.width = 640;
    big.height = 480;
    m_big = MediaFixtures::makeClip(m_media.path(), QStringLiteral("big.mp4"), big);
    QVERIFY(!m_clip.isEmpty() && !m_big.isEmpty());

    // Two HLS variants of different size behind one master playlist.
    QDir(m_media.path()).mkpath(QStringLiteral("low"));
    QDir(m_media.path()).mkpath(QStringLiteral("high"));
    // ffmpeg copies each clip, without re-encoding, into an on-demand HLS stream of 1-second
    // segments, seg0.ts onwards, under low/ and high/.
    for (const auto& [source, dir] : {std::pair{m_clip, QStringLiteral("low")}, std::pair{m_big, QStringLiteral("high")}}) {
        QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                                 {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), source,
                                  QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("hls"),
                                  QStringLiteral("-hls_time"), QStringLiteral("1"), QStringLiteral("-hls_playlist_type"),
                                  QStringLiteral("vod"), QStringLiteral("-hls_segment_filename"),
                                  m_media.filePath(dir + QStringLiteral("/seg%d.ts")), m_media.filePath(dir + QStringLiteral("/index.m3u8"))}));
    }
    QFile master(m_media.filePath(QStringLiteral("master.m3u8")));
    QVERIFY(master.open(QIODevice::WriteOnly));
    // The low variant is listed first with the smaller BANDWIDTH and RESOLUTION; hlsHighestVariant
    // expects 640x480, so the pick cannot simply be the first entry.
    master.write("#EXTM3U\n"
                 "#EXT-X-STREAM-INF:BANDWIDTH=400000,RESOLUTION=320x240\nlow/index.m3u8\n"
                 "#EXT-X-STREAM-INF:BANDWIDTH=1200000,RESOLUTION=640x480\nhigh/index.m3u8\n");
    master.close();
    QFile script(m_media.filePath(QStringLiteral("player.js")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The address as players' settings carry it: JSON with escaped slashes.
    script.write("var settings = {\"src\": \"\\/media\\/clip.mp4\"};\n"
                 "document.addEventListener('DOMContentLoaded', function () {\n"
                 "  var v = document.createElement('video');\n"
                 "  v.src = settings.src;\n"
                 "  document.body.appendChild(v);\n"
                 "});\n");
    script.close();

    // /media/ serves the fixtures at once; /slow/ serves the same files at 4000 bytes every 50 ms.
    m_server.serveFolder(QStringLiteral("/media/"), m_media.path());
    m_server.serveFolder(QStringLiteral("/slow/"), m_media.path(), 4000);
}

void TestCapture::init()
{
    // Resetting the pointer removes the previous test's folder with everything in it.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

TestCapture::Capture TestCapture::capture(const QString& address, int observeMs, bool useYtDlp)
{
    // observeMs is how long the manager waits for reported requests, and useYtDlp decides whether
    // the external tool is tried.
    SnifferThread thread;
    thread.downloadAddress = address;
    thread.downloadFolder = m_folder->path();
    thread.manager().SetObserveTime(observeMs);
    thread.manager().SetUseYtDlp(useYtDlp);
    // start() returns at once; the wait that follows sits in a lambda because the QTRY macros
    // return on failure, which only a void function can do.
    thread.start();
    // The server answers from this thread's event loop.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 120000); }();
    Capture result;
    result.result = thread.captureResult;
    result.path = thread.downloadedPath;
    result.error = thread.manager().lastError();
    // GetDownPrg writes the percentage into its argument.
    thread.manager().GetDownPrg(result.progress);
    return result;
}

QStringList TestCapture::folderEntries() const
{
    // Hidden and system entries are included, so a left-over ".part" file counts as an entry.
    return QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void TestCapture::expectClip(const QString& path, int width, int height)
{
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    // The file must sit directly in the test folder, not in a folder below it or elsewhere.
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(m_folder->path()).absolutePath());
    const MediaFixtures::Probed probed = MediaFixtures::probe(path);
    QVERIFY(probed.ok || probed.video());
    QVERIFY(probed.video());
    QCOMPARE(probed.video()->width, width);
    QCOMPARE(probed.video()->height, height);
    QVERIFY(probed.audio());
    // The duration of the fixture clips must fall between 1.8 and 2.3 seconds, which catches a
    // truncated download.
    QVERIFY2(probed.duration > 1.8 && probed.duration < 2.3, qPrintable(QString::number(probed.duration)));
    // Only the finished file is left, no temporary part.
    QCOMPARE(folderEntries(), QStringList{QFileInfo(path).fileName()});
}

// Scheme and host are lower-cased, a missing scheme becomes https, surrounding spaces are dropped,
// and any scheme other than http or https gives an invalid address.
void TestCapture::addressScheme_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("http kept") << "http://example.com/watch?v=1" << "http://example.com/watch?v=1";
    QTest::newRow("https kept, not cut") << "https://example.com/a" << "https://example.com/a";
    QTest::newRow("upper-case scheme") << "HTTPS://Example.com/a" << "https://example.com/a";
    QTest::newRow("no scheme means https") << "example.com/v/12" << "https://example.com/v/12";
    QTest::newRow("host and port") << "localhost:8080/x" << "https://localhost:8080/x";
    QTest::newRow("spaces around") << "  example.com  " << "https://example.com";
    QTest::newRow("ftp refused") << "ftp://example.com/a.mp4" << "";
    QTest::newRow("file refused") << "file:///etc/passwd" << "";
    QTest::newRow("script refused") << "javascript://alert(1)" << "";
    QTest::newRow("empty") << "" << "";
}

void TestCapture::addressScheme()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const QUrl url = MediaAddress::normalize(typed);
    // An invalid address is compared as an empty string, so refused and empty inputs share one
    // expectation.
    QCOMPARE(url.isValid() ? url.toString() : QString(), expected);
}

// Separators become underscores, leading dots and control characters are dropped, the extension is
// appended, and an empty name or one of dots only becomes "video.mp4".
void TestCapture::sanitizedNames_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Holiday 2024" << "Holiday 2024.mp4";
    QTest::newRow("separators") << "a/b\\c:d" << "a_b_c_d.mp4";
    QTest::newRow("parent folders") << "../../etc/passwd" << "_._etc_passwd.mp4";
    QTest::newRow("leading dots") << "..hidden" << "hidden.mp4";
    QTest::newRow("control characters") << QString::fromUtf8("bell\x07tab\tnew\nline") << "belltabnewline.mp4";
    QTest::newRow("nothing but separators") << "/../" << "_._.mp4";
    QTest::newRow("empty") << "" << "video.mp4";
    QTest::newRow("only dots") << "...." << "video.mp4";
}

void TestCapture::sanitizedNames()
{
    QFETCH(QString, suggested);
    QFETCH(QString, expected);
    QCOMPARE(DownloadFileName::sanitize(suggested, QStringLiteral("mp4")), expected);
    // Long names are cut on a character boundary to the byte limit.
    const QString longName = DownloadFileName::sanitize(QString(300, QChar(0x00E9)) + suggested, QStringLiteral("mp4"));
    // 300 copies of é are 600 bytes of UTF-8 in front of the name; the result must fit MaxBytes,
    // keep its extension and hold no replacement character, which a cut through a multi-byte
    // character would leave.
    QVERIFY(longName.toUtf8().size() <= DownloadFileName::MaxBytes);
    QVERIFY(longName.endsWith(QLatin1String(".mp4")));
    QVERIFY(!longName.contains(QChar::ReplacementCharacter));
}

// The same name comes from raw UTF-8 bytes, from a Latin-1 byte 0xE9, from the percent-encoded
// filename* form, and unquoted with a parameter after it.
void TestCapture::dispositionNames_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("name");
    QTest::newRow("UTF-8") << QByteArray("attachment; filename=\"caf\xc3\xa9.mp4\"")
                           << QStringLiteral("caf\u00e9.mp4");
    QTest::newRow("Latin-1") << QByteArray("attachment; filename=\"caf\xe9.mp4\"")
                             << QStringLiteral("caf\u00e9.mp4");
    QTest::newRow("encoded") << QByteArray("attachment; filename*=UTF-8''caf%C3%A9.mp4")
                             << QStringLiteral("caf\u00e9.mp4");
    QTest::newRow("unquoted") << QByteArray("inline; filename=clip.mp4; size=3")
                              << QStringLiteral("clip.mp4");
}

void TestCapture::dispositionNames()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, name);
    QCOMPARE(DownloadFileName::fromContentDisposition(header), name);
}

void TestCapture::videoElement()
{
    // The title's "&amp;" is decoded, so the saved name is "Sunset & Sea.mp4".
    m_server.page(QStringLiteral("/video.html"),
                  "<html><head><title>Sunset &amp; Sea</title></head><body>"
                  "<video controls src=\"/media/clip.mp4\"></video></body></html>");
    // Clearing both logs makes their indices count only this capture's requests.
    m_server.requestedPaths.clear();
    m_server.requestHeaders.clear();
    const Capture result = capture(m_server.url(QStringLiteral("/video.html")).toString());
    QCOMPARE(result.result, int(CSnifferManager::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("Sunset & Sea.mp4"));
    QCOMPARE(result.progress, 100.0);
    expectClip(result.path, 320, 240);
    // The media request carries the page as referrer and a browser's agent.
    const int media = m_server.requestedPaths.lastIndexOf(QStringLiteral("/media/clip.mp4"));
    // lastIndexOf takes the latest request for the clip; requestedPaths and requestHeaders share
    // indices because answer() appends to both together.
    QVERIFY(media >= 0);
    QCOMPARE(m_server.requestHeaders.at(media).value("referer"), m_server.url(QStringLiteral("/video.html")).toEncoded());
    QVERIFY(m_server.requestHeaders.at(media).value("user-agent").startsWith("Mozilla/5.0"));
}

void TestCapture::scriptInsertedVideo()
{
    // The video exists only after the script runs on DOMContentLoaded, and its address is written
    // with JSON-escaped slashes.
    m_server.page(QStringLiteral("/scripted.html"),
                  "<html><head><title>Scripted</title><script src=\"/media/player.js\"></script></head>"
                  "<body></body></html>");
    const Capture result = capture(m_server.url(QStringLiteral("/scripted.html")).toString());
    QCOMPARE(result.result, int(CSnifferManager::Saved));
    expectClip(result.path, 320, 240);
}

void TestCapture::largestFileWins()
{
    // Two sources with different quoting; the page has no title, so the larger file is saved under
    // the name from its address.
    m_server.page(QStringLiteral("/two.html"),
                  "<html><body><video><source src=\"/media/clip.mp4\" type=\"video/mp4\">"
                  "<source src='/media/big.mp4' type='video/mp4'></video></body></html>");
    const Capture result = capture(m_server.url(QStringLiteral("/two.html")).toString());
    QCOMPARE(result.result, int(CSnifferManager::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("big.mp4"));
    expectClip(result.path, 640, 480);
}

void TestCapture::hlsHighestVariant()
{
    // The og:video tag names the master playlist; the result is saved as an MP4 named after the
    // title.
    m_server.page(QStringLiteral("/live.html"),
                  "<html><head><title>Stream</title>"
                  "<meta property=\"og:video\" content=\"/media/master.m3u8\"></head><body></body></html>");
    const Capture result = capture(m_server.url(QStringLiteral("/live.html")).toString());
    QCOMPARE(result.result, int(CSnifferManager::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("Stream.mp4"));
    expectClip(result.path, 640, 480);
    // The saved file's container is MP4, not a copy of the transport-stream segments.
    QVERIFY(MediaFixtures::probe(result.path).format.contains(QLatin1String("mp4")));
}

void TestCapture::observedRequest()
{
    // Nothing in the markup: only the player's request (as a browser view
    // reports it) names the video.
    m_server.page(QStringLiteral("/hidden.html"), "<html><head><title>Hidden</title></head><body></body></html>");
    SnifferThread thread;
    thread.downloadAddress = m_server.url(QStringLiteral("/hidden.html")).toString();
    thread.downloadFolder = m_folder->path();
    // A 20-second observation window keeps the thread waiting while the test reports the request
    // itself.
    thread.manager().SetObserveTime(20000);
    thread.manager().SetUseYtDlp(false);
    thread.start();
    // After 300 ms the page has been read and found empty, yet the thread must still be waiting.
    QTest::qWait(300);
    QVERIFY(thread.isRunning());
    // Called from the test thread, as a browser view would report a request the player made.
    thread.manager().AddMediaAddress(m_server.url(QStringLiteral("/media/clip.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 60000);
    QCOMPARE(thread.captureResult, int(CSnifferManager::Saved));
    QCOMPARE(QFileInfo(thread.downloadedPath).fileName(), QStringLiteral("Hidden.mp4"));
    expectClip(thread.downloadedPath, 320, 240);
}

void TestCapture::nothingSaved_data()
{
    QTest::addColumn<QString>("path");
    // Each row must end Failed, with an error text and an empty folder: a 404, no media, two
    // redirects pointing at each other, a media link answered with HTML or 404, and an .mp4
    // address serving a page.
    QTest::newRow("404 page") << "/missing.html";
    QTest::newRow("page without media") << "/plain.html";
    QTest::newRow("redirect loop") << "/loop-a";
    QTest::newRow("media link answers with a page") << "/fake.html";
    QTest::newRow("media link answers 404") << "/gone.html";
    QTest::newRow("media address that is a page") << "/fake.mp4";
}

void TestCapture::nothingSaved()
{
    QFETCH(QString, path);
    // The routes are set again on every row; setRoute replaces by path, so repeating it has no
    // effect.
    m_server.page(QStringLiteral("/plain.html"), "<html><head><title>Text</title></head><body><p>No video here.</p></body></html>");
    m_server.redirect(QStringLiteral("/loop-a"), QStringLiteral("/loop-b"));
    m_server.redirect(QStringLiteral("/loop-b"), QStringLiteral("/loop-a"));
    m_server.page(QStringLiteral("/fake.html"), "<html><body><video src=\"/fake.mp4\"></video></body></html>");
    TestHttpServer::Route fake;
    fake.body = "<html><body>Please log in</body></html>";
    m_server.setRoute(QStringLiteral("/fake.mp4"), fake);
    m_server.page(QStringLiteral("/gone.html"), "<html><body><video src=\"/media/none.mp4\"></video></body></html>");

    // A 500 ms observation window lets the pages without media fail quickly.
    const Capture result = capture(m_server.url(path).toString(), 500);
    QCOMPARE(result.result, int(CSnifferManager::Failed));
    QVERIFY(result.path.isEmpty());
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(folderEntries(), QStringList());
}

void TestCapture::hostileNames_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("disposition");
    QTest::addColumn<QString>("title");
    // Each row tries to leave the folder or break the name through Content-Disposition, the
    // address itself, or a page title of 300 characters or one full of separators and control
    // characters.
    QTest::newRow("disposition climbs up") << "/dl/a.mp4" << QByteArray("attachment; filename=\"../../../escape.mp4\"") << "";
    QTest::newRow("disposition with slashes") << "/dl/b.mp4" << QByteArray("attachment; filename=\"/etc/cron.d/x.mp4\"") << "";
    QTest::newRow("encoded disposition") << "/dl/c.mp4" << QByteArray("attachment; filename*=UTF-8''..%2F..%2Fescape.mp4") << "";
    QTest::newRow("address climbs up") << "/dl/..%2F..%2Fescape.mp4" << QByteArray() << "";
    QTest::newRow("300 characters") << "/dl/d.mp4" << QByteArray() << QString(300, QLatin1Char('x'));
    QTest::newRow("title with separators") << "/dl/e.mp4" << QByteArray() << "../a/b\\c\x01 ..";
}

void TestCapture::hostileNames()
{
    QFETCH(QString, route);
    QFETCH(QByteArray, disposition);
    QFETCH(QString, title);
    QFile clip(m_clip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    TestHttpServer::Route media;
    media.contentType = "video/mp4";
    media.body = clip.readAll();
    if (!disposition.isEmpty())
        media.headers.append({"Content-Disposition", disposition});
    // answer() matches on the decoded path, so the route is registered decoded while the address
    // keeps its %2F.
    const QString decodedRoute = QUrl(route).path();
    m_server.setRoute(decodedRoute, media);
    QString address = m_server.url(route).toString();
    // With a title, the capture goes through a page that links the media, so the name comes from
    // that title.
    if (!title.isEmpty()) {
        m_server.page(QStringLiteral("/titled.html"), "<html><head><title>" + title.toUtf8() + "</title></head><body><video src=\""
                                                          + QUrl(route).toEncoded() + "\"></video></body></html>");
        address = m_server.url(QStringLiteral("/titled.html")).toString();
    }
    const Capture result = capture(address);
    QCOMPARE(result.result, int(CSnifferManager::Saved));
    const QString name = QFileInfo(result.path).fileName();
    // Whatever the source, the name has no slash, no "..", no leading dot, fits MaxBytes and ends
    // in ".mp4".
    QVERIFY2(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1String("..")) && !name.startsWith(QLatin1Char('.')),
             qPrintable(name));
    QVERIFY(name.toUtf8().size() <= DownloadFileName::MaxBytes);
    QVERIFY(name.endsWith(QLatin1String(".mp4")));
    expectClip(result.path, 320, 240);
}

void TestCapture::existingFileKept()
{
    // A file already named clip.mp4 in the folder must be kept, with its content unchanged.
    QFile existing(m_folder->filePath(QStringLiteral("clip.mp4")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    const Capture result = capture(m_server.url(QStringLiteral("/media/clip.mp4")).toString());
    QCOMPARE(result.result, int(CSnifferManager::Saved));
    // The new download takes the next free name, "clip(1).mp4".
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("clip(1).mp4"));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("keep me"));
}

void TestCapture::stopDuringSlowDownload()
{
    // /slow/big.mp4 arrives at 4000 bytes every 50 ms, so the download lasts long enough to be
    // stopped partway.
    m_server.page(QStringLiteral("/slow.html"), "<html><body><video src=\"/slow/big.mp4\"></video></body></html>");
    SnifferThread thread;
    thread.downloadAddress = m_server.url(QStringLiteral("/slow.html")).toString();
    thread.downloadFolder = m_folder->path();
    thread.manager().SetUseYtDlp(false);
    thread.start();
    double progress = 0;
    // The comma expression reads the progress and then tests it; the wait ends once more than 1%
    // has arrived.
    QTRY_VERIFY_WITH_TIMEOUT((thread.manager().GetDownPrg(progress), progress > 1.0), 30000);
    // Under 50%, so the stop lands mid-transfer.
    QVERIFY(progress < 50.0);
    QElapsedTimer clock;
    clock.start();
    thread.manager().StopListen();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 5000);
    // From StopListen to the thread's end must take under half a second.
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(thread.captureResult, int(CSnifferManager::Stopped));
    QVERIFY(thread.downloadedPath.isEmpty());
    QCOMPARE(folderEntries(), QStringList());
}

namespace {

// A page of `unit` repeated (with `%1` numbered) up to the largest page a capture reads.
QByteArray hostilePage(const QByteArray& head, const QByteArray& unit, const QByteArray& tail = {})
{
    // The page stops 64 bytes short of MaxPageBytes, so a capture reads all of it.
    const qsizetype size = CSnifferManager::MaxPageBytes - 64;
    QByteArray page = head;
    page.reserve(size);
    // A unit holding "%1" is numbered per copy, e.g. "/v/%1.mp4" becomes "/v/0.mp4", "/v/1.mp4"
    // and so on, giving distinct addresses.
    const qsizetype mark = unit.indexOf("%1");
    // Keeps room for one more unit, the tail and 8 bytes, which leaves space for the widest
    // number.
    for (int n = 0; page.size() + unit.size() + tail.size() + 8 < size; ++n)
        page += mark < 0 ? unit : unit.left(mark) + QByteArray::number(n) + unit.mid(mark + 2);
    return page + tail;
}

} // namespace

// Each row must fail with an error holding its reason text and leave the folder empty.
void TestCapture::transferBounds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("announced length over the free space") << "/huge.mp4"
                                                          << "not enough free space";
    QTest::newRow("endless body") << "/endless.mp4"
                                  << "The disk is full";
    QTest::newRow("slow drip") << "/drip.mp4"
                               << "too slowly";
    QTest::newRow("live playlist") << "/media/live.m3u8"
                                   << "live";
    QTest::newRow("endless playlist") << "/media/endless.m3u8"
                                      << "hours";
}

void TestCapture::transferBounds()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QFile clip(m_clip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    TestHttpServer::Route media;
    media.contentType = "video/mp4";
    media.body = clip.readAll();
    if (path == QLatin1String("/huge.mp4")) {
        // Announces 10^13 bytes while sending only the clip, so the free-space check must refuse
        // before writing.
        media.announcedLength = 10000000000000LL;
    } else if (path == QLatin1String("/endless.mp4")) {
        media.endless = true;
        // 64 KiB of 'v' repeated without end, with no length announced.
        media.body = QByteArray(64 * 1024, 'v');
        // A small disk: 8 MB above the margin when empty.
        TransferGuard::setFreeSpaceCall([](const QString& file) {
            // The file being written eats the space: at 6 MiB written, 2 MiB remain above the
            // margin, and at 8 MiB none.
            return TransferGuard::FreeMarginBytes + 8 * 1024 * 1024 - QFileInfo(file).size();
        });
    } else if (path == QLatin1String("/drip.mp4")) {
        media.bytesPerTick = 10;
        // 10 bytes every 50 ms is 200 bytes a second, and a rate window of 2000 makes the slow
        // transfer show up quickly.
        TransferGuard::setRateWindow(2000);
    } else {
        // Segments of the low variant, named again and again.
        QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n";
        // "live" has 2 segments and no end tag; "endless" has 100,000 one-second segments, about
        // 28 hours, with an end tag.
        const int segments = path.contains(QLatin1String("live")) ? 2 : 100000;
        for (int i = 0; i < segments; ++i)
            playlist += "#EXTINF:1.0,\nlow/seg0.ts\n";
        if (!path.contains(QLatin1String("live")))
            playlist += "#EXT-X-ENDLIST\n";
        media.contentType = "application/vnd.apple.mpegurl";
        media.body = playlist;
    }
    m_server.setRoute(path, media);
    const Capture result = capture(m_server.url(path).toString());
    // The hooks are reset before the checks, so a failing check cannot leave them set for later
    // tests.
    TransferGuard::setFreeSpaceCall({});
    TransferGuard::setRateWindow(0);
    QCOMPARE(result.result, int(CSnifferManager::Failed));
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QCOMPARE(folderEntries(), QStringList());
}

void TestCapture::hostilePages_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("slashes") << hostilePage({}, "/");
    QTest::newRow("escaped slashes") << hostilePage({}, "\\/");
    QTest::newRow("distinct video links") << hostilePage({}, "<video src=\"/v/%1.mp4\">");
    QTest::newRow("meta tags") << hostilePage({},
                                              "<meta property=\"og:video\" content=\"/m/%1.mp4\" name=x>");
    QTest::newRow("tags that never close") << hostilePage({}, "<video <source <meta <script src=a.js ");
    QTest::newRow("titles that never close") << hostilePage({}, "<title>a");
    QTest::newRow("long title") << hostilePage("<title>", "x&amp;y ", "</title>");
    QTest::newRow("quoted addresses") << hostilePage({}, "'/q/%1.mp4' \"");
    QTest::newRow("one long address") << hostilePage("http://", "a/", ".mp4");
    QTest::newRow("address endings everywhere") << hostilePage("//", ".mp4?");
}

// The scan runs in its own thread, so a scan that does not end cannot block the test thread past
// the 60-second wait.
void TestCapture::hostilePages()
{
    QFETCH(QByteArray, page);
    // A scan that grows faster than the page never ends within the guard.
    std::atomic<bool> done{false};
    MediaPageScanner::PageScan scan;
    std::thread worker([&] {
        scan = MediaPageScanner::scanPage(page, QUrl(QStringLiteral("http://127.0.0.1/page.html")));
        done.store(true);
    });
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 60000);
    worker.join();
    // However many addresses or however long a title the page holds, the scan keeps within its
    // limits.
    QVERIFY(scan.media.size() <= MediaPageScanner::MaxAddresses);
    QVERIFY(scan.scripts.size() <= MediaPageScanner::MaxAddresses);
    QVERIFY(scan.title.size() <= MediaPageScanner::MaxTitleLength);
    // A name cut from a huge title stays a name.
    const QString name = DownloadFileName::sanitize(QString::fromUtf8(page), QStringLiteral("mp4"));
    // Sanitizing the whole page as a name still gives a name within MaxBytes.
    QVERIFY(name.toUtf8().size() <= DownloadFileName::MaxBytes);

    // A raised flag ends the scan early.
    std::atomic<bool> stop{true};
    // The flag is raised before the scan starts, so scanPage must return without reading the whole
    // page; its result is discarded.
    done.store(false);
    std::thread stopped([&] {
        MediaPageScanner::scanPage(page, QUrl(QStringLiteral("http://127.0.0.1/page.html")), &stop);
        done.store(true);
    });
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 60000);
    stopped.join();
}

void TestCapture::stopOnHostilePage()
{
    // The repeated "/<video <title " leaves every tag unclosed across the whole page.
    m_server.page(QStringLiteral("/hostile.html"), hostilePage({}, "/<video <title "));
    const QString address = m_server.url(QStringLiteral("/hostile.html")).toString();

    // The capture thread, as the download dialog runs it.
    m_server.requestedPaths.clear();
    SnifferThread thread;
    thread.downloadAddress = address;
    thread.downloadFolder = m_folder->path();
    thread.manager().SetUseYtDlp(false);
    thread.start();
    // The stop is sent only after the page has been requested twice.
    QTRY_VERIFY_WITH_TIMEOUT(m_server.requestedPaths.count(QStringLiteral("/hostile.html")) == 2, 30000);
    QElapsedTimer clock;
    clock.start();
    thread.manager().StopListen();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 5000);
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(thread.captureResult, int(CSnifferManager::Stopped));

    // The command line, stopped by a signal.
    m_server.requestedPaths.clear();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No external yt-dlp can be found, so the program's own sniffing runs.
    env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent"));
    process.setProcessEnvironment(env);
    process.start(TestEnv::binDir() + QStringLiteral("/quillbeam-convert"),
                  {QStringLiteral("--download"), address, QStringLiteral("--output-dir"), m_folder->path()});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_server.requestedPaths.count(QStringLiteral("/hostile.html")) == 2, 30000);
    clock.restart();
    ::kill(pid_t(process.processId()), SIGINT);
    // SIGINT, as from Ctrl+C, must end the process within half a second.
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 5000);
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    // A stopped command-line download exits with 1 and leaves nothing behind.
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(folderEntries(), QStringList());
}

void TestCapture::fakeYtDlp()
{
    QTemporaryDir bin;
    StandInYtDlp::write(bin.path(), m_clip);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + oldPath);
    // The guard restores PATH and clears STANDIN_HANG on every way out of the test, failed checks
    // included.
    const auto restorePath = qScopeGuard([&] {
        qunsetenv("STANDIN_HANG");
        qputenv("PATH", oldPath);
    });

    // Named after the page, as the sniffing would name it, not numbered.
    const Capture result = capture(m_server.url(QStringLiteral("/plain.html")).toString(), 0, true);
    QCOMPARE(result.result, int(CSnifferManager::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("Sunset.mp4"));
    QCOMPARE(result.progress, 100.0);
    expectClip(result.path, 320, 240);
    QVERIFY(QFile::remove(result.path));

    // A folder whose name reads as a name template: the file lands in it, nowhere else.
    const QString odd = m_folder->filePath(QStringLiteral("a%(title)s%%b"));
    // The folder's name has the template syntax "%(title)s" and "%%"; the file must land inside it
    // unchanged.
    QVERIFY(QDir().mkpath(odd));
    SnifferThread inOdd;
    inOdd.downloadAddress = m_server.url(QStringLiteral("/plain.html")).toString();
    inOdd.downloadFolder = odd;
    inOdd.start();
    QTRY_VERIFY_WITH_TIMEOUT(inOdd.isFinished(), 30000);
    QCOMPARE(inOdd.captureResult, int(CSnifferManager::Saved));
    QCOMPARE(inOdd.downloadedPath, odd + QStringLiteral("/Sunset.mp4"));
    QCOMPARE(QDir(odd).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Sunset.mp4")});
    // Nothing else was created in the test folder, such as a folder named from a substituted
    // template.
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("a%(title)s%%b")});
    QVERIFY(QDir(odd).removeRecursively());

    // A disk that fills while it runs ends it, and the page reader finds nothing more.
    const QString fullPidFile = bin.filePath(QStringLiteral("full.pid"));
    // With STANDIN_HANG set the script leaves a .part file and hangs, so the capture is still
    // running when the free-space check runs.
    qputenv("STANDIN_HANG", QFile::encodeName(fullPidFile));
    // Free space is always 1 byte under the margin, so the guard ends the transfer as failed.
    TransferGuard::setFreeSpaceCall([](const QString&) { return TransferGuard::FreeMarginBytes - 1; });
    const Capture full = capture(m_server.url(QStringLiteral("/plain.html")).toString(), 0, true);
    TransferGuard::setFreeSpaceCall({});
    QCOMPARE(full.result, int(CSnifferManager::Failed));
    QCOMPARE(folderEntries(), QStringList());

    // Stopped while it runs: yt-dlp goes, the helper it started goes, and so does the work folder.
    const QString childPidFile = bin.filePath(QStringLiteral("child.pid"));
    qputenv("STANDIN_HANG", QFile::encodeName(childPidFile));
    SnifferThread thread;
    thread.downloadAddress = m_server.url(QStringLiteral("/plain.html")).toString();
    thread.downloadFolder = m_folder->path();
    thread.start();
    // A non-empty pid file shows that the script's own child, the sleep, is running.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(childPidFile).size() > 0, 10000);
    QFile pidFile(childPidFile);
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    // The child's /proc stat file tells whether it still runs once the capture has stopped.
    const QString child =
        QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pidFile.readAll().trimmed()));
    QElapsedTimer clock;
    clock.start();
    thread.manager().StopListen();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 5000);
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(thread.captureResult, int(CSnifferManager::Stopped));
    QCOMPARE(folderEntries(), QStringList());
    // Gone, or a zombie waiting for whoever inherited it.
    const auto childAlive = [&] {
        QFile stat(child);
        // The state field follows the command name in parentheses, so ") Z " marks a zombie,
        // counted as gone.
        return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
    };
    QTRY_VERIFY_WITH_TIMEOUT(!childAlive(), 5000);
}

void TestCapture::abandonedPartsRemoved()
{
    // The pid of a process that has ended: its parts are abandoned.
    QProcess shortLived;
    // "echo $$" prints the shell's own pid, which belongs to no running process once it exits.
    shortLived.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    QVERIFY(shortLived.waitForFinished());
    const QString deadPid = QString::fromLatin1(shortLived.readAllStandardOutput().trimmed());
    // Work files are named ".quillbeam-<pid>-<hex>.part"; those of the dead pid, a file and a
    // folder with content inside, must be removed.
    const QString file = m_folder->filePath(QStringLiteral(".quillbeam-%1-ab12cd34.part").arg(deadPid));
    const QString folder = m_folder->filePath(QStringLiteral(".quillbeam-%1-ef56ab78.part").arg(deadPid));
    // This one carries the pid of the running test process, so it must be kept.
    const QString ours = m_folder->filePath(
        QStringLiteral(".quillbeam-%1-00000000.part").arg(QCoreApplication::applicationPid()));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
    for (const QString& path : {file, ours, folder + QStringLiteral("/inner/Title.mp4")}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("left over");
    }
    const Capture result = capture(m_server.url(QStringLiteral("/media/clip.mp4")).toString());
    QCOMPARE(result.result, int(CSnifferManager::Saved));
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFileInfo::exists(ours));
}

void TestCapture::realYtDlp()
{
    // Skips unless yt-dlp is found on PATH.
    if (QStandardPaths::findExecutable(QStringLiteral("yt-dlp")).isEmpty())
        QSKIP("yt-dlp is not installed; install it to run the same page through it");
    m_server.page(QStringLiteral("/video.html"),
                  "<html><head><title>Sunset</title></head><body><video controls src=\"/media/clip.mp4\"></video></body></html>");
    const Capture result = capture(m_server.url(QStringLiteral("/video.html")).toString(), 0, true);
    QCOMPARE(result.result, int(CSnifferManager::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("Sunset.mp4"));
    expectClip(result.path, 320, 240);
}

void TestCapture::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("saved");
    // "@/..." becomes the server's address and "@dir" the test folder; exit code 0 means saved, 1
    // a failed capture, 2 a usage error.
    QTest::newRow("page saved") << QStringList{QStringLiteral("--download"), QStringLiteral("@/video.html"), QStringLiteral("--output-dir"), QStringLiteral("@dir")} << 0 << true;
    QTest::newRow("404") << QStringList{QStringLiteral("--download"), QStringLiteral("@/missing.html"), QStringLiteral("--output-dir"), QStringLiteral("@dir")} << 1 << false;
    QTest::newRow("missing folder") << QStringList{QStringLiteral("--download"), QStringLiteral("@/video.html"), QStringLiteral("--output-dir"), QStringLiteral("/nonexistent/x")} << 1 << false;
    QTest::newRow("no address") << QStringList{QStringLiteral("--download")} << 2 << false;
    QTest::newRow("stray argument") << QStringList{QStringLiteral("--download"), QStringLiteral("@/video.html"), QStringLiteral("--size")} << 2 << false;
}

void TestCapture::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(bool, saved);
    m_server.page(QStringLiteral("/video.html"),
                  "<html><head><title>Sunset</title></head><body><video controls src=\"/media/clip.mp4\"></video></body></html>");
    // Replaces the markers in place before the process starts.
    for (QString& arg : args) {
        if (arg == QLatin1String("@dir"))
            arg = m_folder->path();
        else if (arg.startsWith(QLatin1Char('@')))
            arg = m_server.url(arg.mid(1)).toString();
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent")); // our sniffing, whatever is installed
    process.setProcessEnvironment(env);
    process.start(TestEnv::binDir() + QStringLiteral("/quillbeam-convert"), args);
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 60000);
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitCode(), exitCode);
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (saved) {
        QCOMPARE(out, m_folder->filePath(QStringLiteral("Sunset.mp4")));
        // Progress goes to standard error, while standard output carries only the saved path.
        QVERIFY2(err.contains("download: 100%"), err.constData());
        expectClip(out, 320, 240);
    } else {
        QVERIFY(out.isEmpty());
        QVERIFY(!err.isEmpty());
        QCOMPARE(folderEntries(), QStringList());
    }
}

void TestCapture::failureReasons_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("reason");
    // "@" addresses point at the test server and "@plain" at a bare TCP server; port 1 refuses
    // connections and names under ".invalid" never resolve.
    QTest::newRow("connection refused") << "http://127.0.0.1:1/x"
                                        << "the server refused the connection";
    QTest::newRow("unknown host") << "http://nonexistent.invalid/x"
                                  << "no server of that name";
    QTest::newRow("secure connection to a plain server") << "https://@plain/x"
                                                         << "the secure connection failed";
    QTest::newRow("missing page") << "@/missing.html"
                                  << "the server answered 404";
    QTest::newRow("playlist naming itself") << "@/self.m3u8"
                                            << "names only itself";
    QTest::newRow("compressed page that expands without end") << "@/bomb.html"
                                                              << "compressed answer expands";
    QTest::newRow("compressed video that expands without end") << "@/bomb.mp4"
                                                               << "compressed answer expands";
}

void TestCapture::failureReasons()
{
    QFETCH(QString, address);
    QFETCH(QString, reason);
    // Answers anything with a plain-text line and hangs up.
    QTcpServer plain;
    // It answers in plain HTTP, so a TLS handshake to it fails.
    QVERIFY(plain.listen(QHostAddress::LocalHost));
    connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
        while (QTcpSocket* socket = plain.nextPendingConnection()) {
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
        }
    });
    TestHttpServer::Route self;
    self.contentType = "application/vnd.apple.mpegurl";
    // A master playlist whose only variant is itself.
    self.body = "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=400000\nself.m3u8\n";
    m_server.setRoute(QStringLiteral("/self.m3u8"), self);
    // 64 MB of zeros in 64 KB: four times the largest page.
    static const QByteArray bombBody = qCompress(QByteArray(64 * 1024 * 1024, '\0'), 9).mid(4);
    TestHttpServer::Route bomb;
    // qCompress puts a 4-byte length before its zlib stream, which mid(4) drops, leaving the
    // stream that the "deflate" header announces; it is static so it is compressed only once
    // across rows.
    bomb.body = bombBody;
    bomb.headers.append({"Content-Encoding", QByteArray("deflate")});
    m_server.setRoute(QStringLiteral("/bomb.html"), bomb);
    // The same body typed as video checks the limit on media downloads as well as on pages.
    bomb.contentType = "video/mp4";
    m_server.setRoute(QStringLiteral("/bomb.mp4"), bomb);
    if (address.startsWith(QLatin1Char('@')))
        address = m_server.url(address.mid(1)).toString();
    // Swaps "@plain" for the bare server's port, for the https row.
    address.replace(QLatin1String("@plain"), QStringLiteral("127.0.0.1:%1").arg(plain.serverPort()));
    const Capture result = capture(address);
    QCOMPARE(result.result, int(CSnifferManager::Failed));
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QCOMPARE(folderEntries(), QStringList());
}

void TestCapture::commandLineMessages()
{
    // Runs quillbeam-convert without any external tools on PATH and returns its exit code.
    const auto run = [](const QStringList& args, QByteArray* out, QByteArray* err) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent"));
        process.setProcessEnvironment(env);
        process.start(TestEnv::binDir() + QStringLiteral("/quillbeam-convert"), args);
        // The lambda again lets QTRY return on failure inside a function that returns a value.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 60000); }();
        *out = process.readAllStandardOutput();
        *err = process.readAllStandardError();
        return process.exitCode();
    };
    QByteArray out;
    QByteArray err;

    // A name that would drive the terminal is shown escaped.
    QCOMPARE(run({QStringLiteral("--probe"), QStringLiteral("\x1b[31mred\nline")}, &out, &err), 1);
    // The escape character and the newline are printed as "\033" and "\n", and no raw escape
    // reaches the output.
    QVERIFY2(err.contains("\\033[31mred\\nline") && !err.contains('\x1b'), err.constData());

    // A file where a folder belongs is named for what it is.
    const QString file = m_folder->filePath(QStringLiteral("a file"));
    // Creates a plain file where --output-dir expects a folder.
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QCOMPARE(run({QStringLiteral("--download"), m_server.url(QStringLiteral("/media/clip.mp4")).toString(),
                  QStringLiteral("--output-dir"), file},
                 &out, &err),
             1);
    // The error names the problem rather than a generic failure.
    QVERIFY2(err.contains("is a file, not a folder"), err.constData());

    // "--help" as an option's value is that value, not a request for help.
    QCOMPARE(run({QStringLiteral("--dvd-image"), QStringLiteral("x.iso"), QStringLiteral("--label"),
                  QStringLiteral("--help"), QStringLiteral("a.mp4")},
                 &out, &err),
             2);
    // Exit code 2 with nothing on standard output shows that no help text was printed.
    QVERIFY(out.isEmpty());

    // The saved path on one line, quoted where the folder's name breaks it; no
    // FFmpeg chatter without --verbose.
    const QString broken = m_folder->filePath(QStringLiteral("line\nbreak"));
    // A folder whose name holds a newline.
    QVERIFY(QDir().mkpath(broken));
    QCOMPARE(run({QStringLiteral("--download"), m_server.url(QStringLiteral("/media/master.m3u8")).toString(),
                  QStringLiteral("--output-dir"), broken},
                 &out, &err),
             0);
    // The path is quoted, its newline written as "\n", and the file is named "master.mp4" after
    // the address.
    QCOMPARE(out, "\"" + QFile::encodeName(broken).replace("\n", "\\n") + "/master.mp4\"\n");
    // Without --verbose, none of FFmpeg's HLS or "Opening" messages reach standard error.
    QVERIFY2(!err.contains("hls") && !err.contains("Opening"), err.constData());
}

QTEST_GUILESS_MAIN(TestCapture)
#include "tst_capture.moc"
