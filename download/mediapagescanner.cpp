#include "download/mediapagescanner.h"

#include "download/mediaaddress.h"

#include <QRegularExpression>

namespace MediaPageScanner {

namespace {

const QRegularExpression::PatternOptions kOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

QString decodeEntities(QString text)
{
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-f]+);"), kOptions);
    QString out;
    int last = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        bool ok = false;
        const uint code = match.captured(2).toUInt(&ok, match.captured(1).isEmpty() ? 10 : 16);
        if (ok && code > 0 && code <= 0x10FFFF)
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        last = match.capturedEnd();
    }
    out += text.mid(last);
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&apos;"), QLatin1String("'"));
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

QString attribute(const QString& tag, const QString& name)
{
    const QRegularExpression re(QStringLiteral("\\s%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name), kOptions);
    const auto match = re.match(tag);
    if (!match.hasMatch())
        return {};
    for (int i = 1; i <= 3; ++i) {
        if (match.capturedStart(i) >= 0)
            return decodeEntities(match.captured(i)).trimmed();
    }
    return {};
}

void addUrl(QList<QUrl>* list, const QUrl& base, const QString& text)
{
    if (text.isEmpty() || text.startsWith(QLatin1String("data:")) || text.startsWith(QLatin1String("blob:")))
        return;
    const QUrl url = base.resolved(QUrl(text));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    if (!list->contains(url))
        list->append(url);
}

void scanText(const QString& text, const QUrl& base, QList<QUrl>* media)
{
    // Addresses in scripts and JSON often escape their slashes.
    QString plain = text;
    plain.replace(QLatin1String("\\/"), QLatin1String("/"));
    static const QRegularExpression absolute(
        QStringLiteral("(?:https?:)?//[^\\s\"'<>()\\\\]+?\\.(?:mp4|webm|mov|flv|m4v|m3u8|mpd)(?:\\?[^\\s\"'<>\\\\]*)?(?=[\\s\"'<>()\\\\]|$)"),
        kOptions);
    for (auto it = absolute.globalMatch(plain); it.hasNext();)
        addUrl(media, base, it.next().captured(0));
    static const QRegularExpression quoted(
        QStringLiteral("[\"']([^\"'\\s<>]+?\\.(?:mp4|webm|mov|flv|m4v|m3u8|mpd)(?:\\?[^\"'\\s<>]*)?)[\"']"), kOptions);
    for (auto it = quoted.globalMatch(plain); it.hasNext();)
        addUrl(media, base, it.next().captured(1));
}

} // namespace

PageScan scanPage(const QByteArray& html, const QUrl& pageUrl)
{
    PageScan scan;
    const QString text = QString::fromUtf8(html);

    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"), kOptions);
    scan.title = decodeEntities(title.match(text).captured(1)).simplified();

    static const QRegularExpression mediaTag(QStringLiteral("<(?:video|source)\\b[^>]*>"), kOptions);
    for (auto it = mediaTag.globalMatch(text); it.hasNext();)
        addUrl(&scan.media, pageUrl, attribute(it.next().captured(0), QStringLiteral("src")));

    static const QRegularExpression meta(QStringLiteral("<meta\\b[^>]*>"), kOptions);
    for (auto it = meta.globalMatch(text); it.hasNext();) {
        const QString tag = it.next().captured(0);
        QString key = attribute(tag, QStringLiteral("property"));
        if (key.isEmpty())
            key = attribute(tag, QStringLiteral("name"));
        key = key.toLower();
        if (key == QLatin1String("og:video") || key == QLatin1String("og:video:url")
            || key == QLatin1String("og:video:secure_url") || key == QLatin1String("twitter:player:stream"))
            addUrl(&scan.media, pageUrl, attribute(tag, QStringLiteral("content")));
        else if (key == QLatin1String("og:title") && scan.title.isEmpty())
            scan.title = attribute(tag, QStringLiteral("content")).simplified();
    }

    scanText(text, pageUrl, &scan.media);

    static const QRegularExpression script(QStringLiteral("<script\\b[^>]*>"), kOptions);
    for (auto it = script.globalMatch(text); it.hasNext();)
        addUrl(&scan.scripts, pageUrl, attribute(it.next().captured(0), QStringLiteral("src")));
    return scan;
}

QList<QUrl> scanScript(const QByteArray& text, const QUrl& baseUrl)
{
    QList<QUrl> media;
    scanText(QString::fromUtf8(text), baseUrl, &media);
    return media;
}

} // namespace MediaPageScanner
