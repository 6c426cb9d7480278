#include "burn/discburnjob.h"

#include "burn/dvdauthoringfiles.h"
#include "engine/mediainput.h"
#include "engine/mediaprobe.h"
#include "util/appdatafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    // Each job works in a folder of its own, so jobs running at the same
    // time never share a file.
    // Named like a part, so the folder of a run that died (a disc's worth of
    // data) is removed by the next.
    QDir().mkpath(appDataFolder());
    PartFile::removeAbandoned(appDataFolder());
    m_work = std::make_unique<PartFile::WorkFolder>(appDataFolder());
    if (m_work->path().isEmpty()) {
        fail(tr("The authoring file cannot be written: %1").arg(appDataFolder()));
        m_work.reset();
        return false;
    }
    // dvdauthor reads names with line breaks, tabs or a trailing '|' its own
    // way: it is handed a link with a plain name instead.
    const QString title = m_work->filePath(QStringLiteral("title.mpg"));
    if (!QFile::link(QFileInfo(source).absoluteFilePath(), title)) {
        fail(tr("The authoring file cannot be written: %1").arg(title));
        m_work.reset();
        return false;
    }
    // A wide picture is authored as such, or players would show it squeezed.
    const AVCodecParameters* video = input.videoStream()->codecpar;
    const AVRational sar = video->sample_aspect_ratio.num > 0 ? video->sample_aspect_ratio : AVRational{1, 1};
    const bool wide = video->width * av_q2d(sar) / video->height > 1.6;
    if (!DvdAuthoringFiles::writeDvdXml(xmlPath(), title, &error, wide)) {
        fail(tr("The authoring file cannot be written: %1").arg(error));
        m_work.reset();
        return false;
    }
    m_creator.SetExePath(m_work->path(), m_sourceSizeMB);
    m_burner.SetBurnPath(m_work->path());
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
    if (!m_prepared || !m_work)
        return;
    m_burnDone.store(0);
    m_burnResult.store(Running);
    const QString folder = m_work->filePath(QStringLiteral("dvd"));
    const bool authored = m_creator.CreateDVDFile(xmlPath(), folder);
    if (m_cancel.load()) {
        finish(Cancelled);
        return;
    }
    if (!authored) {
        finish(Failed, m_creator.lastError());
        return;
    }
    m_burning.store(true);
    const int burnt = m_target.isImage() ? m_burner.CreateImage(folder, m_label, m_target.imageFile)
                                         : m_burner.StartBurning(folder, m_label, m_target.drive);
    m_burning.store(false);
    if (burnt == 1)
        m_writtenImage = m_burner.writtenImage();
    // A stop that came after the last step had finished changes nothing.
    if (burnt != 1 && !m_cancel.load())
        finish(Failed, m_burner.lastError());
    else
        finish(burnt == 1 ? Succeeded : Cancelled);
    qDebug("burn result = [%d]", m_burnResult.load());
}

QString DiscBurnJob::xmlPath() const
{
    return m_work->filePath(QStringLiteral("dvd.xml"));
}

void DiscBurnJob::finish(Result result, const QString& reason)
{
    // The authored folder is only a step on the way to the disc.
    m_work.reset();
    if (result == Failed) {
        fail(reason);
        return;
    }
    m_burnResult.store(result);
    m_burnDone.store(1);
}

void DiscBurnJob::cancel()
{
    m_cancel.store(true);
    m_creator.Stop();
    m_burner.Stop();
}
