#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

extern "C" {
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixfmt.h>
}

struct AVCodec;
struct AVFrame;
struct AVStream;

// The colours of a video source as its frames and its stream state them.
struct SourceColour
{
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    int bitDepth = 8;
    bool rgb = false;
    int chromaShiftW = 1, chromaShiftH = 1; // 4:2:0 by default
    bool hasMastering = false;
    AVMasteringDisplayMetadata mastering{};
    bool hasLightLevel = false;
    AVContentLightMetadata lightLevel{};

    // PQ or HLG.
    bool isHdr() const;
    // The brightest light to map onto SDR white, in cd/m²: the content's
    // stated maximum, else the mastering display's peak, else 1000.
    double peakNits() const;
    // The matrix and range in use, unstated ones guessed as players do:
    // BT.709 from 1280 x 720 up, BT.601 below; JPEG formats full range.
    AVColorSpace matrixFor(QSize size) const;
    AVColorRange effectiveRange() const;

    // From a decoded frame; side data missing there is taken from the stream.
    static SourceColour of(const AVFrame* frame, const AVStream* stream);
    // From the stream alone, before anything is decoded.
    static SourceColour of(const AVStream* stream);
    // From the stream and its first picture, where HEVC carries the HDR
    // metadata; the stream's alone when no picture decodes.
    static SourceColour ofFirstPicture(const QByteArray& nativePath);
};

// The colours a picture is brought to: an output file's or the screen's.
struct ColourTarget
{
    // The screen: HDR tone-mapped, everything else as the source has it.
    bool followSource = true;
    bool keepHdr = false; // PQ or HLG kept as it is
    int bitDepth = 8;
    AVColorPrimaries primaries = AVCOL_PRI_BT709;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_BT709;
    AVColorSpace matrix = AVCOL_SPC_BT709;
    AVColorRange range = AVCOL_RANGE_MPEG;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE; // the encoder's, none for the screen
};

// An output's colours: SDR in BT.709 for HD sizes and BT.601 for SD sizes, in
// the range of the encoder's pixel format; or, with `keepHdr` and an HDR
// source, the source's HDR signalling at the format's bit depth.
ColourTarget planColourTarget(const SourceColour& source, QSize output, AVPixelFormat encoderFormat,
                              bool keepHdr);

// The filters between decoded pictures and a target. `front` runs on the
// cropped source picture (tone mapping, bit depth), `scaleArgs` join the
// final scaling (matrix, range) and `scaleFormat` follows it at once (a
// format negotiated on the way, the source's full-range one, would be
// converted a second time); `tags` label the frames that come out.
struct ColourSteps
{
    QStringList front;
    QString scaleArgs;
    QString scaleFormat;
    QString tags;
};
ColourSteps colourSteps(const SourceColour& source, QSize sourceSize, const ColourTarget& target);

// The 10-bit format in which the encoder carries HDR (HEVC, AV1 and VP9
// encoders), or AV_PIX_FMT_NONE.
AVPixelFormat hdrPixelFormat(const AVCodec* codec);
// The same for a profile's video encoder name.
bool encoderCarriesHdr(const QString& videoEncoder);

// Whether this libavfilter can tone-map (it needs zscale).
bool canToneMap();
// Replaces the question which filters libavfilter has, so a build without
// zscale can be tried; an empty function asks libavfilter again.
void setFilterLookup(std::function<bool(const char*)> lookup);

// x265 parameters that carry the mastering display and light level; empty
// when the source states neither.
QString hdrEncoderParams(const SourceColour& source);

// Puts the source's mastering display and light level on an output stream,
// for the containers that state them.
void copyHdrSideData(const SourceColour& source, AVStream* out);

// One line for logs and --probe: "transfer smpte2084, primaries bt2020, ...".
QString describeColour(const SourceColour& colour);
