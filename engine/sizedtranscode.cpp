/*
 * Fits an encode into a target file size by choosing the video bit rate and encoding up to
 * MaxTries times. The length of all inputs, each cut to its own section, gives a first rate from
 * the size left after sound and a container share. With a two-pass encoder one first pass builds
 * the pass log, then each try runs the second pass at a new rate into a work folder. The largest
 * try at or under the target is placed at the output path. Jobs not in target-size mode, with no
 * mapped encoder, or for DVD go straight to runTranscodeJob.
 */
#include "engine/sizedtranscode.h"

#include "engine/codecmap.h"
#include "engine/encoderoptions.h"
#include "engine/mediainput.h"
#include "engine/partfile.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int MaxTries = 4;
constexpr double MinVideoBitsPerSecond = 16000;

struct SectionLength
{
    double seconds = 0;
    bool sound = false; // any input has a sound track
};

// Returns 0 when the input cannot be opened or the section is empty. Example: a 60 s file with
// 10000..25000 gives 15 s; an end of 0 or before the start runs to the file's end.
double inputSeconds(const QByteArray& name, qint64 msStart, qint64 msEnd, bool* sound,
                    const std::atomic<bool>* stop)
{
    MediaInput input;
    QString error;
    if (!openMediaInput(name, input, &error, stop))
        return 0;
    *sound = *sound || input.audioIndex >= 0;
    const double whole = mediaDuration(input) / double(AV_TIME_BASE);
    const double start = std::max<qint64>(msStart, 0) / 1000.0;
    const double end = msEnd > msStart && msEnd > 0 ? std::min(msEnd / 1000.0, whole) : whole;
    return std::max(0.0, end - start);
}

SectionLength sectionLength(const TranscodeJob& job, const std::atomic<bool>* stop)
{
    SectionLength length;
    // The given input name is preferred over the encoded path.
    const QByteArray first = job.inputName.isEmpty() ? QFile::encodeName(job.inputPath) : job.inputName;
    length.seconds = inputSeconds(first, job.encode.msStart, job.encode.msEnd, &length.sound, stop);
    for (const TranscodeInput& next : job.appended) {
        const QByteArray name = next.inputName.isEmpty() ? QFile::encodeName(next.inputPath) : next.inputName;
        length.seconds += inputSeconds(name, next.msStart, next.msEnd, &length.sound, stop);
    }
    return length;
}

} // namespace

int runSizedTranscodeJob(const TranscodeJob& asked, TranscodeMonitor& monitor, QString* error,
                         QString* writtenPath)
{
    // Constant quality and passes are the software encoders' own.
    TranscodeJob job = asked;
    if (job.useGpu && static_cast<RateMode>(job.encode.rateMode) != RateMode::Bitrate) {
        qDebug("gpu encoding = [not used: the rate mode is the software encoder's] for [%s]",
               qPrintable(job.inputPath));
        job.useGpu = false;
    }
    const EncodeInfo& info = job.encode;
    const ContainerChoice container = containerForPath(job.outputPath, info.dvd == 1);
    const QString encoder = mapVideoEncoder(QString::fromLatin1(info.videoEncoder), container.muxer).encoder;
    if (static_cast<RateMode>(info.rateMode) != RateMode::TargetSize || info.targetKB <= 0 ||
        encoder.isEmpty() || info.dvd == 1)
        return runTranscodeJob(job, monitor, error, writtenPath);

    const SectionLength length = sectionLength(job, &monitor.stopRequested);
    if (length.seconds <= 0) {
        *error = QStringLiteral("cannot tell how long [%1] is, so it cannot be fitted into %2 MB")
                     .arg(job.inputPath)
                     .arg(info.targetKB / 1000.0);
        return TranscodeFailed;
    }
    const double target = info.targetKB * 1000.0;
    const double aim = target * SizeAim;
    // Sound counts only when some input has a track and an audio encoder is named.
    const bool sound = length.sound && info.audioEncoder[0] != '\0';
    // The container's own share grows with the packets; a first guess, corrected after each try.
    const double nonVideo = (sound ? info.audioBitrate / 8.0 * length.seconds : 0) + target * 0.004 + 4000;
    // Bytes left for the picture, turned into bits per second.
    double rate = (aim - nonVideo) * 8 / length.seconds;
    if (rate < MinVideoBitsPerSecond) {
        *error =
            QStringLiteral("%1 MB is too small for %2 s of [%3]: the picture would get less than 16 kbit/s")
                .arg(info.targetKB / 1000.0)
                .arg(length.seconds, 0, 'f', 1)
                .arg(job.inputPath);
        return TranscodeFailed;
    }

    // A device's peak rate may leave the file smaller than the target: then that is the file.
    const DeviceLimits* device = deviceLimitsFor(job.deviceProfile);
    const double ceiling = device ? device->maxBitrate : 0;
    // The device's peak rate caps every try.
    if (ceiling > 0 && rate > ceiling)
        rate = ceiling;

    PartFile::WorkFolder work(QFileInfo(job.outputPath).absolutePath());
    if (work.path().isEmpty()) {
        *error = QStringLiteral("cannot make a work folder beside [%1]").arg(job.outputPath);
        return TranscodeFailed;
    }
    TranscodeJob attempt = job;
    attempt.passLog = work.filePath(QStringLiteral("passlog"));
    const QString suffix = QFileInfo(job.outputPath).suffix();
    const bool twoPass = encoderHasTwoPass(encoder);
    QString written;
    // The first pass runs at the first rate and fills the pass log every try reuses; its output is
    // removed.
    if (twoPass) {
        attempt.encode.pass = 1;
        attempt.encode.videoBitrate = int(rate);
        attempt.outputPath = work.filePath(QStringLiteral("pass1.") + suffix);
        const int status = runTranscodeJob(attempt, monitor, error, &written);
        if (status != TranscodeFinished)
            return status;
        QFile::remove(written);
    }

    QString best;
    qint64 bestSize = 0;
    double previousRate = 0;
    double previousSize = 0;
    for (int tryNumber = 1; tryNumber <= MaxTries; ++tryNumber) {
        attempt.encode.pass = twoPass ? 2 : 0;
        attempt.encode.videoBitrate = int(rate);
        attempt.outputPath = work.filePath(QStringLiteral("try%1.%2").arg(tryNumber).arg(suffix));
        const int status = runTranscodeJob(attempt, monitor, error, &written);
        if (status != TranscodeFinished)
            return status;
        const qint64 size = QFileInfo(written).size();
        qDebug("target size = [try %d: video %d bit/s -> %lld of %lld bytes] for [%s]", tryNumber,
               attempt.encode.videoBitrate, static_cast<long long>(size), static_cast<long long>(target),
               qPrintable(job.inputPath));
        // The largest file that fits is kept, whichever try made it.
        if (size <= target && size > bestSize) {
            best = written;
            bestSize = size;
        }
        // Stops when the file fits and is close enough, or when the rate already sits at the
        // device ceiling.
        if (size <= target && (size >= target * SizeFloor || (ceiling > 0 && rate >= ceiling)))
            break;
        // The picture takes what the file's size is off by: in proportion after
        // the first try, then along the line through the last two (an encoder
        // may answer a higher rate with less than its share).
        const double lastRate = rate;
        // Uses the line through the last two tries only when a higher rate gave a larger file.
        // Example: 1000000 bit/s gave 8000000 bytes and 1200000 gave 9200000; with aim 9500000 the
        // rate rises by 50000 to 1250000.
        if (previousSize > 0 && size != previousSize && (size - previousSize) / (rate - previousRate) > 0) {
            rate += (aim - size) * (rate - previousRate) / (size - previousSize);
        } else {
            // The picture's bytes are taken as at least a tenth of the file, and the rate shrinks
            // by at most a factor of 0.2.
            const double videoBytes = std::max(size - nonVideo, size * 0.1);
            rate *= std::max(0.2, (aim - nonVideo) / videoBytes);
        }
        // Never below a fifth of the last rate, whichever estimate was used.
        rate = std::max(rate, lastRate * 0.2);
        previousRate = lastRate;
        previousSize = size;
        if (ceiling > 0)
            rate = std::min(rate, ceiling);
        // Too low a rate ends the tries; the best fitting file so far still counts.
        if (rate < MinVideoBitsPerSecond)
            break;
    }
    if (best.isEmpty()) {
        *error = QStringLiteral("[%1] does not fit into %2 MB at any rate tried")
                     .arg(job.inputPath)
                     .arg(info.targetKB / 1000.0);
        return TranscodeFailed;
    }
    // Logged only: a file well under the target is still placed.
    if (bestSize < target * SizeFloor)
        qDebug("target size = [%lld bytes, more than 3 %% under %lld] for [%s]",
               static_cast<long long>(bestSize), static_cast<long long>(target), qPrintable(job.inputPath));
    QString err;
    // The kept try is moved to the output path.
    if (!PartFile::place(best, job.outputPath, writtenPath, &err)) {
        *error = err;
        return TranscodeFailed;
    }
    return TranscodeFinished;
}
