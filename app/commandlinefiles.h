#pragma once

#include <QString>
#include <QStringList>

// The files named on the program's command line ("quillbeam a.mp4 'b c.mkv'",
// or what a file manager's "Open With" passes), as absolute paths.
class CommandLineFiles
{
public:
    // arguments: the command line without the program name, after Qt took its
    // own options out. Relative paths are resolved against workingFolder;
    // file:// addresses become their local paths. Anything before "--" that
    // starts with "-" is an option, not a file.
    static QStringList fromArguments(const QStringList& arguments, const QString& workingFolder);
};
