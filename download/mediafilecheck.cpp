/*
 * Opens a downloaded file with FFmpeg, reading only the local file, and decides whether it holds
 * real audio or video. When it does, the container's format name, together with the codecs and the
 * caller's hinted extension, picks the file name ending to keep. Any failure, or a container not
 * listed, gives an empty string.
 */
#include "download/mediafilecheck.h"

#include "engine/enginelog.h"
#include "engine/ffmpegptr.h"

#include <QFile>
#include <QStringList>

QString mediaFileExtension(const QString& path, const QString& hintExtension)
{
    installEngineLog();
    AVFormatContext* raw = nullptr;
    AVDictionary* options = nullptr;
    // A downloaded file never gets to name other files or addresses.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int err = avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, &options);
    // Options FFmpeg didn't consume stay in the dictionary, so it is freed whether or not opening
    // succeeded.
    av_dict_free(&options);
    if (err < 0) {
        qDebug("captured file not media = [%s] reason [%s]", qPrintable(path), averrorText(err).c_str());
        return {};
    }
    InputContextPtr input(raw);
    // Without stream information the codecs below are unknown, so the file is refused.
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return {};
    bool media = false;
    bool webmCodecs = true;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVCodecParameters* par = input->streams[i]->codecpar;
        // Streams with no codec, and the ANSI text codec, say nothing about media.
        if (par->codec_id == AV_CODEC_ID_NONE || par->codec_id == AV_CODEC_ID_ANSI)
            continue;
        // A still picture attached to the file, such as cover art, doesn't count as video.
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && !(input->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            media = true;
            // webmCodecs stays true only while every counted video stream is VP8, VP9 or AV1 and
            // every audio stream is Opus or Vorbis; subtitle and data streams leave it alone.
            webmCodecs = webmCodecs && (par->codec_id == AV_CODEC_ID_VP8 || par->codec_id == AV_CODEC_ID_VP9 || par->codec_id == AV_CODEC_ID_AV1);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            media = true;
            webmCodecs = webmCodecs && (par->codec_id == AV_CODEC_ID_OPUS || par->codec_id == AV_CODEC_ID_VORBIS);
        }
    }
    const QString format = QString::fromLatin1(input->iformat->name);
    // The tty demuxer reads plain text files, which are refused even when a stream was found.
    if (!media || format == QLatin1String("tty")) {
        qDebug("captured file not media = [%s] format [%s]", qPrintable(path), qPrintable(format));
        return {};
    }
    const QString hint = hintExtension.toLower();
    // One demuxer name covers several containers, so the hinted ending is kept when it is one of
    // them: hint "MOV" gives "mov", hint "mkv" gives "mp4".
    if (format.startsWith(QLatin1String("mov,mp4")))
        return QStringList{QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("mov"), QStringLiteral("3gp")}.contains(hint) ? hint : QStringLiteral("mp4");
    // Example: a Matroska file with VP9 and Opus becomes "webm", one with H.264 video becomes
    // "mkv".
    if (format.startsWith(QLatin1String("matroska")))
        return webmCodecs ? QStringLiteral("webm") : QStringLiteral("mkv");
    if (format == QLatin1String("flv") || format == QLatin1String("avi") || format == QLatin1String("ogg")
        || format == QLatin1String("mp3") || format == QLatin1String("wav") || format == QLatin1String("flac"))
        return format;
    if (format == QLatin1String("mpegts"))
        return QStringLiteral("ts");
    if (format == QLatin1String("mpeg"))
        return QStringLiteral("mpg");
    if (format == QLatin1String("asf"))
        return QStringLiteral("wmv");
    if (format == QLatin1String("aac"))
        return QStringLiteral("aac");
    qDebug("captured file format not kept = [%s]", qPrintable(format));
    return {};
}
