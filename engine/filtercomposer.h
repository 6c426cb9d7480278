#pragma once

#include "engine/colourplan.h"

#include <QSize>
#include <QString>
#include <QStringList>

// The source picture as the decoder delivers it.
struct VideoGeometry
{
    int width = 0;
    int height = 0;
    int sarNum = 1;     // sample aspect ratio; 0/0 counts as square
    int sarDen = 1;
    int rotation = 0;   // clockwise degrees a player turns it by: 0, 90, 180, 270
    SourceColour colour;

    // A decoded frame of `stream`, with the rotation the stream asks for.
    static VideoGeometry of(const AVFrame* frame, const AVStream* stream);
    // The stream as its parameters describe it, before anything is decoded.
    static VideoGeometry of(const AVStream* stream);
};

// The edit settings of one file as the engine's filter setters deliver them,
// and the one place that turns them into a libavfilter graph. The transcoder
// and the player both use it, so a preview shows what a conversion writes.
//
// Value meanings:
//  - crop: left/top/width/height in pixels of the upright picture; width or
//    height 0 means the whole extent; the rectangle is clipped to the picture.
//  - brightness, contrast, saturation: -100..100, 0 = unchanged, mapped onto
//    eq's brightness -0.5..0.5, contrast 0..2 and saturation 0..2.
//  - sharpen, deshake, blur, negate: on/off; the setters take 0 = on, 1 = off.
//  - deinterlace: -1 off; 0 repeat the top field, 1 repeat the bottom field
//    (line doubling), 2 interpolate from the top field, 3 from the bottom
//    field (yadif with that parity).
//  - subtitles: SRT/ASS/SSA burnt in; with the custom style the font, size,
//    colour (0xAABBGGRR, alpha 0 = opaque) and margins replace the file's own.
//  - text watermark: colour 0xRRGGBBAA (alpha 255 = opaque) at x/y pixels;
//    a font file that does not exist falls back to the system's sans font.
//  - image watermark: the image scaled to width x height (0 = the picture's
//    extent), placed at x/y with the image's own transparency.
//  - amplifier: -100..100 onto a gain of 0..2 (-100 silent, 0 unchanged, +100 double).
struct FilterComposer
{
    bool cropOn = false;
    int cropLeft = 0, cropTop = 0, cropWidth = 0, cropHeight = 0;
    int brightness = 0, contrast = 0, saturation = 0;
    bool sharpen = false, deshake = false, blur = false, negate = false;
    int deinterlace = -1;
    bool hflip = false, vflip = false;
    int quarterTurns = 0;   // preview rotation, clockwise, applied to the finished picture

    bool subtitleOn = false;
    QString subtitlePath;
    bool subtitleCustomStyle = false;
    QString subtitleFont;
    int subtitleFontSize = 0;
    quint32 subtitleColour = 0x00FFFFFF;
    int subtitleMarginH = 0, subtitleMarginV = 0;
    int subtitleTrack = 0; // the file's subtitle track shown, from 1; 0 = its first

    bool textMarkOn = false;
    QString textMark;
    QString textMarkFontFile;
    int textMarkSize = 0;
    quint32 textMarkColour = 0xFFFFFFFF;
    int textMarkX = 0, textMarkY = 0;

    bool imageMarkOn = false;
    QString imageMarkPath;
    int imageMarkWidth = 0, imageMarkHeight = 0, imageMarkX = 0, imageMarkY = 0;

    int amplifier = 0;

    // The engine's setter conventions, shared by transcoder and player.
    void setCrop(int left, int top, int width, int height);
    void setSubtitle(int off, const char* path, int customStyle, const char* font, int size, qint64 colour, int marginH, int marginV);
    void setTextWatermark(int off, const char* text, const char* fontFile, int size, qint64 colour, int x, int y);
    void setImageWatermark(int off, const char* path, int width, int height, int x, int y);
    void setDeinterlace(int off, int method);

    // True when no setting changes the picture or the sound.
    bool isEmpty() const;

    // The picture size after rotation and crop, before scaling to the output.
    QSize editedSize(const VideoGeometry& source) const;

    // Full graph from the pad "[in]" to the pad "[out]". `before` runs first on
    // the decoded picture (trimming), `after` last (frame rate, pixel format).
    // An output size of 0 x 0 keeps the edited picture's size. The picture is
    // fitted into the output by scaling and padding, never stretched; the
    // output frame shows `outputAspect` (width / height) when it is > 0, as a
    // DVD frame does, and has square pixels otherwise. The picture's colours
    // are brought to `colour`; the default is the screen's.
    QString videoGraph(const VideoGeometry& source, QSize output, const QStringList& before = {},
                       const QStringList& after = {}, double outputAspect = 0,
                       const ColourTarget& colour = ColourTarget()) const;
    // Audio filters as one comma-separated chain, empty when none are needed.
    QString audioFilters() const;
    // The sound's gain for an amplifier value; the preview plays with it and
    // the conversion writes it.
    static double amplifierGain(int amplifier);

    // Subtitle or watermark image that is set but missing or not readable as
    // what it should be; empty when all are usable.
    QString missingFile() const;
    // Whether the file opens as a subtitle file / as a picture.
    static bool isReadableSubtitle(const QString& path);
    static bool isReadableImage(const QString& path);
};

// Escapes a filter option value so it survives both option and graph parsing.
QString escapeFilterValue(const QString& value);
