/*
 * Runs every profile of the catalogue through a real conversion of one shared clip and probes each
 * result. initTestCase makes the clip once and pins the catalogue size. everyProfile_data adds one
 * row per profile id. everyProfile builds an EncodeInfo from the profile's user settings,
 * converts, and compares the probed codecs with the profile's encoder names mapped through
 * probedName. A profile whose audio encoder appears in unavailable() must fail with status 4 and
 * leave no file. DPG output is split into its two streams and each stream is probed on its own.
 */
#include "convert/encodesettings.h"
#include "convert/outputfilename.h"
#include "engine/ffmpegtranscode.h"
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/videoprofileuserconfig.h"
#include "tests/common/mediafixtures.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace MediaFixtures;

// Converts a short clip with every profile of the catalogue and reads each
// result back, so a profile whose encoders or container do not fit is found here.
class TestAllProfiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyProfile_data();
    void everyProfile();

private:
    QTemporaryDir m_dir;
    QString m_clip;
};

// Profiles that cannot be written on this platform, with the reason the
// conversion reports.
static const QHash<QString, QString>& unavailable()
{
    // Keyed by the profile's trimmed audio encoder name. The value is text that must appear inside
    // lastError() when such a profile is converted.
    static const QHash<QString, QString> table = {
        {QStringLiteral("ape"), QStringLiteral("no encoder for [ape]")},
    };
    return table;
}

static QString probedName(const QString& catalogueName)
{
    // Maps catalogue encoder names to the codec names the probe reports, because an encoder and
    // the codec it writes can be named differently; libx264, for example, writes h264.
    static const QHash<QString, QString> names = {
        {QStringLiteral("libx264"), QStringLiteral("h264")},
        {QStringLiteral("libvo_aacenc"), QStringLiteral("aac")},
        {QStringLiteral("msmpeg4"), QStringLiteral("msmpeg4v3")},
        {QStringLiteral("divx"), QStringLiteral("mpeg4")},
        {QStringLiteral("libxvid"), QStringLiteral("mpeg4")},
        {QStringLiteral("libvorbis"), QStringLiteral("vorbis")},
        {QStringLiteral("flv1"), QStringLiteral("flv1")},
        {QStringLiteral("vp8"), QStringLiteral("vp8")},
        {QStringLiteral("libx265"), QStringLiteral("hevc")},
        {QStringLiteral("libvpx-vp9"), QStringLiteral("vp9")},
        {QStringLiteral("libsvtav1"), QStringLiteral("av1")},
        {QStringLiteral("libopus"), QStringLiteral("opus")},
    };
    // A name missing from the table is returned as it stands, so an encoder that carries its
    // codec's name needs no entry.
    const QString key = catalogueName.trimmed();
    return names.value(key, key);
}

void TestAllProfiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ClipSpec clipShape;
    clipShape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                      QStringLiteral("-c:a"), QStringLiteral("aac")};
    // One H.264/AAC clip in MP4 serves every row; all outputs go into the same temporary folder.
    m_clip = makeClip(m_dir.path(), QStringLiteral("clip.mp4"), clipShape);
    QVERIFY(!m_clip.isEmpty());
    // With the count pinned, any profile added or removed fails here until the number changes. The
    // CLI listing test checks for the same 226.
    QCOMPARE(CVideoProfileInfoManager::instance()->count(), 226);
}

void TestAllProfiles::everyProfile_data()
{
    QTest::addColumn<QString>("id");
    for (const QString& id : CVideoProfileInfoManager::instance()->ids()) {
        const FormatInfo* format = CVideoProfileInfoManager::instance()->getFormatInfo(id);
        // The row name joins the id with the format's name, so a failure points at the profile.
        // The pointer from getFormatInfo is used unchecked.
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(id, format->name()))) << id;
    }
}

void TestAllProfiles::everyProfile()
{
    QFETCH(QString, id);
    const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(id);
    QVERIFY(profile.isValid());
    EncodeSource source;
    source.frameRate = 25;
    source.size = QSize(320, 240);
    EncodeInfo info;
    // The source is described as 25 fps at 320x240, and the profile's settings are turned into an
    // EncodeInfo from that.
    QVERIFY(buildEncodeInfo(profile, source, &info));
    const QString output = outputFilePathFor(m_clip, m_dir.path(), profile.formatExtension());

    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(m_clip).constData());
    transcoder.SetDeviceProfile(id.toLatin1().constData());
    const int status = transcoder.Transcode(QFile::encodeName(output).constData());

    const QString audioName = profile.audioEncoder().trimmed();
    // The check keys on the audio encoder alone. For a listed encoder the conversion must stop
    // with status 4, give the listed reason and write nothing.
    if (unavailable().contains(audioName)) {
        QCOMPARE(status, 4);
        QVERIFY2(transcoder.lastError().contains(unavailable().value(audioName)), qPrintable(transcoder.lastError()));
        QVERIFY(!QFile::exists(output));
        return;
    }
    // Every other profile must reach status 2; if it doesn't, the transcoder's error text is
    // printed.
    QVERIFY2(status == 2, qPrintable(transcoder.lastError()));
    const QString videoName = profile.videoEncoder().trimmed();
    if (output.endsWith(QLatin1String(".dpg"))) {
        // No reader knows the container; its two streams are checked one by one.
        const DpgStreams streams = splitDpg(output, m_dir.path());
        // The DPG video stream must hold exactly 48 frames.
        QCOMPARE(streams.frames, 48);
        QCOMPARE(probe(streams.video).video()->codec, probedName(videoName));
        QCOMPARE(probe(streams.audio).audio()->codec, probedName(audioName));
        return;
    }
    const Probed probed = probe(output);
    QVERIFY(probed.ok);
    // An empty encoder name means the profile writes no stream of that kind, so the probe must
    // find none.
    if (!videoName.isEmpty()) {
        QVERIFY(probed.video());
        QCOMPARE(probed.video()->codec, probedName(videoName));
    } else {
        QVERIFY(!probed.video());
    }
    if (!audioName.isEmpty()) {
        QVERIFY(probed.audio());
        QCOMPARE(probed.audio()->codec, probedName(audioName));
    } else {
        QVERIFY(!probed.audio());
    }
    if (probed.duration > 0)    // SWF states no duration
        QVERIFY(qAbs(probed.duration - 2.0) < 0.3);
    // The file is removed only after every check passes; a failed check returns earlier and leaves
    // the output behind.
    QFile::remove(output);
}

QTEST_GUILESS_MAIN(TestAllProfiles)
#include "tst_allprofiles.moc"
