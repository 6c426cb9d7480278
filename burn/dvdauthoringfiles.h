#pragma once

#include <QByteArray>
#include <QString>

// The files disc authoring works on: the control file dvd.xml naming the
// source, and the disc's volume label.
namespace DvdAuthoringFiles {

// The control file for one source: one title set with one title holding the
// file, and an empty menu section. A `wide` source's title is marked 16:9.
QByteArray dvdXmlText(const QString& sourcePath, bool wide = false);
// Replaces any earlier file.
bool writeDvdXml(const QString& xmlPath, const QString& sourcePath, QString* error, bool wide = false);

// What a disc's volume id can hold: at most 32 printable ASCII characters;
// anything else becomes '_', and so does a leading '-' (the tools would read
// the label as an option). An empty label gives "DVD_VIDEO".
QString volumeLabel(const QString& typed);

} // namespace DvdAuthoringFiles
