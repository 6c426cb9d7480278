#pragma once

#include <QString>

// Where the read-only data the program ships with lives: beside the program
// in a build tree, or in the installation's share folder
// (<prefix>/bin/quillbeam reads <prefix>/share/quillbeam).
class ProgramFolders
{
public:
    static QString dataFolder();
    static QString dataPath(const QString& relative);

    // The folder that holds the data for a program in programFolder; exposed
    // so the choice can be checked without moving the program.
    static QString dataFolderFor(const QString& programFolder);
};
