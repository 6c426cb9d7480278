#include "burn/discburnjob.h"
#include "convert/encodesettings.h"
#include "engine/ffmpegtranscode.h"
#include "profiles/videoprofileuserconfig.h"
#include "tests/burn/discfixture.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace MediaFixtures;

namespace {

// Every frame has its own flat colour: red steps by 8 per frame, so a picture
// tells which source frame it came from.
QString colourPerFrame(int fps, double seconds)
{
    return QStringLiteral("color=c=black:s=160x120:r=%1:d=%2,format=rgb24,geq=r='mod(N*8\\,256)':g=64:b=128")
        .arg(fps)
        .arg(seconds);
}

// Frames in the file, as ffprobe counts them by decoding.
int countFrames(const QString& file)
{
    QByteArray out;
    if (!TestEnv::runTool(QStringLiteral("ffprobe"),
                          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                           QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                           QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"),
                           QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), file},
                          &out))
        return -1;
    // A transport stream lists its streams twice, once in its program.
    return out.split('\n').value(0).trimmed().toInt();
}

// The red of the centre of the file's `n`th picture in decoding order, as the ffmpeg program decodes it.
int redOfPicture(const QString& file, int n)
{
    QByteArray rgb;
    if (!TestEnv::runTool(QStringLiteral("ffmpeg"),
                          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                           QStringLiteral("-vf"), QStringLiteral("select=eq(n\\,%1),scale=160:120").arg(n),
                           QStringLiteral("-vsync"), QStringLiteral("passthrough"),
                           QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
                           QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"),
                           QStringLiteral("-")},
                          &rgb) ||
        rgb.size() != 160 * 120 * 3)
        return -1;
    return quint8(rgb.at((60 * 160 + 80) * 3));
}

// Runs one conversion with a catalogue profile, as the window does for a
// source of this rate and size; `frameRateMilli` > 0 stands for the user's choice.
struct Converted
{
    int status = 0;
    QString error;
    bool rateLowered = false;
    double askedFps = 0;
    double writtenFps = 0;
};

Converted convertWithProfile(const QString& id, const QString& input, const QString& output, double sourceFps,
                             QSize sourceSize, int frameRateMilli = 0)
{
    Converted result;
    const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(id);
    EncodeSource source;
    source.frameRate = sourceFps;
    source.size = sourceSize;
    EncodeInfo info;
    if (!profile.isValid() || !buildEncodeInfo(profile, source, &info)) {
        result.error = QStringLiteral("no profile %1").arg(id);
        return result;
    }
    if (frameRateMilli > 0)
        info.frameRate = frameRateMilli;
    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&info);
    transcoder.SetDeviceProfile(id.toLatin1().constData());
    transcoder.AddInputFile(QFile::encodeName(input).constData());
    result.status = transcoder.Transcode(QFile::encodeName(output).constData());
    result.error = transcoder.lastError();
    result.rateLowered = transcoder.frameRateLowered(&result.askedFps, &result.writtenFps);
    return result;
}

QString tagName()
{
    return QString::fromLatin1(QTest::currentDataTag())
        .replace(QLatin1Char(' '), QLatin1Char('_'))
        .remove(QLatin1Char(':'));
}

} // namespace

// What the engine writes is what was asked, or it says why not: frame
// rates above the usual, streams without timestamps, wide DVDs, tiny files.
class TestFaithfulOutput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void highFrameRateKept_data();
    void highFrameRateKept();
    void streamWithoutTimesKeepsItsFrames_data();
    void streamWithoutTimesKeepsItsFrames();
    void dvdFollowsTheSourceShape_data();
    void dvdFollowsTheSourceShape();
    void tooShortToConvert();

private:
    QTemporaryDir m_dir;
    QString m_fast;
};

void TestFaithfulOutput::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ClipSpec shape;
    shape.width = 160;
    shape.height = 120;
    shape.fps = 150;
    shape.seconds = 1;
    shape.audio = false;
    shape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                       QStringLiteral("ultrafast")};
    m_fast = makeClip(m_dir.path(), QStringLiteral("fast.mp4"), shape);
    QVERIFY(!m_fast.isEmpty());
}

void TestFaithfulOutput::highFrameRateKept_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("askedMilli"); // 0: the profile's own rate
    QTest::addColumn<double>("fps");     // what the output has
    QTest::addColumn<bool>("lowered");   // and whether a limit forced it, and is said

    // Profiles that keep the source's rate keep 150 fps in every container.
    QTest::newRow("MP4 H.264") << "1004" << 0 << 150.0 << false;
    QTest::newRow("MKV H.264") << "1006" << 0 << 150.0 << false;
    QTest::newRow("TS H.264") << "1100" << 0 << 150.0 << false;
    QTest::newRow("AVI MPEG-4") << "1007" << 0 << 150.0 << false;
    QTest::newRow("WMV") << "1005" << 0 << 150.0 << false;
    QTest::newRow("WebM VP8") << "1021" << 0 << 150.0 << false;
    QTest::newRow("FLV") << "2400" << 0 << 150.0 << false;
    QTest::newRow("MPEG-2 asked for 150 fps") << "1013" << 150000 << 150.0 << false;
    // Where the codec or device cannot, the rate comes down, and it is said.
    QTest::newRow("MPEG-1 asked for 150 fps") << "1010" << 150000 << 60.0 << true;
    QTest::newRow("iPod asked for 150 fps") << "1802" << 150000 << 30.0 << true;
    // A disc profile asks for the disc's rate.
    QTest::newRow("DVD") << "1023" << 0 << 25.0 << false;
}

void TestFaithfulOutput::highFrameRateKept()
{
    QFETCH(QString, id);
    QFETCH(int, askedMilli);
    QFETCH(double, fps);
    QFETCH(bool, lowered);

    const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(id);
    const QString output =
        m_dir.filePath(QStringLiteral("fast_%1%2").arg(tagName(), profile.formatExtension()));
    const Converted result = convertWithProfile(id, m_fast, output, 150, QSize(160, 120), askedMilli);
    QVERIFY2(result.status == 2, qPrintable(result.error));

    // Every picture of the second is there, or as many as the lower rate holds.
    const int sourceFrames = countFrames(m_fast);
    QCOMPARE(sourceFrames, 150);
    const int frames = countFrames(output);
    QVERIFY2(std::abs(frames - fps * sourceFrames / 150.0) <= 1, qPrintable(QString::number(frames)));
    const Probed probed = probe(output);
    QVERIFY(probed.video());
    QVERIFY2(std::abs(probed.duration - 1.0) < 0.05, qPrintable(QString::number(probed.duration)));

    QCOMPARE(result.rateLowered, lowered);
    if (lowered) {
        QCOMPARE(result.askedFps, 150.0);
        QCOMPARE(std::lround(result.writtenFps * 10), std::lround(fps * 10));
    }
}

void TestFaithfulOutput::streamWithoutTimesKeepsItsFrames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("id");

    QTest::newRow("MPEG-1 to MP4") << "raw.m1v"
                                   << "mpeg1video"
                                   << "mpeg1video"
                                   << "1004";
    QTest::newRow("MPEG-1 to MPEG-1") << "raw.m1v"
                                      << "mpeg1video"
                                      << "mpeg1video"
                                      << "1010";
    QTest::newRow("MPEG-2 to AVI") << "raw.m2v"
                                   << "mpeg2video"
                                   << "mpeg2video"
                                   << "1007";
}

void TestFaithfulOutput::streamWithoutTimesKeepsItsFrames()
{
    QFETCH(QString, name);
    QFETCH(QString, encoder);
    QFETCH(QString, format);
    QFETCH(QString, id);

    // B-frames: the times guessed in decoding order run a frame late.
    const QString input = m_dir.filePath(name);
    if (!QFile::exists(input)) {
        QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                                  QStringLiteral("lavfi"), QStringLiteral("-i"), colourPerFrame(25, 2),
                                  QStringLiteral("-c:v"), encoder, QStringLiteral("-bf"), QStringLiteral("2"),
                                  QStringLiteral("-q:v"), QStringLiteral("2"), QStringLiteral("-f"), format,
                                  input}));
    }
    const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(id);
    const QString output =
        m_dir.filePath(QStringLiteral("raw_%1%2").arg(tagName(), profile.formatExtension()));
    const Converted result = convertWithProfile(id, input, output, 25, QSize(160, 120));
    QVERIFY2(result.status == 2, qPrintable(result.error));

    // As many pictures as the ffmpeg program decodes from the source, the
    // first at the start and only once: picture n is the source's picture n.
    QCOMPARE(countFrames(output), countFrames(input));
    // The first picture where the ffmpeg program's conversion into the same container puts it.
    const QString reference =
        m_dir.filePath(QStringLiteral("reference_%1%2").arg(tagName(), profile.formatExtension()));
    QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), input,
                              QStringLiteral("-frames:v"), QStringLiteral("5"), reference}));
    const Probed probed = probe(output);
    const Probed expected = probe(reference);
    QVERIFY(probed.video() && expected.video());
    QVERIFY2(std::abs(probed.video()->startTime - expected.video()->startTime) < 0.001,
             qPrintable(QStringLiteral("%1 s, expected %2 s")
                            .arg(probed.video()->startTime)
                            .arg(expected.video()->startTime)));
    for (int n : {0, 1, 2, 49}) {
        const int expected = redOfPicture(input, n);
        const int red = redOfPicture(output, n);
        QVERIFY2(expected >= 0 && std::abs(red - expected) <= 4,
                 qPrintable(QStringLiteral("picture %1: red %2, expected %3").arg(n).arg(red).arg(expected)));
    }
}

void TestFaithfulOutput::dvdFollowsTheSourceShape_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("aspect");  // the disc picture's, as ffprobe reads the stream
    QTest::addColumn<int>("titleAspect"); // in the authored title's video attributes: 0 is 4:3, 3 is 16:9

    QTest::newRow("16:9") << QSize(640, 360) << "16:9" << 3;
    QTest::newRow("4:3") << QSize(320, 240) << "4:3" << 0;
}

void TestFaithfulOutput::dvdFollowsTheSourceShape()
{
    QFETCH(QSize, size);
    QFETCH(QString, aspect);
    QFETCH(int, titleAspect);

    // One flat colour: any black row is a bar.
    ClipSpec shape;
    shape.width = size.width();
    shape.height = size.height();
    shape.seconds = 1;
    shape.videoSource = QStringLiteral("color=c=0x3366cc:s=%1x%2:r=25").arg(size.width()).arg(size.height());
    const QString input = makeClip(m_dir.path(), QStringLiteral("dvd_%1.mkv").arg(tagName()), shape);
    QVERIFY(!input.isEmpty());
    const QString output = m_dir.filePath(QStringLiteral("dvd_%1.mpg").arg(tagName()));
    const Converted result = convertWithProfile(QStringLiteral("1023"), input, output, 25, size);
    QVERIFY2(result.status == 2, qPrintable(result.error));

    const Probed probed = probe(output);
    QVERIFY(probed.video());
    QCOMPARE(probed.video()->codec, QStringLiteral("mpeg2video"));
    QCOMPARE(QSize(probed.video()->width, probed.video()->height), QSize(720, 576));
    QCOMPARE(probed.video()->displayAspect, aspect);
    // The picture fills the frame: no bars above or below.
    const Picture picture = grabPicture(output, 0.5);
    QVERIFY(!picture.isNull());
    for (int y : {4, picture.height / 2, picture.height - 5})
        QVERIFY2(picture.channel(picture.width / 2, y, 2) > 150,
                 qPrintable(QStringLiteral("row %1 is dark").arg(y)));

    // Authored as the picture is: dvdauthor marks a wide picture's title 16:9.
    DiscBurnJob job;
    DiscBurnJob::Target target;
    target.imageFile = m_dir.filePath(QStringLiteral("dvd_%1.iso").arg(tagName()));
    QVERIFY2(job.prepare(output, target, QStringLiteral("ASPECT"), 4), qPrintable(job.failureReason()));
    job.run();
    QVERIFY2(job.burnResult() == DiscBurnJob::Succeeded, qPrintable(job.failureReason()));
    const QString ifoPath = m_dir.filePath(QStringLiteral("dvd_%1.ifo").arg(tagName()));
    QVERIFY(
        DiscFixture::extractFromIso(job.writtenImage(), QStringLiteral("/VIDEO_TS/VTS_01_0.IFO"), ifoPath));
    QFile ifo(ifoPath);
    QVERIFY(ifo.open(QIODevice::ReadOnly));
    const QByteArray attributes = ifo.readAll().mid(0x200, 2);
    QCOMPARE(attributes.size(), 2);
    QCOMPARE((quint8(attributes.at(0)) >> 2) & 3, titleAspect);
}

void TestFaithfulOutput::tooShortToConvert()
{
    // Five samples: less than one frame of any sound encoder.
    const QString input = m_dir.filePath(QStringLiteral("five.wav"));
    QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                              QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=r=44100"),
                              QStringLiteral("-frames:a"), QStringLiteral("1"), QStringLiteral("-af"),
                              QStringLiteral("atrim=end_sample=5"), QStringLiteral("-c:a"),
                              QStringLiteral("pcm_s16le"), input}));
    QVERIFY(probe(input).audio());
    const QString output = m_dir.filePath(QStringLiteral("five.ac3"));
    const Converted result = convertWithProfile(QStringLiteral("1203"), input, output, 0, QSize());
    QCOMPARE(result.status, 4);
    QVERIFY2(result.error.contains(QStringLiteral("too short to convert")), qPrintable(result.error));
    QVERIFY2(!result.error.contains(QStringLiteral("section")), qPrintable(result.error));
    QVERIFY(!QFile::exists(output));
    // With the profile's 48 kHz stereo the ffmpeg program gets no frame out of it either.
    const QString reference = m_dir.filePath(QStringLiteral("five_reference.ac3"));
    QVERIFY(
        TestEnv::runTool(QStringLiteral("ffmpeg"),
                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), input,
                          QStringLiteral("-ar"), QStringLiteral("48000"), QStringLiteral("-ac"),
                          QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("ac3"), reference}));
    QCOMPARE(QFileInfo(reference).size(), 0);
}

QTEST_GUILESS_MAIN(TestFaithfulOutput)
#include "tst_faithfuloutput.moc"
