/*
 * Finds out which hardware video encoders really work, by opening each candidate and encoding a
 * few grey frames. run() tries the VAAPI H.264 and HEVC encoders on every render node, then the
 * NVENC ones when the NVIDIA driver library loads. It collects working encoders in that order,
 * sets vendor flags, and keeps the joined failure messages when none works. cached() runs the
 * probe once per process under std::call_once and keeps the result in a ProbeState that is never
 * freed, with a mutex guarding it. isDone() reads its atomic flag, and replaceCached() installs a
 * result without probing.
 */
#include "engine/gpuprobe.h"

#include "engine/encodersetup.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {

// Small enough to take a moment, big enough for every encoder's minimum size.
const int kTestWidth = 320;
const int kTestHeight = 240;
const int kTestFrames = 5;

const char kRenderFolder[] = "/dev/dri";

// The PCI vendor of a render node, e.g. "0x8086" for Intel.
QString vendorOf(const QString& node)
{
    // The node name, such as renderD128, is a directory under /sys/class/drm. An unreadable vendor
    // file gives an empty string, which matches no vendor.
    QFile file(QStringLiteral("/sys/class/drm/%1/device/vendor").arg(node));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll()).trimmed().toLower();
}

// Encodes a few grey frames; true when the encoder produced packets.
bool testEncode(const HardwareEncoder& hw, QString* error)
{
    VideoTarget target;
    target.size = QSize(kTestWidth, kTestHeight);
    target.frameRate = AVRational{25, 1};
    // One million bits per second and no global header; all that matters here is whether the
    // encoder opens and produces packets.
    CodecContextPtr encoder = openHardwareEncoder(hw, target, 1000000, false, error);
    if (!encoder)
        return false;
    FramePtr frame = makeFrame();
    // For a VAAPI encoder this is the format pictures are uploaded from, so the test picture is
    // filled in that layout.
    frame->format = softwareFrameFormat(encoder.get());
    frame->width = kTestWidth;
    frame->height = kTestHeight;
    int err = av_frame_get_buffer(frame.get(), 0);
    if (err < 0) {
        *error = QStringLiteral("no memory for a test picture");
        return false;
    }
    // Mid grey in every plane, whichever 4:2:0 layout the encoder wants.
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS && frame->data[plane]; ++plane) {
        // Every plane after the first is taken as half height, as in 4:2:0. NV12's interleaved
        // chroma plane is also half height, so the rule covers it.
        const int rows = plane == 0 ? kTestHeight : kTestHeight / 2;
        for (int row = 0; row < rows; ++row)
            memset(frame->data[plane] + row * frame->linesize[plane], 128, size_t(frame->linesize[plane]));
    }
    PacketPtr packet = makePacket();
    int packets = 0;
    // Runs kTestFrames sends plus one flush pass: i = 0..4 send pictures with pts 0..4, and i = 5
    // sends null.
    for (int i = 0; i <= kTestFrames; ++i) {
        const bool flush = i == kTestFrames;
        if (!flush)
            frame->pts = i;
        err = sendVideoFrame(encoder.get(), flush ? nullptr : frame.get());
        if (err < 0) {
            *error = QStringLiteral("test encode with [%1] failed: %2")
                         .arg(hw.describe(), QString::fromStdString(averrorText(err)));
            return false;
        }
        // Drains every packet available after each send; only the count is kept.
        while ((err = avcodec_receive_packet(encoder.get(), packet.get())) >= 0) {
            ++packets;
            av_packet_unref(packet.get());
        }
        // EAGAIN means the encoder wants more input, and EOF follows the flush; any other code is
        // a failure.
        if (err != AVERROR(EAGAIN) && err != AVERROR_EOF) {
            *error = QStringLiteral("test encode with [%1] failed: %2")
                         .arg(hw.describe(), QString::fromStdString(averrorText(err)));
            return false;
        }
    }
    if (packets == 0)
        *error = QStringLiteral("test encode with [%1] gave no output").arg(hw.describe());
    return packets > 0;
}

// NVENC needs the NVIDIA driver's library; without it there is nothing to
// test, and FFmpeg's own answer would only say that opening was refused.
bool hasNvidiaDriver()
{
    // Only whether the library loads is checked. RTLD_LOCAL keeps its symbols to itself, and the
    // handle is closed at once.
    void* library = dlopen("libcuda.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return false;
    dlclose(library);
    return true;
}

struct ProbeState
{
    // once guards the single probe, and done can be read without the lock. mutex guards support,
    // which the probe or replaceCached write and cached() copies out.
    std::once_flag once;
    std::atomic<bool> done{false};
    std::mutex mutex;
    GpuSupport support;
};

// Never destroyed: a check still running on its thread when the program ends
// must not find its result gone.
ProbeState& state()
{
    static ProbeState* probe = new ProbeState;
    return *probe;
}

} // namespace

HardwareEncoder GpuSupport::encoderFor(AVCodecID codec) const
{
    // Picks the first usable entry whose encoder name is the one its API uses for the codec, so
    // VAAPI entries, listed first, win. For HEVC, an "h264_vaapi" entry is skipped because the
    // expected name is "hevc_vaapi".
    for (const HardwareEncoder& hw : usable) {
        if (hw.encoder == hardwareEncoderName(hw.api, codec))
            return hw;
    }
    return HardwareEncoder();
}

namespace GpuProbe {

GpuSupport run()
{
    GpuSupport support;
    QStringList failures;
    // Records each passing encoder in support.usable and each failure message in failures, so one
    // run reports every reason.
    const auto works = [&support, &failures](const HardwareEncoder& hw) {
        QString error;
        if (!testEncode(hw, &error)) {
            failures << error;
            return false;
        }
        support.usable << hw;
        return true;
    };
    const AVCodecID codecs[] = {AV_CODEC_ID_H264, AV_CODEC_ID_HEVC};

    const QStringList nodes =
        QDir(QLatin1String(kRenderFolder)).entryList({QStringLiteral("renderD*")}, QDir::System);
    if (nodes.isEmpty())
        failures << QStringLiteral("VAAPI: no render device in %1").arg(QLatin1String(kRenderFolder));
    for (const QString& node : nodes) {
        const QString vendor = vendorOf(node);
        for (const AVCodecID codec : codecs) {
            // A failing encoder skips the vendor update, so a node counts toward a vendor flag
            // only once at least one codec works on it.
            if (!works({HardwareEncoder::Vaapi, hardwareEncoderName(HardwareEncoder::Vaapi, codec),
                        QLatin1String(kRenderFolder) + QLatin1Char('/') + node}))
                continue;
            support.intel = support.intel || vendor == QLatin1String("0x8086");
            support.amd = support.amd || vendor == QLatin1String("0x1002");
            support.nvidia = support.nvidia || vendor == QLatin1String("0x10de");
        }
    }
    // NVENC entries carry no device path.
    if (hasNvidiaDriver()) {
        for (const AVCodecID codec : codecs) {
            if (works(
                    {HardwareEncoder::Nvenc, hardwareEncoderName(HardwareEncoder::Nvenc, codec), QString()}))
                support.nvidia = true;
        }
    } else {
        failures << QStringLiteral("NVENC: no NVIDIA driver (libcuda.so.1)");
    }
    // Failure messages are kept only when nothing works; otherwise they are dropped.
    if (support.usable.isEmpty())
        support.reason = failures.join(QStringLiteral("; "));
    for (const HardwareEncoder& hw : support.usable)
        qDebug("gpu encoder usable = [%s]", qPrintable(hw.describe()));
    if (support.usable.isEmpty())
        qDebug("gpu encoder usable = [none: %s]", qPrintable(support.reason));
    return support;
}

GpuSupport cached()
{
    ProbeState& probe = state();
    // The probe itself runs outside the lock. Other callers wait inside call_once, not on the
    // mutex, and the lock is held only to publish the result.
    std::call_once(probe.once, [&probe] {
        GpuSupport found = run();
        std::lock_guard<std::mutex> lock(probe.mutex);
        probe.support = found;
        probe.done.store(true);
    });
    // Returns a copy under the lock, because replaceCached may write support from another thread.
    std::lock_guard<std::mutex> lock(probe.mutex);
    return probe.support;
}

bool isDone()
{
    return state().done.load();
}

void replaceCached(const GpuSupport& support)
{
    ProbeState& probe = state();
    // Using up the once-flag with an empty lambda stops a later cached() from probing and
    // overwriting this answer. If a probe is already running, this call waits for it to finish
    // first.
    std::call_once(probe.once, [] {});
    std::lock_guard<std::mutex> lock(probe.mutex);
    probe.support = support;
    probe.done.store(true);
}

} // namespace GpuProbe
