// Plays a clip through the preview player for a while and reports what it
// cost: CPU use of the process, pictures shown and dropped, how late pictures
// came against the clock and how far the clock strayed from the sound.
//
// bench_playback <clip> [seconds] [--filters] [--window WxH] [--snapshot file.jpg]

#include "bench/cputime.h"
#include "engine/ffmpegplayer.h"
#include "engine/playbacksession.h"
#include "engine/videosurfaceregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>

namespace {

// Does what a preview screen does with a frame: keeps it for painting.
class CountingSurface : public VideoSurface
{
public:
    void presentFrame(const VideoFrame& frame) override
    {
        std::lock_guard lock(m_mutex);
        m_frame = frame;
        ++frames;
    }
    void refreshFrame() override {}
    std::atomic<qint64> frames{0};

private:
    std::mutex m_mutex;
    VideoFrame m_frame;
};


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_playback <clip> [seconds] [--filters] [--window WxH]\n");
        return 2;
    }
    const QString clip = args.at(1);
    const int seconds = args.size() > 2 && !args.at(2).startsWith(QLatin1String("--")) ? args.at(2).toInt() : 60;
    const bool filters = args.contains(QStringLiteral("--filters"));
    QSize window(960, 540);
    const int w = args.indexOf(QStringLiteral("--window"));
    if (w > 0 && w + 1 < args.size()) {
        const QStringList parts = args.at(w + 1).split(QLatin1Char('x'));
        if (parts.size() == 2)
            window = QSize(parts.at(0).toInt(), parts.at(1).toInt());
    }

    CountingSurface surface;
    VideoSurfaceRegistry::instance().registerSurface(1, &surface);
    CffmpegPlayer* player = FFP_GetPlayer();
    if (!player->OpenFile(QFile::encodeName(clip).constData())) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(clip));
        return 1;
    }
    FileInfo info;
    player->GetFileInfo(&info);
    CffmpegPlayer::setWndID(1);
    player->SetInitSize(window.width(), window.height());
    if (filters) {
        player->SetLightness(20);
        player->SetContrast(10);
        player->SetSaturation(30);
        player->SetTextWaterMarkFilter(0, "Quillbeam preview", "", 36, qint64(0xFFFFFFC0), 40, 40, 0, 16777215);
    }
    player->SetStartEndPos(0, qint64(seconds) * 1000);

    const double cpuStart = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    player->Play();
    const int snap = args.indexOf(QStringLiteral("--snapshot"));
    bool snapped = snap < 0 || snap + 1 >= args.size();
    while (player->GetPlayStatus() == PlayStatusPlaying) {
        QThread::msleep(100);
        app.processEvents();
        // A picture from the middle shows what the filters did.
        if (!snapped && wall.elapsed() > seconds * 500) {
            player->SnapImage(QFile::encodeName(args.at(snap + 1)).constData(), 2);
            snapped = true;
        }
    }
    const double elapsed = wall.elapsed() / 1000.0;
    const double cpu = processCpuSeconds() - cpuStart;
    const PlaybackStats stats = player->playbackSession()->stats();
    const double expected = std::min<double>(seconds, info.duration / 1000.0) * info.frameRate;

    // How long the GUI thread waits in each call while pictures are flowing.
    QElapsedTimer call;
    qint64 worstCallNs = 0;
    QString worstCall;
    const auto timed = [&](const char* name, const std::function<void()>& f) {
        call.start();
        f();
        const qint64 ns = call.nsecsElapsed();
        if (ns > worstCallNs) {
            worstCallNs = ns;
            worstCall = QString::fromLatin1(name);
        }
    };
    player->Play();
    QThread::msleep(1000);
    for (int i = 0; i < 20; ++i) {
        timed("Seek", [&] { player->Seek((i * 7919) % (seconds * 1000)); });
        QThread::msleep(150);
        timed("GetCurrentPosition", [&] { player->GetCurrentPosition(); });
        timed("Pause", [&] { player->Pause(); });
        timed("SetLightness", [&] { player->SetLightness(i); });
        QThread::msleep(50);
        timed("Play", [&] { player->Play(); });
        timed("SnapImage", [&] { player->SnapImage(QFile::encodeName(QDir::temp().filePath(QStringLiteral("bench_snapshot.jpg"))).constData(), 2); });
    }
    timed("Stop", [&] { player->Stop(); });
    player->CloseFile();
    VideoSurfaceRegistry::instance().unregisterSurface(1);

    std::printf("clip                %s (%dx%d, %.2f fps, %.1f s)\n", qPrintable(clip), info.width, info.height,
                info.frameRate, info.duration / 1000.0);
    std::printf("filters             %s\n", filters ? "eq + text watermark" : "none");
    std::printf("window              %dx%d\n", window.width(), window.height());
    std::printf("played              %.1f s wall\n", elapsed);
    std::printf("cpu                 %.1f s = %.0f%% of one core, %.0f%% of the machine (%d cores)\n", cpu,
                100.0 * cpu / elapsed, 100.0 * cpu / elapsed / QThread::idealThreadCount(), QThread::idealThreadCount());
    std::printf("pictures            %lld shown, %lld dropped of %.0f (%.2f%% dropped)\n",
                static_cast<long long>(stats.shown), static_cast<long long>(stats.dropped), expected,
                expected > 0 ? 100.0 * (expected - double(stats.shown)) / expected : 0.0);
    std::printf("late against clock  %.1f ms at worst, %lld pictures more than 40 ms late\n", stats.maxLateMs,
                static_cast<long long>(stats.lateOver40));
    std::printf("clock against sound %.1f ms at worst, %.1f ms mean, %lld of %lld checks more than 40 ms apart "
                "(no checks without an audio device)\n",
                stats.maxAudioDriftMs, stats.meanAudioDriftMs, static_cast<long long>(stats.audioSyncsOver40),
                static_cast<long long>(stats.audioSyncs));
    std::printf("slowest GUI call    %s, %.1f ms\n", qPrintable(worstCall), worstCallNs / 1e6);
    return 0;
}
