#include "download/downloadfilename.h"
#include "download/mediaaddress.h"
#include "download/snifferthread.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/download/testhttpserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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
    void fakeYtDlp();
    void realYtDlp();
    void commandLine_data();
    void commandLine();

private:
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
    m_clip = MediaFixtures::makeClip(m_media.path(), QStringLiteral("clip.mp4"), small);
    MediaFixtures::ClipSpec big;
    big.width = 640;
    big.height = 480;
    m_big = MediaFixtures::makeClip(m_media.path(), QStringLiteral("big.mp4"), big);
    QVERIFY(!m_clip.isEmpty() && !m_big.isEmpty());

    // Two HLS variants of different size behind one master playlist.
    QDir(m_media.path()).mkpath(QStringLiteral("low"));
    QDir(m_media.path()).mkpath(QStringLiteral("high"));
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
    master.write("#EXTM3U\n"
                 "#EXT-X-STREAM-INF:BANDWIDTH=400000,RESOLUTION=320x240\nlow/index.m3u8\n"
                 "#EXT-X-STREAM-INF:BANDWIDTH=1200000,RESOLUTION=640x480\nhigh/index.m3u8\n");
    master.close();
    QFile script(m_media.filePath(QStringLiteral("player.js")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("document.addEventListener('DOMContentLoaded', function () {\n"
                 "  var v = document.createElement('video');\n"
                 "  v.src = '/media/clip.mp4';\n"
                 "  document.body.appendChild(v);\n"
                 "});\n");
    script.close();

    m_server.serveFolder(QStringLiteral("/media/"), m_media.path());
    m_server.serveFolder(QStringLiteral("/slow/"), m_media.path(), 4000);
}

void TestCapture::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

TestCapture::Capture TestCapture::capture(const QString& address, int observeMs, bool useYtDlp)
{
    SnifferThread thread;
    thread.downloadAddress = address;
    thread.downloadFolder = m_folder->path();
    thread.manager().SetObserveTime(observeMs);
    thread.manager().SetUseYtDlp(useYtDlp);
    thread.start();
    // The server answers from this thread's event loop.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 120000); }();
    Capture result;
    result.result = thread.captureResult;
    result.path = thread.downloadedPath;
    result.error = thread.manager().lastError();
    thread.manager().GetDownPrg(result.progress);
    return result;
}

QStringList TestCapture::folderEntries() const
{
    return QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void TestCapture::expectClip(const QString& path, int width, int height)
{
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(m_folder->path()).absolutePath());
    const MediaFixtures::Probed probed = MediaFixtures::probe(path);
    QVERIFY(probed.ok || probed.video());
    QVERIFY(probed.video());
    QCOMPARE(probed.video()->width, width);
    QCOMPARE(probed.video()->height, height);
    QVERIFY(probed.audio());
    QVERIFY2(probed.duration > 1.8 && probed.duration < 2.3, qPrintable(QString::number(probed.duration)));
    // Only the finished file is left, no temporary part.
    QCOMPARE(folderEntries(), QStringList{QFileInfo(path).fileName()});
}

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
    QCOMPARE(url.isValid() ? url.toString() : QString(), expected);
}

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
    QVERIFY(longName.toUtf8().size() <= DownloadFileName::MaxBytes);
    QVERIFY(longName.endsWith(QLatin1String(".mp4")));
    QVERIFY(!longName.contains(QChar::ReplacementCharacter));
}

void TestCapture::videoElement()
{
    m_server.page(QStringLiteral("/video.html"),
                  "<html><head><title>Sunset &amp; Sea</title></head><body>"
                  "<video controls src=\"/media/clip.mp4\"></video></body></html>");
    m_server.requestedPaths.clear();
    m_server.requestHeaders.clear();
    const Capture result = capture(m_server.url(QStringLiteral("/video.html")).toString());
    QCOMPARE(result.result, int(CSnifferManger::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("Sunset & Sea.mp4"));
    QCOMPARE(result.progress, 100.0);
    expectClip(result.path, 320, 240);
    // The media request carries the page as referrer and a browser's agent.
    const int media = m_server.requestedPaths.lastIndexOf(QStringLiteral("/media/clip.mp4"));
    QVERIFY(media >= 0);
    QCOMPARE(m_server.requestHeaders.at(media).value("referer"), m_server.url(QStringLiteral("/video.html")).toEncoded());
    QVERIFY(m_server.requestHeaders.at(media).value("user-agent").startsWith("Mozilla/5.0"));
}

void TestCapture::scriptInsertedVideo()
{
    m_server.page(QStringLiteral("/scripted.html"),
                  "<html><head><title>Scripted</title><script src=\"/media/player.js\"></script></head>"
                  "<body></body></html>");
    const Capture result = capture(m_server.url(QStringLiteral("/scripted.html")).toString());
    QCOMPARE(result.result, int(CSnifferManger::Saved));
    expectClip(result.path, 320, 240);
}

void TestCapture::largestFileWins()
{
    m_server.page(QStringLiteral("/two.html"),
                  "<html><body><video><source src=\"/media/clip.mp4\" type=\"video/mp4\">"
                  "<source src='/media/big.mp4' type='video/mp4'></video></body></html>");
    const Capture result = capture(m_server.url(QStringLiteral("/two.html")).toString());
    QCOMPARE(result.result, int(CSnifferManger::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("big.mp4"));
    expectClip(result.path, 640, 480);
}

void TestCapture::hlsHighestVariant()
{
    m_server.page(QStringLiteral("/live.html"),
                  "<html><head><title>Stream</title>"
                  "<meta property=\"og:video\" content=\"/media/master.m3u8\"></head><body></body></html>");
    const Capture result = capture(m_server.url(QStringLiteral("/live.html")).toString());
    QCOMPARE(result.result, int(CSnifferManger::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("Stream.mp4"));
    expectClip(result.path, 640, 480);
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
    thread.manager().SetObserveTime(20000);
    thread.manager().SetUseYtDlp(false);
    thread.start();
    QTest::qWait(300);
    QVERIFY(thread.isRunning());
    thread.manager().AddMediaAddress(m_server.url(QStringLiteral("/media/clip.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 60000);
    QCOMPARE(thread.captureResult, int(CSnifferManger::Saved));
    QCOMPARE(QFileInfo(thread.downloadedPath).fileName(), QStringLiteral("Hidden.mp4"));
    expectClip(thread.downloadedPath, 320, 240);
}

void TestCapture::nothingSaved_data()
{
    QTest::addColumn<QString>("path");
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
    m_server.page(QStringLiteral("/plain.html"), "<html><head><title>Text</title></head><body><p>No video here.</p></body></html>");
    m_server.redirect(QStringLiteral("/loop-a"), QStringLiteral("/loop-b"));
    m_server.redirect(QStringLiteral("/loop-b"), QStringLiteral("/loop-a"));
    m_server.page(QStringLiteral("/fake.html"), "<html><body><video src=\"/fake.mp4\"></video></body></html>");
    TestHttpServer::Route fake;
    fake.body = "<html><body>Please log in</body></html>";
    m_server.setRoute(QStringLiteral("/fake.mp4"), fake);
    m_server.page(QStringLiteral("/gone.html"), "<html><body><video src=\"/media/none.mp4\"></video></body></html>");

    const Capture result = capture(m_server.url(path).toString(), 500);
    QCOMPARE(result.result, int(CSnifferManger::Failed));
    QVERIFY(result.path.isEmpty());
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(folderEntries(), QStringList());
}

void TestCapture::hostileNames_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("disposition");
    QTest::addColumn<QString>("title");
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
    const QString decodedRoute = QUrl(route).path();
    m_server.setRoute(decodedRoute, media);
    QString address = m_server.url(route).toString();
    if (!title.isEmpty()) {
        m_server.page(QStringLiteral("/titled.html"), "<html><head><title>" + title.toUtf8() + "</title></head><body><video src=\""
                                                          + QUrl(route).toEncoded() + "\"></video></body></html>");
        address = m_server.url(QStringLiteral("/titled.html")).toString();
    }
    const Capture result = capture(address);
    QCOMPARE(result.result, int(CSnifferManger::Saved));
    const QString name = QFileInfo(result.path).fileName();
    QVERIFY2(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1String("..")) && !name.startsWith(QLatin1Char('.')),
             qPrintable(name));
    QVERIFY(name.toUtf8().size() <= DownloadFileName::MaxBytes);
    QVERIFY(name.endsWith(QLatin1String(".mp4")));
    expectClip(result.path, 320, 240);
}

void TestCapture::existingFileKept()
{
    QFile existing(m_folder->filePath(QStringLiteral("clip.mp4")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    const Capture result = capture(m_server.url(QStringLiteral("/media/clip.mp4")).toString());
    QCOMPARE(result.result, int(CSnifferManger::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("clip(1).mp4"));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("keep me"));
}

void TestCapture::stopDuringSlowDownload()
{
    m_server.page(QStringLiteral("/slow.html"), "<html><body><video src=\"/slow/big.mp4\"></video></body></html>");
    SnifferThread thread;
    thread.downloadAddress = m_server.url(QStringLiteral("/slow.html")).toString();
    thread.downloadFolder = m_folder->path();
    thread.manager().SetUseYtDlp(false);
    thread.start();
    double progress = 0;
    QTRY_VERIFY_WITH_TIMEOUT((thread.manager().GetDownPrg(progress), progress > 1.0), 30000);
    QVERIFY(progress < 50.0);
    QElapsedTimer clock;
    clock.start();
    thread.manager().StopListen();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 5000);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(thread.captureResult, int(CSnifferManger::Stopped));
    QVERIFY(thread.downloadedPath.isEmpty());
    QCOMPARE(folderEntries(), QStringList());
}

namespace {

// Stands in for yt-dlp: reports progress the way it does and saves a copy of
// the clip under the output template's folder; FAKE_YTDLP_HANG makes it hang.
QString writeFakeYtDlp(const QString& binDir, const QString& clip)
{
    const QString path = binDir + QStringLiteral("/yt-dlp");
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("#!/bin/sh\n"
                                "out=''\n"
                                "while [ $# -gt 0 ]; do case \"$1\" in -o) out=\"$2\"; shift;; esac; shift; done\n"
                                "dir=$(dirname \"$out\")\n"
                                "echo '[generic] Extracting URL'\n"
                                "echo '[download]  10.0% of 100KiB'\n"
                                "if [ -n \"$FAKE_YTDLP_HANG\" ]; then touch \"$dir/Fake.mp4.part\"; sleep 30; fi\n"
                                "echo '[download]  55.5% of 100KiB'\n"
                                "cp '%1' \"$dir/Fake Title.mp4\"\n"
                                "echo '[download] 100% of 100KiB'\n").arg(clip).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

void TestCapture::fakeYtDlp()
{
    QTemporaryDir bin;
    writeFakeYtDlp(bin.path(), m_clip);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + oldPath);
    const Capture result = capture(m_server.url(QStringLiteral("/plain.html")).toString(), 0, true);
    QCOMPARE(result.result, int(CSnifferManger::Saved));
    QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("Fake Title.mp4"));
    QCOMPARE(result.progress, 100.0);
    expectClip(result.path, 320, 240);

    // Stopped while it runs: the child goes, and so does its work folder.
    QVERIFY(QFile::remove(result.path));
    qputenv("FAKE_YTDLP_HANG", "1");
    SnifferThread thread;
    thread.downloadAddress = m_server.url(QStringLiteral("/plain.html")).toString();
    thread.downloadFolder = m_folder->path();
    thread.start();
    double progress = 0;
    QTRY_VERIFY_WITH_TIMEOUT((thread.manager().GetDownPrg(progress), progress >= 10.0), 10000);
    QElapsedTimer clock;
    clock.start();
    thread.manager().StopListen();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 5000);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(thread.captureResult, int(CSnifferManger::Stopped));
    QCOMPARE(folderEntries(), QStringList());
    qunsetenv("FAKE_YTDLP_HANG");
    qputenv("PATH", oldPath);
}

void TestCapture::realYtDlp()
{
    if (QStandardPaths::findExecutable(QStringLiteral("yt-dlp")).isEmpty())
        QSKIP("yt-dlp is not installed; install it to run the same page through it");
    m_server.page(QStringLiteral("/video.html"),
                  "<html><head><title>Sunset</title></head><body><video controls src=\"/media/clip.mp4\"></video></body></html>");
    const Capture result = capture(m_server.url(QStringLiteral("/video.html")).toString(), 0, true);
    QCOMPARE(result.result, int(CSnifferManger::Saved));
    expectClip(result.path, 320, 240);
}

void TestCapture::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("saved");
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
    for (QString& arg : args) {
        if (arg == QLatin1String("@dir"))
            arg = m_folder->path();
        else if (arg.startsWith(QLatin1Char('@')))
            arg = m_server.url(arg.mid(1)).toString();
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));     // our sniffing, whatever is installed
    process.setProcessEnvironment(env);
    process.start(TestEnv::binDir() + QStringLiteral("/quillbeam-convert"), args);
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 60000);
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitCode(), exitCode);
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (saved) {
        QCOMPARE(out, m_folder->filePath(QStringLiteral("Sunset.mp4")));
        QVERIFY2(err.contains("download: 100%"), err.constData());
        expectClip(out, 320, 240);
    } else {
        QVERIFY(out.isEmpty());
        QVERIFY(!err.isEmpty());
        QCOMPARE(folderEntries(), QStringList());
    }
}

QTEST_GUILESS_MAIN(TestCapture)
#include "tst_capture.moc"
