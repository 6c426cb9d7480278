/*
 * Checks how the engine turns the user's 0 to 100 quality value and 1 to 5 speed step into each
 * encoder's own settings. The two table tests compare the quality mapping with
 * encoderHasQualityScale, and open real libavcodec encoders to read back their private options and
 * bit rate. Two direct tests inspect the option list that encoderOptions returns instead of
 * opening an encoder. The encoders named in optionsReachTheEncoder must be built into the linked
 * libavcodec for those rows to open.
 */
#include "engine/codecmap.h"
#include "engine/encoderoptions.h"
#include "engine/encodersetup.h"

#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

// The quality scale and the speed steps as each encoder receives them.
class TestEncoderOptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void qualityScale_data();
    void qualityScale();
    void optionsReachTheEncoder_data();
    void optionsReachTheEncoder();
    void svtAv1Options();
    void vp9TilesFollowTheWidth();
};

void TestEncoderOptions::qualityScale_data()
{
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("number");
    // The starting points meet at 60; each end of our scale is the encoder's sensible end.
    QTest::newRow("x264 start") << "libx264" << 60 << 23;
    // The three x264 rows lie on one line, 38 minus a quarter per point: 38 at 0, 23 at 60 and 13
    // at 100.
    QTest::newRow("x264 best") << "libx264" << 100 << 13;
    QTest::newRow("x264 worst") << "libx264" << 0 << 38;
    QTest::newRow("x264 by catalogue name") << "x264" << 60 << 23;
    QTest::newRow("x265 start") << "libx265" << 60 << 24;
    QTest::newRow("x265 best") << "libx265" << 100 << 14;
    QTest::newRow("VP9 start") << "libvpx-vp9" << 60 << 34;
    QTest::newRow("VP9 worst") << "libvpx-vp9" << 0 << 63;
    QTest::newRow("SVT-AV1 start") << "libsvtav1" << 60 << 32;
    QTest::newRow("SVT-AV1 best") << "libsvtav1" << 100 << 12;
    QTest::newRow("MPEG-4 start") << "mpeg4" << 60 << 5;
    QTest::newRow("MPEG-4 worst") << "mpeg4" << 0 << 11;
    // 150 is clamped to 100 first, so it gives the x264 best value, 13.
    QTest::newRow("out of range is clamped") << "libx264" << 150 << 13;
    // -1 marks an encoder without a scale, and qualityScale then expects encoderHasQualityScale to
    // return false.
    QTest::newRow("MPEG-2 has no scale") << "mpeg2video" << 60 << -1;
    QTest::newRow("WMV has no scale") << "wmv2" << 60 << -1;
}

void TestEncoderOptions::qualityScale()
{
    QFETCH(QString, encoder);
    QFETCH(int, quality);
    QFETCH(int, number);
    QCOMPARE(encoderQualityNumber(encoder, quality), number);
    QCOMPARE(encoderHasQualityScale(encoder), number >= 0);
}

void TestEncoderOptions::optionsReachTheEncoder_data()
{
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<int>("rateMode");
    QTest::addColumn<int>("speed");
    // option=value pairs read back from the opened encoder.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<qint64>("bitRate");
    // EncodeInfo carries the rate mode as an int, so the enum values are cast once here for every
    // row.
    const int quality = int(RateMode::Quality);
    const int bitrate = int(RateMode::Bitrate);
    // Speed runs from 1 (fastest) to 5 (smallest file); the "unset" row shows that 0 is treated as
    // the middle step, 3.
    QTest::newRow("x264 fastest") << "libx264" << quality << 1
                                  << QStringList{"preset=veryfast", "crf=23.000000"} << qint64(0);
    QTest::newRow("x264 middle") << "libx264" << quality << 3 << QStringList{"preset=fast", "crf=23.000000"}
                                 << qint64(0);
    // In bit-rate mode no crf is set, and the opened encoder's bit_rate carries the 1,000,000 from
    // EncodeInfo; in quality mode bit_rate reads 0.
    QTest::newRow("x264 smallest") << "libx264" << bitrate << 5 << QStringList{"preset=slow"}
                                   << qint64(1000000);
    QTest::newRow("x264 unset is the middle")
        << "libx264" << bitrate << 0 << QStringList{"preset=fast"} << qint64(1000000);
    QTest::newRow("x265 fastest") << "libx265" << quality << 1
                                  << QStringList{"preset=superfast", "crf=24.000000"} << qint64(0);
    QTest::newRow("x265 smallest") << "libx265" << bitrate << 5 << QStringList{"preset=slow"}
                                   << qint64(1000000);
    // libvpx's crf reads back as a whole number, while x264 and x265 print theirs with six
    // decimals.
    QTest::newRow("VP9 fastest") << "libvpx-vp9" << quality << 1
                                 << QStringList{"cpu-used=5", "deadline=good", "row-mt=true", "crf=34"}
                                 << qint64(0);
    QTest::newRow("VP9 smallest") << "libvpx-vp9" << bitrate << 5 << QStringList{"cpu-used=1", "row-mt=true"}
                                  << qint64(1000000);
    // VP8 keeps its bit rate as the ceiling of constant quality.
    QTest::newRow("VP8 middle") << "libvpx" << quality << 3
                                << QStringList{"cpu-used=3", "deadline=good", "crf=24"} << qint64(1000000);
}

void TestEncoderOptions::optionsReachTheEncoder()
{
    QFETCH(QString, encoder);
    QFETCH(int, rateMode);
    QFETCH(int, speed);
    QFETCH(QStringList, expected);
    QFETCH(qint64, bitRate);

    EncodeInfo info;
    info.rateMode = rateMode;
    info.quality = 60;
    info.speed = speed;
    // The bit rate is set for every row, so only rows whose mode or encoder keeps it should see it
    // in ctx->bit_rate.
    info.videoBitrate = 1000000;
    VideoTarget target;
    target.encoder = encoder;
    target.size = QSize(192, 108);
    target.pixelFormat = AV_PIX_FMT_YUV420P;
    QString error;
    const CodecContextPtr ctx = openVideoEncoder(target, info, false, 1, false, &error);
    QVERIFY2(ctx, qPrintable(error));
    // Only the listed options are checked; any other option the encoder sets is ignored.
    for (const QString& pair : expected) {
        const QByteArray key = pair.section(QLatin1Char('='), 0, 0).toLatin1();
        uint8_t* value = nullptr;
        // av_opt_get with no search flags reads the encoder's private option into a newly
        // allocated string and returns 0 on success. That string is freed once it has been copied
        // into a QString.
        QCOMPARE(av_opt_get(ctx->priv_data, key.constData(), 0, &value), 0);
        const QString got = QString::fromUtf8(reinterpret_cast<const char*>(value));
        av_free(value);
        // libvpx names its deadline by number (good = 1000000).
        const QString want = pair.section(QLatin1Char('='), 1);
        QVERIFY2(got == want || (key == "deadline" && got == QLatin1String("1000000")),
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(key), got)));
    }
    QCOMPARE(qint64(ctx->bit_rate), bitRate);
}

// SVT-AV1 cannot be closed before its first picture, so its options are read from the list.
void TestEncoderOptions::svtAv1Options()
{
    EncodeInfo info;
    info.rateMode = int(RateMode::Quality);
    info.quality = 60;
    info.speed = 1;
    using Options = QList<QPair<QByteArray, QByteArray>>;
    // The list is compared in order, so preset must come before crf; speed 1 maps to SVT-AV1
    // preset 12.
    QCOMPARE(encoderOptions(QStringLiteral("libsvtav1"), info, QSize(192, 108), {}),
             Options({{"preset", "12"}, {"crf", "32"}}));
    info.rateMode = int(RateMode::Bitrate);
    info.speed = 5;
    // Speed 5 maps to preset 4, and bit-rate mode adds no crf.
    QCOMPARE(encoderOptions(QStringLiteral("libsvtav1"), info, QSize(192, 108), {}),
             Options({{"preset", "4"}}));
}

void TestEncoderOptions::vp9TilesFollowTheWidth()
{
    EncodeInfo info;
    // Returns the tile-columns value that encoderOptions gives for a frame this wide and half as
    // high, or -1 when the option is absent. The info here is left default-constructed.
    const auto tiles = [&](int width) {
        for (const auto& [key, value] :
             encoderOptions(QStringLiteral("libvpx-vp9"), info, QSize(width, width / 2), {}))
            if (key == "tile-columns")
                return value.toInt();
        return -1;
    };
    // Tile columns grow with width: 0 at 320, 2 at 1280 and 1920, and 3 at 3840.
    QCOMPARE(tiles(320), 0);
    QCOMPARE(tiles(1280), 2);
    QCOMPARE(tiles(1920), 2);
    QCOMPARE(tiles(3840), 3);
    // x264 never gets tile-columns, even at a width where VP9 gets 2.
    for (const auto& option : encoderOptions(QStringLiteral("libx264"), info, QSize(1920, 1080), {}))
        QVERIFY(option.first != "tile-columns");
}

QTEST_GUILESS_MAIN(TestEncoderOptions)
#include "tst_encoderoptions.moc"
