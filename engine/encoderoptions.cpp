#include "engine/encoderoptions.h"

#include "engine/codecmap.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace {

struct EncoderTraits
{
    const char* encoder;
    QualityScale quality;
    // What each speed step, fastest first, sets: a preset name or a number.
    const char* speedOption;
    const char* speedSteps[MaxSpeed];
};

// The scales meet at 60 on each encoder's starting point (x264 CRF 23,
// x265 CRF 24, VP9 CRF 34, SVT-AV1 CRF 32, MPEG-4 quantiser 5), the x264 and
// VP9 ones set by bench/handbrake_compare.py (CRF 21 and 32 made larger files
// than needed); the speed steps
// run from a quick draft to what is still worth the wait.
const EncoderTraits kTraits[] = {
    {"libx264", {"crf", 13, 38}, "preset", {"veryfast", "faster", "fast", "medium", "slow"}},
    {"libx265", {"crf", 14, 39}, "preset", {"superfast", "veryfast", "fast", "medium", "slow"}},
    {"libvpx-vp9", {"crf", 14, 63}, "cpu-used", {"5", "4", "3", "2", "1"}},
    {"libvpx", {"crf", 4, 54}, "cpu-used", {"5", "4", "3", "2", "1"}},
    {"libsvtav1", {"crf", 12, 62}, "preset", {"12", "10", "8", "6", "4"}},
    {"mpeg4", {"qscale", 1, 11}, nullptr, {}},
};

// Catalogue names ("x264", "vp9") count as the encoder they stand for.
const EncoderTraits* traitsOf(const QString& encoder)
{
    const EncoderChoice choice = mapVideoEncoder(encoder.trimmed(), QString());
    const QByteArray name = (choice.encoder.isEmpty() ? encoder.trimmed() : choice.encoder).toLatin1();
    for (const EncoderTraits& t : kTraits) {
        if (name == t.encoder)
            return &t;
    }
    return nullptr;
}

bool isVpx(const QString& encoder)
{
    return encoder == QLatin1String("libvpx") || encoder == QLatin1String("libvpx-vp9");
}

// A path inside an x265 parameter list, where ':' and '=' separate.
QString escapedParam(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char(':'), QLatin1String("\\:"));
    value.replace(QLatin1Char('='), QLatin1String("\\="));
    return value;
}

// libvpx takes the first pass's statistics (saveFirstPass) from memory; it
// copies them when it opens, so openVideoEncoder frees them then.
void setVpxPass(AVCodecContext* ctx, int pass, const QString& passLog)
{
    ctx->flags |= pass == 1 ? AV_CODEC_FLAG_PASS1 : AV_CODEC_FLAG_PASS2;
    QFile file(passLog);
    if (pass == 2 && file.open(QIODevice::ReadOnly))
        ctx->stats_in = av_strdup(file.readAll().constData());
}

} // namespace

QualityScale qualityScaleFor(const QString& encoder)
{
    const EncoderTraits* t = traitsOf(encoder);
    return t ? t->quality : QualityScale();
}

bool encoderHasQualityScale(const QString& encoder)
{
    return qualityScaleFor(encoder).option != nullptr;
}

int encoderQualityNumber(const QString& encoder, int quality)
{
    const QualityScale scale = qualityScaleFor(encoder);
    if (!scale.option)
        return -1;
    const int q = std::clamp(quality, 0, 100);
    return int(std::lround(scale.best + (scale.worst - scale.best) * (100 - q) / 100.0));
}

QString encoderQualityName(const QString& encoder)
{
    const QualityScale scale = qualityScaleFor(encoder);
    if (!scale.option)
        return QString();
    return qstrcmp(scale.option, "crf") == 0 ? QStringLiteral("CRF") : QStringLiteral("Q");
}

bool encoderHasTwoPass(const QString& encoder)
{
    // SVT-AV1 can take two passes, but FFmpeg 5.1 hands its statistics neither out nor in.
    return encoder == QLatin1String("libx264") || encoder == QLatin1String("libx265") ||
           encoder == QLatin1String("libvpx-vp9");
}

bool saveFirstPass(const AVCodecContext* encoder, const QString& passLog, QString* error)
{
    // libvpx leaves its statistics in memory, as text, once it is flushed.
    if (!(encoder->flags & AV_CODEC_FLAG_PASS1) || !encoder->stats_out || passLog.isEmpty())
        return true;
    QFile file(passLog);
    if (file.open(QIODevice::WriteOnly) && file.write(encoder->stats_out) >= 0 && file.flush())
        return true;
    *error = QStringLiteral("cannot write [%1]: %2").arg(passLog, file.errorString());
    return false;
}

QList<QPair<QByteArray, QByteArray>> encoderOptions(const QString& encoder, const EncodeInfo& info,
                                                    QSize size, const QString& passLog)
{
    QList<QPair<QByteArray, QByteArray>> options;
    const auto add = [&options](const QByteArray& key, const QByteArray& value) {
        options.append({key, value});
    };
    const EncoderTraits* t = traitsOf(encoder);
    if (!t)
        return options;
    const int step = info.speed >= MinSpeed && info.speed <= MaxSpeed ? info.speed : DefaultSpeed;
    if (t->speedOption)
        add(t->speedOption, t->speedSteps[step - 1]);
    if (isVpx(encoder)) {
        add("deadline", "good");
        if (encoder == QLatin1String("libvpx-vp9")) {
            // Columns at least 256 pixels wide, so every thread has a share of a row.
            int columns = 0;
            while (columns < 6 && (256 << (columns + 1)) <= size.width())
                ++columns;
            add("row-mt", "1");
            add("tile-columns", QByteArray::number(columns));
        }
    }
    const RateMode mode = static_cast<RateMode>(info.rateMode);
    if (mode == RateMode::Quality && qstrcmp(t->quality.option, "crf") == 0)
        add("crf", QByteArray::number(encoderQualityNumber(encoder, info.quality)));
    if (mode == RateMode::TargetSize && info.pass > 0 && encoder == QLatin1String("libx264"))
        add("stats", QFile::encodeName(passLog));
    return options;
}

void applyRateAndSpeed(AVCodecContext* ctx, const QString& encoder, const EncodeInfo& info,
                       const QString& passLog, const QString& params)
{
    const RateMode mode = static_cast<RateMode>(info.rateMode);
    const QualityScale scale = qualityScaleFor(encoder);
    for (const auto& [key, value] : encoderOptions(encoder, info, QSize(ctx->width, ctx->height), passLog)) {
        if (av_opt_set(ctx->priv_data, key.constData(), value.constData(), 0) < 0)
            qDebug("encoder option not taken = [%s=%s] by [%s]", key.constData(), value.constData(),
                   qPrintable(encoder));
    }
    QStringList x265Params;
    if (!params.isEmpty())
        x265Params << params;
    if (mode == RateMode::Quality && scale.option) {
        const int number = encoderQualityNumber(encoder, info.quality);
        if (qstrcmp(scale.option, "qscale") == 0) {
            // A fixed quantiser: the rate control may pick no other.
            ctx->qmin = number;
            ctx->qmax = number;
        } else if (encoder != QLatin1String("libvpx")) {
            // VP8 keeps its bit rate as the ceiling of its constant-quality mode.
            ctx->bit_rate = 0;
        }
        qDebug("constant quality = [%d -> %s %d] for [%s]", info.quality,
               qPrintable(encoderQualityName(encoder)), number, qPrintable(encoder));
    }
    if (mode == RateMode::TargetSize && info.pass > 0) {
        if (encoder == QLatin1String("libx264"))
            ctx->flags |= info.pass == 1 ? AV_CODEC_FLAG_PASS1 : AV_CODEC_FLAG_PASS2;
        else if (encoder == QLatin1String("libx265"))
            x265Params << QStringLiteral("pass=%1:stats=%2").arg(info.pass).arg(escapedParam(passLog));
        else if (encoder == QLatin1String("libvpx-vp9"))
            setVpxPass(ctx, info.pass, passLog);
    }
    if (!x265Params.isEmpty())
        av_opt_set(ctx->priv_data, "x265-params", x265Params.join(QLatin1Char(':')).toUtf8().constData(), 0);
}
