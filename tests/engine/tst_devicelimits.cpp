/*
 * Transcodes one short 640x360 clip with each device profile from the catalogue and probes the
 * result against that device's decoder limits. initTestCase must run first, because it makes the
 * clip that every row converts. Each row builds the encode settings from the profile and may
 * override size and bit rate as a user would. It then transcodes through the engine with the
 * device id set, and checks profile name, level, size, shape, B-frames and bit rate as ffprobe
 * reports them. Every output goes into one temporary directory, named by id and data tag so rows
 * never overwrite each other.
 */
#include "convert/encodesettings.h"
#include "engine/ffmpegtranscode.h"
#include "profiles/videoprofileuserconfig.h"
#include "tests/common/mediafixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace MediaFixtures;

// Device profiles write what the device plays: H.264 or HEVC profile, level,
// size, B-frames and bit rate within the published limits of its decoder, also
// when the user asks for more.
class TestDeviceLimits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void deviceRowsStayWithinLimits_data();
    void deviceRowsStayWithinLimits();

private:
    // Holds the clip and every output; the directory and its files are removed when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    QString m_clip;
};

void TestDeviceLimits::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The clip's 640x360 matches the source.size each row passes to buildEncodeInfo, so the
    // profile's own settings are built for the real source.
    ClipSpec shape;
    shape.width = 640;
    shape.height = 360;
    shape.seconds = 1;
    shape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                      QStringLiteral("-c:a"), QStringLiteral("aac")};
    m_clip = makeClip(m_dir.path(), QStringLiteral("clip.mp4"), shape);
    QVERIFY(!m_clip.isEmpty());
}

void TestDeviceLimits::deviceRowsStayWithinLimits_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("askedSize");        // empty: the profile's own
    QTest::addColumn<int>("askedBitrate");       // 0: the profile's own
    QTest::addColumn<QString>("profile");        // as ffprobe names it
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<QSize>("maxSize");
    QTest::addColumn<bool>("bFramesAllowed");
    QTest::addColumn<int>("maxBitrate");

    // A default QSize is invalid, so rows that pass it keep the profile's size and the shape
    // checks further down skip them.
    const QSize own;
    // H.264 levels are given as ffprobe reports them, ten times the level: 30 is level 3.0 and 31
    // is 3.1.
    QTest::newRow("iPod classic") << "1802" << own << 0 << "Constrained Baseline" << 30 << QSize(640, 480) << false << 2500000;
    QTest::newRow("iPod nano") << "1801" << own << 0 << "Constrained Baseline" << 30 << QSize(640, 480) << false << 2500000;
    QTest::newRow("iPod touch") << "1800" << own << 0 << "Constrained Baseline" << 30 << QSize(640, 480) << false << 2500000;
    QTest::newRow("iPhone 3G") << "1804" << own << 0 << "Constrained Baseline" << 30 << QSize(640, 480) << false << 2500000;
    QTest::newRow("iPhone 3GS") << "1805" << own << 0 << "Constrained Baseline" << 30 << QSize(640, 480) << false << 2500000;
    QTest::newRow("iPhone 4") << "1806" << own << 0 << "Main" << 31 << QSize(1280, 768) << true << 14000000;
    QTest::newRow("iPad") << "1808" << own << 0 << "Main" << 31 << QSize(1280, 768) << true << 14000000;
    QTest::newRow("iPod touch 4") << "1812" << own << 0 << "Main" << 31 << QSize(1280, 768) << true << 14000000;
    QTest::newRow("Apple TV") << "1810" << own << 0 << "Main" << 31 << QSize(1280, 768) << true << 14000000;
    QTest::newRow("PSP") << "1300" << own << 0 << "Main" << 30 << QSize(480, 272) << true << 10000000;
    QTest::newRow("Android phone") << "2114" << own << 0 << "Constrained Baseline" << 31 << QSize(1280, 720) << false << 14000000;
    QTest::newRow("BlackBerry") << "2211" << own << 0 << "Constrained Baseline" << 31 << QSize(1280, 720) << false << 14000000;
    // A maximum level of 0 turns the level check off for this row.
    QTest::newRow("MPEG-4 phone") << "2103" << own << 0 << "Simple Profile" << 0 << QSize(1280, 720) << false << 14000000;
    // Today's devices; HEVC levels as ffprobe counts them (5.1 = 153).
    QTest::newRow("iPhone / iPad 2017")
        << "3007" << own << 0 << "Main" << 153 << QSize(3840, 2160) << true << 40000000;
    QTest::newRow("Android phone today")
        << "3008" << own << 0 << "High" << 42 << QSize(1920, 1080) << true << 20000000;
    QTest::newRow("Smart TV 4K") << "3009" << own << 0 << "Main" << 153 << QSize(3840, 2160) << true
                                 << 40000000;
    QTest::newRow("YouTube upload") << "3010" << own << 0 << "High" << 52 << QSize(3840, 2160) << true
                                    << 68000000;
    QTest::newRow("Fit for messaging")
        << "3011" << own << 0 << "Main" << 31 << QSize(1280, 720) << true << 10000000;
    // The user's choices are fitted in, keeping the picture's shape.
    QTest::newRow("iPhone 4 HD asked for 1080p") << "1807" << QSize(1920, 1080) << 0 << "Main" << 31 << QSize(1280, 768) << true << 14000000;
    QTest::newRow("Android phone today asked for 4K")
        << "3008" << QSize(3840, 2160) << 0 << "High" << 42 << QSize(1920, 1080) << true << 20000000;
    // 1280x720 halves to 640x360 to fit 640x480, so the expected maximum is the fitted size
    // itself. The 6 Mbit/s that was asked for must still come down to about 2.5 Mbit/s.
    QTest::newRow("iPod classic asked for 720p at 6 Mbit/s") << "1802" << QSize(1280, 720) << 6000000 << "Constrained Baseline" << 30
                                                             << QSize(640, 360) << false << 2500000;
}

void TestDeviceLimits::deviceRowsStayWithinLimits()
{
    QFETCH(QString, id);
    QFETCH(QSize, askedSize);
    QFETCH(int, askedBitrate);
    QFETCH(QString, profile);
    QFETCH(int, maxLevel);
    QFETCH(QSize, maxSize);
    QFETCH(bool, bFramesAllowed);
    QFETCH(int, maxBitrate);

    const VideoProfileFormatUserConfig format = VideoProfileUserConfig::instance()->profileForId(id);
    QVERIFY(format.isValid());
    EncodeSource source;
    source.frameRate = 25;
    source.size = QSize(640, 360);
    EncodeInfo info;
    // The overrides come after buildEncodeInfo, as a user's edits would, so the engine alone must
    // bring them back within the device's limits.
    QVERIFY(buildEncodeInfo(format, source, &info));
    if (askedSize.isValid()) {
        info.width = askedSize.width();
        info.height = askedSize.height();
    }
    if (askedBitrate > 0)
        info.videoBitrate = askedBitrate;
    // Data tags such as "iPhone / iPad 2017" contain slashes, which would otherwise make the
    // output path point into a subdirectory.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString output = m_dir.filePath(QStringLiteral("%1_%2%3").arg(id, tag, format.formatExtension()));

    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(m_clip).constData());
    transcoder.SetDeviceProfile(id.toLatin1().constData());
    // Only a status of 2 counts as a finished conversion here; any other status fails the row with
    // the engine's error text.
    QVERIFY2(transcoder.Transcode(QFile::encodeName(output).constData()) == 2, qPrintable(transcoder.lastError()));

    const Probed probed = probe(output);
    QVERIFY(probed.video());
    const ProbedStream& video = *probed.video();
    QCOMPARE(video.profile, profile);
    if (maxLevel > 0)
        QVERIFY2(video.level > 0 && video.level <= maxLevel, qPrintable(QString::number(video.level)));
    QVERIFY2(video.width <= maxSize.width() && video.height <= maxSize.height(),
             qPrintable(QStringLiteral("%1x%2").arg(video.width).arg(video.height)));
    if (askedSize.isValid()) {
        // Fitted, not cut: the same shape as asked.
        QCOMPARE(video.width * askedSize.height(), video.height * askedSize.width());
        // At least one side must reach the limit, so the picture was scaled to fill the allowed
        // box rather than merely fitting somewhere inside it.
        QVERIFY(video.width == maxSize.width() || video.height == maxSize.height());
    }
    if (!bFramesAllowed)
        QCOMPARE(video.bFrames, 0);
    // The stream's rate keeps to the limit; over one second the encoder may
    // spend its buffer on top, so a little more is allowed (far less than asked).
    QVERIFY2(video.bitRate > 0 && video.bitRate <= maxBitrate * 1.25, qPrintable(QString::number(video.bitRate)));
}

QTEST_GUILESS_MAIN(TestDeviceLimits)
#include "tst_devicelimits.moc"
