/*
 * Qt Test suite for the disc authoring and burning layer, run without windows. initTestCase
 * converts one shared disc source into a temporary folder that most tests reuse, and cleanup
 * clears the ProcessRunner run hook after each test function. Some tests install a fake tool
 * through that hook to script output lines, exit codes and cancellation, and hand every other
 * program to the real runner. Others run the real authoring chain into an ISO image and inspect it
 * with the DiscFixture helpers. The last tests start the command-line converter binary as a child
 * process.
 */
#include "burn/cdvdburner.h"
#include "burn/cdvdcreator.h"
#include "burn/discburnjob.h"
#include "burn/dvdauthoringfiles.h"
#include "burn/processrunner.h"
#include "tests/burn/discfixture.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "util/appdatafolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

// The authoring and burning layer without windows: the control file, the
// authoring folder, the tools' command lines and progress, a real authoring
// run into an ISO image, and the ways a burn fails or is stopped.
class TestBurnCore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void dvdXmlByteForByte();
    void jobsAtOnceKeepApart();
    void imageNeverReplacesAFile();
    void controlCharactersInSourceName_data();
    void controlCharactersInSourceName();
    void volumeLabels_data();
    void volumeLabels();
    void toolCommandLines();
    void progressFromToolOutput_data();
    void progressFromToolOutput();
    void videoFormatFromFrameRate();
    void authorsAndWritesImage();
    void failuresGiveReasonAndNoImage_data();
    void failuresGiveReasonAndNoImage();
    void burnerResultAndProgress();
    void cancelEndsTheTool();
    void runnerStopsARealProgram();
    void commandLineImage();
    void commandLineExitCodes_data();
    void commandLineExitCodes();

private:
    // Runs the job on a thread, recording both progress values as the GUI's timer would.
    void runJob(DiscBurnJob& job, QList<int>* authoring = nullptr, QList<int>* burning = nullptr);
    int runCli(const QStringList& args, QByteArray* out, QByteArray* err);

    // Lives as long as the test object, so the shared source and any images written here stay
    // until the suite ends.
    QTemporaryDir m_dir;
    // Path of the source made once in initTestCase; tests read or copy it, and the exit-code rows
    // check that it is left unchanged.
    QString m_source;
};

void TestBurnCore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Made once because it is a real conversion. The name holds a space, so every test built on it
    // passes a path with a space to the tools.
    m_source = DiscFixture::makeDiscSource(m_dir.path(), QStringLiteral("disc source.mpg"));
    QVERIFY(!m_source.isEmpty());
}

void TestBurnCore::cleanup()
{
    // Clears the hook that fake tools are installed through, so a fake set by one test does not
    // stay in place for the next.
    ProcessRunner::setRunCall({});
}

void TestBurnCore::runJob(DiscBurnJob& job, QList<int>* authoring, QList<int>* burning)
{
    std::thread worker([&] { job.run(); });
    // Polls every 5 ms until burnDone turns non-zero and appends a value only when it differs from
    // the last one recorded, so each list holds distinct steps in order. Authoring progress is a
    // fraction scaled to percent; burning progress is already a percentage. Example: fractions 0,
    // 0.45, 0.45, 0.9 record 0, 45, 90.
    while (job.burnDone() == 0) {
        if (authoring && (authoring->isEmpty() || authoring->last() != int(job.authoringProgress() * 100)))
            authoring->append(int(job.authoringProgress() * 100));
        if (burning && (burning->isEmpty() || burning->last() != int(job.burningProgress())))
            burning->append(int(job.burningProgress()));
        QThread::msleep(5);
    }
    worker.join();
    // The job can finish between the last poll and the loop check, so after join the final values
    // are appended once more and each list always ends on the job's final state, even if that
    // repeats the last entry.
    if (authoring)
        authoring->append(int(job.authoringProgress() * 100));
    if (burning)
        burning->append(int(job.burningProgress()));
}

void TestBurnCore::dvdXmlByteForByte()
{
    // The name holds &, double quotes, < and > and a non-ASCII letter, so one comparison checks
    // the XML escaping and the UTF-8 bytes together.
    const QString source = QStringLiteral("/home/anna/Videos/Tom & Jerry \"Ärger\" <1>.mpg");
    const QByteArray expected =
        "<dvdauthor>\n"
        "    <vmgm />\n"
        "    <titleset>\n"
        "        <titles>\n"
        "            <pgc>\n"
        "                <vob file=\"/home/anna/Videos/Tom &amp; Jerry &quot;\xc3\x84rger&quot; &lt;1&gt;.mpg\" />\n"
        "            </pgc>\n"
        "        </titles>\n"
        "    </titleset>\n"
        "</dvdauthor>\n";
    QCOMPARE(DvdAuthoringFiles::dvdXmlText(source), expected);

    // Written in place of what was there.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dvd.xml"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // A 4000-byte file already at the path: leftover x bytes after the new text would break the
    // comparison, so the write must replace the file rather than overwrite only its start.
    old.write(QByteArray(4000, 'x'));
    old.close();
    QString error;
    QVERIFY(DvdAuthoringFiles::writeDvdXml(path, source, &error));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), expected);
}

void TestBurnCore::jobsAtOnceKeepApart()
{
    // A longer second source: each image must hold its own video.
    QTemporaryDir dir;
    // Four seconds against the shared two-second source, so the durations read back tell the two
    // images apart.
    const QString longer = DiscFixture::makeDiscSource(dir.path(), QStringLiteral("longer.mpg"), 4.0);
    QVERIFY(!longer.isEmpty());
    DiscBurnJob first;
    DiscBurnJob second;
    DiscBurnJob::Target firstTarget;
    firstTarget.imageFile = dir.filePath(QStringLiteral("first.iso"));
    DiscBurnJob::Target secondTarget;
    secondTarget.imageFile = dir.filePath(QStringLiteral("second.iso"));
    QVERIFY(first.prepare(m_source, firstTarget, QStringLiteral("FIRST"), 0));
    QVERIFY(second.prepare(longer, secondTarget, QStringLiteral("SECOND"), 0));
    // Both jobs run at the same time on their own threads, each with its own image and label.
    std::thread one([&] { first.run(); });
    std::thread two([&] { second.run(); });
    one.join();
    two.join();
    QVERIFY2(first.burnResult() == DiscBurnJob::Succeeded, qPrintable(first.failureReason()));
    QVERIFY2(second.burnResult() == DiscBurnJob::Succeeded, qPrintable(second.failureReason()));
    // Each image's VOB is copied out and probed; a duration within half a second of 2 or 4 seconds
    // passes, and the measured value is printed on failure.
    for (const auto& [iso, seconds] :
         {std::pair{firstTarget.imageFile, 2.0}, std::pair{secondTarget.imageFile, 4.0}}) {
        const QString vob = dir.filePath(QStringLiteral("extracted.vob"));
        // The same copy path is reused for both images, so the earlier copy is removed first and
        // each probe reads only the current image's VOB.
        QFile::remove(vob);
        QVERIFY(DiscFixture::extractFromIso(iso, QStringLiteral("/VIDEO_TS/VTS_01_1.VOB"), vob));
        const double duration = MediaFixtures::probe(vob).duration;
        QVERIFY2(qAbs(duration - seconds) < 0.5, qPrintable(QString::number(duration)));
    }
    // The jobs' work folders go with them.
    QCOMPARE(QDir(appDataFolder()).entryList({QStringLiteral(".quillbeam-*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());

    // So does the work folder of a run that died: the next job removes it.
    QProcess ended;
    // A shell that prints its own process id and then exits gives the id of a process that has
    // ended.
    ended.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    QVERIFY(ended.waitForFinished());
    // A work-folder name built from that ended process's id, with a VIDEO_TS folder inside, stands
    // for the folder of a run that died.
    const QString abandoned = appDataFolder()
        + QStringLiteral("/.quillbeam-%1-0badf00d.part").arg(QString::fromLatin1(ended.readAllStandardOutput().trimmed()));
    QVERIFY(QDir().mkpath(abandoned + QStringLiteral("/dvd/VIDEO_TS")));
    DiscBurnJob next;
    // Preparing a new job, without running it, must already remove the abandoned folder.
    QVERIFY(next.prepare(m_source, firstTarget, QStringLiteral("NEXT"), 0));
    QVERIFY(!QFileInfo::exists(abandoned));
}

void TestBurnCore::volumeLabels_data()
{
    // Each row pairs typed text with the expected label: at most 32 characters are kept, non-ASCII
    // and control characters become underscores, outer blanks are trimmed, a leading dash becomes
    // an underscore so a tool cannot read the label as an option, and empty or blank text falls
    // back to DVD_VIDEO.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::newRow("preset") << "DISC(Video_DVD)" << "DISC(Video_DVD)";
    QTest::newRow("32 kept") << QString(32, QLatin1Char('A')) << QString(32, QLatin1Char('A'));
    QTest::newRow("33 cut") << QString(33, QLatin1Char('B')) << QString(32, QLatin1Char('B'));
    // Each accented letter is one character and becomes one underscore, so the label keeps its
    // length.
    QTest::newRow("non-ASCII") << QStringLiteral("Fête été") << QStringLiteral("F_te _t_");
    QTest::newRow("control characters") << QStringLiteral("A\tB\nC") << QStringLiteral("A_B_C");
    QTest::newRow("outer blanks") << "  Holiday  "
                                  << "Holiday";
    QTest::newRow("reads as an option") << "-version"
                                        << "_version";
    // Only the first dash is replaced: "--help" becomes "_-help", which no longer starts with a
    // dash.
    QTest::newRow("long option") << "--help"
                                 << "_-help";
    QTest::newRow("empty") << ""
                           << "DVD_VIDEO";
    QTest::newRow("blank") << "   "
                           << "DVD_VIDEO";
}

void TestBurnCore::volumeLabels()
{
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QCOMPARE(DvdAuthoringFiles::volumeLabel(typed), label);
}

void TestBurnCore::toolCommandLines()
{
    // Speed 4 becomes the single argument -speed=4; a speed of 0 leaves the option out, checked on
    // the next call.
    ProcessCommand burn = CDvdBurner::burnCommand(QStringLiteral("/data/dvd"), QStringLiteral("MY DISC"), QStringLiteral("/dev/sr1"), 4);
    QCOMPARE(burn.program, QStringLiteral("growisofs"));
    QCOMPARE(burn.arguments, (QStringList{"-dvd-compat", "-speed=4", "-Z", "/dev/sr1", "-dvd-video", "-V", "MY DISC", "/data/dvd"}));
    burn = CDvdBurner::burnCommand(QStringLiteral("/data/dvd"), QStringLiteral("X"), QStringLiteral("/dev/sr0"), 0);
    QVERIFY(!burn.arguments.join(QLatin1Char(' ')).contains(QLatin1String("speed")));

    // The output path with a space stays one list item, unquoted.
    const ProcessCommand image = CDvdBurner::imageCommand(QStringLiteral("/data/dvd"), QStringLiteral("L"), QStringLiteral("/out/a b.iso"));
    QCOMPARE(image.program, QStringLiteral("genisoimage"));
    QCOMPARE(image.arguments, (QStringList{"-dvd-video", "-V", "L", "-o", "/out/a b.iso", "/data/dvd"}));

    // What the burner is handed reaches the tool unchanged.
    ProcessCommand seen;
    bool reportsDisc = true;
    // The fake records the command it is handed, feeds a version banner and, while reportsDisc is
    // set, a builtin_dd line, then reports a started run with exit code 0; no real growisofs runs.
    ProcessRunner::setRunCall([&](const ProcessCommand& command, const ProcessRunner::LineHandler& onLine,
                                  const std::atomic<bool>&) {
        seen = command;
        onLine(QStringLiteral("* growisofs by <someone>, version 7.1,"));
        if (reportsDisc)
            onLine(QStringLiteral("builtin_dd: 2048*2KB out @ average 2.4x1352KBps"));
        ProcessResult result;
        result.started = true;
        result.exitCode = 0;
        return result;
    });
    CDvdBurner burner;
    burner.SetBurnPath(QStringLiteral("/work"));
    burner.SetSpeed(8);
    // StartBurning returns 1 here, and the command carries the speed from SetSpeed and runs with
    // the burn path as working directory.
    QCOMPARE(burner.StartBurning(QStringLiteral("/data/dvd"), QStringLiteral("HOLIDAY"), QStringLiteral("/dev/sr0")), 1);
    QCOMPARE(seen.arguments, (QStringList{"-dvd-compat", "-speed=8", "-Z", "/dev/sr0", "-dvd-video", "-V", "HOLIDAY", "/data/dvd"}));
    QCOMPARE(seen.workingDirectory, QStringLiteral("/work"));
    // An empty device gives 0 and leaves an error text.
    QCOMPARE(burner.StartBurning(QStringLiteral("/data/dvd"), QStringLiteral("HOLIDAY"), QString()), 0);
    QVERIFY(!burner.lastError().isEmpty());
    // Ending well without having written a disc is a failure.
    reportsDisc = false;
    // The only change from the first call is the missing builtin_dd line, so that line is what
    // separates success from this failure despite exit code 0.
    QCOMPARE(burner.StartBurning(QStringLiteral("/data/dvd"), QStringLiteral("HOLIDAY"),
                                 QStringLiteral("/dev/sr0")),
             0);
    QVERIFY2(burner.lastError().contains(QLatin1String("without writing")), qPrintable(burner.lastError()));
}

void TestBurnCore::progressFromToolOutput_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("line");
    // before is the progress held when the line arrives and after is the value expected; dvdauthor
    // values are fractions of 1 for a 100 MB source, image and burn values are percentages.
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    // dvdauthor on a 100 MB source: reading is 90 %, fixing the rest.
    QTest::newRow("reading") << "dvdauthor" << "STAT: VOBU 120 at 50MB, 1 PGCs" << 0.0 << 0.45;
    // 130 MB is past the source size, so the value stops at the 0.9 reading share.
    QTest::newRow("reading past size") << "dvdauthor" << "STAT: VOBU 999 at 130MB, 1 PGCs" << 0.0 << 0.9;
    // 50% of fixing lands in the last tenth: 0.9 + 0.5 × 0.1 = 0.95.
    QTest::newRow("fixing") << "dvdauthor" << "STAT: fixing VOBU at 10MB (40/80, 50%)" << 0.9 << 0.95;
    QTest::newRow("other line") << "dvdauthor" << "INFO: Video pts = 0.540 .. 3.540" << 0.3 << 0.3;
    // 1 MB would give 0.009, below the 0.5 held, so 0.5 stays.
    QTest::newRow("never back") << "dvdauthor" << "STAT: VOBU 1 at 1MB, 1 PGCs" << 0.5 << 0.5;
    QTest::newRow("image done") << "iso" << " 45.12% done, estimate finish Sun Dec 13 04:00:00 2026" << 0.0 << 45.12;
    // The percentage in parentheses is taken, not the RBU and UBU buffer figures later on the same
    // line.
    QTest::newRow("disc written") << "iso" << "  1081344/4700000 ( 23.0%) @2.4x, remaining 0:12 RBU 100.0% UBU  98.0%" << 10.0 << 23.0;
    QTest::newRow("buffer figures only") << "iso" << "RBU 100.0% UBU  98.0%" << 10.0 << 10.0;
    // 5% is below the 50 held, so 50 stays.
    QTest::newRow("iso never back") << "iso" << "  5.00% done, estimate finish" << 50.0 << 50.0;
}

void TestBurnCore::progressFromToolOutput()
{
    QFETCH(QString, tool);
    QFETCH(QString, line);
    QFETCH(double, before);
    QFETCH(double, after);
    // dvdauthor lines are read against a 100 MB source; results are floats, hence the 0.001
    // tolerance in the comparison.
    const float result = tool == QLatin1String("dvdauthor") ? CDVDCreator::progressAfterLine(line, 100, float(before))
                                                            : CDvdBurner::progressAfterLine(line, float(before));
    QVERIFY2(qAbs(result - after) < 0.001, qPrintable(QString::number(result)));
}

void TestBurnCore::videoFormatFromFrameRate()
{
    // 25 and 50 frames per second count as PAL, 29.97 and 23.976 as NTSC.
    QCOMPARE(CDVDCreator::formatForFrameRate(25), CDVDCreator::VideoFormat::Pal);
    QCOMPARE(CDVDCreator::formatForFrameRate(50), CDVDCreator::VideoFormat::Pal);
    QCOMPARE(CDVDCreator::formatForFrameRate(29.97), CDVDCreator::VideoFormat::Ntsc);
    QCOMPARE(CDVDCreator::formatForFrameRate(23.976), CDVDCreator::VideoFormat::Ntsc);
}

void TestBurnCore::authorsAndWritesImage()
{
    // The image name holds a space, as the source name does.
    const QString iso = m_dir.filePath(QStringLiteral("holiday disc.iso"));
    DiscBurnJob job;
    DiscBurnJob::Target target;
    target.imageFile = iso;
    QVERIFY(job.prepare(m_source, target, QStringLiteral("HOLIDAY 2026"), 4));
    // prepare measures the source: sourceSizeMB equals its byte size divided by 1048576.
    QVERIFY(qAbs(job.sourceSizeMB() - QFileInfo(m_source).size() / 1048576.0) < 0.001);
    QList<int> authoring;
    QList<int> burning;
    runJob(job, &authoring, &burning);
    QVERIFY2(job.burnResult() == DiscBurnJob::Succeeded, qPrintable(job.failureReason()));
    // Both progress lists must start at 0 and end at 100 for an image target.
    QCOMPARE(authoring.first(), 0);
    QCOMPARE(authoring.last(), 100);
    QCOMPARE(burning.first(), 0);
    QCOMPARE(burning.last(), 100);

    const QStringList listing = DiscFixture::isoListing(iso);
    // The listing must hold the VIDEO_TS folder, both IFO files and the first title VOB; on
    // failure the whole listing is printed.
    for (const char* path : {"/VIDEO_TS", "/VIDEO_TS/VIDEO_TS.IFO", "/VIDEO_TS/VTS_01_0.IFO", "/VIDEO_TS/VTS_01_1.VOB"})
        QVERIFY2(listing.contains(QLatin1String(path)), qPrintable(listing.join(QLatin1Char(' '))));
    QCOMPARE(DiscFixture::isoVolumeId(iso), QStringLiteral("HOLIDAY 2026"));
    QCOMPARE(job.writtenImage(), iso);
    // No hidden work folder may stay next to the image.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".quillbeam-*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());

    // The VOB copied out must carry MPEG-2 video and AC-3 audio lasting about the two seconds of
    // the source.
    const QString vob = m_dir.filePath(QStringLiteral("extracted.vob"));
    QVERIFY(DiscFixture::extractFromIso(iso, QStringLiteral("/VIDEO_TS/VTS_01_1.VOB"), vob));
    const MediaFixtures::Probed probed = MediaFixtures::probe(vob);
    QVERIFY(probed.video() && probed.audio());
    QCOMPARE(probed.video()->codec, QStringLiteral("mpeg2video"));
    QCOMPARE(probed.audio()->codec, QStringLiteral("ac3"));
    QVERIFY(qAbs(probed.duration - 2.0) < 0.5);
}

void TestBurnCore::failuresGiveReasonAndNoImage_data()
{
    // Each kind sets up one way to fail and names the text the failure reason must contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing source") << "missing"
                                    << "does not exist";
    QTest::newRow("damaged source") << "damaged"
                                    << "damaged";
    QTest::newRow("audio only") << "audio"
                                << "no video";
    // A Matroska clip is not an MPEG program stream, so prepare may accept it and authoring then
    // fails.
    QTest::newRow("authoring fails") << "not mpeg-ps"
                                     << "Authoring the DVD failed";
    // The no-tool rows swap one program for a name that cannot be started, leaving the others
    // real.
    QTest::newRow("no authoring tool") << "no dvdauthor"
                                       << "dvdauthor is not installed";
    QTest::newRow("no image tool") << "no genisoimage"
                                   << "genisoimage is not installed";
    QTest::newRow("no drive, no file") << "no target"
                                       << "No disc drive";
}

void TestBurnCore::failuresGiveReasonAndNoImage()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString source = m_source;
    if (kind == QLatin1String("missing")) {
        source = dir.filePath(QStringLiteral("gone.mpg"));
    } else if (kind == QLatin1String("damaged")) {
        source = dir.filePath(QStringLiteral("damaged.mpg"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 200000 identical bytes make a file no media reader accepts.
        file.write(QByteArray(200000, '\x5a'));
    } else if (kind == QLatin1String("audio")) {
        MediaFixtures::ClipSpec shape;
        // A clip with an audio stream and no video.
        shape.video = false;
        source = MediaFixtures::makeClip(dir.path(), QStringLiteral("tone.mp2"), shape);
    } else if (kind == QLatin1String("not mpeg-ps")) {
        source = MediaFixtures::makeClip(dir.path(), QStringLiteral("clip.mkv"), MediaFixtures::ClipSpec());
    } else if (kind.startsWith(QLatin1String("no ")) && kind != QLatin1String("no target")) {
        const QString missing = kind.mid(3);
        ProcessRunner::setRunCall([missing](const ProcessCommand& command, const ProcessRunner::LineHandler& onLine,
                                            const std::atomic<bool>& cancel) {
            ProcessCommand renamed = command;
            if (command.program == missing)
                renamed.program = QStringLiteral("quillbeam-no-such-program");
            return ProcessRunner::runProgram(renamed, onLine, cancel);
        });
    }
    QVERIFY(!source.isEmpty());

    const QString iso = dir.filePath(QStringLiteral("out.iso"));
    DiscBurnJob::Target target;
    if (kind != QLatin1String("no target"))
        target.imageFile = iso;
    DiscBurnJob job;
    // A job refused by prepare is not run, yet burnDone and burnResult must still read as done and
    // failed, so a refusal is reported like a failure during the run.
    if (job.prepare(source, target, QStringLiteral("L"), 0))
        runJob(job);
    QCOMPARE(job.burnDone(), 1);
    QCOMPARE(job.burnResult(), int(DiscBurnJob::Failed));
    QVERIFY2(job.failureReason().contains(reason), qPrintable(job.failureReason()));
    // Neither the image nor its .part file may remain after any of these failures.
    QVERIFY(!QFile::exists(iso));
    QVERIFY(!QFile::exists(iso + QStringLiteral(".part")));
}

void TestBurnCore::burnerResultAndProgress()
{
    // A disc writer that reports its way through and ends as told.
    int exitCode = 0;
    // Only growisofs is faked; authoring runs the real tools. The fake feeds progress lines and
    // the builtin_dd line, then ends with the exit code of the current pass and an error text as
    // the output tail.
    ProcessRunner::setRunCall([&](const ProcessCommand& command, const ProcessRunner::LineHandler& onLine, const std::atomic<bool>& cancel) {
        if (command.program != QLatin1String("growisofs"))
            return ProcessRunner::runProgram(command, onLine, cancel);
        for (const char* line :
             {"Executing 'genisoimage ...'", "  1.00% done, estimate finish", " 50.00% done, estimate finish",
              "  99.9% done, estimate finish", "builtin_dd: 2048*2KB out @ average 2.4x1352KBps"})
            onLine(QString::fromLatin1(line));
        ProcessResult result;
        result.started = true;
        result.exitCode = exitCode;
        result.tail = QStringLiteral(":-( write failed: Input/output error");
        return result;
    });
    // Exit 0 must succeed with burning progress ending at 100; exit 1 must fail with a reason that
    // includes the tail's error text.
    for (int code : {0, 1}) {
        exitCode = code;
        DiscBurnJob job;
        DiscBurnJob::Target target;
        // A drive target instead of an image file, so the job burns through growisofs.
        target.drive = QStringLiteral("/dev/sr0");
        QVERIFY(job.prepare(m_source, target, QStringLiteral("L"), 2));
        QList<int> burning;
        runJob(job, nullptr, &burning);
        if (code == 0) {
            QCOMPARE(job.burnResult(), int(DiscBurnJob::Succeeded));
            QCOMPARE(burning.last(), 100);
        } else {
            QCOMPARE(job.burnResult(), int(DiscBurnJob::Failed));
            QVERIFY2(job.failureReason().contains(QLatin1String("Input/output error")), qPrintable(job.failureReason()));
        }
    }
}

void TestBurnCore::cancelEndsTheTool()
{
    // The image writer hangs until it is told to stop.
    std::atomic<bool> writing{false};
    // The fake genisoimage writes a partial file at its output path, flags that writing has begun,
    // then waits for the job's cancel flag and reports a cancelled run.
    ProcessRunner::setRunCall([&](const ProcessCommand& command, const ProcessRunner::LineHandler& onLine, const std::atomic<bool>& cancel) {
        if (command.program != QLatin1String("genisoimage"))
            return ProcessRunner::runProgram(command, onLine, cancel);
        // The output path is the argument right after -o.
        QFile partial(command.arguments.at(command.arguments.indexOf(QStringLiteral("-o")) + 1));
        partial.open(QIODevice::WriteOnly);
        partial.write("half an image");
        partial.close();
        writing.store(true);
        while (!cancel.load())
            QThread::msleep(5);
        ProcessResult result;
        result.started = true;
        result.cancelled = true;
        return result;
    });
    QTemporaryDir dir;
    const QString iso = dir.filePath(QStringLiteral("stopped.iso"));
    DiscBurnJob job;
    DiscBurnJob::Target target;
    target.imageFile = iso;
    QVERIFY(job.prepare(m_source, target, QStringLiteral("L"), 0));
    std::thread worker([&] { job.run(); });
    // Up to a minute, because real authoring runs before the image step starts.
    QTRY_VERIFY_WITH_TIMEOUT(writing.load(), 60000);
    // cancel is called from this thread while run goes on in the worker; the run must then end as
    // Cancelled.
    job.cancel();
    worker.join();
    QCOMPARE(job.burnResult(), int(DiscBurnJob::Cancelled));
    // The folder must hold no file at all, hidden ones included, so the partial image the fake
    // wrote has been removed.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestBurnCore::imageNeverReplacesAFile()
{
    // The chosen name and the name a partial image once had both belong to the user.
    QTemporaryDir dir;
    const QString iso = dir.filePath(QStringLiteral("precious.iso"));
    // Both the chosen name and that name with .part exist before the run.
    for (const QString& name : {iso, iso + QStringLiteral(".part")}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    DiscBurnJob job;
    DiscBurnJob::Target target;
    target.imageFile = iso;
    QVERIFY(job.prepare(m_source, target, QStringLiteral("L"), 0));
    runJob(job);
    QVERIFY2(job.burnResult() == DiscBurnJob::Succeeded, qPrintable(job.failureReason()));
    // With both names taken, the image is written as precious(1).iso, and it holds a real DVD
    // layout.
    QCOMPARE(job.writtenImage(), dir.filePath(QStringLiteral("precious(1).iso")));
    QVERIFY(DiscFixture::isoListing(job.writtenImage()).contains(QStringLiteral("/VIDEO_TS/VTS_01_1.VOB")));
    // The user's files keep their content.
    for (const QString& name : {iso, iso + QStringLiteral(".part")}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
    }
}

void TestBurnCore::controlCharactersInSourceName_data()
{
    QTest::addColumn<QString>("name");
    // Names with a line break, tab, carriage return or a trailing pipe must still reach the tools
    // and the control file as one path.
    QTest::newRow("line break, tab, carriage return") << QStringLiteral("a\nb\tc\rd.mpg");
    QTest::newRow("ends as a command") << QStringLiteral("film.mpg|");
}

void TestBurnCore::controlCharactersInSourceName()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString source = dir.filePath(name);
    // A copy under the odd name, so the shared source keeps its own name.
    QVERIFY(QFile::copy(m_source, source));
    DiscBurnJob job;
    DiscBurnJob::Target target;
    target.imageFile = dir.filePath(QStringLiteral("out.iso"));
    QVERIFY(job.prepare(source, target, QStringLiteral("L"), 0));
    runJob(job);
    QVERIFY2(job.burnResult() == DiscBurnJob::Succeeded, qPrintable(job.failureReason()));
    QVERIFY(DiscFixture::isoListing(target.imageFile).contains(QStringLiteral("/VIDEO_TS/VTS_01_1.VOB")));
    // The job must leave the source file in place.
    QVERIFY(QFile::exists(source));
}

void TestBurnCore::runnerStopsARealProgram()
{
    ProcessCommand command;
    command.program = QStringLiteral("sh");
    // Prints "one", a carriage return, "two", a newline and "three", which echo ends, then sleeps
    // 30 seconds; the expected lines show that a carriage return also ends a line.
    command.arguments = {QStringLiteral("-c"), QStringLiteral("printf 'one\\rtwo\\nthree'; echo; sleep 30")};
    std::atomic<bool> cancel{false};
    QStringList lines;
    // After 300 ms a second thread sets the cancel flag; run must return well before the 30-second
    // sleep ends, checked with a 10-second limit.
    std::thread stopper([&] {
        QThread::msleep(300);
        cancel.store(true);
    });
    QElapsedTimer clock;
    clock.start();
    const ProcessResult result = ProcessRunner::run(command, [&](const QString& line) { lines << line; }, cancel);
    stopper.join();
    QVERIFY(result.started);
    QVERIFY(result.cancelled);
    QVERIFY(!result.succeeded());
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(lines, (QStringList{"one", "two", "three"}));

    // A program that cannot be found returns with started false, and the empty line handler is
    // never needed.
    command.program = QStringLiteral("quillbeam-no-such-program");
    QVERIFY(!ProcessRunner::run(command, {}, cancel).started);
}

// Runs the converter binary from the test bin folder with the shared folder as working directory,
// so relative names in args resolve there. A run over 240 seconds or a crash gives -1 and leaves
// out and err untouched; otherwise both streams are stored and the exit code returned.
int TestBurnCore::runCli(const QStringList& args, QByteArray* out, QByteArray* err)
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(TestEnv::binDir() + QStringLiteral("/quillbeam-convert"), args);
    if (!process.waitForFinished(240000))
        return -1;
    *out = process.readAllStandardOutput();
    *err = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestBurnCore::commandLineImage()
{
    MediaFixtures::ClipSpec shape;
    // 30 frames per second, so the clip is NTSC rather than the PAL of the shared source.
    shape.fps = 30;
    const QString clip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("ntsc clip.mp4"), shape);
    const QString iso = m_dir.filePath(QStringLiteral("cli.iso"));
    QByteArray out;
    QByteArray err;
    QCOMPARE(runCli({QStringLiteral("--dvd-image"), iso, QStringLiteral("--label"), QStringLiteral("CLI_DISC"), clip}, &out, &err), 0);
    // On success stdout holds only the image path, in the local file-name encoding.
    QCOMPARE(out.trimmed(), QFile::encodeName(iso));
    QCOMPARE(DiscFixture::isoVolumeId(iso), QStringLiteral("CLI_DISC"));
    QVERIFY(DiscFixture::isoListing(iso).contains(QStringLiteral("/VIDEO_TS/VTS_01_1.VOB")));
    // Only the image is left behind.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.mpg"), QStringLiteral(".quillbeam-dvd-*")}, QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("disc source.mpg")});
}

void TestBurnCore::commandLineExitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // Exit code 2 marks a command-line mistake and 1 a failure once the arguments are accepted: a
    // missing input, a folder that does not exist or an image path already taken.
    QTest::newRow("no input") << QStringList{"--dvd-image", "x.iso"} << 2;
    QTest::newRow("two inputs") << QStringList{"--dvd-image", "x.iso", "a.mp4", "b.mp4"} << 2;
    QTest::newRow("no image name") << QStringList{"a.mp4", "--dvd-image"} << 2;
    // 33 characters is one more than a label may hold.
    QTest::newRow("label too long") << QStringList{"--dvd-image", "x.iso", "--label", QString(33, QLatin1Char('L')), "a.mp4"} << 2;
    QTest::newRow("foreign option") << QStringList{"--dvd-image", "x.iso", "--profile", "1004", "a.mp4"} << 2;
    QTest::newRow("missing input") << QStringList{"--dvd-image", "x.iso", "missing.mp4"} << 1;
    QTest::newRow("no such folder") << QStringList{"--dvd-image", "nowhere/x.iso", "missing.mp4"} << 1;
    QTest::newRow("label read as an option")
        << QStringList{"--dvd-image", "x.iso", "--label", "-version", "a.mp4"} << 2;
    // The image path is the shared source itself, so the run must refuse to write over it.
    QTest::newRow("image exists") << QStringList{"--dvd-image", "disc source.mpg", "disc source.mpg"} << 1;
}

void TestBurnCore::commandLineExitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QByteArray out;
    QByteArray err;
    // Reads a whole file, or gives empty bytes when it cannot be opened.
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The shared source is read before and after, so no row may change it.
    const QByteArray sourceBefore = contents(m_source);
    QCOMPARE(runCli(args, &out, &err), code);
    // Every row must print nothing on stdout, explain itself on stderr and leave no x.iso behind.
    QVERIFY(out.isEmpty());
    QVERIFY(!err.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.iso"))));
    QCOMPARE(contents(m_source), sourceBefore);
}

// QTEST_GUILESS_MAIN starts a QCoreApplication, as no test opens a window.
QTEST_GUILESS_MAIN(TestBurnCore)
#include "tst_burncore.moc"
