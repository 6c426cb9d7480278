/*
 * Drives the command-line converter as a separate process and checks what it prints, the files it
 * writes and its exit codes. initTestCase makes the fixture media once in one temporary folder.
 * run() uses that folder as the working directory, so bare names such as clip.mkv and pipe.mkv in
 * argument lists resolve there. run() waits up to four minutes and returns the exit code, or -1
 * for a timeout or a crash. Tests that need a shell, signals, a changed environment or GNU
 * parallel start the program themselves. The long clip is made lazily by the first signal row and
 * then kept.
 */
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "util/programversion.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace MediaFixtures;

class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void versionComesFromTheBuild();
    void listsEveryProfile();
    void rateOptionsReachTheEncoder();
    void probesAsJson();
    void probeMeasuresPlaceholderRates_data();
    void probeMeasuresPlaceholderRates();
    void probesColoursAndMakesSdr();
    void loweredFrameRateIsSaid();
    void convertsSectionsWithoutOverwriting();
    void mergesInputsInOrder();
    void chosenTracks();
    void copyStreams_data();
    void copyStreams();
    void jobsFollowTheEncoder_data();
    void jobsFollowTheEncoder();
    void queuePrintsInInputOrder();
    void exitCodes_data();
    void exitCodes();
    void awkwardNamesConvert_data();
    void awkwardNamesConvert();
    void everySignalStopsCleanly_data();
    void everySignalStopsCleanly();
    void abandonedPartialFilesAreRemoved();
    void jsonProgressUnderParallel();

private:
    int run(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr);
    QTemporaryDir m_dir;
    QString m_clip;
    // A one-second, audio-only WAV.
    QString m_tone;
    // Empty until everySignalStopsCleanly first needs a long input; later rows reuse it.
    QString m_longClip;
};

void TestCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ClipSpec clipShape;
    // Three seconds long, so the sections from 1000 to 2000 ms and from 500 ms on both fall inside
    // the clip.
    clipShape.seconds = 3;
    m_clip = makeClip(m_dir.path(), QStringLiteral("clip.mkv"), clipShape);
    QVERIFY(!m_clip.isEmpty());
    ClipSpec sound;
    sound.video = false;
    sound.seconds = 1;
    m_tone = makeClip(m_dir.path(), QStringLiteral("tone.wav"), sound);
    QVERIFY(!m_tone.isEmpty());
    // A named pipe beside the clips. exitCodes expects a conversion of it to fail with 1 instead
    // of waiting for data.
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe.mkv"))).constData(), 0600), 0);
}

// Both programs answer --version with the build's version; the window program
// does so without a display.
void TestCli::versionComesFromTheBuild()
{
    // The build's version must be three dot-separated numbers before the programs are asked for
    // it.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(programVersion()).hasMatch());
    for (const QString& program : {QStringLiteral("quillbeam"), QStringLiteral("quillbeam-convert")}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All display variables are removed, so no display is reachable. The window program must
        // still answer --version.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.start(TestEnv::binDir() + QLatin1Char('/') + program, {QStringLiteral("--version")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        // Standard output must be exactly the program name, a space, the version and one newline.
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), program + QLatin1Char(' ') + programVersion() + QLatin1Char('\n'));
    }
}

int TestCli::run(const QStringList& args, QByteArray* out, QByteArray* err)
{
    QProcess process;
    // Relative names in args resolve against the test folder, where the fixtures live.
    process.setWorkingDirectory(m_dir.path());
    process.start(TestEnv::binDir() + QStringLiteral("/quillbeam-convert"), args);
    // 240000 ms is four minutes. A run that hasn't finished by then counts as -1.
    if (!process.waitForFinished(240000))
        return -1;
    if (out)
        *out = process.readAllStandardOutput();
    if (err)
        *err = process.readAllStandardError();
    // A crash gives CrashExit, whose exit code means nothing, so it maps to -1 like a timeout. A
    // test that expects 0, 1 or 2 fails in either case.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestCli::listsEveryProfile()
{
    QByteArray out;
    QCOMPARE(run({QStringLiteral("--list-profiles")}, &out), 0);
    // contains() compares whole lines, so every tab-separated column of an expected entry must
    // match exactly.
    const QList<QByteArray> lines = out.trimmed().split('\n');
    // The same 226 profiles that the catalogue test counts.
    QCOMPARE(lines.size(), 226);
    // The last column is the rate mode, with the encoder's own number for constant quality.
    QVERIFY(lines.contains("1004\tMP4 Video\t.mp4\tlibx264\tlibvo_aacenc\tbitrate 1200000"));
    QVERIFY(lines.contains("3000\tMP4 HEVC\t.mp4\tlibx265\taac\tquality 60 (CRF 24)"));
    QVERIFY(lines.contains("3003\tWebM VP9\t.webm\tlibvpx-vp9\tlibopus\tquality 60 (CRF 34)"));
    QVERIFY(lines.contains("3011\tFit for messaging\t.mp4\tlibx264\taac\tsize 25 MB"));
    // An audio-only profile leaves the video encoder column empty (two tabs in a row) and shows
    // '-' as its rate mode.
    QVERIFY(lines.contains("3006\tOpus Audio\t.opus\t\tlibopus\t-"));
}

// --quality and --speed reach the encoder; a quality for an encoder without a scale is said.
void TestCli::rateOptionsReachTheEncoder()
{
    const QString dir = m_dir.filePath(QStringLiteral("rate"));
    QVERIFY(QDir().mkpath(dir));
    QByteArray out;
    QByteArray err;
    QCOMPARE(run({QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--quality"),
                  QStringLiteral("40"), QStringLiteral("--speed"), QStringLiteral("1"),
                  QStringLiteral("--verbose"), QStringLiteral("--output-dir"), dir, m_clip},
                 &out, &err),
             0);
    // With --verbose, the quality of 40 is logged next to the CRF it maps to for profile 1004's
    // encoder.
    QVERIFY2(err.contains("constant quality = [40 -> CRF 28]"), err.constData());
    // Standard output holds just the written path, so trimming it gives a file that must exist.
    QVERIFY(QFile::exists(QString::fromUtf8(out.trimmed())));
    QCOMPARE(run({QStringLiteral("--profile"), QStringLiteral("1013"), QStringLiteral("--quality"),
                  QStringLiteral("40"), QStringLiteral("--output-dir"), dir, m_clip},
                 &out, &err),
             0);
    // Profile 1013's encoder has no quality scale. The run still succeeds with 0 and only warns on
    // stderr.
    QVERIFY2(err.contains("no quality scale"), err.constData());
}

void TestCli::probesAsJson()
{
    QByteArray out;
    QCOMPARE(run({QStringLiteral("--probe"), m_clip}, &out), 0);
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    QCOMPARE(o.value(QStringLiteral("width")).toInt(), 320);
    QCOMPARE(o.value(QStringLiteral("height")).toInt(), 240);
    QCOMPARE(o.value(QStringLiteral("frameRate")).toDouble(), 25.0);
    // Duration is in milliseconds here, allowing 60 ms either side of the three-second clip.
    QVERIFY(qAbs(o.value(QStringLiteral("duration")).toDouble() - 3000) < 60);
    QCOMPARE(o.value(QStringLiteral("sampleRate")).toInt(), 44100);
    QCOMPARE(o.value(QStringLiteral("channels")).toInt(), 2);
    // Bitrates are only required to be positive, since they depend on what the encoders wrote.
    QVERIFY(o.value(QStringLiteral("videoBitrate")).toInt() > 0);
    QVERIFY(o.value(QStringLiteral("audioBitrate")).toInt() > 0);
    QCOMPARE(o.value(QStringLiteral("audioOnly")).toBool(), false);
}

void TestCli::probeMeasuresPlaceholderRates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("make");
    QTest::addColumn<int>(
        "placeholderAt"); // >= 0: the header's byte rate there is overwritten with FF FF FF FF
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QString>("key");

    // MPEG video states "variable" as 0x3FFFF x 400 bit/s.
    QTest::newRow("raw MPEG-1 video")
        << "raw.m1v" << QStringList{"-f",   "lavfi",      "-i", "testsrc2=s=160x120:r=25:d=2",
                                    "-c:v", "mpeg1video", "-f", "mpeg1video"}
        << -1 << "v:0"
        << "videoBitrate";
    // A canonical WAV header keeps its byte rate at offset 28: RIFF tag, size, WAVE tag, fmt tag
    // and chunk size take 4 bytes each, then format 2, channels 2 and sample rate 4, so
    // 4+4+4+4+4+2+2+4 = 28.
    QTest::newRow("WAV with a placeholder byte rate")
        << "placeholder.wav" << QStringList{"-f", "lavfi", "-i", "sine=d=1", "-c:a", "pcm_s16le"} << 28
        << "a:0"
        << "audioBitrate";
}

void TestCli::probeMeasuresPlaceholderRates()
{
    QFETCH(QString, name);
    QFETCH(QStringList, make);
    QFETCH(int, placeholderAt);
    QFETCH(QString, stream);
    QFETCH(QString, key);
    const QString file = m_dir.filePath(name);
    // Quiet logging and -y let a rerun replace the file. The row's arguments go before the output
    // name.
    QVERIFY(
        TestEnv::runTool(QStringLiteral("ffmpeg"),
                         QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} +
                             make + QStringList{file}));
    if (placeholderAt >= 0) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(placeholderAt));
        // Four 0xFF bytes overwrite the 32-bit byte rate in place. The file is closed when f
        // leaves the block.
        f.write(QByteArray(4, '\xff'));
    }
    // What the stream really holds: its packets' bits over their time, as ffprobe lists them.
    QByteArray packets;
    // Packet sizes and durations are read from ffprobe, so the expected rate comes from the data
    // rather than from any header field.
    QVERIFY(TestEnv::runTool(QStringLiteral("ffprobe"),
                             {QStringLiteral("-v"), QStringLiteral("error"),
                              QStringLiteral("-select_streams"), stream, QStringLiteral("-show_entries"),
                              QStringLiteral("packet=size,duration_time"), QStringLiteral("-of"),
                              QStringLiteral("csv=p=0"), file},
                             &packets));
    double bits = 0;
    double seconds = 0;
    for (const QByteArray& line : packets.split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        // Each useful line is read as duration_time, then size in bytes. Lines with fewer than two
        // fields, such as the empty one after the last newline, are skipped.
        if (fields.size() >= 2) {
            seconds += fields.at(0).toDouble();
            bits += fields.at(1).toDouble() * 8;
        }
    }
    // This guards the division: the generated streams last one to two seconds, so less than half a
    // second means too few packets were listed.
    QVERIFY(seconds > 0.5);
    // For example, 250000 bytes of packets over 2 s give 2000000 bits / 2 s = 1000000 bit/s.
    const double measured = bits / seconds;

    QByteArray out;
    QCOMPARE(run({QStringLiteral("--probe"), file}, &out), 0);
    const QJsonValue rate = QJsonDocument::fromJson(out).object().value(key);
    // The reported rate must be a number within 10% of the measured one. Neither MPEG's 'variable'
    // marker nor the overwritten header value gets through.
    QVERIFY2(rate.isDouble() && std::abs(rate.toDouble() - measured) <= measured * 0.1,
             qPrintable(QStringLiteral("%1, measured %2").arg(QString::fromUtf8(out)).arg(measured)));
}

void TestCli::probesColoursAndMakesSdr()
{
    const QString pq = m_dir.filePath(QStringLiteral("pq.mkv"));
    // A 0.4 s, 10-bit HEVC clip tagged as PQ with BT.2020 primaries and matrix, carrying
    // mastering-display and content-light metadata, so each colour field the probe reports has a
    // known answer.
    QVERIFY(TestEnv::runTool(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
         QStringLiteral("-i"), QStringLiteral("testsrc2=s=320x240:r=25:d=0.4"), QStringLiteral("-vf"),
         QStringLiteral("zscale=tin=bt709:min=bt709:pin=bt709:t=smpte2084:p=bt2020:m=bt2020nc:npl=100,format="
                        "yuv420p10le"),
         QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-x265-params"),
         QStringLiteral("log-level=error:colorprim=bt2020:transfer=smpte2084:colormatrix=bt2020nc:"
                        "master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,50)"
                        ":max-cll=1000,400"),
         pq}));
    QByteArray out;
    QCOMPARE(run({QStringLiteral("--probe"), pq}, &out), 0);
    const QJsonObject colour =
        QJsonDocument::fromJson(out).object().value(QStringLiteral("colour")).toObject();
    QCOMPARE(colour.value(QStringLiteral("transfer")).toString(), QStringLiteral("smpte2084"));
    QCOMPARE(colour.value(QStringLiteral("primaries")).toString(), QStringLiteral("bt2020"));
    QCOMPARE(colour.value(QStringLiteral("matrix")).toString(), QStringLiteral("bt2020nc"));
    QCOMPARE(colour.value(QStringLiteral("range")).toString(), QStringLiteral("tv"));
    QCOMPARE(colour.value(QStringLiteral("bitDepth")).toInt(), 10);
    // x265's master-display luminance is given in units of 1/10000 cd/m², so L(10000000,50) must
    // read back as 1000 and 0.005.
    QCOMPARE(colour.value(QStringLiteral("masteringDisplay"))
                 .toObject()
                 .value(QStringLiteral("maxLuminance"))
                 .toDouble(),
             1000.0);
    QCOMPARE(colour.value(QStringLiteral("masteringDisplay"))
                 .toObject()
                 .value(QStringLiteral("minLuminance"))
                 .toDouble(),
             0.005);
    // max-cll=1000,400 must come back as maxCll 1000 and maxFall 400.
    QCOMPARE(
        colour.value(QStringLiteral("contentLightLevel")).toObject().value(QStringLiteral("maxCll")).toInt(),
        1000);
    QCOMPARE(
        colour.value(QStringLiteral("contentLightLevel")).toObject().value(QStringLiteral("maxFall")).toInt(),
        400);
    // An 8-bit SDR file says what it is, unstated tags as null.
    QCOMPARE(run({QStringLiteral("--probe"), m_clip}, &out), 0);
    const QJsonObject plain =
        QJsonDocument::fromJson(out).object().value(QStringLiteral("colour")).toObject();
    QCOMPARE(plain.value(QStringLiteral("bitDepth")).toInt(), 8);
    // The transfer key is present with a null value, since a missing key would not satisfy isNull.
    // The mastering display, by contrast, is left out entirely.
    QVERIFY(plain.value(QStringLiteral("transfer")).isNull());
    QVERIFY(!plain.contains(QStringLiteral("masteringDisplay")));

    // H.264 cannot hold HDR: asked to keep it, the output is SDR all the same.
    const QString outDir = m_dir.filePath(QStringLiteral("sdr"));
    QVERIFY(QDir().mkpath(outDir));
    QCOMPARE(run({QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--keep-hdr"),
                  QStringLiteral("yes"), QStringLiteral("--output-dir"), outDir, pq},
                 &out),
             0);
    // Standard output is the written path in the local 8-bit encoding, which is why decodeName is
    // used.
    const Probed probed = probe(QFile::decodeName(out.trimmed()));
    QVERIFY(probed.video());
    QCOMPARE(probed.video()->pixelFormat, QStringLiteral("yuv420p"));
    QCOMPARE(probed.video()->transfer, QStringLiteral("bt709"));
    // 'maybe' is not an accepted --keep-hdr value. That is a usage error, so the exit code is 2.
    QCOMPARE(run({QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--keep-hdr"),
                  QStringLiteral("maybe"), pq}),
             2);
}

void TestCli::loweredFrameRateIsSaid()
{
    // MPEG-1 plays at most 60 fps: a 150 fps clip asked for at its own rate gets 60, and is told so.
    const QString fast = m_dir.filePath(QStringLiteral("fast.mkv"));
    QVERIFY(TestEnv::runTool(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
         QStringLiteral("-i"), QStringLiteral("testsrc2=s=160x120:r=150:d=1"), QStringLiteral("-c:v"),
         QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), fast}));
    const QString outDir = m_dir.filePath(QStringLiteral("rates"));
    QVERIFY(QDir().mkpath(outDir));
    QByteArray out;
    QByteArray err;
    QCOMPARE(run({QStringLiteral("--profile"), QStringLiteral("1010"), QStringLiteral("--frame-rate"),
                  QStringLiteral("150"), QStringLiteral("--output-dir"), outDir, fast},
                 &out, &err),
             0);
    // The lowered rate is reported on stderr with the input's name and both rates.
    QVERIFY2(err.contains("fast.mkv: written at 60 fps instead of 150"), err.constData());
    const Probed probed = probe(QFile::decodeName(out.trimmed()));
    QVERIFY(probed.video());
    // The file's probed rate must be exactly 60.
    QCOMPARE(probed.video()->fps, 60.0);
}

void TestCli::convertsSectionsWithoutOverwriting()
{
    const QString outDir = m_dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(outDir));
    QByteArray out;
    QByteArray err;
    // The same input is given twice, cut to 1000 through 2000 ms. The second output must get a
    // numbered name instead of replacing the first.
    const QStringList args = {QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--start"), QStringLiteral("1000"),
                              QStringLiteral("--end"), QStringLiteral("2000"), QStringLiteral("--output-dir"), outDir, m_clip, m_clip};
    QCOMPARE(run(args, &out, &err), 0);
    const QList<QByteArray> paths = out.trimmed().split('\n');
    // Paths are printed one per line, in input order.
    QCOMPARE(paths, (QList<QByteArray>{QFile::encodeName(outDir + QStringLiteral("/clip.mp4")), QFile::encodeName(outDir + QStringLiteral("/clip(1).mp4"))}));
    // Progress is written to stderr and must reach 100%.
    QVERIFY(err.contains("100%"));
    for (const QByteArray& path : paths) {
        const Probed probed = probe(QFile::decodeName(path));
        QVERIFY(probed.video() && probed.audio());
        QCOMPARE(probed.video()->codec, QStringLiteral("h264"));
        QCOMPARE(probed.video()->width, 320);       // the profile keeps the source's size
        // Each section lasts 1000 ms, allowing 0.15 s either side.
        QVERIFY(qAbs(probed.duration - 1.0) < 0.15);
    }
}

void TestCli::copyStreams_data()
{
    QTest::addColumn<bool>("aac");
    QTest::addColumn<QString>("log");
    // One key frame, with the first picture (a few ms after the sound's
    // start): a section from 0.5 s is copied from there.
    QTest::newRow("H.264 and AAC are copied") << true << QStringLiteral("streams copied from the key frame 0\\.4[0-9]{2} s before");
    // Without the AAC source the shared clip is used, and the log must say the streams are not
    // copied because of its audio.
    QTest::newRow("other sound is converted") << false << QStringLiteral("streams not copied, converting = \\[the source's audio is");
}

void TestCli::copyStreams()
{
    QFETCH(bool, aac);
    QFETCH(QString, log);
    QString source = m_clip;
    if (aac) {
        ClipSpec shape;
        shape.seconds = 3;
        shape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                           QStringLiteral("-c:a"), QStringLiteral("aac")};
        source = makeClip(m_dir.path(), QStringLiteral("aac.mkv"), shape);
        QVERIFY(!source.isEmpty());
    }
    const QString outDir = m_dir.filePath(aac ? QStringLiteral("copied") : QStringLiteral("notcopied"));
    QVERIFY(QDir().mkpath(outDir));
    QByteArray out;
    QByteArray err;
    // --size 0x0 keeps the source's picture size. --start 500 is where the log says whether the
    // copy begins from an earlier key frame.
    const QStringList args = {QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--size"), QStringLiteral("0x0"),
                              QStringLiteral("--frame-rate"), QStringLiteral("0"), QStringLiteral("--copy-streams"), QStringLiteral("--verbose"),
                              QStringLiteral("--start"), QStringLiteral("500"), QStringLiteral("--output-dir"), outDir, source};
    QCOMPARE(run(args, &out, &err), 0);
    QVERIFY2(QString::fromUtf8(err).contains(QRegularExpression(log)), err.constData());
    const Probed probed = probe(QFile::decodeName(out.trimmed()));
    QVERIFY(probed.video() && probed.audio());
    // Both paths end up as H.264 and AAC; only the log and the duration tell them apart. A copy
    // from the key frame at 0 keeps all 3 s, while the conversion keeps 3.0 − 0.5 = 2.5 s.
    QCOMPARE(probed.video()->codec, QStringLiteral("h264"));
    QCOMPARE(probed.audio()->codec, QStringLiteral("aac"));
    // The copy holds the first half second too; the conversion only what follows it.
    QVERIFY2(qAbs(probed.duration - (aac ? 3.0 : 2.5)) < 0.1, qPrintable(QString::number(probed.duration)));
}

void TestCli::mergesInputsInOrder()
{
    const QString outDir = m_dir.filePath(QStringLiteral("merged"));
    QVERIFY(QDir().mkpath(outDir));
    ClipSpec silent;
    silent.seconds = 2;
    silent.audio = false;
    silent.width = 160;
    silent.height = 120;
    // The second input is silent, 160x120, and has a quote and a non-ASCII letter in its name. The
    // merge must cope with a different size, a missing audio track and an awkward name.
    const QString second = makeClip(m_dir.path(), QStringLiteral("second clip 'ö.avi"), silent);
    QVERIFY(!second.isEmpty());
    QByteArray out;
    QByteArray err;
    // The section written before an input cuts that input only.
    const QStringList args = {QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--output-dir"), outDir,
                              QStringLiteral("--merge"), m_clip, QStringLiteral("--start"), QStringLiteral("500"),
                              QStringLiteral("--end"), QStringLiteral("1500"), second, m_clip};
    QCOMPARE(run(args, &out, &err), 0);
    // A merge writes one file, named after the first input.
    QCOMPARE(out.trimmed(), QFile::encodeName(outDir + QStringLiteral("/clip.mp4")));
    QVERIFY(err.contains("merge: 100%"));
    const Probed probed = probe(outDir + QStringLiteral("/clip.mp4"));
    QVERIFY(probed.video() && probed.audio());
    // Expected length is 3 s, plus 1 s of the second input (500 to 1500 ms), plus 3 s again,
    // giving 7 s within 0.3 s.
    QVERIFY2(qAbs(probed.duration - 7.0) < 0.3, qPrintable(QString::number(probed.duration)));
    // Only the merged file remains; no partial or intermediate file is left.
    QCOMPARE(QDir(outDir).entryList(QDir::Files), QStringList{QStringLiteral("clip.mp4")});

    // A damaged input fails the whole merge and leaves no file.
    QCOMPARE(run({QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--output-dir"), outDir,
                  QStringLiteral("--merge"), m_clip, QStringLiteral("missing.avi")}, &out, &err), 1);
    // The failed merge exits with 1 and leaves the folder as it was, with clip.mp4 still the only
    // file.
    QCOMPARE(QDir(outDir).entryList(QDir::Files), QStringList{QStringLiteral("clip.mp4")});
}

void TestCli::jobsFollowTheEncoder_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("sound");
    // The number of conversions the program reports running together when asked for --jobs 2.
    QTest::addColumn<int>("atOnce");
    // Both jobs run together only when each conversion is light: single-thread MP3, or MPEG-2 at
    // the small source size. H.264, and MPEG-2 at 720p, bring the count down to one.
    QTest::newRow("MP3: one thread each") << QStringList{"--profile", "1200"} << true << 2;
    QTest::newRow("H.264 uses every core") << QStringList{"--profile", "1004"} << false << 1;
    QTest::newRow("MPEG-2 at the source's small size") << QStringList{"--profile", "1013", "--size", "0x0"} << false << 2;
    QTest::newRow("MPEG-2 at 720p") << QStringList{"--profile", "1013", "--size", "1280x720"} << false << 1;
}

void TestCli::jobsFollowTheEncoder()
{
    QFETCH(QStringList, options);
    QFETCH(bool, sound);
    QFETCH(int, atOnce);
    // The folder name comes from the row tag with colons removed, so each row writes into a folder
    // of its own.
    const QString outDir = m_dir.filePath(QStringLiteral("jobs-%1").arg(QTest::currentDataTag()).remove(QLatin1Char(':')));
    QVERIFY(QDir().mkpath(outDir));
    const QString input = sound ? m_tone : m_clip;
    QByteArray out;
    QByteArray err;
    // The same input twice, so the two outputs must get distinct names and the folder must end
    // with exactly two files.
    QCOMPARE(run(options + QStringList{QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--output-dir"), outDir,
                                       input, input},
                 &out, &err),
             0);
    QCOMPARE(QDir(outDir).entryList(QDir::Files).size(), 2);
    QVERIFY2(err.contains("2 succeeded, 0 failed, total time"), err.constData());
    // The summary line states how many ran together, in the form '(N at once)'.
    QVERIFY2(err.contains(QStringLiteral("(%1 at once)").arg(atOnce).toLatin1()), err.constData());
}

void TestCli::queuePrintsInInputOrder()
{
    const QString outDir = m_dir.filePath(QStringLiteral("order"));
    QVERIFY(QDir().mkpath(outDir));
    const QString bad = m_dir.filePath(QStringLiteral("bad.wav"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are not a WAV file, so that input's conversion fails.
    file.write(QByteArray(4096, 'x'));
    file.close();
    QByteArray out;
    QByteArray err;
    // The same input three times with a damaged one among them, two at once:
    // three files, none overwriting another, printed in the order given.
    QCOMPARE(run({QStringLiteral("--profile"), QStringLiteral("1200"), QStringLiteral("--jobs"), QStringLiteral("2"),
                  QStringLiteral("--output-dir"), outDir, m_tone, bad, m_tone, m_tone},
                 &out, &err),
             1);
    // Any failed input makes the exit code 1. The three good outputs still appear in argument
    // order, named tone, tone(1) and tone(2), even with two jobs running at once.
    QCOMPARE(out, QDir(outDir).filePath(QStringLiteral("tone.mp3\n")).toUtf8()
                      + QDir(outDir).filePath(QStringLiteral("tone(1).mp3\n")).toUtf8()
                      + QDir(outDir).filePath(QStringLiteral("tone(2).mp3\n")).toUtf8());
    // The failure is reported on stderr under the input's name.
    QVERIFY2(err.contains("bad.wav: "), err.constData());
    QVERIFY2(err.contains("3 succeeded, 1 failed, total time"), err.constData());
}

// --probe lists the tracks and chapters; the track options pick by number
// and language, in the order given.
void TestCli::chosenTracks()
{
    // The film is expected to hold two audio tracks, two subtitle tracks and two chapters, as the
    // probe checks below confirm.
    const QString film = makeMultiTrackFilm(m_dir.path(), QStringLiteral("film.mkv"));
    QVERIFY(!film.isEmpty());
    QByteArray out;
    QCOMPARE(run({QStringLiteral("--probe"), film}, &out), 0);
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    const QJsonArray sound = o.value(QStringLiteral("audioTracks")).toArray();
    QCOMPARE(sound.size(), 2);
    // Tracks are listed in file order: the second audio track is German and carries a title, and
    // the first is marked as the default.
    QCOMPARE(sound[1][QStringLiteral("language")].toString(), QStringLiteral("ger"));
    QCOMPARE(sound[1][QStringLiteral("title")].toString(), QStringLiteral("German dub"));
    QVERIFY(sound[0][QStringLiteral("default")].toBool());
    QCOMPARE(o.value(QStringLiteral("subtitleTracks")).toArray().size(), 2);
    const QJsonArray chapters = o.value(QStringLiteral("chapters")).toArray();
    QCOMPARE(chapters.size(), 2);
    // Chapter starts are given in milliseconds.
    QCOMPARE(chapters[1][QStringLiteral("start")].toInt(), 1500);
    QCOMPARE(chapters[1][QStringLiteral("title")].toString(), QStringLiteral("Ending"));

    const QString outDir = m_dir.filePath(QStringLiteral("tracks"));
    QVERIFY(QDir().mkpath(outDir));
    QByteArray err;
    // 'ger,1' picks the German track first and then track 1. Track numbers count from 1, since the
    // result is German followed by English. --subtitles none drops every subtitle.
    QCOMPARE(run({QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--audio-tracks"),
                  QStringLiteral("ger,1"), QStringLiteral("--subtitles"), QStringLiteral("none"),
                  QStringLiteral("--output-dir"), outDir, film},
                 &out, &err),
             0);
    QByteArray streams;
    // ffprobe reads back each stream's type and language in the order they were written.
    QVERIFY(TestEnv::runTool(QStringLiteral("ffprobe"),
                             {"-v", "error", "-show_entries", "stream=codec_type:stream_tags=language", "-of",
                              "csv=p=0", QFile::decodeName(out.trimmed())},
                             &streams));
    QList<QByteArray> kept;
    for (const QByteArray& line : streams.trimmed().split('\n')) {
        // MP4 writes the chapters as a data track of their own.
        if (line.startsWith("audio") || line.startsWith("subtitle"))
            kept << line;
    }
    // The written order follows the option, not the source, and no subtitle stream remains.
    QCOMPARE(kept, QList<QByteArray>({"audio,ger", "audio,eng"}));
}

void TestCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    // Usage errors caught before any work expect 2; a conversion or probe that fails on its input
    // expects 1.
    QTest::addColumn<int>("code");
    QTest::newRow("nothing") << QStringList{} << 2;
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2;
    QTest::newRow("no inputs") << QStringList{"--profile", "1004"} << 2;
    QTest::newRow("unknown profile") << QStringList{"--profile", "nope", "x.mp4"} << 2;
    QTest::newRow("end before start") << QStringList{"--profile", "1004", "--start", "2000", "--end", "1000", "x.mp4"} << 2;
    // A section given after the last merged input has no input left to cut, so the command is
    // refused.
    QTest::newRow("merge section after the last input") << QStringList{"--profile", "1004", "--merge", "x.mp4", "--start", "10"} << 2;
    QTest::newRow("no jobs") << QStringList{"--profile", "1004", "--jobs", "0", "x.mp4"} << 2;
    QTest::newRow("bad size") << QStringList{"--profile", "1004", "--size", "640", "x.mp4"} << 2;
    QTest::newRow("missing input") << QStringList{"--profile", "1004", "missing.mp4"} << 1;
    QTest::newRow("probe missing") << QStringList{"--probe", "missing.mp4"} << 1;
    QTest::newRow("profile without encoder") << QStringList{"--profile", "1208", "clip.mkv"} << 1;
    // pipe.mkv is the FIFO from initTestCase. The run must end with 1 instead of waiting on it
    // until run() times out.
    QTest::newRow("named pipe as input") << QStringList{"--profile", "1004", "pipe.mkv"} << 1;
    QTest::newRow("threads beyond reason") << QStringList{"--profile", "1004", "--threads", "100000", "clip.mkv"} << 2;
    // 4294967297 is 2^32 + 1, which becomes 1 if cut to 32 bits. It must still be refused as too
    // large.
    QTest::newRow("threads wrapping to 1") << QStringList{"--profile", "1004", "--threads", "4294967297", "clip.mkv"} << 2;
    QTest::newRow("bad track list") << QStringList{"--profile", "1004", "--audio-tracks", "2,x!", "clip.mkv"}
                                    << 2;
    // 'none' is refused for audio tracks, while --subtitles accepts it.
    QTest::newRow("sound tracks none")
        << QStringList{"--profile", "1004", "--audio-tracks", "none", "clip.mkv"} << 2;
    QTest::newRow("burn track 0") << QStringList{"--profile", "1004", "--burn-subtitles", "0", "clip.mkv"}
                                  << 2;
    QTest::newRow("quality above 100")
        << QStringList{"--profile", "1004", "--quality", "101", "clip.mkv"} << 2;
    QTest::newRow("speed 0") << QStringList{"--profile", "1004", "--speed", "0", "clip.mkv"} << 2;
    QTest::newRow("target size not a number")
        << QStringList{"--profile", "1004", "--target-size", "big", "clip.mkv"} << 2;
    // --quality and --target-size choose different rate modes and may not be combined.
    QTest::newRow("two rate modes") << QStringList{"--profile",     "1004", "--quality", "50",
                                                   "--target-size", "5",    "clip.mkv"}
                                    << 2;
    QTest::newRow("threads not a number") << QStringList{"--profile", "1004", "--threads", "many", "clip.mkv"} << 2;
}

void TestCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QByteArray out;
    QByteArray err;
    QCOMPARE(run(args, &out, &err), code);
    // A failed run prints nothing on stdout, so no output path is reported for it, and it explains
    // the failure on stderr.
    QVERIFY(out.isEmpty());
    QVERIFY(!err.isEmpty());
}

void TestCli::awkwardNamesConvert_data()
{
    QTest::addColumn<QByteArray>("name");       // the input's name, as bytes
    QTest::addColumn<QString>("option");        // one more option, or empty
    QTest::addColumn<QByteArray>("printed");    // standard output; %1 stands for the output folder
    QTest::newRow("backslash is part of the name") << QByteArray("back\\slash.mkv") << "" << QByteArray("%1/back\\slash.mp4\n");
    const QByteArray longBase(246, 'n');
    // A 246-byte base plus '.mkv' makes a 250-byte name; the output swaps in '.mp4', which keeps
    // the same length.
    QTest::newRow("name of 250 bytes") << longBase + ".mkv" << "" << "%1/" + longBase + ".mp4\n";
    // Names that look like options come after --, so they must be taken as files.
    QTest::newRow("-h after --") << QByteArray("-h") << "" << QByteArray("%1/-h.mp4\n");
    QTest::newRow("--help after --") << QByteArray("--help") << "" << QByteArray("%1/--help.mp4\n");
    // Without --print0, a path holding a line break is printed quoted with the break written as
    // \n, keeping one path per line.
    QTest::newRow("line break, quoted") << QByteArray("two\nlines.mkv") << "" << QByteArray("\"%1/two\\nlines.mp4\"\n");
    // With --print0 the path is printed raw and ends with a NUL. It gets '(1)' because the row
    // before wrote two\nlines.mp4 into the same names folder.
    QTest::newRow("line break, NUL-separated") << QByteArray("two\nlines.mkv") << "--print0" << QByteArray("%1/two\nlines(1).mp4") + '\0';
    // Not valid UTF-8: opened by its bytes; the output name shows the replacement character.
    QTest::newRow("not UTF-8") << QByteArray("latin\xe9.mkv") << "" << QByteArray("%1/latin\xef\xbf\xbd.mp4\n");
}

void TestCli::awkwardNamesConvert()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, option);
    QFETCH(QByteArray, printed);
    const QString outDir = m_dir.filePath(QStringLiteral("names"));
    QVERIFY(QDir().mkpath(outDir));
    // The input is a hard link to the clip, under the row's raw byte name. Unlinking first lets a
    // rerun make it afresh.
    const QByteArray input = QFile::encodeName(m_dir.path()) + '/' + name;
    ::unlink(input.constData());
    QCOMPARE(::link(QFile::encodeName(m_clip).constData(), input.constData()), 0);
    // The name goes through a file and the shell: QProcess only passes valid text.
    QFile arg(m_dir.filePath(QStringLiteral("name.arg")));
    QVERIFY(arg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arg.write(name);
    arg.close();
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    // Command substitution strips trailing newlines, so the shell appends an x after the name and
    // removes it with ${n%x}. $0 is the converter. $1 is the row's option, left unquoted so that
    // an empty option vanishes. --end 400 keeps each conversion short.
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                  QStringLiteral("n=$(cat name.arg; printf x); exec \"$0\" --profile 1004 --end 400 --output-dir names $1 -- \"${n%x}\""),
                  TestEnv::binDir() + QStringLiteral("/quillbeam-convert"), option});
    QVERIFY(process.waitForFinished(240000));
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(process.exitCode() == 0, err.constData());
    QByteArray expected = printed;
    // %1 becomes the output folder in the local 8-bit encoding, matching the bytes the program
    // prints.
    expected.replace("%1", QFile::encodeName(outDir));
    QCOMPARE(process.readAllStandardOutput(), expected);
}

void TestCli::everySignalStopsCleanly_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("interrupt") << int(SIGINT);
    QTest::newRow("terminate") << int(SIGTERM);
    QTest::newRow("terminal closed") << int(SIGHUP);
    QTest::newRow("quit") << int(SIGQUIT);
}

void TestCli::everySignalStopsCleanly()
{
    QFETCH(int, signalNumber);
    // A 60 s clip keeps the conversion running long enough for the signal to arrive mid-write. The
    // first row makes it and later rows reuse it.
    if (m_longClip.isEmpty()) {
        ClipSpec shape;
        shape.seconds = 60;
        m_longClip = makeClip(m_dir.path(), QStringLiteral("long.mkv"), shape);
        QVERIFY(!m_longClip.isEmpty());
    }
    const QString outDir = m_dir.filePath(QStringLiteral("signal%1").arg(signalNumber));
    QVERIFY(QDir().mkpath(outDir));
    QProcess process;
    process.start(TestEnv::binDir() + QStringLiteral("/quillbeam-convert"),
                  {QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--output-dir"), outDir, m_longClip});
    QVERIFY(process.waitForStarted());
    // Signalled once the half-written file exists.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(outDir).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden).isEmpty(), 60000);
    ::kill(pid_t(process.processId()), signalNumber);
    QVERIFY(process.waitForFinished(60000));
    // The program must catch the signal and exit normally with code 1. Being killed by the signal
    // would show as CrashExit.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("stopped"));
    // Hidden entries are listed too, so a leftover partial file fails the check, and the leftover
    // names are printed.
    const QStringList left = QDir(outDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void TestCli::abandonedPartialFilesAreRemoved()
{
    // One writer that no longer runs (killed, power cut), one still running (this test).
    QProcess gone;
    // 'true' exits at once, so its pid no longer belongs to a running process, unless the system
    // has already reused it.
    gone.start(QStringLiteral("true"), QStringList());
    QVERIFY(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    const QString outDir = m_dir.filePath(QStringLiteral("abandoned"));
    QVERIFY(QDir().mkpath(outDir));
    // The partial name is built from the pid and a fixed suffix. The run must delete only the file
    // whose pid is dead, keeping the live one and the one with a different prefix.
    const QString dead = outDir + QStringLiteral("/.quillbeam-%1-0badf00d.part").arg(deadPid);
    const QString alive = outDir + QStringLiteral("/.quillbeam-%1-0badf00d.part").arg(QCoreApplication::applicationPid());
    const QString stranger = outDir + QStringLiteral("/.other-%1.part").arg(deadPid);
    for (const QString& path : {dead, alive, stranger}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A short conversion into the folder is what triggers the cleanup.
    QCOMPARE(run({QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--end"), QStringLiteral("400"),
                  QStringLiteral("--output-dir"), outDir, m_clip}), 0);
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo::exists(alive));
    QVERIFY(QFileInfo::exists(stranger));
}

// Private slots run in declaration order, including jsonProgressUnderParallel, whose definition
// follows here.
QTEST_GUILESS_MAIN(TestCli)
// Scripts spread a folder over processes (and machines) with GNU parallel,
// one input per run: every output is its own file, even for inputs of the
// same name, and standard output is JSON lines a script can read.
void TestCli::jsonProgressUnderParallel()
{
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    // When parallel is missing, the test fails instead of being skipped.
    QVERIFY2(!parallel.isEmpty(), "GNU parallel is installed by tools/setup.sh");
    const QString inputs = m_dir.filePath(QStringLiteral("many"));
    const QString outDir = m_dir.filePath(QStringLiteral("many-out"));
    QVERIFY(QDir().mkpath(inputs + QStringLiteral("/a")) && QDir().mkpath(inputs + QStringLiteral("/b")));
    QVERIFY(QDir().mkpath(outDir));
    ClipSpec longer;
    longer.width = 640;
    longer.height = 360;
    longer.seconds = 12;
    // Two inputs share the name clip.mkv in different folders, so their outputs in one folder must
    // not collide. The 12 s, 640x360 clip runs long enough to report progress.
    QStringList names{QStringLiteral("a/clip.mkv"), QStringLiteral("b/clip.mkv"), QStringLiteral("long.mkv")};
    for (const QString& name : names.mid(0, 2))
        QVERIFY(QFile::copy(m_clip, QDir(inputs).filePath(name)));
    QVERIFY(!makeClip(inputs, names.last(), longer).isEmpty());
    for (const QString& name : {QStringLiteral("one.wav"), QStringLiteral("two.wav"), QStringLiteral("three.wav")}) {
        QVERIFY(QFile::copy(m_tone, QDir(inputs).filePath(name)));
        names << name;
    }

    QProcess process;
    process.setWorkingDirectory(inputs);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The build's bin folder comes first on PATH, so parallel finds the converter by its bare
    // name.
    env.insert(QStringLiteral("PATH"), TestEnv::binDir() + QStringLiteral(":/usr/bin:/bin"));
    process.setProcessEnvironment(env);
    // --will-cite silences parallel's citation notice and -j 3 runs three jobs at once. {} is
    // replaced by each name listed after ':::', and the converter's -- keeps names from being read
    // as options.
    QStringList args{QStringLiteral("--will-cite"), QStringLiteral("-j"), QStringLiteral("3"),
                     QStringLiteral("quillbeam-convert"), QStringLiteral("--profile"), QStringLiteral("1004"),
                     QStringLiteral("--threads"), QStringLiteral("1"), QStringLiteral("--progress=json"),
                     QStringLiteral("--output-dir"), outDir, QStringLiteral("--"), QStringLiteral("{}"),
                     QStringLiteral(":::")};
    process.start(parallel, args + names);
    QVERIFY(process.waitForFinished(240000));
    QCOMPARE(process.exitCode(), 0);

    QSet<QString> outputs;
    QSet<QString> ended;
    int progressLines = 0;
    // Every stdout line must be one JSON object naming one of the inputs, either as a final result
    // or as a progress report.
    for (const QByteArray& line : process.readAllStandardOutput().trimmed().split('\n')) {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(line, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, line.constData());
        const QString input = object.value(QStringLiteral("input")).toString();
        QVERIFY2(names.contains(input), line.constData());
        if (object.contains(QStringLiteral("result"))) {
            QCOMPARE(object.value(QStringLiteral("result")).toString(), QStringLiteral("done"));
            const QString output = object.value(QStringLiteral("output")).toString();
            // A result must say done and point at an existing file directly inside outDir. The
            // sets gather distinct outputs and finished inputs.
            QVERIFY2(QFileInfo(output).isFile() && QFileInfo(output).absolutePath() == outDir, line.constData());
            outputs << output;
            ended << input;
        } else {
            const int percent = object.value(QStringLiteral("percent")).toInt(-1);
            // Progress stays below 100 percent, because the finishing report is the result line
            // itself.
            QVERIFY2(percent >= 0 && percent < 100, line.constData());
            QVERIFY2(object.value(QStringLiteral("fps")).toDouble(-1) >= 0, line.constData());
            QVERIFY2(object.contains(QStringLiteral("secondsLeft")), line.constData());
            // No progress report for an input may come after its result.
            QVERIFY2(!ended.contains(input), "progress after the input's result");
            ++progressLines;
        }
    }
    QCOMPARE(ended.size(), names.size());
    QCOMPARE(outputs.size(), names.size());
    // Six inputs need six results, six distinct outputs and exactly six files; hidden files are
    // counted, so no partial file may remain.
    QCOMPARE(QDir(outDir).entryList(QDir::Files | QDir::Hidden).size(), names.size());
    // Twelve seconds of picture on one thread take longer than the first report.
    QVERIFY(progressLines > 0);
}

#include "tst_cli.moc"
