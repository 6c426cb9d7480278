#pragma once

#include "engine/encodeinfo.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

struct AVCodecContext;

// The middle of the five speed steps, where a profile says nothing.
constexpr int DefaultSpeed = 3;
constexpr int MinSpeed = 1;
constexpr int MaxSpeed = 5;

// How one encoder expresses constant quality: its own number, best to worst.
struct QualityScale
{
    const char* option = nullptr; // "crf", or "qscale" (MPEG-4: fixed quantiser)
    int best = 0;                 // the encoder's number at 100 on our scale
    int worst = 0;                // ... and at 0
};

// The encoder's constant-quality scale; option is null for encoders without one.
QualityScale qualityScaleFor(const QString& encoder);
bool encoderHasQualityScale(const QString& encoder);
// The encoder's own number for `quality` (0..100, 100 best); -1 without a scale.
int encoderQualityNumber(const QString& encoder, int quality);
// How the encoder names its number ("CRF", "quantiser"), for showing it.
QString encoderQualityName(const QString& encoder);
// Whether a two-pass encode is run for a target file size.
bool encoderHasTwoPass(const QString& encoder);
// Writes the statistics a flushed first-pass encoder holds in memory (libvpx)
// to `passLog`; true where there are none.
bool saveFirstPass(const AVCodecContext* encoder, const QString& passLog, QString* error);

// The private options an encoder is given for the rate mode, speed step and
// pass of `info` at `size`, in the order they are set.
QList<QPair<QByteArray, QByteArray>> encoderOptions(const QString& encoder, const EncodeInfo& info,
                                                    QSize size, const QString& passLog);

// Sets the rate control and speed of `ctx` (not yet opened) from `info`:
// bit rate or constant quality, passes, and the encoder's options for the
// speed step. `params` are the x265 parameters the caller needs as well (HDR).
void applyRateAndSpeed(AVCodecContext* ctx, const QString& encoder, const EncodeInfo& info,
                       const QString& passLog, const QString& params);
