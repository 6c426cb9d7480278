/*
 * Runs dvdauthor on the control file to build a DVD-Video folder, reporting progress as a 0 to 1
 * fraction read from its STAT lines. SetExePath must come first to give the working folder and the
 * source size. SetVideoFormat picks the VIDEO_FORMAT value put into the tool's environment.
 */
#include "burn/cdvdcreator.h"

#include "burn/processrunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

void CDVDCreator::SetExePath(const QString& folder, float sourceSizeMB)
{
    m_folder = folder;
    m_sourceSizeMB = sourceSizeMB;
}

CDVDCreator::VideoFormat CDVDCreator::formatForFrameRate(double fps)
{
    // Within half a frame per second of 25 or 50 counts as PAL: 24.98 or 50.2 give Pal, while
    // 29.97 and 23.976 give Ntsc.
    const bool pal = std::fabs(fps - 25) < 0.5 || std::fabs(fps - 50) < 0.5;
    return pal ? VideoFormat::Pal : VideoFormat::Ntsc;
}

float CDVDCreator::progressAfterLine(const QString& line, float sourceSizeMB, float current)
{
    static const QRegularExpression reading(QStringLiteral("^STAT: VOBU \\d+ at (\\d+)MB"));
    static const QRegularExpression fixing(QStringLiteral("^STAT: fixing VOBU at \\d+MB \\(\\d+/\\d+, (\\d+)%\\)"));
    QRegularExpressionMatch match = reading.match(line);
    // Reading maps the MB reached onto at most 0.9: 350 MB of a 700 MB source gives 0.45. Without
    // a known size these lines change nothing.
    if (match.hasMatch() && sourceSizeMB > 0)
        return std::max(current, std::min(0.9f, 0.9f * match.captured(1).toFloat() / sourceSizeMB));
    match = fixing.match(line);
    // Fixing maps its own percentage onto the last tenth: 60% gives 0.9 + 0.06 = 0.96.
    if (match.hasMatch())
        return std::max(current, std::min(1.0f, 0.9f + 0.1f * match.captured(1).toFloat() / 100));
    return current;
}

bool CDVDCreator::CreateDVDFile(const QString& xmlPath, const QString& outputFolder)
{
    m_progress.store(0);
    m_lastError.clear();
    ProcessCommand command;
    command.program = QStringLiteral("dvdauthor");
    command.arguments = {QStringLiteral("-o"), outputFolder, QStringLiteral("-x"), xmlPath};
    command.workingDirectory = m_folder;
    command.environment = {m_format == VideoFormat::Pal ? QStringLiteral("VIDEO_FORMAT=PAL")
                                                        : QStringLiteral("VIDEO_FORMAT=NTSC")};
    QString toolError;
    const ProcessResult result = ProcessRunner::run(
        command,
        [this, &toolError](const QString& line) {
            m_progress.store(progressAfterLine(line, m_sourceSizeMB, m_progress.load()));
            // The last ERR: line is kept and is preferred over the output tail in the failure
            // message.
            if (line.startsWith(QLatin1String("ERR:")))
                toolError = line.mid(4).trimmed();
        },
        m_stop);
    // A zero exit is not enough: the IFO file must also exist in the output folder.
    if (result.succeeded() && QFile::exists(outputFolder + QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO"))) {
        m_progress.store(1);
        return true;
    }
    if (!result.started)
        m_lastError = QCoreApplication::translate("CDVDCreator", "dvdauthor is not installed.");
    else if (!result.cancelled)
        m_lastError = QCoreApplication::translate("CDVDCreator", "Authoring the DVD failed: %1")
                          .arg(toolError.isEmpty() ? result.tail.section(QLatin1Char('\n'), -1) : toolError);
    qDebug("dvd authoring failed = [%s] exit = [%d]", qPrintable(m_lastError), result.exitCode);
    return false;
}
