#include "burn/discburnjob.h"
#include "convert/encodesettings.h"
#include "engine/ffmpegtranscode.h"
#include "profiles/videoprofileuserconfig.h"
#include "tests/burn/discfixture.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace MediaFixtures;

namespace {

// Runs one conversion with a catalogue profile, as the window does for a
// source of this rate and size; `frameRateMilli` > 0 stands for the user's choice.
struct Converted
{
    int status = 0;
    QString error;
};

Converted convertWithProfile(const QString& id, const QString& input, const QString& output, double sourceFps,
                             QSize sourceSize, int frameRateMilli = 0)
{
    Converted result;
    const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(id);
    EncodeSource source;
    source.frameRate = sourceFps;
    source.size = sourceSize;
    EncodeInfo info;
    if (!profile.isValid() || !buildEncodeInfo(profile, source, &info)) {
        result.error = QStringLiteral("no profile %1").arg(id);
        return result;
    }
    if (frameRateMilli > 0)
        info.frameRate = frameRateMilli;
    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&info);
    transcoder.SetDeviceProfile(id.toLatin1().constData());
    transcoder.AddInputFile(QFile::encodeName(input).constData());
    result.status = transcoder.Transcode(QFile::encodeName(output).constData());
    result.error = transcoder.lastError();
    return result;
}

QString tagName()
{
    return QString::fromLatin1(QTest::currentDataTag())
        .replace(QLatin1Char(' '), QLatin1Char('_'))
        .remove(QLatin1Char(':'));
}

} // namespace

// What the engine writes is what was asked, or it says why not: frame
// rates above the usual, streams without timestamps, wide DVDs, tiny files.
class TestFaithfulOutput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dvdFollowsTheSourceShape_data();
    void dvdFollowsTheSourceShape();

private:
    QTemporaryDir m_dir;
};

void TestFaithfulOutput::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestFaithfulOutput::dvdFollowsTheSourceShape_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("aspect");  // the disc picture's, as ffprobe reads the stream
    QTest::addColumn<int>("titleAspect"); // in the authored title's video attributes: 0 is 4:3, 3 is 16:9

    QTest::newRow("16:9") << QSize(640, 360) << "16:9" << 3;
    QTest::newRow("4:3") << QSize(320, 240) << "4:3" << 0;
}

void TestFaithfulOutput::dvdFollowsTheSourceShape()
{
    QFETCH(QSize, size);
    QFETCH(QString, aspect);
    QFETCH(int, titleAspect);

    // One flat colour: any black row is a bar.
    ClipSpec shape;
    shape.width = size.width();
    shape.height = size.height();
    shape.seconds = 1;
    shape.videoSource = QStringLiteral("color=c=0x3366cc:s=%1x%2:r=25").arg(size.width()).arg(size.height());
    const QString input = makeClip(m_dir.path(), QStringLiteral("dvd_%1.mkv").arg(tagName()), shape);
    QVERIFY(!input.isEmpty());
    const QString output = m_dir.filePath(QStringLiteral("dvd_%1.mpg").arg(tagName()));
    const Converted result = convertWithProfile(QStringLiteral("1023"), input, output, 25, size);
    QVERIFY2(result.status == 2, qPrintable(result.error));

    const Probed probed = probe(output);
    QVERIFY(probed.video());
    QCOMPARE(probed.video()->codec, QStringLiteral("mpeg2video"));
    QCOMPARE(QSize(probed.video()->width, probed.video()->height), QSize(720, 576));
    QCOMPARE(probed.video()->displayAspect, aspect);
    // The picture fills the frame: no bars above or below.
    const Picture picture = grabPicture(output, 0.5);
    QVERIFY(!picture.isNull());
    for (int y : {4, picture.height / 2, picture.height - 5})
        QVERIFY2(picture.channel(picture.width / 2, y, 2) > 150,
                 qPrintable(QStringLiteral("row %1 is dark").arg(y)));

    // Authored as the picture is: dvdauthor marks a wide picture's title 16:9.
    DiscBurnJob job;
    DiscBurnJob::Target target;
    target.imageFile = m_dir.filePath(QStringLiteral("dvd_%1.iso").arg(tagName()));
    QVERIFY2(job.prepare(output, target, QStringLiteral("ASPECT"), 4), qPrintable(job.failureReason()));
    job.run();
    QVERIFY2(job.burnResult() == DiscBurnJob::Succeeded, qPrintable(job.failureReason()));
    const QString ifoPath = m_dir.filePath(QStringLiteral("dvd_%1.ifo").arg(tagName()));
    QVERIFY(
        DiscFixture::extractFromIso(job.writtenImage(), QStringLiteral("/VIDEO_TS/VTS_01_0.IFO"), ifoPath));
    QFile ifo(ifoPath);
    QVERIFY(ifo.open(QIODevice::ReadOnly));
    const QByteArray attributes = ifo.readAll().mid(0x200, 2);
    QCOMPARE(attributes.size(), 2);
    QCOMPARE((quint8(attributes.at(0)) >> 2) & 3, titleAspect);
}

QTEST_GUILESS_MAIN(TestFaithfulOutput)
#include "tst_faithfuloutput.moc"
