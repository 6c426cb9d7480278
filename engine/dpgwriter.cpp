/*
 * Turns an intermediate file holding MPEG-1 video and optional MP2 audio into a DPG file. It
 * checks both codecs, then gathers every packet of each stream into one buffer in read order,
 * counting each video packet as one frame. It writes a fixed 36-byte little-endian header, then
 * the whole audio buffer, then the whole video buffer. If any write fails, the partial target file
 * is removed.
 */
#include "engine/dpgwriter.h"

#include "engine/mediainput.h"

#include <QFile>
#include <QtEndian>
#include <cmath>

namespace {

constexpr int kHeaderSize = 36;

// Writes value little-endian at offset; the header is created at full size first, so every offset
// used fits.
void putU32(QByteArray& header, int offset, quint32 value)
{
    qToLittleEndian(value, header.data() + offset);
}

} // namespace

bool writeDpgFile(const QString& intermediatePath, const QString& targetPath, QString* error)
{
    MediaInput input;
    if (!openMediaInput(intermediatePath, input, error))
        return false;
    if (input.videoIndex < 0 || input.format->streams[input.videoIndex]->codecpar->codec_id != AV_CODEC_ID_MPEG1VIDEO) {
        *error = QStringLiteral("DPG needs an MPEG-1 video stream");
        return false;
    }
    const bool hasAudio = input.audioIndex >= 0;
    if (hasAudio && input.format->streams[input.audioIndex]->codecpar->codec_id != AV_CODEC_ID_MP2) {
        *error = QStringLiteral("DPG needs MP2 audio");
        return false;
    }
    QByteArray video;
    QByteArray audio;
    // Each video packet counts as one frame, and that count goes into the header.
    quint32 frames = 0;
    PacketPtr packet = makePacket();
    while (av_read_frame(input.format.get(), packet.get()) >= 0) {
        if (packet->stream_index == input.videoIndex) {
            video.append(reinterpret_cast<const char*>(packet->data), packet->size);
            ++frames;
        } else if (packet->stream_index == input.audioIndex) {
            audio.append(reinterpret_cast<const char*>(packet->data), packet->size);
        }
        av_packet_unref(packet.get());
    }
    const AVStream* v = input.videoStream();
    // Uses the average rate, else the stream's base rate, rounded and clamped to 1..255 so it fits
    // in one byte; for example, 29.97 becomes 30.
    const AVRational rate = v->avg_frame_rate.num > 0 ? v->avg_frame_rate : v->r_frame_rate;
    const int fps = std::clamp(int(std::lround(av_q2d(rate))), 1, 255);

    QByteArray header(kHeaderSize, '\0');
    header.replace(0, 4, "DPG0");
    putU32(header, 4, frames);
    header[9] = char(fps);                       // frame rate sits in the second byte
    putU32(header, 12, hasAudio ? quint32(input.audioStream()->codecpar->sample_rate) : 0);
    putU32(header, 16, 0);                       // 0 = MP2 audio
    // Offsets count from the file start: audio sits right after the header and video right after
    // the audio, so 1000 bytes of audio put the video at 1036.
    putU32(header, 20, kHeaderSize);
    putU32(header, 24, quint32(audio.size()));
    putU32(header, 28, quint32(kHeaderSize + audio.size()));
    putU32(header, 32, quint32(video.size()));

    QFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(header) != header.size() || out.write(audio) != audio.size()
        || out.write(video) != video.size() || !out.flush()) {
        *error = QStringLiteral("cannot write [%1]: %2").arg(targetPath, out.errorString());
        out.close();
        QFile::remove(targetPath);
        return false;
    }
    return true;
}
