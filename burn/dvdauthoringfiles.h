#pragma once

#include <QByteArray>
#include <QString>

// The files disc authoring works on: the control file dvd.xml naming the
// source and the folder "dvd" the DVD-Video structure is written into, both
// in the program's data folder.
namespace DvdAuthoringFiles {

QString dvdXmlPath();
QString authoringFolder();

// The control file for one source: one title set with one title holding the
// file, and an empty menu section.
QByteArray dvdXmlText(const QString& sourcePath);
// Replaces any earlier file.
bool writeDvdXml(const QString& xmlPath, const QString& sourcePath, QString* error);

// Deletes everything inside the folder (hidden entries too) and creates it
// when missing. Symbolic links are removed, never followed; a link standing
// in place of the folder itself is replaced by a real folder.
bool emptyFolder(const QString& folder, QString* error);

// What a disc's volume id can hold: at most 32 printable ASCII characters;
// anything else becomes '_'. An empty label gives "DVD_VIDEO".
QString volumeLabel(const QString& typed);

} // namespace DvdAuthoringFiles
