/*
 * Tests how CFFmpegTranscode and the convertFile helper behave in hostile or unlucky cases. These
 * include output names that are already taken or are claimed by a parallel run, inputs that are
 * not regular files, sections that hold no frame, and sources whose sound format or timestamps
 * change. A clip made once in initTestCase serves several tests; other inputs are made with the
 * ffmpeg tool through ffmpegFile or the joined helper. Runs whose result is probed expect status
 * 2, and refused runs expect status 4 together with an error text. Most tests also check with
 * noPartialFiles that no half-written file remains.
 */
#include "engine/ffmpegtranscode.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/engine/transcodehelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <thread>

using namespace MediaFixtures;

// What a hostile or unlucky user can do to a conversion: names taken while it
// runs, special files as input, sections without a frame, sources that change
// shape or jump in time. None may lose a file, hang or report a broken result.
class TestReliability : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Builds the default clip that neverReplacesAnExistingFile and parallelRunsKeepBothResults
    // reuse.
    void initTestCase();
    void neverReplacesAnExistingFile_data();
    void neverReplacesAnExistingFile();
    void parallelRunsKeepBothResults();
    void refusesSpecialFilesWithoutWaiting_data();
    void refusesSpecialFilesWithoutWaiting();
    void sectionWithoutFramesFails_data();
    void sectionWithoutFramesFails();
    void awkwardSourcesConvert_data();
    void awkwardSourcesConvert();

private:
    // Runs ffmpeg quietly with the given arguments and the output path last. Returns an empty
    // string when the tool fails.
    QString ffmpegFile(const QString& name, const QStringList& args);
    QTemporaryDir m_dir;
    QString m_clip;         // 320x240, 25 fps, 2 s, with sound
};

void TestReliability::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_clip = makeClip(m_dir.path(), QStringLiteral("clip.mkv"), ClipSpec());
    QVERIFY(!m_clip.isEmpty());
}

QString TestReliability::ffmpegFile(const QString& name, const QStringList& args)
{
    const QString path = m_dir.filePath(name);
    // -y lets ffmpeg overwrite a name without asking, which would otherwise stall the tool.
    QStringList all = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
    all << args << path;
    return TestEnv::runTool(QStringLiteral("ffmpeg"), all) ? path : QString();
}

void TestReliability::neverReplacesAnExistingFile_data()
{
    QTest::addColumn<QString>("target");        // the name given to the engine
    QTest::addColumn<QStringList>("taken");      // names that exist when the run ends
    QTest::addColumn<QString>("expected");       // where the result goes
    // The result takes the first free numbered name: a.mp4 becomes a(1).mp4.
    QTest::newRow("plain name taken") << "a.mp4" << QStringList{"a.mp4"} << "a(1).mp4";
    // A name that already carries a number keeps counting from the free numbers rather than
    // nesting: b(1).mp4, with b(1) and b(2) taken, becomes b(3).mp4.
    QTest::newRow("numbered name taken") << "b(1).mp4" << QStringList{"b(1).mp4", "b(2).mp4"} << "b(3).mp4";
    // "@" marks a symbolic link to a missing target. A check that follows links sees no file
    // there, yet the name is still taken.
    QTest::newRow("dangling link") << "c.mp4" << QStringList{"@c.mp4"} << "c(1).mp4";
}

void TestReliability::neverReplacesAnExistingFile()
{
    QFETCH(QString, target);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    // The taken names are created before the run starts, so they exist when it ends.
    for (const QString& name : taken) {
        if (name.startsWith(QLatin1Char('@'))) {
            QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("nowhere")), m_dir.filePath(name.mid(1))));
            continue;
        }
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own file");
    }
    CFFmpegTranscode transcoder;
    const EncodeInfo info = makeEncodeInfo("h264", "aac", 320, 240, 25000, 44100, 2);
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(m_clip).constData());
    // The target is the row's name, but the result goes to whichever name was free; writtenPath
    // reports it.
    QCOMPARE(transcoder.Transcode(QFile::encodeName(m_dir.filePath(target)).constData()), 2);
    QCOMPARE(transcoder.writtenPath(), m_dir.filePath(expected));
    QVERIFY(probe(m_dir.filePath(expected)).video());
    // Every user file keeps its content and the dangling link stays a link, so nothing was
    // replaced.
    for (const QString& name : taken) {
        if (name.startsWith(QLatin1Char('@'))) {
            QVERIFY(QFileInfo(m_dir.filePath(name.mid(1))).isSymLink());
            continue;
        }
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's own file"));
    }
    QVERIFY(noPartialFiles(m_dir.path()));
}

void TestReliability::parallelRunsKeepBothResults()
{
    // Both runs picked the same free name before either finished.
    const QString out = m_dir.filePath(QStringLiteral("same.mp4"));
    const EncodeInfo info = makeEncodeInfo("h264", "aac", 320, 240, 25000, 44100, 2);
    CFFmpegTranscode first;
    CFFmpegTranscode second;
    // Both runs read the same EncodeInfo, which lives until after the join.
    for (CFFmpegTranscode* t : {&first, &second}) {
        t->SetEncodeInfo(&info);
        t->AddInputFile(QFile::encodeName(m_clip).constData());
    }
    // The second run works on another thread while the first runs here. Both aim at same.mp4 at
    // once.
    std::thread other([&] { second.Transcode(QFile::encodeName(out).constData()); });
    first.Transcode(QFile::encodeName(out).constData());
    other.join();
    // The thread discards Transcode's return value, so both statuses are read back afterwards.
    QCOMPARE(first.GetLastConvertStatus(), 2);
    QCOMPARE(second.GetLastConvertStatus(), 2);
    const QStringList written = {first.writtenPath(), second.writtenPath()};
    // Either run may win same.mp4; the other must land on same(1).mp4, so only the pair is
    // checked.
    QVERIFY(written.contains(out));
    QVERIFY(written.contains(m_dir.filePath(QStringLiteral("same(1).mp4"))));
    for (const QString& path : written)
        QVERIFY(probe(path).video());
}

void TestReliability::refusesSpecialFilesWithoutWaiting_data()
{
    QTest::addColumn<QString>("kind");
    // A named pipe, a character device and a folder named like a video must all be refused at
    // once.
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("character device") << "device";
    QTest::newRow("folder") << "folder";
}

void TestReliability::refusesSpecialFilesWithoutWaiting()
{
    QFETCH(QString, kind);
    QString input;
    if (kind == QLatin1String("fifo")) {
        input = m_dir.filePath(QStringLiteral("pipe.mp4"));
        // A FIFO with nobody writing to it; only the owner can read or write it.
        QCOMPARE(::mkfifo(QFile::encodeName(input).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        // /dev/zero never ends, so reading it as media would not finish.
        input = QStringLiteral("/dev/zero");
    } else {
        input = m_dir.filePath(QStringLiteral("folder.mp4"));
        // A folder whose name ends in .mp4.
        QVERIFY(QDir().mkpath(input));
    }
    // Opening a pipe nobody writes to would block here for ever.
    QString error;
    const QString out = m_dir.filePath(QStringLiteral("special-%1.mp4").arg(kind));
    // Refusal is status 4, with an error naming the cause, and no output file is created.
    QCOMPARE(convertFile(input, out, makeEncodeInfo("h264", "aac"), {}, &error), 4);
    QVERIFY2(error.contains(QLatin1String("not a regular file")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(out));
}

void TestReliability::sectionWithoutFramesFails_data()
{
    QTest::addColumn<bool>("withSound");
    QTest::addColumn<int>("msStart");
    QTest::addColumn<int>("msEnd");
    QTest::addColumn<QString>("videoEncoder");
    QTest::addColumn<QString>("extension");
    // At 25 fps pictures start every 40 ms: 1..2 ms and 1545..1555 ms hold none.
    QTest::newRow("pictures only, 1-2 ms") << false << 1 << 2 << "h264" << "mp4";
    // Frames start at 1520 and 1560 ms, so none starts between 1545 and 1555 ms.
    QTest::newRow("pictures only, between two frames") << false << 1545 << 1555 << "h264" << "mp4";
    // Sound alone in the section does not make it convertible.
    QTest::newRow("with sound, no picture in the section") << true << 1 << 2 << "h264" << "mp4";
    // The AV1 encoder is closed without a single picture.
    QTest::newRow("AV1, no picture in the section") << true << 1545 << 1555 << "av1" << "mkv";
}

void TestReliability::sectionWithoutFramesFails()
{
    QFETCH(bool, withSound);
    QFETCH(int, msStart);
    QFETCH(int, msEnd);
    QFETCH(QString, videoEncoder);
    QFETCH(QString, extension);
    ClipSpec shape;
    shape.audio = withSound;
    // The file name depends on withSound, so clips with and without sound are kept apart.
    const QString input = makeClip(m_dir.path(), QStringLiteral("section-%1.mkv").arg(withSound), shape);
    QVERIFY(!input.isEmpty());
    EncodeInfo info = makeEncodeInfo(videoEncoder.toLatin1().constData(), "aac", 320, 240, 25000, 44100, 2);
    info.msStart = msStart;
    info.msEnd = msEnd;
    const QString out = m_dir.filePath(QStringLiteral("section.") + extension);
    QString error;
    // Status 4, an error that mentions the section, and no file left behind, not even a partial
    // one.
    QCOMPARE(convertFile(input, out, info, {}, &error), 4);
    QVERIFY2(error.contains(QLatin1String("section")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(out));
    QVERIFY(noPartialFiles(m_dir.path()));
}

void TestReliability::awkwardSourcesConvert_data()
{
    QTest::addColumn<QString>("source");        // how the source is made
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("videoEncoder");
    QTest::addColumn<QString>("audioEncoder");
    QTest::addColumn<double>("seconds");        // expected length of the result
    // Two MP3 files joined byte for byte, so the sound format changes mid-stream; the result must
    // still last 2 + 2 = 4 s.
    QTest::newRow("mp3 joined: mono 44.1 kHz then stereo 48 kHz") << "joined-mp3" << "mp3" << "" << "mp3" << 4.0;
    QTest::newRow("mp2 joined: mono then stereo") << "joined-mp2" << "m4a" << "" << "aac" << 4.0;
    // Vorbis sound at 22.05 kHz must be resampled for the MP3 encoder in AVI.
    QTest::newRow("vorbis 22.05 kHz in mkv to avi + mp3") << "vorbis" << "avi" << "mpeg4" << "mp3" << 2.0;
    // The DV row needs 720x576 and 48 kHz; see dv below.
    QTest::newRow("vorbis 22.05 kHz in mkv to dv") << "vorbis" << "dv" << "dvvideo" << "pcm_s16le" << 2.0;
    // Two 2 s transport streams joined, with the second one's timestamps 600 s later. The result
    // must last 4 s, not 604 s.
    QTest::newRow("transport stream jumping 600 s") << "jump" << "mp4" << "h264" << "aac" << 4.0;
    // Damaged or cut broadcasts: a stream's first packet is far from the
    // others. Its sound is moved to follow the last picture read, as the ffmpeg
    // program does (it gives 3.85 s too), not 600 s of silence first.
    QTest::newRow("transport stream whose sound starts 600 s late") << "late-sound" << "mp4" << "h264" << "aac" << 3.85;
}

void TestReliability::awkwardSourcesConvert()
{
    QFETCH(QString, source);
    QFETCH(QString, extension);
    QFETCH(QString, videoEncoder);
    QFETCH(QString, audioEncoder);
    QFETCH(double, seconds);
    // Prefix for an ffmpeg filter-generated input; the filter string follows it.
    const QStringList tone = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i")};
    const QStringList pattern = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=25")};
    QString input;
    // Makes both parts with ffmpeg, then writes their bytes one after the other into a third file.
    // Returns an empty string if either part or any file fails.
    auto joined = [&](const QString& name, const QStringList& first, const QStringList& second) {
        const QString a = ffmpegFile(name + QStringLiteral("-a"), first);
        const QString b = ffmpegFile(name + QStringLiteral("-b"), second);
        QFile out(m_dir.filePath(name));
        QFile fa(a);
        QFile fb(b);
        if (a.isEmpty() || b.isEmpty() || !out.open(QIODevice::WriteOnly) || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
            return QString();
        out.write(fa.readAll());
        out.write(fb.readAll());
        return out.fileName();
    };
    if (source == QLatin1String("joined-mp3")) {
        input = joined(QStringLiteral("joined.mp3"),
                       tone + QStringList{"sine=f=440:sample_rate=44100", "-t", "2", "-ac", "1", "-c:a", "libmp3lame", "-f", "mp3"},
                       tone + QStringList{"sine=f=660:sample_rate=48000", "-t", "2", "-ac", "2", "-c:a", "libmp3lame", "-f", "mp3"});
    } else if (source == QLatin1String("joined-mp2")) {
        input = joined(QStringLiteral("joined.mp2"),
                       tone + QStringList{"sine=sample_rate=48000", "-t", "2", "-ac", "1", "-c:a", "mp2", "-f", "mp2"},
                       tone + QStringList{"sine=sample_rate=48000", "-t", "2", "-ac", "2", "-c:a", "mp2", "-f", "mp2"});
    } else if (source == QLatin1String("vorbis")) {
        input = ffmpegFile(QStringLiteral("vorbis.mkv"), pattern + tone + QStringList{"sine=sample_rate=22050", "-t", "2", "-c:v", "libx264",
                                                                                     "-preset", "ultrafast", "-c:a", "libvorbis"});
    } else if (source == QLatin1String("late-sound")) {
        // Each -t 2 limits the input after it, and -itsoffset 600 moves the sound input 600 s
        // later than the picture.
        input = ffmpegFile(QStringLiteral("late-sound.ts"),
                           {"-t", "2", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-itsoffset", "600", "-t", "2",
                            "-f", "lavfi", "-i", "sine=sample_rate=44100", "-c:v", "mpeg2video", "-c:a", "mp2", "-f", "mpegts"});
    } else {
        // Here -t 2 follows the inputs, so it limits each output part to 2 s.
        const QStringList common = pattern + tone + QStringList{"sine=sample_rate=44100", "-t", "2", "-c:v", "mpeg2video", "-c:a", "mp2"};
        // -output_ts_offset 600 shifts the second part's timestamps by 600 s before the parts are
        // joined.
        input = joined(QStringLiteral("jump.ts"), common + QStringList{"-f", "mpegts"},
                       common + QStringList{"-output_ts_offset", "600", "-f", "mpegts"});
    }
    QVERIFY(!input.isEmpty());
    // DV accepts only fixed shapes, so its row uses 720x576 and 48 kHz; the other rows use 320x240
    // and 44.1 kHz.
    const bool dv = extension == QLatin1String("dv");
    const EncodeInfo info = makeEncodeInfo(videoEncoder.toLatin1().constData(), audioEncoder.toLatin1().constData(),
                                           dv ? 720 : 320, dv ? 576 : 240, 25000, dv ? 48000 : 44100, 2);
    const QString out = m_dir.filePath(QStringLiteral("awkward-%1.%2").arg(source, extension));
    QString error;
    QCOMPARE(convertFile(input, out, info, {}, &error), 2);
    const Probed probed = probe(out);
    QVERIFY(probed.audio());
    // Rows with an empty video encoder are audio only and must have no picture stream.
    QCOMPARE(probed.video() != nullptr, !videoEncoder.isEmpty());
    // Duration in seconds must be within 0.3 s of the row's value.
    QVERIFY2(qAbs(probed.duration - seconds) < 0.3, qPrintable(QString::number(probed.duration)));
}

QTEST_GUILESS_MAIN(TestReliability)
#include "tst_reliability.moc"
