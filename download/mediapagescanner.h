#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// Finds the media a web page refers to: <video> and <source> elements, the
// page's video meta tags, and media addresses written anywhere in the page or
// its scripts (players often keep them in configuration objects).
namespace MediaPageScanner {

struct PageScan
{
    QString title;
    QList<QUrl> media;      // in page order, without repeats
    QList<QUrl> scripts;    // external scripts worth reading
};

PageScan scanPage(const QByteArray& html, const QUrl& pageUrl);
QList<QUrl> scanScript(const QByteArray& text, const QUrl& baseUrl);

} // namespace MediaPageScanner
