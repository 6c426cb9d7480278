#pragma once

#include <QString>
#include <QtGlobal>

// Colours are kept as ARGB values (the layout of QColor::rgba()) so the edit
// settings stay usable by the non-widget conversion code.
constexpr quint32 kEditColorWhite = 0xFFFFFFFFu;

struct EffectInfo
{
    qint32 brightness = 0;
    qint32 contrast = 0;
    qint32 saturation = 0;
    qint32 amplifier = 0;
    qint32 effectOption = 0;
    qint32 deinterlaceOption = 0;
    bool changed = false;
};

struct CropInfo
{
    qint32 zoomOption = 0;
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    bool keepRatio = true;
    bool changed = false;
};

struct SubtitleInfo
{
    bool enabled = false;
    QString fileName;
    bool customStyle = false;
    QString fontName = QStringLiteral("Tahoma");
    quint32 color = kEditColorWhite;
    QString colorName = QStringLiteral("White");
    qint32 fontSize = 36;
    qint32 fontStyle = 0;
    qint32 transparency = 0;
    qint32 verticalSpace = 0;
    qint32 horizontalSpace = 0;
    qint32 track = 0; // a subtitle track of the file, from 1 (the entry's own); 0 = its first
    bool changed = false;
};

struct WatermarkInfo
{
    bool enabled = false;
    // A new entry offers the text watermark first.
    bool textMode = true;
    QString fontName = QStringLiteral("Tahoma");
    quint32 color = kEditColorWhite;
    QString colorName = QStringLiteral("White");
    qint32 fontSize = 36;
    qint32 fontStyle = 0;
    qint32 transparency = 255;
    qint32 verticalSpace = 0;
    qint32 horizontalSpace = 0;
    QString imagePath;
    QString text;
    qint32 imageWidth = 0;
    qint32 imageHeight = 0;
    bool changed = false;
};

// Per-entry edit settings, copied with the entry.
struct VideoEditInfo
{
    EffectInfo effect;
    CropInfo crop;
    SubtitleInfo subtitle;
    WatermarkInfo watermark;
    bool mirrorHorizontal = false;
    bool mirrorVertical = false;
    bool mirrorChanged = false;

    bool hasEdits() const
    {
        return effect.changed || crop.changed || subtitle.changed || watermark.changed || mirrorChanged;
    }
};
