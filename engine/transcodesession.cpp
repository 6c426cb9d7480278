#include "engine/transcodejob.h"

#include "engine/codecmap.h"
#include "engine/dpgwriter.h"
#include "engine/encodersetup.h"
#include "engine/encoderworker.h"
#include "engine/encodestage.h"
#include "engine/filterpipe.h"
#include "engine/gpuprobe.h"
#include "engine/hardwareencoder.h"
#include "engine/mediainput.h"
#include "engine/partfile.h"
#include "engine/subtitlerelay.h"
#include "engine/trackplan.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/cpu.h>
#include <libavutil/imgutils.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace {

struct StreamState
{
    bool video = false;
    int track = 0; // sound: which of the input's kept tracks this is, from 0
    // The current input's stream; null when that input has none (a merge
    // fills the gap with black or silence).
    AVStream* in = nullptr;
    AVStream* out = nullptr;
    CodecContextPtr decoder;
    CodecContextPtr encoder;
    std::unique_ptr<EncoderWorker> worker; // calls the encoder where a stop must not wait for it
    FilterPipe filter;
    bool filterEnded = false;         // the section's end passed through the graph
    int64_t nextPts = AV_NOPTS_VALUE; // end of the last frame given to the filters
    int64_t nextOutput = 0;           // next frame number of a constant-rate video output
    int64_t inputStart = 0;           // output time the current input begins at, in the encoder's time base
    FramePtr lastPicture;             // held on where an input's sound outlasts its picture
    double frameAspect = 0;           // > 0: the output frame is shown at this aspect (DVD, DV)
    ColourTarget colour;              // the colours the encoder is given
    bool waitKey = false;             // after a seek: drop packets up to the first key frame
    int droppedBeforeKey = 0;
    // Audio: the shape (rate, format, layout) the graph was built for, and a
    // converter in front of it while the source sends another shape.
    QString graphShape;
    int graphRate = 0;
    QString frontShape;
    FilterPipe front;
    int lastRate = 0; // sample rate nextPts and rescaleLast count in
    int64_t rescaleLast = AV_NOPTS_VALUE;
    // Audio: samples wait here until they fill an encoder frame, so frames
    // stay whole across gaps and joins; nextSample is where the next one goes.
    AudioFifoPtr fifo;
    int64_t fifoPts = 0;
    int64_t nextSample = 0;
    qint64 packets = 0; // written so far; counted on the encode stage's thread
};

bool isVideo(const StreamState& s)
{
    return s.video;
}

// An empty frame of `samples` in the encoder's sound format; null without memory.
FramePtr soundFrame(const AVCodecContext* encoder, int samples)
{
    FramePtr frame = makeFrame();
    frame->format = encoder->sample_fmt;
    frame->sample_rate = encoder->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    frame->nb_samples = samples;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return {};
    return frame;
}

class TranscodeSession
{
public:
    TranscodeSession(const TranscodeJob& job, TranscodeMonitor& monitor) : m_job(job), m_monitor(monitor) {}
    ~TranscodeSession() { discardOutput(); }

    int run(QString* error, QString* writtenPath);

private:
    // Opens every input and works out its section.
    bool openInputs();
    bool openInput(size_t index);
    bool planAndOpenOutput();
    bool addVideo(const ContainerChoice& container);
    CodecContextPtr openOnGpu(const VideoTarget& target, bool globalHeader);
    bool addAudio(const ContainerChoice& container, const AVStream* in, int disposition);
    // Picks each input's sound tracks, adds them, the subtitle tracks, the cover and tags.
    bool addTracks(const ContainerChoice& container, bool wantVideo, bool wantAudio);
    bool writePacket(AVPacket* packet);
    // Writes a subtitle packet of the source when its track is kept.
    bool relaySubtitle(AVPacket* packet);
    bool writeCover();
    bool openFile(const ContainerChoice& container);
    bool buildFilter(StreamState& s, const AVFrame* first);
    // One input after the other: its decoders and filters, read to its end,
    // then every stream brought to the input's common end.
    bool startInput(size_t index);
    bool pump();
    bool endInput();
    // Holds the last picture (or black) on / adds silence up to the given end.
    bool extendVideo(StreamState& s, int64_t frames);
    bool extendAudio(StreamState& s, int64_t samples);
    // Drops the sound queued past `samples` (a join's overhang).
    bool trimAudio(StreamState& s, int64_t samples);
    // Sound into the encoder's frames; a null frame sends what is left.
    bool queueSound(StreamState& s, AVFrame* frame);
    bool sendSound(StreamState& s, bool all);
    bool decode(StreamState& s, const AVPacket* packet);
    bool filterFrame(StreamState& s, AVFrame* frame);
    bool feedGraph(StreamState& s, AVFrame* frame);
    bool buildFront(StreamState& s, const AVFrame* frame, const QString& shape);
    bool flushFront(StreamState& s);
    void mendDiscontinuity(AVPacket* packet);
    bool pullFiltered(StreamState& s);
    bool placeOutput(QString* writtenPath);
    bool submit(StreamState& s, AVFrame* frame);
    bool encode(StreamState& s, AVFrame* frame);
    bool drain();
    bool fail(const QString& reason);
    void discardOutput();
    bool allEnded() const;
    // The first stream of its kind; the further sound tracks may be empty.
    bool primary(const StreamState& s) const;
    // How long the output should be by what the source states of the streams written.
    double expectedLength() const;
    // The file's time 0 (originUs) in this stream's time base.
    int64_t fileStart(const AVStream* stream) const;
    // Where time 0 of the file and of a section lies on the file's own clock
    // (AV_TIME_BASE units).
    int64_t originUs() const;

    // Each input's own settings and state; the current one in m_src and m_in.
    struct Source
    {
        TranscodeInput settings;
        MediaInput input;
        double startSec = 0;
        double endSec = -1; // < 0: to the end of the file
        double sectionSec = 0;
        std::vector<int> soundStreams; // kept sound tracks, in the output's order
    };

    const TranscodeJob& m_job;
    TranscodeMonitor& m_monitor;
    std::vector<Source> m_sources;
    const TranscodeInput* m_src = nullptr;
    MediaInput* m_in = nullptr;
    double m_totalSec = 0; // the sections together: the output's expected length
    OutputContextPtr m_output;
    std::vector<StreamState> m_streams;
    std::vector<SubtitleRelay> m_subtitles;
    const AVStream* m_coverIn = nullptr; // a sound file's picture, written once
    AVStream* m_coverOut = nullptr;
    std::mutex m_writeMutex; // subtitles are written on the decoding thread
    QString m_tempPath;
    std::mutex m_errorMutex;
    QString m_error;
    std::unique_ptr<EncodeStage> m_stage;
    double m_startSec = 0;
    double m_endSec = -1; // < 0: to the end of the file
    double m_sectionSec = 0;
    int m_current = -1;      // the input being opened or converted, for messages
    double m_writtenSec = 0; // end of the last picture or sound given to the encoders
    bool m_dvd = false;
    bool m_dpg = false;
    int64_t m_originUs = 0; // originUs(), once the streams are chosen
    FramePtr m_frame = makeFrame();
    FramePtr m_filtered = makeFrame();
    FramePtr m_converted = makeFrame();
    PacketPtr m_packet = makePacket();
    // Transport streams may jump in time; the jumps are taken out (AV_TIME_BASE units).
    int64_t m_tsOffset = 0;
    std::vector<int64_t> m_nextDts;
};

// Called on the decoding thread and on the encode stage's thread.
bool TranscodeSession::fail(const QString& reason)
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

void TranscodeSession::discardOutput()
{
    m_stage.reset();
    for (StreamState& s : m_streams) {
        if (s.worker)
            s.worker->abandon(std::move(s.encoder));
        else
            closeEncoder(std::move(s.encoder));
    }
    m_streams.clear();
    m_subtitles.clear();
    m_output.reset();
    if (!m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
    m_tempPath.clear();
}

int64_t TranscodeSession::fileStart(const AVStream* stream) const
{
    return av_rescale_q(m_originUs, AV_TIME_BASE_Q, stream->time_base);
}

int64_t TranscodeSession::originUs() const
{
    const AVFormatContext* fmt = m_in->format.get();
    // MPEG transport and program streams start the sound at the first
    // decoding time and the first picture later, by the B-frame delay: there
    // time 0 is the first picture (or the sound, where no picture is
    // converted), so a section starts at the picture it names.
    const auto withInput =
        std::find_if(m_streams.begin(), m_streams.end(), [](const StreamState& s) { return s.in; });
    if ((fmt->iformat->flags & AVFMT_TS_DISCONT) && withInput != m_streams.end()) {
        const AVStream* first = withInput->in;
        if (first->start_time != AV_NOPTS_VALUE)
            return av_rescale_q(first->start_time, first->time_base, AV_TIME_BASE_Q);
    }
    return fmt->start_time == AV_NOPTS_VALUE ? 0 : fmt->start_time;
}

double TranscodeSession::expectedLength() const
{
    // A stream's stated length counts unless it is only a guess from the bit rate.
    const bool stated = m_in->format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
    double end = -1;
    for (const StreamState& s : m_streams) {
        if (stated && s.in && s.in->duration > 0) {
            const double streamEnd =
                (MediaInput::startPts(s.in) + s.in->duration - fileStart(s.in)) * av_q2d(s.in->time_base);
            end = std::max(end, streamEnd);
        }
    }
    if (end < 0)
        end = m_sectionSec + m_startSec;
    if (m_endSec > 0)
        end = std::min(end, m_endSec);
    return end - m_startSec;
}

bool TranscodeSession::primary(const StreamState& s) const
{
    const auto first = std::find_if(m_streams.begin(), m_streams.end(),
                                    [&](const StreamState& t) { return t.video == s.video; });
    return &*first == &s;
}

bool TranscodeSession::allEnded() const
{
    for (const StreamState& s : m_streams) {
        if (!s.filterEnded)
            return false;
    }
    return true;
}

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

bool TranscodeSession::addVideo(const ContainerChoice& container)
{
    // The first input with a picture sets size and rate where the profile keeps the source's.
    StreamState s;
    s.video = true;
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
    if (target.rateLimit) {
        qDebug("frame rate lowered = [%.3f -> %.3f fps by %s] for [%s]", av_q2d(target.askedRate),
               av_q2d(target.frameRate), target.rateLimit, qPrintable(model.settings.inputPath));
        m_monitor.askedRateMilli.store(int(std::lround(av_q2d(target.askedRate) * 1000)));
        m_monitor.rateMilli.store(int(std::lround(av_q2d(target.frameRate) * 1000)));
    }
    const bool globalHeader = m_output->oformat->flags & AVFMT_GLOBALHEADER;
    if (m_job.useGpu)
        s.encoder = openOnGpu(target, globalHeader);
    if (!s.encoder)
        s.encoder = openVideoEncoder(target, info, m_dvd, m_job.threads, globalHeader, &err);
    if (!s.encoder)
        return fail(err);
    m_monitor.encoderThreads.store(s.encoder->thread_count);
    if (std::strcmp(s.encoder->codec->name, "libsvtav1") == 0)
        s.worker = std::make_unique<EncoderWorker>(s.encoder.get());
    s.out = avformat_new_stream(m_output.get(), nullptr);
    avcodec_parameters_from_context(s.out->codecpar, s.encoder.get());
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
    const AVCodec* software = avcodec_find_encoder_by_name(target.encoder.toLatin1().constData());
    const AVCodecID codec = software ? software->id : AV_CODEC_ID_NONE;
    QString why;
    CodecContextPtr encoder;
    if (target.colour.keepHdr) {
        why = QStringLiteral("the HDR picture is kept in 10 bits");
    } else if (hardwareEncoderName(HardwareEncoder::Vaapi, codec).isEmpty()) {
        why =
            QStringLiteral("the profile's video encoder [%1] is neither H.264 nor HEVC").arg(target.encoder);
    } else {
        // The first conversion after start waits here for the check (on this worker).
        const GpuSupport support = GpuProbe::cached();
        const HardwareEncoder hw = support.encoderFor(codec);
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
    int rate = info.sampleRate > 0 ? info.sampleRate : in->codecpar->sample_rate;
    int channels = info.channels > 0 ? info.channels : in->codecpar->ch_layout.nb_channels;
    if (m_dvd || container.muxer == QLatin1String("dv")) {
        rate = 48000;
        channels = 2;
    }
    target.sampleRate = supportedSampleRate(codec, rate);
    supportedLayout(codec, std::clamp(channels, 1, 8), &target.layout);
    target.sampleFormat = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;

    const bool globalHeader = m_output->oformat->flags & AVFMT_GLOBALHEADER;
    EncodeInfo adjusted = info;
    if (m_dvd)
        adjusted.audioBitrate = info.audioBitrate > 0 ? std::min(info.audioBitrate, 448000) : 192000;
    s.encoder = openAudioEncoder(target, adjusted, m_job.threads, globalHeader, &err);
    av_channel_layout_uninit(&target.layout);
    if (!s.encoder)
        return fail(err);
    if (m_streams.empty())
        m_monitor.encoderThreads.store(s.encoder->thread_count);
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

bool TranscodeSession::addTracks(const ContainerChoice& container, bool wantVideo, bool wantAudio)
{
    TrackTarget target;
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
        if (const AVCodec* codec = avcodec_find_encoder_by_name(choice.encoder.toLatin1().constData()))
            target.soundCodec = codec->id;
    }
    // A merge takes one sound track of each entry; the entries' choices tell which.
    TrackOutcome outcome;
    std::vector<TrackPlan> plans;
    for (Source& source : m_sources) {
        TrackPlan plan = planTracks(source.input.format.get(), m_job.tracks, target, source.input.audioIndex);
        for (const TrackPlan::Sound& sound : plan.sound)
            source.soundStreams.push_back(sound.streamIndex);
        outcome.add(plan.outcome);
        plans.push_back(std::move(plan));
    }
    if (!outcome.isEmpty())
        qDebug("tracks left out = [%d of %d sound (%d), %d of %d subtitle (%d)] for [%s]", outcome.soundLeft,
               outcome.soundTracks, int(outcome.soundReason), outcome.subtitlesLeft, outcome.subtitleTracks,
               int(outcome.subtitleReason), qPrintable(m_job.inputPath));
    m_monitor.setOutcome(outcome);

    // The first input with sound sets the rate and channels where the profile keeps the source's.
    const auto model =
        std::find_if(plans.begin(), plans.end(), [](const TrackPlan& p) { return !p.sound.empty(); });
    if (wantAudio && model != plans.end()) {
        const AVFormatContext* format = m_sources[size_t(model - plans.begin())].input.format.get();
        for (const TrackPlan::Sound& sound : model->sound) {
            if (!addAudio(container, format->streams[sound.streamIndex], sound.disposition))
                return false;
        }
    }
    const Source& first = m_sources.front();
    if (m_sources.size() == 1) {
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
    if (!wantVideo && cover >= 0 && muxerTakesCover(container.muxer)) {
        m_coverIn = first.input.format->streams[cover];
        m_coverOut = avformat_new_stream(m_output.get(), nullptr);
        avcodec_parameters_copy(m_coverOut->codecpar, m_coverIn->codecpar);
        m_coverOut->codecpar->codec_tag = 0;
        m_coverOut->disposition = AV_DISPOSITION_ATTACHED_PIC;
        m_coverOut->time_base = m_coverIn->time_base;
    }
    return true;
}

bool TranscodeSession::writePacket(AVPacket* packet)
{
    std::lock_guard<std::mutex> lock(m_writeMutex);
    const int err = av_interleaved_write_frame(m_output.get(), packet);
    if (err < 0)
        return fail(QStringLiteral("cannot write [%1]: %2")
                        .arg(m_job.outputPath, QString::fromStdString(averrorText(err))));
    return true;
}

bool TranscodeSession::relaySubtitle(AVPacket* packet)
{
    for (SubtitleRelay& relay : m_subtitles) {
        if (relay.input()->index != packet->stream_index)
            continue;
        QString err;
        const int64_t startUs = int64_t(std::llround(m_startSec * AV_TIME_BASE));
        const int64_t endUs = m_endSec > 0 ? int64_t(std::llround(m_endSec * AV_TIME_BASE)) : -1;
        if (!relay.relay(
                packet, m_originUs, startUs, endUs, [this](AVPacket* p) { return writePacket(p); }, &err))
            return err.isEmpty() ? false : fail(err);
        return true;
    }
    return true;
}

bool TranscodeSession::writeCover()
{
    if (!m_coverIn)
        return true;
    PacketPtr picture(av_packet_clone(&m_coverIn->attached_pic));
    if (!picture)
        return true;
    picture->stream_index = m_coverOut->index;
    picture->pts = picture->dts = 0;
    picture->pos = -1;
    return writePacket(picture.get());
}

bool TranscodeSession::planAndOpenOutput()
{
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
    const AVOutputFormat* format = av_guess_format(container.muxer.toLatin1().constData(), nullptr, nullptr);

    const QFileInfo target(m_job.outputPath);
    PartFile::removeAbandoned(target.absolutePath());
    m_tempPath = PartFile::pathFor(m_job.outputPath);
    AVFormatContext* raw = nullptr;
    const QByteArray tempName = QFile::encodeName(m_tempPath);
    int err = avformat_alloc_output_context2(&raw, format, nullptr, tempName.constData());
    if (err < 0)
        return fail(QStringLiteral("cannot create [%1] output: %2")
                        .arg(container.muxer, QString::fromStdString(averrorText(err))));
    m_output.reset(raw);

    // A blank name (the catalogue writes two spaces) means "no such stream".
    const bool namedVideo = !QString::fromLatin1(m_job.encode.videoEncoder).trimmed().isEmpty();
    const bool namedAudio = !QString::fromLatin1(m_job.encode.audioEncoder).trimmed().isEmpty();
    // Merged inputs without a stream the others have get black or silence for it.
    const bool anyVideo = std::any_of(m_sources.begin(), m_sources.end(),
                                      [](const Source& x) { return x.input.videoIndex >= 0; });
    const bool anyAudio = std::any_of(m_sources.begin(), m_sources.end(),
                                      [](const Source& x) { return x.input.audioIndex >= 0; });
    const bool wantVideo = anyVideo && muxerTakesVideo(container.muxer) && (m_dvd || m_dpg || namedVideo);
    const bool wantAudio =
        anyAudio && format->audio_codec != AV_CODEC_ID_NONE && (m_dvd || m_dpg || namedAudio);
    if (!wantVideo && !wantAudio)
        return fail(
            QStringLiteral("nothing to write: [%1] has no stream that [%2] with these encoders can hold")
                .arg(m_src->inputPath, container.muxer));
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
    m_output->interrupt_callback = {stopRequestedCallback, &m_monitor.stopRequested};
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
        const int eq = option.indexOf(QLatin1Char('='));
        av_dict_set(&options, option.left(eq).toLatin1().constData(),
                    option.mid(eq + 1).toLatin1().constData(), 0);
    }
    const int err = avformat_write_header(m_output.get(), &options);
    av_dict_free(&options);
    if (err < 0)
        return fail(QStringLiteral("cannot start [%1] output: %2")
                        .arg(container.muxer, QString::fromStdString(averrorText(err))));
    if (!writeCover())
        return false;
    m_stage = std::make_unique<EncodeStage>(
        [this](int stream, AVFrame* frame) { return encode(m_streams[size_t(stream)], frame); });
    return true;
}

bool TranscodeSession::buildFilter(StreamState& s, const AVFrame* first)
{
    const bool video = isVideo(s);
    const QString prefix = video ? QString() : QStringLiteral("a");
    QString trimArgs = QStringLiteral("%1trim=start=%2").arg(prefix).arg(m_startSec, 0, 'f', 6);
    if (m_endSec > 0)
        trimArgs += QStringLiteral(":end=%1").arg(m_endSec, 0, 'f', 6);
    // Every stream moves by the same amount, so a stream that starts late stays in sync.
    const QStringList trim = {trimArgs,
                              QStringLiteral("%1setpts=PTS-%2/TB").arg(prefix).arg(m_startSec, 0, 'f', 6)};
    const AVCodecContext* enc = s.encoder.get();
    QString args;
    QString description;
    if (video) {
        args = videoSourceArgs(first, s.in->time_base);
        const VideoGeometry geometry = VideoGeometry::of(first, s.in);
        const QStringList tail = {
            QStringLiteral("scale=%1:%2").arg(enc->width).arg(enc->height),
            QStringLiteral("setsar=%1/%2")
                .arg(std::max(1, enc->sample_aspect_ratio.num))
                .arg(std::max(1, enc->sample_aspect_ratio.den)),
            QStringLiteral("format=%1")
                .arg(QString::fromLatin1(av_get_pix_fmt_name(softwareFrameFormat(enc))))};
        description = m_src->filters.videoGraph(geometry, QSize(enc->width, enc->height), trim, tail,
                                                s.frameAspect, s.colour);
    } else {
        args = audioSourceArgs(first);
        s.graphShape = args;
        s.graphRate = first->sample_rate;
        char outLayout[128] = {};
        av_channel_layout_describe(&enc->ch_layout, outLayout, sizeof(outLayout));
        QStringList chain = trim;
        const QString amplify = m_src->filters.audioFilters();
        if (!amplify.isEmpty())
            chain << amplify;
        // DV carries the sound inside every picture, so it must start with the
        // first one: a late start (Vorbis begins a few milliseconds in) is padded with silence.
        const bool dv = !qstrcmp(m_output->oformat->name, "dv");
        chain << QStringLiteral("aresample=%1%2")
                     .arg(enc->sample_rate)
                     .arg(dv ? QStringLiteral(":first_pts=0") : QString())
              << QStringLiteral("aformat=sample_fmts=%1:sample_rates=%2:channel_layouts=%3")
                     .arg(QString::fromLatin1(av_get_sample_fmt_name(enc->sample_fmt)))
                     .arg(enc->sample_rate)
                     .arg(QString::fromLatin1(outLayout));
        description = QStringLiteral("[in]") + chain.join(QLatin1Char(',')) + QStringLiteral("[out]");
    }
    QString err;
    if (!buildFilterPipe(s.in->codecpar->codec_type, args, description, m_job.threads, &s.filter, &err))
        return fail(err);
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

bool TranscodeSession::filterFrame(StreamState& s, AVFrame* frame)
{
    if (s.filterEnded)
        return true;
    if (!s.filter.graph && !buildFilter(s, frame))
        return false;
    // Timestamps count from the file's start, so the section applies as given.
    int64_t pts = frame->best_effort_timestamp;
    if (isVideo(s)) {
        // A stream the container gives no times (a raw MPEG or H.264 stream)
        // has them guessed in decoding order, a frame off behind B-frames:
        // its pictures are counted instead, from the start or the seek point.
        const bool counted =
            s.in->start_time == AV_NOPTS_VALUE && (s.nextPts != AV_NOPTS_VALUE || m_startSec <= 0);
        if (pts != AV_NOPTS_VALUE && !counted)
            pts -= fileStart(s.in);
        else
            pts = s.nextPts != AV_NOPTS_VALUE ? s.nextPts : 0;
        int64_t duration = frame->pkt_duration;
        if (duration <= 0) {
            const AVRational rate = s.in->avg_frame_rate.num > 0 ? s.in->avg_frame_rate : AVRational{25, 1};
            duration = std::max<int64_t>(1, av_rescale_q(1, av_inv_q(rate), s.in->time_base));
        }
        if (pts != AV_NOPTS_VALUE)
            s.nextPts = std::max(s.nextPts == AV_NOPTS_VALUE ? 0 : s.nextPts, pts + duration);
    } else {
        const AVRational audioBase{1, frame->sample_rate};
        if (s.lastRate > 0 && s.lastRate != frame->sample_rate) {
            const AVRational lastBase{1, s.lastRate};
            if (s.nextPts != AV_NOPTS_VALUE)
                s.nextPts = av_rescale_q(s.nextPts, lastBase, audioBase);
            if (s.rescaleLast != AV_NOPTS_VALUE)
                s.rescaleLast = av_rescale_q(s.rescaleLast, lastBase, audioBase);
        }
        s.lastRate = frame->sample_rate;
        // Containers that count in milliseconds round every frame's time;
        // counting samples keeps the sound continuous, as the ffmpeg program does.
        if (pts != AV_NOPTS_VALUE)
            pts = av_rescale_delta(s.in->time_base, pts - fileStart(s.in), audioBase, frame->nb_samples,
                                   &s.rescaleLast, audioBase);
        else
            pts = s.nextPts;
        if (pts == AV_NOPTS_VALUE)
            pts = 0;
        s.nextPts = pts + frame->nb_samples;
    }
    frame->pts = pts;
    if (!isVideo(s)) {
        // Sound whose rate, format or channels change on the way (files
        // joined end to end) is converted to what the graph was built for.
        const QString shape = audioSourceArgs(frame);
        if (s.front.graph && shape != s.frontShape && !flushFront(s))
            return false;
        if (shape != s.graphShape) {
            if (!s.front.graph && !buildFront(s, frame, shape))
                return false;
            int err = av_buffersrc_add_frame_flags(s.front.source, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
            if (err < 0)
                return fail(QStringLiteral("cannot convert sound of [%1]: %2")
                                .arg(m_src->inputPath, QString::fromStdString(averrorText(err))));
            while ((err = av_buffersink_get_frame(s.front.sink, m_converted.get())) >= 0) {
                const bool ok = s.filterEnded || feedGraph(s, m_converted.get());
                av_frame_unref(m_converted.get());
                if (!ok)
                    return false;
            }
            return true;
        }
    }
    return feedGraph(s, frame);
}

bool TranscodeSession::feedGraph(StreamState& s, AVFrame* frame)
{
    const int err = av_buffersrc_add_frame_flags(s.filter.source, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
    if (err < 0 && err != AVERROR_EOF)
        return fail(QStringLiteral("cannot filter [%1]: %2")
                        .arg(m_src->inputPath, QString::fromStdString(averrorText(err))));
    return pullFiltered(s);
}

bool TranscodeSession::buildFront(StreamState& s, const AVFrame* frame, const QString& shape)
{
    // The graph's own source arguments name its rate, format and layout.
    const QStringList fields = s.graphShape.split(QLatin1Char(':'));
    QString format;
    QString layout;
    for (const QString& field : fields) {
        if (field.startsWith(QLatin1String("sample_fmt=")))
            format = field.mid(11);
        else if (field.startsWith(QLatin1String("channel_layout=")))
            layout = field.mid(15);
    }
    const QString description =
        QStringLiteral("[in]aresample=%1,aformat=sample_fmts=%2:sample_rates=%1:channel_layouts=%3[out]")
            .arg(s.graphRate)
            .arg(format, layout);
    qDebug("sound changes shape = [%s], converted to [%s]", qPrintable(shape), qPrintable(s.graphShape));
    QString err;
    if (!buildFilterPipe(AVMEDIA_TYPE_AUDIO, audioSourceArgs(frame), description, m_job.threads, &s.front,
                         &err))
        return fail(err);
    s.frontShape = shape;
    return true;
}

bool TranscodeSession::flushFront(StreamState& s)
{
    int err = av_buffersrc_close(s.front.source, AV_NOPTS_VALUE, 0);
    while (err >= 0 && (err = av_buffersink_get_frame(s.front.sink, m_converted.get())) >= 0) {
        const bool ok = s.filterEnded || feedGraph(s, m_converted.get());
        av_frame_unref(m_converted.get());
        if (!ok)
            return false;
    }
    s.front = FilterPipe();
    s.frontShape.clear();
    return true;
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
    int64_t dts = av_rescale_q(packet->dts, stream->time_base, AV_TIME_BASE_Q);
    int64_t& next = m_nextDts[size_t(packet->stream_index)];
    if (next != AV_NOPTS_VALUE && std::llabs(dts - next) > threshold) {
        const int64_t delta = next - dts;
        qDebug("timestamp jump = [%lld] us in stream [%d], taken out", static_cast<long long>(-delta),
               packet->stream_index);
        m_tsOffset += delta;
        shift(delta);
        dts += delta;
    }
    next =
        dts + (packet->duration > 0 ? av_rescale_q(packet->duration, stream->time_base, AV_TIME_BASE_Q) : 0);
}

bool TranscodeSession::pullFiltered(StreamState& s)
{
    for (;;) {
        const int err = av_buffersink_get_frame(s.filter.sink, m_filtered.get());
        if (err == AVERROR(EAGAIN))
            return true;
        if (err == AVERROR_EOF) {
            s.filterEnded = true;
            return true;
        }
        if (err < 0)
            return fail(QStringLiteral("cannot filter [%1]: %2")
                            .arg(m_src->inputPath, QString::fromStdString(averrorText(err))));
        m_filtered->pict_type = AV_PICTURE_TYPE_NONE;
        bool ok = true;
        if (isVideo(s)) {
            // Constant frame rate: a frame late by more than half a slot is
            // dropped, a gap is filled by repeating the frame. Done here rather
            // than by a filter, which would hold extra pictures in memory.
            // Rounded on its own, not against the next slot: a grid half a slot
            // off (a section starting mid-frame) must not drop and repeat in turn.
            const double slot = s.inputStart + m_filtered->pts *
                                                   av_q2d(av_buffersink_get_time_base(s.filter.sink)) /
                                                   av_q2d(s.encoder->time_base);
            const int64_t copies =
                std::min<int64_t>(int64_t(std::floor(slot + 0.5 + 1e-6)) - s.nextOutput + 1, 1000);
            for (int64_t i = 0; ok && i < copies; ++i) {
                m_filtered->pts = s.nextOutput++;
                ok = submit(s, m_filtered.get());
            }
            m_writtenSec = std::max(m_writtenSec, s.nextOutput * av_q2d(s.encoder->time_base));
            // A merge holds the input's last picture while its sound goes on.
            if (copies > 0 && m_sources.size() > 1)
                s.lastPicture.reset(av_frame_clone(m_filtered.get()));
        } else {
            m_filtered->pts =
                s.inputStart + av_rescale_q(m_filtered->pts, av_buffersink_get_time_base(s.filter.sink),
                                            s.encoder->time_base);
            m_writtenSec = std::max(m_writtenSec, (m_filtered->pts + m_filtered->nb_samples) *
                                                      av_q2d(s.encoder->time_base));
            ok = queueSound(s, m_filtered.get());
        }
        av_frame_unref(m_filtered.get());
        if (!ok)
            return false;
    }
}

bool TranscodeSession::submit(StreamState& s, AVFrame* frame)
{
    return m_stage->push(int(&s - m_streams.data()), frame);
}

// Runs on the encode stage's thread.
bool TranscodeSession::encode(StreamState& s, AVFrame* frame)
{
    // Nothing to flush from an encoder that got no picture (SVT-AV1 would
    // wait for a packet forever).
    if (!frame && s.encoder->frame_number == 0)
        return true;
    const auto failed = [&](int err) {
        return fail(
            QStringLiteral("cannot encode with [%1]: %2")
                .arg(QString::fromLatin1(s.encoder->codec->name), QString::fromStdString(averrorText(err))));
    };
    std::vector<PacketPtr> packets;
    int err = 0;
    if (s.worker) {
        err = s.worker->encode(frame, &packets, m_monitor.stopRequested);
        if (err == EncoderWorker::Stopped)
            return false;
    } else {
        err = isVideo(s) ? sendVideoFrame(s.encoder.get(), frame) : avcodec_send_frame(s.encoder.get(), frame);
    }
    if (err < 0 && err != AVERROR_EOF)
        return failed(err);
    if (frame) {
        // The first stream (the picture, else the first sound) tells the progress.
        const bool counts = &s == &m_streams.front();
        if (counts) {
            m_monitor.frames.fetch_add(1);
            if (m_totalSec > 0) {
                const double at =
                    (frame->pts + (isVideo(s) ? 1 : frame->nb_samples)) * av_q2d(s.encoder->time_base);
                m_monitor.progress.store(std::clamp(at / m_totalSec, 0.0, 0.999));
            }
        }
    }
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
            if (err == AVERROR(EAGAIN) || err == AVERROR_EOF)
                return true;
            if (err < 0)
                return failed(err);
        }
        packet->stream_index = s.out->index;
        av_packet_rescale_ts(packet.get(), s.encoder->time_base, s.out->time_base);
        if (!writePacket(packet.get()))
            return false;
        ++s.packets;
    }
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
    if (m_sources.size() > 1)
        qDebug("merge input = [%d of %d] [%s]", int(index + 1), int(m_sources.size()),
               qPrintable(m_src->inputPath));
    for (StreamState& s : m_streams) {
        const std::vector<int>& sound = source.soundStreams;
        s.in = s.video                          ? m_in->videoStream()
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
            return fail(QStringLiteral("no picture of [%1] lies in the section %2 s to %3 s")
                            .arg(m_src->inputPath)
                            .arg(m_startSec)
                            .arg(m_endSec > 0 ? QString::number(m_endSec) : QStringLiteral("end")));
        s.decoder.reset();
        s.filter = FilterPipe();
    }
    if (m_sources.size() == 1)
        return true;

    // Merging: every input ends with picture and sound at one moment, on the
    // picture's frame grid, so the next one starts in step. The shorter
    // stream is made up with the held last picture (black without one) or silence.
    StreamState* video = nullptr;
    StreamState* audio = nullptr;
    for (StreamState& s : m_streams)
        (s.video ? video : audio) = &s;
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
        const int64_t samples = int64_t(std::llround(end / av_q2d(audio->encoder->time_base)));
        if (!trimAudio(*audio, samples) || !extendAudio(*audio, samples))
            return false;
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

bool TranscodeSession::extendVideo(StreamState& s, int64_t frames)
{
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

bool TranscodeSession::queueSound(StreamState& s, AVFrame* frame)
{
    // A gap becomes silence; an overlap (rounding at a join) is cut off.
    if (frame->pts > s.nextSample && !extendAudio(s, frame->pts))
        return false;
    const int skip = int(std::clamp<int64_t>(s.nextSample - frame->pts, 0, frame->nb_samples));
    const int count = frame->nb_samples - skip;
    if (count <= 0)
        return true;
    const AVSampleFormat format = AVSampleFormat(frame->format);
    const bool planar = av_sample_fmt_is_planar(format);
    const int planes = planar ? frame->ch_layout.nb_channels : 1;
    const int shift = skip * av_get_bytes_per_sample(format) * (planar ? 1 : frame->ch_layout.nb_channels);
    std::vector<uint8_t*> data(static_cast<size_t>(planes));
    for (int i = 0; i < planes; ++i)
        data[size_t(i)] = frame->extended_data[i] + shift;
    if (av_audio_fifo_write(s.fifo.get(), reinterpret_cast<void**>(data.data()), count) < count)
        return fail(QStringLiteral("out of memory for sound"));
    s.nextSample += count;
    return sendSound(s, false);
}

bool TranscodeSession::sendSound(StreamState& s, bool all)
{
    const AVCodecContext* enc = s.encoder.get();
    const bool fixed = enc->frame_size > 0 && !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    const int size = fixed ? enc->frame_size : 1024;
    for (;;) {
        const int available = av_audio_fifo_size(s.fifo.get());
        if (available < size && !(all && available > 0))
            return true;
        FramePtr chunk = soundFrame(enc, std::min(size, available));
        if (!chunk)
            return fail(QStringLiteral("out of memory for sound"));
        av_audio_fifo_read(s.fifo.get(), reinterpret_cast<void**>(chunk->extended_data), chunk->nb_samples);
        chunk->pts = s.fifoPts;
        s.fifoPts += chunk->nb_samples;
        if (!submit(s, chunk.get()))
            return false;
    }
}

bool TranscodeSession::drain()
{
    for (StreamState& s : m_streams) {
        if (!isVideo(s) && !sendSound(s, true))
            return false;
        if (!submit(s, nullptr))
            return false;
    }
    if (!m_stage->finish())
        return false;
    m_stage.reset();
    // A stream without a single encoded frame makes a file that is not what
    // was asked for (or no playable file at all).
    const bool whole = m_startSec <= 0 && m_endSec < 0;
    for (const StreamState& s : m_streams) {
        if (!primary(s))
            continue;
        if (s.packets == 0 && whole)
            return fail(
                QStringLiteral("[%1] is too short to convert: its %2 fills no frame of the encoder")
                    .arg(m_src->inputPath, isVideo(s) ? QStringLiteral("picture") : QStringLiteral("sound")));
        if (s.packets == 0)
            return fail(
                QStringLiteral("nothing to write: no %1 of [%2] falls in the section")
                    .arg(isVideo(s) ? QStringLiteral("picture") : QStringLiteral("sound"), m_src->inputPath));
    }
    const int err = av_write_trailer(m_output.get());
    if (err < 0)
        return fail(QStringLiteral("cannot finish [%1]: %2")
                        .arg(m_job.outputPath, QString::fromStdString(averrorText(err))));
    return true;
}

bool TranscodeSession::placeOutput(QString* writtenPath)
{
    QString err;
    if (!PartFile::place(m_tempPath, m_job.outputPath, writtenPath, &err))
        return fail(err);
    m_tempPath.clear();
    return true;
}

int TranscodeSession::run(QString* error, QString* writtenPath)
{
    m_monitor.progress.store(0);
    m_monitor.frames.store(0);
    m_monitor.encoderThreads.store(0);
    m_monitor.shortfallMs.store(0);
    bool ok = openInputs() && planAndOpenOutput();
    for (size_t i = 0; ok && i < m_sources.size(); ++i)
        ok = !m_monitor.stopRequested.load() && startInput(i) && pump() && !m_monitor.stopRequested.load() &&
             endInput();
    if (!ok && m_stage)
        m_stage->abort();
    m_current = ok ? -1 : m_current;
    ok = ok && !m_monitor.stopRequested.load() && drain();
    if (m_stage)
        m_stage->abort();
    // A stop ends the run whatever it was doing; what it cut short is no failure.
    if (m_monitor.stopRequested.load()) {
        discardOutput();
        *error = QStringLiteral("stopped");
        return TranscodeStopped;
    }
    if (ok) {
        m_streams.clear();
        m_subtitles.clear();
        m_output.reset();
        if (m_dpg) {
            const QString dpgPath =
                m_tempPath.chopped(PartFile::Suffix.size()) + QStringLiteral(".dpg") + PartFile::Suffix;
            QString err;
            ok = writeDpgFile(m_tempPath, dpgPath, &err) || fail(err);
            QFile::remove(m_tempPath);
            m_tempPath = dpgPath;
        }
    }
    ok = ok && placeOutput(writtenPath);
    if (!ok) {
        discardOutput();
        std::lock_guard<std::mutex> lock(m_errorMutex);
        // A merge says which of its inputs failed.
        *error = m_sources.size() > 1 && m_current >= 0
                     ? QStringLiteral("entry %1: %2").arg(m_current + 1).arg(m_error)
                     : m_error;
        return TranscodeFailed;
    }
    // A merge is as short as its entries together promised, or says so.
    if (m_sources.size() == 1)
        m_monitor.noteLength(expectedLength(), m_writtenSec, m_src->inputPath);
    else
        m_monitor.noteLength(m_totalSec, m_writtenSec,
                             QStringLiteral("%1 merged entries").arg(m_sources.size()));
    m_monitor.progress.store(1.0);
    return TranscodeFinished;
}

} // namespace

void TranscodeMonitor::noteLength(double expectedSec, double writtenSec, const QString& inputPath)
{
    // Less than the source promised: the file ends early (damaged or cut off).
    const double missing = expectedSec - writtenSec;
    if (expectedSec > 0 && missing > std::max(0.5, expectedSec * 0.01)) {
        qDebug("output shorter = [%.3f s of %.3f s] for [%s]", writtenSec, expectedSec,
               qPrintable(inputPath));
        shortfallMs.store(qint64(std::llround(missing * 1000)));
    }
}

int runTranscodeJob(const TranscodeJob& job, TranscodeMonitor& monitor, QString* error, QString* writtenPath)
{
    TranscodeSession session(job, monitor);
    QString written;
    const int status = session.run(error, &written);
    if (writtenPath)
        *writtenPath = written;
    return status;
}
