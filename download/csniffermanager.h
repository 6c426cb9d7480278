#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QNetworkCookie>
#include <QSet>
#include <QString>
#include <QUrl>

#include <atomic>

class CHttpFetcher;

// The capture engine: saves the video of a web page into a folder. It asks
// yt-dlp first when that is installed, then reads the page itself: <video>
// and <source> elements, video meta tags, media addresses in the page and its
// scripts, and the media requests the caller saw while the page played.
// The largest file or the highest stream variant wins. Files are written
// under a hidden temporary name and only renamed into place when complete.
//
// ListenCapture blocks its (worker) thread. GetDownPrg, StopListen,
// AddMediaAddress and AddCookie may be called from any other thread meanwhile.
class CSnifferManager
{
public:
    enum Result { Saved = 0, Failed = 1, Stopped = 2 };

    CSnifferManager();
    ~CSnifferManager();
    CSnifferManager(const CSnifferManager&) = delete;
    CSnifferManager& operator=(const CSnifferManager&) = delete;

    // `address` with or without "http://"/"https://"; the saved file's full
    // path goes to *savedPath (empty when nothing was saved).
    int ListenCapture(const QString& address, const QString& folder, QString* savedPath);
    // Progress of the running capture in percent, 0..100.
    void GetDownPrg(double& percent) const;
    // Bytes saved so far by the running transfer; what to show when its
    // length is unknown and the percentage stays 0.
    qint64 receivedBytes() const { return m_received.load(); }
    // Makes a running (or the next) ListenCapture return soon, leaving no file.
    void StopListen();

    // Settings made before ListenCapture starts.
    void SetUserAgent(const QByteArray& userAgent) { m_userAgent = userAgent; }
    // How long to wait for media requests when the page names no media itself.
    void SetObserveTime(int ms) { m_observeMs = ms; }
    void SetUseYtDlp(bool use) { m_useYtDlp = use; }

    // A media address the page requested while it played (from a browser view).
    void AddMediaAddress(const QUrl& url);
    // A cookie the browser view holds for the page; sent with every request.
    void AddCookie(const QNetworkCookie& cookie);

    // Why the last capture saved nothing.
    QString lastError() const { return m_lastError; }

    static QByteArray defaultUserAgent();

    static const int MaxPageBytes = 16 * 1024 * 1024;
    static const int MaxScripts = 24;
    static const int MaxCandidates = 16;
    static const int MaxCookies = 1000;

private:
    struct Candidate;

    int captureWithYtDlp(const QUrl& page, const QString& folder, QString* savedPath);
    int captureBySniffing(const QUrl& page, const QString& folder, QString* savedPath);
    QList<Candidate> rankCandidates(CHttpFetcher& fetcher, const QList<QUrl>& urls, const QUrl& referrer);
    int saveCandidate(CHttpFetcher& fetcher, const Candidate& candidate, const QString& folder,
                      const QString& title, QString* savedPath);
    QList<QUrl> observedAddresses() const;
    QList<QNetworkCookie> cookies() const;
    int fail(const QString& reason);

    std::atomic<bool> m_stop{false};
    std::atomic<double> m_progress{0.0};
    std::atomic<qint64> m_received{0};
    QByteArray m_userAgent;
    int m_observeMs = 0;
    bool m_useYtDlp = true;
    QString m_lastError;

    mutable QMutex m_mutex; // guards the two lists below
    QList<QUrl> m_observed;
    QSet<QUrl> m_observedSet;
    QList<QNetworkCookie> m_cookies;
};
