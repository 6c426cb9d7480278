#include "tests/common/mediafixtures.h"

#include "convert/encodesettings.h"
#include "convert/ffmpegmerge.h"
#include "profiles/videoprofileuserconfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace MediaFixtures;

// The merge object on its own: three clips of different sizes, rates and
// sound (44.1 kHz, none, 48 kHz) joined into one file whose picture and sound
// stay in step across the boundaries; failures leave nothing behind.
class TestMerge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mergesInStep();
    void failures_data();
    void failures();

private:
    // Runs the merge on a thread, sampling progress() while it runs.
    int runMerge(CFfmpegMerge& merge, const QString& output, QList<float>* samples = nullptr);
    void setUp(CFfmpegMerge& merge, const QStringList& files, const QString& temp);
    QStringList leftovers(const QString& folder) const;

    QTemporaryDir m_dir;
    QStringList m_clips;
    QList<QSize> m_sizes;
};

void TestMerge::initTestCase()
{
    QVERIFY(m_dir.isValid());
    struct Shape { const char* name; int w; int h; int fps; double s; const char* colour; int rate; };
    const Shape shapes[] = {
        {"red.mp4", 640, 360, 30, 3.0, "red", 44100},
        {"green.avi", 320, 240, 25, 2.0, "green", 0},
        {"blue.mkv", 480, 270, 24, 2.5, "blue", 48000},
    };
    for (const Shape& shape : shapes) {
        ClipSpec clipShape;
        clipShape.width = shape.w;
        clipShape.height = shape.h;
        clipShape.fps = shape.fps;
        clipShape.seconds = shape.s;
        clipShape.audio = shape.rate > 0;
        clipShape.sampleRate = shape.rate > 0 ? shape.rate : 44100;
        clipShape.videoSource = QStringLiteral("color=c=%1:size=%2x%3:rate=%4").arg(QLatin1String(shape.colour)).arg(shape.w).arg(shape.h).arg(shape.fps);
        const QString clip = makeClip(m_dir.path(), QLatin1String(shape.name), clipShape);
        QVERIFY(!clip.isEmpty());
        m_clips << clip;
        m_sizes << QSize(shape.w, shape.h);
    }
}

void TestMerge::setUp(CFfmpegMerge& merge, const QStringList& files, const QString& temp)
{
    const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004"));
    EncodeSource source;
    source.frameRate = 30;
    source.size = m_sizes.first();
    EncodeInfo encode;
    QVERIFY(buildEncodeInfo(profile, source, &encode));
    merge.clearEntries();
    merge.setTemporaryFolder(temp);
    merge.setEncodeInfo(encode);
    for (int i = 0; i < files.size(); ++i) {
        MergeEntry entry;
        entry.filename = files.at(i);
        entry.size = m_sizes.value(i);
        merge.addEntry(entry);
    }
}

int TestMerge::runMerge(CFfmpegMerge& merge, const QString& output, QList<float>* samples)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        merge.merge(QFile::encodeName(output).constData());
        done.store(true);
    });
    while (!done.load()) {
        if (samples)
            samples->append(merge.progress());
        QThread::msleep(5);
    }
    worker.join();
    return merge.status();
}

QStringList TestMerge::leftovers(const QString& folder) const
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void TestMerge::mergesInStep()
{
    // Spaces, a quote and a non-ASCII letter in the temporary folder's path.
    const QString temp = m_dir.filePath(QStringLiteral("temp folder 'ü\""));
    QVERIFY(QDir().mkpath(temp));
    const QString output = m_dir.filePath(QStringLiteral("merged out.mp4"));
    CFfmpegMerge merge;
    setUp(merge, m_clips, temp);
    QList<float> samples;
    QCOMPARE(runMerge(merge, output, &samples), int(CFfmpegMerge::Finished));
    QCOMPARE(merge.lastError(), QString());
    QCOMPARE(leftovers(temp), QStringList());

    // Progress: the parts' half, then the final half, never past 0.99 before the end.
    bool sawParts = false;
    bool sawFinal = false;
    for (int i = 0; i < samples.size(); ++i) {
        QVERIFY2(i == 0 || samples[i] >= samples[i - 1], qPrintable(QStringLiteral("progress fell at %1").arg(i)));
        QVERIFY(samples[i] <= 0.99f);
        sawParts = sawParts || (samples[i] > 0 && samples[i] < 0.5f);
        sawFinal = sawFinal || samples[i] > 0.5f;
    }
    QVERIFY(sawParts && sawFinal);

    const Probed probed = probe(output);
    QVERIFY(probed.video() && probed.audio());
    QCOMPARE(probed.video()->codec, QStringLiteral("h264"));
    QCOMPARE(probed.audio()->codec, QStringLiteral("aac"));
    QCOMPARE(probed.video()->width, 640);
    int audioTracks = 0;
    for (const ProbedStream& stream : probed.streams)
        audioTracks += stream.type == QLatin1String("audio");
    QCOMPARE(audioTracks, 1);
    QVERIFY2(qAbs(probed.duration - 7.5) <= 0.3, qPrintable(QString::number(probed.duration)));

    // Each clip's colour and sound over its own stretch, close to the
    // boundaries at 3 s and 5 s: the silent green clip sits between two tones.
    struct Check { double at; int channel; };
    const Check pictures[] = {{2.85, 0}, {3.15, 1}, {4.85, 1}, {5.15, 2}};
    for (const Check& check : pictures) {
        const Picture picture = grabPicture(output, check.at);
        QVERIFY(!picture.isNull());
        const int x = picture.width / 2;
        const int y = picture.height / 2;
        for (int c = 0; c < 3; ++c) {
            const int value = picture.channel(x, y, c);
            QVERIFY2(c == check.channel ? value > 90 : value < 60,
                     qPrintable(QStringLiteral("at %1 s channel %2 = %3").arg(check.at).arg(c).arg(value)));
        }
    }
    QVERIFY(peakLevelOf(output, 2.5, 0.35) > -30);
    QVERIFY2(peakLevelOf(output, 3.12, 1.76) < -60, "the clip without sound is silent in the merged file");
    QVERIFY(peakLevelOf(output, 5.12, 0.3) > -30);
}

void TestMerge::failures_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("damaged middle entry") << 0;
    QTest::newRow("missing middle entry") << 1;
    QTest::newRow("stopped before the start") << 2;
}

void TestMerge::failures()
{
    QFETCH(int, damage);
    QTemporaryDir temp;
    QStringList files = m_clips;
    if (damage == 0) {
        files[1] = m_dir.filePath(QStringLiteral("damaged.avi"));
        QFile file(files[1]);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, '\x5a'));
    } else if (damage == 1) {
        files[1] = m_dir.filePath(QStringLiteral("gone.avi"));
    }
    const QString output = m_dir.filePath(QStringLiteral("failed.mp4"));
    CFfmpegMerge merge;
    setUp(merge, files, temp.path());
    if (damage == 2)
        merge.stop();
    const int expected = damage == 2 ? CFfmpegMerge::Stopped : CFfmpegMerge::Failed;
    QCOMPARE(runMerge(merge, output), expected);
    QVERIFY(!QFile::exists(output));
    QCOMPARE(leftovers(temp.path()), QStringList());
    QCOMPARE(leftovers(m_dir.path()).filter(QStringLiteral("failed")), QStringList());
    if (damage != 2)
        QVERIFY2(merge.lastError().contains(QStringLiteral("entry 2")), qPrintable(merge.lastError()));
}

QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
