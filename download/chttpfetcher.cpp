/*
 * Fetches one URL at a time, blocking, over its own QNetworkAccessManager, either into memory with
 * a size cap, as headers only, or into a file checked by TransferGuard. run() spins a local
 * QEventLoop: the metaDataChanged and readyRead handlers judge the first non-redirect status and
 * decide whether to go on, readyRead stores the chunks and enforces the limits, and a 50 ms timer
 * aborts once the shared stop flag rises. After the loop, the bytes still buffered and the reply's
 * error are turned into the Response. Before each request the cookies from the provider are copied
 * into the manager's jar.
 */
#include "download/chttpfetcher.h"

#include "download/mediaaddress.h"
#include "download/transferguard.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

CHttpFetcher::CHttpFetcher(const std::atomic<bool>& stop, const QByteArray& userAgent,
                           std::function<QList<QNetworkCookie>()> cookies)
    : m_stop(stop), m_userAgent(userAgent), m_cookies(std::move(cookies)),
      m_network(std::make_unique<QNetworkAccessManager>())
{
}

CHttpFetcher::~CHttpFetcher() = default;

CHttpFetcher::Response CHttpFetcher::fetch(const QUrl& url, const QUrl& referrer, qint64 maxBytes)
{
    return run(url, referrer, Mode::Body, maxBytes, {}, {});
}

CHttpFetcher::Response CHttpFetcher::headers(const QUrl& url, const QUrl& referrer)
{
    return run(url, referrer, Mode::Headers, 0, {}, {});
}

CHttpFetcher::Response CHttpFetcher::download(const QUrl& url, const QUrl& referrer, const QString& path,
                                              const std::function<void(qint64, qint64)>& progress)
{
    return run(url, referrer, Mode::File, 0, path, progress);
}

void CHttpFetcher::refreshCookies()
{
    if (!m_cookies)
        return;
    QNetworkCookieJar* jar = m_network->cookieJar();
    // This runs before every request, so changes made by the provider reach the jar; a cookie with
    // the same identity replaces the one stored.
    for (const QNetworkCookie& cookie : m_cookies())
        jar->insertCookie(cookie);
}

QByteArray CHttpFetcher::cookieHeader(const QUrl& url)
{
    refreshCookies();
    QByteArray header;
    // Joined as "a=1; b=2"; the result is empty when no cookie matches the URL.
    for (const QNetworkCookie& cookie : m_network->cookieJar()->cookiesForUrl(url)) {
        if (!header.isEmpty())
            header += "; ";
        header += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    }
    return header;
}

QNetworkRequest CHttpFetcher::makeRequest(const QUrl& url, const QUrl& referrer)
{
    refreshCookies();
    QNetworkRequest request(url);
    // Redirects are followed, up to MaxRedirects, except from a secure to an insecure address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(TimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    if (referrer.isValid())
        request.setRawHeader("Referer", referrer.toEncoded());
    return request;
}

namespace {

QString writeError(const QFile& file)
{
    // ResourceError is reported with the guard's disk-full message.
    if (file.error() == QFileDevice::ResourceError)
        return TransferGuard::diskFullMessage();
    return QStringLiteral("cannot write [%1]: %2").arg(file.fileName(), file.errorString());
}

bool isCompressed(const QNetworkReply* reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    // "identity" means no encoding.
    return !encoding.isEmpty() && encoding != "identity";
}

// `limit`: the size it was stopped at; 0 when the network layer stopped it.
QString expandsMessage(qint64 limit)
{
    if (limit > 0)
        return QStringLiteral("the server's compressed answer expands beyond %1 bytes, so it was stopped")
            .arg(limit);
    return QStringLiteral("the server's compressed answer expands without bound, so it was stopped");
}

// Why no answer came, in plain words.
QString networkReason(const QNetworkReply* reply)
{
    // The network layer stops a body that inflates far beyond what was sent;
    // it reports that as a generic protocol fault.
    if (isCompressed(reply) && (reply->error() == QNetworkReply::ProtocolFailure ||
                                reply->error() == QNetworkReply::UnknownContentError ||
                                reply->error() == QNetworkReply::UnknownNetworkError))
        return expandsMessage(0);
    switch (reply->error()) {
    case QNetworkReply::NoError:
        return QStringLiteral("the server sent no answer");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("the server refused the connection");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("no server of that name was found (%1)").arg(reply->url().host());
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("the server closed the connection");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("the secure connection failed: %1").arg(reply->errorString());
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        // Only the transfer timeout cancels without the stop flag or a refusal.
        return QStringLiteral("the server stopped answering (nothing for %1 s)")
            .arg(CHttpFetcher::TimeoutMs / 1000);
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("too many redirections");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("redirected from a secure to an insecure address");
    default:
        break;
    }
    // Other errors fall back to the HTTP status, e.g. "the server answered 404 Not Found".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status > 0)
        return QStringLiteral("the server answered %1 %2")
            .arg(status)
            .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    return reply->errorString();
}

} // namespace

CHttpFetcher::Response CHttpFetcher::run(const QUrl& url, const QUrl& referrer, Mode mode, qint64 maxBytes,
                                         const QString& path, const std::function<void(qint64, qint64)>& progress)
{
    Response response;
    response.finalUrl = url;
    // Checked before the file is created, so a stopped fetch leaves an existing file untouched.
    if (m_stop.load()) {
        response.stopped = true;
        return response;
    }
    QFile file(path);
    // Truncate empties an existing file before the request is sent, even if the request fails
    // later.
    if (mode == Mode::File && !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        response.error = QStringLiteral("cannot write [%1]: %2").arg(path, file.errorString());
        return response;
    }

    QNetworkReply* reply = m_network->get(makeRequest(url, referrer));
    QEventLoop loop;
    bool headersRead = false;
    bool refused = false;
    qint64 received = 0;
    // An empty path outside File mode.
    TransferGuard guard(mode == Mode::File ? path : QString());
    QString guardError;

    // The answer's headers decide whether the body is wanted at all.
    auto readHeaders = [&]() -> bool {
        if (headersRead)
            return !refused;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // readHeaders() runs again for the headers of the final reply.
        if (status >= 300 && status < 400)
            return true; // a redirect that is being followed
        if (status == 0)
            return true; // no answer yet, or none at all: the reply's error says why
        headersRead = true;
        response.status = status;
        response.finalUrl = reply->url();
        response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        response.contentDisposition = reply->rawHeader("Content-Disposition");
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        response.contentLength = length.isValid() ? length.toLongLong() : -1;
        // Checked in this order: a status outside 2xx, then a text type in File mode, then the
        // declared size in Body mode, then disk room in File mode; with maxBytes 1000, a
        // Content-Length of 5000 gives "too large (5000 bytes)", while an unknown length (-1)
        // passes.
        if (status < 200 || status >= 300) {
            response.error = QStringLiteral("the server answered %1").arg(status);
            refused = true;
        } else if (mode == Mode::File && MediaAddress::isTextContentType(response.contentType)) {
            response.error = QStringLiteral("not media but [%1]").arg(QString::fromLatin1(response.contentType));
            refused = true;
        } else if (mode == Mode::Body && response.contentLength > maxBytes) {
            response.error = QStringLiteral("too large (%1 bytes)").arg(response.contentLength);
            refused = true;
        } else if (mode == Mode::File && !guard.fits(response.contentLength, &guardError)) {
            response.error = guardError;
            refused = true;
        }
        if (refused || mode == Mode::Headers) {
            // In Headers mode a 2xx answer that passed the checks counts as success, and the body
            // is never read.
            response.ok = !refused && mode == Mode::Headers;
            // Not from inside the reply's own signal: it may still be reporting an error.
            QTimer::singleShot(0, reply, &QNetworkReply::abort);
            return false;
        }
        return true;
    };

    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] { readHeaders(); });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (!readHeaders())
            return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (mode == Mode::Body) {
            response.body += chunk;
            // The real size is checked too, because the length may be missing or the body may
            // expand after decompression; a compressed body gets the expansion message.
            if (response.body.size() > maxBytes) {
                response.error = isCompressed(reply)
                                     ? expandsMessage(maxBytes)
                                     : QStringLiteral("too large (more than %1 bytes)").arg(maxBytes);
                refused = true;
                reply->abort();
            }
        } else if (mode == Mode::File) {
            if (file.write(chunk) != chunk.size()) {
                response.error = writeError(file);
                refused = true;
                reply->abort();
                return;
            }
            if (progress)
                progress(received, response.contentLength);
        }
        // The guard checks the running total after every chunk.
        if (!refused && !guard.check(received, &guardError)) {
            response.error = guardError;
            refused = true;
            reply->abort();
        }
    });
    // An abort also ends in finished, so every path quits the loop.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The stop flag is raised from another thread; look at it often.
    QTimer stopPoll;
    QObject::connect(&stopPoll, &QTimer::timeout, &loop, [&] {
        if (m_stop.load() && reply->isRunning())
            reply->abort();
    });
    stopPoll.start(50);
    // A reply that has already finished would never emit finished again, and exec() would not
    // return.
    if (reply->isRunning())
        loop.exec();
    stopPoll.stop();

    // Bytes still buffered after finished are read here; readHeaders() runs again in case no
    // signal did.
    if (!refused && reply->isOpen()) {
        readHeaders();
        if (!refused) {
            const QByteArray rest = reply->readAll();
            received += rest.size();
            if (mode == Mode::Body)
                response.body += rest;
            else if (mode == Mode::File && file.write(rest) != rest.size()) {
                response.error = writeError(file);
                refused = true;
            }
        }
    }
    // A stop outranks every other outcome, even a complete transfer.
    if (m_stop.load()) {
        response.stopped = true;
        response.ok = false;
        response.error = QStringLiteral("stopped");
    } else if (!refused && mode != Mode::Headers) {
        if (reply->error() != QNetworkReply::NoError) {
            if (response.error.isEmpty())
                response.error = networkReason(reply);
        } else if (response.status >= 200 && response.status < 300) {
            // With a known length, File mode needs the exact byte count; Content-Length 1000 with
            // 800 received gives "incomplete: 800 of 1000 bytes", while Body mode has already
            // enforced its cap.
            response.ok = mode == Mode::Body || response.contentLength < 0 || received == response.contentLength;
            if (!response.ok)
                response.error =
                    QStringLiteral("incomplete: %1 of %2 bytes").arg(received).arg(response.contentLength);
        } else if (response.error.isEmpty()) {
            response.error = networkReason(reply);
        }
    } else if (mode == Mode::Headers && !headersRead && response.error.isEmpty()) {
        response.error = networkReason(reply);
    }
    if (mode == Mode::File) {
        // A full disk may only show when the last buffered bytes go out.
        if (!file.flush() && response.ok) {
            response.ok = false;
            response.error = writeError(file);
        }
        file.close();
    }
    // Deleting the reply also cancels a singleShot abort still pending for it.
    delete reply;
    if (!response.ok)
        qDebug("fetch failed = [%s] for [%s]", qPrintable(response.error), qPrintable(url.toString()));
    return response;
}
