/*
 * Finds the video behind a web address and saves it into a folder, returning Saved, Failed or
 * Stopped. ListenCapture resets the counters and removes parts a dead run left. It tries the
 * yt-dlp runner when enabled and installed, and falls back to sniffing only when that fails
 * without a stop. Sniffing gathers addresses from the page's headers, body and scripts, plus those
 * a browser view reported, then ranks them and passes each to saveCandidate until one is saved.
 * Other threads read the progress atomics and raise m_stop while this thread works, and m_mutex
 * guards the observed addresses and cookies they add.
 */
#include "download/csniffermanager.h"

#include "download/chttpfetcher.h"
#include "download/cstreamremuxer.h"
#include "download/cytdlprunner.h"
#include "download/downloadfilename.h"
#include "download/hlsplaylist.h"
#include "download/mediaaddress.h"
#include "download/mediafilecheck.h"
#include "download/mediapagescanner.h"
#include "engine/partfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>

using MediaAddress::Kind;

struct CSnifferManager::Candidate
{
    QUrl url;
    Kind kind = Kind::None;
    // -1 means the server announced no length; the descending sort in rankCandidates puts such
    // files after every file whose size is known.
    qint64 size = -1;
    QUrl referrer;
    QString suggestedName; // from the server's Content-Disposition
};

namespace {

// Why an HLS playlist can never lead to media, read before the stream reader
// would wait for its timeout on it; empty when it may (or cannot be told).
QString playlistFault(CHttpFetcher& fetcher, const QUrl& url, const QUrl& referrer)
{
    // Every playlist read is capped like a page. A master that cannot be read, or a playlist that
    // is not a master, yields no fault, so the stream reader still gets its try.
    const int maxBytes = CSnifferManager::MaxPageBytes;
    const CHttpFetcher::Response master = fetcher.fetch(url, referrer, maxBytes);
    if (!master.ok)
        return {};
    const HlsPlaylist::Summary summary = HlsPlaylist::inspect(master.body, master.finalUrl);
    if (!summary.isMaster)
        return {};
    // Variants that point back at the master, by its requested or its redirected address, are left
    // out, since following them would only loop.
    QList<QUrl> others;
    for (const QUrl& variant : summary.variants) {
        if (variant != master.finalUrl && variant != url)
            others.append(variant);
    }
    if (others.isEmpty())
        return summary.variants.isEmpty() ? QStringLiteral("the playlist names no stream")
                                          : QStringLiteral("the playlist names only itself, never a stream");
    // A variant is a list of segments; one that is a master again leads nowhere.
    const int maxLooked = 4;
    // Only the first four variants are read. Any one that fails to load or turns out to hold
    // segments ends the check with no fault. A list with more than four others also gets no fault,
    // because the unread ones might hold segments. Example: three others that are all masters
    // again give the last message.
    for (const QUrl& variant : others.mid(0, maxLooked)) {
        const CHttpFetcher::Response text = fetcher.fetch(variant, referrer, maxBytes);
        if (!text.ok || !HlsPlaylist::inspect(text.body, text.finalUrl).isMaster)
            return {};
    }
    if (others.size() > maxLooked)
        return {};
    return QStringLiteral("the playlist names only other playlists, never a stream");
}

// Hidden while incomplete, so neither the user nor a file list takes it for a
// video; named like the conversion's parts, so those of a run that died are
// removed the same way.
QString tempPattern(const QString& folder)
{
    // QTemporaryFile replaces the X's with random characters, so parallel parts in the same folder
    // get distinct names; the process id is part of the name.
    return folder + QLatin1Char('/') + PartFile::Prefix +
           QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX") + PartFile::Suffix;
}

} // namespace

CSnifferManager::CSnifferManager() : m_userAgent(defaultUserAgent()) {}

CSnifferManager::~CSnifferManager() = default;

QByteArray CSnifferManager::defaultUserAgent()
{
    return QByteArrayLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                             "Chrome/108.0.0.0 Safari/537.36");
}

void CSnifferManager::GetDownPrg(double& percent) const
{
    // Read without a lock; the capture thread stores into the same atomic as the transfer
    // proceeds.
    percent = m_progress.load();
}

void CSnifferManager::StopListen()
{
    // Only ever raised here. ListenCapture does not lower it, so a stop raised before a capture
    // starts still applies to it.
    m_stop.store(true);
}

void CSnifferManager::AddMediaAddress(const QUrl& url)
{
    QMutexLocker lock(&m_mutex);
    // A page requesting media in a loop must not grow the list without end.
    if (m_observed.size() >= MediaPageScanner::MaxAddresses || m_observedSet.contains(url))
        return;
    m_observedSet.insert(url);
    m_observed.append(url);
}

void CSnifferManager::AddCookie(const QNetworkCookie& cookie)
{
    QMutexLocker lock(&m_mutex);
    // Cookies beyond MaxCookies are dropped without notice, and duplicates are not filtered.
    if (m_cookies.size() < MaxCookies)
        m_cookies.append(cookie);
}

QList<QUrl> CSnifferManager::observedAddresses() const
{
    QMutexLocker lock(&m_mutex);
    // Returned by value, so callers iterate without holding the lock while other threads keep
    // adding.
    return m_observed;
}

QList<QNetworkCookie> CSnifferManager::cookies() const
{
    QMutexLocker lock(&m_mutex);
    return m_cookies;
}

int CSnifferManager::fail(const QString& reason)
{
    // The reason is kept even when the result is Stopped, so lastError still tells what was
    // running when the stop came.
    m_lastError = reason;
    if (m_stop.load()) {
        qDebug("capture stopped = [%s]", qPrintable(reason));
        return Stopped;
    }
    qDebug("capture failed = [%s]", qPrintable(reason));
    return Failed;
}

int CSnifferManager::ListenCapture(const QString& address, const QString& folder, QString* savedPath)
{
    // Clears the outputs of any previous capture first; m_stop is left as it is.
    savedPath->clear();
    m_lastError.clear();
    m_progress.store(0.0);
    m_received.store(0);
    const QUrl page = MediaAddress::normalize(address);
    if (!page.isValid())
        return fail(QStringLiteral("not a web address: %1").arg(address));
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("the download folder [%1] does not exist").arg(folder));
    const QString root = QDir(folder).absolutePath();
    qDebug("capture started = [%s] into [%s]", qPrintable(page.toString()), qPrintable(root));
    // Leftover parts from earlier runs are removed before this run creates new ones in the same
    // folder.
    PartFile::removeAbandoned(root);

    if (m_useYtDlp && !CYtDlpRunner::program().isEmpty()) {
        const int result = captureWithYtDlp(page, root, savedPath);
        // A save or a stop ends the capture. Only a plain failure falls through to sniffing, with
        // progress reset so the bar restarts from zero.
        if (result != Failed || m_stop.load())
            return result;
        m_progress.store(0.0);
    }
    return captureBySniffing(page, root, savedPath);
}

int CSnifferManager::captureWithYtDlp(const QUrl& page, const QString& folder, QString* savedPath)
{
    PartFile::WorkFolder work(folder);
    if (work.path().isEmpty())
        return fail(QStringLiteral("cannot create a work folder in [%1]").arg(folder));
    CYtDlpRunner runner(m_stop, m_progress);
    QString file;
    QString error;
    if (!runner.run(page, work.path(), m_userAgent, &file, &error))
        return fail(error);
    const QFileInfo info(file);
    // The file's content decides the extension, with the suffix as a hint; an empty result means
    // it is not media.
    const QString extension = mediaFileExtension(file, info.suffix());
    if (extension.isEmpty())
        return fail(QStringLiteral("yt-dlp saved something that is not media"));
    *savedPath = DownloadFileName::moveIntoFolder(
        file, folder,
        DownloadFileName::sanitize(CYtDlpRunner::titleFromFileName(info.completeBaseName()), extension));
    // An empty path from moveIntoFolder means the move failed.
    return savedPath->isEmpty() ? fail(QStringLiteral("cannot move the file into [%1]").arg(folder)) : Saved;
}

int CSnifferManager::captureBySniffing(const QUrl& page, const QString& folder, QString* savedPath)
{
    // The cookie source takes the mutex on each call, so cookies the browser view adds during the
    // capture can reach later requests.
    CHttpFetcher fetcher(m_stop, m_userAgent, [this] { return cookies(); });
    QList<QUrl> found;
    QSet<QUrl> foundSet;
    // Keeps only the first sighting of each address, in order: direct media, then page finds, then
    // script finds, then observed requests.
    const auto addFound = [&](const QUrl& url) {
        if (!foundSet.contains(url)) {
            foundSet.insert(url);
            found.append(url);
        }
    };
    QString title;
    QString pageError;

    // Headers come first, so a direct media address is recognized without downloading it as a
    // page.
    const CHttpFetcher::Response head = fetcher.headers(page, {});
    if (head.stopped)
        return fail(QStringLiteral("stopped"));
    QUrl pageUrl = head.finalUrl;
    // A failed page is remembered, not fatal, because observed requests may still give media.
    // Otherwise the address counts as media when the answer's type says so, or when its path looks
    // like media and the answer is not text.
    if (!head.ok) {
        pageError = QStringLiteral("page [%1]: %2").arg(page.toString(), head.error);
    } else if (MediaAddress::kindOfContentType(head.contentType) != Kind::None ||
               (MediaAddress::kindOf(pageUrl) != Kind::None &&
                !MediaAddress::isTextContentType(head.contentType))) {
        addFound(pageUrl); // the address is the media itself
    } else {
        const CHttpFetcher::Response body = fetcher.fetch(pageUrl, {}, MaxPageBytes);
        if (body.stopped)
            return fail(QStringLiteral("stopped"));
        if (!body.ok) {
            pageError = QStringLiteral("page [%1]: %2").arg(page.toString(), body.error);
        } else if (body.body.startsWith("#EXTM3U")) {
            addFound(pageUrl);
        } else {
            const MediaPageScanner::PageScan scan =
                MediaPageScanner::scanPage(body.body, body.finalUrl, &m_stop);
            // scanPage polls the stop flag, so a stop during a long scan is reported here rather
            // than passed off as an empty result.
            if (m_stop.load())
                return fail(QStringLiteral("stopped"));
            title = scan.title;
            for (const QUrl& url : scan.media)
                addFound(url);
            // At most MaxScripts scripts are fetched, each capped at 4 MiB and sent with the page
            // as referrer; a script that fails is skipped.
            for (const QUrl& script : scan.scripts.mid(0, MaxScripts)) {
                const CHttpFetcher::Response code = fetcher.fetch(script, pageUrl, 4 * 1024 * 1024);
                if (code.stopped)
                    return fail(QStringLiteral("stopped"));
                if (!code.ok)
                    continue;
                for (const QUrl& url : MediaPageScanner::scanScript(code.body, code.finalUrl, &m_stop))
                    addFound(url);
            }
        }
    }

    // Players that build their source in script only show it by requesting it.
    if (found.isEmpty() && pageError.isEmpty() && m_observeMs > 0) {
        // Polls in 50 ms steps until a request is reported, the time runs out or a stop comes;
        // 5000 ms gives at most about 100 checks. This is skipped when the page itself failed.
        const QDeadlineTimer deadline(m_observeMs);
        while (observedAddresses().isEmpty() && !deadline.hasExpired() && !m_stop.load())
            QThread::msleep(50);
    }
    // Observed addresses are merged even when the page already named media, after those, so among
    // equal-sized files they rank last.
    for (const QUrl& url : observedAddresses())
        addFound(url);
    if (m_stop.load())
        return fail(QStringLiteral("stopped"));
    if (found.isEmpty())
        return fail(pageError.isEmpty() ? QStringLiteral("no media found on [%1]").arg(page.toString())
                                        : pageError);

    // Candidates are tried in rank order. A save or a stop ends the loop, and a failure resets
    // progress for the next candidate.
    const QList<Candidate> candidates = rankCandidates(fetcher, found, pageUrl);
    for (const Candidate& candidate : candidates) {
        const int result = saveCandidate(fetcher, candidate, folder, title, savedPath);
        if (result != Failed || m_stop.load())
            return result;
        m_progress.store(0.0);
    }
    // m_lastError holds the last candidate's failure, which says more than the generic message.
    return fail(m_lastError.isEmpty()
                    ? QStringLiteral("no media could be saved from [%1]").arg(page.toString())
                    : m_lastError);
}

QList<CSnifferManager::Candidate>
CSnifferManager::rankCandidates(CHttpFetcher& fetcher, const QList<QUrl>& urls, const QUrl& referrer)
{
    QList<Candidate> streams;
    QList<Candidate> files;
    // Only the first MaxCandidates addresses, in the order found, are considered.
    for (const QUrl& url : urls.mid(0, MaxCandidates)) {
        Candidate candidate;
        candidate.url = url;
        candidate.referrer = referrer;
        candidate.kind = MediaAddress::kindOf(url);
        // Streams recognized by address skip the header request; they have no comparable size and
        // keep their found order.
        if (candidate.kind == Kind::Hls || candidate.kind == Kind::Dash) {
            streams.append(candidate);
            continue;
        }
        // Files are compared by size; the answer's type also weeds out pages.
        const CHttpFetcher::Response head = fetcher.headers(url, referrer);
        // A stop ends ranking with what has been gathered so far; the first save attempt then
        // fails, and fail reports Stopped.
        if (head.stopped)
            break;
        // Unreachable addresses and text answers (pages, error pages) are dropped entirely.
        if (!head.ok || MediaAddress::isTextContentType(head.contentType))
            continue;
        const Kind byType = MediaAddress::kindOfContentType(head.contentType);
        if (byType == Kind::Hls || byType == Kind::Dash) {
            candidate.kind = byType;
            streams.append(candidate);
            continue;
        }
        // Anything else that is not text counts as a plain file, keeping the announced length and
        // suggested name for later.
        candidate.kind = Kind::Progressive;
        candidate.size = head.contentLength;
        candidate.suggestedName = DownloadFileName::fromContentDisposition(head.contentDisposition);
        files.append(candidate);
    }
    // The sort is stable, so equal sizes keep their found order. Example: sizes 5 MB, -1 and 20 MB
    // end up as 20 MB, 5 MB, -1.
    std::stable_sort(files.begin(), files.end(),
                     [](const Candidate& a, const Candidate& b) { return a.size > b.size; });
    // An adaptive stream carries the best variant of the video, so it goes first.
    return streams + files;
}

int CSnifferManager::saveCandidate(CHttpFetcher& fetcher, const Candidate& candidate, const QString& folder,
                                   const QString& title, QString* savedPath)
{
    // The file is opened and closed only to reserve a unique name, since the fetcher or remuxer
    // writes to it by path. QTemporaryFile's auto-removal deletes the part on every early return
    // below.
    QTemporaryFile temp(tempPattern(folder));
    if (!temp.open())
        return fail(QStringLiteral("cannot write in [%1]: %2").arg(folder, temp.errorString()));
    temp.close();
    const QString tempPath = temp.fileName();
    QString extension;
    QString suggested = candidate.suggestedName;

    if (candidate.kind == Kind::Progressive) {
        const CHttpFetcher::Response response = fetcher.download(
            candidate.url, candidate.referrer, tempPath, [this](qint64 received, qint64 total) {
                m_received.store(received);
                if (total > 0)
                    m_progress.store(qBound(0.0, received * 100.0 / total, 100.0));
            });
        if (!response.ok)
            return fail(QStringLiteral("[%1]: %2").arg(candidate.url.toString(), response.error));
        // The name announced at the header step wins; the download answer's own name is used only
        // when that one was empty.
        if (suggested.isEmpty())
            suggested = DownloadFileName::fromContentDisposition(response.contentDisposition);
        // This extension is provisional, taken from the suggested name or else the address path;
        // the content check below has the last word.
        extension = QFileInfo(suggested.isEmpty() ? candidate.url.path() : suggested).suffix();
    } else {
        if (candidate.kind == Kind::Hls) {
            // Dead-end playlists fail fast here instead of waiting out the remuxer's timeout.
            const QString fault = playlistFault(fetcher, candidate.url, candidate.referrer);
            if (m_stop.load())
                return fail(QStringLiteral("stopped"));
            if (!fault.isEmpty())
                return fail(QStringLiteral("[%1]: %2").arg(candidate.url.toString(), fault));
        }
        CStreamRemuxer remuxer(m_stop, m_progress);
        CStreamRemuxer::Request request;
        request.url = candidate.url.toString(QUrl::FullyEncoded);
        request.userAgent = m_userAgent;
        request.referrer = candidate.referrer.toEncoded();
        // The remuxer makes its own connections, so the referrer and cookies are passed to it as
        // header values.
        request.cookies = fetcher.cookieHeader(candidate.url);
        QString error;
        if (!remuxer.remux(request, tempPath, &extension, &error))
            return fail(QStringLiteral("[%1]: %2").arg(candidate.url.toString(), error));
    }
    // The remuxer's mp4 or mkv choice, or the guessed suffix, is checked against the file's
    // content.
    extension = mediaFileExtension(tempPath, extension);
    if (extension.isEmpty())
        return fail(QStringLiteral("[%1] is not media").arg(candidate.url.toString()));

    // The name is the page title, else the server's suggested name, else one derived from the
    // address.
    QString name = title;
    if (name.isEmpty())
        name = QFileInfo(suggested).completeBaseName();
    if (name.isEmpty())
        name = DownloadFileName::fromUrl(candidate.url);
    *savedPath =
        DownloadFileName::moveIntoFolder(tempPath, folder, DownloadFileName::sanitize(name, extension));
    if (savedPath->isEmpty())
        return fail(QStringLiteral("cannot move the file into [%1]").arg(folder));
    qDebug("capture saved = [%s] from [%s]", qPrintable(*savedPath), qPrintable(candidate.url.toString()));
    // 100 is stored only once the file is in its final place.
    m_progress.store(100.0);
    return Saved;
}
