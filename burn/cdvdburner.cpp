#include "burn/cdvdburner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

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
    return std::clamp(match.captured(1).toFloat(), current, 100.0f);
}

int CDvdBurner::runTool(const ProcessCommand& command)
{
    m_progress.store(0);
    m_lastError.clear();
    ProcessCommand run = command;
    run.workingDirectory = m_folder;
    const ProcessResult result = ProcessRunner::run(
        run, [this](const QString& line) { m_progress.store(progressAfterLine(line, m_progress.load())); }, m_stop);
    if (result.succeeded()) {
        m_progress.store(100);
        return 1;
    }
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
    return runTool(burnCommand(folder, label, drive, m_speed));
}

int CDvdBurner::CreateImage(const QString& folder, const QString& label, const QString& imageFile)
{
    if (imageFile.isEmpty()) {
        m_lastError = QCoreApplication::translate("CDvdBurner", "No image file was chosen.");
        return 0;
    }
    // Written beside the target and renamed when complete, so a failed or
    // stopped run leaves neither a partial image nor a damaged earlier one.
    const QString partial = imageFile + QStringLiteral(".part");
    QFile::remove(partial);
    int ok = runTool(imageCommand(folder, label, partial));
    if (ok) {
        QFile::remove(imageFile);
        if (!QFile::rename(partial, imageFile)) {
            m_lastError = QCoreApplication::translate("CDvdBurner", "Cannot write the image file %1.").arg(imageFile);
            ok = 0;
        }
    }
    if (!ok)
        QFile::remove(partial);
    return ok;
}
