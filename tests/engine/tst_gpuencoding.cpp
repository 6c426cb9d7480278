/*
 * Tests the "use GPU encoding" option: a hardware probe, and a software fallback that is reported
 * in the log. A message handler collects every Qt log line under a mutex. gpuLines then picks the
 * lines containing "gpu encoding = ". The data-driven test replaces the cached probe result with a
 * fabricated GpuSupport, clears the log and converts with SetUseGpu(true). It then expects a
 * software encode plus exactly one log line naming the reason and the input clip. A last test
 * checks that no such line appears when the option is off.
 */
#include "tests/common/mediafixtures.h"
#include "tests/engine/transcodehelpers.h"

#include "engine/ffmpegtranscode.h"
#include "engine/gpuprobe.h"

#include <QDir>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The engine's log lines, collected from whichever thread writes them.
QMutex g_logMutex;
// Guarded by g_logMutex, because log lines may come from worker threads.
QStringList g_log;
// Saved so that collected messages are still passed on, and restored in cleanupTestCase.
QtMessageHandler g_previousHandler = nullptr;

void collectLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log << text;
    }
    // Forwards after the lock is released, so the previous handler never runs while g_logMutex is
    // held.
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

QStringList gpuLines()
{
    QMutexLocker lock(&g_logMutex);
    // Matches by substring, so the prefix may appear anywhere in a line.
    return g_log.filter(QStringLiteral("gpu encoding = "));
}

HardwareEncoder vaapi(const char* encoder, const char* device)
{
    // Builds a VAAPI encoder entry for the given encoder name and device path.
    return HardwareEncoder{HardwareEncoder::Vaapi, QLatin1String(encoder), QLatin1String(device)};
}

} // namespace

Q_DECLARE_METATYPE(HardwareEncoder)

// "Use GPU encoding": hardware encoders only after a test encode, and a
// conversion that still succeeds in software, saying why, when there is none.
class TestGpuEncoding : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_clip;
    // Counts outputs so that each data row writes a distinct file.
    int m_outputs = 0;

private slots:
    void initTestCase()
    {
        // Installed before anything else runs, so that the engine's log lines are captured.
        g_previousHandler = qInstallMessageHandler(collectLog);
        MediaFixtures::ClipSpec clipShape;
        clipShape.seconds = 1;
        m_clip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("clip.mkv"), clipShape);
        QVERIFY(!m_clip.isEmpty());
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void probeOfThisMachine()
    {
        // Whatever the machine has, the check ends and its answer is consistent.
        const GpuSupport support = GpuProbe::run();
        // The probe result keeps one rule: a reason is given exactly when no encoder is usable.
        QCOMPARE(support.usable.isEmpty(), !support.reason.isEmpty());
        if (support.usable.isEmpty())
            QVERIFY(!support.intel && !support.amd && !support.nvidia);
        for (const HardwareEncoder& hw : support.usable)
            QVERIFY2(hw.encoder.endsWith(QLatin1String("_vaapi")) ||
                         hw.encoder.endsWith(QLatin1String("_nvenc")),
                     qPrintable(hw.encoder));
        // QDir::System is needed because render nodes are device files. Without any render node,
        // the only acceptable outcomes are the "no render device" reason or an encoder found some
        // other way.
        if (QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty())
            QVERIFY2(support.reason.contains(QLatin1String("no render device")) || !support.usable.isEmpty(),
                     qPrintable(support.reason));
        // MPEG-4 never has a hardware encoder, even on a machine with usable encoders.
        QVERIFY(!support.encoderFor(AV_CODEC_ID_MPEG4).isValid());
    }

    void softwareWhenNoHardware_data()
    {
        QTest::addColumn<QByteArray>("videoEncoder");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QList<HardwareEncoder>>("usable");
        QTest::addColumn<QString>("outputCodec");
        QTest::addColumn<QString>("why");

        const QList<HardwareEncoder> none;
        QTest::newRow("h264, no hardware")
            << QByteArray("h264") << "mp4" << none << "h264"
            << "not used: no usable hardware encoder (no render device in this test)";
        // A device that passed its check and is gone when the conversion starts.
        QTest::newRow("h264, device gone")
            << QByteArray("h264") << "mp4"
            << QList<HardwareEncoder>{vaapi("h264_vaapi", "/nonexistent/renderD128")} << "h264"
            << "not used: cannot open VAAPI device [/nonexistent/renderD128]";
        // A device that offers only H.264 must not be used for HEVC.
        QTest::newRow("hevc, only h264 on the device")
            << QByteArray("hevc") << "mkv"
            << QList<HardwareEncoder>{vaapi("h264_vaapi", "/nonexistent/renderD128")} << "hevc"
            << "not used: no usable hardware encoder for hevc";
        QTest::newRow("mpeg4 profile")
            << QByteArray("mpeg4") << "avi"
            << QList<HardwareEncoder>{vaapi("h264_vaapi", "/nonexistent/renderD128")} << "mpeg4"
            << "not used: the profile's video encoder [mpeg4] is neither H.264 nor HEVC";
    }

    void softwareWhenNoHardware()
    {
        QFETCH(QByteArray, videoEncoder);
        QFETCH(QString, extension);
        QFETCH(QList<HardwareEncoder>, usable);
        QFETCH(QString, outputCodec);
        QFETCH(QString, why);

        GpuSupport support;
        support.usable = usable;
        // Sets a reason only when the list is empty, matching the rule checked in
        // probeOfThisMachine.
        support.reason = usable.isEmpty() ? QStringLiteral("no render device in this test") : QString();
        // Replaces the cached result, so the conversion sees this fabricated list instead of
        // probing the machine.
        GpuProbe::replaceCached(support);
        {
            QMutexLocker lock(&g_logMutex);
            // Cleared just before converting, so the count below sees only this conversion's
            // lines.
            g_log.clear();
        }
        const QString out = m_dir.filePath(QStringLiteral("gpu-%1.%2").arg(++m_outputs).arg(extension));
        QString error;
        const int status = convertFile(
            m_clip, out, makeEncodeInfo(videoEncoder.constData(), "aac"),
            [](CFFmpegTranscode& transcoder) { transcoder.SetUseGpu(true); }, &error);
        QVERIFY2(status == TranscodeFinished, qPrintable(error));
        const MediaFixtures::Probed probed = MediaFixtures::probe(out);
        QVERIFY(probed.ok && probed.video());
        // The expected codec equals the profile's own encoder, which shows the fallback encoded in
        // software.
        QCOMPARE(probed.video()->codec, outputCodec);

        const QStringList lines = gpuLines();
        // Exactly one gpu line must be written per conversion, with the reason and the input path.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(why), qPrintable(lines.first()));
        QVERIFY2(lines.first().contains(m_clip), qPrintable(lines.first()));
    }

    void gpuOffSaysNothing()
    {
        {
            QMutexLocker lock(&g_logMutex);
            g_log.clear();
        }
        const QString out = m_dir.filePath(QStringLiteral("cpu.mp4"));
        QCOMPARE(convertFile(m_clip, out, makeEncodeInfo("h264", "aac")), int(TranscodeFinished));
        // Without SetUseGpu(true), the conversion must not log any gpu line.
        QVERIFY(gpuLines().isEmpty());
    }
};

QTEST_MAIN(TestGpuEncoding)
#include "tst_gpuencoding.moc"
