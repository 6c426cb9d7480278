/*
 * Checks VideoProfileUserConfig against small XML user files written into a fresh temporary
 * folder. Each test writes its content, builds a store on that path, and checks what the store
 * reports, what it writes back, and what a second store reads after a restart. kFixture covers the
 * cases most tests rely on: hidden and shown entries, skip values in mixed case, an unknown id, an
 * entry without skip, and a category title used in two groups. Expected values come from the
 * profile catalogue returned by CVideoProfileInfoManager::instance(). The helpers read the file
 * and its "Recent" ids straight from disk, without going through the store.
 */
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/formatinfo.h"
#include "profiles/videoprofileuserconfig.h"
#include "tests/common/testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <tinyxml2.h>

#include <memory>
#include <sys/stat.h>

namespace {

// Gives an empty array when the file can't be opened, so a file that was never written compares
// equal to empty content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Truncate makes shorter content fully replace longer content written earlier to the same path.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

// A small user file: the four groups with a few categories.
const QByteArray kFixture = R"(<Config>
<UserProfiles>
  <Category title="Recent" icon="MenuRecent"/>
  <Category title="Favourites" icon="MenuUserDefined"><Format id="1200" skip="false"/></Category>
</UserProfiles>
<DVDProfiles>
  <Category title="DVD" icon="MenuBurnDVD"><Format id="1023" skip="true"/></Category>
</DVDProfiles>
<FormatsProfiles>
  <Category title="Common Video" icon="MenuCommonVideo">
    <Format id="1004" skip="false" audioBitrate="64000"/>
    <Format id="1007" skip="TRUE"/>
    <Format id="4711" skip="false"/>
    <Format id="1005" skip="true" width="320"/>
  </Category>
  <Category title="Common Audio" icon="MenuCommonAudio"><Format id="1200" skip="true"/><Format id="1201" skip="true"/></Category>
  <Category title="Unmarked" icon="MenuHDVideo"><Format id="1103"/></Category>
  <Category title="Favourites" icon="MenuOther"><Format id="1007" skip="false"/></Category>
</FormatsProfiles>
<DeviceProfiles>
  <Category title="Apple" icon="MenuApple"><Format id="1802" skip="False"/><Format id="1806" skip="true"/></Category>
  <Category title="Nokia" icon="MenuNokia"><Format id="2310" skip="true"/></Category>
  <Category title="Get More Profiles" icon="MenuGetMoreProfile"/>
</DeviceProfiles>
</Config>
)";

// Keeps list order, so a comparison checks the order of the categories as well as their titles.
QStringList titles(const CategoryList& list)
{
    QStringList out;
    for (const CategoryInfo& c : list)
        out.append(c.title);
    return out;
}

// Ids in the order the store lists them; comparisons below depend on that order.
QStringList ids(const QList<VideoProfileFormatUserConfig>& profiles)
{
    QStringList out;
    for (const VideoProfileFormatUserConfig& p : profiles)
        out.append(p.id());
    return out;
}

// Ids of the "Recent" entries as written on disk.
QStringList recentOnDisk(const QString& path)
{
    // Parses with tinyxml2 on its own, so the ids are those actually saved and not the store's
    // view of them.
    tinyxml2::XMLDocument doc;
    const QByteArray data = readFile(path);
    // A parse failure yields one marker string that no expected id list contains, so the
    // comparison fails and shows that marker.
    if (doc.Parse(data.constData(), size_t(data.size())) != tinyxml2::XML_SUCCESS)
        return {QStringLiteral("<unparsable>")};
    QStringList out;
    for (auto* c = doc.RootElement()->FirstChildElement("UserProfiles")->FirstChildElement("Category"); c;
         c = c->NextSiblingElement("Category")) {
        // Skips other user categories such as "Favourites"; if the file held two "Recent"
        // categories, their ids would be joined.
        if (QByteArray(c->Attribute("title")) != "Recent")
            continue;
        for (auto* f = c->FirstChildElement("Format"); f; f = f->NextSiblingElement("Format"))
            out.append(QString::fromLatin1(f->Attribute("id")));
    }
    return out;
}

} // namespace

// init runs before every slot, so each test gets its own folder and no file state carries over
// between tests.
class TestUserProfiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void overridesFallBackToCatalogue();
    void widthWithoutHeightUsesCatalogueSize();
    void setResolutionForms_data();
    void setResolutionForms();
    void settersSaveAtOnce();
    void batchSavesOnceAtTheEnd();
    void audioProfileRecord();
    void categoryVisibility();
    void profilesOfCategoryRules();
    void groupOrderDecidesTitleClash();
    void recentSameTwiceKeepsOneAtFront();
    void recentKeepsTenNewestAndReferencesStayValid();
    void recentMissingIsNoOp();
    void overrideStaysOnItsEntry();
    void initialAndDefaultProfile();
    void emptyFileGivesInvalidProfile();
    void profileForId();
    void startRewritesFile();
    void corruptFileIsKept();
    void specialOrHugeFileIsSetAside_data();
    void specialOrHugeFileIsSetAside();
    void largeFileStaysReadable();
    void unchangedFileIsNotRewritten();
    void overridesOutOfRangeUseCatalogue_data();
    void overridesOutOfRangeUseCatalogue();
    void rateModesSurviveRestart();
    void missingFileIsSeeded();
    void installedDefault();

private:
    // Writes the content first, then builds the store on m_path; an empty defaultFile means no
    // default to fall back on.
    std::unique_ptr<VideoProfileUserConfig> open(const QByteArray& content, const QString& defaultFile = QString());

    // Replaced in init; the old QTemporaryDir is destroyed then and by default removes its folder
    // and everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestUserProfiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Every test uses this same file name, and the set-aside checks look for names starting with
    // it.
    m_path = m_dir->filePath(QStringLiteral("upc.xml"));
}

std::unique_ptr<VideoProfileUserConfig> TestUserProfiles::open(const QByteArray& content, const QString& defaultFile)
{
    writeFile(m_path, content);
    return std::make_unique<VideoProfileUserConfig>(m_path, defaultFile);
}

// Entry 1004 overrides only audioBitrate (64000). Every other value must come from the catalogue,
// and comparing with the catalogue keeps the test valid if catalogue data changes.
void TestUserProfiles::overridesFallBackToCatalogue()
{
    auto store = open(kFixture);
    const VideoProfileFormatUserConfig mp4 = store->profilesOfCategory(QStringLiteral("Common Video"), true).first();
    const FormatInfo* catalogue = CVideoProfileInfoManager::instance()->getFormatInfo(QStringLiteral("1004"));
    QVERIFY(mp4.isValid());
    QCOMPARE(mp4.audioBitrate(), QStringLiteral("64000"));
    QCOMPARE(mp4.videoBitrate(), catalogue->videoBitrate());
    QCOMPARE(mp4.videoEncoder(), QStringLiteral("libx264"));
    QCOMPARE(mp4.frameRate(), catalogue->frameRate());
    QCOMPARE(mp4.name(), QStringLiteral("MP4 Video"));
    QCOMPARE(mp4.formatExtension(), QStringLiteral(".mp4"));
    QCOMPARE(mp4.resolutionChoices(), catalogue->resolutionChoices());
    QVERIFY(!mp4.isDiscProfile());

    // The DVD entry has skip="true", so it appears only because includeSkipped is true; its size
    // is the disc's fixed 720x576.
    const VideoProfileFormatUserConfig dvd = store->profilesOfCategory(QStringLiteral("DVD"), true).first();
    QVERIFY(dvd.isDiscProfile());
    QCOMPARE(dvd.resolution(), QSize(720, 576));
}

void TestUserProfiles::widthWithoutHeightUsesCatalogueSize()
{
    auto store = open(kFixture);
    const auto profiles = store->profilesOfCategory(QStringLiteral("Common Video"), true);
    // With skipped entries included, the list reads 1004, 1007, 1005 (the unknown 4711 is left
    // out), so last() is 1005, the entry with width="320" and no height.
    const VideoProfileFormatUserConfig wmv = profiles.last();
    QCOMPARE(wmv.id(), QStringLiteral("1005"));
    // The catalogue keeps the source's size for this plain container profile.
    QCOMPARE(wmv.resolution(), QSize(0, 0));
}

// The written column says whether the file bytes change. Only "W*H" with both parts present is
// accepted. Empty parts between stars are dropped, so "320**240" becomes 320x240. Rejected forms
// leave 1004 at its catalogue size of 0x0 and touch nothing on disk.
void TestUserProfiles::setResolutionForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("written");
    QTest::newRow("width and height") << "320*240" << QSize(320, 240) << true;
    // "0*0" leaves the size looking the same but is still accepted and written as width="0"
    // height="0".
    QTest::newRow("keep source size") << "0*0" << QSize(0, 0) << true;
    QTest::newRow("width alone") << "320" << QSize(0, 0) << false;
    QTest::newRow("width and star") << "320*" << QSize(0, 0) << false;
    QTest::newRow("star and height") << "*240" << QSize(0, 0) << false;
    QTest::newRow("three parts") << "1*2*3" << QSize(0, 0) << false;
    QTest::newRow("empty parts dropped") << "320**240" << QSize(320, 240) << true;
    QTest::newRow("empty") << "" << QSize(0, 0) << false;
}

void TestUserProfiles::setResolutionForms()
{
    QFETCH(QString, text);
    QFETCH(QSize, expected);
    QFETCH(bool, written);
    auto store = open(kFixture);
    VideoProfileFormatUserConfig mp4 = store->profilesOfCategory(QStringLiteral("Common Video"), true).first();
    const QByteArray before = readFile(m_path);
    mp4.setResolution(text);
    QCOMPARE(mp4.resolution(), expected);
    // Any change of bytes counts as a write; when a write is expected, width and height must be
    // adjacent in that order.
    QCOMPARE(readFile(m_path) != before, written);
    if (written)
        QVERIFY(readFile(m_path).contains(QStringLiteral("width=\"%1\" height=\"%2\"")
                                              .arg(expected.width())
                                              .arg(expected.height())
                                              .toLatin1()));
}

// Each setter saves on its own. The store is destroyed without an explicit save, and the reopened
// store still sees every value. A frame rate of 25000 means 25 fps, as the thousandths scale in
// overridesOutOfRangeUseCatalogue_data shows.
void TestUserProfiles::settersSaveAtOnce()
{
    {
        auto store = open(kFixture);
        VideoProfileFormatUserConfig mp4 = store->profilesOfCategory(QStringLiteral("Common Video"), true).first();
        mp4.setVideoEncoder(QStringLiteral("mpeg4"));
        mp4.setFrameRate(QStringLiteral("25000"));
        mp4.setVideoBitrate(QStringLiteral("2000000"));
        mp4.setAudioEncoder(QStringLiteral("mp3"));
        mp4.setSampleRate(QStringLiteral("48000"));
        mp4.setChannels(QStringLiteral("1"));
        mp4.setAudioBitrate(QStringLiteral("96000"));
        mp4.setSkipped(true);
        // Nothing else writes: the file already holds every value.
    }
    // Opened without a default file, so the values can only come from the file the setters wrote.
    auto reopened = std::make_unique<VideoProfileUserConfig>(m_path);
    const VideoProfileFormatUserConfig mp4 = reopened->profilesOfCategory(QStringLiteral("Common Video"), true).first();
    QCOMPARE(QStringList({mp4.videoEncoder(), mp4.frameRate(), mp4.videoBitrate(), mp4.audioEncoder(),
                          mp4.sampleRate(), mp4.channels(), mp4.audioBitrate()}),
             QStringList({"mpeg4", "25000", "2000000", "mp3", "48000", "1", "96000"}));
    QVERIFY(mp4.isSkipped());
    // setSkipped(true) takes 1004 out of the list that leaves out hidden entries.
    QVERIFY(!ids(reopened->profilesOfCategory(QStringLiteral("Common Video"), false)).contains("1004"));
}

// The loop works on copies of the records, yet each setSkipped reaches the store's entry. While
// SaveBatch objects exist, the saving is held back: the file must be unchanged when the inner
// batch ends and written once the outer one ends.
void TestUserProfiles::batchSavesOnceAtTheEnd()
{
    auto store = open(kFixture);
    // Shadows the namespace readFile with the same behaviour, bound to this test's path.
    const auto readFile = [this] {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = readFile();
    {
        const VideoProfileUserConfig::SaveBatch outer(store.get());
        {
            const VideoProfileUserConfig::SaveBatch inner(store.get());
            for (VideoProfileFormatUserConfig record : store->profilesOfCategory(QStringLiteral("Common Video"), true))
                record.setSkipped(true);
        }
        QCOMPARE(readFile(), before); // the inner batch does not write yet
    }
    auto reopened = std::make_unique<VideoProfileUserConfig>(m_path);
    // All three listed entries (1004, 1007, 1005) are now hidden, and the unknown 4711 is never
    // listed, so nothing is shown.
    QVERIFY(reopened->profilesOfCategory(QStringLiteral("Common Video"), false).isEmpty());
}

// "Favourites" resolves to the UserProfiles category, whose first entry is 1200, an audio-only
// profile. It has no video choices, an empty video encoder and "mp3" as its only audio encoder.
void TestUserProfiles::audioProfileRecord()
{
    auto store = open(kFixture);
    const VideoProfileFormatUserConfig mp3 = store->profilesOfCategory(QStringLiteral("Favourites"), false).first();
    QCOMPARE(mp3.id(), QStringLiteral("1200"));
    QCOMPARE(mp3.resolution(), QSize(0, 0));
    QVERIFY(mp3.resolutionChoices().isEmpty());
    QVERIFY(mp3.frameRateChoices().isEmpty());
    QVERIFY(mp3.videoBitrateChoices().isEmpty());
    QVERIFY(mp3.videoEncoderChoices().isEmpty());
    QCOMPARE(mp3.videoEncoder(), QString());
    QCOMPARE(mp3.audioEncoderChoices(), QStringList{"mp3"});
}

// In kFixture, "Common Video" and the formats' "Favourites" each have a skip="false" entry and are
// offered. "Common Audio", "DVD" and "Nokia" are all skip="true" and are hidden. "Unmarked" holds
// only an entry without skip and is hidden, although profilesOfCategory still lists that entry.
// "Recent" and "Get More Profiles" have no entries and are offered.
void TestUserProfiles::categoryVisibility()
{
    auto store = open(kFixture);
    QCOMPARE(titles(store->userCategories()), QStringList({"Recent", "Favourites"}));
    // All hidden: not offered, but still there for the customise dialog.
    QCOMPARE(titles(store->dvdCategories()), QStringList());
    // categoryList with true returns every category of the group, hidden ones included.
    QCOMPARE(titles(store->categoryList(QStringLiteral("DVDProfiles"), true)), QStringList{"DVD"});
    // "TRUE" hides like "true"; an entry without skip does not make its category visible.
    QCOMPARE(titles(store->formatCategories()), QStringList({"Common Video", "Favourites"}));
    QCOMPARE(titles(store->categoryList(QStringLiteral("FormatsProfiles"), true)),
             QStringList({"Common Video", "Common Audio", "Unmarked", "Favourites"}));
    // "False" counts as shown; a placeholder without entries is always offered.
    QCOMPARE(titles(store->deviceCategories()), QStringList({"Apple", "Get More Profiles"}));
    QCOMPARE(store->deviceCategories().first().icon, QStringLiteral("MenuApple"));

    QVERIFY(!store->isCategoryHidden(QStringLiteral("Recent")));
    QVERIFY(!store->isCategoryHidden(QStringLiteral("Apple")));
    QVERIFY(store->isCategoryHidden(QStringLiteral("Nokia")));
    QVERIFY(store->isCategoryHidden(QStringLiteral("DVD")));
    // An unknown title counts as hidden, not as an error.
    QVERIFY(store->isCategoryHidden(QStringLiteral("No such category")));

    QCOMPARE(store->categoryInfo(QStringLiteral("Nokia")).icon, QStringLiteral("MenuNokia"));
    QCOMPARE(store->categoryInfo(QStringLiteral("Nokia")).caption, QStringLiteral("Nokia"));
    // An unknown title gives a default-constructed CategoryInfo, which compares equal to
    // CategoryInfo().
    QCOMPARE(store->categoryInfo(QStringLiteral("Missing")), CategoryInfo());
}

// Each call logs the two debug lines for 4711 again. ignoreMessage covers only one occurrence, so
// the pair is repeated before the second call.
void TestUserProfiles::profilesOfCategoryRules()
{
    auto store = open(kFixture);
    // The unknown id is left out and logged, hidden ones only with includeSkipped.
    QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [4711]");
    QTest::ignoreMessage(QtDebugMsg, "Format is not Valid! id = [4711]");
    QCOMPARE(ids(store->profilesOfCategory(QStringLiteral("Common Video"), false)), QStringList{"1004"});
    QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [4711]");
    QTest::ignoreMessage(QtDebugMsg, "Format is not Valid! id = [4711]");
    // Entries come in file order; 1007 ("TRUE") and 1005 are hidden and appear only with
    // includeSkipped.
    QCOMPARE(ids(store->profilesOfCategory(QStringLiteral("Common Video"), true)),
             QStringList({"1004", "1007", "1005"}));
    // A missing skip lists the entry.
    QCOMPARE(ids(store->profilesOfCategory(QStringLiteral("Unmarked"), false)), QStringList{"1103"});
    // An unknown category gives an empty list and logs nothing.
    QCOMPARE(ids(store->profilesOfCategory(QStringLiteral("Nowhere"), true)), QStringList());
    // The unknown entry stays in the file.
    QVERIFY(readFile(m_path).contains("id=\"4711\""));
}

// Both UserProfiles and FormatsProfiles have a "Favourites". The UserProfiles one wins for both
// the profiles (1200, not 1007) and the icon (MenuUserDefined, not MenuOther).
void TestUserProfiles::groupOrderDecidesTitleClash()
{
    auto store = open(kFixture);
    QCOMPARE(ids(store->profilesOfCategory(QStringLiteral("Favourites"), true)), QStringList{"1200"});
    QCOMPARE(store->categoryInfo(QStringLiteral("Favourites")).icon, QStringLiteral("MenuUserDefined"));
}

// Adding 1004, 1200, 1004, 1004 gives [1004], then [1200, 1004], then [1004, 1200], then the same
// list again: a repeated id moves to the front and is never added twice.
void TestUserProfiles::recentSameTwiceKeepsOneAtFront()
{
    auto store = open(kFixture);
    store->addRecent(QStringLiteral("1004"));
    store->addRecent(QStringLiteral("1200"));
    store->addRecent(QStringLiteral("1004"));
    store->addRecent(QStringLiteral("1004"));
    QCOMPARE(recentOnDisk(m_path), QStringList({"1004", "1200"}));
    QCOMPARE(ids(store->profilesOfCategory(QStringLiteral("Recent"), false)), QStringList({"1004", "1200"}));
    // A new entry carries its id only.
    QVERIFY(readFile(m_path).contains("<Format id=\"1200\"/>"));
}

// Eleven ids are added and the newest comes first. The reversed list starts 1009, 1021, … and ends
// 1001, 1000; the cap of ten drops 1000, which leaves 1001 as the oldest.
void TestUserProfiles::recentKeepsTenNewestAndReferencesStayValid()
{
    auto store = open(kFixture);
    const QStringList chosen = {"1000", "1001", "1002", "1004", "1005", "1006", "1007", "1008", "1022", "1021", "1009"};
    for (const QString& id : chosen)
        store->addRecent(id);
    QStringList newestFirst = chosen;
    std::reverse(newestFirst.begin(), newestFirst.end());
    QCOMPARE(recentOnDisk(m_path), newestFirst.mid(0, 10));

    // Choosing an entry again moves that very entry, so a record made from it
    // (the current profile, a menu item) still points into "Recent".
    const QList<VideoProfileFormatUserConfig> recent = store->profilesOfCategory(QStringLiteral("Recent"), false);
    const VideoProfileFormatUserConfig oldest = recent.last();
    QCOMPARE(oldest.id(), QStringLiteral("1001"));
    // The list becomes 1001, 1009, 1021, 1022, 1008, 1007, 1006, 1005, 1004, 1002. userEntry()
    // matches the old record's, so the same XML element moved rather than being replaced.
    store->addRecent(QStringLiteral("1001"));
    QCOMPARE(store->profilesOfCategory(QStringLiteral("Recent"), false).first().userEntry(), oldest.userEntry());
    QCOMPARE(recentOnDisk(m_path).first(), QStringLiteral("1001"));
    QCOMPARE(recentOnDisk(m_path).size(), 10);

    // An entry that falls off the end is no longer listed, yet a record still
    // holding it reads safely and its writes reach nothing in the file.
    VideoProfileFormatUserConfig dropped = store->profilesOfCategory(QStringLiteral("Recent"), false).last();
    const QString droppedId = dropped.id();
    // Adding 1010 pushes out the last entry, 1002; the record still holding it must keep reading
    // its id, and its setter must not reach the file.
    store->addRecent(QStringLiteral("1010"));
    QVERIFY(!recentOnDisk(m_path).contains(droppedId));
    QCOMPARE(dropped.id(), droppedId);
    dropped.setVideoBitrate(QStringLiteral("123000"));
    QVERIFY(!readFile(m_path).contains("123000"));
}

// Renaming the category to "Latest" leaves no "Recent", so addRecent writes nothing and creates no
// category.
void TestUserProfiles::recentMissingIsNoOp()
{
    QByteArray content = kFixture;
    content.replace("title=\"Recent\"", "title=\"Latest\"");
    auto store = open(content);
    const QByteArray before = readFile(m_path);
    store->addRecent(QStringLiteral("1004"));
    QCOMPARE(readFile(m_path), before);
}

void TestUserProfiles::overrideStaysOnItsEntry()
{
    {
        auto store = open(kFixture);
        // The first shown Apple entry is 1802, because 1806 is hidden; addRecent then adds a
        // separate "Recent" entry for the same id.
        VideoProfileFormatUserConfig classic = store->profilesOfCategory(QStringLiteral("Apple"), false).first();
        store->addRecent(classic.id());
        classic.setVideoBitrate(QStringLiteral("512000"));
        QCOMPARE(classic.videoBitrate(), QStringLiteral("512000"));
        // The "Recent" entry has no override, so it shows the catalogue's 768000.
        QCOMPARE(store->profilesOfCategory(QStringLiteral("Recent"), false).first().videoBitrate(),
                 QStringLiteral("768000"));
    }
    // After a restart the initial profile is the "Recent" entry, with the catalogue's rate.
    VideoProfileUserConfig restarted(m_path);
    const VideoProfileFormatUserConfig initial = restarted.initialProfile();
    QCOMPARE(initial.id(), QStringLiteral("1802"));
    QCOMPARE(initial.videoBitrate(), QStringLiteral("768000"));
    QCOMPARE(restarted.profilesOfCategory(QStringLiteral("Apple"), false).first().videoBitrate(),
             QStringLiteral("512000"));
}

// Adds a "Modern" category: 3003 (VP9), 3011 (a messaging profile), and a hand-edited 1010 that
// asks for quality mode with speed 9 and quality -4.
void TestUserProfiles::rateModesSurviveRestart()
{
    QByteArray content = kFixture;
    content.replace("</FormatsProfiles>",
                    R"(<Category title="Modern" icon="MenuHDVideo"><Format id="3003" skip="false"/>
<Format id="3011" skip="false"/><Format id="1010" skip="false" rateMode="quality" speed="9" quality="-4"/></Category>
</FormatsProfiles>)");
    {
        auto store = open(content);
        const QList<VideoProfileFormatUserConfig> rows =
            store->profilesOfCategory(QStringLiteral("Modern"), true);
        QCOMPARE(rows.size(), 3);
        // The catalogue's defaults: constant quality for VP9, 25 MB for messaging.
        VideoProfileFormatUserConfig vp9 = rows.at(0);
        VideoProfileFormatUserConfig messaging = rows.at(1);
        QCOMPARE(vp9.rateMode(), RateMode::Quality);
        QCOMPARE(vp9.quality(), 60);
        QCOMPARE(vp9.speed(), 3);
        QCOMPARE(messaging.rateMode(), RateMode::TargetSize);
        QCOMPARE(messaging.targetKB(), 25000);
        // A hand-edited entry: an encoder without a quality scale keeps its bit
        // rate; values out of range fall back to the defaults.
        QCOMPARE(rows.at(2).rateMode(), RateMode::Bitrate);
        QCOMPARE(rows.at(2).speed(), 3);
        QCOMPARE(rows.at(2).quality(), 60);

        // Each setter is saved at once; the restarted store must read 75 and 5 for VP9, and mode
        // Quality with 8000 KB for the messaging profile.
        vp9.setQuality(75);
        vp9.setSpeed(5);
        messaging.setTargetKB(8000);
        messaging.setRateMode(RateMode::Quality);
    }
    VideoProfileUserConfig restarted(m_path);
    const QList<VideoProfileFormatUserConfig> rows =
        restarted.profilesOfCategory(QStringLiteral("Modern"), true);
    QCOMPARE(rows.at(0).rateMode(), RateMode::Quality);
    QCOMPARE(rows.at(0).quality(), 75);
    QCOMPARE(rows.at(0).speed(), 5);
    QCOMPARE(rows.at(1).rateMode(), RateMode::Quality);
    // The target size of 8000 is kept after the switch to Quality mode, so it is stored apart from
    // the mode.
    QCOMPARE(rows.at(1).targetKB(), 8000);
}

// "Recent" is empty and the only DVD entry is hidden, so the default falls through to "Common
// Video" and its first entry, 1004; the initial profile equals the default.
void TestUserProfiles::initialAndDefaultProfile()
{
    auto store = open(kFixture);
    // Empty "Recent" and no offered disc category: the first profile of the
    // first offered format category.
    QCOMPARE(store->defaultProfile().id(), QStringLiteral("1004"));
    QCOMPARE(store->initialProfile().id(), QStringLiteral("1004"));

    QByteArray withDisc = kFixture;
    withDisc.replace("<Format id=\"1023\" skip=\"true\"/></Category>",
                     "<Format id=\"1023\" skip=\"true\"/><Format id=\"1016\" skip=\"false\"/></Category>");
    // The added 1016 is shown, so the DVD category is offered, and the default becomes its first
    // entry, 1023, even though that entry is hidden.
    store = open(withDisc);
    // Once the disc category is offered, its first profile counts even when hidden.
    QCOMPARE(store->defaultProfile().id(), QStringLiteral("1023"));

    // An unknown id at the front of "Recent" is passed over.
    QByteArray recent = kFixture;
    recent.replace("<Category title=\"Recent\" icon=\"MenuRecent\"/>",
                   "<Category title=\"Recent\" icon=\"MenuRecent\"><Format id=\"777\"/><Format id=\"1802\"/></Category>");
    // The unknown 777 at the front of "Recent" logs both debug lines and is passed over; the next
    // entry, 1802, becomes the initial profile.
    store = open(recent);
    QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [777]");
    QTest::ignoreMessage(QtDebugMsg, "Format is not Valid! id = [777]");
    QCOMPARE(store->initialProfile().id(), QStringLiteral("1802"));
}

// A document with only a root and one with only a comment both load and give no categories. The
// initial profile then has no entry, no name and a 0x0 size, and a setter on a copy of it must
// return without effect. Finding "<Config" on disk afterwards shows the store saved when it
// opened.
void TestUserProfiles::emptyFileGivesInvalidProfile()
{
    for (const QByteArray& content : {QByteArray("<Config/>"), QByteArray("<!-- nothing -->\n")}) {
        auto store = open(content);
        QVERIFY(store->isLoaded());
        const VideoProfileFormatUserConfig initial = store->initialProfile();
        QVERIFY(!initial.isValid());
        QVERIFY(!initial.userEntry());
        QCOMPARE(initial.name(), QString());
        QCOMPARE(initial.resolution(), QSize(0, 0));
        VideoProfileFormatUserConfig(initial).setVideoBitrate(QStringLiteral("1"));
        QVERIFY(store->userCategories().isEmpty());
        // A document without root element gets one when saved.
        QVERIFY(readFile(m_path).contains("<Config"));
    }
}

// "Recent" also holds 1802 here, yet profileForId returns the device entry. The audio override
// lands there, and "Recent" keeps the catalogue's 128000.
void TestUserProfiles::profileForId()
{
    auto store = open(kFixture);
    store->addRecent(QStringLiteral("1802"));
    VideoProfileFormatUserConfig classic = store->profileForId(QStringLiteral("1802"));
    classic.setAudioBitrate(QStringLiteral("96000"));
    // The override lands on the device entry, not on "Recent".
    QCOMPARE(store->profilesOfCategory(QStringLiteral("Apple"), false).first().audioBitrate(), QStringLiteral("96000"));
    QCOMPARE(store->profilesOfCategory(QStringLiteral("Recent"), false).first().audioBitrate(), QStringLiteral("128000"));

    // A catalogue profile the file does not list is still usable, with catalogue values.
    const QByteArray before = readFile(m_path);
    // 1300 is in the catalogue but not in the file: the record is valid with the catalogue's
    // 480x272, and no entry is added to the file.
    const VideoProfileFormatUserConfig psp = store->profileForId(QStringLiteral("1300"));
    QVERIFY(psp.isValid());
    QCOMPARE(psp.resolution(), QSize(480, 272));
    QCOMPARE(readFile(m_path), before);

    // A catalogue miss here logs only the getFormatInfo line, not the "Format is not Valid" one
    // that profilesOfCategory adds.
    QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [31337]");
    QVERIFY(!store->profileForId(QStringLiteral("31337")).isValid());
}

// Opening rewrites the file with one element per line, four spaces per level and a final newline;
// the unknown <Extra> element keeps its attribute and text.
void TestUserProfiles::startRewritesFile()
{
    const QByteArray compact = "<Config><UserProfiles><Category title=\"Recent\" icon=\"MenuRecent\"/>"
                               "</UserProfiles><Extra keep=\"yes\">text</Extra></Config>";
    auto store = open(compact);
    const QByteArray rewritten = readFile(m_path);
    QCOMPARE(rewritten, QByteArray("<Config>\n"
                                   "    <UserProfiles>\n"
                                   "        <Category title=\"Recent\" icon=\"MenuRecent\"/>\n"
                                   "    </UserProfiles>\n"
                                   "    <Extra keep=\"yes\">text</Extra>\n"
                                   "</Config>\n"));
}

// The XML is cut off inside a tag. With a default available, exactly one upc.xml.unreadable-* copy
// keeps the corrupt bytes, the user file takes the default's bytes, and the store has the
// default's categories.
void TestUserProfiles::corruptFileIsKept()
{
    const QString defaultFile = TestEnv::binDir() + QStringLiteral("/upc.xml");
    const QByteArray corrupt = "<Config><UserProfiles><Category title=\"Recent\"";
    auto store = open(corrupt, defaultFile);
    QVERIFY(store->isLoaded());
    const QStringList kept = QDir(m_dir->path()).entryList({QStringLiteral("upc.xml.unreadable-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readFile(m_dir->filePath(kept.first())), corrupt);
    QCOMPARE(readFile(m_path), readFile(defaultFile));
    QVERIFY(!store->dvdCategories().isEmpty());

    // Without a default to start from, the file is left where it is and never overwritten.
    store.reset();
    writeFile(m_path, corrupt);
    // none.xml was never created in the fresh folder, so there is no default to start from.
    store = std::make_unique<VideoProfileUserConfig>(m_path, m_dir->filePath(QStringLiteral("none.xml")));
    QVERIFY(!store->isLoaded());
    store->addRecent(QStringLiteral("1004"));
    store->profileForId(QStringLiteral("1004")).setVideoBitrate(QStringLiteral("1"));
    // Neither addRecent nor the setter wrote, so the corrupt bytes are still there.
    QCOMPARE(readFile(m_path), corrupt);
}

// Each row names a kind of file the store must set aside and replace with the default.
void TestUserProfiles::specialOrHugeFileIsSetAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to an endless device") << "zero";
    QTest::newRow("valid but absurdly large") << "huge";
    QTest::newRow("another program's XML") << "foreign";
    QTest::newRow("text beside the root that would not read back") << "stray text";
}

void TestUserProfiles::specialOrHugeFileIsSetAside()
{
    QFETCH(QString, kind);
    const QString defaultFile = TestEnv::binDir() + QStringLiteral("/upc.xml");
    if (kind == QLatin1String("fifo")) {
        // A named pipe opened for reading blocks until a writer appears; mkfifo returns 0 on
        // success.
        QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
    } else if (kind == QLatin1String("foreign")) {
        // Well-formed XML, but its root is <Settings> and not <Config>.
        writeFile(m_path, "<Settings><Category title=\"x\"/></Settings>\n");
    } else if (kind == QLatin1String("stray text")) {
        // Read as the root and some text; written out, the text is refused.
        writeFile(m_path, kFixture.trimmed() + "e</Format>");
    } else {
        QByteArray huge = kFixture;
        // Adds an <Extra> of MaxFileBytes characters, so the file is past the limit even though it
        // parses.
        huge.insert(huge.lastIndexOf("</Config>"), "<Extra>" + QByteArray(int(VideoProfileUserConfig::MaxFileBytes), 'x') + "</Extra>");
        writeFile(m_path, huge);
    }
    // Reading any of these whole would block, never end or cost gigabytes;
    // keeping the others would write back what is not a profile file or what
    // would not read again.
    VideoProfileUserConfig store(m_path, defaultFile);
    QVERIFY(store.isLoaded());
    QCOMPARE(readFile(m_path), readFile(defaultFile));
    // System and Hidden are included so that a pipe, or a link to a device, is still counted after
    // being renamed aside.
    const QStringList kept = QDir(m_dir->path()).entryList({QStringLiteral("upc.xml.unreadable-*")},
                                                            QDir::AllEntries | QDir::System | QDir::Hidden);
    QCOMPARE(kept.size(), 1);
}

// The loop adds 11-byte "<e><f/></e>" pieces from a 7-byte start until extra reaches MaxFileBytes
// minus the kFixture size minus 64. The file is then between about 56 and 46 bytes under the
// limit, which leaves room for the added "Recent" entry when it is saved.
void TestUserProfiles::largeFileStaysReadable()
{
    // Close to the limit as read; indented on saving, it would pass the limit.
    QByteArray large = kFixture;
    QByteArray extra = "<Extra>";
    while (extra.size() < VideoProfileUserConfig::MaxFileBytes - kFixture.size() - 64)
        extra += "<e><f/></e>";
    large.insert(large.lastIndexOf("</Config>"), extra + "</Extra>");
    {
        auto store = open(large);
        QVERIFY(store->isLoaded());
        store->addRecent(QStringLiteral("1004"));
    }
    // The saved file must stay within the limit, so that the next open loads it and does not set
    // it aside.
    QVERIFY(QFileInfo(m_path).size() <= VideoProfileUserConfig::MaxFileBytes);
    auto again = open(readFile(m_path));
    QVERIFY(again->isLoaded());
    QCOMPARE(QDir(m_dir->path())
                 .entryList({QStringLiteral("upc.xml.unreadable-*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());
}

void TestUserProfiles::unchangedFileIsNotRewritten()
{
    // The temporary store rewrites kFixture in the program's layout and is destroyed at once, so
    // the next open has nothing to change.
    open(kFixture).reset();    // the first start writes the program's own layout
    const QDateTime old = QDateTime::currentDateTime().addYears(-1);
    auto stamp = [&] {
        QFile file(m_path);
        // setFileTime needs an open file; ReadWrite opens without truncating.
        return file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime);
    };
    QVERIFY(stamp());
    const QByteArray before = readFile(m_path);
    auto store = std::make_unique<VideoProfileUserConfig>(m_path);
    // An unchanged modification time shows that opening a file already in the program's layout
    // does not write it.
    QCOMPARE(QFileInfo(m_path).lastModified(), old);
    store->addRecent(QStringLiteral("1004"));
    QVERIFY(QFileInfo(m_path).lastModified() != old);
    QVERIFY(stamp());
    // The stamp is set back again first, so any save at this point would show up as a newer
    // modification time.
    store->addRecent(QStringLiteral("1004"));    // already at the front: nothing changes
    QCOMPARE(QFileInfo(m_path).lastModified(), old);
    // The bytes still differ from before because of the first addRecent.
    QVERIFY(readFile(m_path) != before);
}

// Frame rates are in thousandths of a frame per second: "30000" is 30 fps and "0" keeps the
// source's rate. Rejected values must read back as the catalogue's.
void TestUserProfiles::overridesOutOfRangeUseCatalogue_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("honoured");
    QTest::newRow("frame rate 0.001 fps") << QByteArray("frameRate=\"1\"") << false;
    QTest::newRow("frame rate 100000 fps") << QByteArray("frameRate=\"100000000\"") << false;
    QTest::newRow("frame rate 30 fps") << QByteArray("frameRate=\"30000\"") << true;
    QTest::newRow("frame rate kept from source") << QByteArray("frameRate=\"0\"") << true;
    QTest::newRow("channels 100") << QByteArray("channels=\"100\"") << false;
    QTest::newRow("negative sample rate") << QByteArray("sampleRate=\"-5\"") << false;
    QTest::newRow("bit rate not a number") << QByteArray("videoBitrate=\"fast\"") << false;
    QTest::newRow("bit rate 1 bps") << QByteArray("audioBitrate=\"1\"") << false;
    QTest::newRow("picture 100000 wide") << QByteArray("width=\"100000\" height=\"480\"") << false;
    QTest::newRow("picture 800x600") << QByteArray("width=\"800\" height=\"600\"") << true;
}

void TestUserProfiles::overridesOutOfRangeUseCatalogue()
{
    QFETCH(QByteArray, attributes);
    QFETCH(bool, honoured);
    QByteArray content = kFixture;
    // Replaces 1004's own entry, so its audioBitrate="64000" is gone and only the row's attributes
    // override.
    content.replace("<Format id=\"1004\" skip=\"false\" audioBitrate=\"64000\"/>", "<Format id=\"1004\" skip=\"false\" " + attributes + "/>");
    auto store = open(content);
    const VideoProfileFormatUserConfig mp4 = store->profilesOfCategory(QStringLiteral("Common Video"), true).first();
    const FormatInfo* catalogue = CVideoProfileInfoManager::instance()->getFormatInfo(QStringLiteral("1004"));
    // For frameRate="30000", the name is the text before '=' ("frameRate"). The value is what
    // follows the first quote up to the next one ("30000"). For the picture rows the first
    // attribute, width, is the one checked.
    const QString name = QString::fromLatin1(attributes.left(attributes.indexOf('=')));
    const QString value = QString::fromLatin1(attributes.mid(attributes.indexOf('"') + 1).split('"').first());
    QString got;
    QString fromCatalogue;
    if (name == QLatin1String("width")) {
        got = QString::number(mp4.resolution().width());
        fromCatalogue = catalogue->width();
    } else {
        // Pairs each attribute name with its value as the record reads it and as the catalogue
        // gives it.
        const QHash<QString, std::pair<QString, QString>> values = {
            {QStringLiteral("frameRate"), {mp4.frameRate(), catalogue->frameRate()}},
            {QStringLiteral("channels"), {mp4.channels(), catalogue->channels()}},
            {QStringLiteral("sampleRate"), {mp4.sampleRate(), catalogue->sampleRate()}},
            {QStringLiteral("videoBitrate"), {mp4.videoBitrate(), catalogue->videoBitrate()}},
            {QStringLiteral("audioBitrate"), {mp4.audioBitrate(), catalogue->audioBitrate()}}};
        got = values.value(name).first;
        fromCatalogue = values.value(name).second;
    }
    QCOMPARE(got, honoured ? value : fromCatalogue);
}

// The folders a/b don't exist yet: the store creates them and copies the default into the user
// file, and that copy must be writable.
void TestUserProfiles::missingFileIsSeeded()
{
    const QString defaultFile = TestEnv::binDir() + QStringLiteral("/upc.xml");
    const QString nested = m_dir->filePath(QStringLiteral("a/b/upc.xml"));
    VideoProfileUserConfig store(nested, defaultFile);
    QVERIFY(store.isLoaded());
    QCOMPARE(readFile(nested), readFile(defaultFile));
    QVERIFY(QFileInfo(nested).isWritable());
    store.addRecent(QStringLiteral("1005"));
    // The default's "Recent" holds only 1004, so 1005 goes in front of it; the default file stays
    // as it was.
    QCOMPARE(recentOnDisk(nested), QStringList({"1005", "1004"}));
    QCOMPARE(recentOnDisk(defaultFile), QStringList{"1004"});
}

// The file installed beside the program: what a new user starts with.
void TestUserProfiles::installedDefault()
{
    // The installed copy must match the one in the source tree byte for byte.
    const QString defaultFile = TestEnv::binDir() + QStringLiteral("/upc.xml");
    const QByteArray installed = readFile(defaultFile);
    QCOMPARE(installed, readFile(TestEnv::sourceDir() + QStringLiteral("/resources/share/upc.xml")));

    // Laid out as the program writes it, so the first start changes nothing.
    writeFile(m_path, installed);
    // Opening without a default would rewrite the file if its layout differed, as
    // startRewritesFile shows; the bytes must stay equal.
    VideoProfileUserConfig store(m_path);
    QCOMPARE(readFile(m_path), installed);

    tinyxml2::XMLDocument doc;
    QCOMPARE(doc.Parse(installed.constData(), size_t(installed.size())), tinyxml2::XML_SUCCESS);
    QStringList groups;
    // Reads the top-level group names straight from the file, in file order.
    for (auto* g = doc.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement())
        groups.append(QString::fromLatin1(g->Name()));
    QCOMPARE(groups, QStringList({"UserProfiles", "DVDProfiles", "FormatsProfiles", "DeviceProfiles"}));
    QCOMPARE(titles(store.userCategories()), QStringList({"Recent", "Favourites"}));
    // A new user starts with MP4 (H.264 + AAC) as the most recent profile.
    const auto recent = store.profilesOfCategory(QStringLiteral("Recent"), true);
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent.first().id(), QStringLiteral("1004"));

    // Every catalogue row is listed once outside the user's own categories,
    // every entry says whether it is shown.
    CVideoProfileInfoManager* catalogue = CVideoProfileInfoManager::instance();
    // Lists hidden entries too. Each must be known to the catalogue, appear in only one place and
    // carry a skip attribute; with the count check below, every catalogue row appears exactly
    // once.
    QSet<QString> listed;
    for (const char* group : {"DVDProfiles", "FormatsProfiles", "DeviceProfiles"}) {
        for (const CategoryInfo& category : store.categoryList(QLatin1String(group), true)) {
            for (const VideoProfileFormatUserConfig& p : store.profilesOfCategory(category.title, true)) {
                QVERIFY(p.isValid());
                QVERIFY2(!listed.contains(p.id()), qPrintable(p.id()));
                listed.insert(p.id());
                QVERIFY(p.userEntry()->Attribute("skip"));
            }
        }
    }
    QCOMPARE(listed.size(), catalogue->count());

    // The Apple category lists exactly the Apple devices; the disc category the DVD profile.
    QStringList apple;
    // Catalogue rows with categoryId "5", in catalogue order; the Apple category must list the
    // same ids in the same order.
    for (const QString& id : catalogue->ids()) {
        if (catalogue->getFormatInfo(id)->categoryId() == QLatin1String("5"))
            apple.append(id);
    }
    QCOMPARE(ids(store.profilesOfCategory(QStringLiteral("Apple"), true)), apple);
    QCOMPARE(store.dvdCategories().size(), 1);
    // The single offered disc category's first shown profile must be named "DVD".
    QCOMPARE(store.profilesOfCategory(store.dvdCategories().first().title, false).first().name(), QStringLiteral("DVD"));

    // A new user sees the common formats and a few popular devices, not every category.
    QVERIFY(titles(store.formatCategories()).contains(QStringLiteral("Common Video")));
    QVERIFY(titles(store.formatCategories()).contains(QStringLiteral("Common Audio")));
    QVERIFY(titles(store.deviceCategories()).contains(QStringLiteral("Apple")));
    // Between 2 and half of the device categories are offered: with 12 device categories, at most
    // 6 may be shown.
    const int devices = int(store.categoryList(QStringLiteral("DeviceProfiles"), true).size());
    QVERIFY(store.deviceCategories().size() >= 2 && store.deviceCategories().size() <= devices / 2);
    for (const auto* f = doc.RootElement()->FirstChildElement("UserProfiles")->FirstChildElement("Category"); f;
         f = f->NextSiblingElement("Category"))
        QVERIFY(f->Attribute("icon"));
    QCOMPARE(store.initialProfile().name(), QStringLiteral("MP4 Video"));
}

// Builds main() with a QCoreApplication; including the .moc file is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestUserProfiles)
#include "tst_userprofiles.moc"
