/*
 * Checks the format catalogue Format.dat and the category table Profile.dat at three levels: their
 * raw bytes, the XML parsed with tinyxml2, and what CVideoProfileInfoManager and FormatInfo return
 * for them. initTestCase loads the source-tree copy of Format.dat, requires the embedded resource
 * to be byte-identical, parses it, and keeps each FormatInfo element in m_rows in file order.
 * Every row test walks m_rows. kRowList fixes the order, ids, names and categories of all rows,
 * and expectedRows expands it into triples. The encoder lists, kKeepSourceSize and
 * isStandardMpegRate state the rules the rows must meet, and a truncated or missing file must give
 * an empty catalogue.
 */
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/formatinfo.h"
#include "tests/common/testenv.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <tinyxml2.h>

namespace {

// The catalogue's rows: category id, then "id name" pairs in file order.
const char* const kRowList[] = {
    "1: 1000 \"ASF\", 1001 \"MOV\", 1002 \"M4V\", 1004 \"MP4 Video\", 1005 \"WMV\", 1006 \"MKV\", 1007 \"AVI\", "
    "1008 \"xvid\", 1022 \"DIVX\", 1021 \"WEBM\", 1009 \"DV\", 1010 \"MPEG-1\", 1013 \"MPEG-2\", 1016 \"DVD-Video\"",
    "1003: 1023 \"DVD\"",
    "3: 1107 \"MKV\", 1100 \"TS\", 1101 \"TRP\", 1102 \"AVI\", 1103 \"MP4\", 1104 \"MPG\", 1105 \"WMV\", 1106 \"MOV\"",
    "2: 1200 \"MP3\", 1201 \"M4A\", 1203 \"AC3\", 1204 \"aac\", 1205 \"WMA\", 1206 \"WAV\", 1207 \"OGG\", 1208 \"APE\", "
    "1209 \"MKA\", 1210 \"AU\", 1211 \"AIFF\", 1212 \"FLAC\", 1213 \"M4B\", 1214 \"M4R\"",
    "10: 1300 \"PSP\", 1301 \"PS3\", 1302 \"PS3 HD\", 1303 \"Xbox 360\", 1304 \"Xbox 360 HD\", 1305 \"Wii\", 1306 \"NDS\"",
    "11: 1400 \"Zune\", 1401 \"Zune HD\"",
    "15: 1500 \"E200 serise\", 1501 \"View\", 1502 \"Fuze\"",
    "13: 1608 \"101 internet tablet\", 1609 \"70 internet tablet\", 1610 \"43 internet tablet\", "
    "1611 \"28 internet tablet\", 1612 \"7 home tablet\", 1613 \"5 internet tablet\", 1614 \"3 vision(AVI)\", "
    "1602 \"605/704/705\", 1603 \"504/604\", 1604 \"404/405\", 1605 \"AV500/AV700\", 1606 \"105\", 1607 \"Player\"",
    "14: 1705 \"Creative ZiiO 10\", 1706 \"ZCreative ZiiO 7\", 1700 \"X-Fi\", 1701 \"X-Fi2\", 1702 \"VPLUS\", "
    "1703 \"Creative Vision\", 1704 \"Creative MX\"",
    "5: 1800 \"iPod touch\", 1812 \"iPod touch 4\", 1813 \"iPod touch 4 HD\", 1801 \"iPod nano\", 1802 \"iPod classic\", "
    "1803 \"iPhone All\", 1804 \"iPhone 3G\", 1805 \"iPhone 3GS\", 1806 \"iPhone 4,4S\", 1807 \"iPhone 4,4S HD\", "
    "1808 \"iPad\", 1809 \"iPad,iPad 2 HD\", 1814 \"New iPad\", 1810 \"Apple TV\", 1811 \"Apple TV HD\"",
    "7: 1919 \"XOOM\", 1920 \"RAZR\", 1912 \"Droid 2\", 1911 \"Droid X\", 1900 \"Droid\", 1901 \"i1\", 1902 \"XT720\", "
    "1903 \"Milestone\", 1904 \"CLIQ\", 1905 \"CLIQ XT\", 1906 \"DEVOUR\", 1907 \"Flipout\", 1908 \"BACKFLIP\", "
    "1909 \"DEXT\", 1910 \"Quench\"",
    "12: 2018 \"Dell Venue Pro\", 2019 \"Dell Streak\", 2000 \"Nexus one\", 2002 \"3GP\", 2003 \"3GP2\", "
    "2004 \"Pocket PC\", 2005 \"Palm Pre\", 2006 \"HP IPAQ\", 2007 \"Palm Pixi\"",
    "6: 2132 \"Flyer\", 2133 \"Sensation\", 2134 \"Vivid\", 2116 \"HTC Surround\", 2117 \"HTC HD7\", 2115 \"Aria\", "
    "2100 \"Droid Incredible\", 2101 \"Droid Eris\", 2102 \"Desire\", 2103 \"Hero\", 2104 \"Legend\", 2105 \"Wildfire\", "
    "2106 \"Magic\", 2107 \"Tattoo\", 2108 \"Dream\", 2109 \"T-Mobile G1\", 2110 \"Mytouch 3G\", 2111 \"Diamond\", "
    "2112 \"HD2\", 2113 \"EVO 4G\", 2114 \"Android OS\"",
    "9: 2212 \"PlayBook\", 2211 \"Torch 9800\", 2200 \"Tour series\", 2201 \"Storm series\", 2202 \"Bold series\", "
    "2203 \"Curve 8900\", 2204 \"Curve 8500\", 2205 \"Curve 8300\", 2206 \"Curve 8310\", 2207 \"Pearl Flip\", "
    "2208 \"Pearl 8800\", 2209 \"Pearl 3G\", 2210 \"Pearl 8100\"",
    "8: 2310 \"N8\", 2311 \"N70\", 2312 \"6300\", 2313 \"C6\", 2314 \"5530\", 2300 \"N900\", 2301 \"X6\", 2302 \"X3\", "
    "2303 \"5800 XpressMusic\", 2304 \"E63\", 2305 \"5230\", 2306 \"E72\", 2307 \"N97\", 2308 \"N95\", 2309 \"N73\"",
    "4: 2408 \"Vimeo\", 2400 \"FLV\", 2401 \"F4V\", 2402 \"SWF\", 2403 \"Youtube Video\", 2404 \"Youtube Video HD\", "
    "2405 \"Facebook Video\", 2406 \"Yahoo Video\", 2407 \"Twitter Video\"",
    "16: 2500 \"SONY Walkman\", 2501 \"Dell Player\", 2502 \"iRiver P7\", 2503 \"iRiver SPINN\", 2504 \"iRiver E100\"",
    "18: 2601 \"Prime\", 2602 \"enV touch VX11000\", 2603 \"Xenon GR500\", 2604 \"KP500\", 2605 \"Quantum\", "
    "2607 \"Bliss UX700\", 2608 \"Spyder II LG840\", 2609 \"Versa VX9600\", 2610 \"GW820\", 2611 \"Dare VX9700\", "
    "2612 \"Vu CU920\", 2613 \"Tritan UX840\", 2614 \"Incite CT810\"",
    "19: 2756 \"Galaxy S X\", 2707 \"Fascinate\", 2708 \"Epic 4G\", 2709 \"Mesmerize\", 2710 \"Intercept\", "
    "2712 \"Note x\", 2713 \"Solstice\", 2714 \"Reality\", 2715 \"Mythic\", 2716 \"Galaxy Tab\", 2717 \"Focus\", "
    "2701 \"Galaxy S\", 2702 \"Captivate\", 2703 \"i7500\", 2704 \"Behold\", 2705 \"Moment\", 2706 \"Galaxy Spica\"",
    "20: 2801 \"XPERIA x10\", 2802 \"Xperia X8\", 2803 \"Vivaz\"",
    "21: 2901 \"MP4\", 2902 \"MP4\", 2903 \"WMV\", 2904 \"WMV\", 2905 \"MKV\", 2906 \"MKV\", 2907 \"AVI\", 2908 \"AVI\", "
    "2909 \"Youtube Video HD\", 2910 \"Youtube Video HD\"",
    "22: 3000 \"MP4 HEVC\", 3001 \"MP4 AV1\", 3002 \"MKV AV1\", 3003 \"WebM VP9\", 3004 \"WebM AV1\", "
    "3005 \"MKV HEVC\", 3006 \"Opus Audio\", 3007 \"iPhone / iPad (2017 and later)\", 3008 \"Android phone\", "
    "3009 \"Smart TV 4K\", 3010 \"YouTube upload\", 3011 \"Fit for messaging\"",
};

// One catalogue row as kRowList states it; the fields stay as text because they are compared with
// XML attribute and element text.
struct ExpectedRow
{
    QString id;
    QString name;
    QString category;
};

// Splits each line at its first colon: the part before is the category id, and the pattern takes
// every number followed by a double-quoted name from the rest. E.g. "1003: 1023 \"DVD\"" gives the
// single row {1023, DVD, 1003}. section(':', 1) keeps everything after the first colon, and a name
// ends at its first closing quote.
QList<ExpectedRow> expectedRows()
{
    QList<ExpectedRow> rows;
    static const QRegularExpression pair(QStringLiteral("(\\d+) \"([^\"]*)\""));
    for (const char* line : kRowList) {
        const QString text = QString::fromLatin1(line);
        const QString category = text.section(QLatin1Char(':'), 0, 0);
        auto it = pair.globalMatch(text.section(QLatin1Char(':'), 1));
        while (it.hasNext()) {
            const auto m = it.next();
            rows.append({m.captured(1), m.captured(2), category});
        }
    }
    return rows;
}

// Every name VideoEnclist may contain, matched exactly and case-sensitively, so each spelling that
// occurs has its own entry.
const QStringList kVideoEncoders = {
    "libx264", "mpeg4", "libxvid", "wmv1", "wmv2", "wmv3", "h263", "mpeg2video", "mpeg1video", "m4v", "havc", "HAVC",
    "HVC1", "mp2v", "mjpeg", "flv1", "msmpeg4", "mp4v", "m264", "mp43", "divx", "vp8", "dvvideo", "vc1",
    "libx265", "libvpx-vp9", "libsvtav1"};
// Likewise for AudioEnclist.
const QStringList kAudioEncoders = {
    "libvo_aacenc", "mp3", "wmav1", "wmav2", "ac3", "mp2", "WMA8", "WMA9", "libvorbis", "wmv8", "wmv9", "pcm_s16le",
    "pcm_s16be", "pcm_s24be", "pcm_dvd", "ape", "flac", "adpcm_ima_smjpeg", "adpcm_ms", "aac", "libopus"};
// Names the engine has no encoder for on this platform.
const QStringList kWithoutEncoder = {"wmv3", "vc1", "ape", "WMA8", "WMA9", "wmv8", "wmv9", "pcm_dvd",
                                     "adpcm_ima_smjpeg"};

// Exact child element order of every FormatInfo row; rowShape compares against it, removing one
// entry for row 1002.
const QStringList kRowChildren = {"name", "description", "EncParam", "Resolution", "FrameRate", "VideoBitrate",
                                  "VideoBitrateLevel", "AudioBitrate", "AudioBitrateLevel", "SampleRate", "Channel",
                                  "VideoEnclist", "AudioEnclist"};
// Exact child order of each EncParam; every child except the two encoder names must hold an
// integer.
const QStringList kEncParamChildren = {"Interpolation", "ResizeStyle", "SampleRate", "Width", "Height",
                                       "AudioEncoder", "VideoEncoder", "Channels", "FrameRate", "AudioBitrate",
                                       "VideoBitrate", "Formate", "Norm", "VideoVBR", "AudioVBR", "SplitStyle",
                                       "SplitSize"};

// Visits element children only, in document order, so text and comment nodes never appear in the
// result.
QStringList childNames(const tinyxml2::XMLElement* element)
{
    QStringList names;
    for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        names.append(QString::fromLatin1(child->Name()));
    return names;
}

// Null QString when the child is missing; a child without text gives a null pointer from GetText,
// which QString::fromUtf8 also makes null, so callers see both cases as empty.
QString text(const tinyxml2::XMLElement* element, const char* child)
{
    const auto* c = element->FirstChildElement(child);
    return c ? QString::fromUtf8(c->GetText()) : QString();
}

// Turns a default frame rate in thousandths of fps into its list item: 0 gives Keep original, and
// other values keep up to four significant digits, e.g. 23970 gives 23.97 fps and 25000 gives 25
// fps.
QString fpsText(int milli)
{
    if (milli == 0)
        return QStringLiteral("Keep original");
    return QString::number(milli / 1000.0, 'g', 4) + QStringLiteral(" fps");
}

// Gives an empty array when the file cannot be opened, so a missing file fails the callers'
// emptiness or equality checks.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Ids whose EncParam width, height and frame rate must be exactly 0; every other video row needs a
// positive, even width and height, and a row's resolution default is checked against its list only
// when its id is absent here.
const QStringList kKeepSourceSize = {"1000", "1001", "1002", "1004", "1005", "1006",
                                     "1007", "1008", "1022", "1021", "2400", "2401",
                                     // Today's rows keep the source's size; device rows fit it into the device's frame.
                                     "3000", "3001", "3002", "3003", "3004", "3005", "3007", "3008", "3009",
                                     "3010", "3011"};

// Default rates, in thousandths of fps, allowed for MPEG-1 and MPEG-2 rows; e.g. 29970 passes and
// 15000 does not.
bool isStandardMpegRate(int milli)
{
    return QList<int>{23970, 24000, 25000, 29970, 30000}.contains(milli);
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textConventions();
    void rowListMatches();
    void rowShape();
    void listForms();
    void defaultsAreAmongChoices();
    void encoderConstraints();
    void audioCodecsFollowExtension();
    void quotedRows_data();
    void quotedRows();
    void categoryTable();
    void accessorEdgeCases();
    void unknownIdLogs();
    void unreadableCatalogueIsEmpty();

private:
    // Raw Format.dat bytes, kept so that unreadableCatalogueIsEmpty can write a truncated copy.
    QByteArray m_data;
    // Parsed with entity processing on and whitespace collapsing, so element text is read with
    // runs of whitespace reduced and trimmed.
    tinyxml2::XMLDocument m_document{true, tinyxml2::COLLAPSE_WHITESPACE};
    // Pointers into m_document, valid while the document lives; filled once in initTestCase, in
    // file order.
    QList<const tinyxml2::XMLElement*> m_rows;
};

void TestCatalogue::initTestCase()
{
    m_data = readFile(TestEnv::sourceDir() + QStringLiteral("/resources/Format.dat"));
    QVERIFY(!m_data.isEmpty());
    // The program reads the embedded copy; it must be the file in the tree.
    QCOMPARE(readFile(QStringLiteral(":/res/Format.dat")), m_data);
    // Parse is given the length explicitly, so the bytes need no terminating zero.
    QCOMPARE(m_document.Parse(m_data.constData(), size_t(m_data.size())), tinyxml2::XML_SUCCESS);
    QCOMPARE(QByteArray(m_document.RootElement()->Name()), QByteArray("Product"));
    // Every root child must be FormatInfo; QCOMPARE ends initTestCase at the first other element.
    for (auto* row = m_document.RootElement()->FirstChildElement(); row; row = row->NextSiblingElement()) {
        QCOMPARE(QByteArray(row->Name()), QByteArray("FormatInfo"));
        m_rows.append(row);
    }
}

// Both data files must be plain ASCII without tabs, start without an XML declaration, end every
// line in CRLF, and indent each line by an even number of characters.
void TestCatalogue::textConventions()
{
    for (const QString& name : {QStringLiteral("Format.dat"), QStringLiteral("Profile.dat")}) {
        const QByteArray data = readFile(TestEnv::sourceDir() + QStringLiteral("/resources/") + name);
        QVERIFY2(!data.startsWith("<?xml"), qPrintable(name));
        QVERIFY2(data.endsWith("\r\n"), qPrintable(name));
        for (char c : data)
            QVERIFY2(uchar(c) < 128 && c != '\t', qPrintable(name));
        const QList<QByteArray> lines = data.split('\n');
        // Splitting at every newline leaves an empty last piece after the final CRLF, so it is
        // skipped.
        for (int i = 0; i < lines.size() - 1; ++i) {
            const QByteArray& line = lines.at(i);
            QVERIFY2(line.endsWith('\r'), qPrintable(QStringLiteral("%1 line %2 lacks CR").arg(name).arg(i + 1)));
            // Leading plus trailing whitespace, minus one for the CR: "    <a>\r" has size 8 and
            // trims to 3, so 8 - 3 - 1 = 4. Spaces before the CR count as well.
            const int indent = int(line.size() - line.trimmed().size() - 1);
            QVERIFY2(indent % 2 == 0, qPrintable(QStringLiteral("%1 line %2").arg(name).arg(i + 1)));
        }
    }
}

void TestCatalogue::rowListMatches()
{
    const QList<ExpectedRow> expected = expectedRows();
    // 226 is both the number of pairs in kRowList and the number of FormatInfo elements; the rows
    // must match position by position, and the set size proves that every id is unique.
    QCOMPARE(expected.size(), 226);
    QCOMPARE(m_rows.size(), 226);
    QSet<QString> ids;
    for (int i = 0; i < expected.size(); ++i) {
        const auto* row = m_rows.at(i);
        const QString where = QStringLiteral("row %1").arg(i);
        QCOMPARE(QString::fromLatin1(row->Attribute("id")), expected.at(i).id);
        QCOMPARE(text(row, "name"), expected.at(i).name);
        QCOMPARE(QString::fromLatin1(row->Attribute("categoryid")), expected.at(i).category);
        ids.insert(expected.at(i).id);
    }
    QCOMPARE(ids.size(), 226);

    // The catalogue object sees the same rows in the same order.
    CVideoProfileInfoManager* catalogue = CVideoProfileInfoManager::instance();
    QCOMPARE(catalogue->count(), 226);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(catalogue->ids().at(i), expected.at(i).id);
}

void TestCatalogue::rowShape()
{
    // Optional minus sign and digits only, so empty text fails.
    static const QRegularExpression integer(QStringLiteral("^-?\\d+$"));
    int archosSlashes = 0;
    for (const auto* row : m_rows) {
        const QString id = QString::fromLatin1(row->Attribute("id"));
        const int category = QString::fromLatin1(row->Attribute("categoryid")).toInt();
        const QByteArray where = id.toLatin1();
        QCOMPARE(QString::fromLatin1(row->Attribute("Enabled")), QStringLiteral("True"));
        QCOMPARE(QString::fromLatin1(row->Attribute("skip")), id == "1802" ? QStringLiteral("False") : QStringLiteral("True"));
        const QString icon = QString::fromLatin1(row->Attribute("icon"));
        QVERIFY2(icon.startsWith(QLatin1String("Icon")), where);
        // Slashes in an icon name are allowed only in category 13, and exactly four rows have one,
        // as checked after the loop.
        if (icon.contains(QLatin1Char('/'))) {
            QCOMPARE(category, 13);
            ++archosSlashes;
        }
        // The FourCC attribute must be exactly four bytes.
        QCOMPARE(QByteArray(row->Attribute("FourCC")).size(), 4);
        const QString extension = QString::fromLatin1(row->Attribute("Format"));
        // A dot, at least one more character, and no second dot: .mp4 passes, while "." and
        // .tar.gz fail.
        QVERIFY2(extension.size() > 1 && extension.startsWith(QLatin1Char('.')) && extension.count(QLatin1Char('.')) == 1, where);
        QVERIFY2(QStringList({"0", "-1"}).contains(QString::fromLatin1(row->Attribute("SupportCUDA"))), where);

        // FormatType follows the category: 2 for category 1 and for 1003, 1 for category 3, 3 for
        // category 2, 4 for category 21, and 0 otherwise, including row 1009 in category 1.
        int formatType = 0;
        if ((category == 1 && id != "1009") || category == 1003)
            formatType = 2;
        else if (category == 3)
            formatType = 1;
        else if (category == 2)
            formatType = 3;
        else if (category == 21)
            formatType = 4;
        QCOMPARE(QString::fromLatin1(row->Attribute("FormatType")).toInt(), formatType);
        // Category 21 rows alternate by id parity: odd ids such as 2901 expect 1 and even ids such
        // as 2902 expect 2; every other row expects 0.
        const int threeD = category == 21 ? (id.toInt() % 2 ? 1 : 2) : 0;
        QCOMPARE(QString::fromLatin1(row->Attribute("Format3Dtype")).toInt(), threeD);
        // Row 1023 must carry the BURN FourCC, and no other row may.
        QCOMPARE(QByteArray(row->Attribute("FourCC")) == "BURN", id == "1023");

        QStringList children = kRowChildren;
        if (id == "1002")
            children.removeOne(QStringLiteral("AudioBitrateLevel"));
        QCOMPARE(childNames(row), children);
        QVERIFY2(!text(row, "description").isEmpty(), where);
        // The two level elements exist but must be empty.
        QVERIFY2(text(row, "VideoBitrateLevel").isEmpty() && text(row, "AudioBitrateLevel").isEmpty(), where);

        const auto* enc = row->FirstChildElement("EncParam");
        QCOMPARE(childNames(enc), kEncParamChildren);
        for (const char* field : {"Interpolation", "ResizeStyle", "SampleRate", "Width", "Height", "Channels",
                                  "FrameRate", "AudioBitrate", "VideoBitrate", "Formate", "Norm", "VideoVBR",
                                  "AudioVBR", "SplitStyle", "SplitSize"})
            QVERIFY2(integer.match(text(enc, field)).hasMatch(), where + ' ' + field);
        QCOMPARE(text(enc, "Interpolation"), QStringLiteral("0"));
        QCOMPARE(text(enc, "ResizeStyle"), QStringLiteral("1"));
        QCOMPARE(text(enc, "Channels"), QStringLiteral("2"));
        for (const char* field : {"VideoVBR", "AudioVBR", "SplitStyle", "SplitSize"})
            QCOMPARE(text(enc, field), QStringLiteral("0"));
        // Formate and Norm are 0 except for rows 1013 and 1016: Formate 3 and 8 respectively, and
        // Norm 2 for both.
        const QString formate = id == "1013" ? "3" : id == "1016" ? "8" : "0";
        QCOMPARE(text(enc, "Formate"), formate);
        QCOMPARE(text(enc, "Norm"), (id == "1013" || id == "1016") ? QStringLiteral("2") : QStringLiteral("0"));

        // Frame rates are fps x 1000, bit rates bit/s: kbps written by mistake would be tiny.
        const int fr = text(enc, "FrameRate").toInt();
        // 0 is the keep-source rate; any other value must be one of these nine.
        QVERIFY2(fr == 0 || QList<int>({12000, 15000, 18000, 20000, 23970, 24000, 25000, 29970, 30000}).contains(fr), where);
        const int audioBitrate = text(enc, "AudioBitrate").toInt();
        // Between 16000 and 768000 bit/s in whole thousands, so 128000 passes and 128 fails.
        QVERIFY2(audioBitrate >= 16000 && audioBitrate <= 768000 && audioBitrate % 1000 == 0, where);
        const int videoBitrate = text(enc, "VideoBitrate").toInt();
        // Audio-only rows are all of category 2 plus row 3006 from category 22; they have no video
        // default and no video lists.
        const bool audioRow = category == 2 || id == "3006";
        if (audioRow) {
            QCOMPARE(videoBitrate, 0);
            QCOMPARE(text(enc, "Width"), QStringLiteral("0"));
            QCOMPARE(text(enc, "Height"), QStringLiteral("0"));
            QVERIFY2(text(enc, "VideoEncoder").isEmpty(), where);
            for (const char* list : {"Resolution", "FrameRate", "VideoBitrate", "VideoEnclist"})
                QVERIFY2(text(row, list).isEmpty(), where + ' ' + list);
        } else {
            // At least 64000 bit/s, in whole thousands.
            QVERIFY2(videoBitrate >= 64000 && videoBitrate % 1000 == 0, where);
            // Plain container profiles keep the source's size and frame rate (0 x 0, 0 fps).
            const bool keepsSource = kKeepSourceSize.contains(id);
            // A width of 0 marks exactly the keep-source rows; their height and frame rate must
            // then be 0 too.
            QCOMPARE(text(enc, "Width") == QLatin1String("0"), keepsSource);
            if (keepsSource) {
                QCOMPARE(text(enc, "Height"), QStringLiteral("0"));
                QCOMPARE(text(enc, "FrameRate"), QStringLiteral("0"));
            } else {
                QVERIFY2(text(enc, "Width").toInt() > 0 && text(enc, "Height").toInt() > 0, where);
                QVERIFY2(text(enc, "Width").toInt() % 2 == 0 && text(enc, "Height").toInt() % 2 == 0, where);
            }
            QVERIFY2(!text(enc, "VideoEncoder").isEmpty(), where);
        }
        // In category 21 only rows 2903 and 2904 name an audio encoder; every row outside category
        // 21 must name one.
        const bool blankAudio = category == 21 && id != "2903" && id != "2904";
        QCOMPARE(text(enc, "AudioEncoder").isEmpty(), blankAudio);
    }
    QCOMPARE(archosSlashes, 4);
}

void TestCatalogue::listForms()
{
    struct Form
    {
        const char* child;
        QRegularExpression item;
    };
    // Item patterns per list, e.g. 640*480, 29.97 fps, 1200 kbps or 1200Kbps for video bitrate,
    // 128 kbps, 44100 Hz, and one of the three channel wordings.
    const QList<Form> forms = {
        {"Resolution", QRegularExpression(QStringLiteral("^[1-9]\\d*\\*[1-9]\\d*$"))},
        {"FrameRate", QRegularExpression(QStringLiteral("^(Keep original|(12|15|18|20|23\\.97|24|25|29\\.97|30|50|60) fps)$"))},
        {"VideoBitrate", QRegularExpression(QStringLiteral("^[1-9]\\d* ?[kK]bps$"))},
        {"AudioBitrate", QRegularExpression(QStringLiteral("^[1-9]\\d* kbps$"))},
        {"SampleRate", QRegularExpression(QStringLiteral("^(8000|11025|22050|32000|44100|48000) Hz$"))},
        {"Channel", QRegularExpression(QStringLiteral("^(1 Channel Mono|2 Channels Stereo|6 Channels)$"))},
    };
    for (const auto* row : m_rows) {
        const QByteArray id = row->Attribute("id");
        for (const Form& form : forms) {
            const QString list = text(row, form.child);
            // Rejects empty items and a trailing comma before splitting, because SkipEmptyParts
            // would otherwise hide them; the set size then rejects duplicates.
            QVERIFY2(!list.contains(QLatin1String(",,")) && !list.endsWith(QLatin1Char(',')), id + ' ' + form.child);
            const QStringList items = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
            QVERIFY2(items.size() == QSet<QString>(items.begin(), items.end()).size(), id + ' ' + form.child);
            for (const QString& item : items)
                QVERIFY2(form.item.match(item).hasMatch(), id + ' ' + form.child + ": " + item.toLatin1());
        }
        for (const QString& item : text(row, "AudioBitrate").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // The number before the first space is the kbps, held to 16–768 like the EncParam
            // value in bit/s.
            const int kbps = item.section(QLatin1Char(' '), 0, 0).toInt();
            QVERIFY2(kbps >= 16 && kbps <= 768, id);
        }
        for (const QString& item : text(row, "VideoEnclist").split(QLatin1Char(','), Qt::SkipEmptyParts))
            QVERIFY2(kVideoEncoders.contains(item), id + ' ' + item.toLatin1());
        for (const QString& item : text(row, "AudioEnclist").split(QLatin1Char(','), Qt::SkipEmptyParts))
            QVERIFY2(kAudioEncoders.contains(item), id + ' ' + item.toLatin1());
        // Every row, video or audio, must offer audio encoders, sample rates, audio bitrates and
        // channels.
        QVERIFY2(!text(row, "AudioEnclist").isEmpty() && !text(row, "SampleRate").isEmpty()
                     && !text(row, "AudioBitrate").isEmpty() && !text(row, "Channel").isEmpty(),
                 id);
    }
}

// A default the user cannot pick again from the profile's own lists is a
// mistake in the row.
void TestCatalogue::defaultsAreAmongChoices()
{
    for (const auto* row : m_rows) {
        const QByteArray id = row->Attribute("id");
        const auto* enc = row->FirstChildElement("EncParam");
        // Splits the row's list text at commas and looks for the exact item.
        const auto has = [&](const char* list, const QString& item) {
            return text(row, list).split(QLatin1Char(',')).contains(item);
        };
        const QString audioEncoder = text(enc, "AudioEncoder");
        if (!audioEncoder.isEmpty())
            QVERIFY2(has("AudioEnclist", audioEncoder), id);
        QVERIFY2(has("SampleRate", text(enc, "SampleRate") + " Hz"), id);
        // EncParam stores bit/s and the list stores kbps, so a default of 128000 must appear as
        // 128 kbps.
        QVERIFY2(has("AudioBitrate", QString::number(text(enc, "AudioBitrate").toInt() / 1000) + " kbps"), id);
        // Stereo must always be offered, matching the Channels value 2 that rowShape requires.
        QVERIFY2(has("Channel", QStringLiteral("2 Channels Stereo")), id);
        // Audio-only rows have no video default to check.
        if (text(enc, "VideoEncoder").isEmpty())
            continue;
        QVERIFY2(has("VideoEnclist", text(enc, "VideoEncoder")), id);
        // Keep-source rows store 0*0, which is not a list item, so their resolution is skipped.
        if (!kKeepSourceSize.contains(QString::fromLatin1(id)))
            QVERIFY2(has("Resolution", text(enc, "Width") + '*' + text(enc, "Height")), id);
        // fpsText maps e.g. 29970 to 29.97 fps and 0 to Keep original, the list's own wording.
        QVERIFY2(has("FrameRate", fpsText(text(enc, "FrameRate").toInt())), id);
        QVERIFY2(has("VideoBitrate", QString::number(text(enc, "VideoBitrate").toInt() / 1000) + " kbps"), id);
    }
}

void TestCatalogue::encoderConstraints()
{
    const QStringList h263Sizes = {"128*96", "176*144", "352*288", "704*576", "1408*1152"};
    for (const auto* row : m_rows) {
        const QByteArray id = row->Attribute("id");
        const auto* enc = row->FirstChildElement("EncParam");
        const QStringList videoEncoders = text(row, "VideoEnclist").split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QStringList sizes = text(row, "Resolution").split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QStringList rates = text(row, "FrameRate").split(QLatin1Char(','), Qt::SkipEmptyParts);
        const int fr = text(enc, "FrameRate").toInt();

        // Only the lossless APE profile needs an encoder this platform lacks.
        for (const QString& name : {text(enc, "VideoEncoder"), text(enc, "AudioEncoder")})
            QVERIFY2(!kWithoutEncoder.contains(name) || (id == "1208" && name == "ape"), id);
        // The same holds for every listed encoder, but row 1208 may list any of them.
        for (const QString& name : videoEncoders + text(row, "AudioEnclist").split(QLatin1Char(',')))
            QVERIFY2(!kWithoutEncoder.contains(name) || id == "1208", id);

        // h263 rows may offer only the five sizes in h263Sizes.
        if (videoEncoders.contains(QStringLiteral("h263"))) {
            for (const QString& size : sizes)
                QVERIFY2(h263Sizes.contains(size), id + ' ' + size.toLatin1());
        }
        // The default must be one of isStandardMpegRate's five rates, and no offered rate may be
        // Keep original, 12, 15 or 20 fps.
        if (videoEncoders.contains(QStringLiteral("mpeg1video")) || videoEncoders.contains(QStringLiteral("mpeg2video"))) {
            QVERIFY2(isStandardMpegRate(fr), id);
            for (const QString& rate : rates)
                QVERIFY2(rate != QLatin1String("Keep original") && rate != QLatin1String("12 fps")
                             && rate != QLatin1String("15 fps") && rate != QLatin1String("20 fps"),
                         id);
        }
        // A dvvideo row lists only dvvideo and has a fixed shape: default 720*576 at 25000, 48000
        // Hz stereo, two sizes and two rates.
        if (videoEncoders.contains(QStringLiteral("dvvideo"))) {
            QCOMPARE(videoEncoders, QStringList{"dvvideo"});
            QCOMPARE(text(enc, "Width") + '*' + text(enc, "Height") + '@' + QString::number(fr),
                     QStringLiteral("720*576@25000"));
            QCOMPARE(text(row, "SampleRate"), QStringLiteral("48000 Hz"));
            QCOMPARE(text(row, "Channel"), QStringLiteral("2 Channels Stereo"));
            QCOMPARE(sizes, QStringList({"720*480", "720*576"}));
            QCOMPARE(rates, QStringList({"25 fps", "29.97 fps"}));
        }
        const QString extension = QString::fromLatin1(row->Attribute("Format"));
        // .3gp and .3g2 rows offer libvo_aacenc as their only audio encoder.
        if (extension == QLatin1String(".3gp") || extension == QLatin1String(".3g2"))
            QCOMPARE(text(row, "AudioEnclist"), QStringLiteral("libvo_aacenc"));
    }
}

void TestCatalogue::audioCodecsFollowExtension()
{
    // Each audio extension fixes which encoders may be listed, and the first name is the required
    // default; e.g. a .wav row defaults to pcm_s16le and may also list adpcm_ms.
    const QHash<QString, QStringList> allowed = {
        {".mp3", {"mp3"}},
        {".m4a", {"libvo_aacenc"}},
        {".m4b", {"libvo_aacenc"}},
        {".m4r", {"libvo_aacenc"}},
        {".aac", {"libvo_aacenc"}},
        {".wma", {"wmav2", "wmav1"}},
        {".ogg", {"libvorbis"}},
        {".flac", {"flac"}},
        {".wav", {"pcm_s16le", "adpcm_ms"}},
        {".aiff", {"pcm_s16be", "pcm_s24be"}},
        {".au", {"pcm_s16be"}},
        {".ac3", {"ac3"}},
        {".ape", {"ape"}},
        {".mka", {"libvorbis", "mp3", "libvo_aacenc", "ac3", "flac"}},
    };
    int audioRows = 0;
    for (const auto* row : m_rows) {
        if (QByteArray(row->Attribute("categoryid")) != "2")
            continue;
        ++audioRows;
        const QString extension = QString::fromLatin1(row->Attribute("Format"));
        QVERIFY2(allowed.contains(extension), qPrintable(extension));
        const QString def = text(row->FirstChildElement("EncParam"), "AudioEncoder");
        QCOMPARE(def, allowed.value(extension).first());
        for (const QString& name : text(row, "AudioEnclist").split(QLatin1Char(',')))
            QVERIFY2(allowed.value(extension).contains(name), qPrintable(extension + ' ' + name));
    }
    // Exactly 14 rows are in category 2, one per extension key above.
    QCOMPARE(audioRows, 14);
}

void TestCatalogue::quotedRows_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("expected");
    // Each list follows the order of actual in quotedRows: name, extension, FourCC, icon, the
    // defaults (sample rate, width, height, audio and video encoder, frame rate, audio and video
    // bitrate), then each choice list joined with commas. The ASF FourCC is four characters
    // including a trailing space.
    QTest::newRow("ASF") << "1000"
                         << QStringList{"ASF", ".asf", "asf ", "IconAsf", "44100", "0", "0", "wmav2", "msmpeg4",
                                        "0", "128000", "1200000",
                                        "240*160,320*240,480*272,480*320,480*368,512*384,640*480,720*480,768*576,"
                                        "1280*720,1920*1080",
                                        "Keep original,12 fps,15 fps,20 fps,23.97 fps,24 fps,25 fps,29.97 fps,30 fps",
                                        "64 kbps,96 kbps,128 kbps,192 kbps", "22050 Hz,32000 Hz,44100 Hz,48000 Hz",
                                        "1 Channel Mono,2 Channels Stereo", "msmpeg4", "wmav2,wmav1"};
    QTest::newRow("DVD") << "1023"
                         << QStringList{"DVD", ".mpg", "BURN", "IconDVD", "48000", "720", "576", "ac3", "mpeg2video",
                                        "25000", "448000", "6000000", "720*576", "25 fps", "448 kbps",
                                        "32000 Hz,44100 Hz,48000 Hz", "2 Channels Stereo", "mpeg2video", "ac3"};
}

void TestCatalogue::quotedRows()
{
    QFETCH(QString, id);
    QFETCH(QStringList, expected);
    // Looked up through the shared manager instance, so these checks cover its accessors rather
    // than the local parse.
    const FormatInfo* info = CVideoProfileInfoManager::instance()->getFormatInfo(id);
    QVERIFY(info);
    const auto* enc = info->element()->FirstChildElement("EncParam");
    const QStringList actual = {info->name(), info->extension(), QString::fromLatin1(info->element()->Attribute("FourCC")),
                                info->iconName(), info->sampleRate(), info->width(), info->height(),
                                info->audioEncoder(), info->videoEncoder(), info->frameRate(), info->audioBitrate(),
                                info->videoBitrate(), info->resolutionChoices().join(','),
                                info->frameRateChoices().join(','), info->audioBitrateChoices().join(','),
                                info->sampleRateChoices().join(','), info->channelChoices().join(','),
                                info->videoEncoderChoices().join(','), info->audioEncoderChoices().join(',')};
    QCOMPARE(actual, expected);
    QCOMPARE(text(enc, "Channels"), QStringLiteral("2"));
    // For ASF, only the length of the video bitrate list is checked: 16 entries.
    if (id == "1000")
        QCOMPARE(info->videoBitrateChoices().size(), 16);
}

void TestCatalogue::categoryTable()
{
    // The embedded Profile.dat must equal the source-tree copy before its categories are read.
    const QByteArray data = readFile(QStringLiteral(":/res/Profile.dat"));
    QCOMPARE(data, readFile(TestEnv::sourceDir() + QStringLiteral("/resources/Profile.dat")));
    tinyxml2::XMLDocument doc;
    QCOMPARE(doc.Parse(data.constData(), size_t(data.size())), tinyxml2::XML_SUCCESS);
    QCOMPARE(QByteArray(doc.RootElement()->Name()), QByteArray("profile"));
    // id, class, skip ("-" when absent)
    const QStringList expected = {
        "1000 Recent Custom -", "1001 My Favourites Custom -", "1003 DVD DVD True", "1 Common Video Format True",
        "2 Common Audio Format True", "3 HD Video Format True", "21 3D Video Format True",
        "4 Online Video Format True", "22 Modern Format True", "5 Apple Device -", "6 HTC Device True", "7 Motorola Device True",
        "8 Nokia Device True", "18 LG Device True", "9 BlackBerry Device True", "19 Samsung Device True",
        "20 Sony Ericsson Device True", "10 Game Hardware Device True", "12 Mobile Phones Device True",
        "11 Microsoft Zune Device True", "14 Creative ZEN Device True", "13 Archos Device True",
        "15 Sandisk Sansa Device True", "16 Media Players Device True", "17 Get More Profiles Device -",
        "1002 All Profiles Shortcut True"};
    QStringList actual;
    QSet<QString> ids;
    // A colour is either $ followed by eight uppercase hex digits, or cl followed by one
    // capitalised word.
    static const QRegularExpression colour(QStringLiteral("^(\\$[0-9A-F]{8}|cl[A-Z][a-z]+)$"));
    for (auto* c = doc.RootElement()->FirstChildElement(); c; c = c->NextSiblingElement()) {
        QCOMPARE(QByteArray(c->Name()), QByteArray("category"));
        QVERIFY(c->Attribute("type") && c->Attribute("icon"));
        QVERIFY(colour.match(QString::fromLatin1(c->Attribute("BackColor"))).hasMatch());
        QVERIFY(colour.match(QString::fromLatin1(c->Attribute("FontColor"))).hasMatch());
        // A missing skip attribute is written as "-", so absent and empty values can be told apart
        // in the expected list.
        actual.append(QStringLiteral("%1 %2 %3 %4").arg(c->Attribute("id"), c->Attribute("title"), c->Attribute("class"),
                                                        c->Attribute("skip") ? c->Attribute("skip") : "-"));
        ids.insert(QString::fromLatin1(c->Attribute("id")));
    }
    // Categories must appear in exactly this order; every FormatInfo categoryid must then be one
    // of their ids.
    QCOMPARE(actual, expected);
    for (const auto* row : m_rows)
        QVERIFY(ids.contains(QString::fromLatin1(row->Attribute("categoryid"))));
}

void TestCatalogue::accessorEdgeCases()
{
    CVideoProfileInfoManager* catalogue = CVideoProfileInfoManager::instance();
    // Row 1002 lacks AudioBitrateLevel yet must still offer audio bitrate choices.
    const FormatInfo* m4v = catalogue->getFormatInfo(QStringLiteral("1002"));
    QVERIFY(m4v);
    QCOMPARE(m4v->name(), QStringLiteral("M4V"));
    QVERIFY(!m4v->audioBitrateChoices().isEmpty());

    QCOMPARE(catalogue->getFormatInfo(QStringLiteral("1602"))->iconName(), QStringLiteral("IconArchos605-704-705"));

    const FormatInfo* mp3 = catalogue->getFormatInfo(QStringLiteral("1200"));
    // An audio row gives empty video choice lists and a 0 width and height.
    QVERIFY(mp3->resolutionChoices().isEmpty());
    QVERIFY(mp3->frameRateChoices().isEmpty());
    QVERIFY(mp3->videoBitrateChoices().isEmpty());
    QVERIFY(mp3->videoEncoderChoices().isEmpty());
    // 0, 'x' and 0 concatenate to "0x0".
    QCOMPARE(mp3->width() + 'x' + mp3->height(), QStringLiteral("0x0"));

    // Blanks collapse to empty text.
    QCOMPARE(catalogue->getFormatInfo(QStringLiteral("2901"))->audioEncoder(), QString());
    // Within category 21, rows 2903 and 2904 are the ones whose AudioEncoder is not blank.
    QCOMPARE(catalogue->getFormatInfo(QStringLiteral("2903"))->audioEncoder(), QStringLiteral("wmav2"));
}

void TestCatalogue::unknownIdLogs()
{
    // A failed lookup logs the id in square brackets at debug level; ignoreMessage expects that
    // exact message and keeps it out of the output.
    QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [9999]");
    QVERIFY(!CVideoProfileInfoManager::instance()->getFormatInfo(QStringLiteral("9999")));
    // Lookups are exact: no trimming, no number conversion.
    QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [ 1000]");
    QVERIFY(!CVideoProfileInfoManager::instance()->getFormatInfo(QStringLiteral(" 1000")));
}

void TestCatalogue::unreadableCatalogueIsEmpty()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.dat"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writes only the first half of the bytes, so the XML is cut off mid-document.
    file.write(m_data.left(m_data.size() / 2));
    file.close();
    // Both the truncated file and a path that does not exist must yield zero rows, and lookups
    // must log and return null.
    for (const QString& source : {broken, dir.filePath(QStringLiteral("missing.dat"))}) {
        // A local object built from its own source path, so these files never touch the shared
        // instance.
        const CVideoProfileInfoManager catalogue(source);
        QCOMPARE(catalogue.count(), 0);
        QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [1000]");
        QVERIFY(!catalogue.getFormatInfo(QStringLiteral("1000")));
    }
}

// QTEST_GUILESS_MAIN runs with a core application; no widget is created in these tests.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
