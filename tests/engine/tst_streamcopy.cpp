/*
 * Checks that, when stream copy is asked for, the transcoder moves the source's packets unchanged
 * into a new container if the settings match. It also checks that it converts instead when the
 * codec, size, crop or request differ. initTestCase builds one six-second H.264/AAC clip and keeps
 * its per-packet checksums and its second key frame time. Every copy is compared against these.
 * run drives one CFFmpegTranscode through a single Transcode call and reads back the status, copy
 * flag, lead, written path, progress and frame count. Sections, a stop request and joins of
 * several cuts are checked the same way, by packet checksums and probed durations.
 */
#include "engine/ffmpegtranscode.h"
#include "engine/streamcopysession.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/engine/transcodehelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace MediaFixtures;

namespace {

// The checksums of a file's video packets as stored, one per packet, in order.
QStringList videoPacketSums(const QString& file)
{
    // ffmpeg's framemd5 muxer with -c copy hashes each packet as stored, without decoding it. A
    // failed run gives an empty list, so callers see it as a mismatch.
    QByteArray out;
    if (!TestEnv::runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-map", "0:v:0", "-c", "copy", "-f", "framemd5", "-"}, &out))
        return {};
    QStringList sums;
    // Lines starting with '#' are the header. Each data line ends with the hash after its last
    // comma, so only that last field is kept.
    for (const QByteArray& line : out.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        sums << QString::fromLatin1(line.split(',').last().trimmed());
    }
    return sums;
}

// When the video's key frames come, in ms from the file's start (where
// sections are measured from).
QList<qint64> keyFrameMs(const QString& file)
{
    QByteArray start;
    QByteArray packets;
    if (!TestEnv::runTool(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=start_time", "-of", "csv=p=0", file}, &start)
        || !TestEnv::runTool(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts_time,flags", "-of", "csv=p=0", file}, &packets))
        return {};
    // Packet times are absolute, and subtracting the format start makes them relative. For
    // example, a start of 0.067 s and a key packet at 2.067 s give 2000 ms.
    const double startSec = start.trimmed().toDouble();
    QList<qint64> keys;
    for (const QByteArray& line : packets.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // Only the flags field's first character is checked; it is 'K' on key packets.
        if (fields.size() >= 2 && fields.at(1).startsWith('K'))
            keys << qRound64((fields.at(0).toDouble() - startSec) * 1000);
    }
    return keys;
}

// What one run reports, all read back from the transcoder after Transcode returns.
struct CopyRun
{
    int status = 0;
    bool copied = false;
    // How far before the asked start the copy begins: 600 when the start falls 600 ms after a key
    // frame, 0 when it falls on one.
    qint64 leadMs = 0;
    QString written;
    // The first of the two values GetEncodePrg fills; the second is read and dropped.
    double progress = 0;
    qint64 frames = 0;
};

// Encode info and the first input are set before setup runs, so setup can append more inputs or
// add a crop to the same transcoder before Transcode.
CopyRun run(const QString& input, const QString& output, const EncodeInfo& info,
            const std::function<void(CFFmpegTranscode&)>& setup = {})
{
    CFFmpegTranscode transcoder;
    // The transcoder keeps the address of info. info is the caller's reference and outlives the
    // local transcoder.
    transcoder.SetEncodeInfo(&info);
    // QFile::encodeName turns the path into the local 8-bit encoding the char* API takes.
    transcoder.AddInputFile(QFile::encodeName(input).constData());
    if (setup)
        setup(transcoder);
    CopyRun result;
    result.status = transcoder.Transcode(QFile::encodeName(output).constData());
    result.copied = transcoder.lastRunCopied();
    result.leadMs = transcoder.copyLeadMs();
    result.written = transcoder.writtenPath();
    double other = 0;
    transcoder.GetEncodePrg(result.progress, other);
    result.frames = transcoder.GetFrameNumber();
    return result;
}

// makeEncodeInfo's settings with copyStreams set to 1. Zero width, height and rate pass through
// unchanged, which the first data row calls keeping the original.
EncodeInfo copyInfo(const char* video, const char* audio, int width = 0, int height = 0, int frameRate = 0)
{
    EncodeInfo info = makeEncodeInfo(video, audio, width, height, frameRate);
    info.copyStreams = 1;
    return info;
}

} // namespace

class TestStreamCopy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void matchingSourceIsCopied_data();
    void matchingSourceIsCopied();
    void otherwiseConverts_data();
    void otherwiseConverts();
    void sectionOnKeyFrameIsExact();
    void sectionBetweenKeyFramesStartsAtKeyFrame();
    void stopLeavesNoFile();
    void joinsCutsUnconverted();
    void joinOfDifferentEntriesConverts();

private:
    QTemporaryDir m_dir;
    QString m_source;            // H.264 + AAC in Matroska, 320x240, 25 fps, key frames every 2 s
    // The source's 150 video packet checksums in order, the reference for every copy.
    QStringList m_sourceSums;
    qint64 m_secondKeyMs = 0;      // the key frame of packet 50
};

void TestStreamCopy::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ClipSpec shape;
    shape.seconds = 6;
    // -g 50 with -keyint_min 50 and scene-cut detection off fixes a key frame every 50 frames. At
    // 25 fps over 6 s that gives 150 packets, with key frames at packets 0, 50 and 100: the counts
    // checked below.
    shape.extraArgs = {"-c:v", "libx264", "-preset", "ultrafast", "-g", "50", "-keyint_min", "50", "-sc_threshold", "0",
                       "-c:a", "aac"};
    m_source = makeClip(m_dir.path(), QStringLiteral("source.mkv"), shape);
    QVERIFY(!m_source.isEmpty());
    m_sourceSums = videoPacketSums(m_source);
    QCOMPARE(m_sourceSums.size(), 150);
    const QList<qint64> keys = keyFrameMs(m_source);
    QCOMPARE(keys.size(), 3);
    // Measured rather than taken as 2000, because sections are placed by the key frame's time from
    // the file's start.
    m_secondKeyMs = keys.at(1);
}

void TestStreamCopy::matchingSourceIsCopied_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frameRate");
    QTest::newRow("keep original") << 0 << 0 << 0;
    QTest::newRow("the source's own size and rate") << 320 << 240 << 25000;
}

void TestStreamCopy::matchingSourceIsCopied()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, frameRate);
    // A file that took the name meanwhile stays; the copy goes to the next free name.
    const QString taken = m_dir.filePath(QStringLiteral("copied_%1.mp4").arg(width));
    // A six-byte file stands in the asked name's place; its size is checked afterwards to show it
    // was not overwritten.
    QFile user(taken);
    QVERIFY(user.open(QIODevice::WriteOnly) && user.write("user's") == 6);
    user.close();
    // The expected name puts "(1)" before the extension. Putting the width in the name keeps the
    // two data rows from sharing files.
    const QString output = m_dir.filePath(QStringLiteral("copied_%1(1).mp4").arg(width));
    const CopyRun result = run(m_source, taken, copyInfo("libx264", "aac", width, height, frameRate));
    QCOMPARE(result.status, int(TranscodeFinished));
    QVERIFY(result.copied);
    // No section is asked, so the whole file is copied with nothing before the start.
    QCOMPARE(result.leadMs, qint64(0));
    QCOMPARE(result.written, output);
    QCOMPARE(QFileInfo(taken).size(), qint64(6));
    // Progress reaches 1.0 and the frame count covers all 150 packets, even though nothing was
    // decoded.
    QCOMPARE(result.progress, 1.0);
    QCOMPARE(result.frames, qint64(150));

    const Probed probed = probe(output);
    QVERIFY(probed.ok && probed.video() && probed.audio());
    // ffprobe lists the format's names comma-separated. The first is mov for an .mp4 output, so
    // the container follows the output name, not the Matroska source.
    QCOMPARE(probed.format.split(',').first(), QStringLiteral("mov"));
    QCOMPARE(probed.video()->codec, QStringLiteral("h264"));
    QCOMPARE(probed.audio()->codec, QStringLiteral("aac"));
    // Equal lists mean every video packet was written byte for byte and in order.
    QCOMPARE(videoPacketSums(output), m_sourceSums);
    QVERIFY(noPartialFiles(m_dir.path()));
}

void TestStreamCopy::otherwiseConverts_data()
{
    QTest::addColumn<QString>("videoEncoder");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("crop");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("outputWidth");
    QTest::newRow("another codec") << "mpeg4" << 0 << false << true << "mpeg4" << 320;
    QTest::newRow("another size") << "libx264" << 160 << false << true << "h264" << 160;
    // The crop row expects a width of 200, the width passed to SetCropFilter below. The other rows
    // keep either the asked width or the source's 320.
    QTest::newRow("an entry with a crop") << "libx264" << 0 << true << true << "h264" << 200;
    // copyStreams is left at 0, so even settings that match the source convert.
    QTest::newRow("not asked for") << "libx264" << 0 << false << false << "h264" << 320;
}

void TestStreamCopy::otherwiseConverts()
{
    QFETCH(QString, videoEncoder);
    QFETCH(int, width);
    QFETCH(bool, crop);
    QFETCH(bool, asked);
    QFETCH(QString, codec);
    QFETCH(int, outputWidth);
    // Height is width * 3 / 4, so 160 gives 120 and 0 stays 0, meaning keep the source's size.
    EncodeInfo info = copyInfo(videoEncoder.toLatin1().constData(), "aac", width, width * 3 / 4);
    info.copyStreams = asked ? 1 : 0;
    const QString output = m_dir.filePath(QStringLiteral("converted.mp4"));
    // The output name is shared by all rows. A leftover file would take the name and send the
    // output to "converted(1).mp4", as matchingSourceIsCopied shows.
    QFile::remove(output);
    const CopyRun result = run(m_source, output, info, [crop](CFFmpegTranscode& t) {
        if (crop)
            t.SetCropFilter(0, 20, 20, 200, 150, 0, 0);
    });
    QCOMPARE(result.status, int(TranscodeFinished));
    QVERIFY(!result.copied);
    const Probed probed = probe(output);
    QVERIFY(probed.ok && probed.video());
    QCOMPARE(probed.video()->codec, codec);
    QCOMPARE(probed.video()->width, outputWidth);
    // Re-encoding changes the packets even for the same codec and size. This tells a conversion
    // from a copy independently of the copied flag.
    QVERIFY(videoPacketSums(output) != m_sourceSums);
}

void TestStreamCopy::sectionOnKeyFrameIsExact()
{
    EncodeInfo info = copyInfo("libx264", "aac");
    // The section starts exactly on the second key frame and lasts 2 s, which at 25 fps is packets
    // 50 to 99.
    info.msStart = m_secondKeyMs;
    info.msEnd = m_secondKeyMs + 2000;
    const QString output = m_dir.filePath(QStringLiteral("section_exact.mp4"));
    const CopyRun result = run(m_source, output, info);
    QCOMPARE(result.status, int(TranscodeFinished));
    QVERIFY(result.copied);
    QCOMPARE(result.leadMs, qint64(0));
    QCOMPARE(videoPacketSums(output), m_sourceSums.mid(50, 50));
    const Probed probed = probe(output);
    QVERIFY(probed.ok && probed.audio());
    // The whole file, audio included, must last 2 s within 0.1 s.
    QVERIFY2(qAbs(probed.duration - 2.0) < 0.1, qPrintable(QString::number(probed.duration)));
}

void TestStreamCopy::sectionBetweenKeyFramesStartsAtKeyFrame()
{
    EncodeInfo info = copyInfo("libx264", "aac");
    // The start lies 600 ms past the key frame, where a copy cannot begin because those frames
    // depend on the key frame before them.
    info.msStart = m_secondKeyMs + 600;
    info.msEnd = m_secondKeyMs + 2000;
    const QString output = m_dir.filePath(QStringLiteral("section_early.mp4"));
    const CopyRun result = run(m_source, output, info);
    QCOMPARE(result.status, int(TranscodeFinished));
    QVERIFY(result.copied);
    // The copy starts at the earlier key frame and reports the 600 ms before the asked start. With
    // the end unchanged, the packets are again 50 to 99.
    QCOMPARE(result.leadMs, qint64(600));
    QCOMPARE(videoPacketSums(output), m_sourceSums.mid(50, 50));
}

// The engine's rules for a stop hold here too: status "stopped", nothing left.
void TestStreamCopy::stopLeavesNoFile()
{
    // A folder of its own, so the existence and partial-file checks see only this run.
    QTemporaryDir dir;
    TranscodeJob job;
    job.inputPath = m_source;
    job.outputPath = dir.filePath(QStringLiteral("stopped.mp4"));
    job.encode = copyInfo("libx264", "aac");
    TranscodeMonitor monitor;
    // The session is used directly: plan must succeed before run. The monitor is shared, so a stop
    // set on it reaches the session.
    StreamCopySession session(job, monitor);
    QString reason;
    QVERIFY2(session.plan(&reason), qPrintable(reason));
    // The stop is requested before run is called, so the session has it from the start. run must
    // still return TranscodeStopped and leave no output.
    monitor.stopRequested.store(true);
    QString error;
    QString written;
    QCOMPARE(session.run(&error, &written), int(TranscodeStopped));
    QVERIFY(!QFile::exists(job.outputPath));
    QVERIFY(noPartialFiles(dir.path()));
}

// Three cuts of one file with reordered pictures, out of order: the packets
// follow each other unchanged and the file is as long as the cuts together.
void TestStreamCopy::joinsCutsUnconverted()
{
    ClipSpec shape;
    shape.seconds = 6;
    // -bf 2 allows B-frames, so decode order differs from display order; bFrames > 0 below
    // confirms it.
    shape.extraArgs = {"-c:v", "libx264",     "-preset", "veryfast",      "-bf", "2",    "-g",
                       "50",   "-keyint_min", "50",      "-sc_threshold", "0",   "-c:a", "aac"};
    const QString source = makeClip(m_dir.path(), QStringLiteral("reordered.mp4"), shape);
    QVERIFY(!source.isEmpty());
    const QStringList sums = videoPacketSums(source);
    QCOMPARE(sums.size(), 150);
    QCOMPARE(probe(source).video()->bFrames > 0, true);
    const QList<qint64> keys = keyFrameMs(source);
    QCOMPARE(keys.size(), 3);

    EncodeInfo info = copyInfo("libx264", "aac");
    // The first entry is the middle cut, from keys[1] to keys[2]. The appended entries follow:
    // keys[2] to the end, then the start to keys[1].
    info.msStart = keys.at(1);
    info.msEnd = keys.at(2);
    const QString output = m_dir.filePath(QStringLiteral("joined.mp4"));
    const CopyRun result = run(source, output, info, [&](CFFmpegTranscode& t) {
        // An end of -1 reads to the file's end, as the expected sums.mid(100) shows.
        t.AppendInputFile(QFile::encodeName(source).constData(), keys.at(2), -1);
        t.AppendInputFile(QFile::encodeName(source).constData(), 0, keys.at(1));
    });
    QCOMPARE(result.status, int(TranscodeFinished));
    QVERIFY(result.copied);
    QCOMPARE(result.leadMs, qint64(0));
    // 50 + 50 + 50 frames from the three cuts.
    QCOMPARE(result.frames, qint64(150));
    // The expected checksums in join order: middle, last, first.
    QCOMPARE(videoPacketSums(output), sums.mid(50, 50) + sums.mid(100) + sums.mid(0, 50));
    const Probed probed = probe(output);
    QVERIFY(probed.ok && probed.video() && probed.audio());
    QVERIFY2(qAbs(probed.duration - 6.0) < 0.1, qPrintable(QString::number(probed.duration)));
    // Video and audio durations within 50 ms show that each cut's sound stays aligned with its
    // picture across the joins.
    QVERIFY2(qAbs(probed.video()->duration - probed.audio()->duration) < 0.05,
             qPrintable(QStringLiteral("%1 %2").arg(probed.video()->duration).arg(probed.audio()->duration)));
    QVERIFY(noPartialFiles(m_dir.path()));
}

void TestStreamCopy::joinOfDifferentEntriesConverts()
{
    ClipSpec shape;
    // The appended clip is half the source's size, so the entries cannot be joined unchanged.
    shape.width = 160;
    shape.height = 120;
    shape.extraArgs = {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"};
    const QString smaller = makeClip(m_dir.path(), QStringLiteral("smaller.mkv"), shape);
    QVERIFY(!smaller.isEmpty());
    const QString output = m_dir.filePath(QStringLiteral("joined_converted.mp4"));
    const CopyRun result = run(m_source, output, copyInfo("libx264", "aac"), [&](CFFmpegTranscode& t) {
        // A start and end of 0 take the whole clip. The expected 8 s is the 6 s source plus this
        // clip.
        t.AppendInputFile(QFile::encodeName(smaller).constData(), 0, 0);
    });
    QCOMPARE(result.status, int(TranscodeFinished));
    QVERIFY(!result.copied);
    const Probed probed = probe(output);
    QVERIFY(probed.ok && probed.video());
    // The conversion takes the first entry's width of 320.
    QCOMPARE(probed.video()->width, 320);
    QVERIFY2(qAbs(probed.duration - 8.0) < 0.1, qPrintable(QString::number(probed.duration)));
}

QTEST_MAIN(TestStreamCopy)
#include "tst_streamcopy.moc"
