#include "engine/transcodesession.h"

namespace transcode {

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

} // namespace transcode
