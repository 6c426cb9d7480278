#pragma once

#include <QString>

// A new file is written under a short hidden name beside its target and takes
// the target's name only once complete, so a stopped or failed run never
// leaves half a file under the name the user asked for. The writer's process
// id in the hidden name lets a later run tell an abandoned file from one still
// being written.
namespace PartFile {

extern const QString Prefix;   // ".quillbeam-"
extern const QString Suffix;   // ".part"

// "<folder of outputPath>/.quillbeam-<pid>-<random>.part"; of fixed length, so
// any name that fits the folder can be written.
QString pathFor(const QString& outputPath);

// Puts the finished part in place without replacing anything: when a file
// appeared under outputPath meanwhile, the next free "name(n).ext" is taken.
// True with the path really written; false with the reason.
bool place(const QString& partPath, const QString& outputPath, QString* writtenPath, QString* error);

// Removes the parts in `folder` (files, or work folders named like them)
// whose writer is no longer running.
void removeAbandoned(const QString& folder);

// A private folder named like a part inside `folder`, for work that needs
// several files; removed with everything in it when the object goes, and by
// removeAbandoned when the process died first. path() is empty when it
// could not be made.
class WorkFolder
{
public:
    explicit WorkFolder(const QString& folder);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }

private:
    QString m_path;
};

} // namespace PartFile
