// libFuzzer entry point: every input is written to a file and then probed,
// given a thumbnail and converted for one second, as a job-list entry would be.
// Built only with -DQB_FUZZ=ON (clang); see fuzz/CMakeLists.txt.

#include "fuzz/fuzzsupport.h"
#include "engine/enginelog.h"
#include "engine/ffmpegtranscode.h"
#include "engine/fileinfo.h"
#include "engine/mediainput.h"
#include "engine/mediaprobe.h"
#include "engine/thumbnailer.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// Converts the file as a job would, with fixed small settings: a 160x120 mpeg4 picture and mono
// 22050 Hz aac sound, for the section from 0 to 1000 ms.
void convertOneSecond(const QString& input, const QString& output)
{
    EncodeInfo info;
    // The length minus one keeps the last byte of each name field out of the copy.
    std::strncpy(info.videoEncoder, "mpeg4", sizeof(info.videoEncoder) - 1);
    std::strncpy(info.audioEncoder, "aac", sizeof(info.audioEncoder) - 1);
    info.width = 160;
    info.height = 120;
    info.frameRate = 25000;
    info.videoBitrate = 200000;
    info.audioBitrate = 64000;
    info.sampleRate = 22050;
    info.channels = 1;
    info.msStart = 0;
    info.msEnd = 1000;
    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&info);
    transcoder.SetThreadCount(1);
    transcoder.AddInputFile(QFile::encodeName(input).constData());
    transcoder.Transcode(QFile::encodeName(output).constData());
    // The written file is removed, so outputs do not pile up in the work folder from one run to
    // the next.
    if (!transcoder.writtenPath().isEmpty())
        QFile::remove(transcoder.writtenPath());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installEngineLog();
    // Silences the library's log, so its messages do not bury the fuzzer's own output.
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzzWorkFolder() + QStringLiteral("/input");
    const QString output = fuzzWorkFolder() + QStringLiteral("/output.mp4");
    // The input goes through a file because the probe, thumbnail and conversion all take a path.
    writeFuzzInput(input, data, size);
    MediaInput media;
    QString error;
    // Only a file that opens goes on to be probed, thumbnailed and converted; the results and
    // errors are thrown away, and the run still returns 0.
    if (openMediaInput(input, media, &error)) {
        FileInfo info;
        probeMediaInput(input, media, &info);
        grabThumbnailJpeg(media, 0, 64, &error);
        convertOneSecond(input, output);
    }
    return 0;
}
