#include "convert/ffmpegmerge.h"

#include "convert/editfilters.h"
#include "convert/joinparts.h"
#include "engine/ffmpegtranscode.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>

namespace {

void setName(char* field, size_t size, const char* name)
{
    std::strncpy(field, name, size - 1);
    field[size - 1] = '\0';
}

bool named(const char* field)
{
    return !QByteArray(field).trimmed().isEmpty();
}

} // namespace

CFfmpegMerge::CFfmpegMerge()
    : m_final(std::make_unique<CFFmpegTranscode>())
{
    std::memset(static_cast<void*>(&m_encode), 0, sizeof(m_encode));
    m_encode.sampleBits = 16;
}

CFfmpegMerge::~CFfmpegMerge() = default;

void CFfmpegMerge::setTemporaryFolder(const QString& folder)
{
    m_tempFolder = folder;
}

void CFfmpegMerge::setEncodeInfo(const EncodeInfo& info)
{
    m_encode = info;
}

void CFfmpegMerge::setThreadCount(int threads)
{
    m_threads = std::max(0, threads);
}

void CFfmpegMerge::clearEntries()
{
    m_entries.clear();
    m_parts.clear();
    m_stop.store(false);
    m_stage.store(0);
}

void CFfmpegMerge::addEntry(const MergeEntry& entry)
{
    m_entries.push_back(entry);
    m_parts.push_back(std::make_unique<CFFmpegTranscode>());
}

int CFfmpegMerge::entryCount() const
{
    return int(m_entries.size());
}

QString CFfmpegMerge::partFileName(int index)
{
    return QStringLiteral("test%1.mpg").arg(index);
}

QString CFfmpegMerge::joinedFileName()
{
    return QStringLiteral("test.mpg");
}

QString CFfmpegMerge::writtenPath() const
{
    return m_status.load() == Finished ? m_final->writtenPath() : QString();
}

QString CFfmpegMerge::lastError() const
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_lastError;
}

// Runs on the merging thread, before the parts are made.
void CFfmpegMerge::preparePart(size_t index, const QString& tempFolder)
{
    // Every part shares one picture size, or the joined file could not be
    // converted in one go: the final size, else the first picture's.
    QSize size(m_encode.width, m_encode.height);
    if (size.width() <= 0 || size.height() <= 0) {
        size = QSize();
        for (const MergeEntry& entry : m_entries) {
            if (entry.size.width() > 0 && entry.size.height() > 0) {
                size = entry.size;
                break;
            }
        }
    }
    const MergeEntry& entry = m_entries[index];
    EncodeInfo part;
    std::memset(static_cast<void*>(&part), 0, sizeof(part));
    part.sampleBits = 16;
    part.msStart = entry.msStart;
    part.msEnd = entry.msEnd;
    part.width = std::max(0, size.width());
    part.height = std::max(0, size.height());
    // A stream the final conversion does not write is not made for the parts.
    if (named(m_encode.videoEncoder) || m_encode.dvd) {
        setName(part.videoEncoder, sizeof(part.videoEncoder), "mpeg1video");
        part.videoBitrate = 4000000;
        part.frameRate = 25000;
    }
    if (named(m_encode.audioEncoder) || m_encode.dvd) {
        setName(part.audioEncoder, sizeof(part.audioEncoder), "mp2");
        part.sampleRate = 48000;
        part.channels = 2;
        part.audioBitrate = 96000;
    }
    CFFmpegTranscode& transcoder = *m_parts[index];
    transcoder.SetEncodeInfo(&part);
    transcoder.SetThreadCount(m_threads);
    transcoder.AddInputFile(QFile::encodeName(entry.filename).constData());
    applyEditFilters(transcoder, entry.edit, tempFolder);
}

int CFfmpegMerge::merge(const char* outputPath)
{
    m_status.store(Running);
    m_totalFrames = 0;
    const int count = int(m_parts.size());
    qDebug("merge parts = [%d]", count);

    QString error;
    int status = Failed;
    if (count == 0) {
        error = QStringLiteral("nothing to merge");
    } else if (!outputPath || !*outputPath) {
        error = QStringLiteral("no output file given");
    } else {
        // A folder of its own: two merges never share their parts, and
        // removing it takes every part with it.
        const QString base = m_tempFolder.isEmpty() ? QDir::tempPath() : m_tempFolder;
        QDir().mkpath(base);
        QTemporaryDir work(QDir(base).absoluteFilePath(QStringLiteral("quillbeam-merge-XXXXXX")));
        if (!work.isValid()) {
            error = QStringLiteral("cannot create a folder in [%1]: %2").arg(base, work.errorString());
        } else {
            status = runStages(work.path(), outputPath, &error);
            if (!work.remove())
                qDebug("merge parts not removed = [%s]", qPrintable(work.path()));
        }
    }
    if (status == Failed)
        qDebug("merge failed = [%s]", qPrintable(error));
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_lastError = status == Finished ? QString() : error;
    }
    m_status.store(status);
    return status;
}

// Runs on the merging thread.
int CFfmpegMerge::runStages(const QString& workFolder, const char* outputPath, QString* error)
{
    const int count = int(m_parts.size());
    QStringList partPaths;
    for (int i = 0; i < count; ++i) {
        preparePart(size_t(i), m_tempFolder);
        partPaths << QDir(workFolder).filePath(partFileName(i));
    }

    for (int i = 0; i < count; ++i) {
        if (m_stop.load())
            return Stopped;
        m_stage.store(i);
        const int result = m_parts[size_t(i)]->Transcode(QFile::encodeName(partPaths.at(i)).constData());
        if (result == TranscodeStopped || m_stop.load())
            return Stopped;
        if (result != TranscodeFinished) {
            *error = QStringLiteral("entry %1 [%2]: %3").arg(i + 1).arg(m_entries[size_t(i)].filename, m_parts[size_t(i)]->lastError());
            return Failed;
        }
        m_totalFrames += double(m_parts[size_t(i)]->GetFrameNubmer());
    }

    m_stage.store(count);
    const QString joined = QDir(workFolder).filePath(joinedFileName());
    QString joinError;
    if (!joinParts(partPaths, joined, m_stop, &joinError)) {
        if (m_stop.load())
            return Stopped;
        *error = QStringLiteral("joining the parts: %1").arg(joinError);
        return Failed;
    }
    // The parts are no longer needed; the folder need not hold them twice.
    for (const QString& part : partPaths)
        QFile::remove(part);

    // The joined file holds exactly the sections, so all of it is converted.
    EncodeInfo whole = m_encode;
    whole.msStart = 0;
    whole.msEnd = -1;
    // The joined file is our own intermediate: copying it would keep its
    // codec settings, not the profile's.
    whole.copyStreams = 0;
    m_final->SetEncodeInfo(&whole);
    m_final->SetThreadCount(m_threads);
    m_final->SetUseGpu(m_useGpu);
    m_final->SetDeviceProfile(m_deviceProfile.toLatin1().constData());
    m_final->AddInputFile(QFile::encodeName(joined).constData());
    // After SetEncodeInfo(), which clears an earlier stop request of the transcoder.
    if (m_stop.load())
        return Stopped;
    m_stage.store(count + 1);
    const int result = m_final->Transcode(outputPath);
    if (result == TranscodeFinished)
        return Finished;
    if (result == TranscodeStopped || m_stop.load())
        return Stopped;
    *error = QStringLiteral("final conversion: %1").arg(m_final->lastError());
    return Failed;
}

void CFfmpegMerge::stop()
{
    m_stop.store(true);
    int running = Running;
    m_status.compare_exchange_strong(running, Stopped);
    for (const auto& part : m_parts)
        part->StopTranscode();
    m_final->StopTranscode();
}

float CFfmpegMerge::progress() const
{
    const int count = int(m_parts.size());
    if (count == 0)
        return 0;
    const int stage = m_stage.load();
    double value = 0;
    double other = 0;
    if (stage < count) {
        double sum = 0;
        for (const auto& part : m_parts) {
            part->GetEncodePrg(value, other);
            sum += value;
        }
        return float(sum / (2.0 * count));
    }
    if (stage == count)
        return 0.5f;
    m_final->GetEncodePrg(value, other);
    return float(std::min(0.99, 0.5 + value / 2.0));
}
