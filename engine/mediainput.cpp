/*
 * Opens a media file with libavformat and chooses one video and one audio stream. It then provides
 * seeking, duration measurement, decoder opening and rotation lookup on the open MediaInput.
 * openMediaInput must succeed first, because it fills the format context and the stream indices
 * that seekBefore, landing and mediaDuration read. An optional stop flag is wired into
 * libavformat's interrupt callback, so blocking operations end once it is set. mediaDuration may
 * read through the file and then seeks back to its start.
 */
#include "engine/mediainput.h"

#include "engine/enginelog.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

extern "C" {
#include <libavutil/display.h>
}

int64_t MediaInput::startPts(const AVStream* stream)
{
    // A stream without a known start counts from zero.
    return stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
}

int stopRequestedCallback(void* opaque)
{
    const auto* stop = static_cast<const std::atomic<bool>*>(opaque);
    // A nonzero return makes libavformat abort the blocking operation; a null stop pointer never
    // interrupts.
    return stop && stop->load() ? 1 : 0;
}

bool openMediaInput(const QByteArray& name, MediaInput& input, QString* error, const std::atomic<bool>* stop)
{
    installEngineLog();
    // Resets the caller's input first, so nothing from an earlier open survives.
    input = MediaInput();
    const QString path = QFile::decodeName(name);
    struct stat st{};
    // The path is checked before libavformat sees it, so only regular files and block devices are
    // opened; directories, pipes and the like are refused here.
    if (::stat(name.constData(), &st) != 0) {
        *error = QStringLiteral("cannot open [%1]: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode)) {
        *error = QStringLiteral("cannot open [%1]: not a regular file").arg(path);
        return false;
    }
    AVFormatContext* raw = avformat_alloc_context();
    raw->interrupt_callback = {stopRequestedCallback, const_cast<std::atomic<bool>*>(stop)};
    // On failure avformat_open_input frees the context itself, which is why raw is handed to
    // input.format only after success.
    int err = avformat_open_input(&raw, name.constData(), nullptr, nullptr);
    if (err < 0) {
        *error = QStringLiteral("cannot open [%1]: %2").arg(path, QString::fromStdString(averrorText(err)));
        return false;
    }
    input.format.reset(raw);
    err = avformat_find_stream_info(raw, nullptr);
    if (err < 0) {
        *error = QStringLiteral("cannot read streams of [%1]: %2").arg(path, QString::fromStdString(averrorText(err)));
        return false;
    }
    // The first pass takes the first decodable candidate of each kind. Streams with no decoder are
    // skipped, and attached pictures or zero-sized video do not count.
    for (unsigned i = 0; i < raw->nb_streams; ++i) {
        AVStream* st = raw->streams[i];
        const AVCodecParameters* par = st->codecpar;
        if (!avcodec_find_decoder(par->codec_id))
            continue;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC)
            && par->width > 0 && par->height > 0 && input.videoIndex < 0)
            input.videoIndex = int(i);
        else if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->sample_rate > 0 && input.audioIndex < 0)
            input.audioIndex = int(i);
    }
    // Prefer FFmpeg's own choice when the file has several candidates.
    const int bestVideo = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // FFmpeg's choice replaces the candidate only when this pass found some video, and never when
    // that choice is an attached picture.
    if (input.videoIndex >= 0 && bestVideo >= 0 && !(raw->streams[bestVideo]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        input.videoIndex = bestVideo;
    // Passing the video index as the related stream lets FFmpeg prefer audio that belongs with the
    // chosen video.
    const int bestAudio = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, input.videoIndex, nullptr, 0);
    if (input.audioIndex >= 0 && bestAudio >= 0 && raw->streams[bestAudio]->codecpar->sample_rate > 0)
        input.audioIndex = bestAudio;
    if (input.videoIndex < 0 && input.audioIndex < 0) {
        *error = QStringLiteral("no decodable audio or video in [%1]").arg(path);
        return false;
    }
    return true;
}

namespace {

enum class Landing { Before, After, Unknown };

// Reads on from the current position and tells whether the first video key
// frame and the first audio packet come at or before `us`.
Landing landing(MediaInput& input, int64_t us)
{
    AVFormatContext* fmt = input.format.get();
    // A stream that was not chosen needs nothing.
    bool needKey = input.videoIndex >= 0;
    bool needAudio = input.audioIndex >= 0;
    PacketPtr packet = makePacket();
    // Enough for a badly interleaved file; a stream without timestamps ends the look.
    for (int n = 0; n < 20000 && (needKey || needAudio); ++n) {
        // End of file or a read error before both were found counts as landing too late.
        if (av_read_frame(fmt, packet.get()) < 0)
            return Landing::After;
        const int index = packet->stream_index;
        // Falls back to dts when pts is missing.
        const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        const bool key = packet->flags & AV_PKT_FLAG_KEY;
        av_packet_unref(packet.get());
        if (index != input.videoIndex && index != input.audioIndex)
            continue;
        if (ts == AV_NOPTS_VALUE) {
            // Packets without timestamps are tolerated only among the first 201 read; later ones
            // end the look with Unknown.
            if (n > 200)
                return Landing::Unknown;
            continue;
        }
        // Compares across time bases: pts 90000 in 1/90000 is one second, so it is late for us =
        // 500000.
        const bool late = av_compare_ts(ts, fmt->streams[index]->time_base, us, AV_TIME_BASE_Q) > 0;
        if (index == input.videoIndex && needKey) {
            if (late)
                return Landing::After;
            // Video is satisfied only by a key frame at or before `us`; earlier non-key frames
            // keep the search going.
            needKey = !key;
        } else if (index == input.audioIndex && needAudio) {
            if (late)
                return Landing::After;
            needAudio = false;
        }
    }
    // Running out of the 20000-packet budget with something still missing gives Unknown.
    return needKey || needAudio ? Landing::Unknown : Landing::Before;
}

bool seekAt(AVFormatContext* fmt, int64_t us)
{
    // Stream -1 means `us` is in AV_TIME_BASE units, and BACKWARD asks for a key frame at or
    // before it.
    return av_seek_frame(fmt, -1, us, AVSEEK_FLAG_BACKWARD) >= 0;
}

} // namespace

bool seekBefore(MediaInput& input, int64_t us)
{
    AVFormatContext* fmt = input.format.get();
    const int64_t origin = fmt->start_time == AV_NOPTS_VALUE ? 0 : fmt->start_time;
    int64_t back = 0;
    // Seeks further back each round until landing no longer reports After. The step doubles: us =
    // 10 s tries 10, 9.5, 9, 8, 6 and 2 seconds, then stops at the origin.
    for (;;) {
        const int64_t at = us - back;
        if (at <= origin)
            break;
        if (!seekAt(fmt, at))
            break;
        const Landing landed = landing(input, us);
        // Unknown is accepted as well as Before, so files with missing timestamps do not drive the
        // search back to the start.
        if (landed != Landing::After) {
            // The same request lands on the same packet again.
            if (seekAt(fmt, at))
                return true;
            break;
        }
        back = back ? back * 2 : AV_TIME_BASE / 2;
    }
    // The start of a stream with discontinuous timestamps is its first byte:
    // a timestamp search may land past the first key frame.
    const auto toFirstByte = [fmt] { return avformat_seek_file(fmt, -1, 0, 0, 0, AVSEEK_FLAG_BYTE) >= 0; };
    if ((fmt->iformat->flags & AVFMT_TS_DISCONT) && toFirstByte())
        return true;
    // Next comes the start of the file by timestamp.
    if (seekAt(fmt, origin))
        return true;
    // Raw streams without timestamps seek only by bytes.
    if (!(fmt->iformat->flags & AVFMT_NO_BYTE_SEEK) && toFirstByte())
        return true;
    qDebug("seek failed = [%s], reading on from here", fmt->url);
    return false;
}

int64_t mediaDuration(MediaInput& input)
{
    if (input.duration >= 0)
        return input.duration;
    AVFormatContext* fmt = input.format.get();
    // A duration estimated from the bit rate is not trusted; any other positive duration from the
    // demuxer is cached and returned.
    if (fmt->duration > 0 && fmt->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
        input.duration = fmt->duration;
        return input.duration;
    }
    const int64_t origin = fmt->start_time == AV_NOPTS_VALUE ? 0 : fmt->start_time;
    // Otherwise the chosen streams' packets are read to the end, keeping the latest end time
    // relative to the file start.
    const int index[2] = {input.videoIndex, input.audioIndex};
    int64_t summed[2] = {0, 0};    // for streams without timestamps: their packets' durations
    int64_t end = 0;
    bool complete = true;
    QElapsedTimer clock;
    clock.start();
    PacketPtr packet = makePacket();
    for (int n = 0; av_read_frame(fmt, packet.get()) >= 0; ++n) {
        for (int k = 0; k < 2; ++k) {
            if (packet->stream_index != index[k] || index[k] < 0)
                continue;
            const AVRational base = fmt->streams[index[k]]->time_base;
            const int64_t length = std::max<int64_t>(0, packet->duration);
            const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (ts != AV_NOPTS_VALUE) {
                // A packet ends at its timestamp plus its duration, rescaled to microseconds and
                // made relative to origin.
                end = std::max(end, av_rescale_q(ts + length, base, AV_TIME_BASE_Q) - origin);
            } else {
                // Without timestamps, the stream's packet durations are summed instead, counting
                // from zero.
                summed[k] += length;
                end = std::max(end, av_rescale_q(summed[k], base, AV_TIME_BASE_Q));
            }
        }
        av_packet_unref(packet.get());
        // The clock is checked every 256 packets; after three seconds the scan stops and the
        // result is extrapolated.
        if (n % 256 == 0 && clock.elapsed() > 3000) {
            complete = false;
            break;
        }
    }
    if (!complete && fmt->pb) {
        const int64_t at = avio_tell(fmt->pb);
        const int64_t size = avio_size(fmt->pb);
        if (at > 0 && size > at)
            end = int64_t(double(end) * double(size) / double(at));
    }
    // The scan moved the read position far ahead, so it is put back at the start.
    seekBefore(input, origin);
    qDebug("duration measured = [%lld ms%s] for [%s]", static_cast<long long>(end / 1000), complete ? "" : ", by bytes",
           fmt->url);
    // Cached in microseconds, so later calls return at once.
    input.duration = end;
    return end;
}

CodecContextPtr openDecoder(const AVStream* stream, int threads, QString* error)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        *error = QStringLiteral("no decoder for [%1]").arg(QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id)));
        return nullptr;
    }
    CodecContextPtr ctx(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(ctx.get(), stream->codecpar);
    // Tells the decoder which time base the packet timestamps are in.
    ctx->pkt_timebase = stream->time_base;
    // 0 lets libavcodec choose the thread count; frame and slice threading are both allowed.
    ctx->thread_count = threads > 0 ? threads : 0;
    ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    const int err = avcodec_open2(ctx.get(), codec, nullptr);
    if (err < 0) {
        *error = QStringLiteral("cannot open decoder [%1]: %2").arg(QString::fromLatin1(codec->name), QString::fromStdString(averrorText(err)));
        return nullptr;
    }
    return ctx;
}

int displayRotation(const AVStream* stream)
{
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    // av_display_rotation_get gives the counter-clockwise angle.
    const double ccw = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(ccw))
        return 0;
    // Turns the angle clockwise and folds it into 0..359: a counter-clockwise 90 becomes 270.
    int cw = int(std::lround(-ccw)) % 360;
    if (cw < 0)
        cw += 360;
    // Rounds to the nearest quarter turn: 44 gives 0, 46 gives 90, and 316 wraps to 0 through the
    // % 4.
    return ((cw + 45) / 90 % 4) * 90;
}
