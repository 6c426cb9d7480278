#include "config/videouserconfig.h"
#include "profiles/videoprofileuserconfig.h"
#include "tests/common/testenv.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The user profile store's current profile, on a fresh account: the user file is
// seeded from the default beside the program on first use.
class TestCurrentProfile : public QObject
{
    Q_OBJECT

private slots:
    void firstAskPicksInitialProfileOnce();
    void setCurrentProfileAnnouncesIt();
    void appleProfiles();
};

void TestCurrentProfile::firstAskPicksInitialProfileOnce()
{
    const QString userFile = VideoProfileUserConfig::userFilePath();
    QVERIFY(!QFile::exists(userFile));
    VideoProfileUserConfig* store = VideoProfileUserConfig::instance();
    QSignalSpy names(store, qOverload<QString>(&VideoProfileUserConfig::currentProfileChanged));
    QSignalSpy records(
        store, qOverload<VideoProfileFormatUserConfig>(&VideoProfileUserConfig::currentProfileChanged));

    // A first start converts to MP4 (H.264 + AAC) at the source's size and frame rate.
    QTest::ignoreMessage(QtDebugMsg, "size = 0,0");
    const VideoProfileFormatUserConfig first = store->currentProfile();
    QVERIFY(first.isValid());
    QCOMPARE(first.id(), QStringLiteral("1004"));
    QCOMPARE(first.name(), QStringLiteral("MP4 Video"));
    QVERIFY(first.resolution().isNull());
    QCOMPARE(first.frameRate(), QStringLiteral("0"));
    QCOMPARE(names.size(), 1);
    QCOMPARE(names.first().first().toString(), QStringLiteral("MP4 Video"));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().first().value<VideoProfileFormatUserConfig>(), first);

    QCOMPARE(store->currentProfile(), first);
    QCOMPARE(names.size(), 1);
    QCOMPARE(records.size(), 1);

    // Seeded into the user's data folder; the copy beside the program is untouched.
    QVERIFY(QFile::exists(userFile));
    QCOMPARE(VideoProfileUserConfig::instance()->fileName(), userFile);
    QCOMPARE(readFile(userFile), readFile(TestEnv::binDir() + QStringLiteral("/upc.xml")));
}

void TestCurrentProfile::setCurrentProfileAnnouncesIt()
{
    VideoProfileUserConfig* store = VideoProfileUserConfig::instance();
    QSignalSpy names(store, qOverload<QString>(&VideoProfileUserConfig::currentProfileChanged));
    QSignalSpy records(
        store, qOverload<VideoProfileFormatUserConfig>(&VideoProfileUserConfig::currentProfileChanged));
    const VideoProfileFormatUserConfig classic = store->profileForId(QStringLiteral("1802"));

    QTest::ignoreMessage(QtDebugMsg, "size = 320,240");
    store->setCurrentProfile(classic);
    store->addRecent(classic.id());
    QCOMPARE(names.size(), 1);
    QCOMPARE(names.first().first().toString(), QStringLiteral("iPod classic"));
    QCOMPARE(records.size(), 1);
    QCOMPARE(store->currentProfile(), classic);

    // The current profile is a copy: changing the caller's record later does not
    // replace it, and the same entry keeps the overrides written through either.
    VideoProfileFormatUserConfig(classic).setVideoBitrate(QStringLiteral("640000"));
    QCOMPARE(store->currentProfile().videoBitrate(), QStringLiteral("640000"));
}

void TestCurrentProfile::appleProfiles()
{
    VideoProfileUserConfig* store = VideoProfileUserConfig::instance();
    QVERIFY(store->isAppleProfile(store->profileForId(QStringLiteral("1802"))));
    // Any entry of an Apple id counts, also its "Recent" entry.
    QVERIFY(store->isAppleProfile(store->profilesOfCategory(QStringLiteral("Recent"), false).first()));
    QVERIFY(!store->isAppleProfile(store->profileForId(QStringLiteral("1004"))));
    QVERIFY(!store->isAppleProfile(VideoProfileFormatUserConfig()));

    // A hidden Apple profile is not listed under "Apple", so it does not count.
    VideoProfileFormatUserConfig ipad = store->profileForId(QStringLiteral("1808"));
    QVERIFY(store->isAppleProfile(ipad));
    ipad.setSkipped(true);
    QVERIFY(!store->isAppleProfile(ipad));

    // Nothing to hand files to on this platform, whatever the switch says.
    VideoUserConfig::instance()->setOutputToItunes(true);
    QVERIFY(store->isAppleProfile(store->currentProfile()));
    QVERIFY(!store->effectiveOutputToItunes());
}

QTEST_GUILESS_MAIN(TestCurrentProfile)
#include "tst_currentprofile.moc"
