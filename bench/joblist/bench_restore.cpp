// Shows the real main window and brings back a saved job list, as a start
// does, and reports what the user feels: how long until the window is first
// painted, how long until every entry is listed, and the longest time the
// GUI thread did not answer (a 1 ms timer measures the event loop's latency).
//
// bench_restore <joblist.json>   (run it under an X server, see run_restore_bench.sh)

#include "app/mainwindow.h"
#include "joblist/jobliststore.h"
#include "joblist/videoinfomanager.h"
#include "util/messagebox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Resident memory of this process, in MiB.
double residentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QElapsedTimer& clock) : m_clock(clock) {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && at < 0)
            at = m_clock.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_clock;
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        std::fprintf(stderr, "usage: bench_restore <joblist.json>\n");
        return 2;
    }
    MessageBox::setAnswerer([](const MessageBox::Request& request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });

    MainWindow window;
    FirstPaint painted(clock);
    window.installEventFilter(&painted);
    JobListStore store(VideoInfoManager::instance(), app.arguments().at(1));
    window.show();

    qint64 last = clock.elapsed();
    qint64 longest = 0;
    QTimer latency;
    QObject::connect(&latency, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    qint64 restoreStart = 0;
    qint64 restored = 0;
    QTimer::singleShot(0, &window, [&] {
        latency.start(1);
        last = clock.elapsed();
        restoreStart = last;
        store.restore();
        restored = clock.elapsed();
        QTimer::singleShot(200, &app, &QApplication::quit);
    });
    app.exec();
    std::printf("entries: %d\n", VideoInfoManager::instance()->count());
    std::printf("start to first paint: %lld ms\n", painted.at);
    std::printf("restore: %lld ms (%.1f entries per second)\n", restored - restoreStart,
                VideoInfoManager::instance()->count() * 1000.0 / std::max<qint64>(1, restored - restoreStart));
    std::printf("longest GUI-thread stall while loading: %lld ms\n", longest);
    std::printf("resident memory: %.0f MiB\n", residentMiB());
    return 0;
}
