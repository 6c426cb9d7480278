#pragma once

#include <QString>

// Writes an executable "yt-dlp" into `binDir` that behaves as the real one
// does on a page whose markup holds a <video> (its "html5" extractor): one
// video titled after the page and numbered, "Sunset (1)". It honours -o with
// yt-dlp's field syntax ("%%", "%(title).150B", "%(extractor)s", unknown
// fields as "NA") and "--", reports progress as yt-dlp does, and saves a copy
// of `clip`, creating folders the template names. With STANDIN_HANG set to
// a file name it starts a child of its own, writes the child's pid there and
// hangs.
namespace StandInYtDlp {

QString write(const QString& binDir, const QString& clip);

} // namespace StandInYtDlp
