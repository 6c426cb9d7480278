#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <atomic>

// Finds the media a web page refers to: <video> and <source> elements, the
// page's video meta tags, and media addresses written anywhere in the page or
// its scripts (players often keep them in configuration objects).
//
// Pages are hostile input: every scan reads each character a bounded number
// of times, keeps a bounded number of addresses, and ends early (with what it
// found so far) once `stop` is raised.
namespace MediaPageScanner {

struct PageScan
{
    QString title;
    QList<QUrl> media;      // in page order, without repeats
    QList<QUrl> scripts;    // external scripts worth reading
};

// Addresses kept per list; longer addresses are ignored.
const int MaxAddresses = 256;
const int MaxAddressLength = 8192;
// A title is only ever a file name; the rest of a longer one is dropped.
const int MaxTitleLength = 1024;

PageScan scanPage(const QByteArray& html, const QUrl& pageUrl, const std::atomic<bool>* stop = nullptr);
QList<QUrl> scanScript(const QByteArray& text, const QUrl& baseUrl, const std::atomic<bool>* stop = nullptr);

} // namespace MediaPageScanner
