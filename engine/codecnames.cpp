/*
 * Turns codec, encoder and catalogue encoder names into the names people know codecs by, and
 * describes a media file's container and codecs. codecIdFor resolves a name to an FFmpeg codec id
 * by trying the codec descriptor table, then the encoders of this build, then the engine's
 * catalogue mapping. displayNameFor turns an id into a label from a fixed table, falling back to
 * FFmpeg's own long name. describeMediaFile opens the file through the media input layer and
 * labels its video and audio streams with the same lookup.
 */
#include "engine/codecnames.h"

#include "engine/codecmap.h"
#include "engine/mediainput.h"

#include <QFileInfo>
#include <QHash>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

AVCodecID codecIdFor(const QString& name)
{
    // Trimmed and lower-cased, so " H264 " finds the same descriptor as "h264"; an empty or blank
    // name resolves to no codec.
    const QByteArray key = name.trimmed().toLower().toLatin1();
    if (key.isEmpty())
        return AV_CODEC_ID_NONE;
    // Codec names such as "h264" or "aac" match a descriptor; encoder names such as "libx264" do
    // not, and fall through to the encoder lookup.
    if (const AVCodecDescriptor* descriptor = avcodec_descriptor_get_by_name(key.constData()))
        return descriptor->id;
    if (const AVCodec* encoder = avcodec_find_encoder_by_name(key.constData()))
        return encoder->id;
    // Catalogue names ("x264", "libvo_aacenc") go through the engine's mapping.
    for (const EncoderChoice& choice : {mapVideoEncoder(name, QString()), mapAudioEncoder(name, QString())}) {
        // Video mapping first, then audio, each with no muxer; a mapping that gives no encoder is
        // skipped. The mapping gets the name as given, not the lower-cased key.
        if (choice.encoder.isEmpty())
            continue;
        // The mapped encoder must also exist in this FFmpeg build to yield an id.
        if (const AVCodec* encoder = avcodec_find_encoder_by_name(choice.encoder.toLatin1().constData()))
            return encoder->id;
    }
    return AV_CODEC_ID_NONE;
}

// Labels come from the table first; ids it lacks fall back to the descriptor's long name, or its
// short name when no long name is set, and an id with no descriptor gives an empty string.
QString displayNameFor(AVCodecID id)
{
    // Built once, on first use. Several PCM ids share the label "PCM".
    static const QHash<int, const char*> names = {
        {AV_CODEC_ID_H264, "H.264"},          {AV_CODEC_ID_HEVC, "H.265 (HEVC)"},
        {AV_CODEC_ID_MPEG4, "MPEG-4 Part 2"}, {AV_CODEC_ID_MPEG2VIDEO, "MPEG-2"},
        {AV_CODEC_ID_MPEG1VIDEO, "MPEG-1"},   {AV_CODEC_ID_MSMPEG4V3, "MPEG-4 v3"},
        {AV_CODEC_ID_MSMPEG4V2, "MPEG-4 v2"}, {AV_CODEC_ID_FLV1, "Flash Video"},
        {AV_CODEC_ID_VP8, "VP8"},             {AV_CODEC_ID_VP9, "VP9"},
        {AV_CODEC_ID_AV1, "AV1"},             {AV_CODEC_ID_WMV1, "WMV 7"},
        {AV_CODEC_ID_WMV2, "WMV 8"},          {AV_CODEC_ID_WMV3, "WMV 9"},
        {AV_CODEC_ID_VC1, "VC-1"},            {AV_CODEC_ID_H263, "H.263"},
        {AV_CODEC_ID_H263P, "H.263+"},        {AV_CODEC_ID_THEORA, "Theora"},
        {AV_CODEC_ID_MJPEG, "Motion JPEG"},   {AV_CODEC_ID_DVVIDEO, "DV"},
        {AV_CODEC_ID_RV10, "RealVideo 1"},    {AV_CODEC_ID_RV20, "RealVideo 2"},
        {AV_CODEC_ID_PNG, "PNG"},             {AV_CODEC_ID_GIF, "GIF"},
        {AV_CODEC_ID_AAC, "AAC"},             {AV_CODEC_ID_MP3, "MP3"},
        {AV_CODEC_ID_MP2, "MP2"},             {AV_CODEC_ID_AC3, "AC-3"},
        {AV_CODEC_ID_EAC3, "E-AC-3"},         {AV_CODEC_ID_WMAV1, "WMA 1"},
        {AV_CODEC_ID_WMAV2, "WMA 2"},         {AV_CODEC_ID_VORBIS, "Vorbis"},
        {AV_CODEC_ID_OPUS, "Opus"},           {AV_CODEC_ID_FLAC, "FLAC"},
        {AV_CODEC_ID_ALAC, "Apple Lossless"}, {AV_CODEC_ID_PCM_S16LE, "PCM"},
        {AV_CODEC_ID_PCM_S16BE, "PCM"},       {AV_CODEC_ID_PCM_S24LE, "PCM"},
        {AV_CODEC_ID_PCM_MULAW, "G.711 µ-law"}, {AV_CODEC_ID_PCM_ALAW, "G.711 A-law"},
        {AV_CODEC_ID_ADPCM_IMA_WAV, "IMA ADPCM"}, {AV_CODEC_ID_ADPCM_SWF, "Flash ADPCM"},
        {AV_CODEC_ID_AMR_NB, "AMR-NB"},       {AV_CODEC_ID_AMR_WB, "AMR-WB"},
        {AV_CODEC_ID_NELLYMOSER, "Nellymoser"}, {AV_CODEC_ID_APE, "Monkey's Audio"},
    };
    // A nullptr default tells a missing id apart from a stored label.
    if (const char* known = names.value(int(id), nullptr))
        return QString::fromUtf8(known);
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(id);
    return descriptor ? QString::fromLatin1(descriptor->long_name ? descriptor->long_name : descriptor->name) : QString();
}

} // namespace

QString codecDisplayName(const QString& name)
{
    // An unresolvable name, or an id whose label comes out empty, gives the name back unchanged;
    // e.g. "aac" resolves through the descriptor and shows "AAC".
    const AVCodecID id = codecIdFor(name);
    const QString shown = id == AV_CODEC_ID_NONE ? QString() : displayNameFor(id);
    return shown.isEmpty() ? name : shown;
}

bool isLosslessAudioEncoder(const QString& catalogueName)
{
    // False when the name resolves to no descriptor; otherwise the descriptor's lossless property
    // decides.
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codecIdFor(catalogueName));
    return descriptor && (descriptor->props & AV_CODEC_PROP_LOSSLESS);
}

MediaDescription describeMediaFile(const QString& path)
{
    MediaDescription description;
    const QFileInfo file(path);
    // Size is set only for a regular file, so it stays -1 for a missing path or a directory, and
    // it is kept even when the file cannot be opened as media.
    if (file.isFile())
        description.fileSize = file.size();
    MediaInput input;
    QString error;
    // A file that does not open keeps the empty container and codec fields; the error text is not
    // used.
    if (!openMediaInput(path, input, &error))
        return description;
    const AVInputFormat* format = input.format->iformat;
    const QString suffix = file.suffix().toUpper();
    const QString longName = QString::fromLatin1(format->long_name ? format->long_name : format->name);
    // E.g. "movie.mp4" read by the MOV demuxer gives "MP4 (QuickTime / MOV)"; a file without a
    // suffix shows the demuxer's name alone.
    description.container = suffix.isEmpty() ? longName : QStringLiteral("%1 (%2)").arg(suffix, longName);
    if (const AVStream* video = input.videoStream())
        description.videoCodec = displayNameFor(video->codecpar->codec_id);
    if (const AVStream* audio = input.audioStream())
        description.audioCodec = displayNameFor(audio->codecpar->codec_id);
    return description;
}
