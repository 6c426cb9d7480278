/*
 * Saves a stream address into one local file without re-encoding, returning false with a message
 * on failure. remux opens the input through FFmpeg with the request's headers and refuses live,
 * endless or overlong streams. bestStream picks one video and one matching audio stream, whose
 * packets are copied into mp4, or mkv when a codec does not fit mp4. The interrupt callback aborts
 * a blocking FFmpeg call on a stop or after TimeoutMs without data; its timer restarts after
 * opening, after probing and with each packet read. Progress stays below 100 until the trailer is
 * written.
 */
#include "download/cstreamremuxer.h"

#include "download/transferguard.h"
#include "engine/enginelog.h"
#include "engine/ffmpegptr.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// Reached by FFmpeg through the callback's opaque pointer. In remux it is declared before the
// input context, so it outlives that context.
struct InterruptState
{
    const std::atomic<bool>* stop;
    QElapsedTimer sinceData;
};

int interruptCallback(void* opaque)
{
    auto* state = static_cast<InterruptState*>(opaque);
    // A non-zero result makes FFmpeg abandon the current open or read with an error; remux tells a
    // stop from a timeout by the flag afterwards.
    return state->stop->load() || state->sinceData.elapsed() > CStreamRemuxer::TimeoutMs ? 1 : 0;
}

// The stream a viewer would get at the highest setting: largest picture,
// then highest bit rate (from the variant's announced rate when present).
int bestStream(AVFormatContext* input, AVMediaType type, const AVProgram* within = nullptr)
{
    // Returns -1 when no stream of the type qualifies; cover pictures and streams of unknown codec
    // never count.
    int best = -1;
    qint64 bestScore = -1;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        // When a program is given, streams outside it are skipped.
        if (within && std::find(within->stream_index, within->stream_index + within->nb_stream_indexes, i)
                          == within->stream_index + within->nb_stream_indexes)
            continue;
        const AVStream* stream = input->streams[i];
        const AVCodecParameters* par = stream->codecpar;
        if (par->codec_type != type || par->codec_id == AV_CODEC_ID_NONE || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        qint64 rate = par->bit_rate;
        if (const AVDictionaryEntry* variant = av_dict_get(stream->metadata, "variant_bitrate", nullptr, 0))
            rate = QByteArray(variant->value).toLongLong();
        // Picture area dominates: a larger area wins unless the rate gap exceeds 100,000,000 times
        // the area gap. Example: 1280x720 at 5,000,000 scores 92,160,005,000,000, while 1920x1080
        // at 3,000,000 scores 207,360,003,000,000. Audio has no area, so it is ranked by rate
        // alone.
        const qint64 score = qint64(par->width) * par->height * 100000000LL + rate;
        if (score > bestScore) {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

QString writeError(const QString& path, int err)
{
    // A full disk gets TransferGuard's message; any other error names the file and FFmpeg's text.
    if (err == AVERROR(ENOSPC))
        return TransferGuard::diskFullMessage();
    return QStringLiteral("cannot write [%1]: %2").arg(path, QString::fromStdString(averrorText(err)));
}

} // namespace

CStreamRemuxer::CStreamRemuxer(const std::atomic<bool>& stop, std::atomic<double>& progress)
    : m_stop(stop), m_progress(progress)
{
}

bool CStreamRemuxer::remux(const Request& request, const QString& path, QString* extension, QString* error)
{
    // FFmpeg's own messages (addresses, whole data: URLs) go to the diagnostics, not the terminal.
    installEngineLog();
    // The timer starts before opening, so a silent server cannot stall avformat_open_input.
    InterruptState state{&m_stop, {}};
    state.sinceData.start();

    // The context is allocated here so the callback is in place before opening starts any network
    // read.
    AVFormatContext* raw = avformat_alloc_context();
    raw->interrupt_callback = {interruptCallback, &state};
    AVDictionary* options = nullptr;
    // Playlists name their segments; they may only name network addresses.
    av_dict_set(&options, "protocol_whitelist", "http,https,tls,tcp,crypto,data", 0);
    av_dict_set(&options, "user_agent", request.userAgent.constData(), 0);
    QByteArray headers;
    if (!request.referrer.isEmpty())
        headers += "Referer: " + request.referrer + "\r\n";
    if (!request.cookies.isEmpty())
        headers += "Cookie: " + request.cookies + "\r\n";
    if (!headers.isEmpty())
        av_dict_set(&options, "headers", headers.constData(), 0);
    // rw_timeout takes microseconds, hence the factor 1000 on the millisecond constant.
    av_dict_set_int(&options, "rw_timeout", qint64(TimeoutMs) * 1000, 0);
    av_dict_set_int(&options, "max_reload", 3, 0);
    int err = avformat_open_input(&raw, request.url.toUtf8().constData(), nullptr, &options);
    // Options the demuxer did not take stay in the dictionary and are freed here too.
    av_dict_free(&options);
    // On failure avformat_open_input frees the context itself, which is why it is wrapped only
    // after success.
    if (err < 0) {
        *error = QStringLiteral("cannot open stream: %1").arg(QString::fromStdString(averrorText(err)));
        return false;
    }
    InputContextPtr input(raw);
    // Probing gets a full timeout window of its own rather than what opening left.
    state.sinceData.restart();
    err = avformat_find_stream_info(input.get(), nullptr);
    if (err < 0 || m_stop.load()) {
        *error = m_stop.load() ? QStringLiteral("stopped") : QStringLiteral("no stream information: %1").arg(QString::fromStdString(averrorText(err)));
        return false;
    }

    if (input->nb_streams == 0) {
        *error = QStringLiteral("the playlist leads to no stream (it may name only itself)");
        return false;
    }
    // A live stream never ends, and an endless playlist is as good as live.
    if (input->duration <= 0 || input->duration == AV_NOPTS_VALUE) {
        *error = QStringLiteral(
            "the stream is live or has no announced end; only streams of a known length are saved");
        return false;
    }
    // Example: a 27,000-second stream is reported as lasting 7.5 hours.
    if (input->duration > qint64(MaxStreamSeconds) * AV_TIME_BASE) {
        *error = QStringLiteral("the stream lasts %1 hours; at most %2 hours are saved")
                     .arg(QString::number(double(input->duration) / AV_TIME_BASE / 3600, 'f', 1))
                     .arg(MaxStreamSeconds / 3600);
        return false;
    }

    // This is -1 for audio-only input, which then skips the program search.
    const int video = bestStream(input.get(), AVMEDIA_TYPE_VIDEO);
    // The sound of the chosen variant, so only one variant is fetched.
    int audio = -1;
    // The audio is taken from the program that holds the chosen video; when no program does, the
    // best audio anywhere is used.
    for (unsigned p = 0; video >= 0 && audio < 0 && p < input->nb_programs; ++p) {
        const AVProgram* program = input->programs[p];
        if (std::find(program->stream_index, program->stream_index + program->nb_stream_indexes, unsigned(video))
            != program->stream_index + program->nb_stream_indexes)
            audio = bestStream(input.get(), AVMEDIA_TYPE_AUDIO, program);
    }
    if (audio < 0)
        audio = bestStream(input.get(), AVMEDIA_TYPE_AUDIO);
    if (video < 0 && audio < 0) {
        *error = QStringLiteral("the stream holds neither picture nor sound");
        return false;
    }
    // The output is mp4 unless a chosen codec is refused or unknown to it (a query result other
    // than 1), in which case it is matroska.
    const AVOutputFormat* mp4 = av_guess_format("mp4", nullptr, nullptr);
    const AVOutputFormat* format = mp4;
    for (int index : {video, audio}) {
        if (index >= 0 && avformat_query_codec(mp4, input->streams[index]->codecpar->codec_id, FF_COMPLIANCE_NORMAL) != 1)
            format = av_guess_format("matroska", nullptr, nullptr);
    }
    *extension = format == mp4 ? QStringLiteral("mp4") : QStringLiteral("mkv");

    AVFormatContext* rawOut = nullptr;
    err = avformat_alloc_output_context2(&rawOut, format, nullptr, nullptr);
    if (err < 0) {
        *error = QStringLiteral("cannot create output: %1").arg(QString::fromStdString(averrorText(err)));
        return false;
    }
    OutputContextPtr output(rawOut);
    // Maps each input stream index to its output index, with -1 for streams that are not copied.
    std::vector<int> map(input->nb_streams, -1);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (int(i) != video && int(i) != audio) {
            // Discarding lets the demuxer skip these streams, so the segments of other variants
            // need not be fetched.
            input->streams[i]->discard = AVDISCARD_ALL;
            continue;
        }
        AVStream* out = avformat_new_stream(output.get(), nullptr);
        avcodec_parameters_copy(out->codecpar, input->streams[i]->codecpar);
        // Zero lets the output muxer choose a codec tag valid for its own container; the input's
        // tag may not be.
        out->codecpar->codec_tag = 0;
        out->time_base = input->streams[i]->time_base;
        map[i] = out->index;
    }
    err = avio_open2(&output->pb, QFile::encodeName(path).constData(), AVIO_FLAG_WRITE, nullptr, nullptr);
    if (err >= 0)
        err = avformat_write_header(output.get(), nullptr);
    if (err < 0) {
        *error = QStringLiteral("cannot write [%1]: %2").arg(path, QString::fromStdString(averrorText(err)));
        return false;
    }

    TransferGuard guard(path);
    QString guardError;
    const qint64 duration = input->duration > 0 ? input->duration : 0;
    // start_time is in AV_TIME_BASE units; when unknown it counts as zero.
    const qint64 start = input->start_time != AV_NOPTS_VALUE ? input->start_time : 0;
    PacketPtr packet = makePacket();
    qint64 written = 0;
    std::vector<qint64> lastDts(output->nb_streams, AV_NOPTS_VALUE);
    while (true) {
        err = av_read_frame(input.get(), packet.get());
        if (err < 0)
            break;
        state.sinceData.restart();
        // Guards against packets from streams that appear after probing, whose index lies beyond
        // map.
        const int out = packet->stream_index < int(map.size()) ? map[packet->stream_index] : -1;
        if (out < 0) {
            av_packet_unref(packet.get());
            continue;
        }
        const AVRational inBase = input->streams[packet->stream_index]->time_base;
        // Example: with a 600 s duration, a packet 150 s past the start gives 25; the value is
        // held at 99.9 until the trailer is written.
        if (duration > 0 && packet->pts != AV_NOPTS_VALUE) {
            const qint64 at = av_rescale_q(packet->pts, inBase, AV_TIME_BASE_Q) - start;
            m_progress.store(qBound(0.0, at * 100.0 / duration, 99.9));
        }
        // The file starts at zero whatever clock the stream ran on.
        const qint64 shift = av_rescale_q(start, AV_TIME_BASE_Q, inBase);
        // Example: a start of 10 s with a 1/90000 time base gives a shift of 900,000 ticks.
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts -= shift;
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts -= shift;
        av_packet_rescale_ts(packet.get(), inBase, output->streams[out]->time_base);
        packet->stream_index = out;
        // -1 because byte positions in the input mean nothing in the output.
        packet->pos = -1;
        // Segment joins can repeat a timestamp; such a packet is dropped rather than failing the file.
        if (packet->dts != AV_NOPTS_VALUE && lastDts[out] != AV_NOPTS_VALUE && packet->dts <= lastDts[out]) {
            av_packet_unref(packet.get());
            continue;
        }
        // Dts must rise strictly per output stream; the comparison is made after rescaling, so it
        // is in output units.
        lastDts[out] = packet->dts;
        err = av_interleaved_write_frame(output.get(), packet.get());
        if (err < 0) {
            *error = writeError(path, err);
            return false;
        }
        // Counts packets, not bytes; it is used only to refuse an empty result.
        ++written;
        // avio_tell gives the bytes written so far. TransferGuard checks them, and its refusal
        // ends the transfer with its message.
        if (!guard.check(avio_tell(output->pb), &guardError)) {
            *error = guardError;
            return false;
        }
    }
    // A stop surfaces as a read error through the interrupt callback, so it is checked before that
    // error is judged.
    if (m_stop.load()) {
        *error = QStringLiteral("stopped");
        return false;
    }
    // Any end other than EOF, including a timeout from the callback, counts as a broken stream.
    if (err != AVERROR_EOF) {
        *error = QStringLiteral("stream broke off: %1").arg(QString::fromStdString(averrorText(err)));
        return false;
    }
    if (written == 0) {
        *error = QStringLiteral("the stream delivered nothing");
        return false;
    }
    // The trailer completes the file, and only then does progress reach 100.
    err = av_write_trailer(output.get());
    if (err < 0) {
        *error = writeError(path, err);
        return false;
    }
    m_progress.store(100.0);
    return true;
}
