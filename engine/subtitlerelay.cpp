/*
 * Sets up and feeds one subtitle track of a conversion. open() either copies the track as it is
 * or, when `convertTo` names a codec, opens a decoder and an encoder for it, then adds the output
 * stream with the encoder's or the source's parameters. relay() in the header calls intoSection()
 * to drop a packet or move its times into the section, then writes it directly or passes it
 * through convert(). open() must have succeeded first, because the other two read m_in, m_out and
 * the codec contexts it sets.
 */
#include "engine/subtitlerelay.h"

#include "engine/trackplan.h"

#include <QtDebug>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/mem.h>
}

bool SubtitleRelay::open(AVStream* in, AVFormatContext* output, AVCodecID convertTo, QSize picture,
                         int disposition, QString* error)
{
    m_in = in;
    const char* name = avcodec_get_name(in->codecpar->codec_id);
    if (convertTo != AV_CODEC_ID_NONE) {
        const AVCodec* decoder = avcodec_find_decoder(in->codecpar->codec_id);
        const AVCodec* encoder = avcodec_find_encoder(convertTo);
        if (!decoder || !encoder) {
            *error = QStringLiteral("cannot convert subtitles [%1] to [%2]")
                         .arg(QString::fromLatin1(name), QString::fromLatin1(avcodec_get_name(convertTo)));
            return false;
        }
        m_decoder.reset(avcodec_alloc_context3(decoder));
        avcodec_parameters_to_context(m_decoder.get(), in->codecpar);
        // With the packet time base set, the decoder gives subtitle.pts in microseconds, which
        // convert() relies on.
        m_decoder->pkt_timebase = in->time_base;
        int err = avcodec_open2(m_decoder.get(), decoder, nullptr);
        if (err < 0) {
            *error = QStringLiteral("cannot open decoder [%1]: %2")
                         .arg(QString::fromLatin1(name), QString::fromStdString(averrorText(err)));
            return false;
        }
        m_encoder.reset(avcodec_alloc_context3(encoder));
        // convert() computes times in microseconds and rescales them to m_out->time_base, whatever
        // the muxer settles that to when the header is written.
        m_encoder->time_base = AV_TIME_BASE_Q;
        m_encoder->width = picture.width();
        m_encoder->height = picture.height();
        // The styles the text refers to come with the decoder's header.
        if (m_decoder->subtitle_header_size > 0) {
            // One extra zeroed byte keeps the header terminated for encoders that read it as text;
            // av_mallocz is used because the codec context releases this buffer itself.
            m_encoder->subtitle_header =
                static_cast<uint8_t*>(av_mallocz(size_t(m_decoder->subtitle_header_size) + 1));
            std::memcpy(m_encoder->subtitle_header, m_decoder->subtitle_header,
                        size_t(m_decoder->subtitle_header_size));
            m_encoder->subtitle_header_size = m_decoder->subtitle_header_size;
        }
        // Such muxers want the codec header in extradata, which avcodec_parameters_from_context
        // then carries into the output stream.
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        err = avcodec_open2(m_encoder.get(), encoder, nullptr);
        if (err < 0) {
            *error = QStringLiteral("cannot open encoder [%1]: %2")
                         .arg(QString::fromLatin1(encoder->name), QString::fromStdString(averrorText(err)));
            return false;
        }
    }
    m_out = avformat_new_stream(output, nullptr);
    if (!m_out) {
        *error = QStringLiteral("cannot add a subtitle track");
        return false;
    }
    if (m_encoder) {
        avcodec_parameters_from_context(m_out->codecpar, m_encoder.get());
        m_out->time_base = m_encoder->time_base;
    } else {
        avcodec_parameters_copy(m_out->codecpar, in->codecpar);
        // The source container's tag may mean nothing in the output, so 0 lets the muxer choose
        // its own.
        m_out->codecpar->codec_tag = 0;
        m_out->time_base = in->time_base;
    }
    m_out->disposition = disposition;
    copyTrackTags(in, m_out);
    return true;
}

// Example with startUs 10 000 000 and endUs 20 000 000 (after subtracting originUs): a text at 9 s
// lasting 3 s is kept, becoming 0 to 2 s; one at 19 s lasting 3 s is cut to 1 s; one at 9.5 s with
// no duration is dropped, because nothing shows it reaching the start.
bool SubtitleRelay::intoSection(AVPacket* packet, int64_t originUs, int64_t startUs, int64_t endUs) const
{
    const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (ts == AV_NOPTS_VALUE)
        return false;
    const int64_t at = av_rescale_q(ts, m_in->time_base, AV_TIME_BASE_Q) - originUs;
    const int64_t length =
        packet->duration > 0 ? av_rescale_q(packet->duration, m_in->time_base, AV_TIME_BASE_Q) : 0;
    if (endUs >= 0 && at >= endUs)
        return false;
    // A text shown across the start is kept for the part inside.
    if (at < startUs && (length <= 0 || at + length <= startUs))
        return false;
    const int64_t begin = std::max(at, startUs);
    int64_t finish = at + length;
    if (endUs >= 0)
        finish = std::min(finish, endUs);
    // The section's start becomes 0; dts equals pts because subtitle packets are not reordered.
    packet->pts = av_rescale_q(begin - startUs, AV_TIME_BASE_Q, m_in->time_base);
    packet->dts = packet->pts;
    // An unknown duration stays as the source gave it; a clipped one is at least one tick so it
    // never rounds to nothing.
    if (length > 0)
        packet->duration =
            std::max<int64_t>(1, av_rescale_q(finish - begin, AV_TIME_BASE_Q, m_in->time_base));
    return true;
}

bool SubtitleRelay::convert(AVPacket* packet, QString* error)
{
    // Emptied first so relay() sees size 0 and writes nothing whenever this call produces no
    // packet.
    av_packet_unref(m_converted.get());
    AVSubtitle subtitle{};
    int got = 0;
    const int err = avcodec_decode_subtitle2(m_decoder.get(), &subtitle, &got, packet);
    if (err < 0) {
        // One damaged line is skipped, as players do.
        qDebug("subtitle skipped = [%s] in stream [%d]", averrorText(err).c_str(), m_in->index);
        return true;
    }
    if (!got || subtitle.num_rects == 0) {
        avsubtitle_free(&subtitle);
        return true;
    }
    // Example: pts 5 000 000 µs with display from 200 to 2200 ms gives a packet at 5 200 000 µs
    // lasting 2000 ms, and the encoded text starts at 0 relative to its own packet.
    int64_t pts = subtitle.pts != AV_NOPTS_VALUE ? subtitle.pts
                                                 : av_rescale_q(packet->pts, m_in->time_base, AV_TIME_BASE_Q);
    pts += int64_t(subtitle.start_display_time) * 1000;
    const int64_t shownMs = int64_t(subtitle.end_display_time) - int64_t(subtitle.start_display_time);
    subtitle.end_display_time -= subtitle.start_display_time;
    subtitle.start_display_time = 0;
    // The encoder writes into a fixed 64 KiB buffer; a negative size is a failure, 0 means no
    // output.
    std::vector<uint8_t> buffer(1 << 16);
    const int size = avcodec_encode_subtitle(m_encoder.get(), buffer.data(), int(buffer.size()), &subtitle);
    // The decoded rects are no longer needed once encoded, so they are freed before any return.
    avsubtitle_free(&subtitle);
    if (size < 0) {
        *error =
            QStringLiteral("cannot convert subtitles with [%1]: %2")
                .arg(QString::fromLatin1(m_encoder->codec->name), QString::fromStdString(averrorText(size)));
        return false;
    }
    if (size == 0 || av_new_packet(m_converted.get(), size) < 0)
        return true;
    std::memcpy(m_converted->data, buffer.data(), size_t(size));
    m_converted->stream_index = m_out->index;
    m_converted->pts = av_rescale_q(pts, AV_TIME_BASE_Q, m_out->time_base);
    m_converted->dts = m_converted->pts;
    if (shownMs > 0)
        m_converted->duration = av_rescale_q(shownMs, AVRational{1, 1000}, m_out->time_base);
    return true;
}
