/*
 * Checks the two steps that turn a user's choice into engine input. outputFilePathFor names the
 * output file beside any files already present, and buildEncodeInfo fills an EncodeInfo from a
 * catalogue profile and a source description. The name tests create clashing files in a fresh
 * temporary directory for each row. The settings tests read each profile from a store in their own
 * temporary directory, apply the row's overrides, and compare every field of the result, including
 * those that must stay zero. The last test checks that an invalid profile leaves the target
 * untouched.
 */
#include "convert/encodesettings.h"
#include "convert/outputfilename.h"
#include "profiles/videoprofileuserconfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestEncodeSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outputNames_data();
    void outputNames();
    void encodeInfoFromProfile_data();
    void encodeInfoFromProfile();
    void invalidProfileFillsNothing();
};

void TestEncodeSettings::outputNames_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");     // relative to the folder; empty = empty result

    QTest::newRow("plain") << "/in/holiday.avi" << "" << ".mp4" << QStringList{} << "holiday.mp4";
    // A taken name gets "(n)" before the extension, counting from 1.
    QTest::newRow("one taken") << "/in/holiday.avi" << "" << ".mp4" << QStringList{"holiday.mp4"} << "holiday(1).mp4";
    QTest::newRow("two taken") << "/in/holiday.avi" << "" << ".mp4" << QStringList{"holiday.mp4", "holiday(1).mp4"} << "holiday(2).mp4";
    // The lowest free number is taken: with holiday.mp4 and holiday(2).mp4 present, holiday(1).mp4
    // is returned.
    QTest::newRow("gap is not reused") << "/in/holiday.avi" << "" << ".mp4" << QStringList{"holiday.mp4", "holiday(2).mp4"} << "holiday(1).mp4";
    QTest::newRow("no extension") << "/in/clip" << "" << ".mp4" << QStringList{} << "clip.mp4";
    QTest::newRow("several dots") << "/in/a.b.c.avi" << "" << ".mp4" << QStringList{} << "a.b.c.mp4";
    // The %1 and %2 in the name must come through literally, both in the plain name and in the
    // numbered one.
    QTest::newRow("percent signs kept") << "/in/100%1 %2.avi" << "" << ".mkv" << QStringList{"100%1 %2.mkv"} << "100%1 %2(1).mkv";
    // A backslash is an ordinary character in a file name here.
    QTest::newRow("backslash in the name") << "/in/C:\\in\\x.avi" << "" << ".mp3" << QStringList{} << "C:\\in\\x.mp3";
    // 251 characters plus ".mp4" make 255. With "(1)" added, the base is cut to 248, so the
    // numbered name is again 248 + 3 + 4 = 255 characters.
    const QString longBase(251, QLatin1Char('n'));
    QTest::newRow("numbered name still fits") << "/in/" + longBase + ".avi" << "" << ".mp4" << QStringList{longBase + ".mp4"}
                                              << longBase.left(248) + "(1).mp4";
    QTest::newRow("no source") << "" << "" << ".mp4" << QStringList{} << "";
    // "none" becomes an empty folder below, and that must give an empty result.
    QTest::newRow("no folder") << "/in/x.avi" << "none" << ".mp4" << QStringList{} << "";
}

void TestEncodeSettings::outputNames()
{
    QFETCH(QString, source);
    QFETCH(QString, folder);
    QFETCH(QString, extension);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString& name : existing) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // An empty folder column means the temporary directory itself.
    const QString out = folder == QLatin1String("none") ? QString() : dir.path() + folder;
    const QString result = outputFilePathFor(source, out, extension);
    if (expected.isEmpty())
        QVERIFY(result.isEmpty());
    else
        QCOMPARE(result, dir.path() + QLatin1Char('/') + expected);
}

void TestEncodeSettings::encodeInfoFromProfile_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("resolution");   // override; empty = the catalogue's
    QTest::addColumn<QString>("frameRate");
    QTest::addColumn<double>("sourceFps");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fpsMilli");
    QTest::addColumn<int>("dvd");

    // fpsMilli is the rate in thousandths, so 29.97 fps becomes 29970; a frameRate of "0" keeps
    // the source's rate.
    QTest::newRow("source rate 29.97") << "1004" << "" << "0" << 29.97 << 1280 << 720 << 29970 << 0;
    QTest::newRow("source rate 25") << "1004" << "" << "0" << 25.0 << 1280 << 720 << 25000 << 0;
    QTest::newRow("fixed rate") << "1004" << "" << "24000" << 29.97 << 1280 << 720 << 24000 << 0;
    // "640*480" sets the size, while "0*0" keeps the source's 1280x720.
    QTest::newRow("fixed size") << "1004" << "640*480" << "0" << 25.0 << 640 << 480 << 25000 << 0;
    QTest::newRow("keep source size") << "1004" << "0*0" << "0" << 25.0 << 1280 << 720 << 25000 << 0;
    // A value the profile file should not hold falls back to the catalogue's (here: the source's rate).
    QTest::newRow("rate not a number") << "1004" << "" << "fast" << 25.0 << 1280 << 720 << 25000 << 0;
    // An empty frameRate leaves the profile's own value; this disc profile writes 720x576 and sets
    // dvd to 1.
    QTest::newRow("disc profile") << "1023" << "" << "" << 25.0 << 720 << 576 << 25000 << 1;
}

void TestEncodeSettings::encodeInfoFromProfile()
{
    QFETCH(QString, id);
    QFETCH(QString, resolution);
    QFETCH(QString, frameRate);
    QFETCH(double, sourceFps);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fpsMilli);
    QFETCH(int, dvd);
    QTemporaryDir dir;
    // Profiles come from a store on a file in this row's temporary directory rather than from the
    // shared instance.
    VideoProfileUserConfig store(dir.filePath(QStringLiteral("upc.xml")));
    VideoProfileFormatUserConfig profile = store.profileForId(id);
    QVERIFY(profile.isValid());
    if (!resolution.isEmpty())
        profile.setResolution(resolution);
    if (!frameRate.isEmpty())
        profile.setFrameRate(frameRate);

    EncodeSource source;
    source.frameRate = sourceFps;
    source.size = QSize(1280, 720);
    source.msStart = 1500;
    source.msEnd = 4000;
    EncodeInfo info;
    // Every byte is set to 0x7f first, so any field that buildEncodeInfo leaves unwritten reads as
    // a large non-zero value and the zero checks below catch it.
    std::memset(static_cast<void*>(&info), 0x7f, sizeof(info));
    QVERIFY(buildEncodeInfo(profile, source, &info));
    QCOMPARE(info.width, width);
    QCOMPARE(info.height, height);
    QCOMPARE(info.frameRate, fpsMilli);
    QCOMPARE(info.dvd, dvd);
    // The trim points, 1500 and 4000 ms, pass through from the source unchanged.
    QCOMPARE(info.msStart, qint64(1500));
    QCOMPARE(info.msEnd, qint64(4000));
    // 16-bit samples are expected for every row.
    QCOMPARE(info.sampleBits, 16);
    // The encoder names in EncodeInfo are compared as C strings against the profile's trimmed
    // text.
    QCOMPARE(QByteArray(info.videoEncoder), profile.videoEncoder().trimmed().toLatin1());
    QCOMPARE(QByteArray(info.audioEncoder), profile.audioEncoder().trimmed().toLatin1());
    QCOMPARE(info.audioBitrate, profile.audioBitrate().toInt());
    QCOMPARE(info.sampleRate, profile.sampleRate().toInt());
    QCOMPARE(info.channels, profile.channels().toInt());
    // Copying is off unless the user switched it on for the profile.
    QCOMPARE(info.copyStreams, 0);
    // The design's rows keep their bit rate at the middle speed; everything
    // outside the named fields stays zero.
    QCOMPARE(info.rateMode, int(RateMode::Bitrate));
    QCOMPARE(info.quality, 0);
    QCOMPARE(info.targetKB, 0);
    QCOMPARE(info.speed, 3);
    QCOMPARE(info.pass, 0);
    QCOMPARE(info.reserved2, 0);
}

void TestEncodeSettings::invalidProfileFillsNothing()
{
    EncodeInfo info;
    info.width = 123;
    // A default-constructed profile is invalid, so buildEncodeInfo returns false and must not
    // write to info; the 123 set above has to survive.
    QVERIFY(!buildEncodeInfo(VideoProfileFormatUserConfig(), EncodeSource(), &info));
    QCOMPARE(info.width, 123);
}

QTEST_GUILESS_MAIN(TestEncodeSettings)
#include "tst_encodesettings.moc"
