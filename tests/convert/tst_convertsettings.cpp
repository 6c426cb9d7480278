/*
 * Tests the code that turns a job entry and the current profile into encoder parameters, and the
 * filter calls made for an entry's edits. buildEncodeInfo is checked both by row through the
 * shared VideoInfoManager and directly with an EncodeSource. keepSizeVideoBitrate supplies the
 * rate when a profile has no fixed size and no stored rate, and the dialog and the tool tip must
 * show the rate the encoder gets. conversionFailureReason maps engine messages to user text.
 * applyEditFilters is given a FilterRecorder, so each edit's calls can be compared as strings.
 */
#include "tests/common/mediafixtures.h"

#include "config/videouserconfig.h"
#include "convert/editfilters.h"
#include "convert/encodesettings.h"
#include "joblist/failurereason.h"
#include "joblist/videoinfomanager.h"
#include "panel/convertsource.h"
#include "profiles/advanceddialog.h"
#include "profiles/profilevaluetext.h"
#include "profiles/videobitraterule.h"
#include "profiles/videoprofilemenuwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/messagebox.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <tinyxml2.h>

namespace {

// Stands in for the transcoder and records every filter call as one line.
struct FilterRecorder
{
    // One "name(args)" string per call, in call order.
    QStringList calls;

    // Text arguments come first, then numbers, joined by commas: add("text", {0, 30}, {"Mark"})
    // gives "text(Mark,0,30)".
    void add(const char* name, const QList<qint64>& values, const QStringList& texts = {})
    {
        QStringList parts = texts;
        for (qint64 v : values)
            parts.append(QString::number(v));
        calls.append(QStringLiteral("%1(%2)").arg(QLatin1String(name), parts.join(QLatin1Char(','))));
    }
    void SetCropFilter(int a, int l, int t, int w, int h, int b, int c) { add("crop", {a, l, t, w, h, b, c}); }
    // Records nothing, so the subtitle track choice never appears in calls.
    void SetSubtitleTrack(int) {}
    int SetSubtitleFilter(int off, const char* path, const char* temp, int style, const char* font, int size,
                         qint64 colour, int hs, int vs, int a, int b)
    {
        // Every argument is kept in call order, with the paths and the font as given, so tests see
        // exactly how they were passed.
        calls.append(QStringLiteral("subtitle(%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11)")
                         .arg(off).arg(QString::fromUtf8(path), QString::fromUtf8(temp)).arg(style)
                         .arg(QString::fromUtf8(font)).arg(size).arg(colour).arg(hs).arg(vs).arg(a).arg(b));
        return 0;
    }
    void SetTextWaterMarkFilter(int off, const char* text, const char* fontFile, int size, qint64 colour, int x, int y,
                                int a, qint64 b)
    {
        // Kept outside the call string; subtitleAndWatermarkArguments compares it with
        // fontFilePath on its own.
        textFontFile = QString::fromUtf8(fontFile);
        add("text", {off, size, colour, x, y, a, b}, {QString::fromUtf8(text)});
    }
    int SetImageWaterMarkFilter(int off, const char* path, int w, int h, int x, int y)
    {
        add("image", {off, w, h, x, y}, {QString::fromUtf8(path)});
        return 0;
    }
    void AddHorizontalFlipFilter(int v) { add("hflip", {v}); }
    void AddVerticalFlipFilter(int v) { add("vflip", {v}); }
    void SetLightness(int v) { add("lightness", {v}); }
    void SetContrast(int v) { add("contrast", {v}); }
    void SetSaturation(int v) { add("saturation", {v}); }
    void SetAudioFilter(int v) { add("audio", {v}); }
    void SetBlurFilter(int v) { add("blur", {v}); }
    void SetNegateFilter(int v) { add("negate", {v}); }
    void SetDeshakeFilter(int v) { add("deshake", {v}); }
    void SetSharpFilter(int v) { add("sharp", {v}); }
    void SetDeinterlaceFilter(int off, int method) { add("deinterlace", {off, method}); }

    QString textFontFile;
};

// Keeps only the blur, negate, deshake and sharp calls, in order, and drops the colour and audio
// calls that a changed effect group also makes.
QStringList effectCalls(const QStringList& calls)
{
    QStringList picked;
    for (const QString& call : calls) {
        if (call.startsWith(QLatin1String("blur")) || call.startsWith(QLatin1String("negate"))
            || call.startsWith(QLatin1String("deshake")) || call.startsWith(QLatin1String("sharp")))
            picked.append(call);
    }
    return picked;
}

} // namespace

// Encoder parameters taken from a job entry, and the filter calls made for its edits.
class TestConvertSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sourceFrameRateAndSize();
    void keepSizeBitrate_data();
    void keepSizeBitrate();
    void rateShownIsRateUsed_data();
    void rateShownIsRateUsed();
    void dialogStoresAutoOrSetRate();
    void failureReasons_data();
    void failureReasons();
    void profileValuesAndSection();

    void effectOptions_data();
    void effectOptions();
    void editGates();
    void subtitleAndWatermarkArguments();

private:
    VideoProfileFormatUserConfig profile(const QString& id);

    QTemporaryDir m_dir;
    // 29.97 fps comes from the rate 30000/1001.
    QString m_ntsc;   // 29.97 fps, 320 x 240
    QString m_pal;    // 25 fps, 352 x 288
};

void TestConvertSettings::initTestCase()
{
    // Every message box is answered Ok, so none blocks a test.
    MessageBox::setAnswerer([](const MessageBox::Request&) { return QMessageBox::Ok; });
    QVERIFY(m_dir.isValid());
    MediaFixtures::ClipSpec ntsc;
    ntsc.videoSource = QStringLiteral("testsrc2=size=320x240:rate=30000/1001");
    ntsc.seconds = 1;
    m_ntsc = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("ntsc.mp4"), ntsc);
    MediaFixtures::ClipSpec pal;
    pal.width = 352;
    pal.height = 288;
    pal.seconds = 1;
    m_pal = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("pal.mp4"), pal);
    QVERIFY(!m_ntsc.isEmpty() && !m_pal.isEmpty());
}

void TestConvertSettings::init()
{
    // Both singletons are shared across tests, so each test starts with an empty list and merging
    // off.
    VideoInfoManager::instance()->clear();
    VideoUserConfig::instance()->setMerge(false);
}

VideoProfileFormatUserConfig TestConvertSettings::profile(const QString& id)
{
    return VideoProfileUserConfig::instance()->profileForId(id);
}

void TestConvertSettings::sourceFrameRateAndSize()
{
    VideoProfileFormatUserConfig keep = profile(QStringLiteral("1004"));
    // A "0" frame rate and a "0*0" size make the encoder take both from each entry.
    keep.setFrameRate(QStringLiteral("0"));
    keep.setResolution(QStringLiteral("0*0"));
    VideoProfileUserConfig::instance()->setCurrentProfile(keep);
    VideoInfoManager::instance()->addFiles({m_ntsc, m_pal});
    QCOMPARE(VideoInfoManager::instance()->count(), 2);

    EncodeInfo info;
    QVERIFY(buildEncodeInfo(&info, 0));
    // The frame rate is in thousandths: 30000/1001 ≈ 29.970 fps gives 29970, and 25 fps gives
    // 25000.
    QCOMPARE(info.frameRate, 29970);
    QCOMPARE(info.width, 320);
    QCOMPARE(info.height, 240);
    QVERIFY(buildEncodeInfo(&info, 1));
    QCOMPARE(info.frameRate, 25000);
    QCOMPARE(info.width, 352);
    QCOMPARE(info.height, 288);
    // Nothing selected: the first entry.
    QVERIFY(buildEncodeInfo(&info, -1));
    QCOMPARE(info.width, 320);

    // With the merge switch on the first entry counts, whatever is selected.
    VideoUserConfig::instance()->setMerge(true);
    QVERIFY(buildEncodeInfo(&info, 1));
    QCOMPARE(info.frameRate, 29970);
    QCOMPARE(info.width, 320);
    QCOMPARE(info.height, 240);
}

void TestConvertSettings::keepSizeBitrate_data()
{
    // Each row gives the encoder, the source size, the source rate and the expected keep-size rate
    // in bit/s.
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("bitrate");
    // The rows fit pixels per second times a per-encoder factor, rounded to the nearest thousand:
    // 1920×1080×30 = 62,208,000, × 0.08 = 4,976,640, giving 4977000; mpeg4 fits 0.15 and libx265
    // fits 0.05.
    QTest::newRow("H.264 1080p30") << "libx264" << QSize(1920, 1080) << 30.0 << 4977000;
    QTest::newRow("H.264 720p25") << "libx264" << QSize(1280, 720) << 25.0 << 1843000;
    QTest::newRow("MPEG-4 Part 2 spends more") << "mpeg4" << QSize(1280, 720) << 25.0 << 3456000;
    QTest::newRow("HEVC spends less") << "libx265" << QSize(1920, 1080) << 30.0 << 3110000;
    // 320×240×25×0.08 = 153,600, which is raised to the 500000 floor.
    QTest::newRow("small sources keep a floor") << "libx264" << QSize(320, 240) << 25.0 << 500000;
    // 3840×2160×60×0.15 is about 74.6 million, which is capped at 20000000.
    QTest::newRow("huge sources hit the ceiling") << "mpeg4" << QSize(3840, 2160) << 60.0 << 20000000;
    // A rate of 0 is taken as 25, so this row gives the same value as the 720p25 row.
    QTest::newRow("unknown rate counts as 25") << "libx264" << QSize(1280, 720) << 0.0 << 1843000;
}

void TestConvertSettings::keepSizeBitrate()
{
    QFETCH(QString, encoder);
    QFETCH(QSize, size);
    QFETCH(double, fps);
    QFETCH(int, bitrate);
    QCOMPARE(keepSizeVideoBitrate(encoder, size, fps), bitrate);

    // Through the profile: the catalogue's 1.2 Mbit/s gives way while the user
    // has stored none; a stored rate wins.
    VideoProfileFormatUserConfig mp4 = profile(QStringLiteral("1004"));
    // The catalogue profile has no fixed size, so the source's 1920×1080 is kept and the rate
    // comes from keepSizeVideoBitrate.
    QVERIFY(mp4.resolution().isNull());
    EncodeSource source;
    source.size = QSize(1920, 1080);
    source.frameRate = 30;
    EncodeInfo info;
    QVERIFY(buildEncodeInfo(mp4, source, &info));
    QCOMPARE(info.width, 1920);
    QCOMPARE(info.videoBitrate, 4977000);
    mp4.setVideoBitrate(QStringLiteral("1200000"));
    QVERIFY(buildEncodeInfo(mp4, source, &info));
    QCOMPARE(info.videoBitrate, 1200000);
    // Removes the stored rate from the user's XML entry, so later tests see the shared profile
    // without it.
    mp4.userEntry()->DeleteAttribute("videoBitrate");
}

void TestConvertSettings::rateShownIsRateUsed_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("stored"); // the user's rate; empty: none
    QTest::addColumn<QSize>("size");     // the selected entry's picture
    QTest::addColumn<int>("encoded");    // what the encoder is given
    QTest::addColumn<QString>("shown");  // in the dialog and the tool tip
    QTest::newRow("catalogue rate") << "1103"
                                    << "" << QSize(640, 360) << 8000000 << "8000 kbps";
    QTest::newRow("stored rate") << "1004"
                                 << "1200000" << QSize(1920, 1080) << 1200000 << "1200 kbps";
    QTest::newRow("auto rate") << "1004"
                               << "" << QSize(1280, 720) << 1843000 << "Auto — 1,843 kbps for this file";
}

void TestConvertSettings::rateShownIsRateUsed()
{
    QFETCH(QString, id);
    QFETCH(QString, stored);
    QFETCH(QSize, size);
    QFETCH(int, encoded);
    QFETCH(QString, shown);
    VideoProfileFormatUserConfig chosen = profile(id);
    // The guard runs on every exit, failed QVERIFY checks included, so no stored rate leaks into
    // the next row.
    const auto restore = qScopeGuard([&] { chosen.clearVideoBitrate(); });
    if (!stored.isEmpty())
        chosen.setVideoBitrate(stored);

    EncodeSource source;
    source.size = size;
    source.frameRate = 25;
    EncodeInfo info;
    QVERIFY(buildEncodeInfo(chosen, source, &info));
    QCOMPARE(info.videoBitrate, encoded);

    AdvancedDialog dialog;
    dialog.setProfile(chosen);
    // The dialog needs the entry's size and rate to work out the Auto value it shows.
    dialog.setSource(size, 25);
    QCOMPARE(dialog.videoBitrateCombo()->currentText(), shown);
    // The tool tip is built from the same profile, size and rate, and must contain the same text.
    const QString tip = VideoProfileMenuWidget::profileToolTip(chosen, size, 25);
    QVERIFY2(tip.contains(shown), qPrintable(tip));
}

void TestConvertSettings::dialogStoresAutoOrSetRate()
{
    VideoProfileFormatUserConfig mp4 = profile(QStringLiteral("1004"));
    const auto restore = qScopeGuard([&] { mp4.clearVideoBitrate(); });
    const QSize size(1280, 720);
    AdvancedDialog dialog;
    dialog.setProfile(mp4);
    dialog.setSource(size, 25);
    QComboBox* rates = dialog.videoBitrateCombo();
    // A rate picked is the rate the encoder targets, for any file.
    rates->setCurrentIndex(rates->findText(QStringLiteral("2000 kbps")));
    // OK stores the picked rate in the profile as an override.
    dialog.onBtnOKClicked();
    QVERIFY(mp4.hasVideoBitrateOverride());
    EncodeSource source;
    source.size = size;
    EncodeInfo info;
    QVERIFY(buildEncodeInfo(mp4, source, &info));
    QCOMPARE(info.videoBitrate, 2000000);
    // Reloading the profile shows the stored rate as selected.
    dialog.setProfile(mp4);
    QCOMPARE(rates->currentText(), QStringLiteral("2000 kbps"));
    // "Auto" again: the rate is worked out per file once more.
    QVERIFY(rates->itemText(0).startsWith(QStringLiteral("Auto")));
    rates->setCurrentIndex(0);
    dialog.onBtnOKClicked();
    QVERIFY(!mp4.hasVideoBitrateOverride());
    QVERIFY(buildEncodeInfo(mp4, source, &info));
    // Without the override the rate is worked out per file again, the same value as the 720p25
    // keep-size row.
    QCOMPARE(info.videoBitrate, 1843000);
    // A fixed picture size offers no "Auto": its rate is the one in the list.
    dialog.setProfile(mp4);
    auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("videoResolution"));
    // With a fixed size picked, the rate list is rebuilt without an Auto entry at the top.
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("640*480")));
    QVERIFY(!rates->itemText(0).startsWith(QStringLiteral("Auto")));
}

void TestConvertSettings::failureReasons_data()
{
    // Each row gives a raw engine message and the sentence the user sees.
    QTest::addColumn<QString>("engineError");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full") << "cannot write [/o/x.mp4]: No space left on device"
                               << "The disk is full. Free some space or choose another output folder.";
    QTest::newRow("folder not writable") << "cannot create [/o/x.mp4] output: Permission denied"
                                         << "The output folder cannot be written to: no permission. Choose another "
                                            "output folder.";
    QTest::newRow("source gone") << "cannot open [/i/x.mp4]: No such file or directory"
                                 << "The source file cannot be found. It may have been moved, renamed or deleted.";
    QTest::newRow("source unreadable") << "cannot open [/i/x.mp4]: Permission denied"
                                       << "The source file cannot be read: no permission.";
    QTest::newRow("no encoder") << "no encoder for [ape] in this FFmpeg build"
                                << "This system has no encoder for ape. Choose another profile.";
    QTest::newRow("damaged") << "cannot open [/i/x.mp4]: Invalid data found when processing input"
                             << "The source file is damaged or is not a media file this program can read.";
    QTest::newRow("too short")
        << "[/i/five.wav] is too short to convert: its sound fills no frame of the encoder"
        << "The source file is too short to convert.";
    // The 600-character filter description is dropped; only the error after the colon is shown.
    QTest::newRow("filter description") << "cannot build filters [" + QString(600, QLatin1Char('f')) + "]: Invalid argument"
                                        << "The edit settings cannot be applied to this file: Invalid argument";
    // A message that matches no known pattern is shown whole after a fixed lead-in.
    QTest::newRow("anything else") << "cannot filter [x]: Invalid argument"
                                   << "The conversion stopped with an error: cannot filter [x]: Invalid argument";
}

void TestConvertSettings::failureReasons()
{
    QFETCH(QString, engineError);
    QFETCH(QString, reason);
    QCOMPARE(conversionFailureReason(engineError), reason);
}

void TestConvertSettings::profileValuesAndSection()
{
    VideoProfileFormatUserConfig fixed = profile(QStringLiteral("1004"));
    fixed.setFrameRate(QStringLiteral("24000"));
    fixed.setResolution(QStringLiteral("640*360"));
    // A stored rate that is not a number falls back to the catalogue rate.
    fixed.setVideoBitrate(QStringLiteral("fast"));
    VideoProfileUserConfig::instance()->setCurrentProfile(fixed);
    // The entry covers 200 to 800 ms of the PAL clip, and the section reaches msStart and msEnd.
    VideoInfoManager::instance()->addEntries({VideoBasicInfo(m_pal, 200, 800)});
    QCOMPARE(VideoInfoManager::instance()->count(), 1);

    EncodeInfo info;
    QVERIFY(buildEncodeInfo(&info, 0));
    QCOMPARE(info.frameRate, 24000);
    QCOMPARE(info.width, 640);
    QCOMPARE(info.height, 360);
    QCOMPARE(info.videoBitrate, 1200000);   // not a number: the catalogue's
    QCOMPARE(info.msStart, qint64(200));
    QCOMPARE(info.msEnd, qint64(800));
    QCOMPARE(info.sampleBits, 16);
    QCOMPARE(info.dvd, 0);
    // Encoder names are passed trimmed, as Latin-1 bytes.
    QCOMPARE(QByteArray(info.videoEncoder), fixed.videoEncoder().trimmed().toLatin1());
    QCOMPARE(QByteArray(info.audioEncoder), fixed.audioEncoder().trimmed().toLatin1());
    QCOMPARE(info.sampleRate, fixed.sampleRate().toInt());

    // Profile 1023 sets the dvd field to 1, where 1004 above gave 0.
    VideoProfileUserConfig::instance()->setCurrentProfile(profile(QStringLiteral("1023")));
    QVERIFY(buildEncodeInfo(&info, 0));
    QCOMPARE(info.dvd, 1);
}

void TestConvertSettings::effectOptions_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << 0 << QStringList();
    // In each non-empty row the picked effect gets 0 and the other three get 1; options 0 and 7
    // make no effect calls at all.
    QTest::newRow("sharp") << 1 << QStringList{"blur(1)", "negate(1)", "deshake(1)", "sharp(0)"};
    QTest::newRow("deshake") << 2 << QStringList{"blur(1)", "negate(1)", "deshake(0)", "sharp(1)"};
    QTest::newRow("blur") << 3 << QStringList{"blur(0)", "negate(1)", "deshake(1)", "sharp(1)"};
    QTest::newRow("negate") << 4 << QStringList{"blur(1)", "negate(0)", "deshake(1)", "sharp(1)"};
    QTest::newRow("out of range") << 7 << QStringList();
}

void TestConvertSettings::effectOptions()
{
    QFETCH(int, option);
    QFETCH(QStringList, expected);
    VideoEditInfo edit;
    // changed opens the effect group; without it none of these values is applied, as editGates
    // shows.
    edit.effect.changed = true;
    edit.effect.brightness = 12;
    edit.effect.contrast = -5;
    edit.effect.saturation = 30;
    edit.effect.amplifier = 40;
    edit.effect.effectOption = option;
    FilterRecorder recorder;
    applyEditFilters(recorder, edit, QStringLiteral("/tmp"));
    // The first four calls are lightness, contrast, saturation and audio, carrying the raw values.
    QCOMPARE(recorder.calls.mid(0, 4),
             (QStringList{"lightness(12)", "contrast(-5)", "saturation(30)", "audio(40)"}));
    QCOMPARE(effectCalls(recorder.calls), expected);
}

void TestConvertSettings::editGates()
{
    // Mirroring is written as the preview shows it; a flag toggled back on
    // itself passes the gate but makes no call.
    VideoEditInfo mirrored;
    mirrored.mirrorChanged = true;
    mirrored.mirrorHorizontal = true;
    mirrored.effect.brightness = 50;   // not applied: the group is unchanged
    FilterRecorder recorder;
    applyEditFilters(recorder, mirrored, QStringLiteral("/tmp"));
    // The mirror flag reaches the call as 0, the same value the effect options give the picked
    // effect.
    QCOMPARE(recorder.calls, QStringList{QStringLiteral("hflip(0)")});
    mirrored.mirrorHorizontal = false;
    FilterRecorder toggledBack;
    applyEditFilters(toggledBack, mirrored, QStringLiteral("/tmp"));
    QVERIFY(toggledBack.calls.isEmpty());

    // Changed groups are applied in order; deinterlacing as the editor previews it.
    VideoEditInfo edit;
    // The two true flags reach the crop call as 0, like the other on flags.
    edit.crop = {0, 10, 20, 300, 200, true, true};
    edit.effect.changed = true;
    edit.effect.deinterlaceOption = 3;
    FilterRecorder ordered;
    applyEditFilters(ordered, edit, QStringLiteral("/tmp"));
    // Crop comes before the effect group, and deinterlace comes last within it.
    QCOMPARE(ordered.calls, (QStringList{"crop(0,10,20,300,200,0,0)", "lightness(0)", "contrast(0)", "saturation(0)",
                                         "audio(0)", "deinterlace(0,2)"}));
    edit.effect.deinterlaceOption = 0;
    FilterRecorder none;
    applyEditFilters(none, edit, QStringLiteral("/tmp"));
    // deinterlaceOption 3 gave (0,2); option 0 gives off flag 1 and method 0.
    QCOMPARE(none.calls.last(), QStringLiteral("deinterlace(1,0)"));

    // Empty subtitle or image paths skip their filter silently.
    VideoEditInfo empty;
    empty.subtitle.changed = true;
    empty.watermark.changed = true;
    empty.watermark.enabled = true;
    empty.watermark.textMode = false;
    FilterRecorder skipped;
    applyEditFilters(skipped, empty, QStringLiteral("/tmp"));
    // Neither a subtitle without a file name nor an image watermark without a path makes any call.
    QVERIFY(skipped.calls.isEmpty());

    // A watermark that is changed but switched off adds nothing.
    VideoEditInfo off;
    off.watermark.changed = true;
    off.watermark.text = QStringLiteral("x");
    FilterRecorder offRecorder;
    applyEditFilters(offRecorder, off, QStringLiteral("/tmp"));
    QVERIFY(offRecorder.calls.isEmpty());
}

void TestConvertSettings::subtitleAndWatermarkArguments()
{
    VideoEditInfo edit;
    edit.subtitle.changed = true;
    edit.subtitle.enabled = true;
    edit.subtitle.customStyle = true;
    edit.subtitle.fileName = QStringLiteral("/subs/film\\1.srt");
    edit.subtitle.fontName = QStringLiteral("Tahoma");
    edit.subtitle.fontSize = 24;
    edit.subtitle.color = 0xFF102030;    // ARGB: red 0x10, green 0x20, blue 0x30
    edit.subtitle.transparency = 153;
    edit.subtitle.horizontalSpace = 5;
    edit.subtitle.verticalSpace = 7;
    edit.watermark.changed = true;
    edit.watermark.enabled = true;
    edit.watermark.text = QStringLiteral("Mark");
    edit.watermark.fontName = QStringLiteral("DejaVu Sans");
    edit.watermark.fontSize = 30;
    edit.watermark.color = 0xFFC01020;   // red 0xC0 puts the sign bit on
    edit.watermark.transparency = 200;
    edit.watermark.horizontalSpace = 3;
    edit.watermark.verticalSpace = 4;
    FilterRecorder recorder;
    // The temp folder's backslash is kept, and the folder gains a trailing slash in the call.
    applyEditFilters(recorder, edit, QStringLiteral("/tmp/q\\temp"));
    // One call for the subtitle and one for the text watermark.
    QCOMPARE(recorder.calls.size(), 2);

    // The subtitle colour is packed as red | green << 8 | blue << 16 | transparency << 24, so 0x10
    // | 0x2000 | 0x300000 | 0x99000000 = 0x99302010. Read as signed 32-bit and widened, it is
    // negative.
    const qint64 subtitleColour = qint64(qint32(0x10u | 0x20u << 8 | 0x30u << 16 | 153u << 24));
    QVERIFY(subtitleColour < 0);
    // Widening sign-extends, so the upper 32 bits are all ones.
    QCOMPARE(quint64(subtitleColour) >> 32, quint64(0xFFFFFFFF));
    // Off flag 0, then the path as given, the temp folder with "/" appended, style 1 for the
    // custom style, then font, size, colour and the 5 and 7 spacing.
    QCOMPARE(recorder.calls.at(0), QStringLiteral("subtitle(0,/subs/film\\1.srt,/tmp/q\\temp/,1,Tahoma,24,%1,5,7,0,0)")
                                       .arg(subtitleColour));

    // The text colour is packed the other way round: red << 24 | green << 16 | blue << 8 |
    // transparency = 0xC01020C8, which is negative because red 0xC0 sets the top bit.
    const qint64 markColour = qint64(qint32(0xC0u << 24 | 0x10u << 16 | 0x20u << 8 | 200u));
    QVERIFY(markColour < 0);
    // add puts the text first, then off flag 0, size 30, the colour and the 3 and 4 spacing.
    QCOMPARE(recorder.calls.at(1), QStringLiteral("text(Mark,0,30,%1,3,4,0,16777215)").arg(markColour));
    // The picked family's font, as the preview draws it.
    QCOMPARE(recorder.textFontFile, fontFilePath(edit.watermark.fontName));

    // Switched off: the filter is still set up, with the off flag.
    edit.subtitle.enabled = false;
    // Only the subtitle group stays changed, so its call comes first.
    edit.watermark.changed = false;
    FilterRecorder off;
    applyEditFilters(off, edit, QStringLiteral("/tmp/"));
    // The off flag is 1 here, and "/tmp/" gains a second slash.
    QVERIFY(off.calls.at(0).startsWith(QLatin1String("subtitle(1,/subs/film\\1.srt,/tmp//")));

    // Image mode passes the picture with forward slashes.
    VideoEditInfo image;
    image.watermark.changed = true;
    image.watermark.enabled = true;
    image.watermark.textMode = false;
    image.watermark.imagePath = QStringLiteral("/art/logo\\2.png");
    image.watermark.imageWidth = 64;
    image.watermark.imageHeight = 32;
    image.watermark.horizontalSpace = 8;
    image.watermark.verticalSpace = 9;
    FilterRecorder imageRecorder;
    applyEditFilters(imageRecorder, image, QStringLiteral("/tmp"));
    // add puts the image path first, then off flag 0, width, height and the 8 and 9 spacing.
    QCOMPARE(imageRecorder.calls, QStringList{QStringLiteral("image(/art/logo\\2.png,0,64,32,8,9)")});
}

QTEST_MAIN(TestConvertSettings)
#include "tst_convertsettings.moc"
