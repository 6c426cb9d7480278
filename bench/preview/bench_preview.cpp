// Plays a clip in the preview of the real main window for a while and
// reports what it cost: CPU use of the process, pictures painted on the
// preview screen and dropped, how late pictures came against the clock and
// how far the clock strayed from the sound.
//
// bench_preview <clip> [seconds]   (run it under an X server, see run_preview_bench.sh)

#include "app/mainwindow.h"
#include "bench/cputime.h"
#include "engine/ffmpegplayer.h"
#include "engine/playbacksession.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "preview/videoplayerscreen.h"
#include "preview/videoplayerwidget.h"
#include "util/messagebox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_preview <clip> [seconds]\n");
        return 2;
    }
    const QString clip = args.at(1);
    const int seconds = args.size() > 2 ? args.at(2).toInt() : 60;
    MessageBox::setAnswerer([](const MessageBox::Request& request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });

    MainWindow window;
    window.resize(1024, 700);
    window.show();
    VideoInfoManager::instance()->addFiles({clip});
    if (VideoInfoManager::instance()->count() != 1) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(clip));
        return 1;
    }
    VideoListWidget* list = window.listWidget();
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit list->currentItemChanged(0);
    VideoPlayerWidget* preview = window.playerWidget();
    CffmpegPlayer* player = FFP_GetPlayer();

    double cpuStart = 0;
    QElapsedTimer wall;
    QTimer::singleShot(500, &app, [&] {
        cpuStart = processCpuSeconds();
        wall.start();
        preview->startButton()->click();
    });
    // Ends when the section is over, or after the time asked for.
    // The pictures due are counted up to the position the clip reached, not
    // the wall time: the time the player takes to start is no lost picture.
    double reachedMs = 0;
    qint64 firstPictureMs = -1;
    qint64 clockMovingMs = -1;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (wall.isValid() && firstPictureMs < 0 && preview->screen()->paintedFrames() > 0)
            firstPictureMs = wall.elapsed();
        if (wall.isValid() && clockMovingMs < 0 && player->playbackSession()->position() > 0)
            clockMovingMs = wall.elapsed();
        if (wall.isValid() && (player->GetPlayStatus() != PlayStatusPlaying || wall.elapsed() >= seconds * 1000)) {
            reachedMs = player->playbackSession()->position();
            app.quit();
        }
    });
    poll.start();
    app.exec();

    const double elapsed = wall.elapsed() / 1000.0;
    const double cpu = processCpuSeconds() - cpuStart;
    const PlaybackStats stats = player->playbackSession()->stats();
    FileInfo info;
    player->GetFileInfo(&info);
    const double played = std::min<double>(reachedMs, info.duration) / 1000.0;
    const double expected = played * info.frameRate;
    const qint64 painted = preview->screen()->paintedFrames();
    const QSize screenSize = preview->screen()->size();
    preview->onBtnStopClick();

    std::printf("clip                %s (%dx%d, %.2f fps, %.1f s)\n", qPrintable(clip), info.width, info.height,
                info.frameRate, info.duration / 1000.0);
    std::printf("preview screen      %dx%d in the main window\n", screenSize.width(), screenSize.height());
    std::printf("played              %.1f s of the clip in %.1f s wall\n", played, elapsed);
    std::printf("start               first picture %lld ms after Play, clock moving after %lld ms\n",
                static_cast<long long>(firstPictureMs), static_cast<long long>(clockMovingMs));
    std::printf("cpu                 %.1f s = %.0f%% of one core, %.0f%% of the machine (%d cores)\n", cpu,
                100.0 * cpu / elapsed, 100.0 * cpu / elapsed / QThread::idealThreadCount(), QThread::idealThreadCount());
    std::printf("pictures            %lld presented (%lld skipped by the player), %lld painted of %.0f "
                "(%.2f%% not painted)\n",
                static_cast<long long>(stats.shown), static_cast<long long>(stats.dropped),
                static_cast<long long>(painted), expected,
                expected > 0 ? 100.0 * (expected - double(painted)) / expected : 0.0);
    std::printf("late against clock  %.1f ms at worst, %lld pictures more than 40 ms late\n", stats.maxLateMs,
                static_cast<long long>(stats.lateOver40));
    std::printf("clock against sound %.1f ms at worst, %.1f ms mean, %lld of %lld checks more than 40 ms apart "
                "(no checks without an audio device; targets: mean < 20, worst < 45)\n",
                stats.maxAudioDriftMs, stats.meanAudioDriftMs, static_cast<long long>(stats.audioSyncsOver40),
                static_cast<long long>(stats.audioSyncs));
    std::printf("sound reports       wander %.1f ms against the wall clock (the device's own estimate of what it "
                "played; a steady output would give 0)\n",
                stats.audioReportSpreadMs);
    player->CloseFile();
    return 0;
}
