/*
 * Enumerates font families once on a worker thread and publishes the list through an atomic flag.
 * The list is stored before the flag is set, so a caller that sees the flag true reads a complete
 * list. fontFamilies starts the worker if needed and waits while the flag is false.
 */
#include "util/initfontthread.h"

#include "util/fontfile.h"

#include <QFile>
#include <QFontDatabase>

#include <atomic>

namespace {

InitFontThread* g_worker = nullptr;
QStringList g_fontFamilies;
std::atomic<bool> g_fontsReady{false};

} // namespace

void InitFontThread::run()
{
    if (g_fontsReady.load())
        return;
    QStringList families;
    const QStringList all = QFontDatabase::families();
    for (const QString& family : all) {
        if (QFile::exists(fontFilePath(family)))
            families << family;
    }
    g_fontFamilies = families;
    g_fontsReady.store(true);
}

void startFontThread()
{
    if (g_worker)
        return;
    g_worker = new InitFontThread;
    g_worker->start(QThread::InheritPriority);
}

bool fontsReady()
{
    return g_fontsReady.load();
}

QStringList fontFamilies()
{
    if (!g_fontsReady.load()) {
        startFontThread();
        g_worker->wait();
    }
    return g_fontFamilies;
}
