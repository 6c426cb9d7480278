/*
 * Copies a source's compressed pictures, sound, subtitles and cover into a new container without
 * re-encoding, optionally cut to a section and joined with appended entries. plan() opens each
 * entry as a Piece and checks that the copy matches what a conversion would write: codec, size,
 * frame rate, pixel layout, device limits and the container. It also checks that joined entries
 * match the first stream for stream, and it fills m_streams, m_tracks and m_cover. run() relies on
 * that plan: openOutput() writes a part file, copyPiece() copies each piece in order, and the
 * finished file is then placed at the output path. m_joinUs, m_totalUs, m_writtenUs and each
 * Stream's offset and lastDtsUs carry the output timeline from one piece to the next.
 */
#include "engine/streamcopysession.h"

#include "engine/encodersetup.h"
#include "engine/filtercomposer.h"
#include "engine/partfile.h"
#include "engine/subtitlerelay.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <deque>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace {

QString codecName(AVCodecID id)
{
    return QString::fromLatin1(avcodec_get_name(id));
}

// Time of a packet in microseconds from the file's start, for the decisions
// that span streams.
int64_t packetUs(const AVPacket* packet, const AVStream* stream, int64_t fileStartUs, bool decodeOrder)
{
    // Decoding order uses dts when it is set and falls back to pts; a packet with neither gives
    // AV_NOPTS_VALUE. Example: pts 90000 in a 1/90000 time base is 1,000,000 µs; with a file start
    // of 500,000 µs it returns 500,000.
    const int64_t ts = decodeOrder && packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    if (ts == AV_NOPTS_VALUE)
        return AV_NOPTS_VALUE;
    return av_rescale_q(ts, stream->time_base, AV_TIME_BASE_Q) - fileStartUs;
}

// Same chroma layout and depth; full and limited range count as one.
bool samePictureLayout(int a, int b)
{
    // A format without a descriptor never matches. Example: yuv420p and yuv422p differ in
    // log2_chroma_h (1 against 0), so they are not the same layout.
    const AVPixFmtDescriptor* x = av_pix_fmt_desc_get(AVPixelFormat(a));
    const AVPixFmtDescriptor* y = av_pix_fmt_desc_get(AVPixelFormat(b));
    return x && y && x->nb_components == y->nb_components && x->log2_chroma_w == y->log2_chroma_w &&
           x->log2_chroma_h == y->log2_chroma_h && x->comp[0].depth == y->comp[0].depth;
}

// Whether a device that plays `limits` takes the source's video as it is.
bool deviceTakes(const DeviceLimits& limits, const AVStream* in, int64_t fileBitrate, QString* reason)
{
    const AVCodecParameters* par = in->codecpar;
    if (par->codec_id == AV_CODEC_ID_H264) {
        // Constrained baseline is baseline with a flag bit.
        const int profile = par->profile & ~FF_PROFILE_H264_CONSTRAINED;
        // Any profile name other than "baseline" or "main" allows up to High. The comparison below
        // relies on the numeric order of the libavcodec constants: baseline 66 < main 77 < high
        // 100.
        const int highest = qstrcmp(limits.h264Profile, "baseline") == 0 ? FF_PROFILE_H264_BASELINE
                            : qstrcmp(limits.h264Profile, "main") == 0   ? FF_PROFILE_H264_MAIN
                                                                         : FF_PROFILE_H264_HIGH;
        // Profiles outside these three, such as High 10, are refused even when the device allows
        // High, because their numbers would not fit the ordering test.
        const bool known = profile == FF_PROFILE_H264_BASELINE || profile == FF_PROFILE_H264_MAIN ||
                           profile == FF_PROFILE_H264_HIGH;
        if (!known || profile > highest || par->level > limits.h264Level) {
            *reason =
                QStringLiteral("the source's H.264 profile %1 level %2 is beyond the device's (%3, level %4)")
                    .arg(par->profile)
                    .arg(par->level)
                    .arg(QString::fromLatin1(limits.h264Profile))
                    .arg(limits.h264Level);
            return false;
        }
    } else if (par->codec_id == AV_CODEC_ID_MPEG4 && par->profile != FF_PROFILE_MPEG4_SIMPLE) {
        *reason = QStringLiteral("the device plays MPEG-4 Simple Profile only");
        return false;
    }
    // A positive reorder delay is taken as the sign of B-frames. Only H.264 on a device that
    // allows them gets past this check.
    const bool bFrames = par->video_delay > 0;
    if (bFrames && (!limits.bFrames || par->codec_id != AV_CODEC_ID_H264)) {
        *reason = QStringLiteral("the source has B-frames, which the device does not play");
        return false;
    }
    // Without a stream rate, the file's overall rate stands in, and it includes the sound. If both
    // are 0, the value 0 passes any limit.
    const int64_t bitrate = par->bit_rate > 0 ? par->bit_rate : fileBitrate;
    if (bitrate > limits.maxBitrate) {
        *reason = QStringLiteral("the source's bit rate %1 is above the device's %2")
                      .arg(bitrate)
                      .arg(limits.maxBitrate);
        return false;
    }
    return true;
}

} // namespace

StreamCopySession::StreamCopySession(const TranscodeJob& job, TranscodeMonitor& monitor)
    : m_job(job), m_monitor(monitor)
{
}

// A session that never placed its file removes the part file here. After a successful run
// m_tempPath is empty, so this removes nothing.
StreamCopySession::~StreamCopySession()
{
    discardOutput();
}

void StreamCopySession::discardOutput()
{
    // The output context is dropped before the part file is deleted, and the path is cleared so
    // that a second call removes nothing.
    m_output.reset();
    if (!m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
    m_tempPath.clear();
}

// avformat_query_codec returns 1 when the muxer takes the codec, 0 when it does not, and a
// negative value when it cannot tell. Only 0 refuses; an unknown muxer name also passes here.
bool StreamCopySession::fits(const AVStream* in, QString* reason) const
{
    const AVOutputFormat* format =
        av_guess_format(m_container.muxer.toLatin1().constData(), nullptr, nullptr);
    // Negative: the muxer keeps no list; writing the header decides then.
    if (format && avformat_query_codec(format, in->codecpar->codec_id, FF_COMPLIANCE_NORMAL) == 0) {
        *reason = QStringLiteral("a [%1] file cannot hold [%2]")
                      .arg(m_container.muxer, codecName(in->codecpar->codec_id));
        return false;
    }
    return true;
}

// Needs the first piece to be open with a video stream. The target is planned exactly as a
// conversion would plan it. The copy is then allowed only if the planned encoder's codec, size,
// frame rate and pixel layout all equal the source's and any device limits hold. On success the
// planned codec tag is kept for openOutput().
bool StreamCopySession::checkVideo(QString* reason)
{
    const AVStream* in = m_pieces.front().input.videoStream();
    const EncodeInfo& info = m_job.encode;
    const EncoderChoice choice = mapVideoEncoder(QString::fromLatin1(info.videoEncoder), m_container.muxer);
    if (!choice.error.isEmpty()) {
        *reason = choice.error;
        return false;
    }
    // What the conversion would write, planned by the conversion's own rules.
    const VideoGeometry geometry = VideoGeometry::of(in);
    const QSize upright = m_job.filters.editedSize(geometry);
    const DeviceLimits* device = deviceLimitsFor(m_job.deviceProfile);
    const VideoTarget target =
        planVideoTarget(choice, info, in, upright, m_container.muxer, false, false, device, geometry.colour);
    const AVCodec* codec = avcodec_find_encoder_by_name(target.encoder.toLatin1().constData());
    if (!codec) {
        *reason = QStringLiteral("no video encoder [%1]").arg(target.encoder);
        return false;
    }
    if (codec->id != in->codecpar->codec_id) {
        *reason = QStringLiteral("the source's video is [%1], the profile's is [%2]")
                      .arg(codecName(in->codecpar->codec_id), codecName(codec->id));
        return false;
    }
    if (target.size != upright) {
        *reason = QStringLiteral("the output's size %1x%2 is not the source's %3x%4")
                      .arg(target.size.width())
                      .arg(target.size.height())
                      .arg(upright.width())
                      .arg(upright.height());
        return false;
    }
    // avg_frame_rate is preferred and r_frame_rate is the fallback. If neither is valid,
    // sourceRate is 0, so any non-zero target rate fails the test below.
    AVRational rate = in->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = in->r_frame_rate;
    const double sourceRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    const double targetRate = av_q2d(target.frameRate);
    // 29.97 stands for 30000/1001: a thousandth apart is the same rate.
    if (std::abs(targetRate - sourceRate) > sourceRate * 0.001) {
        *reason = QStringLiteral("the output's frame rate %1 is not the source's %2")
                      .arg(targetRate)
                      .arg(sourceRate);
        return false;
    }
    if (!samePictureLayout(in->codecpar->format, target.pixelFormat)) {
        *reason = QStringLiteral("the source's pixel format [%1] is not the output's [%2]")
                      .arg(QString::fromLatin1(av_get_pix_fmt_name(AVPixelFormat(in->codecpar->format))),
                           QString::fromLatin1(av_get_pix_fmt_name(target.pixelFormat)));
        return false;
    }
    // The device check gets the file's overall bit rate for sources whose video stream states
    // none.
    if (device && !deviceTakes(*device, in, m_pieces.front().input.format->bit_rate, reason))
        return false;
    // openOutput() puts this tag on the copied video, in place of the source container's own tag.
    m_videoTag = target.codecTag;
    return fits(in, reason);
}

// Runs once for each sound track planned for the first piece. A mapping error is reported in place
// of the missing encoder, and the profile's audio codec must be exactly the source track's codec.
bool StreamCopySession::checkAudio(const AVStream* in, QString* reason)
{
    const EncoderChoice choice =
        mapAudioEncoder(QString::fromLatin1(m_job.encode.audioEncoder), m_container.muxer);
    const AVCodec* codec = choice.error.isEmpty()
                               ? avcodec_find_encoder_by_name(choice.encoder.toLatin1().constData())
                               : nullptr;
    if (!codec) {
        *reason = choice.error.isEmpty() ? QStringLiteral("no audio encoder [%1]").arg(choice.encoder)
                                         : choice.error;
        return false;
    }
    if (codec->id != in->codecpar->codec_id) {
        *reason = QStringLiteral("the source's audio is [%1], the profile's is [%2]")
                      .arg(codecName(in->codecpar->codec_id), codecName(codec->id));
        return false;
    }
    return fits(in, reason);
}

// A piece is added to m_pieces only when every check passes. The input is opened by inputName if
// one is given, otherwise by the encoded path, with the stop flag so that a stop can break off the
// open.
bool StreamCopySession::openPiece(const TranscodeInput& settings, QString* reason)
{
    if (!settings.filters.isEmpty()) {
        *reason = QStringLiteral("the entry [%1] has edits").arg(settings.inputPath);
        return false;
    }
    Piece piece;
    piece.path = settings.inputPath;
    const QByteArray name =
        settings.inputName.isEmpty() ? QFile::encodeName(settings.inputPath) : settings.inputName;
    if (!openMediaInput(name, piece.input, reason, &m_monitor.stopRequested))
        return false;
    // A negative start clamps to 0. An end counts only if it is positive and after the start,
    // otherwise -1 means "to the end". Example: msStart 2000 and msEnd 1500 give endUs -1.
    piece.startUs = std::max<int64_t>(0, settings.msStart) * 1000;
    piece.endUs = settings.msEnd > settings.msStart && settings.msEnd > 0 ? settings.msEnd * 1000 : -1;
    const int64_t durationUs = piece.input.format->duration > 0 ? piece.input.format->duration : 0;
    if (durationUs > 0 && piece.startUs >= durationUs) {
        *reason = QStringLiteral("the section starts after the end of [%1]").arg(settings.inputPath);
        return false;
    }
    // Adds the section's length to the progress total. Example: a start of 10 s, an end of 25 s
    // and a 20 s file add 10 s. With an unknown duration and no end, the piece adds 0.
    const int64_t endUs =
        piece.endUs > 0 ? (durationUs > 0 ? std::min(piece.endUs, durationUs) : piece.endUs) : durationUs;
    m_totalUs += std::max<int64_t>(0, endUs - piece.startUs);
    m_pieces.push_back(std::move(piece));
    return true;
}

// A missing stream in the next entry is a mismatch. Frame rates are compared only for video,
// within 0.1%. Codec private data must match byte for byte, because the copied header carries only
// the first entry's.
bool StreamCopySession::sameStream(const AVStream* first, const AVStream* next, QString* reason)
{
    const AVCodecParameters* a = first->codecpar;
    const AVCodecParameters* b = next ? next->codecpar : nullptr;
    const auto rate = [](const AVStream* st) {
        return av_q2d(st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate);
    };
    const bool same =
        b && a->codec_id == b->codec_id && a->width == b->width && a->height == b->height &&
        a->format == b->format && a->sample_rate == b->sample_rate &&
        !av_channel_layout_compare(&a->ch_layout, &b->ch_layout) &&
        (a->codec_type != AVMEDIA_TYPE_VIDEO || std::abs(rate(first) - rate(next)) <= rate(first) * 0.001) &&
        a->extradata_size == b->extradata_size &&
        (a->extradata_size == 0 || std::equal(a->extradata, a->extradata + a->extradata_size, b->extradata));
    if (!same)
        *reason = QStringLiteral("the entries' %1 differ in codec or parameters")
                      .arg(a->codec_type == AVMEDIA_TYPE_VIDEO ? QStringLiteral("pictures")
                                                               : QStringLiteral("sound"));
    return same;
}

// Checks run in a fixed order: DVD, edits, container, DPG, opening the first entry, stream choice,
// video, appended entries, track plan, sound, then the join comparison. The first failure fills
// *reason and stops. A false result means the job has to be converted instead.
bool StreamCopySession::plan(QString* reason)
{
    if (m_job.encode.dvd == 1) {
        *reason = QStringLiteral("a DVD is always encoded");
        return false;
    }
    if (!m_job.filters.isEmpty()) {
        *reason = QStringLiteral("the entry has edits");
        return false;
    }
    m_container = containerForPath(m_job.outputPath, false);
    if (!m_container.error.isEmpty()) {
        *reason = m_container.error;
        return false;
    }
    if (m_container.ownDpgWriter) {
        *reason = QStringLiteral("a DPG file is always encoded");
        return false;
    }
    // Room for every piece: `input` below must stay where it is.
    m_pieces.reserve(1 + m_job.appended.size());
    TranscodeInput first;
    first.inputPath = m_job.inputPath;
    first.inputName = m_job.inputName;
    first.msStart = m_job.encode.msStart;
    first.msEnd = m_job.encode.msEnd;
    if (!openPiece(first, reason))
        return false;
    const MediaInput& input = m_pieces.front().input;

    const EncodeInfo& info = m_job.encode;
    const AVOutputFormat* format =
        av_guess_format(m_container.muxer.toLatin1().constData(), nullptr, nullptr);
    // The same streams a conversion writes: a blank encoder name means "none".
    const bool wantVideo = input.videoIndex >= 0 && muxerTakesVideo(m_container.muxer) &&
                           !QString::fromLatin1(info.videoEncoder).trimmed().isEmpty();
    const bool wantAudio = input.audioIndex >= 0 && format && format->audio_codec != AV_CODEC_ID_NONE &&
                           !QString::fromLatin1(info.audioEncoder).trimmed().isEmpty();
    if (!wantVideo && !wantAudio) {
        *reason = QStringLiteral("no stream of the source goes into a [%1] file").arg(m_container.muxer);
        return false;
    }
    if (wantVideo && !checkVideo(reason))
        return false;
    TrackTarget target;
    target.muxer = m_container.muxer;
    target.picture = wantVideo;
    target.sound = wantAudio;
    target.device = deviceLimitsFor(m_job.deviceProfile) != nullptr;
    target.merged = !m_job.appended.empty();
    target.soundCodec = input.audioStream() ? input.audioStream()->codecpar->codec_id : AV_CODEC_ID_NONE;
    // A join keeps the entries' sound tracks where they agree, else one of each.
    for (const TranscodeInput& appended : m_job.appended) {
        if (!openPiece(appended, reason))
            return false;
    }
    std::vector<const MediaInput*> inputs;
    for (const Piece& piece : m_pieces)
        inputs.push_back(&piece.input);
    // Yields one plan per input, in m_pieces order, so plans[i] belongs to m_pieces[i]. The stream
    // indexes of each piece's sound tracks are kept for copyPiece().
    const std::vector<TrackPlan> plans = planEveryTrack(inputs, m_job.tracks, target);
    TrackOutcome outcome;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        for (const TrackPlan::Sound& sound : plans[i].sound)
            m_pieces[i].soundStreams.push_back(sound.streamIndex);
        outcome.add(plans[i].outcome);
    }
    // The first entry's plan decides the output's tracks; its outcome is replaced below by the sum
    // over all entries.
    m_tracks = plans.front();
    const std::vector<int>& firstSound = m_pieces.front().soundStreams;
    for (int index : firstSound) {
        if (!checkAudio(input.format->streams[index], reason))
            return false;
    }
    // A join copies only inputs that are the first's match, stream for stream.
    for (size_t i = 1; i < m_pieces.size(); ++i) {
        const Piece& next = m_pieces[i];
        // Each later entry must match the first in video, in the number of sound tracks, and
        // pairwise in each track, in plan order.
        bool same = !wantVideo || sameStream(input.videoStream(), next.input.videoStream(), reason);
        same = same && next.soundStreams.size() == firstSound.size();
        for (size_t k = 0; same && k < firstSound.size(); ++k)
            same = sameStream(input.format->streams[firstSound[k]],
                              next.input.format->streams[next.soundStreams[k]], reason);
        // A later entry whose sound the container and profile would take, while the first gave no
        // sound track, also stops the copy, since its sound would have no output stream.
        if (!same ||
            (!wantAudio && next.input.audioIndex >= 0 && format && format->audio_codec != AV_CODEC_ID_NONE &&
             !QString::fromLatin1(info.audioEncoder).trimmed().isEmpty())) {
            // sameStream() may already have written a specific reason; the generic one is used
            // only if it did not.
            if (reason->isEmpty())
                *reason = QStringLiteral("the entries differ in their streams");
            return false;
        }
    }
    m_tracks.outcome = outcome;
    // Video goes in first, so m_streams.front() is the timing stream in copyPiece(): the picture
    // if one is copied, otherwise the first sound track. copyPiece() reads a negative track as the
    // picture stream.
    if (wantVideo)
        m_streams.push_back({.in = input.videoStream(), .disposition = AV_DISPOSITION_DEFAULT});
    for (size_t k = 0; k < firstSound.size(); ++k)
        m_streams.push_back({.in = input.format->streams[firstSound[k]],
                             .disposition = m_tracks.sound[k].disposition,
                             .track = int(k)});
    // Reached when only sound was wanted but the track plan kept no sound track.
    if (m_streams.empty()) {
        *reason = QStringLiteral("no stream of the source goes into a [%1] file").arg(m_container.muxer);
        return false;
    }
    // A cover picture is carried only for sound-only output of a single entry, into a muxer that
    // takes covers.
    if (!wantVideo && m_job.appended.empty() && muxerTakesCover(m_container.muxer))
        m_cover = coverStream(input.format.get());
    return true;
}

// Builds the output on a part file next to the target. Each Stream gets an output stream with
// copied parameters. Subtitle relays and the cover are added for the first entry only. On any
// failure it returns false with m_output still set, and run() discards it.
bool StreamCopySession::openOutput(QString* error)
{
    PartFile::removeAbandoned(QFileInfo(m_job.outputPath).absolutePath());
    m_tempPath = PartFile::pathFor(m_job.outputPath);
    AVFormatContext* raw = nullptr;
    const QByteArray tempName = QFile::encodeName(m_tempPath);
    const AVOutputFormat* format =
        av_guess_format(m_container.muxer.toLatin1().constData(), nullptr, nullptr);
    int err = avformat_alloc_output_context2(&raw, format, nullptr, tempName.constData());
    if (err < 0) {
        *error = QStringLiteral("cannot create [%1] output: %2")
                     .arg(m_container.muxer, QString::fromStdString(averrorText(err)));
        return false;
    }
    m_output.reset(raw);
    for (Stream& s : m_streams) {
        s.out = avformat_new_stream(raw, nullptr);
        if (!s.out || avcodec_parameters_copy(s.out->codecpar, s.in->codecpar) < 0) {
            *error = QStringLiteral("cannot add a stream to [%1]").arg(m_job.outputPath);
            return false;
        }
        const bool video = s.in->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
        // The source container's tag may mean nothing in the new one.
        s.out->codecpar->codec_tag = video ? m_videoTag : 0;
        // The time base is only a hint: avformat_write_header() may pick another one. write()
        // reads s.out->time_base after the header, so packets are rescaled to whatever the muxer
        // chose.
        s.out->time_base = s.in->time_base;
        s.out->avg_frame_rate = s.in->avg_frame_rate;
        s.out->r_frame_rate = s.in->r_frame_rate;
        s.out->sample_aspect_ratio = s.in->sample_aspect_ratio;
        s.out->disposition = s.disposition;
        copyTrackTags(s.in, s.out);
        // A phone's rotation tag stays, so the copy shows upright like the source.
        size_t size = 0;
        if (const uint8_t* matrix = av_stream_get_side_data(s.in, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
            if (uint8_t* copy = av_stream_new_side_data(s.out, AV_PKT_DATA_DISPLAYMATRIX, size))
                std::copy(matrix, matrix + size, copy);
        }
    }
    // Streams added from here on belong to the first piece alone; later pieces are not relayed
    // into them.
    const Piece& only = m_pieces.front();
    const AVStream* video = only.input.videoStream();
    const QSize picture = video ? QSize(video->codecpar->width, video->codecpar->height) : QSize();
    for (const TrackPlan::Subtitle& subtitle : m_tracks.subtitles) {
        SubtitleRelay relay;
        if (!relay.open(only.input.format->streams[subtitle.streamIndex], raw, subtitle.convertTo, picture,
                        subtitle.disposition, error))
            return false;
        m_subtitles.push_back(std::move(relay));
    }
    AVStream* cover = nullptr;
    if (m_cover >= 0) {
        cover = avformat_new_stream(raw, nullptr);
        if (!cover ||
            avcodec_parameters_copy(cover->codecpar, only.input.format->streams[m_cover]->codecpar) < 0) {
            *error = QStringLiteral("cannot add a stream to [%1]").arg(m_job.outputPath);
            return false;
        }
        cover->codecpar->codec_tag = 0;
        cover->disposition = AV_DISPOSITION_ATTACHED_PIC;
    }
    // A joined file is no one entry's: its tags and chapters would mislabel it.
    if (m_pieces.size() == 1) {
        copyTags(only.input.format->metadata, &raw->metadata, m_job.tracks.keepLocation);
        // Chapters go into the header, before the copy's first key frame is known.
        const int64_t fileStartUs =
            only.input.format->start_time == AV_NOPTS_VALUE ? 0 : only.input.format->start_time;
        copyChapters(only.input.format.get(), raw, fileStartUs, only.startUs, only.endUs);
    }
    // The callback is set before avio_open2(), so a stop can break off opening, writing the header
    // and every later write.
    raw->interrupt_callback = {stopRequestedCallback, &m_monitor.stopRequested};
    if (!(raw->oformat->flags & AVFMT_NOFILE)) {
        err = avio_open2(&raw->pb, tempName.constData(), AVIO_FLAG_WRITE, &raw->interrupt_callback, nullptr);
        if (err < 0) {
            *error = QStringLiteral("cannot write in [%1]: %2")
                         .arg(QFileInfo(m_job.outputPath).absolutePath(),
                              QString::fromStdString(averrorText(err)));
            return false;
        }
    }
    // Each container option is a "key=value" string, split at the first '='. Options the muxer
    // does not use stay in the dictionary and are freed with it.
    AVDictionary* options = nullptr;
    for (const QString& option : m_container.options) {
        const int eq = option.indexOf(QLatin1Char('='));
        av_dict_set(&options, option.left(eq).toLatin1().constData(),
                    option.mid(eq + 1).toLatin1().constData(), 0);
    }
    err = avformat_write_header(raw, &options);
    av_dict_free(&options);
    if (err < 0) {
        *error = QStringLiteral("cannot start [%1] output: %2")
                     .arg(m_container.muxer, QString::fromStdString(averrorText(err)));
        return false;
    }
    if (cover) {
        // The cover is written once, right after the header, at time 0. If cloning the attached
        // picture fails, the cover stream stays empty.
        PacketPtr coverPicture(av_packet_clone(&only.input.format->streams[m_cover]->attached_pic));
        if (coverPicture) {
            coverPicture->stream_index = cover->index;
            coverPicture->pts = coverPicture->dts = 0;
            coverPicture->pos = -1;
            err = av_interleaved_write_frame(raw, coverPicture.get());
            if (err < 0) {
                *error = QStringLiteral("cannot write [%1]: %2")
                             .arg(m_job.outputPath, QString::fromStdString(averrorText(err)));
                return false;
            }
        }
    }
    return true;
}

// Packets from a stream without a relay are skipped and count as success. The relay writes through
// the lambda, which records the muxer's error text.
bool StreamCopySession::relaySubtitle(AVPacket* packet, int64_t fileStartUs, int64_t cutUs, int64_t endUs,
                                      QString* error)
{
    for (SubtitleRelay& relay : m_subtitles) {
        if (relay.input()->index != packet->stream_index)
            continue;
        const auto write = [&](AVPacket* p) {
            const int err = av_interleaved_write_frame(m_output.get(), p);
            if (err < 0)
                *error = QStringLiteral("cannot write [%1]: %2")
                             .arg(m_job.outputPath, QString::fromStdString(averrorText(err)));
            return err >= 0;
        };
        return relay.relay(packet, fileStartUs, cutUs, endUs, write, error);
    }
    return true;
}

// Found by input index against s.in, which copyPiece() rebinds for each piece, so the lookup
// follows the current piece's stream numbering.
StreamCopySession::Stream* StreamCopySession::streamOf(int inputIndex)
{
    for (Stream& s : m_streams) {
        if (s.in->index == inputIndex)
            return &s;
    }
    return nullptr;
}

// The offset is in the input time base, so it is subtracted before rescaling. Keeping the last dts
// in microseconds lets the check carry from one piece to the next.
bool StreamCopySession::write(Stream& s, AVPacket* packet, QString* error)
{
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts -= s.offset;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts -= s.offset;
    packet->stream_index = s.out->index;
    packet->pos = -1;
    av_packet_rescale_ts(packet, s.in->time_base, s.out->time_base);
    if (packet->dts != AV_NOPTS_VALUE) {
        // At a join, decoding times must still rise; the pieces are placed so
        // that they do, and this catches a rounding tick.
        const int64_t last = s.lastDtsUs == AV_NOPTS_VALUE
                                 ? AV_NOPTS_VALUE
                                 : av_rescale_q(s.lastDtsUs, AV_TIME_BASE_Q, s.out->time_base);
        if (last != AV_NOPTS_VALUE && packet->dts <= last) {
            // Example: with an output time base of 1/1000, a last dts of 4000 and a packet that
            // rounds to 4000, dts becomes 4001, and a pts of 4000 is raised to 4001 so that pts
            // never falls below dts.
            packet->dts = last + 1;
            if (packet->pts != AV_NOPTS_VALUE && packet->pts < packet->dts)
                packet->pts = packet->dts;
        }
        s.lastDtsUs = av_rescale_q(packet->dts, s.out->time_base, AV_TIME_BASE_Q);
    }
    const int err = av_interleaved_write_frame(m_output.get(), packet);
    if (err < 0) {
        *error = QStringLiteral("cannot write [%1]: %2")
                     .arg(m_job.outputPath, QString::fromStdString(averrorText(err)));
        return false;
    }
    return true;
}

// A stop between pieces returns true. run() then sees the stop flag and discards the file, so a
// stop is not reported as an error.
bool StreamCopySession::copy(QString* error)
{
    for (Piece& piece : m_pieces) {
        if (m_monitor.stopRequested.load())
            return true;
        if (!copyPiece(piece, error))
            return false;
    }
    return true;
}

// Reads one piece from a seek before its start. Packets are held until the cut, a timing key
// frame, is known; the rest is then copied up to the section's end. Afterwards m_joinUs has moved
// past this piece.
bool StreamCopySession::copyPiece(Piece& piece, QString* error)
{
    const bool first = &piece == &m_pieces.front();
    // Each output stream is rebound to this piece's matching input stream and reopened for
    // reading. The matching was checked in plan().
    for (Stream& s : m_streams) {
        s.in = s.track < 0 ? piece.input.videoStream()
                           : piece.input.format->streams[piece.soundStreams[size_t(s.track)]];
        s.ended = false;
    }
    MediaInput& input = piece.input;
    const int64_t startUs = piece.startUs;
    const int64_t sectionEndUs = piece.endUs;
    const int64_t joinUs = m_joinUs;
    int64_t pieceEndUs = 0; // end of the timing stream's last packet, from the cut
    AVFormatContext* in = input.format.get();
    const int64_t fileStartUs = in->start_time == AV_NOPTS_VALUE ? 0 : in->start_time;
    Stream& timing = m_streams.front();
    const double totalUs = double(m_totalUs);

    // A start of 0 needs no seek; startCopying(0) below sets the cut at once.
    if (startUs > 0)
        seekBefore(input, fileStartUs + startUs);

    int64_t cutUs = AV_NOPTS_VALUE; // where the copy begins, once known
    qint64 frames = m_monitor.frames.load();
    // Fixes the cut and maps it to the output's join point. Example: a requested start of 10 s
    // with a key frame at 8.4 s adds 1600 ms to m_leadMs.
    auto startCopying = [&](int64_t cut) {
        cutUs = cut;
        m_leadMs += std::llround((startUs - cut) / 1000.0);
        // A later piece starts where the last one's picture ended, and late
        // enough that its first decoding times (before its first picture by
        // the reordering delay) follow the last piece's.
        int64_t at = joinUs;
        for (const Stream& s : m_streams) {
            if (first || s.lastDtsUs == AV_NOPTS_VALUE)
                continue;
            const AVRational rate = s.in->avg_frame_rate.num > 0 ? s.in->avg_frame_rate : s.in->r_frame_rate;
            const int64_t frameUs =
                rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), AV_TIME_BASE_Q) : 0;
            // Example: a last dts of 20,000,000 µs with a video delay of 2 at 25 fps (40,000 µs a
            // frame) moves the join to at least 20,080,001 µs.
            at = std::max(at, s.lastDtsUs + 1 + s.in->codecpar->video_delay * frameUs);
        }
        m_joinUs = at;
        for (Stream& s : m_streams)
            s.offset = av_rescale_q(fileStartUs + cut - at, AV_TIME_BASE_Q, s.in->time_base);
    };
    // Handles every packet after the cut is known: it drops ended or unknown streams and early
    // sound, ends streams at the section's end, updates progress and frame counts, then writes.
    // False only on a write failure.
    auto pass = [&](AVPacket* p) {
        Stream* s = streamOf(p->stream_index);
        if (!s || s->ended)
            return true;
        const int64_t at = packetUs(p, s->in, fileStartUs, false);
        const int64_t order = packetUs(p, s->in, fileStartUs, true);
        // Sound from before the first picture would make the file start early.
        if (s != &timing && at != AV_NOPTS_VALUE && at < cutUs)
            return true;
        // The section ends in decoding order, or at the picture key frame
        // that begins the next part: it belongs to that part.
        const bool nextKey = s == &timing && (p->flags & AV_PKT_FLAG_KEY) &&
                             s->in->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && at != AV_NOPTS_VALUE &&
                             at >= sectionEndUs;
        // sectionEndUs is -1 without an end, so this test is skipped and the piece runs to end of
        // file.
        if (sectionEndUs > 0 && ((order != AV_NOPTS_VALUE && order >= sectionEndUs) || nextKey)) {
            s->ended = true;
            return true;
        }
        if (s == &timing && at != AV_NOPTS_VALUE) {
            const int64_t packetEnd =
                at + (p->duration > 0 ? av_rescale_q(p->duration, s->in->time_base, AV_TIME_BASE_Q) : 0);
            // pieceEndUs is the piece's length so far, measured from the cut. m_writtenUs is the
            // same end on the output timeline.
            pieceEndUs = std::max(pieceEndUs, packetEnd - cutUs);
            m_writtenUs = std::max(m_writtenUs, m_joinUs + packetEnd - cutUs);
            if (totalUs > 0)
                m_monitor.progress.store(std::clamp((m_joinUs + at - cutUs) / totalUs, 0.0, 0.999));
        }
        if (totalUs <= 0 && in->pb) {
            // Length unknown: progress follows the bytes read.
            const int64_t size = avio_size(in->pb);
            if (size > 0)
                m_monitor.progress.store(std::clamp(double(avio_tell(in->pb)) / double(size), 0.0, 0.999));
        }
        // Frames count picture packets, or sound packets when sound is the only copied stream.
        if (s->in->codecpar->codec_type == AVMEDIA_TYPE_VIDEO || m_streams.size() == 1)
            m_monitor.frames.store(++frames);
        return write(*s, p, error);
    };
    if (startUs == 0)
        startCopying(0);

    // Until the cut is known, packets wait: the last key frame of the timing
    // stream at or before the start, what follows it, and the other streams.
    std::deque<PacketPtr> waiting;
    std::deque<PacketPtr> waitingSubtitles;
    int64_t keyUs = AV_NOPTS_VALUE;
    // The cut becomes the chosen key frame. Held packets pass first, then held subtitles, so that
    // subtitles are relayed against a known cut.
    auto flushWaiting = [&] {
        startCopying(keyUs);
        for (; !waiting.empty(); waiting.pop_front()) {
            if (!pass(waiting.front().get()))
                return false;
        }
        for (; !waitingSubtitles.empty(); waitingSubtitles.pop_front()) {
            if (!relaySubtitle(waitingSubtitles.front().get(), fileStartUs, cutUs, sectionEndUs, error))
                return false;
        }
        return true;
    };

    PacketPtr packet = makePacket();
    while (!m_monitor.stopRequested.load()) {
        const int err = av_read_frame(in, packet.get());
        if (err == AVERROR_EOF)
            break;
        if (err < 0) {
            *error = QStringLiteral("cannot read [%1]: %2")
                         .arg(piece.path, QString::fromStdString(averrorText(err)));
            return false;
        }
        // The clone gets its own reference that can wait in a queue, and unreffing lets the same
        // read packet be reused.
        PacketPtr p(av_packet_clone(packet.get()));
        av_packet_unref(packet.get());
        Stream* s = streamOf(p->stream_index);
        // Packets of uncopied streams are dropped, except subtitles when relays exist. Those wait
        // for the cut like other packets.
        if (!s) {
            if (m_subtitles.empty() ||
                in->streams[p->stream_index]->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE)
                continue;
            if (cutUs == AV_NOPTS_VALUE)
                waitingSubtitles.push_back(std::move(p));
            else if (!relaySubtitle(p.get(), fileStartUs, cutUs, sectionEndUs, error))
                return false;
            continue;
        }
        if (cutUs == AV_NOPTS_VALUE) {
            if (s != &timing) {
                waiting.push_back(std::move(p));
                continue;
            }
            const bool key = p->flags & AV_PKT_FLAG_KEY;
            const int64_t at = packetUs(p.get(), s->in, fileStartUs, false);
            const int64_t order = packetUs(p.get(), s->in, fileStartUs, true);
            if (key && at != AV_NOPTS_VALUE && at <= startUs) {
                // A later key frame still at or before the start: begin there,
                // and nothing held from before it is needed any more.
                keyUs = at;
                // Held timing packets are all older than this key frame and no longer needed, and
                // other packets shown before it are dropped. Only packets of copied streams are
                // ever held, so ws is never null.
                std::erase_if(waiting, [&](const PacketPtr& w) {
                    const Stream* ws = streamOf(w->stream_index);
                    const int64_t wAt = packetUs(w.get(), ws->in, fileStartUs, false);
                    return ws == &timing || (wAt != AV_NOPTS_VALUE && wAt < keyUs);
                });
                waiting.push_back(std::move(p));
                continue;
            }
            // Past the start in decoding order: no key frame at or before it can follow.
            if (order != AV_NOPTS_VALUE && order > startUs) {
                // If no key frame was found, non-key packets are skipped and the first key frame
                // after the start becomes the cut.
                if (keyUs == AV_NOPTS_VALUE) {
                    // No key frame at or before the start (the file cannot seek):
                    // begin at the next one.
                    if (!key)
                        continue;
                    keyUs = at;
                }
                // The packet that triggered the flush is not held; it goes to pass() below after
                // the held ones, which keeps read order.
                if (!flushWaiting())
                    return false;
            } else {
                // Pictures before the first key frame cannot be decoded.
                if (keyUs != AV_NOPTS_VALUE)
                    waiting.push_back(std::move(p));
                continue;
            }
        }
        if (!pass(p.get()))
            return false;
        // Reading stops as soon as every copied stream has reached the section's end.
        if (std::all_of(m_streams.begin(), m_streams.end(), [](const Stream& st) { return st.ended; }))
            break;
    }
    // At end of file with a key frame found but no packet past the start, the held packets are
    // still written. With no key frame at all, nothing is written and the check below fails.
    if (cutUs == AV_NOPTS_VALUE && keyUs != AV_NOPTS_VALUE && !m_monitor.stopRequested.load() &&
        !flushWaiting())
        return false;
    // No timing packet was written from this piece. A stop is exempt, because run() handles it.
    if (pieceEndUs <= 0 && !m_monitor.stopRequested.load()) {
        *error = QStringLiteral("nothing to write: no packet of [%1] falls in the section").arg(piece.path);
        return false;
    }
    // The next piece's join starts from this piece's end on the output timeline.
    m_joinUs += pieceEndUs;
    return true;
}

// Starts the monitor from zero, then opens, copies and finishes the output. A stop wins over any
// failure and returns TranscodeStopped after removing the part file.
int StreamCopySession::run(QString* error, QString* writtenPath)
{
    m_monitor.progress.store(0);
    m_monitor.frames.store(0);
    m_monitor.encoderThreads.store(0);
    m_monitor.shortfallMs.store(0);
    m_monitor.setOutcome(m_tracks.outcome);
    bool ok = openOutput(error) && copy(error);
    // A stop ends the run whatever it was doing; what it cut short is no failure.
    if (m_monitor.stopRequested.load()) {
        discardOutput();
        *error = QStringLiteral("stopped");
        return TranscodeStopped;
    }
    if (ok) {
        const int err = av_write_trailer(m_output.get());
        if (err < 0) {
            *error = QStringLiteral("cannot finish [%1]: %2")
                         .arg(m_job.outputPath, QString::fromStdString(averrorText(err)));
            ok = false;
        }
    }
    // Relays and the output context are released before the part file is placed at the output
    // path.
    m_subtitles.clear();
    m_output.reset();
    if (!ok || !PartFile::place(m_tempPath, m_job.outputPath, writtenPath, error)) {
        discardOutput();
        return TranscodeFailed;
    }
    // The part file has moved, so the destructor's discardOutput() finds no path to remove.
    m_tempPath.clear();
    // A length guessed from the bit rate promises nothing.
    const Piece& only = m_pieces.front();
    if (m_pieces.size() == 1 &&
        only.input.format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
        const int64_t durationUs = only.input.format->duration > 0 ? only.input.format->duration : 0;
        // The expected length is the section's, clipped to the file. Example: a start of 10 s with
        // no end in a 60 s file expects 50 s, which is compared with the m_writtenUs actually
        // copied.
        const int64_t endUs =
            only.endUs > 0 && (durationUs <= 0 || only.endUs < durationUs) ? only.endUs : durationUs;
        m_monitor.noteLength((endUs - only.startUs) / 1e6, m_writtenUs / 1e6, only.path);
    }
    m_monitor.progress.store(1.0);
    return TranscodeFinished;
}
