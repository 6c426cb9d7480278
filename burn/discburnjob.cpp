#include "burn/discburnjob.h"

#include "burn/dvdauthoringfiles.h"
#include "engine/mediainput.h"
#include "engine/mediaprobe.h"
#include "util/appdatafolder.h"

#include <QCoreApplication>
#include <QFileInfo>

void DiscBurnJob::fail(const QString& reason)
{
    m_failureReason = reason;
    qDebug("burn failed = [%s] source = [%s]", qPrintable(reason), qPrintable(m_source));
    m_burnResult.store(Failed);
    m_burnDone.store(1);
}

bool DiscBurnJob::prepare(const QString& source, const Target& target, const QString& label, int speed)
{
    m_source = source;
    m_target = target;
    m_label = DvdAuthoringFiles::volumeLabel(label);
    m_sourceSizeMB = float(double(QFileInfo(source).size()) / 1024 / 1024);
    m_burnDone.store(0);
    m_burnResult.store(Running);
    m_prepared = false;

    if (!QFileInfo(source).isFile()) {
        fail(tr("The file to burn does not exist: %1").arg(source));
        return false;
    }
    // dvdauthor runs a name ending in '|' as a shell command.
    if (source.endsWith(QLatin1Char('|'))) {
        fail(tr("The file name cannot be used for a disc: %1").arg(source));
        return false;
    }
    MediaInput input;
    QString error;
    FileInfo info;
    if (!openMediaInput(source, input, &error) || !input.videoStream()) {
        fail(tr("The file to burn is damaged or holds no video: %1").arg(source));
        return false;
    }
    probeMediaInput(source, input, &info);
    m_creator.SetVideoFormat(CDVDCreator::formatForFrameRate(info.frameRate));

    if (!target.isImage() && target.drive.isEmpty()) {
        fail(tr("No disc drive and no image file was chosen."));
        return false;
    }
    if (!DvdAuthoringFiles::writeDvdXml(DvdAuthoringFiles::dvdXmlPath(), source, &error)) {
        fail(tr("The authoring file cannot be written: %1").arg(error));
        return false;
    }
    m_creator.SetExePath(appDataFolder(), m_sourceSizeMB);
    m_burner.SetBurnPath(appDataFolder());
    m_burner.SetSpeed(speed);
    qDebug("burn prepared = [%s] -> [%s] label = [%s] size = [%.1f MB] fps = [%.3f]", qPrintable(source),
           qPrintable(target.isImage() ? target.imageFile : target.drive), qPrintable(m_label), m_sourceSizeMB,
           info.frameRate);
    m_prepared = true;
    return true;
}

// Runs on the burn thread.
void DiscBurnJob::run()
{
    if (!m_prepared)
        return;
    m_burnDone.store(0);
    m_burnResult.store(Running);
    const QString folder = DvdAuthoringFiles::authoringFolder();
    QString error;
    if (!DvdAuthoringFiles::emptyFolder(folder, &error)) {
        fail(tr("The authoring folder cannot be emptied: %1").arg(error));
        return;
    }
    const bool authored = m_creator.CreateDVDFile(DvdAuthoringFiles::dvdXmlPath(), folder);
    if (m_cancel.load()) {
        m_burnResult.store(Cancelled);
        m_burnDone.store(1);
        return;
    }
    if (!authored) {
        fail(m_creator.lastError());
        return;
    }
    const int burnt = m_target.isImage() ? m_burner.CreateImage(folder, m_label, m_target.imageFile)
                                         : m_burner.StartBurning(folder, m_label, m_target.drive);
    if (burnt != 1 && !m_cancel.load()) {
        fail(m_burner.lastError());
        return;
    }
    // A stop that came after the last step had finished changes nothing.
    m_burnResult.store(burnt == 1 ? Succeeded : Cancelled);
    m_burnDone.store(1);
    qDebug("burn result = [%d]", m_burnResult.load());
}

void DiscBurnJob::cancel()
{
    m_cancel.store(true);
    m_creator.Stop();
    m_burner.Stop();
}
