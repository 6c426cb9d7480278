/*
 * Gives tests the build and source folders fixed at compile time, and runs a helper program to
 * completion within a timeout while capturing its standard output.
 */
#include "tests/common/testenv.h"

#include <QProcess>
#include <QtTest>

namespace TestEnv {

QString binDir()
{
    return QStringLiteral(QB_BIN_DIR);
}

QString sourceDir()
{
    return QStringLiteral(QB_SOURCE_DIR);
}

bool runTool(const QString& program, const QStringList& args, QByteArray* out, int timeoutMs)
{
    QProcess process;
    process.start(program, args);
    // On timeout the process is killed and waited for before returning false, so no child outlives
    // the call.
    if (!process.waitForFinished(timeoutMs)) {
        qWarning("tool did not finish = [%s]", qPrintable(program));
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("tool failed = [%s] [%s]", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

} // namespace TestEnv
