#pragma once

#include "joblist/videoeditinfo.h"
#include "util/fontfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// Colours as the engine's subtitle filter takes them: R + G<<8 + B<<16 +
// transparency<<24, computed in 32 bits and widened with its sign.
inline qint64 subtitleFilterColour(const SubtitleInfo& subtitle)
{
    const quint32 red = (subtitle.color >> 16) & 0xFF;
    const quint32 green = (subtitle.color >> 8) & 0xFF;
    const quint32 blue = subtitle.color & 0xFF;
    const quint32 packed = red | (green << 8) | (blue << 16) | (quint32(subtitle.transparency) << 24);
    return qint64(qint32(packed));
}

// The text watermark's order is the other way round: R<<24 + G<<16 + B<<8 + transparency.
inline qint64 watermarkFilterColour(const WatermarkInfo& watermark)
{
    const quint32 red = (watermark.color >> 16) & 0xFF;
    const quint32 green = (watermark.color >> 8) & 0xFF;
    const quint32 blue = watermark.color & 0xFF;
    const quint32 packed = (red << 24) | (green << 16) | (blue << 8) | (quint32(watermark.transparency) & 0xFF);
    return qint64(qint32(packed));
}

// The font file of the family the user picked, as the preview draws it, so the
// written file matches; empty when the family is not installed, and the
// engine then draws with the system's sans font.
inline QString watermarkFontFile(const WatermarkInfo& watermark)
{
    return fontFilePath(watermark.fontName);
}

// Deinterlacing as the editor's list stores it: 0 none, 1..4 the engine's methods 0..3.
template <class Filters>
void applyDeinterlaceFilter(Filters& target, int option)
{
    if (option == 0)
        target.SetDeinterlaceFilter(1, 0);
    else if (option >= 1 && option <= 4)
        target.SetDeinterlaceFilter(0, option - 1);
}

// The picture effect: the chosen one gets 0 (on), the other three 1 (off).
template <class Filters>
void applyEffectOption(Filters& target, int option)
{
    if (option < 1 || option > 4)
        return;
    target.SetBlurFilter(option == 3 ? 0 : 1);
    target.SetNegateFilter(option == 4 ? 0 : 1);
    target.SetDeshakeFilter(option == 2 ? 0 : 1);
    target.SetSharpFilter(option == 1 ? 0 : 1);
}

// The subtitle call for one group; returns the engine's answer (negative when
// it refuses the file), 0 when there is no file to send.
template <class Filters>
int applySubtitleFilter(Filters& target, const SubtitleInfo& subtitle, const QString& tempFolder)
{
    // A backslash is an ordinary character in a file name here, so paths pass unchanged.
    const QString& path = subtitle.fileName;
    if (path.trimmed().isEmpty())
        return 0;
    const QString temp = tempFolder + QLatin1Char('/');
    target.SetSubtitleTrack(subtitle.track);
    return target.SetSubtitleFilter(subtitle.enabled ? 0 : 1, QFile::encodeName(path).constData(),
                                   QFile::encodeName(temp).constData(), subtitle.customStyle ? 1 : 0,
                                   subtitle.fontName.toLocal8Bit().constData(), subtitle.fontSize,
                                   subtitleFilterColour(subtitle), subtitle.horizontalSpace, subtitle.verticalSpace,
                                   0, 0);
}

// The preview's subtitle switched off (the conversion simply makes no call).
template <class Filters>
void switchOffSubtitle(Filters& target)
{
    target.SetSubtitleFilter(1, "", "", 0, "", 0, 0, 0, 0, 0, 0);
}

// Each watermark kind switched off.
template <class Filters>
void switchOffImageWatermark(Filters& target)
{
    target.SetImageWaterMarkFilter(1, "", 0, 0, 0, 0);
}

template <class Filters>
void switchOffTextWatermark(Filters& target)
{
    target.SetTextWaterMarkFilter(1, "", "", 12, qint64(0xFFFFFFFFu), 0, 0, 0, qint64(0xFFFFFF));
}

// The text watermark of one group, switched on when the group is enabled.
template <class Filters>
void applyTextWatermark(Filters& target, const WatermarkInfo& mark)
{
    target.SetTextWaterMarkFilter(mark.enabled ? 0 : 1, mark.text.toLocal8Bit().constData(),
                                  QFile::encodeName(watermarkFontFile(mark)).constData(), mark.fontSize,
                                  watermarkFilterColour(mark), mark.horizontalSpace, mark.verticalSpace, 0,
                                  qint64(0xFFFFFF));
}

// The image watermark of one group; the engine's answer (negative when it
// refuses the picture), 0 when there is no picture to send.
template <class Filters>
int applyImageWatermark(Filters& target, const WatermarkInfo& mark)
{
    const QString& path = mark.imagePath;
    if (path.isEmpty())
        return 0;
    return target.SetImageWaterMarkFilter(mark.enabled ? 0 : 1, QFile::encodeName(path).constData(), mark.imageWidth,
                                          mark.imageHeight, mark.horizontalSpace, mark.verticalSpace);
}

// Turns one entry's edit settings into the engine's filter calls. Works on the
// transcoder and on the player alike, and the editor's preview sends its
// groups through the same functions, so the conversion writes what the
// preview showed: the subtitle style switch, the deinterlacing and the
// mirroring go through here as the editor previews them.
template <class Filters>
void applyEditFilters(Filters& target, const VideoEditInfo& edit, const QString& tempFolder)
{
    if (!edit.hasEdits())
        return;

    if (edit.crop.changed)
        target.SetCropFilter(0, edit.crop.left, edit.crop.top, edit.crop.width, edit.crop.height, 0, 0);

    if (edit.subtitle.changed)
        applySubtitleFilter(target, edit.subtitle, tempFolder);

    const WatermarkInfo& mark = edit.watermark;
    if (mark.changed && mark.enabled) {
        if (mark.textMode)
            applyTextWatermark(target, mark);
        else
            applyImageWatermark(target, mark);
    }

    if (edit.effect.changed) {
        target.SetLightness(edit.effect.brightness);
        target.SetContrast(edit.effect.contrast);
        target.SetSaturation(edit.effect.saturation);
        target.SetAudioFilter(edit.effect.amplifier);
        applyEffectOption(target, edit.effect.effectOption);
        applyDeinterlaceFilter(target, edit.effect.deinterlaceOption);
    }

    if (edit.mirrorChanged) {
        if (edit.mirrorHorizontal)
            target.AddHorizontalFlipFilter(0);
        if (edit.mirrorVertical)
            target.AddVerticalFlipFilter(0);
    }
}
