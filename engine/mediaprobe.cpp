/*
 * Fills a FileInfo from an opened MediaInput. Duration comes from mediaDuration, or from a
 * stream's own duration when that gives nothing. Frame rate, upright size, channel count and
 * sample rate come from the chosen streams. Each bit rate is tried from three sources in turn: the
 * rate the stream states, if statedRate accepts it; then packet sizes over the first seconds, read
 * by estimateBitrates; then the file's average rate less the other stream's. Reading packets moves
 * the input's position, so estimateBitrates seeks back to the start before returning.
 */
#include "engine/mediaprobe.h"

#include "engine/mediainput.h"

#include <QFileInfo>
#include <cstring>

namespace {

// Sums packet sizes over the first seconds of the file.
void estimateBitrates(MediaInput& input, int64_t* videoBits, int64_t* audioBits)
{
    AVFormatContext* fmt = input.format.get();
    const double window = 10.0;
    int64_t bytes[2] = {0, 0};
    double span[2] = {0, 0};
    const int index[2] = {input.videoIndex, input.audioIndex};
    double first[2] = {-1, -1};
    PacketPtr packet = makePacket();
    // At most 5000 packets are read, so a file whose timestamps never cover the window still ends
    // the loop; a read error or end of file also ends it.
    for (int n = 0; n < 5000 && av_read_frame(fmt, packet.get()) >= 0; ++n) {
        for (int k = 0; k < 2; ++k) {
            if (packet->stream_index != index[k] || index[k] < 0)
                continue;
            const AVStream* st = fmt->streams[index[k]];
            bytes[k] += packet->size;
            const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (ts != AV_NOPTS_VALUE) {
                const double t = ts * av_q2d(st->time_base);
                if (first[k] < 0)
                    first[k] = t;
                // The span runs from a stream's first timestamp to the end of its latest packet,
                // and only ever grows, so packets out of order cannot shrink it.
                span[k] = std::max(span[k], t - first[k] + (packet->duration > 0 ? packet->duration * av_q2d(st->time_base) : 0));
            }
        }
        av_packet_unref(packet.get());
        // With no video stream span[0] stays 0, so only the next test can end an audio-only read.
        if (span[0] >= window && (index[1] < 0 || span[1] >= window))
            break;
        if (index[0] < 0 && span[1] >= window)
            break;
    }
    for (int k = 0; k < 2; ++k) {
        int64_t* out = k == 0 ? videoBits : audioBits;
        // A rate the caller already has is kept; under 0.2 seconds of span the figure stays
        // unknown. Example: 1,250,000 bytes over 10 s give 1,000,000 bits/s.
        if (*out <= 0 && span[k] > 0.2)
            *out = int64_t(bytes[k] * 8 / span[k]);
    }
    av_seek_frame(fmt, -1, fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time : 0, AVSEEK_FLAG_BACKWARD);
}

// A stated rate is a placeholder when it is MPEG video's "variable" mark, a
// header field left at a huge value, or far more than the whole file holds
// (`fileBits`, 0 when unknown); the stream's own stated peak may exceed the
// file's average, but not by this much.
int64_t statedRate(int64_t bits, int64_t fileBits)
{
    constexpr int64_t variableMark = 0x3FFFF * 400;
    // Anything above INT32_MAX is refused, which also keeps the result within the int fields it
    // ends in.
    if (bits <= 0 || bits == variableMark || bits > INT32_MAX)
        return 0;
    // Example: a file averaging 4,000,000 bits/s refuses a stated 20,000,000, since that is over
    // 16,000,000, but keeps 6,000,000.
    return fileBits > 0 && bits > fileBits * 4 ? 0 : bits;
}

} // namespace

void probeMediaInput(const QString& path, MediaInput& input, FileInfo* info)
{
    // Every field starts at zero, so whatever is not found stays 0.
    std::memset(static_cast<void*>(info), 0, sizeof(FileInfo));
    AVFormatContext* fmt = input.format.get();
    // AV_TIME_BASE units divided by 1000 give milliseconds: 90,000,000 becomes 90,000 ms.
    if (const int64_t duration = mediaDuration(input); duration > 0)
        info->duration = duration / 1000.0;
    int64_t videoBits = 0;
    int64_t audioBits = 0;
    const double seconds = info->duration / 1000.0;
    // Example: 50,000,000 bytes lasting 100 s give 4,000,000 bits/s; with no duration it stays 0,
    // which also turns off statedRate's comparison with the file.
    const int64_t fileBits = seconds > 0 ? int64_t(QFileInfo(path).size() * 8 / seconds) : 0;
    if (const AVStream* v = input.videoStream()) {
        AVRational rate = v->avg_frame_rate.num > 0 ? v->avg_frame_rate : v->r_frame_rate;
        info->frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
        const int rotation = displayRotation(v);
        // A stream turned a quarter swaps its sides: 1920x1080 with rotation 90 is reported as
        // 1080x1920.
        const bool turned = rotation == 90 || rotation == 270;
        info->width = turned ? v->codecpar->height : v->codecpar->width;
        info->height = turned ? v->codecpar->width : v->codecpar->height;
        videoBits = statedRate(v->codecpar->bit_rate, fileBits);
        if (info->duration <= 0 && v->duration > 0)
            info->duration = v->duration * av_q2d(v->time_base) * 1000.0;
    }
    if (const AVStream* a = input.audioStream()) {
        info->channels = a->codecpar->ch_layout.nb_channels;
        info->sampleRate = a->codecpar->sample_rate;
        audioBits = statedRate(a->codecpar->bit_rate, fileBits);
        if (info->duration <= 0 && a->duration > 0)
            info->duration = a->duration * av_q2d(a->time_base) * 1000.0;
    }
    const bool needVideo = input.videoIndex >= 0 && videoBits <= 0;
    const bool needAudio = input.audioIndex >= 0 && audioBits <= 0;
    if (needVideo || needAudio)
        estimateBitrates(input, &videoBits, &audioBits);
    // Whatever is still unknown takes the file's average, less the other
    // stream; with no such figure it stays unknown (0).
    const int64_t total = fileBits > 0 ? fileBits : statedRate(fmt->bit_rate, 0);
    // Video is filled first, so when both rates are still unknown here, video takes the whole
    // average and audio is left with 0.
    if (input.videoIndex >= 0 && videoBits <= 0)
        videoBits = std::max<int64_t>(0, total - audioBits);
    if (input.audioIndex >= 0 && audioBits <= 0)
        audioBits = std::max<int64_t>(0, total - videoBits);
    // The figures pass statedRate once more, without the file limit, so a value too big for an
    // int, or the variable mark, ends as 0.
    info->videoBitrate = int(statedRate(videoBits, 0));
    info->audioBitrate = int(statedRate(audioBits, 0));
}
