#include "engine/encodeinfo.h"
#include "engine/ffmpegtranscode.h"
#include "tests/common/mediafixtures.h"
#include "transcodehelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace MediaFixtures;

// "Target file size": the file lands within 3 % under the size asked, never
// over, whatever the encoder; a size too small for the length is refused.
class TestTargetSize : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void landsJustUnderTheTarget_data();
    void landsJustUnderTheTarget();
    void refusesASizeTooSmall();

private:
    QTemporaryDir m_dir;
    QString m_clip;
};

void TestTargetSize::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Moving noise: the encoders cannot make it small, so the rate decides the size.
    ClipSpec shape;
    shape.width = 320;
    shape.height = 180;
    shape.fps = 10;
    shape.seconds = 20;
    shape.videoSource = QStringLiteral("testsrc2=size=320x180:rate=10,noise=alls=40:allf=t");
    shape.extraArgs = {QStringLiteral("-c:v"),      QStringLiteral("libx264"), QStringLiteral("-preset"),
                       QStringLiteral("ultrafast"), QStringLiteral("-crf"),    QStringLiteral("16"),
                       QStringLiteral("-c:a"),      QStringLiteral("aac")};
    m_clip = makeClip(m_dir.path(), QStringLiteral("noise.mp4"), shape);
    QVERIFY(!m_clip.isEmpty());
}

void TestTargetSize::landsJustUnderTheTarget_data()
{
    QTest::addColumn<QByteArray>("video");
    QTest::addColumn<QByteArray>("audio");
    QTest::addColumn<QString>("extension");
    QTest::newRow("x264, two passes") << QByteArray("libx264") << QByteArray("aac") << ".mp4";
    QTest::newRow("x265, two passes") << QByteArray("libx265") << QByteArray("aac") << ".mp4";
    QTest::newRow("VP9, two passes") << QByteArray("libvpx-vp9") << QByteArray("libopus") << ".webm";
}

void TestTargetSize::landsJustUnderTheTarget()
{
    QFETCH(QByteArray, video);
    QFETCH(QByteArray, audio);
    QFETCH(QString, extension);
    EncodeInfo info = makeEncodeInfo(video.constData(), audio.constData());
    info.audioBitrate = 128000;
    info.rateMode = int(RateMode::TargetSize);
    info.targetKB = 5000;
    info.speed = 1;
    const QString out =
        m_dir.filePath(QStringLiteral("sized-%1%2").arg(QString::fromLatin1(video), extension));
    QString error;
    QCOMPARE(convertFile(m_clip, out, info, {}, &error), 2);
    const qint64 size = QFileInfo(out).size();
    QVERIFY2(size >= 4850000 && size <= 5000000, qPrintable(QString::number(size)));
    const Probed probed = probe(out);
    QVERIFY(probed.video() && probed.audio());
    QVERIFY(qAbs(probed.duration - 20.0) < 0.3);
    // The tries and the pass statistics are gone with the work folder.
    QVERIFY(noPartialFiles(m_dir.path()));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    QFile::remove(out);
}

void TestTargetSize::refusesASizeTooSmall()
{
    EncodeInfo info = makeEncodeInfo("libx264", "aac");
    info.audioBitrate = 128000;
    info.rateMode = int(RateMode::TargetSize);
    info.targetKB = 300; // less than the sound alone
    const QString out = m_dir.filePath(QStringLiteral("too-small.mp4"));
    QString error;
    QCOMPARE(convertFile(m_clip, out, info, {}, &error), 4);
    QVERIFY2(error.contains(QLatin1String("too small")), qPrintable(error));
    QVERIFY(!QFile::exists(out));
}

int main(int argc, char* argv[])
{
    // Three encoders with a few tries each on a shared machine: more than the usual five minutes.
    qputenv("QTEST_FUNCTION_TIMEOUT", "900000");
    QCoreApplication app(argc, argv);
    TestTargetSize test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_targetsize.moc"
