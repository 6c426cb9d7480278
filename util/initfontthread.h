#pragma once

#include <QStringList>
#include <QThread>

// Walks the installed font families once and keeps those whose font file can
// be named, so the font lists of the editor offer only usable fonts.
class InitFontThread : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;

protected:
    void run() override; // runs on the worker thread
};

// Starts the enumeration once per process; later calls do nothing.
void startFontThread();
// Families known to have a font file; waits for the enumeration when needed.
QStringList fontFamilies();
bool fontsReady();
