/*
 * Works out how a video's colour must be converted for an encoder and builds the FFmpeg filter
 * text that does it. SourceColour gathers a stream's colour tags, pixel layout and HDR light
 * metadata, optionally refined by its first decoded frame. planColourTarget derives the colour an
 * encoder's pixel format should be tagged with, and colourSteps compares source and target to
 * produce the tone-mapping or dithering filters, the scale filter's matrix and range arguments and
 * a final tagging filter. hdrEncoderParams and copyHdrSideData pass the HDR mastering and
 * light-level data on to the encoder or output stream, while setFilterLookup can replace the
 * filter registry that canToneMap and colourSteps consult.
 */
#include "engine/colourplan.h"

#include "engine/codecmap.h"
#include "engine/mediainput.h"

#include <QDebug>
#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

namespace {

// SDR white in an HDR signal, in cd/m²: the level zscale and tonemap take
// for 1.0 in linear light.
constexpr double ReferenceWhite = 100.0;
// Linear light (1.0 = SDR white) up to which the tone curve leaves the
// picture alone; above it highlights roll off towards the peak. Lower keeps
// more steps between bright highlights, higher keeps white whiter.
constexpr double ToneKnee = 0.4;

// A colour tag as the file gives it: a value the library has no name for (a
// damaged or future stream can carry any byte) counts as not given. Read as a
// number first, as such a value is no valid enumerator.
template <typename Tag>
Tag knownTag(const Tag& field, int count, Tag unknown)
{
    int value = 0;
    // The bit copy assumes the enum has the size of int; the build fails otherwise.
    static_assert(sizeof(Tag) == sizeof(int));
    // Copied into an int so the out-of-range value is only ever compared as a number; e.g. a
    // negative primaries value, or one at AVCOL_PRI_NB or above, becomes unspecified.
    std::memcpy(&value, &field, sizeof value);
    return value >= 0 && value < count ? Tag(value) : unknown;
}

// One overload per tag type, each bounded by its own _NB count.
AVColorPrimaries knownTag(const AVColorPrimaries& v) { return knownTag(v, AVCOL_PRI_NB, AVCOL_PRI_UNSPECIFIED); }
AVColorTransferCharacteristic knownTag(const AVColorTransferCharacteristic& v)
{
    return knownTag(v, AVCOL_TRC_NB, AVCOL_TRC_UNSPECIFIED);
}
AVColorSpace knownTag(const AVColorSpace& v) { return knownTag(v, AVCOL_SPC_NB, AVCOL_SPC_UNSPECIFIED); }
AVColorRange knownTag(const AVColorRange& v) { return knownTag(v, AVCOL_RANGE_NB, AVCOL_RANGE_UNSPECIFIED); }

// Reserved codes count as not stated, like unspecified, so callers fall back to a guess from the
// size or the HDR transfer.
bool stated(AVColorPrimaries v)
{
    return v != AVCOL_PRI_UNSPECIFIED && v != AVCOL_PRI_RESERVED && v != AVCOL_PRI_RESERVED0;
}

bool stated(AVColorTransferCharacteristic v)
{
    return v != AVCOL_TRC_UNSPECIFIED && v != AVCOL_TRC_RESERVED && v != AVCOL_TRC_RESERVED0;
}

bool stated(AVColorSpace v)
{
    return v != AVCOL_SPC_UNSPECIFIED && v != AVCOL_SPC_RESERVED;
}

// Either dimension is enough: a letterboxed 1280x536 and a 960x720 picture are both HD.
bool isHd(QSize size)
{
    return size.width() >= 1280 || size.height() >= 720;
}

// BT.601 for SD sizes: the 625-line flavour for PAL heights.
AVColorSpace sdMatrix(QSize size)
{
    // E.g. 720x576 gives BT.470BG and 720x480 gives SMPTE 170M.
    return size.height() == 576 || size.height() == 288 ? AVCOL_SPC_BT470BG : AVCOL_SPC_SMPTE170M;
}

// The scale filter's names for matrices.
QString scaleMatrixName(AVColorSpace matrix)
{
    // Both BT.2020 matrices share one name, and every other matrix, unstated and RGB included,
    // falls to smpte170m; colourSteps never passes an RGB matrix here.
    switch (matrix) {
    case AVCOL_SPC_BT709:
        return QStringLiteral("bt709");
    case AVCOL_SPC_FCC:
        return QStringLiteral("fcc");
    case AVCOL_SPC_BT470BG:
        return QStringLiteral("bt470");
    case AVCOL_SPC_SMPTE240M:
        return QStringLiteral("smpte240m");
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return QStringLiteral("bt2020");
    default:
        return QStringLiteral("smpte170m");
    }
}

QString name(AVColorPrimaries v)
{
    return QString::fromLatin1(av_color_primaries_name(v));
}

QString name(AVColorTransferCharacteristic v)
{
    return QString::fromLatin1(av_color_transfer_name(v));
}

QString name(AVColorSpace v)
{
    return QString::fromLatin1(av_color_space_name(v));
}

QString name(AVColorRange v)
{
    return QString::fromLatin1(av_color_range_name(v));
}

QString setParams(AVColorPrimaries p, AVColorTransferCharacteristic t, AVColorSpace m, AVColorRange r)
{
    // Only tags the frames, converting no pixels, so later filters and the encoder read the stated
    // colour description.
    return QStringLiteral("setparams=color_primaries=%1:color_trc=%2:colorspace=%3:range=%4")
        .arg(name(p), name(t), name(m), name(r));
}

// The 8- or 10-bit format with the source's chroma layout.
QString reducedFormat(const SourceColour& source, int depth)
{
    // Depth above 8 selects the 10-bit little-endian variant; e.g. a 12-bit 4:2:0 source gives
    // yuv420p10le for depth 10 and yuv420p for depth 8.
    const QString bits = depth > 8 ? QStringLiteral("10le") : QString();
    if (source.rgb)
        return QStringLiteral("gbrp") + bits;
    // Layout comes from the log2 chroma shifts: no horizontal shift is 4:4:4, horizontal only is
    // 4:2:2, both is 4:2:0; a 4:1:1 source (shifts 2 and 0) gets 4:2:2.
    const QString layout = source.chromaShiftW == 0   ? QStringLiteral("444")
                           : source.chromaShiftH == 0 ? QStringLiteral("422")
                                                      : QStringLiteral("420");
    return QStringLiteral("yuv") + layout + QStringLiteral("p") + bits;
}

void readStreamSideData(const AVStream* stream, SourceColour* colour)
{
    if (!stream)
        return;
    // A block is taken only when it holds at least a full struct, and is copied by value so the
    // SourceColour does not depend on the stream afterwards.
    size_t size = 0;
    if (const uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA, &size);
        data && size >= sizeof(AVMasteringDisplayMetadata)) {
        colour->mastering = *reinterpret_cast<const AVMasteringDisplayMetadata*>(data);
        colour->hasMastering = true;
    }
    if (const uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL, &size);
        data && size >= sizeof(AVContentLightMetadata)) {
        colour->lightLevel = *reinterpret_cast<const AVContentLightMetadata*>(data);
        colour->hasLightLevel = true;
    }
}

void readFormat(int format, SourceColour* colour)
{
    // An unknown or negative format has no descriptor and leaves depth, layout and range as they
    // were.
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(format));
    if (!desc)
        return;
    colour->bitDepth = desc->comp[0].depth;
    colour->rgb = desc->flags & AV_PIX_FMT_FLAG_RGB;
    colour->chromaShiftW = desc->log2_chroma_w;
    colour->chromaShiftH = desc->log2_chroma_h;
    const QByteArray formatName(desc->name);
    // An untagged range is taken as full for yuvj formats and RGB; a stated range is never changed
    // here.
    if (colour->range == AVCOL_RANGE_UNSPECIFIED && (formatName.startsWith("yuvj") || colour->rgb))
        colour->range = AVCOL_RANGE_JPEG;
}

} // namespace

bool SourceColour::isHdr() const
{
    // Only PQ and HLG count as HDR, whatever the depth or primaries.
    return transfer == AVCOL_TRC_SMPTE2084 || transfer == AVCOL_TRC_ARIB_STD_B67;
}

double SourceColour::peakNits() const
{
    // Below SDR white a stated peak is a placeholder, not a measurement.
    if (hasLightLevel && lightLevel.MaxCLL > ReferenceWhite)
        return std::min(10000.0, double(lightLevel.MaxCLL));
    // Reached when MaxCLL is missing or at most 100; e.g. MaxCLL 0 with a 4000 cd/m² mastering
    // peak gives 4000. Both values are capped at 10000, and 1000 is assumed when neither is
    // usable.
    if (hasMastering && mastering.has_luminance && av_q2d(mastering.max_luminance) > ReferenceWhite)
        return std::min(10000.0, av_q2d(mastering.max_luminance));
    return 1000.0;
}

AVColorSpace SourceColour::matrixFor(QSize size) const
{
    // Order of choice: a stated matrix, then RGB, then BT.2020 non-constant for HDR, then BT.709
    // for HD and BT.601 for SD sizes; e.g. an untagged 1920x1080 SDR YUV stream gives BT.709.
    if (stated(matrix))
        return matrix;
    if (rgb)
        return AVCOL_SPC_RGB;
    if (isHdr())
        return AVCOL_SPC_BT2020_NCL;
    return isHd(size) ? AVCOL_SPC_BT709 : sdMatrix(size);
}

AVColorRange SourceColour::effectiveRange() const
{
    // Everything but a full-range tag, unspecified included, is limited range.
    return range == AVCOL_RANGE_JPEG ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
}

SourceColour SourceColour::of(const AVStream* stream)
{
    SourceColour colour;
    if (!stream)
        return colour;
    const AVCodecParameters* par = stream->codecpar;
    // knownTag turns any tag value the library does not know into unspecified.
    colour.primaries = knownTag(par->color_primaries);
    colour.transfer = knownTag(par->color_trc);
    colour.matrix = knownTag(par->color_space);
    colour.range = knownTag(par->color_range);
    readFormat(par->format, &colour);
    // With no known pixel format readFormat leaves the depth alone; the raw sample depth then
    // stands in, but only when above 8.
    if (par->format < 0 && par->bits_per_raw_sample > 8)
        colour.bitDepth = par->bits_per_raw_sample;
    readStreamSideData(stream, &colour);
    return colour;
}

SourceColour SourceColour::of(const AVFrame* frame, const AVStream* stream)
{
    // The stream's values are the base; the frame overrides only the tags it states, so an
    // untagged frame keeps the stream's tags.
    SourceColour colour = of(stream);
    if (!frame)
        return colour;
    if (const AVColorPrimaries v = knownTag(frame->color_primaries); stated(v))
        colour.primaries = v;
    if (const AVColorTransferCharacteristic v = knownTag(frame->color_trc); stated(v))
        colour.transfer = v;
    if (const AVColorSpace v = knownTag(frame->colorspace); stated(v))
        colour.matrix = v;
    // For range any known value but unspecified overrides.
    if (const AVColorRange v = knownTag(frame->color_range); v != AVCOL_RANGE_UNSPECIFIED)
        colour.range = v;
    // Reset before reading the frame's format, so the stream's raw sample depth is dropped and a
    // frame with an unknown format counts as 8-bit.
    colour.bitDepth = 8;
    readFormat(frame->format, &colour);
    // Frame side data replaces what the stream gave; the stream's copy stays when the frame has
    // none.
    if (const AVFrameSideData* sd = av_frame_get_side_data(frame, AV_FRAME_DATA_MASTERING_DISPLAY_METADATA)) {
        colour.mastering = *reinterpret_cast<const AVMasteringDisplayMetadata*>(sd->data);
        colour.hasMastering = true;
    }
    if (const AVFrameSideData* sd = av_frame_get_side_data(frame, AV_FRAME_DATA_CONTENT_LIGHT_LEVEL)) {
        colour.lightLevel = *reinterpret_cast<const AVContentLightMetadata*>(sd->data);
        colour.hasLightLevel = true;
    }
    return colour;
}

SourceColour SourceColour::ofFirstPicture(const QByteArray& nativePath)
{
    MediaInput input;
    QString error;
    // A file that does not open, or has no video stream, gives a default SourceColour.
    if (!openMediaInput(nativePath, input, &error) || !input.videoStream())
        return {};
    AVStream* stream = input.videoStream();
    CodecContextPtr decoder = openDecoder(stream, 1, &error);
    // Without a decoder only the stream parameters are known.
    if (!decoder)
        return of(stream);
    PacketPtr packet = makePacket();
    FramePtr frame = makeFrame();
    // A few hundred packets reach the first picture of any sane file.
    for (int read = 0; read < 500 && av_read_frame(input.format.get(), packet.get()) >= 0; ++read) {
        const bool ours = packet->stream_index == stream->index;
        if (ours)
            avcodec_send_packet(decoder.get(), packet.get());
        // Unreferenced each time so av_read_frame can refill the same packet.
        av_packet_unref(packet.get());
        // Receive is tried only after one of our packets; a decoder still buffering gives no frame
        // and reading goes on, up to 500 packets.
        if (ours && avcodec_receive_frame(decoder.get(), frame.get()) >= 0)
            return of(frame.get(), stream);
    }
    // A null packet flushes the decoder, so a picture it is still holding back comes out even when
    // reading stopped at the end of file or at the 500-packet limit.
    avcodec_send_packet(decoder.get(), nullptr);
    if (avcodec_receive_frame(decoder.get(), frame.get()) >= 0)
        return of(frame.get(), stream);
    // With no decodable picture the stream parameters alone decide.
    return of(stream);
}

ColourTarget planColourTarget(const SourceColour& source, QSize output, AVPixelFormat encoderFormat,
                              bool keepHdr)
{
    ColourTarget target;
    // This plan always describes a conversion, never following the source.
    target.followSource = false;
    target.pixelFormat = encoderFormat;
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(encoderFormat);
    // Depth and range come from the encoder's format; an unknown format counts as 8-bit
    // limited-range YUV.
    target.bitDepth = desc ? desc->comp[0].depth : 8;
    const bool rgb = desc && (desc->flags & AV_PIX_FMT_FLAG_RGB);
    const bool fullRange = rgb || (desc && QByteArray(desc->name).startsWith("yuvj"));
    target.range = fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    // HDR is kept only when asked for, when the source is PQ or HLG and when the format has at
    // least 10 bits; e.g. an HDR10 source into yuv420p10le keeps PQ, into yuv420p it gets a BT.709
    // target.
    if (keepHdr && source.isHdr() && target.bitDepth >= 10) {
        target.keepHdr = true;
        target.transfer = source.transfer;
        target.primaries = stated(source.primaries) ? source.primaries : AVCOL_PRI_BT2020;
        // The source's matrix at the output size, BT.2020 non-constant when untagged.
        target.matrix = source.matrixFor(output);
        return target;
    }
    const bool hd = isHd(output);
    // RGB formats take the RGB matrix, YUV ones BT.709 for HD output and BT.601 for SD; e.g. an
    // untagged 720x576 SDR source into yuv420p ends with BT.470BG matrix and primaries and BT.709
    // transfer.
    target.matrix = rgb ? AVCOL_SPC_RGB : hd ? AVCOL_SPC_BT709 : sdMatrix(output);
    // HDR that is not kept is tagged BT.709 primaries and transfer, the result of colourSteps'
    // tone mapping.
    if (source.isHdr()) {
        target.primaries = AVCOL_PRI_BT709;
        target.transfer = AVCOL_TRC_BT709;
        return target;
    }
    // Primaries and transfer are not converted: the tags say what the source has.
    if (stated(source.primaries))
        target.primaries = source.primaries;
    else
        target.primaries = hd                                   ? AVCOL_PRI_BT709
                           : target.matrix == AVCOL_SPC_BT470BG ? AVCOL_PRI_BT470BG
                                                                : AVCOL_PRI_SMPTE170M;
    // An untagged transfer is taken as BT.709 at any size.
    target.transfer = stated(source.transfer) ? source.transfer : AVCOL_TRC_BT709;
    return target;
}

AVPixelFormat hdrPixelFormat(const AVCodec* codec)
{
    // Only HEVC, AV1 and VP9 encoders count, and only when their format list includes yuv420p10le;
    // an encoder with no list gives NONE.
    if (!codec || !codec->pix_fmts ||
        (codec->id != AV_CODEC_ID_HEVC && codec->id != AV_CODEC_ID_AV1 && codec->id != AV_CODEC_ID_VP9))
        return AV_PIX_FMT_NONE;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == AV_PIX_FMT_YUV420P10LE)
            return *f;
    }
    return AV_PIX_FMT_NONE;
}

bool encoderCarriesHdr(const QString& videoEncoder)
{
    // The catalogue name goes through the mapping with no muxer; a mapping error, or an encoder
    // this build lacks, gives false.
    const EncoderChoice choice = mapVideoEncoder(videoEncoder.trimmed(), QString());
    return choice.error.isEmpty() &&
           hdrPixelFormat(avcodec_find_encoder_by_name(choice.encoder.toLatin1().constData())) !=
               AV_PIX_FMT_NONE;
}

namespace {
// A function-local static, so the hook exists on first use; while it is empty the libavfilter
// registry is asked.
std::function<bool(const char*)>& filterLookup()
{
    static std::function<bool(const char*)> lookup;
    return lookup;
}

bool hasFilter(const char* name)
{
    return filterLookup() ? filterLookup()(name) : avfilter_get_by_name(name) != nullptr;
}
} // namespace

void setFilterLookup(std::function<bool(const char*)> lookup)
{
    // Affects every later hasFilter call; an empty function brings back the libavfilter lookup.
    filterLookup() = std::move(lookup);
}

bool canToneMap()
{
    // Tone mapping needs both filters; zscale alone still allows the dithering step in
    // colourSteps.
    return hasFilter("zscale") && hasFilter("tonemap");
}

ColourSteps colourSteps(const SourceColour& source, QSize sourceSize, const ColourTarget& target)
{
    ColourSteps steps;
    // matrix and range track what the picture is in as steps are added; tone mapping moves them to
    // BT.709 limited.
    AVColorSpace matrix = source.matrixFor(sourceSize);
    AVColorRange range = source.effectiveRange();
    // A target that follows the source is treated as 8-bit when deciding whether to dither down.
    const int depth = target.followSource ? 8 : target.bitDepth;
    // HDR not kept: linearise with zscale, tone-map in 32-bit float RGB, then return to BT.709
    // limited-range YUV 4:4:4, dithered only when going to 8 bits.
    if (source.isHdr() && !target.keepHdr) {
        if (canToneMap()) {
            const AVColorPrimaries primaries = stated(source.primaries) ? source.primaries : AVCOL_PRI_BT2020;
            // With npl=100, SDR white is 1.0 in linear light, the unit of tonemap's peak; e.g. a
            // 1000 cd/m² peak gives peak=10.000.
            steps.front << QStringLiteral("zscale=tin=%1:pin=%2:min=%3:rin=%4:t=linear:p=bt709:npl=%5")
                               .arg(name(source.transfer), name(primaries), name(matrix), name(range))
                               .arg(ReferenceWhite)
                        << QStringLiteral("format=gbrpf32le")
                        << QStringLiteral("tonemap=tonemap=mobius:param=%1:desat=0:peak=%2")
                               .arg(ToneKnee)
                               .arg(source.peakNits() / ReferenceWhite, 0, 'f', 3)
                        << QStringLiteral("zscale=t=bt709:m=bt709:r=tv:dither=%1")
                               .arg(depth > 8 ? QStringLiteral("none") : QStringLiteral("ordered"))
                        << (depth > 8 ? QStringLiteral("format=yuv444p10le")
                                      : QStringLiteral("format=yuv444p"))
                        << setParams(AVCOL_PRI_BT709, AVCOL_TRC_BT709, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG);
            // Later matrix and range decisions start from the tone mapper's output, not the
            // source.
            matrix = AVCOL_SPC_BT709;
            range = AVCOL_RANGE_MPEG;
        } else {
            // Without the filters the picture keeps its HDR matrix and range, and only the scale
            // step below converts it.
            qDebug("tone mapping = [not available: libavfilter has no zscale], the HDR picture is converted "
                   "as it is");
        }
    } else if (source.bitDepth > depth && hasFilter("zscale")) {
        // Dithered, so a smooth gradient does not fall into bands.
        steps.front << QStringLiteral("zscale=dither=ordered")
                    << QStringLiteral("format=%1").arg(reducedFormat(source, depth));
    }
    // A target that follows the source gets only the front filters: no scale arguments and no
    // tags.
    if (target.followSource)
        return steps;
    // Scale converts when the range differs, or when both matrices are YUV and differ; a change to
    // or from RGB alone adds no scale arguments.
    if ((matrix != target.matrix && matrix != AVCOL_SPC_RGB && target.matrix != AVCOL_SPC_RGB) ||
        range != target.range) {
        QStringList args;
        // An RGB side names no matrix, only its range.
        if (matrix != AVCOL_SPC_RGB)
            args << QStringLiteral("in_color_matrix=") + scaleMatrixName(matrix);
        if (target.matrix != AVCOL_SPC_RGB)
            args << QStringLiteral("out_color_matrix=") + scaleMatrixName(target.matrix);
        args << QStringLiteral("in_range=") + name(range)
             << QStringLiteral("out_range=") + name(target.range);
        steps.scaleArgs = args.join(QLatin1Char(':'));
    }
    // A pixel format is pinned only when scale converts; e.g. untagged SDR 720x576 into a 1280x720
    // yuv420p target gives in_color_matrix=bt470:out_color_matrix=bt709:in_range=tv:out_range=tv
    // and format=yuv420p.
    if (!steps.scaleArgs.isEmpty() && target.pixelFormat != AV_PIX_FMT_NONE)
        steps.scaleFormat =
            QStringLiteral("format=") + QString::fromLatin1(av_get_pix_fmt_name(target.pixelFormat));
    // Tags come last and describe the target, so the encoder sees the planned colour even where no
    // conversion ran.
    steps.tags = setParams(target.primaries, target.transfer, target.matrix, target.range);
    return steps;
}

QString hdrEncoderParams(const SourceColour& source)
{
    QStringList params;
    if (source.hasMastering && source.mastering.has_primaries) {
        const auto& p = source.mastering.display_primaries;
        // Chromaticities go out in units of 0.00002, so x=0.3127 becomes 15635.
        const auto xy = [](const AVRational* c) {
            return QStringLiteral("(%1,%2)")
                .arg(std::lround(av_q2d(c[0]) * 50000))
                .arg(std::lround(av_q2d(c[1]) * 50000));
        };
        // Written green, blue, red, then white point; the metadata holds red, green and blue at
        // indexes 0, 1 and 2.
        QString display = QStringLiteral("G") + xy(p[1]) + QStringLiteral("B") + xy(p[2]) +
                          QStringLiteral("R") + xy(p[0]) + QStringLiteral("WP") +
                          xy(source.mastering.white_point);
        if (source.mastering.has_luminance) {
            // Luminance in units of 0.0001 cd/m²; e.g. 1000 and 0.005 give L(10000000,50).
            display += QStringLiteral("L(%1,%2)")
                           .arg(std::llround(av_q2d(source.mastering.max_luminance) * 10000))
                           .arg(std::llround(av_q2d(source.mastering.min_luminance) * 10000));
        }
        params << QStringLiteral("master-display=") + display;
    }
    if (source.hasLightLevel)
        params
            << QStringLiteral("max-cll=%1,%2").arg(source.lightLevel.MaxCLL).arg(source.lightLevel.MaxFALL);
    // hdr10=1 is added only when some metadata was written; with none the string is empty.
    if (!params.isEmpty())
        params << QStringLiteral("hdr10=1");
    return params.join(QLatin1Char(':'));
}

void copyHdrSideData(const SourceColour& source, AVStream* out)
{
    // The same structs go to the output stream as side data; a failed allocation skips that piece.
    if (source.hasMastering) {
        if (uint8_t* data = av_stream_new_side_data(out, AV_PKT_DATA_MASTERING_DISPLAY_METADATA,
                                                    sizeof(AVMasteringDisplayMetadata)))
            memcpy(data, &source.mastering, sizeof(AVMasteringDisplayMetadata));
    }
    if (source.hasLightLevel) {
        if (uint8_t* data =
                av_stream_new_side_data(out, AV_PKT_DATA_CONTENT_LIGHT_LEVEL, sizeof(AVContentLightMetadata)))
            memcpy(data, &source.lightLevel, sizeof(AVContentLightMetadata));
    }
}

QString describeColour(const SourceColour& colour)
{
    // E.g. "transfer smpte2084, primaries bt2020, matrix bt2020nc, range tv, 10-bit", followed by
    // the mastering and light-level parts when present.
    QString text =
        QStringLiteral("transfer %1, primaries %2, matrix %3, range %4, %5-bit")
            .arg(name(colour.transfer), name(colour.primaries), name(colour.matrix), name(colour.range))
            .arg(colour.bitDepth);
    if (colour.hasMastering && colour.mastering.has_luminance) {
        text += QStringLiteral(", mastering display %1-%2 cd/m2")
                    .arg(av_q2d(colour.mastering.min_luminance))
                    .arg(av_q2d(colour.mastering.max_luminance));
    }
    if (colour.hasLightLevel)
        text += QStringLiteral(", MaxCLL %1 MaxFALL %2")
                    .arg(colour.lightLevel.MaxCLL)
                    .arg(colour.lightLevel.MaxFALL);
    return text;
}
