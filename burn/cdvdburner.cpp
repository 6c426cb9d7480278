/*
 * Drives growisofs to burn a DVD-Video folder to a drive, or genisoimage to write it into an ISO
 * image, through ProcessRunner. StartBurning and CreateImage both go through runTool. It resets
 * progress and the error, then runs the tool in the folder given to SetBurnPath. It feeds each
 * output line to progressAfterLine and reportsWrittenDisc, and turns the result into 1 or 0 with
 * lastError set. CreateImage writes to a part file and moves it to the chosen name only after the
 * tool succeeds.
 */
#include "burn/cdvdburner.h"

#include "engine/partfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

// -dvd-compat is always passed; -speed only when positive, so 0 lets the drive choose. Example:
// speed 4 and drive /dev/sr0 give growisofs -dvd-compat -speed=4 -Z /dev/sr0 -dvd-video -V label
// folder.
ProcessCommand CDvdBurner::burnCommand(const QString& folder, const QString& label, const QString& drive, int speed)
{
    ProcessCommand command;
    command.program = QStringLiteral("growisofs");
    command.arguments << QStringLiteral("-dvd-compat");
    if (speed > 0)
        command.arguments << QStringLiteral("-speed=%1").arg(speed);
    command.arguments << QStringLiteral("-Z") << drive << QStringLiteral("-dvd-video") << QStringLiteral("-V")
                      << label << QDir::toNativeSeparators(folder);
    return command;
}

ProcessCommand CDvdBurner::imageCommand(const QString& folder, const QString& label, const QString& imageFile)
{
    ProcessCommand command;
    command.program = QStringLiteral("genisoimage");
    command.arguments << QStringLiteral("-dvd-video") << QStringLiteral("-V") << label << QStringLiteral("-o")
                      << imageFile << QDir::toNativeSeparators(folder);
    return command;
}

float CDvdBurner::progressAfterLine(const QString& line, float current)
{
    // The image writer says " 45.12% done, estimate finish …"; the disc
    // writer adds "  1234/5678 ( 21.7%) @2.4x, remaining …".
    static const QRegularExpression done(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)% done"));
    static const QRegularExpression written(QStringLiteral("^\\s*\\d+/\\d+ \\(\\s*(\\d+(?:\\.\\d+)?)%\\)"));
    QRegularExpressionMatch match = done.match(line);
    if (!match.hasMatch())
        match = written.match(line);
    if (!match.hasMatch())
        return current;
    // The captured figure is clamped between current and 100, so progress never goes back: at 40,
    // a line reading 21.7% keeps 40, while one reading 45.12% gives 45.12.
    return std::clamp(match.captured(1).toFloat(), current, 100.0f);
}

bool CDvdBurner::reportsWrittenDisc(const QString& line)
{
    // The disc writer's closing report of what it copied, then of the drive
    // finishing the disc.
    return line.startsWith(QLatin1String("builtin_dd:")) || line.contains(QLatin1String(": flushing cache"));
}

int CDvdBurner::runTool(const ProcessCommand& command, bool needWrittenReport)
{
    m_progress.store(0);
    m_lastError.clear();
    ProcessCommand run = command;
    run.workingDirectory = m_folder;
    bool written = false;
    const ProcessResult result = ProcessRunner::run(
        run,
        [this, &written](const QString& line) {
            // The handler runs on the thread that called runTool, while GetBurningProgress may
            // read m_progress from another thread, hence the atomic load and store.
            m_progress.store(progressAfterLine(line, m_progress.load()));
            written = written || reportsWrittenDisc(line);
        },
        m_stop);
    // A zero exit alone proves nothing: asked for its version, say, the
    // writer ends as happily without writing a byte.
    if (result.succeeded() && needWrittenReport && !written) {
        m_lastError = QCoreApplication::translate("CDvdBurner", "%1 ended without writing the disc: %2")
                          .arg(command.program, result.tail.section(QLatin1Char('\n'), -1));
        qDebug("%s wrote nothing = [%s]", qPrintable(command.program), qPrintable(result.tail));
        return 0;
    }
    if (result.succeeded()) {
        m_progress.store(100);
        return 1;
    }
    // A cancelled run sets no message, so lastError() stays empty after a stop, as it was cleared
    // at the start.
    if (!result.started)
        m_lastError = QCoreApplication::translate("CDvdBurner", "%1 is not installed.").arg(command.program);
    else if (!result.cancelled)
        m_lastError = QCoreApplication::translate("CDvdBurner", "%1 failed: %2")
                          .arg(command.program, result.tail.section(QLatin1Char('\n'), -1));
    qDebug("%s failed = [%s] exit = [%d]", qPrintable(command.program), qPrintable(m_lastError), result.exitCode);
    return 0;
}

int CDvdBurner::StartBurning(const QString& folder, const QString& label, const QString& drive)
{
    if (drive.isEmpty()) {
        m_lastError = QCoreApplication::translate("CDvdBurner", "No disc drive was chosen.");
        return 0;
    }
    return runTool(burnCommand(folder, label, drive, m_speed), true);
}

int CDvdBurner::CreateImage(const QString& folder, const QString& label, const QString& imageFile)
{
    m_writtenImage.clear();
    if (imageFile.isEmpty()) {
        m_lastError = QCoreApplication::translate("CDvdBurner", "No image file was chosen.");
        return 0;
    }
    // Written under a name of its own beside the target and put in place when
    // complete, so a failed or stopped run leaves no partial image, and
    // neither an earlier image nor any other file is ever replaced.
    const QString partial = PartFile::pathFor(imageFile);
    // needWrittenReport is false: only a disc run must print the lines reportsWrittenDisc looks
    // for.
    int ok = runTool(imageCommand(folder, label, partial), false);
    QString error;
    if (ok && !PartFile::place(partial, imageFile, &m_writtenImage, &error)) {
        m_lastError =
            QCoreApplication::translate("CDvdBurner", "Cannot write the image file %1.").arg(imageFile);
        qDebug("image not placed = [%s] reason = [%s]", qPrintable(imageFile), qPrintable(error));
        ok = 0;
    }
    // The part file is removed on every failure, including a failed placement, so only a complete
    // image under its final name remains.
    if (!ok)
        QFile::remove(partial);
    return ok;
}
