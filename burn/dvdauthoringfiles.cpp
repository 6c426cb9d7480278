#include "burn/dvdauthoringfiles.h"

#include "util/appdatafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <tinyxml2.h>

#include <cstring>

namespace DvdAuthoringFiles {

namespace {

// dvdauthor's own examples write empty elements as "<vmgm />"; the printer
// writes "<vmgm/>", so the closing is widened here.
class SpacedPrinter : public tinyxml2::XMLPrinter
{
protected:
    void Write(const char* data, size_t size) override
    {
        if (size == 2 && std::memcmp(data, "/>", 2) == 0)
            tinyxml2::XMLPrinter::Write(" />", 3);
        else
            tinyxml2::XMLPrinter::Write(data, size);
    }
};

bool emptyInside(const QString& folder, QString* error)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.isDir() && !entry.isSymLink()) {
            if (!emptyInside(path, error))
                return false;
            if (!QDir().rmdir(path)) {
                *error = QStringLiteral("cannot remove the folder [%1]").arg(path);
                return false;
            }
        } else if (!QFile::remove(path)) {
            *error = QStringLiteral("cannot remove the file [%1]").arg(path);
            return false;
        }
    }
    return true;
}

} // namespace

QString dvdXmlPath()
{
    return appDataFolder() + QStringLiteral("/dvd.xml");
}

QString authoringFolder()
{
    return appDataFolder() + QStringLiteral("/dvd");
}

QByteArray dvdXmlText(const QString& sourcePath)
{
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("dvdauthor");
    document.InsertEndChild(root);
    root->InsertEndChild(document.NewElement("vmgm"));
    tinyxml2::XMLElement* titleset = document.NewElement("titleset");
    root->InsertEndChild(titleset);
    tinyxml2::XMLElement* titles = document.NewElement("titles");
    titleset->InsertEndChild(titles);
    tinyxml2::XMLElement* pgc = document.NewElement("pgc");
    titles->InsertEndChild(pgc);
    tinyxml2::XMLElement* vob = document.NewElement("vob");
    vob->SetAttribute("file", QFile::encodeName(sourcePath).constData());
    pgc->InsertEndChild(vob);

    SpacedPrinter printer;
    document.Print(&printer);
    return QByteArray(printer.CStr());
}

bool writeDvdXml(const QString& xmlPath, const QString& sourcePath, QString* error)
{
    QDir().mkpath(QFileInfo(xmlPath).absolutePath());
    QFile::remove(xmlPath);
    QSaveFile file(xmlPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(dvdXmlText(sourcePath)) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write [%1]: %2").arg(xmlPath, file.errorString());
        return false;
    }
    return true;
}

bool emptyFolder(const QString& folder, QString* error)
{
    const QFileInfo info(folder);
    if (info.isSymLink() && !QFile::remove(folder)) {
        *error = QStringLiteral("cannot remove the link [%1]").arg(folder);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the folder [%1]").arg(folder);
        return false;
    }
    return emptyInside(folder, error);
}

QString volumeLabel(const QString& typed)
{
    QString label;
    for (const QChar c : typed.trimmed()) {
        if (label.size() == 32)
            break;
        label += (c.unicode() >= 0x20 && c.unicode() < 0x7f) ? c : QLatin1Char('_');
    }
    return label.isEmpty() ? QStringLiteral("DVD_VIDEO") : label;
}

} // namespace DvdAuthoringFiles
