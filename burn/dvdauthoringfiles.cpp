/*
 * Builds dvdauthor's control file with tinyxml2, stores it through QSaveFile so the file appears
 * only on commit, and turns a typed text into a volume label. dvdXmlText makes the text that
 * writeDvdXml saves.
 */
#include "burn/dvdauthoringfiles.h"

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
        // Only a write of exactly the two bytes "/>" is widened; any other chunk passes unchanged.
        if (size == 2 && std::memcmp(data, "/>", 2) == 0)
            tinyxml2::XMLPrinter::Write(" />", 3);
        else
            tinyxml2::XMLPrinter::Write(data, size);
    }
};

} // namespace

QByteArray dvdXmlText(const QString& sourcePath, bool wide)
{
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("dvdauthor");
    document.InsertEndChild(root);
    root->InsertEndChild(document.NewElement("vmgm"));
    tinyxml2::XMLElement* titleset = document.NewElement("titleset");
    root->InsertEndChild(titleset);
    tinyxml2::XMLElement* titles = document.NewElement("titles");
    titleset->InsertEndChild(titles);
    if (wide) {
        tinyxml2::XMLElement* video = document.NewElement("video");
        video->SetAttribute("aspect", "16:9");
        titles->InsertEndChild(video);
    }
    tinyxml2::XMLElement* pgc = document.NewElement("pgc");
    titles->InsertEndChild(pgc);
    tinyxml2::XMLElement* vob = document.NewElement("vob");
    // The path is stored in the local 8-bit file name encoding.
    vob->SetAttribute("file", QFile::encodeName(sourcePath).constData());
    pgc->InsertEndChild(vob);

    SpacedPrinter printer;
    document.Print(&printer);
    return QByteArray(printer.CStr());
}

bool writeDvdXml(const QString& xmlPath, const QString& sourcePath, QString* error, bool wide)
{
    QDir().mkpath(QFileInfo(xmlPath).absolutePath());
    QFile::remove(xmlPath);
    QSaveFile file(xmlPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(dvdXmlText(sourcePath, wide)) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write [%1]: %2").arg(xmlPath, file.errorString());
        return false;
    }
    return true;
}

QString volumeLabel(const QString& typed)
{
    QString label;
    for (const QChar c : typed.trimmed()) {
        // Stops at 32 characters; trimming comes first, so leading and trailing spaces take none
        // of that room.
        if (label.size() == 32)
            break;
        const bool option = label.isEmpty() && c == QLatin1Char('-');
        // Example: "-My Film!" keeps '!' (0x21) but turns the leading '-' into '_', giving "_My
        // Film!"; an accented letter would also become '_'.
        label += (c.unicode() >= 0x20 && c.unicode() < 0x7f && !option) ? c : QLatin1Char('_');
    }
    // A label empty after trimming, such as "   ", gives DVD_VIDEO.
    return label.isEmpty() ? QStringLiteral("DVD_VIDEO") : label;
}

} // namespace DvdAuthoringFiles
