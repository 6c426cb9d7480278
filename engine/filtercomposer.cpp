/*
 * Turns the per-file edit settings held in FilterComposer into libavfilter text. The setters
 * normalise the engine's raw arguments, and editedSize() works out the upright, cropped size.
 * videoGraph() builds a graph string in this order: rotation, deinterlacing, crop, colour steps,
 * effects, burnt-in subtitles and watermarks, then scaling, padding and the preview turn.
 * audioFilters() gives the matching volume chain. Values placed in filter options pass through
 * escapeFilterValue(), and subtitle or image files are probed by opening them with libavformat.
 */
#include "engine/filtercomposer.h"

#include "engine/enginelog.h"
#include "engine/ffmpegptr.h"
#include "engine/mediainput.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace {

QString escapeChars(const QString& value, const QString& special)
{
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        if (special.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString colourHex(quint32 value)
{
    // Eight uppercase hex digits, zero-padded: 0xFF gives "000000FF".
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

int evenDown(int v)
{
    // Rounds down to even, never below 2: 7 gives 6, and 1 gives 2.
    return std::max(2, v & ~1);
}

} // namespace

VideoGeometry VideoGeometry::of(const AVFrame* frame, const AVStream* stream)
{
    // A frame with no known pixel shape counts as square.
    const AVRational sar = frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : AVRational{1, 1};
    return VideoGeometry{frame->width, frame->height,           sar.num,
                         sar.den,      displayRotation(stream), SourceColour::of(frame, stream)};
}

VideoGeometry VideoGeometry::of(const AVStream* stream)
{
    const AVCodecParameters* par = stream->codecpar;
    // The stream's aspect ratio is passed as stored; videoGraph() treats a zero part as square.
    return VideoGeometry{par->width,
                         par->height,
                         par->sample_aspect_ratio.num,
                         par->sample_aspect_ratio.den,
                         displayRotation(stream),
                         SourceColour::of(stream)};
}

QString escapeFilterValue(const QString& value)
{
    // First level: the filter's option parser; second: the graph parser.
    return escapeChars(escapeChars(value, QStringLiteral("\\':")), QStringLiteral("\\'[],;"));
}

void FilterComposer::setCrop(int left, int top, int width, int height)
{
    cropOn = true;
    cropLeft = std::max(0, left);
    cropTop = std::max(0, top);
    cropWidth = std::max(0, width);
    cropHeight = std::max(0, height);
}

void FilterComposer::setSubtitle(int off, const char* path, int customStyle, const char* font, int size, qint64 colour,
                                 int marginH, int marginV)
{
    subtitlePath = QFile::decodeName(path ? path : "");
    // Stays off for a blank path even when asked on, so no empty filename reaches the graph.
    subtitleOn = off == 0 && !subtitlePath.trimmed().isEmpty();
    subtitleCustomStyle = customStyle != 0;
    subtitleFont = QString::fromUtf8(font ? font : "");
    subtitleFontSize = size;
    // Only the low 32 bits of the colour are kept.
    subtitleColour = quint32(colour & 0xFFFFFFFF);
    subtitleMarginH = std::max(0, marginH);
    subtitleMarginV = std::max(0, marginV);
}

void FilterComposer::setTextWatermark(int off, const char* text, const char* fontFile, int size, qint64 colour, int x, int y)
{
    textMark = QString::fromUtf8(text ? text : "");
    textMarkOn = off == 0 && !textMark.isEmpty();
    textMarkFontFile = QFile::decodeName(fontFile ? fontFile : "");
    // A size of 0 or less falls back to 24.
    textMarkSize = size > 0 ? size : 24;
    textMarkColour = quint32(colour & 0xFFFFFFFF);
    textMarkX = std::max(0, x);
    textMarkY = std::max(0, y);
}

void FilterComposer::setImageWatermark(int off, const char* path, int width, int height, int x, int y)
{
    imageMarkPath = QFile::decodeName(path ? path : "");
    imageMarkOn = off == 0 && !imageMarkPath.trimmed().isEmpty();
    imageMarkWidth = std::max(0, width);
    imageMarkHeight = std::max(0, height);
    imageMarkX = std::max(0, x);
    imageMarkY = std::max(0, y);
}

void FilterComposer::setDeinterlace(int off, int method)
{
    // A method outside 0..3 switches deinterlacing off, as does any off other than 0.
    deinterlace = (off == 0 && method >= 0 && method <= 3) ? method : -1;
}

bool FilterComposer::isEmpty() const
{
    return !cropOn && brightness == 0 && contrast == 0 && saturation == 0 && !sharpen && !deshake && !blur && !negate
           && deinterlace < 0 && !hflip && !vflip && quarterTurns == 0 && !subtitleOn && !textMarkOn && !imageMarkOn
           && amplifier == 0;
}

QSize FilterComposer::editedSize(const VideoGeometry& source) const
{
    // Source sizes are stored unrotated, so a 90 or 270 degree turn swaps them.
    const bool turned = source.rotation == 90 || source.rotation == 270;
    int w = turned ? source.height : source.width;
    int h = turned ? source.width : source.height;
    if (cropOn) {
        // Offsets are held at least 2 pixels from the far edge, and the size between 2 and what is
        // left. For example, 1920x1080 turned by 90 is 1080x1920, and a crop at left 100 with
        // width 0 gives a width of 980.
        const int left = std::min(cropLeft, w - 2);
        const int top = std::min(cropTop, h - 2);
        const int cw = cropWidth > 0 ? cropWidth : w;
        const int ch = cropHeight > 0 ? cropHeight : h;
        w = std::clamp(cw, 2, w - left);
        h = std::clamp(ch, 2, h - top);
    }
    return QSize(w, h);
}

QString FilterComposer::videoGraph(const VideoGeometry& source, QSize output, const QStringList& before,
                                   const QStringList& after, double outputAspect,
                                   const ColourTarget& colour) const
{
    QStringList head = before;
    switch (source.rotation) {
    // Rotation comes first, so the crop and all later edits use upright coordinates.
    case 90: head << QStringLiteral("transpose=clock"); break;
    case 180: head << QStringLiteral("hflip") << QStringLiteral("vflip"); break;
    case 270: head << QStringLiteral("transpose=cclock"); break;
    default: break;
    }
    const bool turned = source.rotation == 90 || source.rotation == 270;
    const int uprightW = turned ? source.height : source.width;
    const int uprightH = turned ? source.width : source.height;
    // The pixel shape turns with the picture, so its ratio is inverted for 90 and 270.
    double sar = (source.sarNum > 0 && source.sarDen > 0) ? double(source.sarNum) / source.sarDen : 1.0;
    if (turned)
        sar = 1.0 / sar;

    if (deinterlace == 0 || deinterlace == 1) {
        // This is line doubling. field keeps one field at half height, scale brings it back to the
        // upright size by repeating lines, and setsar restores the pixel shape that the halving
        // changed.
        head << QStringLiteral("field=type=%1").arg(deinterlace == 0 ? QStringLiteral("top") : QStringLiteral("bottom"))
             << QStringLiteral("scale=%1:%2:flags=neighbor").arg(uprightW).arg(uprightH)
             << QStringLiteral("setsar=%1").arg(sar, 0, 'f', 6);
    } else if (deinterlace == 2 || deinterlace == 3) {
        // send_frame gives one output frame per input frame, so the frame rate stays the same.
        head << QStringLiteral("yadif=mode=send_frame:parity=%1:deint=all").arg(deinterlace == 2 ? QStringLiteral("tff") : QStringLiteral("bff"));
    }

    const QSize edited = editedSize(source);
    // Skipped when the crop keeps the whole picture. The offsets are clamped again so the
    // rectangle cannot run past the right or bottom edge.
    if (cropOn && edited != QSize(uprightW, uprightH)) {
        const int left = std::clamp(cropLeft, 0, uprightW - edited.width());
        const int top = std::clamp(cropTop, 0, uprightH - edited.height());
        head << QStringLiteral("crop=%1:%2:%3:%4:exact=1").arg(edited.width()).arg(edited.height()).arg(left).arg(top);
    }
    // Tone mapping and bit depth go before the edits, so these work on the
    // picture as it will be seen; cropped first, to map no more than is kept.
    const ColourSteps colourWork = colourSteps(source.colour, QSize(source.width, source.height), colour);
    head << colourWork.front;
    if (hflip)
        head << QStringLiteral("hflip");
    if (vflip)
        head << QStringLiteral("vflip");
    if (brightness != 0 || contrast != 0 || saturation != 0) {
        // Each value is clamped to -100..100: brightness 50 gives 0.25, contrast -100 gives 0, and
        // saturation 100 gives 2.
        head << QStringLiteral("eq=brightness=%1:contrast=%2:saturation=%3")
                    .arg(std::clamp(brightness, -100, 100) / 200.0)
                    .arg(1.0 + std::clamp(contrast, -100, 100) / 100.0)
                    .arg(1.0 + std::clamp(saturation, -100, 100) / 100.0);
    }
    if (sharpen)
        head << QStringLiteral("unsharp=5:5:1.5:5:5:0.0");
    if (blur)
        head << QStringLiteral("boxblur=luma_radius=4:luma_power=2");
    if (deshake)
        head << QStringLiteral("deshake");
    if (negate)
        head << QStringLiteral("negate");

    if (subtitleOn) {
        // original_size is set to the edited size, so the subtitles are laid out on the cropped
        // picture before any scaling to the output.
        QString f = QStringLiteral("subtitles=filename=") + escapeFilterValue(subtitlePath)
            + QStringLiteral(":original_size=%1x%2").arg(edited.width()).arg(edited.height());
        if (subtitleTrack > 0)
            f += QStringLiteral(":si=%1").arg(subtitleTrack - 1);
        if (subtitleCustomStyle) {
            QStringList style;
            if (!subtitleFont.isEmpty())
                style << QStringLiteral("FontName=") + subtitleFont;
            if (subtitleFontSize > 0)
                style << QStringLiteral("FontSize=%1").arg(subtitleFontSize);
            // The colour goes in as &H followed by eight hex digits, and the margins are always
            // written while the custom style is on.
            style << QStringLiteral("PrimaryColour=&H") + colourHex(subtitleColour)
                  << QStringLiteral("MarginL=%1").arg(subtitleMarginH)
                  << QStringLiteral("MarginV=%1").arg(subtitleMarginV);
            f += QStringLiteral(":force_style=") + escapeFilterValue(style.join(QLatin1Char(',')));
        }
        head << f;
    }
    if (textMarkOn) {
        // expansion=none keeps % sequences in the text literal.
        QString f = QStringLiteral("drawtext=expansion=none:text=") + escapeFilterValue(textMark);
        if (QFile::exists(textMarkFontFile))
            f += QStringLiteral(":fontfile=") + escapeFilterValue(textMarkFontFile);
        else
            f += QStringLiteral(":font=Sans");
        f += QStringLiteral(":fontsize=%1:fontcolor=0x%2:x=%3:y=%4")
                 .arg(textMarkSize).arg(colourHex(textMarkColour)).arg(textMarkX).arg(textMarkY);
        head << f;
    }

    QStringList tail;
    // The colour conversion rides on the final scale filter; scaleFormat follows it as a separate
    // step after a comma.
    const QString colourArgs =
        colourWork.scaleArgs.isEmpty()
            ? QString()
            : QLatin1Char(':') + colourWork.scaleArgs +
                  (colourWork.scaleFormat.isEmpty() ? QString() : QLatin1Char(',') + colourWork.scaleFormat);
    if (output.width() > 0 && output.height() > 0) {
        const int ow = evenDown(output.width());
        const int oh = evenDown(output.height());
        // In the fitting, dar is the edited picture's shape and pixel is the output's pixel
        // aspect. For 1440x1080 square pixels into 1280x720 with no outputAspect, dar 1.333 is
        // below 1.778, so the width becomes 960 and 160 black pixels pad each side. For 1920x1080
        // into 720x480 with outputAspect 16/9, pixel is 1.185 and the picture fills 720x480 with
        // setsar 1.185185.
        const double dar = edited.width() * sar / edited.height();
        const double frameDar = outputAspect > 0 ? outputAspect : double(ow) / oh;
        const double pixel = frameDar * oh / ow;
        int sw = ow;
        int sh = oh;
        if (dar >= frameDar)
            sh = evenDown(int(std::lround(ow * pixel / dar)));
        else
            sw = evenDown(int(std::lround(oh * dar / pixel)));
        sw = std::min(sw, ow);
        sh = std::min(sh, oh);
        tail << QStringLiteral("scale=%1:%2").arg(sw).arg(sh) + colourArgs
             << QStringLiteral("setsar=%1")
                    .arg(outputAspect > 0 ? QString::number(pixel, 'f', 6) : QStringLiteral("1"));
        if (sw != ow || sh != oh)
            tail << QStringLiteral("pad=%1:%2:%3:%4:black").arg(ow).arg(oh).arg((ow - sw) / 2 & ~1).arg((oh - sh) / 2 & ~1);
    } else if ((edited.width() & 1) || (edited.height() & 1)) {
        // Most encoders need even sizes with subsampled chroma.
        tail << QStringLiteral("scale=%1:%2").arg(evenDown(edited.width())).arg(evenDown(edited.height())) +
                    colourArgs;
    } else if (!colourArgs.isEmpty()) {
        // A scale that keeps the size is still needed to carry the colour conversion.
        tail << QStringLiteral("scale=iw:ih") + colourArgs;
    }
    if (!colourWork.tags.isEmpty())
        tail << colourWork.tags;
    tail << after;
    // The preview turn acts on the finished picture; the & 3 maps 5 to one turn and -1 to three
    // turns.
    switch (quarterTurns & 3) {
    case 1: tail << QStringLiteral("transpose=clock"); break;
    case 2: tail << QStringLiteral("hflip") << QStringLiteral("vflip"); break;
    case 3: tail << QStringLiteral("transpose=cclock"); break;
    default: break;
    }

    const auto chain = [](const QStringList& filters) {
        // An empty list becomes null, a pass-through filter, so the two pads are always joined.
        return filters.isEmpty() ? QStringLiteral("null") : filters.join(QLatin1Char(','));
    };
    if (!imageMarkOn)
        return QStringLiteral("[in]") + chain(head + tail) + QStringLiteral("[out]");

    // A watermark size of 0 takes the edited picture's extent.
    const int mw = imageMarkWidth > 0 ? imageMarkWidth : edited.width();
    const int mh = imageMarkHeight > 0 ? imageMarkHeight : edited.height();
    // The edits run into [base]. movie loads the image, which is scaled and kept with its alpha as
    // [mark], then overlaid with eof_action=repeat so the single image stays for the whole video.
    // The tail then scales the combined picture, watermark included.
    return QStringLiteral("[in]") + chain(head) + QStringLiteral("[base];")
        + QStringLiteral("movie=filename=") + escapeFilterValue(imageMarkPath)
        + QStringLiteral(",scale=%1:%2,format=rgba[mark];").arg(mw).arg(mh)
        + QStringLiteral("[base][mark]overlay=x=%1:y=%2:eof_action=repeat,").arg(imageMarkX).arg(imageMarkY)
        + chain(tail) + QStringLiteral("[out]");
}

double FilterComposer::amplifierGain(int amplifier)
{
    // The value is clamped, then shifted: -100 gives 0, 50 gives 1.5, and 300 gives 2.
    return (std::clamp(amplifier, -100, 100) + 100) / 100.0;
}

QString FilterComposer::audioFilters() const
{
    if (amplifier == 0)
        return {};
    // Written with three decimals, so amplifier 50 gives volume=1.500.
    return QStringLiteral("volume=%1").arg(amplifierGain(amplifier), 0, 'f', 3);
}

QString FilterComposer::missingFile() const
{
    // The subtitle is checked first, and only one path is returned.
    if (subtitleOn && !isReadableSubtitle(subtitlePath))
        return subtitlePath;
    if (imageMarkOn && !isReadableImage(imageMarkPath))
        return imageMarkPath;
    return {};
}

namespace {

// True when the file opens and holds a stream of that kind with a decoder.
bool hasStreamOfType(const QString& path, AVMediaType type)
{
    // Blank or non-existent paths are refused before libavformat is asked.
    if (path.trimmed().isEmpty() || !QFile::exists(path))
        return false;
    installEngineLog();
    AVFormatContext* raw = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (avformat_open_input(&raw, name.constData(), nullptr, nullptr) < 0) {
        qDebug("filter file refused = [%s]: cannot open", name.constData());
        return false;
    }
    InputContextPtr format(raw);
    // Stream info is read so the codec parameters are filled in before the check.
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return false;
    for (unsigned i = 0; i < raw->nb_streams; ++i) {
        const AVCodecParameters* par = raw->streams[i]->codecpar;
        if (par->codec_type == type && avcodec_find_decoder(par->codec_id))
            return true;
    }
    qDebug("filter file refused = [%s]: no stream of the expected kind", name.constData());
    return false;
}

} // namespace

bool FilterComposer::isReadableSubtitle(const QString& path)
{
    // A subtitle file demuxes as a subtitle stream and an image as a video stream, so the two
    // checks differ only in the kind of stream asked for.
    return hasStreamOfType(path, AVMEDIA_TYPE_SUBTITLE);
}

bool FilterComposer::isReadableImage(const QString& path)
{
    return hasStreamOfType(path, AVMEDIA_TYPE_VIDEO);
}
