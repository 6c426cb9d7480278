#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Names of captured files. Whatever a page or a server suggests, the saved
// file stays inside the download folder, never replaces a file there, and has
// a name every file system takes.
namespace DownloadFileName {

const int MaxBytes = 200;

// `suggested` cleaned of path separators, "..", control characters and
// leading dots, cut to fit MaxBytes (UTF-8) together with ".extension";
// "video" when nothing usable is left.
QString sanitize(const QString& suggested, const QString& extension);

// The file name a Content-Disposition header suggests (filename* or filename).
QString fromContentDisposition(const QByteArray& header);
// The last path segment of an address without its ending ("clip" for .../clip.mp4?x=1).
QString fromUrl(const QUrl& url);

// Moves the finished temporary file to `folder`/`fileName`, adding a counter
// while a file of that name exists; never overwrites. Returns the final path,
// empty when the move failed.
QString moveIntoFolder(const QString& tempPath, const QString& folder, const QString& fileName);

} // namespace DownloadFileName
