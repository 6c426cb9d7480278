#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// One run of an outside program by the disc tools.
struct ProcessCommand
{
    QString program;
    QStringList arguments;
    QStringList environment;    // "NAME=value" added to the inherited environment
    QString workingDirectory;   // empty: the caller's
};

struct ProcessResult
{
    bool started = false;       // false: the program is missing or could not be started
    bool cancelled = false;     // stopped on request before it ended by itself
    bool crashed = false;
    int exitCode = -1;
    QString tail;               // the last lines the program wrote, for the failure reason

    bool succeeded() const { return started && !cancelled && !crashed && exitCode == 0; }
};

// Runs a program to its end on the calling thread, handing each line it
// writes (on either channel, lines ended by CR or LF) to a handler as it
// comes. Setting the cancel flag ends the program: first asked to stop, then
// killed. Tests replace the real run so no disc is ever written by them.
class ProcessRunner
{
public:
    using LineHandler = std::function<void(const QString& line)>;
    using RunCall = std::function<ProcessResult(const ProcessCommand& command, const LineHandler& onLine,
                                                const std::atomic<bool>& cancel)>;

    static ProcessResult run(const ProcessCommand& command, const LineHandler& onLine,
                             const std::atomic<bool>& cancel);
    // Passing an empty function restores the real run.
    static void setRunCall(RunCall call);

    static ProcessResult runProgram(const ProcessCommand& command, const LineHandler& onLine,
                                    const std::atomic<bool>& cancel);
    // Splits what arrived into complete lines; the unfinished rest stays in `pending`.
    static QStringList takeLines(QByteArray* pending);
};
