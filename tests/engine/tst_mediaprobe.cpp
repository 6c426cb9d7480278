/*
 * Exercises the player engine's probing through the single object returned by FFP_GetPlayer. Each
 * test builds a clip in the shared temporary folder, opens it, and checks what GetFileInfo,
 * IsAudioFile or GetThumbImage report. Most tests then call CloseFile. Thumbnails come back as
 * JPEG bytes; they are written to disk with writeJpeg and read back with grabPicture or probe to
 * check colours and size. Data rows give the expected shape of each clip.
 */
#include "engine/ffmpegplayer.h"
#include "tests/common/mediafixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace MediaFixtures;

// QtTest runs these slots in declaration order, and each _data slot supplies the rows for the slot
// of the same name.
class TestMediaProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fileInfo_data();
    void fileInfo();
    void coverArtCountsAsAudio();
    void rejectsWhatIsNotMedia_data();
    void rejectsWhatIsNotMedia();
    void thumbnailShowsFrameAtTime();
    void thumbnailKeepsAspectWithinWidth_data();
    void thumbnailKeepsAspectWithinWidth();

private:
    // Returns an empty path when the file cannot be opened. The QFile closes at return, so the
    // bytes are flushed before the caller reads the file.
    QString writeJpeg(const QByteArray& data, const QString& name);
    // One folder holds every generated clip and thumbnail. Each thumbnailKeepsAspectWithinWidth
    // row overwrites the same aspect.jpg.
    QTemporaryDir m_dir;
};

void TestMediaProbe::initTestCase()
{
    // A failed folder would leave every later path unusable, so the whole run stops here.
    QVERIFY(m_dir.isValid());
}

void TestMediaProbe::fileInfo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("args");        // extra ffmpeg output arguments
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rotation");

    // Width, height and frame rate are only expected values; the ClipSpec built from the row never
    // sets them.
    QTest::newRow("mp4") << "a.mp4" << QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}
                         << true << true << 320 << 240 << 25.0 << 44100 << 2 << 0;
    // Matroska states no per-stream bit rates: they are estimated.
    QTest::newRow("mkv without rates") << "b.mkv" << QStringList{"-c:v", "mpeg4", "-c:a", "libvorbis"}
                                       << true << true << 320 << 240 << 25.0 << 44100 << 2 << 0;
    // The clip is stored with a 90 degree rotation, so the reported size is the displayed one,
    // with width and height swapped: 240x320.
    QTest::newRow("rotated phone clip") << "c.mp4" << QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}
                                        << true << true << 240 << 320 << 25.0 << 44100 << 2 << 90;
    // A WAV has no picture stream, so size and frame rate are expected to be zero and IsAudioFile
    // true.
    QTest::newRow("mono wav") << "d.wav" << QStringList{} << false << true << 0 << 0 << 0.0 << 22050 << 1 << 0;
}

void TestMediaProbe::fileInfo()
{
    QFETCH(QString, name);
    QFETCH(QStringList, args);
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, fps);
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(int, rotation);

    ClipSpec clipShape;
    clipShape.video = video;
    clipShape.audio = audio;
    clipShape.sampleRate = sampleRate;
    clipShape.channels = channels;
    clipShape.extraArgs = args;
    clipShape.rotation = rotation;
    // makeClip signals failure with an empty path.
    const QString path = makeClip(m_dir.path(), name, clipShape);
    QVERIFY(!path.isEmpty());

    CffmpegPlayer* player = FFP_GetPlayer();
    // A second call must give the same object, so all tests share one player.
    QCOMPARE(FFP_GetPlayer(), player);
    // The path is passed in the file system's 8-bit encoding; a nonzero result means the open
    // succeeded.
    QVERIFY(player->OpenFile(QFile::encodeName(path).constData()) != 0);
    QCOMPARE(QString::fromUtf8(player->GetOpenedFileName()), path);
    FileInfo info;
    QVERIFY(player->GetFileInfo(&info) != 0);
    // Duration is in milliseconds. The 60 ms margin is one and a half frames at 25 fps (40 ms
    // each).
    QVERIFY2(qAbs(info.duration - 2000) < 60, qPrintable(QString::number(info.duration)));
    QCOMPARE(player->IsAudioFile() != 0, !video);
    QCOMPARE(info.width, width);
    QCOMPARE(info.height, height);
    // The frame rate must match to within 0.01; the WAV row expects 0.
    QVERIFY(qAbs(info.frameRate - fps) < 0.01);
    QCOMPARE(info.sampleRate, sampleRate);
    QCOMPARE(info.channels, channels);
    // The audio rate must be positive even where the container states none, as in the mkv row.
    QVERIFY(info.audioBitrate > 0);
    if (video)
        QVERIFY(info.videoBitrate > 0);
    else
        QCOMPARE(info.videoBitrate, 0);
    // After closing, the name is empty and GetFileInfo returns 0, so stale information is never
    // reported.
    player->CloseFile();
    QCOMPARE(QByteArray(player->GetOpenedFileName()), QByteArray());
    QCOMPARE(player->GetFileInfo(&info), 0);
}

// An MP3 with one embedded picture must still count as audio only: no width and no video bit rate.
void TestMediaProbe::coverArtCountsAsAudio()
{
    ClipSpec clipShape;
    // The audio is taken from the second input and one picture from the first. The picture is
    // encoded as MJPEG and marked as an attached picture.
    clipShape.extraArgs = {QStringLiteral("-map"), QStringLiteral("1:a"), QStringLiteral("-map"), QStringLiteral("0:v"),
                      QStringLiteral("-c:v"), QStringLiteral("mjpeg"), QStringLiteral("-frames:v"), QStringLiteral("1"),
                      QStringLiteral("-disposition:v"), QStringLiteral("attached_pic"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame")};
    const QString path = makeClip(m_dir.path(), QStringLiteral("song.mp3"), clipShape);
    QVERIFY(!path.isEmpty());
    CffmpegPlayer* player = FFP_GetPlayer();
    QVERIFY(player->OpenFile(QFile::encodeName(path).constData()));
    QCOMPARE(player->IsAudioFile(), 1);
    FileInfo info;
    QVERIFY(player->GetFileInfo(&info));
    QCOMPARE(info.width, 0);
    QCOMPARE(info.videoBitrate, 0);
    QVERIFY(info.audioBitrate > 0);
    player->CloseFile();
}

void TestMediaProbe::rejectsWhatIsNotMedia_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("zero bytes") << QByteArray();
    // 100 copies of a 43-byte line, 4300 bytes in all.
    QTest::newRow("text") << QByteArray("hello, this is a text file and not a video\n").repeated(100);
    // 4096 copies of a single byte.
    QTest::newRow("garbage") << QByteArray(4096, '\x5a');
}

void TestMediaProbe::rejectsWhatIsNotMedia()
{
    QFETCH(QByteArray, content);
    // The .mp4 extension checks that the name alone does not make a file acceptable.
    const QString path = m_dir.filePath(QStringLiteral("bad-%1.mp4").arg(QTest::currentDataTag()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    CffmpegPlayer* player = FFP_GetPlayer();
    QCOMPARE(player->OpenFile(QFile::encodeName(path).constData()), 0);
    // The buffer starts as a non-null pointer. The check below therefore proves GetThumbImage sets
    // it to null on failure rather than leaving it unchanged.
    unsigned char* buffer = reinterpret_cast<unsigned char*>(1);
    // No file is open after the failed OpenFile, so the thumbnail size must be 0.
    QCOMPARE(player->GetThumbImage(buffer, 0), 0);
    QVERIFY(buffer == nullptr);
}

QString TestMediaProbe::writeJpeg(const QByteArray& data, const QString& name)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(data);
    return path;
}

void TestMediaProbe::thumbnailShowsFrameAtTime()
{
    // Red for the first second, blue for the second, a key frame only at the start.
    ClipSpec clipShape;
    clipShape.audio = false;
    clipShape.videoSource = QStringLiteral("color=c=red:size=320x240:rate=25:duration=1[a];color=c=blue:size=320x240:rate=25:duration=1[b];[a][b]concat=n=2");
    // A GOP of 250 frames in a 50-frame clip leaves only frame 0 as a key frame. The 1500 ms
    // picture must therefore be decoded forward from the start, not taken from the nearest key
    // frame.
    clipShape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"), QStringLiteral("250")};
    const QString path = makeClip(m_dir.path(), QStringLiteral("redblue.mp4"), clipShape);
    QVERIFY(!path.isEmpty());
    CffmpegPlayer* player = FFP_GetPlayer();
    QVERIFY(player->OpenFile(QFile::encodeName(path).constData()));

    // The third case, 600 ms after 1500 ms, checks that seeking backwards still gives the red
    // part.
    const struct { qint64 ms; int red; int blue; } cases[] = {{200, 255, 0}, {1500, 0, 255}, {600, 255, 0}};
    for (const auto& c : cases) {
        unsigned char* buffer = nullptr;
        const int size = player->GetThumbImage(buffer, c.ms);
        // On success GetThumbImage points buffer at the JPEG data and returns its byte count.
        QVERIFY(size > 0 && buffer);
        const QByteArray jpeg(reinterpret_cast<const char*>(buffer), size);
        // Every JPEG starts with the FF D8 start-of-image marker.
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        const Picture picture = grabPicture(writeJpeg(jpeg, QStringLiteral("t%1.jpg").arg(c.ms)), 0);
        QVERIFY(!picture.isNull());
        // Channel 0 is red and channel 2 is blue, sampled at the centre of a 320x240 picture. The
        // 40-step margin absorbs JPEG loss.
        QVERIFY2(qAbs(picture.channel(160, 120, 0) - c.red) < 40, qPrintable(QString::number(c.ms)));
        QVERIFY(qAbs(picture.channel(160, 120, 2) - c.blue) < 40);
    }
    player->CloseFile();
}

void TestMediaProbe::thumbnailKeepsAspectWithinWidth_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Thumbnails fit in 320 pixels of width and keep the displayed aspect: 1280x720 scales by a
    // quarter to 320x180.
    QTest::newRow("720p") << "testsrc2=size=1280x720:rate=25" << QStringList{} << 320 << 180;
    // Smaller pictures are not enlarged.
    QTest::newRow("small stays small") << "testsrc2=size=160x120:rate=25" << QStringList{} << 160 << 120;
    // 720x576 stored with a 16:9 display aspect is shown as 16:9, so it becomes 320x180, not
    // 320x256.
    QTest::newRow("anamorphic 16:9") << "testsrc2=size=720x576:rate=25" << QStringList{"-aspect", "16:9"} << 320 << 180;
    // Rotated by 90 degrees, 640x360 displays as 360x640. Scaled to a width of 320, the height is
    // 640*320/360 = 568.9, truncated to 568.
    QTest::newRow("rotated") << "testsrc2=size=640x360:rate=25" << QStringList{} << 320 << 568;
}

void TestMediaProbe::thumbnailKeepsAspectWithinWidth()
{
    QFETCH(QString, source);
    QFETCH(QStringList, args);
    QFETCH(int, width);
    QFETCH(int, height);
    ClipSpec clipShape;
    clipShape.audio = false;
    clipShape.seconds = 1;
    clipShape.videoSource = source;
    clipShape.extraArgs = QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast")} + args;
    // Only the row tagged "rotated" gets a rotation, so the source strings can stay plain filters.
    clipShape.rotation = QByteArray(QTest::currentDataTag()) == "rotated" ? 90 : 0;
    // Spaces in the row tag become underscores in the file name.
    const QString path = makeClip(m_dir.path(), QStringLiteral("thumb-%1.mp4").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')), clipShape);
    QVERIFY(!path.isEmpty());
    CffmpegPlayer* player = FFP_GetPlayer();
    QVERIFY(player->OpenFile(QFile::encodeName(path).constData()));
    unsigned char* buffer = nullptr;
    // 500 ms lies inside the one-second clip.
    const int size = player->GetThumbImage(buffer, 500);
    QVERIFY(size > 0);
    // probe reads the size of the JPEG written to disk.
    const Probed probed = probe(writeJpeg(QByteArray(reinterpret_cast<const char*>(buffer), size), QStringLiteral("aspect.jpg")));
    QVERIFY(probed.video());
    QCOMPARE(probed.video()->width, width);
    QCOMPARE(probed.video()->height, height);
}

QTEST_GUILESS_MAIN(TestMediaProbe)
#include "tst_mediaprobe.moc"
