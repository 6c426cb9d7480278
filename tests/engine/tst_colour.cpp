/*
 * Tests that colour survives a conversion through convertFile. HDR sources become BT.709 SDR that
 * looks like the SDR original, or stay 10-bit HDR with their mastering metadata where the row
 * allows it. Matrix and range follow the output size and format, and deep sources are dithered to
 * 8 bits. Each slot builds its own source with the ffmpeg tool inside one temporary directory,
 * converts it, then checks the result in up to three ways: stream tags via probe, ffprobe side
 * data, and decoded pixels measured by the helpers in the anonymous namespace. initTestCase must
 * run first, because most slots read the bars files it makes.
 */
#include "engine/colourplan.h"
#include "engine/ffmpegtranscode.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/engine/transcodehelpers.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace MediaFixtures;

namespace {

// x265 parameter strings that tag the stream as BT.2020 with PQ or HLG transfer; hdrBars and the
// ramp append them after "log-level=error:".
const QString PqTags = QStringLiteral("colorprim=bt2020:transfer=smpte2084:colormatrix=bt2020nc");
const QString HlgTags = QStringLiteral("colorprim=bt2020:transfer=arib-std-b67:colormatrix=bt2020nc");
// A 1000 cd/m² mastering display and content that reaches it.
const QString Mastering = QStringLiteral(
    ":master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,50):max-cll=1000,400");

// Mean HSV saturation and mean BT.709 luma (0..255) of a picture.
struct Look
{
    // Running sums while lookOf loops, then divided into means; a pure black pixel adds 0
    // saturation rather than dividing by zero.
    double saturation = 0;
    double brightness = 0;
};

// Walks the packed RGB bytes three at a time; a trailing partial pixel is ignored because the
// division truncates.
Look lookOf(const Picture& picture)
{
    Look look;
    const qsizetype pixels = picture.rgb.size() / 3;
    const auto* p = reinterpret_cast<const uchar*>(picture.rgb.constData());
    for (qsizetype i = 0; i < pixels; ++i, p += 3) {
        const int top = std::max({p[0], p[1], p[2]});
        const int bottom = std::min({p[0], p[1], p[2]});
        look.saturation += top ? double(top - bottom) / top : 0;
        // Rec. 709 luma weights applied straight to the 8-bit gamma values, so the result stays on
        // the 0..255 scale.
        look.brightness += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    }
    // Dividing by at least 1 makes an empty picture give a Look of 0, 0 instead of NaN.
    look.saturation /= std::max<qsizetype>(1, pixels);
    look.brightness /= std::max<qsizetype>(1, pixels);
    return look;
}

// Mean colour of a square around (x, y).
QVector<double> patch(const Picture& picture, int x, int y, int half = 4)
{
    // Averages each channel over a (2*half+1)² block; with the default half of 4 that is 81
    // pixels.
    QVector<double> sum(3, 0.0);
    int n = 0;
    for (int yy = y - half; yy <= y + half; ++yy) {
        for (int xx = x - half; xx <= x + half; ++xx, ++n) {
            for (int c = 0; c < 3; ++c)
                sum[c] += picture.channel(xx, yy, c);
        }
    }
    for (double& v : sum)
        v /= n;
    return sum;
}

// CIE 1976 colour difference of two sRGB colours.
double deltaE(const QVector<double>& a, const QVector<double>& b)
{
    // Converts one 0..255 sRGB colour to CIELAB: it linearises each channel, maps to XYZ with the
    // sRGB matrix, divides by the D65 white point (0.9505, 1, 1.089), then applies the Lab cube
    // root with its linear segment near black.
    const auto lab = [](const QVector<double>& rgb) {
        double lin[3];
        for (int c = 0; c < 3; ++c) {
            const double v = rgb[c] / 255.0;
            lin[c] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        const double xyz[3] = {(0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.9505,
                               0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2],
                               (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.089};
        double f[3];
        for (int c = 0; c < 3; ++c)
            f[c] = xyz[c] > 0.008856 ? std::cbrt(xyz[c]) : 7.787 * xyz[c] + 16.0 / 116;
        return std::array<double, 3>{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
    };
    const auto la = lab(a);
    const auto lb = lab(b);
    // Plain Euclidean distance in Lab (CIE76); matrixAndRangeFollowTheOutput treats anything under
    // 4 as the same colour.
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Centres of the red and green bars in the top part of a bars picture.
QList<QPoint> barCentres(const Picture& picture)
{
    QList<QPoint> centres;
    // Samples the row a quarter of the way down, which crosses the upper row of bars.
    const int y = picture.height / 4;
    const auto find = [&](auto isIt) {
        int first = -1, last = -1;
        for (int x = 0; x < picture.width; ++x) {
            if (isIt(picture.channel(x, y, 0), picture.channel(x, y, 1), picture.channel(x, y, 2))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // The centre is the midpoint of the first and last matching pixel. If none match, x is (-1
        // + -1) / 2 = -1 and y is -1, which the caller rejects.
        return QPoint((first + last) / 2, first < 0 ? -1 : y);
    };
    // Red first, then green; a channel above 120 with the other two under 60 counts as that bar.
    centres << find([](int r, int g, int b) { return r > 120 && g < 60 && b < 60; })
            << find([](int r, int g, int b) { return g > 120 && r < 60 && b < 60; });
    return centres;
}

// The luma plane of the first picture, as stored.
QByteArray lumaPlane(const QString& file, int width, int height)
{
    QByteArray out;
    // Decodes one frame to raw planar yuv420p on stdout; the Y plane comes first, so its first
    // width*height bytes are the luma.
    TestEnv::runTool(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                      QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
                      QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                      QStringLiteral("-")},
                     &out);
    return out.left(width * height);
}

// Side data of the first picture, as ffprobe names it.
// The HDR side data of the video, where the codec carries it in the first
// frame (HEVC) and where the container holds it for the stream (AV1, VP9).
QString hdrSideData(const QString& file)
{
    QByteArray out;
    // Reads only the first frame ("%+#1") plus the stream headers, so the text holds both
    // per-frame side data and per-stream side data.
    TestEnv::runTool(QStringLiteral("ffprobe"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                      QStringLiteral("v"), QStringLiteral("-read_intervals"), QStringLiteral("%+#1"),
                      QStringLiteral("-show_frames"), QStringLiteral("-show_streams"), file},
                     &out);
    return QString::fromUtf8(out);
}

// The largest mastering luminance named in ffprobe's text, in cd/m²; the
// containers write it as different fractions.
double masteringPeak(const QString& sideData)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("max_luminance=(\\d+)/(\\d+)")).match(sideData);
    // Divides the matched numerator by its denominator; "1000/1" and "10000000/10000" both give
    // 1000. No match, or a zero denominator, gives 0.
    return m.hasMatch() && m.captured(2).toDouble() > 0 ? m.captured(1).toDouble() / m.captured(2).toDouble() : 0;
}

QString tags(const ProbedStream* s)
{
    // Joins primaries, transfer, matrix and range as "a/b/c/d" so one comparison checks all four;
    // a null stream gives an empty string.
    return s ? QStringList{s->primaries, s->transfer, s->matrix, s->range}.join(QLatin1Char('/')) : QString();
}

} // namespace

// Colours survive a conversion: HDR becomes SDR that looks like the SDR
// original, or stays HDR where the output can hold it; matrices and ranges
// are converted between sizes and formats; every output states its colours.
class TestColour : public QObject
{
    Q_OBJECT

private:
    // Holds every generated input and output; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_bars;     // 1280x720 SMPTE bars, BT.709 SDR
    QString m_bars1080; // the same at 1920x1080

    // Converts input into a file named name in the temporary directory; setup can adjust the
    // CFFmpegTranscode before it runs.
    QString run(const QString& input, const QString& name, const EncodeInfo& info,
                const std::function<void(CFFmpegTranscode&)>& setup = {})
    {
        const QString out = m_dir.filePath(name);
        QString error;
        // Any result other than 2 is logged with its error text and turned into an empty path, so
        // callers' QVERIFY(!out.isEmpty()) catches it.
        if (convertFile(input, out, info, setup, &error) != 2) {
            qWarning("conversion failed = [%s]", qPrintable(error));
            return {};
        }
        return out;
    }

    QString ffmpeg(const QString& name, const QStringList& args)
    {
        const QString out = m_dir.filePath(name);
        // -y lets a rerun overwrite an existing file; the output path is always the last argument.
        QStringList all = {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")};
        all << args << out;
        return TestEnv::runTool(QStringLiteral("ffmpeg"), all) ? out : QString();
    }

    // The bars made HDR the way the ffmpeg program does it.
    QString hdrBars(const QString& name, const QString& transfer, const QString& x265Params)
    {
        // zscale reinterprets the BT.709 bars as BT.2020 with the given HDR transfer at a nominal
        // 100 cd/m² peak, then libx265 encodes 10-bit at CRF 12. The x265 parameters write the
        // colour tags, and the mastering values when given, into the stream.
        return ffmpeg(
            name,
            {QStringLiteral("-i"), m_bars, QStringLiteral("-vf"),
             QStringLiteral(
                 "zscale=tin=bt709:min=bt709:pin=bt709:t=%1:p=bt2020:m=bt2020nc:npl=100,format=yuv420p10le")
                 .arg(transfer),
             QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-crf"), QStringLiteral("12"),
             QStringLiteral("-x265-params"), QStringLiteral("log-level=error:") + x265Params});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Arguments shared by both bar sources: 8-bit 4:2:0, tagged BT.709 in all three colour
        // fields, libx264 at CRF 10.
        const QStringList sdr = {QStringLiteral("-vf"),
                                 QStringLiteral("format=yuv420p"),
                                 QStringLiteral("-color_primaries"),
                                 QStringLiteral("bt709"),
                                 QStringLiteral("-color_trc"),
                                 QStringLiteral("bt709"),
                                 QStringLiteral("-colorspace"),
                                 QStringLiteral("bt709"),
                                 QStringLiteral("-c:v"),
                                 QStringLiteral("libx264"),
                                 QStringLiteral("-crf"),
                                 QStringLiteral("10")};
        // 0.4 s at 25 fps is ten frames, enough for the 0.1 and 0.2 s grabs the tests take.
        m_bars = ffmpeg(QStringLiteral("bars.mp4"),
                        QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                    QStringLiteral("smptehdbars=size=1280x720:rate=25:duration=0.4")} +
                            sdr);
        m_bars1080 = ffmpeg(QStringLiteral("bars1080.mp4"),
                            QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                        QStringLiteral("smptehdbars=size=1920x1080:rate=25:duration=0.4")} +
                                sdr);
        QVERIFY(!m_bars.isEmpty() && !m_bars1080.isEmpty());
    }

    void hdrBecomesSdr_data()
    {
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<QString>("params");
        // Each row pairs a zscale transfer name with x265 tags that name the same transfer; the
        // data tag also names the generated files.
        QTest::newRow("PQ") << "smpte2084" << PqTags;
        QTest::newRow("PQ with mastering metadata") << "smpte2084" << PqTags + Mastering;
        QTest::newRow("HLG") << "arib-std-b67" << HlgTags;
        QTest::newRow("HLG with mastering metadata") << "arib-std-b67" << HlgTags + Mastering;
    }

    void hdrBecomesSdr()
    {
        QFETCH(QString, transfer);
        QFETCH(QString, params);
        const QString hdr =
            hdrBars(QStringLiteral("bars-%1.mp4").arg(QTest::currentDataTag()), transfer, params);
        QVERIFY(!hdr.isEmpty());
        EncodeInfo info = makeEncodeInfo("h264", "");
        info.videoBitrate = 4000000;
        // The bitrate is set explicitly so compression loss stays small next to the saturation and
        // brightness tolerances below.
        const QString out = run(hdr, QStringLiteral("sdr-%1.mp4").arg(QTest::currentDataTag()), info);
        QVERIFY(!out.isEmpty());
        const Probed probed = probe(out);
        // The SDR output must be fully tagged BT.709, limited range, 8-bit 4:2:0.
        QCOMPARE(tags(probed.video()), QStringLiteral("bt709/bt709/bt709/tv"));
        QCOMPARE(probed.video()->pixelFormat, QStringLiteral("yuv420p"));

        // All three pictures are taken at 0.2 s. The HDR one that was not converted appears only
        // in the log, as a baseline for the converted figures.
        const Look original = lookOf(grabPicture(m_bars, 0.2));
        const Look before = lookOf(grabPicture(hdr, 0.2));
        const Look after = lookOf(grabPicture(out, 0.2));
        qInfo("saturation %.0f %% (unconverted %.0f %%), brightness %.0f %% (unconverted %.0f %%)",
              100 * after.saturation / original.saturation, 100 * before.saturation / original.saturation,
              100 * after.brightness / original.brightness, 100 * before.brightness / original.brightness);
        // Saturation may lose at most 10 % and mean brightness may move at most 12 % either way
        // from the SDR original.
        QVERIFY(after.saturation >= 0.9 * original.saturation);
        QVERIFY(std::abs(after.brightness / original.brightness - 1) <= 0.12);
    }

    void withoutZscaleTheConversionGoesOn()
    {
        // A libavfilter built without zscale cannot tone-map: the log says so
        // and the picture is converted as it is rather than failing.
        const QString hdr = hdrBars(QStringLiteral("bars-nozscale.mp4"), QStringLiteral("smpte2084"), PqTags);
        QVERIFY(!hdr.isEmpty());
        // The lookup reports every filter except zscale as present.
        setFilterLookup([](const char* name) { return qstrcmp(name, "zscale") != 0; });
        // QTest fails the slot if this debug line is never logged, so the fallback path must be
        // taken and announced.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^tone mapping = \\[not available")));
        EncodeInfo info = makeEncodeInfo("h264", "");
        const QString out = run(hdr, QStringLiteral("nozscale.mp4"), info);
        // The lookup is reset before the first QVERIFY, because a failing QVERIFY returns at once
        // and would leave zscale hidden for later slots.
        setFilterLookup({});
        QVERIFY(!out.isEmpty());
        QCOMPARE(probe(out).video()->pixelFormat, QStringLiteral("yuv420p"));
    }

    void highlightsRollOff()
    {
        // 16 grey steps evenly spaced in PQ from black to 1000 cd/m².
        const QString ramp = ffmpeg(
            QStringLiteral("ramp.mp4"),
            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("nullsrc=size=1280x128:rate=25:duration=0.2,format=yuv420p10le,geq=lum='64+floor("
                            "X*16/W)*658.6/15':cb=512:cr=512"),
             QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-crf"), QStringLiteral("4"),
             QStringLiteral("-x265-params"), QStringLiteral("log-level=error:") + PqTags + Mastering});
        QVERIFY(!ramp.isEmpty());
        EncodeInfo info = makeEncodeInfo("h264", "");
        info.videoBitrate = 4000000;
        const QString out = run(ramp, QStringLiteral("ramp-sdr.mp4"), info);
        QVERIFY(!out.isEmpty());
        const Picture picture = grabPicture(out, 0.1);
        QList<double> steps;
        for (int i = 0; i < 16; ++i)
            steps << patch(picture, i * 80 + 40, 64, 8)[1];
        qInfo() << "top steps" << steps.mid(11);
        // The brightest step must reach near white while the middle one stays well below it, so
        // the curve neither clips early nor lifts everything.
        QVERIFY2(steps[15] > 240, "the brightest step reaches white");
        QVERIFY2(steps[8] < 200, "mid greys are not lifted to white");
        // Each of the top four steps must be at least 1.5 levels above the one below, so
        // highlights roll off instead of flattening into one value.
        for (int i = 12; i < 16; ++i)
            QVERIFY2(steps[i] >= steps[i - 1] + 1.5,
                     qPrintable(QStringLiteral("step %1 stands out from the one below").arg(i)));
    }

    void keepsHdr_data()
    {
        QTest::addColumn<QByteArray>("encoder");
        QTest::addColumn<bool>("sdrOnly");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expectedTags");
        QTest::addColumn<QString>("expectedFormat");
        QTest::addColumn<QString>("extension");
        const QByteArray hevc("hevc");
        // Columns: the encoder, whether SDR was asked for, the output width (0 keeps the source
        // size, height is width*9/16), the expected four tags, the expected pixel format and the
        // container extension.
        QTest::newRow("keep original size") << hevc << false << 0 << "bt2020/smpte2084/bt2020nc/tv"
                                            << "yuv420p10le"
                                            << "mkv";
        QTest::newRow("asked for SDR") << hevc << true << 0 << "bt709/bt709/bt709/tv"
                                       << "yuv420p"
                                       << "mkv";
        QTest::newRow("another size") << hevc << false << 640 << "bt709/bt709/smpte170m/tv"
                                      << "yuv420p"
                                      << "mkv";
        // The MP4 HEVC row at constant quality, its size filled in from the source as the panel does.
        QTest::newRow("MP4 HEVC, the source's own size") << hevc << false << 1280 << "bt2020/smpte2084/bt2020nc/tv"
                                                         << "yuv420p10le"
                                                         << "mp4";
        // AV1 and VP9 carry the mastering data in the container.
        QTest::newRow("MKV AV1") << QByteArray("libsvtav1") << false << 0 << "bt2020/smpte2084/bt2020nc/tv"
                                 << "yuv420p10le"
                                 << "mkv";
        QTest::newRow("WebM VP9") << QByteArray("libvpx-vp9") << false << 0 << "bt2020/smpte2084/bt2020nc/tv"
                                  << "yuv420p10le"
                                  << "webm";
    }

    void keepsHdr()
    {
        QFETCH(QByteArray, encoder);
        QFETCH(bool, sdrOnly);
        QFETCH(int, width);
        QFETCH(QString, expectedTags);
        QFETCH(QString, expectedFormat);
        QFETCH(QString, extension);
        // Static, so the HDR source is built once, on the first row, and reused by the rows after
        // it.
        static const QString hdr =
            hdrBars(QStringLiteral("bars-keep.mp4"), QStringLiteral("smpte2084"), PqTags + Mastering);
        QVERIFY(!hdr.isEmpty());
        EncodeInfo info = makeEncodeInfo(encoder.constData(), "", width, width * 9 / 16);
        info.sdrOnly = sdrOnly;
        // Constant quality at 60, so no row depends on a bitrate.
        info.rateMode = int(RateMode::Quality);
        info.quality = 60;
        const QString out = run(
            hdr, QStringLiteral("hdr-%1.%2").arg(QString::fromLatin1(QTest::currentDataTag()), extension),
            info);
        QVERIFY(!out.isEmpty());
        const Probed probed = probe(out);
        QCOMPARE(tags(probed.video()), expectedTags);
        QCOMPARE(probed.video()->pixelFormat, expectedFormat);
        const QString sideData = hdrSideData(out);
        // A 10-bit output must carry the source's mastering peak of 1000 cd/m² and its content
        // light levels of 1000 and 400; an 8-bit output must carry no mastering data.
        if (expectedFormat == QLatin1String("yuv420p10le")) {
            QVERIFY(sideData.contains(QLatin1String("Mastering display metadata")));
            QCOMPARE(masteringPeak(sideData), 1000.0);
            QVERIFY(sideData.contains(QLatin1String("max_content=1000")));
            QVERIFY(sideData.contains(QLatin1String("max_average=400")));
        } else {
            QVERIFY(!sideData.contains(QLatin1String("Mastering display metadata")));
        }
    }

    void matrixAndRangeFollowTheOutput_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("dvd");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("expectedTags");
        QTest::addColumn<QString>("expectedRange");
        // Columns: which input to build, whether to compare against the input itself or against an
        // ffmpeg BT.601 DVD encode, the DVD flag, the output size (empty keeps the source size),
        // the expected primaries/transfer/matrix, and the expected range.
        QTest::newRow("1080p into the DVD profile")
            << "bars1080"
            << "ffmpeg-bt601" << true << QSize() << "bt709/bt709/bt470bg"
            << "tv";
        QTest::newRow("720p into a 320x240 device row")
            << "bars"
            << "source" << false << QSize(320, 240) << "bt709/bt709/smpte170m"
            << "tv";
        QTest::newRow("SD into HD") << "bars-sd"
                                    << "source" << false << QSize(960, 720) << "bt709/bt709/bt709"
                                    << "tv";
        QTest::newRow("full-range MJPEG") << "mjpeg"
                                          << "source" << false << QSize() << "smpte170m/bt709/smpte170m"
                                          << "tv";
        // A damaged stream's primaries byte the library has no name for counts as not given.
        QTest::newRow("primaries of no known kind") << "unnamed-primaries"
                                                    << "source" << false << QSize() << "smpte170m/bt709/smpte170m"
                                                    << "tv";
    }

    void matrixAndRangeFollowTheOutput()
    {
        QFETCH(QString, source);
        QFETCH(QString, reference);
        QFETCH(bool, dvd);
        QFETCH(QSize, size);
        QFETCH(QString, expectedTags);
        QFETCH(QString, expectedRange);
        // bars1080 and bars reuse files from initTestCase; the other sources are built on demand
        // and replace this default.
        QString input = source == QLatin1String("bars1080") ? m_bars1080 : m_bars;
        if (source == QLatin1String("bars-sd")) {
            input = ffmpeg(QStringLiteral("bars-sd.mp4"),
                           {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                            QStringLiteral("smptebars=size=640x480:rate=25:duration=0.4"),
                            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:v"),
                            QStringLiteral("libx264"), QStringLiteral("-crf"), QStringLiteral("10")});
        } else if (source == QLatin1String("unnamed-primaries")) {
            // The h264_metadata filter rewrites the primaries code in the bitstream to 205 while
            // keeping transfer and matrix at 1.
            input = ffmpeg(QStringLiteral("bars-primaries-205.mp4"),
                           {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                            QStringLiteral("smptebars=size=640x480:rate=25:duration=0.4"),
                            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:v"),
                            QStringLiteral("libx264"), QStringLiteral("-crf"), QStringLiteral("10"),
                            QStringLiteral("-bsf:v"),
                            QStringLiteral("h264_metadata=colour_primaries=205:transfer_characteristics=1:"
                                           "matrix_coefficients=1")});
        } else if (source == QLatin1String("mjpeg")) {
            // yuvj420p makes the MJPEG source full range, while the row expects a limited-range
            // output.
            input = ffmpeg(QStringLiteral("bars-mjpeg.avi"),
                           {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                            QStringLiteral("smptebars=size=640x480:rate=25:duration=0.4"),
                            QStringLiteral("-pix_fmt"), QStringLiteral("yuvj420p"), QStringLiteral("-c:v"),
                            QStringLiteral("mjpeg"), QStringLiteral("-q:v"), QStringLiteral("2")});
        }
        QVERIFY(!input.isEmpty());
        EncodeInfo info =
            dvd ? makeEncodeInfo("mpeg2video", "") : makeEncodeInfo("h264", "", size.width(), size.height());
        info.dvd = dvd;
        info.videoBitrate = 6000000;
        const QString out = run(
            input,
            QStringLiteral("matrix-%1%2").arg(source, dvd ? QStringLiteral(".mpg") : QStringLiteral(".mp4")),
            info);
        QVERIFY(!out.isEmpty());
        const Probed probed = probe(out);
        // Only the first three tags are compared here; the range is checked on its own next.
        QCOMPARE(tags(probed.video()).section(QLatin1Char('/'), 0, 2), expectedTags);
        QCOMPARE(probed.video()->range, expectedRange);

        Picture expected = decodePictureAt(input, 0.1);
        // For the DVD row the reference is an independent 720x576 BT.601 encode of the same input,
        // so the colours are judged against a known-good conversion.
        if (reference == QLatin1String("ffmpeg-bt601")) {
            const QString made =
                ffmpeg(QStringLiteral("reference.mpg"),
                       {QStringLiteral("-i"), input, QStringLiteral("-vf"),
                        QStringLiteral("scale=720:576:out_color_matrix=bt601"), QStringLiteral("-colorspace"),
                        QStringLiteral("bt470bg"), QStringLiteral("-c:v"), QStringLiteral("mpeg2video"),
                        QStringLiteral("-q:v"), QStringLiteral("2")});
            QVERIFY(!made.isEmpty());
            expected = decodePictureAt(made, 0.1);
        }
        const Picture written = decodePictureAt(out, 0.1);
        const QList<QPoint> wanted = barCentres(expected);
        for (const QPoint& at : wanted) {
            QVERIFY(at.y() >= 0);
            // Bar centres are scaled to the output size. A centre at x = 640 in a 1280-wide
            // picture is read at x = 160 in a 320-wide output.
            const QPoint there(at.x() * written.width / expected.width,
                               at.y() * written.height / expected.height);
            const double difference =
                deltaE(patch(expected, at.x(), at.y()), patch(written, there.x(), there.y()));
            qInfo("bar at %d: delta E %.1f", at.x(), difference);
            QVERIFY2(difference < 4, qPrintable(QString::number(difference)));
        }
    }

    void deepSourcesAreDithered()
    {
        // Each 10-bit code spans 8 pixels, so an 8-bit level spans 32 when cut off.
        const QString gradient =
            ffmpeg(QStringLiteral("gradient.mkv"),
                   {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("nullsrc=size=1024x64:rate=25:duration=0.2,format=yuv420p10le,geq=lum='"
                                   "256+X/8':cb=512:cr=512"),
                    QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-x265-params"),
                    QStringLiteral("log-level=error:lossless=1")});
        QVERIFY(!gradient.isEmpty());
        EncodeInfo info = makeEncodeInfo("h264", "");
        info.videoBitrate = 8000000;
        const QString out = run(gradient, QStringLiteral("gradient-8bit.mkv"), info);
        QVERIFY(!out.isEmpty());
        QCOMPARE(probe(out).video()->pixelFormat, QStringLiteral("yuv420p"));
        const QByteArray luma = lumaPlane(out, 1024, 64);
        QCOMPARE(luma.size(), 1024 * 64);
        int longest = 0;
        // Scans six rows, 8 to 48 in steps of 8, for the longest horizontal run of identical 8-bit
        // luma values.
        for (int row = 8; row < 56; row += 8) {
            int run = 1;
            for (int x = 1; x < 1024; ++x) {
                run = luma[row * 1024 + x] == luma[row * 1024 + x - 1] ? run + 1 : 1;
                longest = std::max(longest, run);
            }
        }
        // Truncation would give runs of about 32 pixels; at most 12 shows dither is breaking the
        // bands up.
        QVERIFY2(longest <= 12, qPrintable(QStringLiteral("a band of %1 pixels").arg(longest)));

        // A player that takes only 8 bits gets 8 bits.
        const QString device =
            run(gradient, QStringLiteral("gradient-device.mp4"), makeEncodeInfo("h264", ""),
                [](CFFmpegTranscode& t) { t.SetDeviceProfile("1800"); });
        QVERIFY(!device.isEmpty());
        QCOMPARE(probe(device).video()->pixelFormat, QStringLiteral("yuv420p"));
        QVERIFY(!probe(device).video()->profile.contains(QLatin1String("10")));
    }
};

// Builds a main that runs TestColour without a GUI application object.
QTEST_GUILESS_MAIN(TestColour)
#include "tst_colour.moc"
