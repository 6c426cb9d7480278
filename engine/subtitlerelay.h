#pragma once

#include "engine/ffmpegptr.h"

#include <QSize>
#include <QString>

// Carries one subtitle track of the source into the output: its packets as
// they are, or its text decoded and written in the output's subtitle format.
// Times move into the converted section.
class SubtitleRelay
{
public:
    // Adds the output track; `picture` is the output's picture size (text
    // subtitle encoders place their box by it), `disposition` its flags.
    bool open(AVStream* in, AVFormatContext* output, AVCodecID convertTo, QSize picture, int disposition,
              QString* error);

    // Takes one source packet of the track; `write` receives the packets for
    // the output, in the output track's time base. The section is
    // [startUs, endUs) on the file's clock counted from originUs; endUs < 0
    // runs to the end. False with the reason when writing or converting failed.
    template <typename Write>
    bool relay(AVPacket* packet, int64_t originUs, int64_t startUs, int64_t endUs, Write&& write,
               QString* error)
    {
        if (!intoSection(packet, originUs, startUs, endUs))
            return true;
        if (!m_encoder) {
            packet->stream_index = m_out->index;
            packet->pos = -1;
            av_packet_rescale_ts(packet, m_in->time_base, m_out->time_base);
            return write(packet);
        }
        return convert(packet, error) && (m_converted->size == 0 || write(m_converted.get()));
    }

    AVStream* input() const { return m_in; }
    AVStream* output() const { return m_out; }

private:
    // Moves the packet's times to the section; false when it shows outside it.
    bool intoSection(AVPacket* packet, int64_t originUs, int64_t startUs, int64_t endUs) const;
    // Decodes and encodes one packet into m_converted (empty when it held no text).
    bool convert(AVPacket* packet, QString* error);

    AVStream* m_in = nullptr;
    AVStream* m_out = nullptr;
    CodecContextPtr m_decoder;
    CodecContextPtr m_encoder;
    PacketPtr m_converted = makePacket();
};
