/*
 * Tests the transcoding engine end to end. initTestCase writes two source clips into a temporary
 * folder. Each test converts one of them, either through the convertFile helper or by driving a
 * CFFmpegTranscode directly, and reads the output back with probe, grabPicture or splitDpg. Every
 * test relies on m_clip and m_longClip, so initTestCase must succeed first. Status codes are
 * compared as plain numbers: 2 after a finished conversion, 3 after a stop and 4 after a failure.
 * Several tests also check the shared folder with noPartialFiles after converting.
 */
#include "engine/ffmpegtranscode.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/engine/transcodehelpers.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using namespace MediaFixtures;

class TestTranscoder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void containersAndEncoders_data();
    void containersAndEncoders();
    void keepsSourceValuesWhenZero();
    void fitsPictureWithoutStretching();
    void rotatedClipComesOutUpright();
    void lateVideoStaysInSync();
    void dvdStreamIsAcceptedByAuthoring();
    void dpgForHandheld();
    void stopLeavesNoFile_data();
    void stopLeavesNoFile();
    void badInputsFailWithoutFile_data();
    void badInputsFailWithoutFile();
    void reusedTranscoderDropsOldFilters();

private:
    // Holds every clip and output of the run until the test object is destroyed; each test writes
    // under its own file names here.
    QTemporaryDir m_dir;
    QString m_clip;        // 320x240, 25 fps, 3 s, H.264 + AAC stereo 44.1 kHz
    QString m_longClip;    // long enough to be stopped half-way
};

void TestTranscoder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ClipSpec clipShape;
    clipShape.seconds = 3;
    clipShape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                      QStringLiteral("-c:a"), QStringLiteral("aac")};
    m_clip = makeClip(m_dir.path(), QStringLiteral("clip.mp4"), clipShape);
    QVERIFY(!m_clip.isEmpty());
    // The same spec is reused, so the long clip keeps the H.264 and AAC arguments and differs only
    // in being 640x480 and 60 s long.
    clipShape.width = 640;
    clipShape.height = 480;
    clipShape.seconds = 60;
    m_longClip = makeClip(m_dir.path(), QStringLiteral("long.mp4"), clipShape);
    QVERIFY(!m_longClip.isEmpty());
}

void TestTranscoder::containersAndEncoders_data()
{
    // Rows with an empty videoEncoder and zero picture values make audio-only files; expectTag,
    // where set, is compared with the video stream's codec tag.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("videoEncoder");
    QTest::addColumn<QString>("audioEncoder");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fpsMilli");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("expectVideo");   // empty: no video stream expected
    QTest::addColumn<QString>("expectAudio");
    QTest::addColumn<QString>("expectTag");     // empty: not checked

    // Encoder names are the engine's own, not the codec names probe reports: this row passes havc
    // and expects an h264 stream.
    QTest::newRow("mp4 h264 aac") << "mp4" << "havc" << "libvo_aacenc" << 320 << 240 << 25000 << 44100 << 2 << "h264" << "aac" << "";
    QTest::newRow("mp4 m264 at 29.97") << "mp4" << "m264" << "aac" << 352 << 288 << 29970 << 48000 << 2 << "h264" << "aac" << "";
    QTest::newRow("mov hevc hvc1") << "mov" << "HVC1" << "aac" << 320 << 240 << 25000 << 44100 << 2 << "hevc" << "aac" << "hvc1";
    QTest::newRow("m4v mpeg4") << "m4v" << "mp4v" << "aac" << 320 << 240 << 25000 << 44100 << 2 << "mpeg4" << "aac" << "mp4v";
    QTest::newRow("avi divx mp3") << "avi" << "divx" << "mp3" << 320 << 240 << 25000 << 44100 << 2 << "mpeg4" << "mp3" << "DIVX";
    QTest::newRow("avi xvid") << "avi" << "xvid" << "mp3" << 320 << 240 << 25000 << 44100 << 2 << "mpeg4" << "mp3" << "XVID";
    QTest::newRow("avi mp43") << "avi" << "mp43" << "mp3" << 320 << 240 << 25000 << 22050 << 1 << "msmpeg4v3" << "mp3" << "";
    QTest::newRow("mpg mpeg2") << "mpg" << "mp2v" << "mp2" << 720 << 576 << 25000 << 48000 << 2 << "mpeg2video" << "mp2" << "";
    QTest::newRow("mpg mpeg1") << "mpg" << "mpeg1video" << "mp2" << 352 << 288 << 25000 << 44100 << 2 << "mpeg1video" << "mp2" << "";
    QTest::newRow("flv") << "flv" << "flv1" << "mp3" << 320 << 240 << 25000 << 44100 << 2 << "flv1" << "mp3" << "";
    QTest::newRow("webm vp8") << "webm" << "vp8" << "vorbis" << 320 << 240 << 25000 << 48000 << 2 << "vp8" << "vorbis" << "";
    QTest::newRow("mkv h264 ac3") << "mkv" << "h264" << "ac3" << 320 << 240 << 25000 << 48000 << 2 << "h264" << "ac3" << "";
    // The two wmv rows pass different encoder names and both expect wmv2 video with wmav2 audio.
    QTest::newRow("wmv wmv3 wma9") << "wmv" << "wmv3" << "WMA9" << 320 << 240 << 25000 << 44100 << 2 << "wmv2" << "wmav2" << "";
    QTest::newRow("wmv vc1 wma8") << "wmv" << "vc1" << "WMA8" << 320 << 240 << 25000 << 44100 << 2 << "wmv2" << "wmav2" << "";
    QTest::newRow("3gp h263 standard") << "3gp" << "h263" << "aac" << 176 << 144 << 15000 << 22050 << 1 << "h263" << "aac" << "";
    // At 320x240 this 3gp row is checked for the 352x288 size in containersAndEncoders, while the
    // mkv row below keeps 320x240.
    QTest::newRow("3gp h263 odd size") << "3gp" << "h263" << "aac" << 320 << 240 << 15000 << 22050 << 1 << "h263" << "aac" << "";
    QTest::newRow("mkv h263 odd size") << "mkv" << "h263" << "mp3" << 320 << 240 << 25000 << 44100 << 2 << "h263" << "mp3" << "";
    QTest::newRow("trp mpegts") << "trp" << "h264" << "aac" << 320 << 240 << 25000 << 48000 << 2 << "h264" << "aac" << "";
    QTest::newRow("vob") << "vob" << "mp2v" << "ac3" << 720 << 576 << 25000 << 48000 << 2 << "mpeg2video" << "ac3" << "";
    QTest::newRow("dv") << "dv" << "dvvideo" << "pcm_s16le" << 720 << 576 << 25000 << 44100 << 1 << "dvvideo" << "pcm_s16le" << "";
    QTest::newRow("ogg theora") << "ogv" << "theora" << "vorbis" << 320 << 240 << 25000 << 44100 << 2 << "theora" << "vorbis" << "";
    QTest::newRow("m4a audio") << "m4a" << "" << "aac" << 0 << 0 << 0 << 44100 << 2 << "" << "aac" << "";
    QTest::newRow("m4r ringtone") << "m4r" << "" << "aac" << 0 << 0 << 0 << 44100 << 2 << "" << "aac" << "";
    QTest::newRow("mp3 audio") << "mp3" << "" << "mp3" << 0 << 0 << 0 << 32000 << 1 << "" << "mp3" << "";
    QTest::newRow("wav audio") << "wav" << "" << "pcm_s16le" << 0 << 0 << 0 << 22050 << 2 << "" << "pcm_s16le" << "";
    QTest::newRow("wma audio") << "wma" << "" << "wma8" << 0 << 0 << 0 << 44100 << 2 << "" << "wmav2" << "";
    QTest::newRow("aac audio") << "aac" << "" << "aac" << 0 << 0 << 0 << 48000 << 2 << "" << "aac" << "";
    QTest::newRow("ac3 audio") << "ac3" << "" << "ac3" << 0 << 0 << 0 << 48000 << 2 << "" << "ac3" << "";
    QTest::newRow("flac audio") << "flac" << "" << "flac" << 0 << 0 << 0 << 44100 << 2 << "" << "flac" << "";
    // Asking for video in an audio-only container must drop the video and still give mp3 audio.
    QTest::newRow("video profile keeps only audio of mp3") << "mp3" << "havc" << "mp3" << 320 << 240 << 25000 << 44100 << 2 << "" << "mp3" << "";
}

void TestTranscoder::containersAndEncoders()
{
    QFETCH(QString, extension);
    QFETCH(QString, videoEncoder);
    QFETCH(QString, audioEncoder);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fpsMilli);
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(QString, expectVideo);
    QFETCH(QString, expectAudio);
    QFETCH(QString, expectTag);

    // makeEncodeInfo takes C strings, so the QString columns become Latin-1 bytes; an empty column
    // gives an empty name.
    EncodeInfo info = makeEncodeInfo(videoEncoder.toLatin1().constData(), audioEncoder.toLatin1().constData(), width, height,
                                     fpsMilli, sampleRate, channels);
    // Converting only 500 to 1700 ms gives a 1.2 s result, which the duration check allows between
    // 1.0 and 1.45 s.
    info.msStart = 500;
    info.msEnd = 1700;
    // The row's data tag names the output with spaces made underscores, so row "mp4 h264 aac"
    // writes out_mp4_h264_aac.mp4.
    const QString out = m_dir.filePath(QStringLiteral("out_%1.%2").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')), extension));
    QString error;
    // The empty setup argument adds no filters, and on success error must stay empty.
    QCOMPARE(convertFile(m_clip, out, info, {}, &error), 2);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const Probed probed = probe(out);
    QVERIFY(probed.ok);
    QCOMPARE(probed.duration > 1.0 && probed.duration < 1.45, true);
    if (expectVideo.isEmpty()) {
        QVERIFY(!probed.video());
    } else {
        QVERIFY(probed.video());
        QCOMPARE(probed.video()->codec, expectVideo);
        // H.263 in 3GP allows only its standard frames: 320x240 goes into 352x288.
        const bool h263Fit = extension == QLatin1String("3gp") && width == 320;
        QCOMPARE(probed.video()->width, h263Fit ? 352 : width);
        QCOMPARE(probed.video()->height, h263Fit ? 288 : height);
        // fpsMilli counts frames per thousand seconds: 29970 must come out within 0.05 of 29.97
        // fps.
        QVERIFY2(qAbs(probed.video()->fps - fpsMilli / 1000.0) < 0.05, qPrintable(QString::number(probed.video()->fps)));
        if (!expectTag.isEmpty())
            QCOMPARE(probed.video()->tag, expectTag);
    }
    QVERIFY(probed.audio());
    QCOMPARE(probed.audio()->codec, expectAudio);
    if (extension != QLatin1String("dv")) {
        QCOMPARE(probed.audio()->sampleRate, sampleRate);
        QCOMPARE(probed.audio()->channels, channels);
    } else {
        // DV carries only 48 kHz stereo.
        QCOMPARE(probed.audio()->sampleRate, 48000);
        QCOMPARE(probed.audio()->channels, 2);
    }
    QVERIFY(noPartialFiles(m_dir.path()));
}

void TestTranscoder::keepsSourceValuesWhenZero()
{
    // Only encoder names are given, so every other field comes from makeEncodeInfo's defaults;
    // each check expects the 3 s, 320x240, 25 fps, 44.1 kHz stereo source value.
    const EncodeInfo info = makeEncodeInfo("h264", "aac");
    const QString out = m_dir.filePath(QStringLiteral("keep.mp4"));
    QCOMPARE(convertFile(m_clip, out, info), 2);
    const Probed probed = probe(out);
    QVERIFY(probed.video() && probed.audio());
    QCOMPARE(probed.video()->width, 320);
    QCOMPARE(probed.video()->height, 240);
    QVERIFY(qAbs(probed.video()->fps - 25) < 0.05);
    QCOMPARE(probed.audio()->sampleRate, 44100);
    QCOMPARE(probed.audio()->channels, 2);
    QVERIFY(qAbs(probed.duration - 3.0) < 0.15);
}

void TestTranscoder::fitsPictureWithoutStretching()
{
    // A 4:3 picture in a 16:9 frame gets bars left and right, not a stretch.
    ClipSpec clipShape;
    // White picture and no audio, so any dark sample can only be padding.
    clipShape.audio = false;
    clipShape.videoSource = QStringLiteral("color=c=white:size=320x240:rate=25");
    const QString white = makeClip(m_dir.path(), QStringLiteral("white.mp4"), clipShape);
    QVERIFY(!white.isEmpty());
    const QString out = m_dir.filePath(QStringLiteral("pillarbox.mp4"));
    // Scaling 320x240 to fill the 360 px height gives 480x360, which leaves (640 - 480) / 2 = 80
    // px of bar on each side.
    QCOMPARE(convertFile(white, out, makeEncodeInfo("h264", "aac", 640, 360, 25000)), 2);
    const Picture picture = grabPicture(out);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.width, 640);
    QCOMPARE(picture.height, 360);
    // The channel-1 value is read at each point: low in a bar, high in the white picture.
    QVERIFY(picture.channel(20, 180, 1) < 30);       // bar
    QVERIFY(picture.channel(320, 180, 1) > 220);     // picture
    QVERIFY(picture.channel(320, 5, 1) > 220);       // full height: no bars above
    const int edge = 80 - 2;                          // 240 px picture width scaled to 480, centred
    // These probes sit 4 px inside the bar (x = 74) and 6 px inside the picture (x = 86), so
    // scaler rounding at x = 80 cannot tip either one.
    QVERIFY(picture.channel(edge - 4, 180, 1) < 30);
    QVERIFY(picture.channel(edge + 8, 180, 1) > 220);
}

void TestTranscoder::rotatedClipComesOutUpright()
{
    ClipSpec clipShape;
    clipShape.audio = false;
    // The clip carries a 90 degree rotation; the output must store the turned picture, so width
    // and height come out swapped as 240x320.
    clipShape.rotation = 90;
    clipShape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast")};
    const QString phone = makeClip(m_dir.path(), QStringLiteral("phone.mp4"), clipShape);
    QVERIFY(!phone.isEmpty());
    const QString out = m_dir.filePath(QStringLiteral("upright.mkv"));
    QCOMPARE(convertFile(phone, out, makeEncodeInfo("h264", "aac")), 2);
    const Probed probed = probe(out);
    QVERIFY(probed.video());
    QCOMPARE(probed.video()->width, 240);
    QCOMPARE(probed.video()->height, 320);
}

void TestTranscoder::lateVideoStaysInSync()
{
    // The picture starts half a second after the sound: red until 1.5 s, then blue.
    const QString late = m_dir.filePath(QStringLiteral("late.mkv"));
    // -itsoffset 0.5 delays the two-second red-then-blue video. In the source, red therefore
    // covers 0.5 to 1.5 s and blue 1.5 to 2.5 s, while the 2.5 s sine starts at 0.
    QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"), {
        QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-itsoffset"), QStringLiteral("0.5"),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("color=c=red:size=320x240:rate=25:duration=1[a];color=c=blue:size=320x240:rate=25:duration=1[b];[a][b]concat=n=2"),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=sample_rate=44100:duration=2.5"),
        QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-c:a"), QStringLiteral("aac"), late}));
    // Each case gives a section start in ms, a time in the output and the expected red level. With
    // start 1000, output 0.3 s is source 1.3 s, still red, and 0.7 s is source 1.7 s, blue. A
    // conversion that dropped the half-second offset would show blue at 1.2 s in the first case.
    const struct { qint64 start; double at; int red; } cases[] = {{0, 1.2, 255}, {0, 1.8, 0}, {1000, 0.3, 255}, {1000, 0.7, 0}};
    for (const auto& c : cases) {
        EncodeInfo info = makeEncodeInfo("h264", "aac");
        info.msStart = c.start;
        const QString out = m_dir.filePath(QStringLiteral("sync-%1-%2.mp4").arg(c.start).arg(c.at));
        QCOMPARE(convertFile(late, out, info), 2);
        const Picture p = grabPicture(out, c.at);
        // Channel 0 at the frame centre must be within 60 of the expected value, and the message
        // names the failing case.
        QVERIFY2(qAbs(p.channel(160, 120, 0) - c.red) < 60, qPrintable(QStringLiteral("start %1 at %2").arg(c.start).arg(c.at)));
    }
}

void TestTranscoder::dvdStreamIsAcceptedByAuthoring()
{
    EncodeInfo info = makeEncodeInfo("mpeg2video", "ac3", 720, 576, 25000, 48000, 2);
    // With dvd set, the 720x576 MPEG-2 stream is expected to carry a 4:3 display aspect, checked
    // below.
    info.dvd = 1;
    const QString out = m_dir.filePath(QStringLiteral("dvd.mpg"));
    QCOMPARE(convertFile(m_clip, out, info), 2);
    const Probed probed = probe(out);
    QVERIFY(probed.video() && probed.audio());
    QCOMPARE(probed.video()->codec, QStringLiteral("mpeg2video"));
    QCOMPARE(probed.video()->width, 720);
    QCOMPARE(probed.video()->height, 576);
    QCOMPARE(probed.video()->displayAspect, QStringLiteral("4:3"));
    QCOMPARE(probed.audio()->codec, QStringLiteral("ac3"));
    QCOMPARE(probed.audio()->sampleRate, 48000);

    // The stream checks above run even without dvdauthor; only the authoring part is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("dvdauthor")).isEmpty())
        QSKIP("dvdauthor is not installed");
    const QString disc = m_dir.filePath(QStringLiteral("disc"));
    // dvdauthor reads VIDEO_FORMAT for the disc's norm; the variable stays set for the rest of
    // this process.
    qputenv("VIDEO_FORMAT", "PAL");
    // The first call adds the file as a title and the second writes the disc's table of contents;
    // after that, the first title set's VOB must exist.
    QVERIFY(TestEnv::runTool(QStringLiteral("dvdauthor"), {QStringLiteral("-o"), disc, QStringLiteral("-t"), out}));
    QVERIFY(TestEnv::runTool(QStringLiteral("dvdauthor"), {QStringLiteral("-o"), disc, QStringLiteral("-T")}));
    QVERIFY(QFile::exists(disc + QStringLiteral("/VIDEO_TS/VTS_01_1.VOB")));
}

void TestTranscoder::dpgForHandheld()
{
    // At 24 fps a section ending at 2000 ms spans 2 s, so splitDpg must report 48 frames.
    EncodeInfo info = makeEncodeInfo("mpeg1video", "mp2", 256, 192, 24000, 32000, 2);
    info.msEnd = 2000;
    const QString out = m_dir.filePath(QStringLiteral("handheld.dpg"));
    QCOMPARE(convertFile(m_clip, out, info), 2);
    // Given the folder, splitDpg returns the video and audio streams as separate files, which are
    // probed one by one.
    const DpgStreams streams = splitDpg(out, m_dir.path());
    QCOMPARE(streams.frames, 48);
    QCOMPARE(streams.fps, 24);
    QCOMPARE(streams.sampleRate, 32000);
    const Probed video = probe(streams.video);
    QVERIFY(video.video());
    QCOMPARE(video.video()->codec, QStringLiteral("mpeg1video"));
    QCOMPARE(video.video()->width, 256);
    QCOMPARE(video.video()->height, 192);
    const Probed audio = probe(streams.audio);
    QVERIFY(audio.audio());
    QCOMPARE(audio.audio()->codec, QStringLiteral("mp2"));
    QCOMPARE(audio.audio()->sampleRate, 32000);
}

void TestTranscoder::stopLeavesNoFile_data()
{
    QTest::addColumn<QString>("videoEncoder");
    QTest::addColumn<QString>("extension");
    QTest::newRow("H.264") << "h264" << "mp4";
    // The AV1 encoder holds many pictures when it is stopped.
    QTest::newRow("AV1") << "av1" << "mkv";
}

void TestTranscoder::stopLeavesNoFile()
{
    QFETCH(QString, videoEncoder);
    QFETCH(QString, extension);
    const QString out = m_dir.filePath(QStringLiteral("stopped.") + extension);
    // The transcoder is driven directly rather than through convertFile, so it can be stopped from
    // this thread while Transcode runs on another.
    CFFmpegTranscode transcoder;
    const EncodeInfo info =
        makeEncodeInfo(videoEncoder.toLatin1().constData(), "aac", 640, 480, 25000, 44100, 2);
    // SetEncodeInfo gets a pointer to the local info, which must stay alive until the worker is
    // joined.
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(m_longClip).constData());
    std::thread worker([&] { transcoder.Transcode(QFile::encodeName(out).constData()); });
    // Waits up to 60 s for more than 10 encoded frames, so the stop lands mid-run and the progress
    // read next lies strictly between 0 and 1.
    QTRY_VERIFY_WITH_TIMEOUT(transcoder.GetFrameNumber() > 10, 60000);
    double progress = 0;
    double other = 0;
    transcoder.GetEncodePrg(progress, other);
    QVERIFY(progress > 0 && progress < 1);
    // The stop comes from this thread, and the join happens before the status is read, so
    // Transcode has returned by then.
    transcoder.StopTranscode();
    worker.join();
    // 3 is the stopped status, apart from 2 for done and 4 for failure, and the half-written
    // output must be gone.
    QCOMPARE(transcoder.GetLastConvertStatus(), 3);
    QVERIFY(!QFile::exists(out));
    QVERIFY(noPartialFiles(m_dir.path()));
}

void TestTranscoder::badInputsFailWithoutFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not media") << "text";
    QTest::newRow("zero bytes") << "empty";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("missing input") << "missing";
    QTest::newRow("no encoder for name") << "ape";
    QTest::newRow("unknown encoder name") << "nonsense";
    QTest::newRow("unwritable output") << "unwritable";
    QTest::newRow("missing subtitle file") << "subtitle";
    QTest::newRow("missing watermark image") << "watermark";
    QTest::newRow("section after the end") << "section";
    QTest::newRow("unknown container") << "container";
}

void TestTranscoder::badInputsFailWithoutFile()
{
    QFETCH(QString, kind);
    QString input = m_clip;
    QString out = m_dir.filePath(QStringLiteral("bad_%1.mp4").arg(kind));
    EncodeInfo info = makeEncodeInfo("h264", "aac");
    // Stays empty except in the subtitle and watermark cases, which use it to add a filter
    // pointing at a file that does not exist.
    std::function<void(CFFmpegTranscode&)> setup;
    if (kind == QLatin1String("text")) {
        input = m_dir.filePath(QStringLiteral("notes.mp4"));
        QFile f(input);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 200 copies of a 20-byte line give 4000 bytes of text behind an .mp4 name.
        f.write(QByteArray("this is not a video\n").repeated(200));
    } else if (kind == QLatin1String("empty")) {
        input = m_dir.filePath(QStringLiteral("empty.avi"));
        QFile f(input);
        // Opening write-only creates the file, and nothing is written, so it has zero bytes.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("truncated")) {
        QFile src(m_clip);
        QVERIFY(src.open(QIODevice::ReadOnly));
        input = m_dir.filePath(QStringLiteral("truncated.mp4"));
        QFile f(input);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Keeps only the first third of the clip's bytes.
        f.write(src.read(src.size() / 3));
    } else if (kind == QLatin1String("missing")) {
        input = m_dir.filePath(QStringLiteral("nothing-here.mp4"));
    } else if (kind == QLatin1String("ape")) {
        out = m_dir.filePath(QStringLiteral("bad_ape.mka"));
        // An empty video name with an ape audio name into .mka; this row expects no encoder to be
        // found for that name.
        info = makeEncodeInfo("", "ape");
    } else if (kind == QLatin1String("nonsense")) {
        info = makeEncodeInfo("nonsense", "aac");
    } else if (kind == QLatin1String("unwritable")) {
        // A path below a regular file, where no output can be created.
        out = m_clip + QStringLiteral("/inside-a-file.mp4");
    } else if (kind == QLatin1String("subtitle")) {
        setup = [this](CFFmpegTranscode& t) {
            t.SetSubtitleFilter(0, QFile::encodeName(m_dir.filePath(QStringLiteral("none.srt"))).constData(), "/tmp/", 1, "Sans", 20, 0, 0, 0, 0, 0);
        };
    } else if (kind == QLatin1String("watermark")) {
        setup = [this](CFFmpegTranscode& t) {
            t.SetImageWaterMarkFilter(0, QFile::encodeName(m_dir.filePath(QStringLiteral("none.png"))).constData(), 20, 20, 5, 5);
        };
    } else if (kind == QLatin1String("section")) {
        // Asks for a 10 to 12 s section of the 3 s clip.
        info.msStart = 10000;
        info.msEnd = 12000;
    } else if (kind == QLatin1String("container")) {
        // An extension that matches no known container.
        out = m_dir.filePath(QStringLiteral("bad_container.qqq"));
    }
    QString error;
    // Every kind must end with status 4, a one-line non-empty error, no output and no partial
    // files.
    QCOMPARE(convertFile(input, out, info, setup, &error), 4);
    QVERIFY(!error.isEmpty());
    QVERIFY(!error.contains(QLatin1Char('\n')));
    QVERIFY(!QFile::exists(out));
    QVERIFY(noPartialFiles(m_dir.path()));
}

void TestTranscoder::reusedTranscoderDropsOldFilters()
{
    CFFmpegTranscode transcoder;
    const EncodeInfo info = makeEncodeInfo("h264", "aac");
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(m_clip).constData());
    // The first run crops, and the probe shows a 100 px wide result.
    transcoder.SetCropFilter(0, 0, 0, 100, 80, 0, 0);
    const QString first = m_dir.filePath(QStringLiteral("reuse1.mp4"));
    QCOMPARE(transcoder.Transcode(QFile::encodeName(first).constData()), 2);
    QCOMPARE(probe(first).video()->width, 100);

    // Info and input are set again but no crop is added, so a filter kept from the first run would
    // give width 100 again.
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(m_clip).constData());
    const QString second = m_dir.filePath(QStringLiteral("reuse2.mp4"));
    QCOMPARE(transcoder.Transcode(QFile::encodeName(second).constData()), 2);
    QCOMPARE(probe(second).video()->width, 320);
    // 75 frames is 3 s at 25 fps, the count of the second run alone rather than 150 summed over
    // both runs.
    QCOMPARE(transcoder.GetFrameNumber(), 75);
}

QTEST_GUILESS_MAIN(TestTranscoder)
#include "tst_transcoder.moc"
