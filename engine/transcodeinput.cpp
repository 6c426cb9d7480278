#include "engine/transcodesession.h"

namespace transcode {

bool TranscodeSession::openInputs()
{
    TranscodeInput first;
    first.inputPath = m_job.inputPath;
    first.inputName = m_job.inputName;
    first.msStart = m_job.encode.msStart;
    first.msEnd = m_job.encode.msEnd;
    first.filters = m_job.filters;
    m_sources.resize(1 + m_job.appended.size());
    m_sources[0].settings = std::move(first);
    for (size_t i = 0; i < m_job.appended.size(); ++i)
        m_sources[i + 1].settings = m_job.appended[i];
    m_totalSec = 0;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        m_current = int(i);
        if (m_monitor.stopRequested.load() || !openInput(i))
            return false;
        m_totalSec += m_sources[i].sectionSec;
    }
    m_current = -1;
    m_src = &m_sources.front().settings;
    m_in = &m_sources.front().input;
    m_startSec = m_sources.front().startSec;
    m_endSec = m_sources.front().endSec;
    m_sectionSec = m_sources.front().sectionSec;
    return true;
}

bool TranscodeSession::openInput(size_t index)
{
    Source& source = m_sources[index];
    const TranscodeInput& settings = source.settings;
    const QString missing = settings.filters.missingFile();
    if (!missing.isEmpty())
        return fail(QStringLiteral("the file [%1] does not exist or cannot be read").arg(missing));
    QString err;
    const QByteArray name =
        settings.inputName.isEmpty() ? QFile::encodeName(settings.inputPath) : settings.inputName;
    if (!openMediaInput(name, source.input, &err, &m_monitor.stopRequested))
        return fail(err);
    const int64_t duration = mediaDuration(source.input);
    const double durationSec = duration / double(AV_TIME_BASE);
    source.startSec = std::max<int64_t>(0, settings.msStart) / 1000.0;
    source.endSec = settings.msEnd > settings.msStart && settings.msEnd > 0 ? settings.msEnd / 1000.0 : -1;
    // A section ending where the file was measured to end runs to the real end.
    if (source.endSec > 0 && duration > 0 && settings.msEnd + 1 >= duration / 1000)
        source.endSec = -1;
    if (durationSec > 0 && source.startSec >= durationSec)
        return fail(QStringLiteral("section starts at %1 s, after the end of [%2] (%3 s)")
                        .arg(source.startSec)
                        .arg(settings.inputPath)
                        .arg(durationSec));
    const double end = source.endSec > 0
                           ? (durationSec > 0 ? std::min(source.endSec, durationSec) : source.endSec)
                           : durationSec;
    source.sectionSec = std::max(0.0, end - source.startSec);
    return true;
}

bool TranscodeSession::startInput(size_t index)
{
    Source& source = m_sources[index];
    m_current = int(index);
    m_src = &source.settings;
    m_in = &source.input;
    m_startSec = source.startSec;
    m_endSec = source.endSec;
    m_sectionSec = source.sectionSec;
    m_nextDts.assign(m_in->format->nb_streams, AV_NOPTS_VALUE);
    m_tsOffset = 0;
    m_lastDts = AV_NOPTS_VALUE;
    if (m_sources.size() > 1)
        qDebug("merge input = [%d of %d] [%s]", int(index + 1), int(m_sources.size()),
               qPrintable(m_src->inputPath));
    for (StreamState& s : m_streams) {
        // An input with one sound track among inputs with several is heard in every track.
        const std::vector<int>& sound = source.soundStreams;
        s.in = s.video                          ? m_in->videoStream()
               : sound.size() == 1              ? m_in->format->streams[sound.front()]
               : size_t(s.track) < sound.size() ? m_in->format->streams[sound[size_t(s.track)]]
                                                : nullptr;
        s.decoder.reset();
        s.filter = FilterPipe();
        s.front = FilterPipe();
        s.filterEnded = !s.in;
        s.nextPts = AV_NOPTS_VALUE;
        s.waitKey = false;
        s.droppedBeforeKey = 0;
        s.graphShape.clear();
        s.graphRate = 0;
        s.frontShape.clear();
        s.lastRate = 0;
        s.rescaleLast = AV_NOPTS_VALUE;
        s.lastPicture.reset();
        s.inputStart = s.video ? s.nextOutput : s.nextSample;
        if (!s.in)
            continue;
        // One decoding thread per core for pictures: decoding already overlaps
        // with the encode stage, and every extra frame thread holds pictures in memory.
        const int threads = s.video && m_job.threads <= 0 ? std::min(av_cpu_count(), TranscodeJob::MaxThreads)
                                                          : m_job.threads;
        QString err;
        s.decoder = openDecoder(s.in, threads, &err);
        if (!s.decoder)
            return fail(err);
    }
    m_originUs = originUs();
    return true;
}

bool TranscodeSession::pump()
{
    if (m_startSec > 0) {
        const int64_t start = m_originUs + int64_t(std::llround(m_startSec * AV_TIME_BASE));
        if (seekBefore(*m_in, start)) {
            for (StreamState& s : m_streams)
                s.waitKey = isVideo(s);
        }
    }
    while (!m_monitor.stopRequested.load() && !allEnded()) {
        const int err = av_read_frame(m_in->format.get(), m_packet.get());
        if (err == AVERROR_EOF || m_monitor.stopRequested.load())
            break;
        if (err == AVERROR_EXIT)
            return fail(QStringLiteral("cannot read [%1]: %2")
                            .arg(m_src->inputPath, QString::fromStdString(averrorText(err))));
        if (err < 0) {
            // A damaged or cut-off file: what was read is converted, and the
            // shortfall is told at the end.
            qDebug("read ended early = [%s] in [%s]", averrorText(err).c_str(), qPrintable(m_src->inputPath));
            break;
        }
        if (m_totalSec <= 0 && m_in->format->pb) {
            // Length unknown: progress follows the bytes read.
            const int64_t size = avio_size(m_in->format->pb);
            if (size > 0)
                m_monitor.progress.store(
                    std::clamp(double(avio_tell(m_in->format->pb)) / double(size), 0.0, 0.999));
        }
        if (m_in->format->iformat->flags & AVFMT_TS_DISCONT)
            mendDiscontinuity(m_packet.get());
        if (!m_subtitles.empty() &&
            m_in->format->streams[m_packet->stream_index]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            const bool ok = relaySubtitle(m_packet.get());
            av_packet_unref(m_packet.get());
            if (!ok)
                return false;
            continue;
        }
        for (StreamState& s : m_streams) {
            if (s.filterEnded || s.in->index != m_packet->stream_index)
                continue;
            // Pictures before the first key frame would show the gaps of missing references.
            if (s.waitKey && !(m_packet->flags & AV_PKT_FLAG_KEY) && ++s.droppedBeforeKey < 1000)
                continue;
            s.waitKey = false;
            if (!decode(s, m_packet.get())) {
                av_packet_unref(m_packet.get());
                return false;
            }
        }
        av_packet_unref(m_packet.get());
    }
    return true;
}

bool TranscodeSession::decode(StreamState& s, const AVPacket* packet)
{
    int err = avcodec_send_packet(s.decoder.get(), packet);
    // A damaged packet is skipped, as players do; a fatal state shows up below.
    if (err < 0 && err != AVERROR(EAGAIN) && err != AVERROR_EOF && err != AVERROR_INVALIDDATA)
        return fail(QStringLiteral("cannot decode [%1]: %2")
                        .arg(m_src->inputPath, QString::fromStdString(averrorText(err))));
    for (;;) {
        err = avcodec_receive_frame(s.decoder.get(), m_frame.get());
        if (err == AVERROR(EAGAIN) || err == AVERROR_EOF)
            return true;
        if (err == AVERROR_INVALIDDATA)
            continue;
        if (err < 0)
            return fail(QStringLiteral("cannot decode [%1]: %2")
                            .arg(m_src->inputPath, QString::fromStdString(averrorText(err))));
        const bool ok = filterFrame(s, m_frame.get());
        av_frame_unref(m_frame.get());
        if (!ok)
            return false;
    }
}

void TranscodeSession::mendDiscontinuity(AVPacket* packet)
{
    // As the ffmpeg program does for formats with discontinuities: a jump of
    // more than ten seconds against the stream's expected next time is taken
    // out of this and every later packet of all streams.
    constexpr int64_t threshold = 10 * int64_t(AV_TIME_BASE);
    const AVStream* stream = m_in->format->streams[packet->stream_index];
    if (packet->dts == AV_NOPTS_VALUE || size_t(packet->stream_index) >= m_nextDts.size())
        return;
    auto shift = [&](int64_t delta) {
        const int64_t d = av_rescale_q(delta, AV_TIME_BASE_Q, stream->time_base);
        packet->dts += d;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts += d;
    };
    shift(m_tsOffset);
    // Subtitles and data come seconds or minutes apart: only picture and
    // sound tell a jump.
    const AVMediaType type = stream->codecpar->codec_type;
    if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO)
        return;
    int64_t dts = av_rescale_q(packet->dts, stream->time_base, AV_TIME_BASE_Q);
    int64_t& next = m_nextDts[size_t(packet->stream_index)];
    // A stream's first packet is held against the last time of any stream:
    // the offset taken out of the others would otherwise move it far away.
    const int64_t expected = next != AV_NOPTS_VALUE ? next : m_lastDts;
    if (expected != AV_NOPTS_VALUE && std::llabs(dts - expected) > threshold) {
        const int64_t delta = expected - dts;
        qDebug("timestamp jump = [%lld] us in stream [%d], taken out", static_cast<long long>(-delta),
               packet->stream_index);
        m_tsOffset += delta;
        shift(delta);
        dts += delta;
    }
    m_lastDts = dts;
    // A presentation time far from the decoding time is damage, not reordering:
    // the decoder guesses that picture's time instead.
    if (packet->pts != AV_NOPTS_VALUE &&
        std::llabs(av_rescale_q(packet->pts, stream->time_base, AV_TIME_BASE_Q) - dts) > threshold)
        packet->pts = AV_NOPTS_VALUE;
    next =
        dts + (packet->duration > 0 ? av_rescale_q(packet->duration, stream->time_base, AV_TIME_BASE_Q) : 0);
}

bool TranscodeSession::endInput()
{
    for (StreamState& s : m_streams) {
        if (!s.in)
            continue;
        if (!s.filterEnded && !decode(s, nullptr))
            return false;
        // A further sound track with nothing in the section stays empty.
        if (!s.filter.graph && !primary(s)) {
            s.decoder.reset();
            continue;
        }
        if (!s.filter.graph)
            return fail(
                QStringLiteral("no %1 could be decoded from [%2]")
                    .arg(isVideo(s) ? QStringLiteral("picture") : QStringLiteral("sound"), m_src->inputPath));
        if (s.front.graph && !flushFront(s))
            return false;
        if (!s.filterEnded) {
            // Closing at the end of the last frame keeps its full duration.
            int64_t end = s.nextPts == AV_NOPTS_VALUE ? 0 : s.nextPts;
            if (!isVideo(s) && s.lastRate > 0 && s.lastRate != s.graphRate)
                end = av_rescale_q(end, AVRational{1, s.lastRate}, AVRational{1, s.graphRate});
            const int err = av_buffersrc_close(s.filter.source, end, 0);
            if (err < 0 && err != AVERROR_EOF)
                return fail(QStringLiteral("cannot finish filters: %1")
                                .arg(QString::fromStdString(averrorText(err))));
            if (!pullFiltered(s))
                return false;
        }
        // A section without a single picture is no video, whatever the sound says.
        if (isVideo(s) && s.nextOutput == s.inputStart)
            return fail(QStringLiteral("no picture of [%1] lies in the section %2 s to %3")
                            .arg(m_src->inputPath)
                            .arg(m_startSec)
                            .arg(m_endSec > 0 ? QStringLiteral("%1 s").arg(m_endSec) : QStringLiteral("the end")));
        s.decoder.reset();
        s.filter = FilterPipe();
    }
    if (m_sources.size() == 1)
        return true;

    // Merging: every input ends with picture and sound at one moment, on the
    // picture's frame grid, so the next one starts in step. The shorter
    // stream is made up with the held last picture (black without one) or silence.
    StreamState* video = nullptr;
    StreamState* audio = nullptr; // the first sound track: its length counts
    std::vector<StreamState*> sounds;
    for (StreamState& s : m_streams) {
        if (s.video) {
            video = &s;
        } else {
            if (!audio)
                audio = &s;
            sounds.push_back(&s);
        }
    }
    const double frame = video ? av_q2d(video->encoder->time_base) : 0;
    const double pictureLength = video && video->in ? (video->nextOutput - video->inputStart) * frame : 0;
    const double soundLength =
        audio && audio->in ? (audio->nextSample - audio->inputStart) * av_q2d(audio->encoder->time_base) : 0;
    // Sound that outlasts the picture by less than a frame (an encoder's
    // last frame padded out) is cut; more keeps the picture on.
    double length = soundLength > pictureLength + frame ? soundLength
                    : pictureLength > 0                 ? pictureLength
                                                        : soundLength;
    if (length <= 0)
        length = m_sectionSec;
    if (video && !extendVideo(*video, video->inputStart + int64_t(std::ceil(length / frame - 1e-3))))
        return false;
    if (audio) {
        const double end = video ? video->nextOutput * frame
                                 : audio->inputStart * av_q2d(audio->encoder->time_base) + length;
        // Every sound track ends there.
        for (StreamState* sound : sounds) {
            const int64_t samples = int64_t(std::llround(end / av_q2d(sound->encoder->time_base)));
            if (!trimAudio(*sound, samples) || !extendAudio(*sound, samples))
                return false;
        }
    }
    return true;
}

bool TranscodeSession::trimAudio(StreamState& s, int64_t samples)
{
    const int excess = int(std::min<int64_t>(s.nextSample - samples, av_audio_fifo_size(s.fifo.get())));
    if (excess <= 0)
        return true;
    // What waits for the encoder is less than a frame and the excess: take it
    // out and put back all but its end.
    FramePtr waiting = soundFrame(s.encoder.get(), av_audio_fifo_size(s.fifo.get()));
    if (!waiting)
        return fail(QStringLiteral("out of memory for sound"));
    av_audio_fifo_read(s.fifo.get(), reinterpret_cast<void**>(waiting->extended_data), waiting->nb_samples);
    av_audio_fifo_write(s.fifo.get(), reinterpret_cast<void**>(waiting->extended_data),
                        waiting->nb_samples - excess);
    s.nextSample -= excess;
    return true;
}

FramePtr TranscodeSession::coverPicture(const AVCodecContext* enc)
{
    const int cover = coverStream(m_in->format.get());
    if (cover < 0)
        return {};
    const AVStream* stream = m_in->format->streams[cover];
    QString err;
    CodecContextPtr decoder = openDecoder(stream, 1, &err);
    FramePtr decoded = makeFrame();
    if (!decoder || avcodec_send_packet(decoder.get(), &stream->attached_pic) < 0 ||
        avcodec_send_packet(decoder.get(), nullptr) < 0 || avcodec_receive_frame(decoder.get(), decoded.get()) < 0) {
        qDebug("cover picture unreadable = [%s]", qPrintable(m_src->inputPath));
        return {};
    }
    // Fitted whole into the frame, bars around it, as pictures of another shape are.
    const QString description =
        QStringLiteral("[in]scale=%1:%2:force_original_aspect_ratio=decrease,pad=%1:%2:(ow-iw)/2:(oh-ih)/2,"
                       "setsar=%3/%4,format=%5[out]")
            .arg(enc->width)
            .arg(enc->height)
            .arg(std::max(1, enc->sample_aspect_ratio.num))
            .arg(std::max(1, enc->sample_aspect_ratio.den))
            .arg(QString::fromLatin1(av_get_pix_fmt_name(softwareFrameFormat(enc))));
    FilterPipe pipe;
    FramePtr fitted = makeFrame();
    if (!buildFilterPipe(AVMEDIA_TYPE_VIDEO, videoSourceArgs(decoded.get(), stream->time_base), description, 1,
                         &pipe, &err) ||
        av_buffersrc_add_frame(pipe.source, decoded.get()) < 0 || av_buffersrc_add_frame(pipe.source, nullptr) < 0 ||
        av_buffersink_get_frame(pipe.sink, fitted.get()) < 0) {
        qDebug("cover picture not fitted = [%s]: %s", qPrintable(m_src->inputPath), qPrintable(err));
        return {};
    }
    return fitted;
}

bool TranscodeSession::extendVideo(StreamState& s, int64_t frames)
{
    // A song among the entries of a merge shows its cover for its length.
    if (s.nextOutput < frames && !s.lastPicture && !s.in && m_sources.size() > 1)
        s.lastPicture = coverPicture(s.encoder.get());
    if (s.nextOutput < frames && !s.lastPicture) {
        // Black in the encoder's own format and size.
        FramePtr black = makeFrame();
        const AVCodecContext* enc = s.encoder.get();
        black->format = softwareFrameFormat(enc);
        black->width = enc->width;
        black->height = enc->height;
        black->sample_aspect_ratio = enc->sample_aspect_ratio;
        black->color_range = enc->color_range;
        if (av_frame_get_buffer(black.get(), 0) < 0)
            return fail(QStringLiteral("out of memory for a picture"));
        const ptrdiff_t linesizes[4] = {black->linesize[0], black->linesize[1], black->linesize[2],
                                        black->linesize[3]};
        av_image_fill_black(black->data, linesizes, AVPixelFormat(black->format), enc->color_range,
                            black->width, black->height);
        s.lastPicture = std::move(black);
    }
    for (; s.nextOutput < frames; ++s.nextOutput) {
        if (m_monitor.stopRequested.load())
            return false;
        s.lastPicture->pts = s.nextOutput;
        if (!submit(s, s.lastPicture.get()))
            return false;
    }
    m_writtenSec = std::max(m_writtenSec, s.nextOutput * av_q2d(s.encoder->time_base));
    return true;
}

bool TranscodeSession::extendAudio(StreamState& s, int64_t samples)
{
    const AVCodecContext* enc = s.encoder.get();
    if (s.nextSample >= samples)
        return true;
    FramePtr silence = soundFrame(enc, 4096);
    if (!silence)
        return fail(QStringLiteral("out of memory for sound"));
    av_samples_set_silence(silence->extended_data, 0, silence->nb_samples, silence->ch_layout.nb_channels,
                           enc->sample_fmt);
    while (s.nextSample < samples) {
        if (m_monitor.stopRequested.load())
            return false;
        const int count = int(std::min<int64_t>(samples - s.nextSample, silence->nb_samples));
        if (av_audio_fifo_write(s.fifo.get(), reinterpret_cast<void**>(silence->extended_data), count) <
            count)
            return fail(QStringLiteral("out of memory for sound"));
        s.nextSample += count;
        if (!sendSound(s, false))
            return false;
    }
    m_writtenSec = std::max(m_writtenSec, s.nextSample * av_q2d(enc->time_base));
    return true;
}

} // namespace transcode
