#include "engine/transcodesession.h"

namespace transcode {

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
        // A first pass may give statistics only (libvpx).
        if (!primary(s) || m_job.encode.pass == 1)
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

} // namespace transcode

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
    transcode::TranscodeSession session(job, monitor);
    QString written;
    const int status = session.run(error, &written);
    if (writtenPath)
        *writtenPath = written;
    return status;
}
