/*
 * Runs the decoding thread for one playback. run opens the input and decoders, then repeatedly
 * asks nextStep what is needed and reads, decodes or drains accordingly; when nothing is needed it
 * sleeps on PlaybackState's condition variable. Pictures pass through the preview filter graph
 * into PlaybackState::pictures, and sound is resampled to 16-bit PCM and pushed to
 * PlaybackState::audio, both timed in milliseconds from the section start. A change of
 * PlaybackState::serial means a seek: seekTo resets all decoding state, and each result is
 * published only while its serial still matches, so output from before a seek is dropped. The
 * mutex guards the shared fields, while decoding itself runs without it.
 */
#include "engine/playbackdecoder.h"

#include "engine/playbackstate.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Lets FFmpeg's blocking reads end as soon as abort is set.
int interruptCallback(void* opaque)
{
    return static_cast<PlaybackState*>(opaque)->abort.load() ? 1 : 0;
}

} // namespace

PlaybackDecoder::PlaybackDecoder(PlaybackState& state, const QString& path)
    : m_state(state)
    , m_path(path)
{
}

void PlaybackDecoder::run()
{
    QString error;
    // Setting both failed and decodeDone tells those waiting on wake that this playback has ended.
    if (!open(&error)) {
        qDebug("playback cannot start = [%s]", qUtf8Printable(error));
        std::lock_guard lock(m_state.mutex);
        m_state.failed = true;
        m_state.decodeDone = true;
        m_state.wake.notify_all();
        return;
    }
    for (;;) {
        Step step = Step::Wait;
        {
            std::unique_lock lock(m_state.mutex);
            const auto finished = [this] { return m_state.stop || m_state.status.load() == PlayStatusStopped; };
            // The clock moves without telling anyone, so look again now and then.
            while (!finished() && m_serial == m_state.serial && (step = nextStep()) == Step::Wait)
                m_state.wake.wait_for(lock, std::chrono::milliseconds(20));
            // Stopped at the section's end: nothing can restart this playback.
            if (finished())
                return;
            // A newer serial means a seek was asked. The lock is released before seekTo because
            // seekTo takes the same mutex itself at its end.
            if (m_serial != m_state.serial) {
                m_serial = m_state.serial;
                const double target = m_state.seekTarget;
                lock.unlock();
                seekTo(target);
                continue;
            }
        }
        // The chosen step runs without the lock; any change the player makes meanwhile is seen in
        // the next round.
        switch (step) {
        case Step::Read: readPacket(); break;
        case Step::DecodeVideo: decodeVideo(takePacket(m_videoPackets).get()); break;
        case Step::DecodeAudio: decodeAudio(takePacket(m_audioPackets).get()); break;
        case Step::DrainVideo: drainVideo(); break;
        case Step::DrainAudio: drainAudio(); break;
        case Step::Wait: break;
        }
    }
}

bool PlaybackDecoder::open(QString* error)
{
    if (!openMediaInput(m_path, m_input, error))
        return false;
    // Installed after opening, so the open itself does not watch abort.
    m_input.format->interrupt_callback = {interruptCallback, &m_state};
    if (const AVStream* vs = m_input.videoStream()) {
        m_video = openDecoder(vs, 0, error);
        if (!m_video)
            return false;
        const AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
        // Frame duration in ms, kept within 1..1000: 25 fps gives 40, and a rate of 1/2 would give
        // 2000, clamped to 1000.
        if (rate.num > 0 && rate.den > 0)
            m_frameMs = std::clamp(1000.0 * rate.den / rate.num, 1.0, 1000.0);
    }
    if (const AVStream* as = m_input.audioStream()) {
        QString audioError;
        m_audio = openDecoder(as, 1, &audioError);
        if (!m_audio)
            qDebug("playback without sound = [%s]", qUtf8Printable(audioError));
    }
    if (!m_video && !m_audio) {
        *error = QStringLiteral("nothing to play in [%1]").arg(m_path);
        return false;
    }
    return true;
}

double PlaybackDecoder::frameMs(int64_t pts, const AVStream* stream) const
{
    if (pts == AV_NOPTS_VALUE)
        return NAN;
    // start_time is in AV_TIME_BASE units, so /1000 makes it ms. Example: pts 90000 at time base
    // 1/90000 is 1000 ms; with start 0 and sectionStart 400 the result is 600.
    const int64_t origin = m_input.format->start_time == AV_NOPTS_VALUE ? 0 : m_input.format->start_time;
    return pts * av_q2d(stream->time_base) * 1000.0 - origin / 1000.0 - double(m_state.sectionStart);
}

void PlaybackDecoder::seekTo(double ms)
{
    AVFormatContext* fmt = m_input.format.get();
    const int64_t origin = fmt->start_time == AV_NOPTS_VALUE ? 0 : fmt->start_time;
    // The inverse of frameMs: sectionStart 60000 and ms 5000 give 65,000,000 µs past the
    // container's start.
    const int64_t ts = origin + int64_t((double(m_state.sectionStart) + ms) * 1000.0);
    m_waitKey = seekBefore(m_input, ts) && m_video;
    if (m_video)
        avcodec_flush_buffers(m_video.get());
    if (m_audio)
        avcodec_flush_buffers(m_audio.get());
    // Graph and resampler are rebuilt from the next frames, since those may differ after the jump.
    m_graph.reset();
    m_swr.reset();
    m_videoPackets.clear();
    m_audioPackets.clear();
    m_queuedBytes = 0;
    m_demuxEnded = false;
    m_skipBeforeMs = ms;
    m_videoEnded = !m_video;
    m_audioEnded = !m_audio;
    m_state.audio.clear();
    std::lock_guard lock(m_state.mutex);
    // If another seek arrived meanwhile, the run loop will seek again, so the shared end marks are
    // left for that one.
    if (m_serial != m_state.serial)
        return;
    m_state.decodeDone = false;
    m_state.videoEndMs = -1;
    m_state.audioEndMs = -1;
    m_state.wake.notify_all();
}

PlaybackDecoder::Step PlaybackDecoder::nextStep() const
{
    // Each stream is decoded only as far ahead as it is needed, from packets
    // read as either stream asks for them; so sound keeps flowing while the
    // pictures wait for their time, and the other way round.
    const bool wantVideo = m_video && !m_videoEnded
        && m_state.pictures.size() < size_t(PlaybackState::kMaxQueuedPictures);
    // Audio is wanted while less than kAudioAheadMs of it lies beyond the playing clock; video is
    // wanted while the picture queue has room.
    const bool wantAudio = m_audio && !m_audioEnded
        && m_state.audioEndMs - m_state.clock.position() < PlaybackState::kAudioAheadMs;
    // Queued packets are decoded before more are read, audio first so sound does not starve;
    // reading stops at kMaxQueuedBytes of queued packets.
    if (wantAudio && !m_audioPackets.empty())
        return Step::DecodeAudio;
    if (wantVideo && !m_videoPackets.empty())
        return Step::DecodeVideo;
    if (!m_demuxEnded && (wantAudio || wantVideo) && m_queuedBytes < kMaxQueuedBytes)
        return Step::Read;
    // Drains come only after the demuxer ended, to flush frames the decoders still hold.
    if (m_demuxEnded && wantAudio)
        return Step::DrainAudio;
    if (m_demuxEnded && wantVideo)
        return Step::DrainVideo;
    return Step::Wait;
}

PacketPtr PlaybackDecoder::takePacket(std::deque<PacketPtr>& queue)
{
    // Only called on a queue nextStep found non-empty; m_queuedBytes stays the sum of the queued
    // packet sizes.
    PacketPtr packet = std::move(queue.front());
    queue.pop_front();
    m_queuedBytes -= packet->size;
    return packet;
}

void PlaybackDecoder::readPacket()
{
    PacketPtr packet = makePacket();
    const int err = av_read_frame(m_input.format.get(), packet.get());
    if (err == AVERROR(EAGAIN))
        return;
    if (err < 0) {
        // End of file and abort are expected, so only other errors are logged; any error ends
        // reading.
        if (err != AVERROR_EOF && !m_state.abort.load())
            qDebug("playback read ended = [%s]", averrorText(err).c_str());
        m_demuxEnded = true;
        return;
    }
    std::deque<PacketPtr>* queue = nullptr;
    if (packet->stream_index == m_input.videoIndex && m_video && !m_videoEnded) {
        // Pictures before the first key frame would show the gaps of missing references.
        if (m_waitKey && !(packet->flags & AV_PKT_FLAG_KEY) && ++m_droppedBeforeKey < 1000)
            return;
        // Reached on a key frame, or on the 1000th non-key packet in a row, which is let through
        // so video without key flags still plays.
        m_waitKey = false;
        m_droppedBeforeKey = 0;
        queue = &m_videoPackets;
    }
    else if (packet->stream_index == m_input.audioIndex && m_audio && !m_audioEnded)
        queue = &m_audioPackets;
    if (!queue)
        return;
    m_queuedBytes += packet->size;
    queue->push_back(std::move(packet));
}

void PlaybackDecoder::drainVideo()
{
    // A null packet makes the decoder give up its buffered frames; then a null push flushes the
    // filter graph, and its remaining pictures are pulled.
    if (!m_videoEnded) {
        decodeVideo(nullptr);
        if (m_graph.isBuilt() && !m_videoEnded) {
            m_graph.push(nullptr);
            filterAndQueue(nullptr);
        }
    }
    m_videoEnded = true;
    checkDone();
}

void PlaybackDecoder::drainAudio()
{
    if (!m_audioEnded)
        decodeAudio(nullptr);
    m_audioEnded = true;
    checkDone();
}

void PlaybackDecoder::decodeVideo(const AVPacket* packet)
{
    // A refused packet is skipped; on the drain call (null), frames already decoded are still
    // received.
    if (avcodec_send_packet(m_video.get(), packet) < 0 && packet)
        return;
    while (avcodec_receive_frame(m_video.get(), m_frame.get()) >= 0) {
        onVideoFrame(m_frame.get());
        av_frame_unref(m_frame.get());
    }
}

void PlaybackDecoder::decodeAudio(const AVPacket* packet)
{
    if (avcodec_send_packet(m_audio.get(), packet) < 0 && packet)
        return;
    while (avcodec_receive_frame(m_audio.get(), m_frame.get()) >= 0) {
        onAudioFrame(m_frame.get());
        av_frame_unref(m_frame.get());
    }
}

void PlaybackDecoder::onVideoFrame(AVFrame* frame)
{
    if (m_videoEnded)
        return;
    const double ms = frameMs(frame->best_effort_timestamp, m_input.videoStream());
    if (!std::isnan(ms)) {
        // A frame at or past the section's length ends the video for this section.
        if (m_state.sectionLength > 0 && ms >= double(m_state.sectionLength)) {
            m_videoEnded = true;
            checkDone();
            return;
        }
        // Seeking lands on a key frame before the target; skip the pictures
        // gone before it, keeping the one on screen at the target.
        if (ms + m_frameMs <= m_skipBeforeMs + 0.5)
            return;
    }
    // Example for the skip above: with 40 ms frames and a target of 1000, a frame at 960 ends at
    // 1000 and is skipped, while one at 980 covers the target and is kept. Frames without a
    // timestamp are always kept.
    filterAndQueue(frame);
}

void PlaybackDecoder::filterAndQueue(AVFrame* frame)
{
    const AVStream* stream = m_input.videoStream();
    if (frame) {
        FilterComposer filters;
        QSize zoom;
        int version = 0;
        {
            // Filters and zoom are copied under the lock only when the graph must be rebuilt, so
            // building runs unlocked.
            std::lock_guard lock(m_state.mutex);
            version = m_state.filterVersion;
            if (version != m_graphVersion || !m_graph.accepts(frame)) {
                filters = m_state.filters;
                zoom = m_state.zoom;
            }
        }
        if (version != m_graphVersion || !m_graph.accepts(frame)) {
            const VideoGeometry geometry = VideoGeometry::of(frame, stream);
            QString error;
            if (!m_graph.build(frame, stream->time_base, filters.videoGraph(geometry, zoom), &error)) {
                // A subtitle or watermark the filters refuse must not stop the picture.
                qDebug("preview filters refused = [%s]", qUtf8Printable(error));
                // The second try drops the subtitle and both marks, the third uses default
                // filters; if all fail this frame is not shown.
                filters.subtitleOn = filters.textMarkOn = filters.imageMarkOn = false;
                if (!m_graph.build(frame, stream->time_base, filters.videoGraph(geometry, zoom), &error)
                    && !m_graph.build(frame, stream->time_base, FilterComposer().videoGraph(geometry, zoom), &error)) {
                    qDebug("preview filters failed = [%s]", qUtf8Printable(error));
                    return;
                }
            }
            // The version is recorded even after a fallback, so refused filters are not retried
            // until the settings change again.
            m_graphVersion = version;
        }
        if (!m_graph.push(frame))
            return;
    }
    for (;;) {
        FramePtr out = makeFrame();
        if (!m_graph.pull(out.get()))
            break;
        double ms = NAN;
        if (out->pts != AV_NOPTS_VALUE) {
            const int64_t origin = m_input.format->start_time == AV_NOPTS_VALUE ? 0 : m_input.format->start_time;
            ms = out->pts * av_q2d(m_graph.outputTimeBase()) * 1000.0 - origin / 1000.0 - double(m_state.sectionStart);
        }
        std::lock_guard lock(m_state.mutex);
        // A picture without a timestamp follows the previous one, or, when it is the first, the
        // seek target.
        if (std::isnan(ms))
            ms = m_state.videoEndMs >= 0 ? m_state.videoEndMs : m_skipBeforeMs;
        // A seek since this frame was decoded makes it stale, so it is dropped.
        if (m_serial != m_state.serial)
            return;
        const AVRational sar = out->sample_aspect_ratio.num > 0 ? out->sample_aspect_ratio : AVRational{1, 1};
        // Width is scaled by the sample aspect ratio: 720x576 at 16:15 shows as 768x576.
        m_state.displaySize = QSize(int(std::lround(out->width * av_q2d(sar))), out->height);
        // Where this picture stops being on screen; untimed pictures that follow start there.
        m_state.videoEndMs = ms + m_frameMs;
        m_state.pictures.push_back({std::move(out), ms, m_serial, m_graphVersion});
        m_state.markPrimed();
        m_state.wake.notify_all();
    }
}

void PlaybackDecoder::onAudioFrame(const AVFrame* frame)
{
    if (m_audioEnded || frame->sample_rate <= 0)
        return;
    const double ms = frameMs(frame->best_effort_timestamp, m_input.audioStream());
    // Example: 1024 samples at 48000 Hz last 21.33 ms.
    const double duration = frame->nb_samples * 1000.0 / frame->sample_rate;
    if (!std::isnan(ms)) {
        if (m_state.sectionLength > 0 && ms >= double(m_state.sectionLength)) {
            m_audioEnded = true;
            checkDone();
            return;
        }
        // Unlike video, no frame is kept across the target: an audio frame ending at or before it
        // is dropped.
        if (ms + duration <= m_skipBeforeMs)
            return;
    }
    // The resampler is built on the first frame after each seek; an unspecified layout gets the
    // default for its channel count.
    if (!m_swr) {
        AVChannelLayout in{};
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&in, frame->ch_layout.nb_channels);
        else
            av_channel_layout_copy(&in, &frame->ch_layout);
        AVChannelLayout out{};
        av_channel_layout_default(&out, kOutChannels);
        SwrContext* swr = nullptr;
        // Output is interleaved signed 16-bit at kOutRate with kOutChannels; on failure m_swr
        // stays empty.
        if (swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, kOutRate, &in, AVSampleFormat(frame->format),
                                frame->sample_rate, 0, nullptr) >= 0
            && swr_init(swr) >= 0)
            m_swr.reset(swr);
        else
            swr_free(&swr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
    }
    double startMs = ms;
    {
        std::lock_guard lock(m_state.mutex);
        if (m_serial != m_state.serial)
            return;
        if (std::isnan(startMs))
            startMs = std::max(0.0, m_state.audioEndMs);
        // audioEndMs advances even with no resampler, so nextStep's ahead limit keeps holding and
        // decoding does not stall.
        m_state.audioEndMs = startMs + duration;
        if (!m_video || m_videoEnded)
            m_state.markPrimed();
        m_state.wake.notify_all();
    }
    if (!m_swr)
        return;
    const int capacity = swr_get_out_samples(m_swr.get(), frame->nb_samples);
    if (capacity <= 0)
        return;
    // Two bytes per sample per channel, matching S16 interleaved in one plane.
    QByteArray pcm(capacity * kOutChannels * 2, Qt::Uninitialized);
    uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(pcm.data())};
    const int got = swr_convert(m_swr.get(), dst, capacity, const_cast<const uint8_t**>(frame->extended_data),
                                frame->nb_samples);
    if (got <= 0)
        return;
    pcm.resize(got * kOutChannels * 2);
    m_state.audio.push(std::move(pcm), startMs);
}

void PlaybackDecoder::checkDone()
{
    // Decoding is done only when both streams have ended; seekTo marks a missing stream as ended.
    if (!m_videoEnded || !m_audioEnded)
        return;
    std::lock_guard lock(m_state.mutex);
    // A completion from before a seek must not end the newer playback.
    if (m_serial != m_state.serial)
        return;
    m_state.decodeDone = true;
    m_state.wake.notify_all();
}
