#include "engine/ffmpegplayer.h"
#include "engine/ffmpegtranscode.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/engine/transcodehelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace MediaFixtures;

namespace {

constexpr int kFps = 25;
constexpr double kSeconds = 6;

// Every frame has its own flat colour: red steps by 8 per frame, green by 48
// every 32 frames, so a picture tells which source frame it came from.
QString colourPerFrame(int width, int height, double seconds)
{
    return QStringLiteral("color=c=black:s=%1x%2:r=%3:d=%4,format=rgb24,geq=r='mod(N*8\\,256)':g='mod(floor(N/32)*48\\,256)':b=128")
        .arg(width).arg(height).arg(kFps).arg(seconds);
}

// Sound: a 50 ms beep at 0.25 s past every half second, silence between.
const QString kBeeps = QStringLiteral("aevalsrc=if(between(mod(t\\,0.5)\\,0.25\\,0.3)\\,0.8*sin(2*PI*1000*t)\\,0):s=48000:d=%1").arg(kSeconds);

// Seconds from `from` to the first beep in the file's sound, decoded from its start.
double firstBeepAfter(const QString& file, double from)
{
    QByteArray pcm;
    if (!TestEnv::runTool(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                                                    QStringLiteral("-vn"), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                                                    QStringLiteral("48000"), QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")}, &pcm))
        return -1;
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    for (qsizetype i = qsizetype(from * 48000); i < count; ++i) {
        if (std::abs(int(samples[i])) > 8000)
            return i / 48000.0 - from;
    }
    return -1;
}

// Mean of one colour channel over the picture's centre.
double centreMean(const Picture& picture, int c)
{
    double sum = 0;
    int n = 0;
    for (int y = picture.height / 2 - 20; y < picture.height / 2 + 20; ++y) {
        for (int x = picture.width / 2 - 20; x < picture.width / 2 + 20; ++x, ++n)
            sum += picture.channel(x, y, c);
    }
    return sum / n;
}

QStringList args(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* a : list)
        out << QString::fromLatin1(a);
    return out;
}

} // namespace

class TestSections : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startsExactlyInEveryContainer_data();
    void startsExactlyInEveryContainer();
    void sectionWithoutPictureFails();
    void lengthMeasuredWhereTheContainerGuesses_data();
    void lengthMeasuredWhereTheContainerGuesses();

private:
    QString source(const QString& name);
    QTemporaryDir m_dir;
    QHash<QString, QString> m_sources;
};

void TestSections::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Sources are made on first use: each row needs only its own.
QString TestSections::source(const QString& name)
{
    if (m_sources.contains(name))
        return m_sources.value(name);
    static const QHash<QString, QStringList> encodings = {
        {QStringLiteral("clip.mp4"), args({"-c:v", "libx264", "-g", "50", "-sc_threshold", "0", "-c:a", "aac"})},
        {QStringLiteral("clip.mkv"), args({"-c:v", "libx264", "-g", "50", "-sc_threshold", "0", "-c:a", "aac"})},
        {QStringLiteral("clip.ts"), args({"-c:v", "libx264", "-g", "50", "-keyint_min", "50", "-sc_threshold", "0", "-c:a", "aac"})},
        {QStringLiteral("onekey.ts"), args({"-c:v", "libx264", "-g", "1000", "-keyint_min", "1000", "-sc_threshold", "0", "-c:a", "aac"})},
        {QStringLiteral("clip.m2ts"), args({"-c:v", "libx264", "-g", "50", "-keyint_min", "50", "-sc_threshold", "0", "-c:a", "ac3"})},
        {QStringLiteral("clip.mpg"), args({"-vf", "noise=alls=40:allf=t", "-c:v", "mpeg2video", "-g", "50", "-bf", "2", "-b:v", "2M", "-c:a", "mp2"})},
        {QStringLiteral("clip.avi"), args({"-c:v", "mpeg4", "-g", "50", "-q:v", "3", "-c:a", "libmp3lame"})},
        {QStringLiteral("clip.webm"), args({"-c:v", "libvpx", "-g", "50", "-b:v", "500k", "-c:a", "libvorbis"})},
    };
    ClipSpec shape;
    shape.width = 160;
    shape.height = 120;
    shape.fps = kFps;
    shape.seconds = kSeconds;
    shape.videoSource = colourPerFrame(shape.width, shape.height, kSeconds);
    shape.audio = false;
    shape.extraArgs = QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), kBeeps} + encodings.value(name);
    const QString path = makeClip(m_dir.path(), name, shape);
    m_sources.insert(name, path);
    return path;
}

void TestSections::startsExactlyInEveryContainer_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("msStart");
    QTest::addColumn<int>("msEnd");

    // Key frames every 2 s (one frame in mid-way sections), or only the first.
    QTest::newRow("mp4") << "clip.mp4" << 2600 << 4000;
    QTest::newRow("mkv") << "clip.mkv" << 3000 << 4400;
    QTest::newRow("ts") << "clip.ts" << 2600 << 4000;
    QTest::newRow("ts without key frame in the section") << "clip.ts" << 2600 << 3920;
    QTest::newRow("ts with a single key frame") << "onekey.ts" << 2600 << 4000;
    // The sound starts before the first picture, which B-frames delay.
    QTest::newRow("ts starting mid-frame") << "clip.ts" << 2500 << 4000;
    QTest::newRow("m2ts starting mid-frame") << "clip.m2ts" << 2500 << 4000;
    QTest::newRow("mkv starting mid-frame") << "clip.mkv" << 2500 << 4000;
    QTest::newRow("m2ts") << "clip.m2ts" << 3000 << 4400;
    QTest::newRow("mpg") << "clip.mpg" << 2600 << 4000;
    QTest::newRow("avi") << "clip.avi" << 2600 << 4000;
    QTest::newRow("webm") << "clip.webm" << 3000 << 4400;
}

void TestSections::startsExactlyInEveryContainer()
{
    QFETCH(QString, source);
    QFETCH(int, msStart);
    QFETCH(int, msEnd);
    const QString input = this->source(source);
    QVERIFY(!input.isEmpty());

    EncodeInfo info = makeEncodeInfo("havc", "aac", 160, 120, kFps * 1000, 48000, 1);
    info.videoBitrate = 1000000;
    info.msStart = msStart;
    info.msEnd = msEnd;
    const QString out = m_dir.filePath(QStringLiteral("%1.mp4").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
    QString error;
    QCOMPARE(convertFile(input, out, info, {}, &error), 2);

    const Probed probed = probe(out);
    QVERIFY(probed.video() && probed.audio());
    const double section = (msEnd - msStart) / 1000.0;
    const double frame = 1.0 / kFps;
    QVERIFY2(std::abs(probed.video()->duration - section) <= frame + 0.001, qPrintable(QString::number(probed.video()->duration)));
    QVERIFY2(std::abs(probed.audio()->duration - section) <= frame, qPrintable(QString::number(probed.audio()->duration)));
    QVERIFY2(std::abs(probed.audio()->startTime - probed.video()->startTime) < 0.03,
             qPrintable(QStringLiteral("%1 %2").arg(probed.audio()->startTime).arg(probed.video()->startTime)));

    // The first picture is the source's at the start time, as the ffmpeg
    // program decodes it; the frame colours tell neighbours apart.
    const Picture first = grabPicture(out, 0);
    const Picture reference = decodePictureAt(input, msStart / 1000.0);
    QVERIFY(!first.isNull() && !reference.isNull());
    for (int c = 0; c < 3; ++c)
        QVERIFY2(std::abs(centreMean(first, c) - centreMean(reference, c)) <= 3,
                 qPrintable(QStringLiteral("channel %1: %2, expected %3").arg(c).arg(centreMean(first, c)).arg(centreMean(reference, c))));
    // And the sound starts with it: the first beep comes as long after the
    // start as in the source.
    // The ffmpeg program decodes a transport or program stream's sound alone
    // from the sound's own start; the section counts from the first picture.
    const Probed original = probe(input);
    QVERIFY(original.video() && original.audio());
    const bool mpegStream = original.format.contains(QLatin1String("mpegts")) || original.format == QLatin1String("mpeg");
    const double lead = mpegStream ? original.video()->startTime - original.audio()->startTime : 0;
    const double beep = firstBeepAfter(out, 0);
    const double sourceBeep = firstBeepAfter(input, msStart / 1000.0 + lead);
    QVERIFY2(beep >= 0 && std::abs(beep - sourceBeep) < 0.015, qPrintable(QStringLiteral("%1 s, expected %2 s").arg(beep).arg(sourceBeep)));
    QVERIFY(noPartialFiles(m_dir.path()));
}

void TestSections::sectionWithoutPictureFails()
{
    // Pictures for 2 s, sound for 6 s: a section after 2 s holds no picture.
    ClipSpec shape;
    shape.width = 160;
    shape.height = 120;
    shape.seconds = kSeconds;
    shape.videoSource = colourPerFrame(160, 120, 2);
    shape.extraArgs = args({"-c:v", "libx264", "-c:a", "aac"});
    const QString input = makeClip(m_dir.path(), QStringLiteral("shortvideo.mkv"), shape);
    QVERIFY(!input.isEmpty());
    EncodeInfo info = makeEncodeInfo("havc", "aac", 160, 120, kFps * 1000, 48000, 2);
    info.msStart = 3000;
    info.msEnd = 4000;
    const QString out = m_dir.filePath(QStringLiteral("nopicture.mp4"));
    QString error;
    QCOMPARE(convertFile(input, out, info, {}, &error), 4);
    QVERIFY2(error.contains(QStringLiteral("no picture")), qPrintable(error));
    QVERIFY(!QFile::exists(out));
    QVERIFY(noPartialFiles(m_dir.path()));
}

void TestSections::lengthMeasuredWhereTheContainerGuesses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("make");       // ffmpeg arguments before the output
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("videoEncoder");
    QTest::addColumn<QString>("audioEncoder");
    QTest::addColumn<QString>("outputExtension");

    // Quiet tone, then loud noise: a variable bit rate that a guess from the
    // first frames gets wrong, and no table of contents to tell better.
    QTest::newRow("VBR MP3 without header") << "vbr.mp3"
        << args({"-f", "lavfi", "-i", "sine=f=440:d=5", "-f", "lavfi", "-i", "anoisesrc=d=5.03", "-filter_complex",
                 "[0][1]concat=v=0:a=1", "-c:a", "libmp3lame", "-q:a", "2", "-write_xing", "0"})
        << 10.03 << "" << "mp3" << "mp3";
    QTest::newRow("raw H.264") << "raw.h264"
        << args({"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=4", "-c:v", "libx264", "-preset", "ultrafast", "-f", "h264"})
        << 4.0 << "havc" << "" << "mp4";
}

void TestSections::lengthMeasuredWhereTheContainerGuesses()
{
    QFETCH(QString, name);
    QFETCH(QStringList, make);
    QFETCH(double, seconds);
    QFETCH(QString, videoEncoder);
    QFETCH(QString, audioEncoder);
    QFETCH(QString, outputExtension);
    const QString input = m_dir.filePath(name);
    QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")}
                                                          + make + QStringList{input}));

    CffmpegPlayer* player = FFP_GetPlayer();
    QVERIFY(player->OpenFile(QFile::encodeName(input).constData()));
    FileInfo info;
    QVERIFY(player->GetFileInfo(&info));
    player->CloseFile();
    // Within one MP3 frame (26 ms) or one picture (40 ms).
    QVERIFY2(std::abs(info.duration / 1000.0 - seconds) < 0.045, qPrintable(QString::number(info.duration)));
    QVERIFY(info.videoBitrate > 0 || info.audioBitrate > 0);

    // The job list's section ends at the probed length: all of the file is converted.
    EncodeInfo encode = makeEncodeInfo(videoEncoder.toLatin1().constData(), audioEncoder.toLatin1().constData(),
                                       videoEncoder.isEmpty() ? 0 : 320, videoEncoder.isEmpty() ? 0 : 240, videoEncoder.isEmpty() ? 0 : 25000,
                                       videoEncoder.isEmpty() ? 44100 : 0, videoEncoder.isEmpty() ? 1 : 0);
    encode.msStart = 0;
    encode.msEnd = qint64(info.duration);
    const QString out = m_dir.filePath(QStringLiteral("measured_%1.%2").arg(QFileInfo(name).completeBaseName(), outputExtension));
    QString error;
    QCOMPARE(convertFile(input, out, encode, {}, &error), 2);
    const Probed probed = probe(out);
    QVERIFY2(std::abs(probed.duration - seconds) < 0.1, qPrintable(QString::number(probed.duration)));
}

QTEST_GUILESS_MAIN(TestSections)
#include "tst_sections.moc"
