/*
 * Runs an outside program through QProcess on the calling thread with both output channels merged,
 * hands its output to a handler line by line, and keeps the last twelve non-blank lines as the
 * result's tail. run forwards to a replacement set by setRunCall when there is one, otherwise to
 * runProgram. The wait loop checks the cancel flag between reads of up to 100 ms.
 */
#include "burn/processrunner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

ProcessRunner::RunCall& runCall()
{
    // One function shared by every caller of run; when empty, the real program runs.
    static ProcessRunner::RunCall current;
    return current;
}

const int TailLines = 12;

void keepTail(QStringList* tail, const QString& line)
{
    // Blank lines are left out so they cannot push real messages out of the twelve kept.
    if (line.trimmed().isEmpty())
        return;
    tail->append(line);
    while (tail->size() > TailLines)
        tail->removeFirst();
}

} // namespace

ProcessResult ProcessRunner::run(const ProcessCommand& command, const LineHandler& onLine,
                                 const std::atomic<bool>& cancel)
{
    if (runCall())
        return runCall()(command, onLine, cancel);
    return runProgram(command, onLine, cancel);
}

void ProcessRunner::setRunCall(RunCall call)
{
    runCall() = std::move(call);
}

QStringList ProcessRunner::takeLines(QByteArray* pending)
{
    QStringList lines;
    int from = 0;
    for (int i = 0; i < pending->size(); ++i) {
        const char c = pending->at(i);
        if (c != '\n' && c != '\r')
            continue;
        // CR and LF both end a line and empty pieces are dropped: "a\r\nb\rc" yields a and b,
        // leaving c pending.
        if (i > from)
            lines << QString::fromLocal8Bit(pending->mid(from, i - from));
        from = i + 1;
    }
    pending->remove(0, from);
    return lines;
}

ProcessResult ProcessRunner::runProgram(const ProcessCommand& command, const LineHandler& onLine,
                                        const std::atomic<bool>& cancel)
{
    ProcessResult result;
    // A program not found on PATH returns with started still false, which the disc tools report as
    // not installed.
    const QString path = QStandardPaths::findExecutable(command.program);
    if (path.isEmpty()) {
        qDebug("program not found = [%s]", qPrintable(command.program));
        return result;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tools' messages are parsed for progress: keep them untranslated.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // Entries are added after LC_ALL, so a command's own entry can replace it.
    for (const QString& entry : command.environment) {
        const int equals = entry.indexOf(QLatin1Char('='));
        // An entry with no '=' or starting with '=' is ignored.
        if (equals > 0)
            environment.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(environment);
    if (!command.workingDirectory.isEmpty())
        process.setWorkingDirectory(command.workingDirectory);
    qDebug("run = [%s %s]", qPrintable(path), qPrintable(command.arguments.join(QLatin1Char(' '))));
    process.start(path, command.arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        qDebug("program did not start = [%s] reason = [%s]", qPrintable(path), qPrintable(process.errorString()));
        return result;
    }
    result.started = true;

    QByteArray pending;
    QStringList tail;
    auto deliver = [&](bool flush) {
        pending += process.readAll();
        QStringList lines = takeLines(&pending);
        if (flush && !pending.isEmpty()) {
            lines << QString::fromLocal8Bit(pending);
            pending.clear();
        }
        for (const QString& line : lines) {
            keepTail(&tail, line);
            if (onLine)
                onLine(line);
        }
    };
    while (process.state() != QProcess::NotRunning) {
        if (cancel.load()) {
            result.cancelled = true;
            process.terminate();
            // The program gets three seconds to end after the stop request, then it is killed and
            // waited for without a limit.
            if (!process.waitForFinished(3000)) {
                process.kill();
                process.waitForFinished(-1);
            }
            break;
        }
        process.waitForReadyRead(100);
        deliver(false);
    }
    // Reads what is left after the loop and hands over any unterminated last piece as a line.
    deliver(true);
    // A crash exit after a requested cancel is not counted as a crash.
    result.crashed = process.exitStatus() == QProcess::CrashExit && !result.cancelled;
    result.exitCode = process.exitCode();
    result.tail = tail.join(QLatin1Char('\n'));
    qDebug("program ended = [%s] exit = [%d] crashed = [%d] cancelled = [%d]", qPrintable(command.program),
           result.exitCode, int(result.crashed), int(result.cancelled));
    return result;
}
