/*
 * Turns what the user typed into an http or https address, and guesses the kind of media an
 * address or a response holds from the path's ending or the content type. Both content type checks
 * ignore parameters and case.
 */
#include "download/mediaaddress.h"

#include <QStringList>

namespace MediaAddress {

QUrl normalize(const QString& typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1String("//")))
        text.prepend(QLatin1String("https:"));
    else if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    url.setScheme(scheme);
    return url;
}

Kind kindOf(const QUrl& url)
{
    // The path alone is read, so a query such as "?t=1" after ".mp4" doesn't hide the ending.
    const QString path = url.path().toLower();
    static const QStringList files{QStringLiteral(".mp4"), QStringLiteral(".webm"), QStringLiteral(".mov"),
                                   QStringLiteral(".flv"), QStringLiteral(".m4v"), QStringLiteral(".mkv")};
    for (const QString& ending : files) {
        if (path.endsWith(ending))
            return Kind::Progressive;
    }
    if (path.endsWith(QLatin1String(".m3u8")))
        return Kind::Hls;
    if (path.endsWith(QLatin1String(".mpd")))
        return Kind::Dash;
    return Kind::None;
}

Kind kindOfContentType(const QByteArray& contentType)
{
    // Only the part before ';' counts: "Video/MP4; codecs=avc1" gives "video/mp4".
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    // The mpegurl types are tested before the audio/ prefix, so "audio/mpegurl" is a playlist, not
    // a file.
    if (type == "application/vnd.apple.mpegurl" || type == "application/x-mpegurl" || type == "audio/mpegurl"
        || type == "audio/x-mpegurl")
        return Kind::Hls;
    if (type == "application/dash+xml")
        return Kind::Dash;
    if (type.startsWith("video/") || type.startsWith("audio/"))
        return Kind::Progressive;
    return Kind::None;
}

bool isTextContentType(const QByteArray& contentType)
{
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type.startsWith("text/") || type == "application/json" || type == "application/xml"
           || type == "application/xhtml+xml" || type == "application/javascript";
}

} // namespace MediaAddress
