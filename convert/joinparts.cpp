/*
 * Joins MPEG program-stream parts by copying their packets without decoding. survey() takes the
 * video and sound codec parameters from the first part that has each. openOutput() then creates an
 * "mpeg" muxer with those streams in a 1/90000 base and opens a SilenceEncoder that matches the
 * sound. copyPart() reads each part and shifts its timestamps so that its earliest one lands on
 * m_offset. Packets pass through write(), which drops non-increasing dts and records each stream's
 * end, and padSound() fills the sound with silence up to the picture's end. run() writes the
 * trailer and, on any failure or stop, removes the output.
 */
#include "convert/joinparts.h"

#include "engine/ffmpegptr.h"
#include "engine/mediainput.h"

#include <QFile>
#include <algorithm>
#include <deque>
#include <memory>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

namespace {

// Lets unique_ptr free codec parameters with avcodec_parameters_free.
struct CodecParametersDeleter { void operator()(AVCodecParameters* p) const { avcodec_parameters_free(&p); } };
using CodecParametersPtr = std::unique_ptr<AVCodecParameters, CodecParametersDeleter>;

QString avText(int err)
{
    return QString::fromStdString(averrorText(err));
}

bool openPart(const QString& path, MediaInput& part, QString* error)
{
    QString reason;
    // On failure the message, with openMediaInput's reason, goes into *error, which must not be
    // null.
    if (openMediaInput(path, part, &reason))
        return true;
    *error = QStringLiteral("cannot read a part: %1").arg(reason);
    return false;
}

// Encodes frames of silence in the parts' own sound format.
class SilenceEncoder
{
public:
    bool open(const AVCodecParameters* like, QString* error)
    {
        // Uses the parts' own codec id, so silence packets fit the same output stream as the
        // copied sound.
        const AVCodec* codec = avcodec_find_encoder(like->codec_id);
        if (!codec) {
            *error = QStringLiteral("no encoder for the parts' sound [%1]").arg(QString::fromLatin1(avcodec_get_name(like->codec_id)));
            return false;
        }
        m_context.reset(avcodec_alloc_context3(codec));
        m_context->sample_rate = like->sample_rate;
        av_channel_layout_copy(&m_context->ch_layout, &like->ch_layout);
        // A layout with no channels falls back to the default two-channel layout.
        if (m_context->ch_layout.nb_channels <= 0)
            av_channel_layout_default(&m_context->ch_layout, 2);
        // The encoder's first listed sample format, or S16 when it lists none; only the codec has
        // to match the parts, not their decoded format.
        m_context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        // Falls back to 96000 bit/s when the parts give no bit rate.
        m_context->bit_rate = like->bit_rate > 0 ? like->bit_rate : 96000;
        // A time base of one sample, so frame pts count samples.
        m_context->time_base = AVRational{1, like->sample_rate};
        const int err = avcodec_open2(m_context.get(), codec, nullptr);
        if (err < 0) {
            *error = QStringLiteral("cannot open the silence encoder: %1").arg(avText(err));
            return false;
        }
        // Uses 1152 samples when the encoder sets no fixed frame size.
        m_frame->nb_samples = m_context->frame_size > 0 ? m_context->frame_size : 1152;
        m_frame->format = m_context->sample_fmt;
        m_frame->sample_rate = m_context->sample_rate;
        av_channel_layout_copy(&m_frame->ch_layout, &m_context->ch_layout);
        // The buffer is allocated once and reused for every silence frame.
        if (av_frame_get_buffer(m_frame.get(), 0) < 0) {
            *error = QStringLiteral("out of memory for silence");
            return false;
        }
        return true;
    }

    // Samples per frame and the frame's length in `base`.
    int64_t frameLength(AVRational base) const
    {
        // For example, 1152 samples at 44100 Hz in 1/90000 give 1152 * 90000 / 44100 = 2351.02,
        // rounded to 2351.
        return av_rescale_q(m_frame->nb_samples, AVRational{1, m_context->sample_rate}, base);
    }

    // One frame of silence as a packet; empty when the encoder holds it back.
    PacketPtr encodeFrame(QString* error)
    {
        // The encoder may still hold a reference to the last frame's buffer; this gives the frame
        // its own copy before it is overwritten.
        av_frame_make_writable(m_frame.get());
        av_samples_set_silence(m_frame->extended_data, 0, m_frame->nb_samples, m_frame->ch_layout.nb_channels,
                               AVSampleFormat(m_frame->format));
        // The pts advance by one frame even when no packet comes back.
        m_frame->pts = m_next;
        m_next += m_frame->nb_samples;
        PacketPtr packet = makePacket();
        int err = avcodec_send_frame(m_context.get(), m_frame.get());
        if (err >= 0)
            err = avcodec_receive_packet(m_context.get(), packet.get());
        // EAGAIN means the encoder wants more input: an empty packet with no error set.
        if (err == AVERROR(EAGAIN))
            return {};
        if (err < 0) {
            *error = QStringLiteral("cannot encode silence: %1").arg(avText(err));
            return {};
        }
        return packet;
    }

private:
    CodecContextPtr m_context;
    FramePtr m_frame = makeFrame();
    int64_t m_next = 0;
};

class Joiner
{
public:
    Joiner(const QString& output, const std::atomic<bool>& stop)
        : m_outputPath(output), m_stop(stop) {}

    bool run(const QStringList& parts, QString* error);

private:
    bool survey(const QStringList& parts);
    bool openOutput();
    bool copyPart(const QString& path);
    bool write(int outIndex, AVPacket* packet, int64_t end);
    bool padSound(int64_t until);
    bool fail(const QString& reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
        return false;
    }

    QString m_outputPath;
    const std::atomic<bool>& m_stop;
    CodecParametersPtr m_videoPar;
    CodecParametersPtr m_audioPar;
    OutputContextPtr m_output;
    int m_outVideo = -1;
    int m_outAudio = -1;
    SilenceEncoder m_silence;
    int64_t m_offset = 0;           // where the next part starts, in kBase
    int64_t m_lastDts[2] = {AV_NOPTS_VALUE, AV_NOPTS_VALUE};
    int64_t m_end[2] = {0, 0};      // end of each output stream so far, in kBase
    QString m_error;

    // 90 kHz is the clock of MPEG program streams; every timestamp inside the joiner uses it.
    static constexpr AVRational kBase{1, 90000};
};

bool Joiner::survey(const QStringList& parts)
{
    for (const QString& path : parts) {
        MediaInput part;
        if (!openPart(path, part, &m_error))
            return false;
        // The first part that has video supplies the video parameters; later parts' parameters are
        // not compared.
        if (part.videoIndex >= 0 && !m_videoPar) {
            m_videoPar.reset(avcodec_parameters_alloc());
            avcodec_parameters_copy(m_videoPar.get(), part.videoStream()->codecpar);
        }
        if (part.audioIndex >= 0 && !m_audioPar) {
            m_audioPar.reset(avcodec_parameters_alloc());
            avcodec_parameters_copy(m_audioPar.get(), part.audioStream()->codecpar);
        }
    }
    return true;
}

bool Joiner::openOutput()
{
    AVFormatContext* raw = nullptr;
    const QByteArray name = QFile::encodeName(m_outputPath);
    // The "mpeg" format is named outright, so the extension of the output name does not choose the
    // container.
    int err = avformat_alloc_output_context2(&raw, nullptr, "mpeg", name.constData());
    if (err < 0)
        return fail(QStringLiteral("cannot create the joined file: %1").arg(avText(err)));
    m_output.reset(raw);
    const auto addStream = [this](const AVCodecParameters* par) {
        AVStream* stream = avformat_new_stream(m_output.get(), nullptr);
        avcodec_parameters_copy(stream->codecpar, par);
        // Clears the part's codec tag so the muxer picks its own.
        stream->codecpar->codec_tag = 0;
        stream->time_base = kBase;
        return stream->index;
    };
    if (m_videoPar)
        m_outVideo = addStream(m_videoPar.get());
    if (m_audioPar) {
        m_outAudio = addStream(m_audioPar.get());
        // Opened only when there is a sound stream; padSound() depends on it.
        if (!m_silence.open(m_audioPar.get(), &m_error))
            return false;
    }
    err = avio_open(&m_output->pb, name.constData(), AVIO_FLAG_WRITE);
    if (err < 0)
        return fail(QStringLiteral("cannot write [%1]: %2").arg(m_outputPath, avText(err)));
    // Writing the header may change the streams' time bases from kBase, which is why write()
    // rescales.
    err = avformat_write_header(m_output.get(), nullptr);
    if (err < 0)
        return fail(QStringLiteral("cannot start the joined file: %1").arg(avText(err)));
    return true;
}

// `packet` is in kBase; `end` is where it ends.
bool Joiner::write(int outIndex, AVPacket* packet, int64_t end)
{
    // Every index other than the video one maps to slot 1, the sound.
    const int slot = outIndex == m_outVideo ? 0 : 1;
    // A dropped packet returns true, so copying goes on.
    if (packet->dts != AV_NOPTS_VALUE && m_lastDts[slot] != AV_NOPTS_VALUE && packet->dts <= m_lastDts[slot]) {
        // Cannot happen with parts of this program; the muxer would refuse it.
        qDebug("join dropped packet = [%lld] after [%lld]", static_cast<long long>(packet->dts), static_cast<long long>(m_lastDts[slot]));
        av_packet_unref(packet);
        return true;
    }
    if (packet->dts != AV_NOPTS_VALUE)
        m_lastDts[slot] = packet->dts;
    // m_end only grows; m_end[1] is where padSound() starts filling.
    m_end[slot] = std::max(m_end[slot], end);
    packet->stream_index = outIndex;
    av_packet_rescale_ts(packet, kBase, m_output->streams[outIndex]->time_base);
    const int err = av_interleaved_write_frame(m_output.get(), packet);
    if (err < 0)
        return fail(QStringLiteral("cannot write [%1]: %2").arg(m_outputPath, avText(err)));
    return true;
}

bool Joiner::padSound(int64_t until)
{
    // The length of one silence frame in kBase; padding overshoots `until` by less than this.
    const int64_t length = m_silence.frameLength(kBase);
    while (m_end[1] < until) {
        PacketPtr packet = m_silence.encodeFrame(&m_error);
        if (!m_error.isEmpty())
            return false;
        const int64_t at = m_end[1];
        // Without a packet the sound end still advances, so the loop always ends.
        if (!packet) {
            m_end[1] = at + length;
            continue;
        }
        // Silence is placed at the running sound end, not at the encoder's own pts.
        packet->pts = packet->dts = at;
        packet->duration = length;
        if (!write(m_outAudio, packet.get(), at + length))
            return false;
    }
    return true;
}

bool Joiner::copyPart(const QString& path)
{
    MediaInput part;
    if (!openPart(path, part, &m_error))
        return false;
    AVFormatContext* format = part.format.get();
    const auto outIndexOf = [&](int inIndex) {
        // Streams other than the chosen video and sound (subtitles, further tracks) get -1 and are
        // skipped.
        return inIndex < 0 ? -1 : inIndex == part.videoIndex ? m_outVideo : inIndex == part.audioIndex ? m_outAudio : -1;
    };
    // The duration used when a packet has none: one sound frame, or one picture at the stream's
    // rate, with 25 fps as the last resort (90000 / 25 = 3600).
    const auto fallbackDuration = [&](const AVStream* stream) -> int64_t {
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            const int samples = stream->codecpar->frame_size > 0 ? stream->codecpar->frame_size : 1152;
            return stream->codecpar->sample_rate > 0 ? av_rescale_q(samples, AVRational{1, stream->codecpar->sample_rate}, kBase) : 0;
        }
        AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        if (rate.num <= 0 || rate.den <= 0)
            rate = AVRational{25, 1};
        return av_rescale_q(1, av_inv_q(rate), kBase);
    };

    // The part's start is its earliest decoding time, found in its first
    // packets; everything moves by the same amount, which keeps sound and
    // picture of the part where they were relative to each other.
    std::deque<PacketPtr> head;
    // A stream the part does not have counts as already seen.
    bool seenVideo = part.videoIndex < 0;
    bool seenAudio = part.audioIndex < 0;
    int64_t start = AV_NOPTS_VALUE;
    bool ended = false;
    // Reads ahead until one kept packet of each present stream has been seen, or 1000 have been
    // buffered; the buffered packets are written afterwards, so none are lost.
    while (!(seenVideo && seenAudio) && head.size() < 1000) {
        PacketPtr packet = makePacket();
        const int err = av_read_frame(format, packet.get());
        if (err == AVERROR_EOF) {
            ended = true;
            break;
        }
        if (err < 0)
            return fail(QStringLiteral("cannot read the part [%1]: %2").arg(path, avText(err)));
        if (outIndexOf(packet->stream_index) < 0)
            continue;
        // Prefers dts, which for reordered video is not later than pts.
        const int64_t ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        if (ts != AV_NOPTS_VALUE) {
            const int64_t at = av_rescale_q(ts, format->streams[packet->stream_index]->time_base, kBase);
            start = start == AV_NOPTS_VALUE ? at : std::min(start, at);
        }
        seenVideo = seenVideo || packet->stream_index == part.videoIndex;
        seenAudio = seenAudio || packet->stream_index == part.audioIndex;
        head.push_back(std::move(packet));
    }
    // A part with no timestamps at all is not shifted back.
    if (start == AV_NOPTS_VALUE)
        start = 0;

    // Fixed for the whole part; m_offset changes only once the part is done.
    const int64_t partOffset = m_offset;
    int64_t videoEnd = partOffset;
    int64_t audioEnd = partOffset;
    const auto copyPacket = [&](AVPacket* packet) {
        const int outIndex = outIndexOf(packet->stream_index);
        if (outIndex < 0)
            return true;
        const AVStream* in = format->streams[packet->stream_index];
        const auto move = [&](int64_t ts) {
            // For example, with a part that starts at 1 s (90000), an offset of 10 s (900000) and
            // a packet at 93600, the result is 93600 - 90000 + 900000 = 903600.
            return ts == AV_NOPTS_VALUE ? ts : av_rescale_q(ts, in->time_base, kBase) - start + partOffset;
        };
        packet->pts = move(packet->pts);
        packet->dts = move(packet->dts);
        const int64_t duration = packet->duration > 0 ? av_rescale_q(packet->duration, in->time_base, kBase) : fallbackDuration(in);
        packet->duration = duration;
        const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        // A packet without timestamps ends at partOffset and so does not extend its stream.
        const int64_t end = at == AV_NOPTS_VALUE ? partOffset : at + duration;
        if (outIndex == m_outVideo)
            videoEnd = std::max(videoEnd, end);
        else
            audioEnd = std::max(audioEnd, end);
        return write(outIndex, packet, end);
    };
    for (PacketPtr& packet : head) {
        if (m_stop.load())
            return fail(QStringLiteral("stopped"));
        if (!copyPacket(packet.get()))
            return false;
    }
    head.clear();
    PacketPtr packet = makePacket();
    while (!ended) {
        if (m_stop.load())
            return fail(QStringLiteral("stopped"));
        const int err = av_read_frame(format, packet.get());
        if (err == AVERROR_EOF)
            break;
        if (err < 0)
            return fail(QStringLiteral("cannot read the part [%1]: %2").arg(path, avText(err)));
        const bool ok = copyPacket(packet.get());
        // One packet object is reused for every read and emptied after each write.
        av_packet_unref(packet.get());
        if (!ok)
            return false;
    }

    // Sound is kept gapless: a part without it, or with less of it than
    // picture, gets silence, and the next part starts after the sound. The
    // picture's gap left that way is shorter than one sound frame.
    if (m_outAudio >= 0) {
        // Keeps the sound end already recorded by write() when it is later than this part's own.
        m_end[1] = std::max(m_end[1], audioEnd);
        if (!padSound(std::max(videoEnd, audioEnd)))
            return false;
        audioEnd = m_end[1];
    }
    // For example, with picture to 10.00 s and sound padded to 10.02 s, the next part starts at
    // 10.02 s.
    m_offset = std::max({videoEnd, audioEnd, m_offset});
    return true;
}

bool Joiner::run(const QStringList& parts, QString* error)
{
    // fail() always returns false, so an empty list stops here with its reason.
    bool ok = !parts.isEmpty() || fail(QStringLiteral("no parts to join"));
    // openOutput() runs only after every part has been surveyed.
    ok = ok && survey(parts) && openOutput();
    for (int i = 0; ok && i < parts.size(); ++i)
        ok = copyPart(parts.at(i));
    if (ok) {
        const int err = av_write_trailer(m_output.get());
        ok = err >= 0 || fail(QStringLiteral("cannot finish the joined file: %1").arg(avText(err)));
    }
    // Releases the output context before the file is removed.
    m_output.reset();
    if (!ok) {
        // Any failure, a stop included, removes the partial file.
        QFile::remove(m_outputPath);
        *error = m_error;
    }
    return ok;
}

} // namespace

// The reason is passed on only when `error` is not null.
bool joinParts(const QStringList& parts, const QString& output, const std::atomic<bool>& stop, QString* error)
{
    Joiner joiner(output, stop);
    QString reason;
    const bool ok = joiner.run(parts, &reason);
    if (!ok && error)
        *error = reason;
    return ok;
}
