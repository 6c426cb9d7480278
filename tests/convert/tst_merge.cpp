/*
 * Tests CFfmpegMerge directly, with no widget involved. initTestCase renders four short clips with
 * the ffmpeg tool. setUp turns a profile id into encode settings and loads the entries. runMerge
 * runs merge() on a worker thread while the test thread polls progress() and may call stop(). Each
 * test then checks the result with the MediaFixtures probe, decodePictureAt and toneAt helpers:
 * length, stream layout, centre pixel colour and which tone is heard in each time window. Every
 * run must also leave its temporary folder empty, whether it finished, failed or was stopped.
 */
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include "convert/encodesettings.h"
#include "convert/ffmpegmerge.h"
#include "profiles/videoprofileuserconfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace MediaFixtures;

// The merge object on its own: entries of different sizes, rates and sound
// (one silent, one without picture, one cut to a section) go into one file
// in which every entry's picture and tone stay at its own stretch; failures
// and stops leave nothing behind.
class TestMerge : public QObject
{
    Q_OBJECT

private slots:
    // The clips are made once and shared by every test. QVERIFY inside the helper lambda only
    // leaves the lambda, but the recorded failure still fails initTestCase, and Qt Test then runs
    // no test functions.
    void initTestCase();
    void mergesInStep();
    void audioProfileGetsSilence();
    void keepsTheSoundTracksTheEntriesShare();
    void songShowsItsCover();
    void entryEndingEarlyIsSaid();
    void failures_data();
    void failures();

private:
    // Runs the merge on a thread, sampling progress() while it runs; `stopAt`
    // > 0 stops it once the progress has passed that value.
    int runMerge(CFfmpegMerge& merge, const QString& output, QList<float>* samples = nullptr,
                 float stopAt = 0);
    // Loads a fresh set of entries into a merge object that may already have been used, so a
    // second run in the same test sees only its own entries.
    void setUp(CFfmpegMerge& merge, const QString& profileId, const QList<MergeEntry>& entries,
               const QString& temp);
    // Counts hidden entries too, so any scratch or partial file left in the folder makes the
    // comparison against an empty list fail.
    static QStringList leftovers(const QString& folder);
    // The default -1 bounds are what the tests pass for whole clips; a section is given in
    // milliseconds.
    MergeEntry entry(int index, qint64 msStart = -1, qint64 msEnd = -1) const;

    // Holds the generated clips for the whole run and is removed with the test object.
    QTemporaryDir m_dir;
    // The clips in creation order, so an index here equals the matching constant below.
    QStringList m_clips;
};

namespace {

const int kRed = 0;   // 640x360, 30 fps, 3 s, 300 Hz at 44.1 kHz
const int kGreen = 1; // 320x240, 25 fps, 2 s, no sound
const int kTone = 2;  // MP3, 1.5 s, 700 Hz at 48 kHz mono, no picture
const int kBlue = 3;  // 480x270, 24 fps, 3 s, 1100 Hz at 48 kHz
// Candidate frequencies handed to toneAt; the tests expect 0 over stretches whose source has no
// sound.
const QList<int> kTones = {300, 700, 1100};

} // namespace

void TestMerge::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const auto make = [this](const QString& name, const QStringList& args) {
        const QString path = m_dir.filePath(name);
        // -y allows overwriting and -v error keeps the tool quiet. The output path goes last,
        // after the caller's arguments.
        QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"), QStringList{"-y", "-v", "error"} << args << path));
        m_clips << path;
    };
    // Two endless lavfi sources, picture and sine. The output -t 3 cuts both to 3 s, and -ac 2
    // makes the sound stereo.
    make(QStringLiteral("red.mp4"), {"-f",       "lavfi",   "-i",      "color=c=red:size=640x360:rate=30",
                                     "-f",       "lavfi",   "-i",      "sine=f=300:sample_rate=44100",
                                     "-t",       "3",       "-ac",     "2",
                                     "-c:v",     "libx264", "-preset", "ultrafast",
                                     "-pix_fmt", "yuv420p", "-c:a",    "aac"});
    // No sound input and no codec options, so this AVI has a picture only, in ffmpeg's default
    // codec for the container.
    make(QStringLiteral("green.avi"), {"-f", "lavfi", "-i", "color=c=green:size=320x240:rate=25", "-t", "2"});
    // A sound-only MP3, mono at 48 kHz, so its rate and channel count both differ from the first
    // clip's.
    make(QStringLiteral("tone.mp3"), {"-f", "lavfi", "-i", "sine=f=700:sample_rate=48000", "-t", "1.5", "-ac",
                                      "1", "-c:a", "libmp3lame"});
    // Vorbis at 48 kHz in Matroska, a third container and sound codec among the entries.
    make(QStringLiteral("blue.mkv"), {"-f", "lavfi", "-i", "color=c=blue:size=480x270:rate=24", "-f", "lavfi",
                                      "-i", "sine=f=1100:sample_rate=48000", "-t", "3", "-c:v", "libx264",
                                      "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "libvorbis"});
}

MergeEntry TestMerge::entry(int index, qint64 msStart, qint64 msEnd) const
{
    MergeEntry e;
    e.filename = m_clips.at(index);
    e.msStart = msStart;
    e.msEnd = msEnd;
    return e;
}

void TestMerge::setUp(CFfmpegMerge& merge, const QString& profileId, const QList<MergeEntry>& entries,
                      const QString& temp)
{
    const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(profileId);
    // The first entry gives the values a profile keeping the source's takes.
    EncodeSource source;
    source.frameRate = 30;
    source.size = QSize(640, 360);
    EncodeInfo encode;
    // QVERIFY leaves setUp early if the profile cannot be turned into encode settings, and the
    // test is then marked failed.
    QVERIFY(buildEncodeInfo(profile, source, &encode));
    // Clearing first matters because keepsTheSoundTracksTheEntriesShare and entryEndingEarlyIsSaid
    // run the same merge object twice.
    merge.clearEntries();
    merge.setTemporaryFolder(temp);
    merge.setEncodeInfo(encode);
    for (const MergeEntry& e : entries)
        merge.addEntry(e);
}

int TestMerge::runMerge(CFfmpegMerge& merge, const QString& output, QList<float>* samples, float stopAt)
{
    // Atomic so the polling loop sees the worker finish without a data race.
    std::atomic<bool> done{false};
    // The lambda captures merge, output and done by reference; the join below keeps them alive
    // until the worker ends.
    std::thread worker([&] {
        // encodeName converts the path to the file system's 8-bit encoding for the char* the merge
        // call takes.
        merge.merge(QFile::encodeName(output).constData());
        done.store(true);
    });
    // Polls every 5 ms. progress() and stop() are called from this thread while merge() runs on
    // the worker.
    while (!done.load()) {
        const float progress = merge.progress();
        if (samples)
            samples->append(progress);
        // Once past the threshold, stop() is called again on every poll until merge() returns.
        if (stopAt > 0 && progress > stopAt)
            merge.stop();
        QThread::msleep(5);
    }
    worker.join();
    // Read after join, so this is the status merge() ended with.
    return merge.status();
}

QStringList TestMerge::leftovers(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void TestMerge::mergesInStep()
{
    QTemporaryDir out;
    QTemporaryDir temp;
    // The space in the file name checks that the output path survives being handed on intact.
    const QString output = out.filePath(QStringLiteral("merged out.mp4"));
    CFfmpegMerge merge;
    // The blue clip's section is 0.5 s to 2.5 s.
    setUp(merge, QStringLiteral("1004"), {entry(kRed), entry(kGreen), entry(kTone), entry(kBlue, 500, 2500)},
          temp.path());
    QList<float> samples;
    QCOMPARE(runMerge(merge, output, &samples), int(CFfmpegMerge::Finished));
    QCOMPARE(merge.lastError(), QString());
    QCOMPARE(merge.writtenPath(), output);
    // The temp folder must be empty and the output folder must hold the result alone.
    QCOMPARE(leftovers(temp.path()), QStringList());
    QCOMPARE(leftovers(out.path()), QStringList{QStringLiteral("merged out.mp4")});

    // One bar from start to end, never past 0.99 before the end.
    bool sawMiddle = false;
    for (int i = 0; i < samples.size(); ++i) {
        // Each sample must be at least the one before it, so the bar never moves backwards across
        // entries.
        QVERIFY2(i == 0 || samples[i] >= samples[i - 1], qPrintable(QStringLiteral("progress fell at %1").arg(i)));
        QVERIFY(samples[i] <= 0.99f);
        // A sample between 0.3 and 0.7 shows the bar passes through the middle rather than jumping
        // from start to end.
        sawMiddle = sawMiddle || (samples[i] > 0.3f && samples[i] < 0.7f);
    }
    QVERIFY(sawMiddle);

    // 3 + 2 + 1.5 + 2 s at the first picture's size and rate, one sound track
    // as long as the picture.
    const Probed probed = probe(output);
    QVERIFY(probed.video() && probed.audio());
    QCOMPARE(probed.video()->codec, QStringLiteral("h264"));
    QCOMPARE(probed.audio()->codec, QStringLiteral("aac"));
    QCOMPARE(probed.video()->width, 640);
    QCOMPARE(probed.video()->height, 360);
    // The frame rate comes from the first entry (30 fps), not from the 25 or 24 fps entries after
    // it.
    QVERIFY(qAbs(probed.video()->fps - 30) < 0.01);
    int audioTracks = 0;
    for (const ProbedStream& stream : probed.streams)
        audioTracks += stream.type == QLatin1String("audio");
    QCOMPARE(audioTracks, 1);
    // Blue's section from 500 to 2500 ms adds 2 s, not its full 3 s, so the total is 8.5 s, within
    // 0.1 s.
    QVERIFY2(qAbs(probed.duration - 8.5) <= 0.1, qPrintable(QString::number(probed.duration)));
    // Allows one 30 fps frame plus 1 ms: 1/30 + 0.001 ≈ 0.034 s between the picture and sound
    // lengths.
    QVERIFY2(qAbs(probed.video()->duration - probed.audio()->duration) <= 1 / 30.0 + 0.001,
             qPrintable(QStringLiteral("picture %1 s, sound %2 s")
                            .arg(probed.video()->duration)
                            .arg(probed.audio()->duration)));

    // Each entry's picture on both sides of the joins at 3, 5 and 6.5 s:
    // the MP3 shows black.
    struct Shot
    {
        double at;
        int channel;
    }; // channel -1: black
    // Each pair sits 0.1 s either side of a join. Channels 0, 1 and 2 are red, green and blue,
    // matching the red, green and blue clips; -1 means every channel must be dark.
    const Shot shots[] = {{2.9, 0}, {3.1, 1}, {4.9, 1}, {5.1, -1}, {6.4, -1}, {6.6, 2}, {8.4, 2}};
    for (const Shot& shot : shots) {
        const Picture picture = decodePictureAt(output, shot.at);
        QVERIFY(!picture.isNull());
        for (int c = 0; c < 3; ++c) {
            // Samples the centre pixel of the decoded frame.
            const int value = picture.channel(picture.width / 2, picture.height / 2, c);
            const bool lit = c == shot.channel;
            // The lit channel must be above 90 and the others below 50; the gap between the two
            // limits leaves room for values that are not exact.
            QVERIFY2(lit ? value > 90 : value < 50,
                     qPrintable(QStringLiteral("at %1 s channel %2 = %3").arg(shot.at).arg(c).arg(value)));
        }
    }
    // Each entry's tone over its own stretch and right after the joins; the
    // clip without sound is silent.
    struct Listen
    {
        double from;
        double seconds;
        int tone;
    };
    // The first four windows cover most of each stretch: red 0.1–2.9 s, green 3.06–4.94 s, tone
    // 5.06–6.44 s, blue 6.56–8.44 s. The last three are 0.1 s wide, one just before the 3 s join
    // and two just after the later joins, so the sound must be placed exactly, not merely be
    // present.
    const Listen listens[] = {{0.1, 2.8, 300},  {3.06, 1.88, 0},  {5.06, 1.38, 700}, {6.56, 1.88, 1100},
                              {2.85, 0.1, 300}, {5.04, 0.1, 700}, {6.54, 0.1, 1100}};
    for (const Listen& listen : listens)
        QCOMPARE(toneAt(output, listen.from, listen.seconds, kTones), listen.tone);
}

void TestMerge::audioProfileGetsSilence()
{
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("merged.mp3"));
    CFfmpegMerge merge;
    // The output folder also serves as the temporary folder here.
    setUp(merge, QStringLiteral("1200"), {entry(kTone), entry(kGreen), entry(kRed)}, out.path());
    QCOMPARE(runMerge(merge, output), int(CFfmpegMerge::Finished));
    const Probed probed = probe(output);
    // With this profile the result must have sound and no picture stream, even though two entries
    // have pictures.
    QVERIFY(probed.audio() && !probed.video());
    // 1.5 + 2 + 3 = 6.5 s: the picture-only clip still takes its 2 s, as silence.
    QVERIFY2(qAbs(probed.duration - 6.5) <= 0.1, qPrintable(QString::number(probed.duration)));
    // Windows: tone 0.1–1.4 s, silent green 1.56–3.44 s, red 3.56–6.36 s.
    QCOMPARE(toneAt(output, 0.1, 1.3, kTones), 700);
    QCOMPARE(toneAt(output, 1.56, 1.88, kTones), 0);
    QCOMPARE(toneAt(output, 3.56, 2.8, kTones), 300);
}

// Entries with the same sound tracks keep them all, each track with its own
// sound at every entry's time (silence for an entry without sound, a song in
// every track); entries that differ keep one track each, and that is told.
void TestMerge::keepsTheSoundTracksTheEntriesShare()
{
    QTemporaryDir out;
    // Returns an empty string on failure so the caller can check both clips in one QVERIFY,
    // because QVERIFY cannot be used in a lambda that returns a QString.
    const auto twoTracks = [&](const QString& name, const QString& colour, int first, int second) {
        const QString path = out.filePath(name);
        // clang-format off
        const bool made = TestEnv::runTool(QStringLiteral("ffmpeg"), {
            "-y", "-v", "error", "-f", "lavfi", "-i", QStringLiteral("color=c=%1:size=320x240:rate=25:d=2").arg(colour),
            "-f", "lavfi", "-i", QStringLiteral("sine=f=%1:d=2").arg(first),
            "-f", "lavfi", "-i", QStringLiteral("sine=f=%1:d=2").arg(second),
            "-map", "0", "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
            "-c:a", "aac", "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=fra", path});
        // clang-format on
        return made ? path : QString();
    };
    // The first clip has tracks 300 Hz (eng) and 700 Hz (fra); the second has 1100 Hz (eng) and
    // 300 Hz (fra), so the two tracks can be told apart in every stretch.
    const QString first = twoTracks(QStringLiteral("first.mkv"), QStringLiteral("red"), 300, 700);
    const QString second = twoTracks(QStringLiteral("second.mp4"), QStringLiteral("blue"), 1100, 300);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    MergeEntry a;
    a.filename = first;
    MergeEntry b;
    b.filename = second;

    CFfmpegMerge merge;
    // Set before setUp, which leaves the track choice untouched, so the default TrackChoice holds
    // for both runs below.
    merge.setTrackChoice(TrackChoice());
    // Durations are 2 + 2 + 1.5 + 2 = 7.5 s, which each kept track must match.
    setUp(merge, QStringLiteral("1004"), {a, entry(kGreen), entry(kTone), b}, out.path());
    const QString output = out.filePath(QStringLiteral("shared.mp4"));
    QCOMPARE(runMerge(merge, output), int(CFfmpegMerge::Finished));
    QCOMPARE(merge.tracksLeft().soundLeft, 0);
    const Probed probed = probe(output);
    QList<const ProbedStream*> sounds;
    for (const ProbedStream& stream : probed.streams) {
        if (stream.type == QLatin1String("audio"))
            sounds << &stream;
    }
    QCOMPARE(sounds.size(), 2);
    // The track order and language tags in the output follow the entries' shared tracks, eng then
    // fra.
    QCOMPARE(sounds[0]->language, QStringLiteral("eng"));
    QCOMPARE(sounds[1]->language, QStringLiteral("fra"));
    for (const ProbedStream* sound : sounds)
        QVERIFY2(qAbs(sound->duration - 7.5) <= 0.1, qPrintable(QString::number(sound->duration)));
    struct Part
    {
        double from;
        double seconds;
        int tones[2];
    };
    // Green gives silence in both tracks and the mono song gives 700 Hz in both; the last stretch
    // swaps to 1100 and 300 Hz from the second clip.
    const Part parts[] = {{0.1, 1.8, {300, 700}}, {2.1, 1.8, {0, 0}}, {4.1, 1.3, {700, 700}}, {5.6, 1.8, {1100, 300}}};
    for (const Part& part : parts) {
        for (int track = 0; track < 2; ++track)
            QCOMPARE(toneAt(output, part.from, part.seconds, kTones, track), part.tones[track]);
    }

    // Entries with two tracks in other languages differ: one track of each.
    const QString other = out.filePath(QStringLiteral("other.mkv"));
    // A stream copy of the second clip with only its second track retagged as spa, so the two
    // entries' track languages no longer match.
    QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                             {"-y", "-v", "error", "-i", second, "-map", "0", "-c", "copy", "-metadata:s:a:1",
                              "language=spa", other}));
    MergeEntry c;
    c.filename = other;
    // The same merge object and track choice are reused; setUp replaces the entries.
    setUp(merge, QStringLiteral("1004"), {a, c}, out.path());
    const QString mixed = out.filePath(QStringLiteral("mixed.mp4"));
    QCOMPARE(runMerge(merge, mixed), int(CFfmpegMerge::Finished));
    // With mismatched tracks the test expects soundLeft to be 2 and the reason MergeHoldsOneSound,
    // where matching tracks gave 0.
    QCOMPARE(merge.tracksLeft().soundLeft, 2);
    QCOMPARE(merge.tracksLeft().soundReason, TrackOutcome::MergeHoldsOneSound);
    int mixedSounds = 0;
    for (const ProbedStream& stream : probe(mixed).streams)
        mixedSounds += stream.type == QLatin1String("audio");
    QCOMPARE(mixedSounds, 1);
}

// A song with cover art shows it for its length, whole and with bars
// (a song without shows black, as in mergesInStep).
void TestMerge::songShowsItsCover()
{
    QTemporaryDir out;
    const QString song = out.filePath(QStringLiteral("song.mp3"));
    // A single 64x64 MJPEG frame stored as the MP3's attached picture in an ID3v2.3 tag, beside
    // 1.5 s of 700 Hz.
    QVERIFY(TestEnv::runTool(
        QStringLiteral("ffmpeg"),
        {"-y", "-v", "error", "-f", "lavfi", "-i", "sine=f=700:d=1.5", "-f", "lavfi", "-i",
         "color=c=magenta:size=64x64:duration=1", "-map", "0", "-map", "1", "-frames:v", "1", "-c:v", "mjpeg", "-c:a",
         "libmp3lame", "-disposition:v", "attached_pic", "-id3v2_version", "3", song}));
    MergeEntry cover;
    cover.filename = song;
    CFfmpegMerge merge;
    // Red's 3 s plus the song's 1.5 s gives the 4.5 s checked below.
    setUp(merge, QStringLiteral("1004"), {entry(kRed), cover}, out.path());
    const QString output = out.filePath(QStringLiteral("with cover.mp4"));
    QCOMPARE(runMerge(merge, output), int(CFfmpegMerge::Finished));
    const Probed probed = probe(output);
    QVERIFY2(qAbs(probed.duration - 4.5) <= 0.1, qPrintable(QString::number(probed.duration)));
    // 3.8 s falls within the song's stretch, which runs from 3 to 4.5 s.
    const Picture picture = decodePictureAt(output, 3.8);
    // The cover fills the first entry's 640x360 frame size, not its own 64x64.
    QCOMPARE(QSize(picture.width, picture.height), QSize(640, 360));
    // Magenta in the middle, black bars left and right of the square.
    const int centre[3] = {picture.channel(320, 180, 0), picture.channel(320, 180, 1), picture.channel(320, 180, 2)};
    // Magenta is high red and blue with low green.
    QVERIFY2(centre[0] > 180 && centre[1] < 70 && centre[2] > 180,
             qPrintable(QStringLiteral("%1 %2 %3").arg(centre[0]).arg(centre[1]).arg(centre[2])));
    for (int c = 0; c < 3; ++c)
        QVERIFY(picture.channel(40, 180, c) < 40);
    QCOMPARE(toneAt(output, 3.1, 1.3, kTones), 700);
}

// A damaged entry that ends before its stated length makes the merged file
// shorter than the list promised: that is said, not passed off as done.
void TestMerge::entryEndingEarlyIsSaid()
{
    QTemporaryDir out;
    const QString cut = out.filePath(QStringLiteral("cut.mkv"));
    // A byte-level copy of the first half of the blue clip gives a file that is cut off partway.
    QFile source(m_clips.at(kBlue));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile target(cut);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write(source.read(source.size() / 2));
    target.close();

    CFfmpegMerge merge;
    // A clean run first, to show shortfallMs is 0 when every entry gives its full length.
    setUp(merge, QStringLiteral("1004"), {entry(kRed), entry(kGreen)}, out.path());
    QCOMPARE(runMerge(merge, out.filePath(QStringLiteral("whole.mp4"))), int(CFfmpegMerge::Finished));
    QCOMPARE(merge.shortfallMs(), 0);

    MergeEntry damaged = entry(kBlue);
    damaged.filename = cut;
    setUp(merge, QStringLiteral("1004"), {entry(kRed), damaged}, out.path());
    // A cut entry still lets the merge report Finished; the shortfall is reported separately.
    QCOMPARE(runMerge(merge, out.filePath(QStringLiteral("short.mp4"))), int(CFfmpegMerge::Finished));
    // More than 1 s of the 3 s clip must be reported missing.
    QVERIFY2(merge.shortfallMs() > 1000, qPrintable(QString::number(merge.shortfallMs())));
}

void TestMerge::failures_data()
{
    // damage: 0 is an unreadable middle file, 1 a missing middle file, 2 a stop before merge()
    // starts, 3 a stop while merging.
    QTest::addColumn<int>("damage");
    QTest::newRow("damaged middle entry") << 0;
    QTest::newRow("missing middle entry") << 1;
    QTest::newRow("stopped before the start") << 2;
    QTest::newRow("stopped while merging") << 3;
}

void TestMerge::failures()
{
    QFETCH(int, damage);
    QTemporaryDir out;
    QTemporaryDir temp;
    QList<MergeEntry> entries = {entry(kRed), entry(kGreen), entry(kBlue)};
    if (damage == 0) {
        entries[1].filename = out.filePath(QStringLiteral("damaged.avi"));
        QFile file(entries[1].filename);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 100000 copies of one byte under a media file name, so the file exists but cannot be read
        // as media.
        file.write(QByteArray(100000, '\x5a'));
    } else if (damage == 1) {
        entries[1].filename = out.filePath(QStringLiteral("gone.avi"));
    }
    const QString output = out.filePath(QStringLiteral("failed.mp4"));
    CFfmpegMerge merge;
    setUp(merge, QStringLiteral("1004"), entries, temp.path());
    // stop() is called before merge() runs; the merge must still report Stopped rather than run.
    if (damage == 2)
        merge.stop();
    const int expected = damage >= 2 ? CFfmpegMerge::Stopped : CFfmpegMerge::Failed;
    // Only row 3 passes a threshold: the merge is stopped once progress passes 0.2.
    QCOMPARE(runMerge(merge, output, nullptr, damage == 3 ? 0.2f : 0), expected);
    QCOMPARE(leftovers(temp.path()), QStringList());
    // Only names containing "failed" are checked, since row 0 also leaves damaged.avi in the same
    // folder.
    QCOMPARE(leftovers(out.path()).filter(QStringLiteral("failed")), QStringList());
    if (damage < 2)
        QVERIFY2(merge.lastError().contains(QStringLiteral("entry 2")), qPrintable(merge.lastError()));
}

// Only non-widget Qt classes are used, so the test needs no GUI application object.
QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
