/*
 * Tests the video and audio filters of CFFmpegTranscode by encoding generated clips and measuring
 * the results. Three source clips are made once in a temporary directory. Each test passes a Setup
 * callback that configures the transcoder before convertFile runs. The output is then checked with
 * probe for its size and duration, with grabPicture for pixel values in RGB channels, or with
 * peakLevel for audio level. For the on/off setters these tests pass 0 to switch a filter on and 1
 * to switch it off.
 */
#include "engine/ffmpegtranscode.h"
#include "engine/filtercomposer.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/engine/transcodehelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace MediaFixtures;

using Setup = std::function<void(CFFmpegTranscode&)>;
// Registers the callback type so that data-driven rows can carry a Setup in a QTest column.
Q_DECLARE_METATYPE(Setup)

class TestFilters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cropGivesRequestedRectangle();
    void levelsAndNegate_data();
    void levelsAndNegate();
    void effectsAndDeinterlacingChangePicture_data();
    void effectsAndDeinterlacingChangePicture();
    void imageWatermarkAppearsAtOffset();
    void textWatermarkAppearsAtOffset();
    void subtitlesBurntIn_data();
    void subtitlesBurntIn();
    void amplifier_data();
    void amplifier();
    void awkwardPathsSurviveEscaping();

private:
    // Converts input into name inside m_dir with h264/aac at 4 Mbit/s, applying setup first. It
    // returns an empty string when convertFile does not report status 2, so each caller's isEmpty
    // check fails the test.
    QString convert(const QString& input, const QString& name, const Setup& setup, int width = 0, int height = 0);
    // Holds every source clip and output. All files are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_colour;     // 320x240 of 0x2060A0 with a tone
    QString m_black;      // 320x240 black
    QString m_pattern;    // moving test pattern, interlaced-looking detail
};

void TestFilters::initTestCase()
{
    // Checked before any clip is made, because makeClip writes into this directory.
    QVERIFY(m_dir.isValid());
    // One spec is reused for all three clips. Only videoSource changes, so the libx264 and aac
    // arguments apply to each clip.
    ClipSpec clipShape;
    clipShape.videoSource = QStringLiteral("color=c=0x2060A0:size=320x240:rate=25");
    // CRF 10 is near-lossless for libx264, which keeps the flat colour close enough for the
    // 14-step tolerance in levelsAndNegate.
    clipShape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-crf"), QStringLiteral("10"), QStringLiteral("-c:a"), QStringLiteral("aac")};
    m_colour = makeClip(m_dir.path(), QStringLiteral("colour.mp4"), clipShape);
    clipShape.videoSource = QStringLiteral("color=c=black:size=320x240:rate=25");
    m_black = makeClip(m_dir.path(), QStringLiteral("black.mp4"), clipShape);
    // An empty source is used for the pattern clip.
    clipShape.videoSource.clear();
    m_pattern = makeClip(m_dir.path(), QStringLiteral("pattern.mp4"), clipShape);
    QVERIFY(!m_colour.isEmpty() && !m_black.isEmpty() && !m_pattern.isEmpty());
}

QString TestFilters::convert(const QString& input, const QString& name, const Setup& setup, int width, int height)
{
    const QString out = m_dir.filePath(name);
    EncodeInfo info = makeEncodeInfo("h264", "aac", width, height);
    info.videoBitrate = 4000000;
    QString error;
    const int status = convertFile(input, out, info, setup, &error);
    // Logs the engine's error text so that a failed row shows why it failed, not just an empty
    // path.
    if (status != 2) {
        qWarning("conversion failed = [%s]", qPrintable(error));
        return {};
    }
    return out;
}

// The crop arguments here are used as enable flag, x, y, width, height, followed by two zeros.
void TestFilters::cropGivesRequestedRectangle()
{
    // The crop box is taken from the upright picture, then scaled to the output.
    const QString out = convert(m_pattern, QStringLiteral("crop.mp4"), [](CFFmpegTranscode& t) { t.SetCropFilter(0, 40, 20, 100, 80, 0, 0); });
    QVERIFY(!out.isEmpty());
    QCOMPARE(probe(out).video()->width, 100);
    QCOMPARE(probe(out).video()->height, 80);

    // Width and height 0 mean "to the edge"; a box past the edge is clipped.
    const QString edge = convert(m_pattern, QStringLiteral("crop-edge.mp4"), [](CFFmpegTranscode& t) { t.SetCropFilter(0, 300, 200, 0, 500, 0, 0); });
    QVERIFY(!edge.isEmpty());
    // Worked edge case on the 320x240 pattern: a box from x 300 with width 0 gives 320-300 = 20,
    // and a box from y 200 with height 500 is clipped to 240-200 = 40.
    QCOMPARE(probe(edge).video()->width, 20);
    QCOMPARE(probe(edge).video()->height, 40);
}

void TestFilters::levelsAndNegate_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Baseline 0x20/0x60/0xA0 is the colour of m_colour. Negating it gives 0xFF minus each
    // channel: 0xDF, 0x9F and 0x5F.
    QTest::newRow("unchanged") << Setup([](CFFmpegTranscode& t) { t.SetLightness(0); t.SetContrast(0); t.SetSaturation(0); })
                               << 0x20 << 0x60 << 0xA0;
    QTest::newRow("negate on") << Setup([](CFFmpegTranscode& t) { t.SetNegateFilter(0); }) << 0xDF << 0x9F << 0x5F;
    QTest::newRow("negate off") << Setup([](CFFmpegTranscode& t) { t.SetNegateFilter(1); }) << 0x20 << 0x60 << 0xA0;
    QTest::newRow("no saturation is grey") << Setup([](CFFmpegTranscode& t) { t.SetSaturation(-100); }) << 0x57 << 0x57 << 0x57;
    QTest::newRow("full brightness") << Setup([](CFFmpegTranscode& t) { t.SetLightness(100); }) << 178 << 242 << 255;
    // Contrast works on brightness only: the colour stays, the level goes to the middle.
    QTest::newRow("no contrast is mid level") << Setup([](CFFmpegTranscode& t) { t.SetContrast(-100); }) << 76 << 140 << 205;
}

void TestFilters::levelsAndNegate()
{
    QFETCH(Setup, setup);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    // The data tag becomes part of the file name. Spaces are replaced so that each row writes its
    // own file.
    const QString out = convert(m_colour, QStringLiteral("levels-%1.mp4").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')), setup);
    QVERIFY(!out.isEmpty());
    const Picture p = grabPicture(out);
    QVERIFY(!p.isNull());
    // Samples the centre pixel of the 320x240 frame, where no edge effects reach. Index 0, 1 and 2
    // map to the red, green and blue columns.
    const int got[3] = {p.channel(160, 120, 0), p.channel(160, 120, 1), p.channel(160, 120, 2)};
    const QString text = QStringLiteral("%1 %2 %3").arg(got[0]).arg(got[1]).arg(got[2]);
    // Allows 14 steps per channel to absorb YUV round-tripping and encoder loss. The failure
    // message shows the measured triple.
    QVERIFY2(qAbs(got[0] - red) <= 14 && qAbs(got[1] - green) <= 14 && qAbs(got[2] - blue) <= 14, qPrintable(text));
}

void TestFilters::effectsAndDeinterlacingChangePicture_data()
{
    QTest::addColumn<Setup>("setup");
    // Each effect row switches on one filter and passes 1 to the others, so only the named effect
    // can change the picture.
    QTest::newRow("sharpen") << Setup([](CFFmpegTranscode& t) { t.SetBlurFilter(1); t.SetNegateFilter(1); t.SetDeshakeFilter(1); t.SetSharpFilter(0); });
    QTest::newRow("blur") << Setup([](CFFmpegTranscode& t) { t.SetBlurFilter(0); t.SetNegateFilter(1); t.SetDeshakeFilter(1); t.SetSharpFilter(1); });
    QTest::newRow("deshake") << Setup([](CFFmpegTranscode& t) { t.SetBlurFilter(1); t.SetNegateFilter(1); t.SetDeshakeFilter(0); t.SetSharpFilter(1); });
    QTest::newRow("repeat top field") << Setup([](CFFmpegTranscode& t) { t.SetDeinterlaceFilter(0, 0); });
    QTest::newRow("repeat bottom field") << Setup([](CFFmpegTranscode& t) { t.SetDeinterlaceFilter(0, 1); });
    QTest::newRow("interpolate top") << Setup([](CFFmpegTranscode& t) { t.SetDeinterlaceFilter(0, 2); });
    QTest::newRow("interpolate bottom") << Setup([](CFFmpegTranscode& t) { t.SetDeinterlaceFilter(0, 3); });
}

void TestFilters::effectsAndDeinterlacingChangePicture()
{
    QFETCH(Setup, setup);
    // The unfiltered reference is encoded once and shared by all rows. If the first attempt fails,
    // the path stays empty and the next row tries again.
    static QString plain;
    if (plain.isEmpty())
        plain = convert(m_pattern, QStringLiteral("plain.mp4"), {});
    const QString out = convert(m_pattern, QStringLiteral("fx-%1.mp4").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')), setup);
    QVERIFY(!out.isEmpty());
    const Probed probed = probe(out);
    QCOMPARE(probed.video()->width, 320);
    QCOMPARE(probed.video()->height, 240);
    // The filters must keep the output at 320x240 and about 2 seconds long, so a filter cannot
    // pass just by dropping frames.
    QVERIFY(qAbs(probed.duration - 2.0) < 0.1);
    const Picture a = grabPicture(plain, 1.0);
    const Picture b = grabPicture(out, 1.0);
    QVERIFY(!a.isNull() && !b.isNull());
    qint64 difference = 0;
    // Sums the absolute byte differences of the two frames at 1 second.
    for (qsizetype i = 0; i < a.rgb.size(); ++i)
        difference += qAbs(int(quint8(a.rgb[i])) - int(quint8(b.rgb[i])));
    // Integer division means the mean difference per byte must reach at least 1. A filter that
    // leaves the frame essentially identical therefore fails.
    QVERIFY2(difference / a.rgb.size() >= 1, qPrintable(QString::number(double(difference) / a.rgb.size())));
}

void TestFilters::imageWatermarkAppearsAtOffset()
{
    const QString mark = m_dir.filePath(QStringLiteral("mark.png"));
    // Writes a single 8x8 red frame with the ffmpeg tool. awkwardPathsSurviveEscaping later copies
    // this file.
    QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"), {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                                                     QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("color=c=red:size=8x8"),
                                                     QStringLiteral("-frames:v"), QStringLiteral("1"), mark}));
    // Scaled from 8x8 to 40x30, placed at (100, 50), on a clip scaled to 640x480 afterwards.
    const QString out = convert(m_black, QStringLiteral("imagemark.mp4"),
                                [&](CFFmpegTranscode& t) { t.SetImageWaterMarkFilter(0, QFile::encodeName(mark).constData(), 40, 30, 100, 50); }, 640, 480);
    QVERIFY(!out.isEmpty());
    const Picture p = grabPicture(out);
    QCOMPARE(p.width, 640);
    // In the 320x240 picture the mark covers x 100–139 and y 50–79, so (120, 65) is inside it.
    // Every coordinate is doubled because the output was scaled to 640x480.
    QVERIFY(p.channel(2 * 120, 2 * 65, 0) > 200);   // inside the mark
    QVERIFY(p.channel(2 * 120, 2 * 65, 1) < 60);
    QVERIFY(p.channel(2 * 90, 2 * 65, 0) < 40);     // left of it
    QVERIFY(p.channel(2 * 150, 2 * 65, 0) < 40);    // right of it
    // y 90 is below the mark's last row at 79.
    QVERIFY(p.channel(2 * 120, 2 * 90, 0) < 40);    // below it

    // Switched off (first argument 1): nothing is drawn.
    const QString off = convert(m_black, QStringLiteral("imagemark-off.mp4"),
                                [&](CFFmpegTranscode& t) { t.SetImageWaterMarkFilter(1, QFile::encodeName(mark).constData(), 40, 30, 100, 50); });
    // Without a target size the output stays 320x240, so the coordinates are not doubled.
    QVERIFY(grabPicture(off).channel(120, 65, 0) < 40);
}

// Counts the pixels in the half-open box [x0, x1) x [y0, y1) whose given channel is above 150.
// This makes the text checks robust to anti-aliasing.
static int countBright(const Picture& p, int x0, int y0, int x1, int y1, int channel)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (p.channel(x, y, channel) > 150)
                ++n;
        }
    }
    return n;
}

void TestFilters::textWatermarkAppearsAtOffset()
{
    // Colour packed as red, green, blue, alpha from the top byte down: opaque green.
    const qint64 green = qint64(qint32(0x00FF00FFu));
    // Places the text at (160, 150) in size 32.
    const QString out = convert(m_black, QStringLiteral("textmark.mp4"), [&](CFFmpegTranscode& t) {
        t.SetTextWaterMarkFilter(0, "HELLO", "C:/windows/fonts/simsun.ttc", 32, green, 160, 150, 0, 16777215);
    });
    QVERIFY(!out.isEmpty());
    const Picture p = grabPicture(out);
    // Green must appear in the box right of and below the anchor, and nothing bright may appear in
    // the top-left area.
    QVERIFY(countBright(p, 160, 150, 320, 200, 1) > 50);
    QCOMPARE(countBright(p, 0, 0, 150, 140, 1), 0);
    // No bright red in the text box means the colour really is green, not white.
    QCOMPARE(countBright(p, 160, 150, 320, 200, 0), 0);
}

void TestFilters::subtitlesBurntIn_data()
{
    QTest::addColumn<QString>("subtitleName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("customStyle");
    QTest::addColumn<int>("channel");      // 0 red, 2 blue: the colour expected in the lower half
    // The subtitle spans 0–5 seconds, so the frame grabbed at 1 second always shows it.
    const QByteArray srt = "1\n00:00:00,000 --> 00:00:05,000\nWWWWWWWW\n";
    const QByteArray ass = "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
                           "Format: Name, Fontname, Fontsize, PrimaryColour, Alignment, MarginL, MarginR, MarginV\n"
                           "Style: Default,Sans,30,&H00FF0000,2,10,10,10\n\n[Events]\n"
                           "Format: Layer, Start, End, Style, Text\nDialogue: 0,0:00:00.00,0:00:05.00,Default,WWWWWWWW\n";
    // Without a custom style, the SRT row expects channel 1. The ASS row expects the blue of its
    // own style line.
    QTest::newRow("srt own style") << "a.srt" << srt << false << 1;
    QTest::newRow("srt custom red") << "b.srt" << srt << true << 0;
    // The comma, brackets, space and apostrophe in this name exercise path escaping in the
    // subtitle filter.
    QTest::newRow("ass own blue") << "c,[odd] name's.ass" << ass << false << 2;
    QTest::newRow("ssa custom red") << "d.ssa" << ass << true << 0;
}

void TestFilters::subtitlesBurntIn()
{
    QFETCH(QString, subtitleName);
    QFETCH(QByteArray, content);
    QFETCH(bool, customStyle);
    QFETCH(int, channel);
    const QString path = m_dir.filePath(subtitleName);
    QFile f(path);
    // The subtitle file is written fresh for each row, because rows use different names and
    // contents.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    // Red, opaque: red + green * 2^8 + blue * 2^16 + transparency * 2^24.
    const qint64 red = 0x000000FF;
    const QString out = convert(m_black, QStringLiteral("sub-%1.mp4").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')),
                                [&](CFFmpegTranscode& t) {
                                    // The custom-style flag decides whether the font, size and red
                                    // colour passed here replace the file's own style.
                                    t.SetSubtitleFilter(0, QFile::encodeName(path).constData(), "/tmp/", customStyle ? 1 : 0, "Sans", 24, red, 0, 10, 0, 0);
                                });
    QVERIFY(!out.isEmpty());
    const Picture p = grabPicture(out, 1.0);
    QVERIFY2(countBright(p, 0, 120, 320, 240, channel) > 40, qPrintable(QString::number(countBright(p, 0, 120, 320, 240, channel))));
    // Rows 0–99 must stay dark, which shows the subtitle is drawn near the bottom.
    QCOMPARE(countBright(p, 0, 0, 320, 100, channel), 0);
    if (channel == 0)
        QVERIFY(countBright(p, 0, 120, 320, 240, 1) < 10);
}

void TestFilters::amplifier_data()
{
    QTest::addColumn<int>("amplifier");
    // -200 only marks the silent row. Any value below -100 takes the silence branch.
    QTest::addColumn<double>("gainDb");   // relative to the unchanged level
    QTest::newRow("silent") << -100 << -200.0;
    // Halving the amplitude is about -6 dB and doubling it is about +6 dB, which is where -50 and
    // 100 map.
    QTest::newRow("half") << -50 << -6.0;
    QTest::newRow("double") << 100 << 6.0;
}

void TestFilters::amplifier()
{
    QFETCH(int, amplifier);
    QFETCH(double, gainDb);
    // Zero doubles as "not yet measured", so a reference peak of exactly 0 is measured again on
    // the next row.
    static double reference = 0;
    if (reference == 0) {
        const QString plain = convert(m_colour, QStringLiteral("amp-plain.mp4"), [](CFFmpegTranscode& t) { t.SetAudioFilter(0); });
        reference = peakLevel(plain);
    }
    const QString out = convert(m_colour, QStringLiteral("amp-%1.mp4").arg(amplifier), [=](CFFmpegTranscode& t) { t.SetAudioFilter(amplifier); });
    QVERIFY(!out.isEmpty());
    const double level = peakLevel(out);
    if (gainDb < -100)
        QVERIFY2(level < -80, qPrintable(QString::number(level)));
    else
        QVERIFY2(qAbs(level - (reference + gainDb)) < 1.5, qPrintable(QStringLiteral("%1 vs %2").arg(level).arg(reference)));
}

void TestFilters::awkwardPathsSurviveEscaping()
{
    // The directory name contains a quote, brackets, a comma, a semicolon, a colon and a
    // backslash.
    const QString dir = m_dir.filePath(QStringLiteral("it's [a], b; c:d\\e"));
    QVERIFY(QDir().mkpath(dir));
    const QString mark = dir + QStringLiteral("/mark's,1.png");
    // Relies on mark.png from imageWatermarkAppearsAtOffset, which QtTest runs earlier because
    // slots run in declaration order. The exists check lets a copy left from before still pass.
    QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("mark.png")), mark) || QFile::exists(mark));
    const QString text = QStringLiteral("100% it's: [ok], \\ done");
    const QString out = convert(m_black, QStringLiteral("escaped.mp4"), [&](CFFmpegTranscode& t) {
        t.SetImageWaterMarkFilter(0, QFile::encodeName(mark).constData(), 16, 16, 10, 10);
        // The text mixes %, a quote, a colon, brackets and a backslash. An empty font path is
        // passed.
        t.SetTextWaterMarkFilter(0, text.toUtf8().constData(), "", 20, qint64(qint32(0xFFFFFFFFu)), 10, 100, 0, 16777215);
    });
    QVERIFY(!out.isEmpty());
    // (15, 15) lies inside the 16x16 mark placed at (10, 10), so a red value proves the escaped
    // image path was read.
    QVERIFY(grabPicture(out).channel(15, 15, 0) > 200);
}

QTEST_GUILESS_MAIN(TestFilters)
#include "tst_filters.moc"
