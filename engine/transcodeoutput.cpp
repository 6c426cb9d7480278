/*
 * Builds the output side of one conversion and feeds it. planAndOpenOutput picks the container,
 * creates the muxer on a temporary part file, adds the video encoder, then the sound, subtitle and
 * cover streams and the chapters, and openFile writes the header and cover and starts the encode
 * stage. Decoded sound is buffered by queueSound and cut into encoder-sized frames by sendSound,
 * and submit hands every frame to the stage, whose thread runs encode and passes packets to
 * writePacket. m_streams is addressed by index, video first and then sound, and that order decides
 * which stream reports progress. m_monitor receives progress, frame counts, the encoder thread
 * count, any lowered frame rate and the track outcome.
 */
#include "engine/transcodesession.h"

#include "engine/encoderoptions.h"

namespace transcode {

// An empty frame of `samples` in the encoder's sound format; null without memory.
FramePtr soundFrame(const AVCodecContext* encoder, int samples)
{
    FramePtr frame = makeFrame();
    frame->format = encoder->sample_fmt;
    frame->sample_rate = encoder->sample_rate;
    // The frame gets its own copy of the layout, so it stays valid whatever happens to the encoder
    // afterwards.
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    frame->nb_samples = samples;
    // Alignment 0 lets the library choose one for this CPU; on failure the empty result makes
    // callers report "out of memory for sound".
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return {};
    return frame;
}

bool TranscodeSession::planAndOpenOutput()
{
    // Only the value 1 turns on DVD output; any other value is treated as off.
    m_dvd = m_job.encode.dvd == 1;
    const ContainerChoice container = containerForPath(m_job.outputPath, m_dvd);
    if (!container.error.isEmpty()) {
        // A missing encoder is the more useful reason when both are missing.
        const QString audioName = QString::fromLatin1(m_job.encode.audioEncoder).trimmed();
        if (!audioName.isEmpty() && !mapAudioEncoder(audioName, QString()).error.isEmpty())
            return fail(mapAudioEncoder(audioName, QString()).error);
        return fail(container.error);
    }
    m_dpg = container.ownDpgWriter;
    // The muxer name comes from containerForPath, so a container error has already returned above.
    const AVOutputFormat* format = av_guess_format(container.muxer.toLatin1().constData(), nullptr, nullptr);

    const QFileInfo target(m_job.outputPath);
    // Leftover part files in the output's folder are removed before this run picks its own part
    // path.
    PartFile::removeAbandoned(target.absolutePath());
    m_tempPath = PartFile::pathFor(m_job.outputPath);
    AVFormatContext* raw = nullptr;
    const QByteArray tempName = QFile::encodeName(m_tempPath);
    int err = avformat_alloc_output_context2(&raw, format, nullptr, tempName.constData());
    if (err < 0)
        return fail(QStringLiteral("cannot create [%1] output: %2")
                        .arg(container.muxer, QString::fromStdString(averrorText(err))));
    // From here the context belongs to m_output and is freed with it on every later failure.
    m_output.reset(raw);

    // A blank name (the catalogue writes two spaces) means "no such stream".
    const bool namedVideo = !QString::fromLatin1(m_job.encode.videoEncoder).trimmed().isEmpty();
    const bool namedAudio = !QString::fromLatin1(m_job.encode.audioEncoder).trimmed().isEmpty();
    // Merged inputs without a stream the others have get black or silence for it.
    const bool anyVideo = std::any_of(m_sources.begin(), m_sources.end(),
                                      [](const Source& x) { return x.input.videoIndex >= 0; });
    const bool anyAudio = std::any_of(m_sources.begin(), m_sources.end(),
                                      [](const Source& x) { return x.input.audioIndex >= 0; });
    // A picture is written only when some input has one, the muxer accepts video, and DVD or DPG
    // forces an encoder or the profile names one; an audio-only container with a named video
    // encoder still gets no video.
    const bool wantVideo = anyVideo && muxerTakesVideo(container.muxer) && (m_dvd || m_dpg || namedVideo);
    const bool wantAudio =
        anyAudio && format->audio_codec != AV_CODEC_ID_NONE && (m_dvd || m_dpg || namedAudio);
    if (!wantVideo && !wantAudio)
        return fail(
            QStringLiteral("nothing to write: [%1] has no stream that [%2] with these encoders can hold")
                .arg(m_src->inputPath, container.muxer));
    // Video is added before the other tracks so it is m_streams.front(), which addTracks reads for
    // the subtitle picture size and encode uses for progress.
    if (wantVideo && !addVideo(container))
        return false;
    if (!addTracks(container, wantVideo, wantAudio))
        return false;
    if (m_sources.size() == 1) {
        // Chapters go into the header; the section's start is their time 0.
        const int64_t fileStartUs = m_in->format->start_time == AV_NOPTS_VALUE ? 0 : m_in->format->start_time;
        copyChapters(m_in->format.get(), m_output.get(), fileStartUs,
                     int64_t(std::llround(m_startSec * AV_TIME_BASE)),
                     m_endSec > 0 ? int64_t(std::llround(m_endSec * AV_TIME_BASE)) : -1);
    }
    return openFile(container);
}

bool TranscodeSession::openFile(const ContainerChoice& container)
{
    const QByteArray tempName = QFile::encodeName(m_tempPath);
    // Lets a stop request abort blocking writes in the I/O layer and the muxer.
    m_output->interrupt_callback = {stopRequestedCallback, &m_monitor.stopRequested};
    // Formats flagged AVFMT_NOFILE do their own I/O, so no file is opened for them.
    if (!(m_output->oformat->flags & AVFMT_NOFILE)) {
        const int err = avio_open2(&m_output->pb, tempName.constData(), AVIO_FLAG_WRITE,
                                   &m_output->interrupt_callback, nullptr);
        if (err < 0)
            return fail(QStringLiteral("cannot write in [%1]: %2")
                            .arg(QFileInfo(m_job.outputPath).absolutePath(),
                                 QString::fromStdString(averrorText(err))));
    }
    AVDictionary* options = nullptr;
    for (const QString& option : container.options) {
        // Each option is split at its first '=', so "movflags=+faststart" becomes key "movflags"
        // and value "+faststart", and a value may itself contain '='.
        const int eq = option.indexOf(QLatin1Char('='));
        av_dict_set(&options, option.left(eq).toLatin1().constData(),
                    option.mid(eq + 1).toLatin1().constData(), 0);
    }
    // The header must be written before any packet; the muxer may also change each stream's
    // time_base here, which encode allows for by rescaling.
    const int err = avformat_write_header(m_output.get(), &options);
    // Options the muxer did not consume remain in the dictionary and are freed here.
    av_dict_free(&options);
    if (err < 0)
        return fail(QStringLiteral("cannot start [%1] output: %2")
                        .arg(container.muxer, QString::fromStdString(averrorText(err))));
    if (!writeCover())
        return false;
    // The stage is created last; its callback turns the stream number from submit back into the
    // StreamState.
    m_stage = std::make_unique<EncodeStage>(
        [this](int stream, AVFrame* frame) { return encode(m_streams[size_t(stream)], frame); });
    return true;
}

bool TranscodeSession::addTracks(const ContainerChoice& container, bool wantVideo, bool wantAudio)
{
    TrackTarget target;
    // A DPG file is planned as "dpg" even though its container choice names another muxer.
    target.muxer = m_dpg ? QStringLiteral("dpg") : container.muxer;
    target.picture = wantVideo;
    target.sound = wantAudio;
    target.device = deviceLimitsFor(m_job.deviceProfile) != nullptr;
    target.merged = m_sources.size() > 1;
    const QString audioName = m_dvd   ? QStringLiteral("ac3")
                              : m_dpg ? QStringLiteral("mp2")
                                      : QString::fromLatin1(m_job.encode.audioEncoder);
    if (wantAudio) {
        const EncoderChoice choice = mapAudioEncoder(audioName, container.muxer);
        // When the mapped encoder is not found, soundCodec keeps its default and the planner works
        // without it.
        if (const AVCodec* codec = avcodec_find_encoder_by_name(choice.encoder.toLatin1().constData()))
            target.soundCodec = codec->id;
    }
    // A merge keeps the entries' sound tracks where they agree, else one of each.
    std::vector<const MediaInput*> inputs;
    for (const Source& source : m_sources)
        inputs.push_back(&source.input);
    // One plan per input, indexed alongside m_sources, so plans[i] belongs to m_sources[i].
    const std::vector<TrackPlan> plans = planEveryTrack(inputs, m_job.tracks, target);
    TrackOutcome outcome;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        for (const TrackPlan::Sound& sound : plans[i].sound)
            m_sources[i].soundStreams.push_back(sound.streamIndex);
        // Outcomes of all inputs are added up into one report for the whole output.
        outcome.add(plans[i].outcome);
    }
    if (!outcome.isEmpty())
        qDebug("tracks left out = [%d of %d sound (%d), %d of %d subtitle (%d)] for [%s]", outcome.soundLeft,
               outcome.soundTracks, int(outcome.soundReason), outcome.subtitlesLeft, outcome.subtitleTracks,
               int(outcome.subtitleReason), qPrintable(m_job.inputPath));
    m_monitor.setOutcome(outcome);

    // The first input with sound sets the rate and channels where the profile keeps the source's.
    const auto model =
        std::find_if(plans.begin(), plans.end(), [](const TrackPlan& p) { return !p.sound.empty(); });
    // Sound encoders are opened from the tracks of the first input that kept any sound, one
    // encoder per planned track, using its streams' parameters.
    if (wantAudio && model != plans.end()) {
        const AVFormatContext* format = m_sources[size_t(model - plans.begin())].input.format.get();
        for (const TrackPlan::Sound& sound : model->sound) {
            if (!addAudio(container, format->streams[sound.streamIndex], sound.disposition))
                return false;
        }
    }
    const Source& first = m_sources.front();
    if (m_sources.size() == 1) {
        // m_streams.front() is the video encoder here because addVideo ran first; without video
        // the size stays empty.
        const QSize picture =
            wantVideo ? QSize(m_streams.front().encoder->width, m_streams.front().encoder->height) : QSize();
        for (const TrackPlan::Subtitle& subtitle : plans.front().subtitles) {
            SubtitleRelay relay;
            QString err;
            if (!relay.open(first.input.format->streams[subtitle.streamIndex], m_output.get(),
                            subtitle.convertTo, picture, subtitle.disposition, &err))
                return fail(err);
            m_subtitles.push_back(std::move(relay));
        }
        // A merged file is no one entry's: its tags would mislabel it.
        copyTags(first.input.format->metadata, &m_output->metadata, m_job.tracks.keepLocation);
    }
    const int cover = coverStream(first.input.format.get());
    // A cover picture is carried only when there is no video stream and the muxer can hold one.
    if (!wantVideo && cover >= 0 && muxerTakesCover(container.muxer)) {
        m_coverIn = first.input.format->streams[cover];
        m_coverOut = avformat_new_stream(m_output.get(), nullptr);
        avcodec_parameters_copy(m_coverOut->codecpar, m_coverIn->codecpar);
        // Zero lets the muxer choose a tag valid in its own container instead of the source's.
        m_coverOut->codecpar->codec_tag = 0;
        // Marked as an attached picture, so the muxer writes it once as cover art instead of
        // treating it as a video track.
        m_coverOut->disposition = AV_DISPOSITION_ATTACHED_PIC;
        m_coverOut->time_base = m_coverIn->time_base;
    }
    return true;
}

bool TranscodeSession::addVideo(const ContainerChoice& container)
{
    // The first input with a picture sets size and rate where the profile keeps the source's.
    StreamState s;
    s.video = true;
    // Dereferenced without a check: this runs only when wantVideo holds, which needs an input with
    // a picture.
    const Source& model = *std::find_if(m_sources.begin(), m_sources.end(),
                                        [](const Source& x) { return x.input.videoIndex >= 0; });
    const AVStream* in = model.input.videoStream();
    QString err;
    const EncodeInfo& info = m_job.encode;
    const QString name = m_dvd   ? QStringLiteral("mpeg2video")
                         : m_dpg ? QStringLiteral("mpeg1video")
                                 : QString::fromLatin1(info.videoEncoder);
    EncoderChoice choice = mapVideoEncoder(name, container.muxer);
    if (!choice.error.isEmpty())
        return fail(choice.error);
    if (!choice.note.isEmpty())
        qDebug("video encoder [%s] = [%s]", info.videoEncoder, qPrintable(choice.note));

    const VideoGeometry geometry = VideoGeometry::of(in);
    // HEVC states its HDR metadata in the pictures, not in the container.
    SourceColour colour = geometry.colour;
    if (colour.isHdr() && !colour.hasMastering && !colour.hasLightLevel)
        colour = SourceColour::ofFirstPicture(model.settings.inputName.isEmpty()
                                                  ? QFile::encodeName(model.settings.inputPath)
                                                  : model.settings.inputName);
    VideoTarget target =
        planVideoTarget(choice, info, in, model.settings.filters.editedSize(geometry), container.muxer, m_dvd,
                        m_dpg, deviceLimitsFor(m_job.deviceProfile), colour);
    target.passLog = m_job.passLog;
    qDebug("colour = [%s] -> [%s%s %s/%s/%s %s] for [%s]", qPrintable(describeColour(colour)),
           target.colour.keepHdr ? "kept " : "", av_get_pix_fmt_name(target.pixelFormat),
           av_color_primaries_name(target.colour.primaries), av_color_transfer_name(target.colour.transfer),
           av_color_space_name(target.colour.matrix), av_color_range_name(target.colour.range),
           qPrintable(model.settings.inputPath));
    // rateLimit is non-null only when a limit lowered the rate, and then names the cause.
    if (target.rateLimit) {
        qDebug("frame rate lowered = [%.3f -> %.3f fps by %s] for [%s]", av_q2d(target.askedRate),
               av_q2d(target.frameRate), target.rateLimit, qPrintable(model.settings.inputPath));
        // Stored as frames per second times 1000, rounded: 59.94 fps becomes 59940, 30 fps becomes
        // 30000.
        m_monitor.askedRateMilli.store(int(std::lround(av_q2d(target.askedRate) * 1000)));
        m_monitor.rateMilli.store(int(std::lround(av_q2d(target.frameRate) * 1000)));
    }
    const bool globalHeader = m_output->oformat->flags & AVFMT_GLOBALHEADER;
    if (m_job.useGpu)
        s.encoder = openOnGpu(target, globalHeader);
    // A null result from the GPU path, or no GPU request, falls back to the software encoder.
    if (!s.encoder)
        s.encoder = openVideoEncoder(target, info, m_dvd, m_job.threads, globalHeader, &err);
    if (!s.encoder)
        return fail(err);
    m_monitor.encoderThreads.store(s.encoder->thread_count);
    // SVT-AV1 is driven through an EncoderWorker, which encode uses instead of the send and
    // receive calls.
    if (std::strcmp(s.encoder->codec->name, "libsvtav1") == 0)
        s.worker = std::make_unique<EncoderWorker>(s.encoder.get());
    s.out = avformat_new_stream(m_output.get(), nullptr);
    avcodec_parameters_from_context(s.out->codecpar, s.encoder.get());
    // Packets are later rescaled from the encoder's time base to whatever this becomes after the
    // header is written.
    s.out->time_base = s.encoder->time_base;
    s.out->avg_frame_rate = target.frameRate;
    s.out->sample_aspect_ratio = target.sampleAspect;
    s.frameAspect = target.frameAspect;
    s.colour = target.colour;
    if (target.colour.keepHdr)
        copyHdrSideData(colour, s.out);
    m_streams.push_back(std::move(s));
    return true;
}

// H.264 and HEVC go to a hardware encoder that passed its test encode on this
// machine. Everything else, and any failure, stays with the software encoder,
// and one log line says why.
CodecContextPtr TranscodeSession::openOnGpu(const VideoTarget& target, bool globalHeader)
{
    // The software encoder's codec id decides whether a hardware encoder applies; an unknown name
    // gives AV_CODEC_ID_NONE.
    const AVCodec* software = avcodec_find_encoder_by_name(target.encoder.toLatin1().constData());
    const AVCodecID codec = software ? software->id : AV_CODEC_ID_NONE;
    QString why;
    CodecContextPtr encoder;
    // Checks run in order and the first that applies sets the reason logged below.
    if (target.colour.keepHdr) {
        why = QStringLiteral("the HDR picture is kept in 10 bits");
    } else if (hardwareEncoderName(HardwareEncoder::Vaapi, codec).isEmpty()) {
        why =
            QStringLiteral("the profile's video encoder [%1] is neither H.264 nor HEVC").arg(target.encoder);
    } else {
        // The first conversion after start waits here for the check (on this worker).
        const GpuSupport support = GpuProbe::cached();
        const HardwareEncoder hw = support.encoderFor(codec);
        // No usable hardware at all reports the probe's reason; otherwise only this codec is
        // missing.
        if (!hw.isValid() && support.usable.isEmpty())
            why = QStringLiteral("no usable hardware encoder (%1)").arg(support.reason);
        else if (!hw.isValid())
            why = QStringLiteral("no usable hardware encoder for %1")
                      .arg(QLatin1String(avcodec_get_name(codec)));
        else if ((encoder = openHardwareEncoder(hw, target, m_job.encode.videoBitrate, globalHeader, &why)))
            qDebug("gpu encoding = [%s] for [%s]", qPrintable(hw.describe()), qPrintable(m_src->inputPath));
    }
    if (!encoder)
        qDebug("gpu encoding = [not used: %s] for [%s]", qPrintable(why), qPrintable(m_src->inputPath));
    return encoder;
}

bool TranscodeSession::addAudio(const ContainerChoice& container, const AVStream* in, int disposition)
{
    StreamState s;
    // The track number is the count of sound streams already added: 0 for the first, 1 for the
    // second.
    s.track =
        int(std::count_if(m_streams.begin(), m_streams.end(), [](const StreamState& t) { return !t.video; }));
    QString err;
    const EncodeInfo& info = m_job.encode;
    const QString name = m_dvd   ? QStringLiteral("ac3")
                         : m_dpg ? QStringLiteral("mp2")
                                 : QString::fromLatin1(info.audioEncoder);
    EncoderChoice choice = mapAudioEncoder(name, container.muxer);
    if (!choice.error.isEmpty())
        return fail(choice.error);
    if (!choice.note.isEmpty())
        qDebug("audio encoder [%s] = [%s]", info.audioEncoder, qPrintable(choice.note));

    AudioTarget target;
    target.encoder = choice.encoder;
    const AVCodec* codec = avcodec_find_encoder_by_name(target.encoder.toLatin1().constData());
    // A profile value of 0 or less keeps the source's rate and channel count.
    int rate = info.sampleRate > 0 ? info.sampleRate : in->codecpar->sample_rate;
    int channels = info.channels > 0 ? info.channels : in->codecpar->ch_layout.nb_channels;
    if (m_dvd || container.muxer == QLatin1String("dv")) {
        rate = 48000;
        channels = 2;
    }
    target.sampleRate = supportedSampleRate(codec, rate);
    // Channels are held to 1..8 before the codec picks a supported layout; a 10-channel source
    // asks for 8.
    supportedLayout(codec, std::clamp(channels, 1, 8), &target.layout);
    // The codec's first listed sample format is used; codecs listing none get S16.
    target.sampleFormat = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;

    const bool globalHeader = m_output->oformat->flags & AVFMT_GLOBALHEADER;
    EncodeInfo adjusted = info;
    if (m_dvd)
        adjusted.audioBitrate = info.audioBitrate > 0 ? std::min(info.audioBitrate, 448000) : 192000;
    s.encoder = openAudioEncoder(target, adjusted, m_job.threads, globalHeader, &err);
    // The layout is released once the open has been tried, on success and on failure alike.
    av_channel_layout_uninit(&target.layout);
    if (!s.encoder)
        return fail(err);
    if (m_streams.empty())
        m_monitor.encoderThreads.store(s.encoder->thread_count);
    // The FIFO starts with room for 4096 samples and is grown by later writes as needed.
    s.fifo.reset(av_audio_fifo_alloc(s.encoder->sample_fmt, s.encoder->ch_layout.nb_channels, 4096));
    if (!s.fifo)
        return fail(QStringLiteral("out of memory for sound"));
    s.out = avformat_new_stream(m_output.get(), nullptr);
    avcodec_parameters_from_context(s.out->codecpar, s.encoder.get());
    s.out->time_base = s.encoder->time_base;
    s.out->disposition = disposition;
    copyTrackTags(in, s.out);
    m_streams.push_back(std::move(s));
    return true;
}

bool TranscodeSession::writePacket(AVPacket* packet)
{
    // The mutex serialises packets from the encode stage's thread with any other caller, such as
    // subtitles and the cover.
    std::lock_guard<std::mutex> lock(m_writeMutex);
    // The muxer takes over the packet's data, so callers must not reuse its contents afterwards.
    const int err = av_interleaved_write_frame(m_output.get(), packet);
    if (err < 0)
        return fail(QStringLiteral("cannot write [%1]: %2")
                        .arg(m_job.outputPath, QString::fromStdString(averrorText(err))));
    return true;
}

bool TranscodeSession::relaySubtitle(AVPacket* packet)
{
    for (SubtitleRelay& relay : m_subtitles) {
        // Only the relay opened for this packet's input stream handles it.
        if (relay.input()->index != packet->stream_index)
            continue;
        QString err;
        // Section bounds in microseconds: a start of 12.5 s gives 12500000, and an open end gives
        // -1.
        const int64_t startUs = int64_t(std::llround(m_startSec * AV_TIME_BASE));
        const int64_t endUs = m_endSec > 0 ? int64_t(std::llround(m_endSec * AV_TIME_BASE)) : -1;
        if (!relay.relay(
                packet, m_originUs, startUs, endUs, [this](AVPacket* p) { return writePacket(p); }, &err))
            return err.isEmpty() ? false : fail(err);
        return true;
    }
    // Packets of subtitle streams with no relay are skipped without error.
    return true;
}

bool TranscodeSession::writeCover()
{
    if (!m_coverIn)
        return true;
    // The cover's packet is cloned, so the input stream's attached picture stays untouched.
    PacketPtr picture(av_packet_clone(&m_coverIn->attached_pic));
    // A clone that fails is treated as no cover rather than as a failed run.
    if (!picture)
        return true;
    picture->stream_index = m_coverOut->index;
    // Timestamp 0 puts the picture at the start, and -1 marks its file position as unknown.
    picture->pts = picture->dts = 0;
    picture->pos = -1;
    return writePacket(picture.get());
}

bool TranscodeSession::submit(StreamState& s, AVFrame* frame)
{
    // The stream number is the position of s in m_streams, so s must be one of its elements.
    return m_stage->push(int(&s - m_streams.data()), frame);
}

// Runs on the encode stage's thread.
bool TranscodeSession::encode(StreamState& s, AVFrame* frame)
{
    // Nothing to flush from an encoder that got no picture (SVT-AV1 would
    // wait for a packet forever).
    if (!frame && s.encoder->frame_number == 0)
        return true;
    // Used for the send and the receive errors, both reported with the encoder's name.
    const auto failed = [&](int err) {
        return fail(
            QStringLiteral("cannot encode with [%1]: %2")
                .arg(QString::fromLatin1(s.encoder->codec->name), QString::fromStdString(averrorText(err))));
    };
    std::vector<PacketPtr> packets;
    int err = 0;
    // The worker hands back every packet it has ready in one call; Stopped ends the run quietly,
    // without an error.
    if (s.worker) {
        err = s.worker->encode(frame, &packets, m_monitor.stopRequested);
        if (err == EncoderWorker::Stopped)
            return false;
    } else {
        err = isVideo(s) ? sendVideoFrame(s.encoder.get(), frame) : avcodec_send_frame(s.encoder.get(), frame);
    }
    // AVERROR_EOF is accepted: it means the encoder was already flushed.
    if (err < 0 && err != AVERROR_EOF)
        return failed(err);
    if (frame) {
        // The first stream (the picture, else the first sound) tells the progress.
        const bool counts = &s == &m_streams.front();
        if (counts) {
            m_monitor.frames.fetch_add(1);
            if (m_totalSec > 0) {
                // Progress uses the frame's end time: a sound frame at pts 96000 with 1024 samples
                // in time base 1/48000 ends at 2.021 s, giving 0.202 of a 10 s total.
                const double at =
                    (frame->pts + (isVideo(s) ? 1 : frame->nb_samples)) * av_q2d(s.encoder->time_base);
                // Held below 1 so encoding never reports itself complete.
                m_monitor.progress.store(std::clamp(at / m_totalSec, 0.0, 0.999));
            }
        }
    }
    // Drains every packet available now; for a flush this continues until the encoder returns
    // AVERROR_EOF.
    for (size_t i = 0;; ++i) {
        PacketPtr packet;
        if (s.worker) {
            if (i == packets.size())
                return true;
            packet = std::move(packets[i]);
        } else {
            // Flushing waits for each packet in turn; a stop cuts it short.
            if (!frame && m_monitor.stopRequested.load())
                return false;
            packet = makePacket();
            err = avcodec_receive_packet(s.encoder.get(), packet.get());
            QString why;
            // At the end of the stream the encoder's first-pass statistics are saved, for the
            // second pass of a sized encode.
            if (err == AVERROR_EOF && !saveFirstPass(s.encoder.get(), m_job.passLog, &why))
                return fail(why);
            // EAGAIN means the encoder needs more input; either way nothing is left to write now.
            if (err == AVERROR(EAGAIN) || err == AVERROR_EOF)
                return true;
            if (err < 0)
                return failed(err);
        }
        packet->stream_index = s.out->index;
        // Converts the encoder's timestamps to the output stream's time base, which the header may
        // have changed.
        av_packet_rescale_ts(packet.get(), s.encoder->time_base, s.out->time_base);
        if (!writePacket(packet.get()))
            return false;
        // s.packets counts what this stream has written.
        ++s.packets;
    }
}

bool TranscodeSession::queueSound(StreamState& s, AVFrame* frame)
{
    // A gap becomes silence; an overlap (rounding at a join) is cut off.
    if (frame->pts > s.nextSample && !extendAudio(s, frame->pts))
        return false;
    // Samples before nextSample were already queued: next 1000, a frame at pts 990 with 1024
    // samples skips 10 and queues 1014.
    const int skip = int(std::clamp<int64_t>(s.nextSample - frame->pts, 0, frame->nb_samples));
    const int count = frame->nb_samples - skip;
    if (count <= 0)
        return true;
    const AVSampleFormat format = AVSampleFormat(frame->format);
    const bool planar = av_sample_fmt_is_planar(format);
    const int planes = planar ? frame->ch_layout.nb_channels : 1;
    // Byte offset of the first sample kept: per plane for planar formats, across all channels for
    // packed ones; packed S16 stereo skipping 10 samples starts 40 bytes in.
    const int shift = skip * av_get_bytes_per_sample(format) * (planar ? 1 : frame->ch_layout.nb_channels);
    std::vector<uint8_t*> data(static_cast<size_t>(planes));
    for (int i = 0; i < planes; ++i)
        data[size_t(i)] = frame->extended_data[i] + shift;
    // A write shorter than count means the FIFO could not grow.
    if (av_audio_fifo_write(s.fifo.get(), reinterpret_cast<void**>(data.data()), count) < count)
        return fail(QStringLiteral("out of memory for sound"));
    s.nextSample += count;
    // Only full encoder frames are sent here; the remainder waits for more sound or a final flush.
    return sendSound(s, false);
}

bool TranscodeSession::sendSound(StreamState& s, bool all)
{
    const AVCodecContext* enc = s.encoder.get();
    // Encoders with a fixed frame size must get exactly that many samples; the others take chunks
    // of 1024.
    const bool fixed = enc->frame_size > 0 && !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    const int size = fixed ? enc->frame_size : 1024;
    for (;;) {
        const int available = av_audio_fifo_size(s.fifo.get());
        // Without `all` only full chunks leave; with it the tail goes too: 2500 samples at size
        // 1024 give two chunks and keep 452, which a flush then sends.
        if (available < size && !(all && available > 0))
            return true;
        FramePtr chunk = soundFrame(enc, std::min(size, available));
        if (!chunk)
            return fail(QStringLiteral("out of memory for sound"));
        av_audio_fifo_read(s.fifo.get(), reinterpret_cast<void**>(chunk->extended_data), chunk->nb_samples);
        // Timestamps count samples sent, so they run on without gaps whatever the source
        // timestamps were.
        chunk->pts = s.fifoPts;
        s.fifoPts += chunk->nb_samples;
        if (!submit(s, chunk.get()))
            return false;
    }
}

} // namespace transcode
