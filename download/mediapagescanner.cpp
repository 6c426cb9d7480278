/*
 * Scans page text and scripts for media addresses in two passes that share one bounded list.
 * scanPage first walks the tags, taking the src of video and source elements, the video meta tags,
 * script sources and the first title. scanText then reads the whole text for unquoted absolute
 * addresses and any quoted address ending in a media extension. UrlList keeps first-seen order,
 * drops repeats and resolves against the page address, while StopCheck lets a caller's flag end
 * any loop early with what was found so far.
 */
#include "download/mediapagescanner.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringView>

namespace MediaPageScanner {

namespace {

// Distinct texts tried as addresses per list, kept or not.
const int kMaxTried = 4096;

// Looks at the stop flag every few thousand steps; stays raised once seen.
class StopCheck
{
public:
    explicit StopCheck(const std::atomic<bool>* stop) : m_stop(stop) {}
    bool operator()()
    {
        // The flag is read only on every 4096th call, so tight loops rarely touch the atomic; with
        // no flag the counter never runs.
        if (!m_raised && m_stop && (++m_steps & 4095) == 0)
            m_raised = m_stop->load();
        return m_raised;
    }

private:
    const std::atomic<bool>* m_stop;
    quint32 m_steps = 0;
    bool m_raised = false;
};

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

QString decodeEntities(QString text)
{
    // Text without '&' holds no entity and is returned untouched.
    if (!text.contains(QLatin1Char('&')))
        return text;
    // Decimal (&#60;) and hexadecimal (&#x3c;) character references with at most eight digits.
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-f]{1,8});"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        bool ok = false;
        const uint code = match.captured(2).toUInt(&ok, match.captured(1).isEmpty() ? 10 : 16);
        // Zero and values past the last Unicode code point are dropped together with their
        // reference.
        if (ok && code > 0 && code <= 0x10FFFF)
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&apos;"), QLatin1String("'"));
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    // &amp; goes last so each entity is decoded once: "&amp;lt;" becomes "&lt;", not "<".
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

QString shortTitle(QStringView raw)
{
    // Entities shorten the text, so a little more than the limit is decoded.
    QString title = decodeEntities(raw.left(MaxTitleLength * 8).toString()).simplified().left(MaxTitleLength);
    // Cutting at the limit can split a surrogate pair; the lone high half is removed.
    if (!title.isEmpty() && title.back().isHighSurrogate())
        title.chop(1);
    return title;
}

// The first value of attribute `wanted` in a tag's text (what follows the
// tag's name, without the closing '>'), entities decoded.
QString attribute(QStringView tag, QLatin1String wanted)
{
    const qsizetype n = tag.size();
    qsizetype i = 0;
    // Each turn reads one name and, when '=' follows, its value. A value is skipped whole, so
    // "src" inside another attribute's quoted value is never taken for a name.
    while (i < n) {
        while (i < n && (isSpace(tag[i]) || tag[i] == QLatin1Char('/')))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && !isSpace(tag[i]) && tag[i] != QLatin1Char('=') && tag[i] != QLatin1Char('/'))
            ++i;
        const QStringView name = tag.mid(nameStart, i - nameStart);
        while (i < n && isSpace(tag[i]))
            ++i;
        // A name without a value: the loop goes on from the next name.
        if (i >= n || tag[i] != QLatin1Char('='))
            continue;
        ++i;
        while (i < n && isSpace(tag[i]))
            ++i;
        QStringView value;
        if (i < n && isQuote(tag[i])) {
            const QChar quote = tag[i++];
            qsizetype end = tag.indexOf(quote, i);
            // An unclosed quote runs to the end of the tag.
            if (end < 0)
                end = n;
            value = tag.mid(i, end - i);
            i = end + 1;
        } else {
            const qsizetype start = i;
            // An unquoted value ends at whitespace, and any quotes inside it are kept.
            while (i < n && !isSpace(tag[i]))
                ++i;
            value = tag.mid(start, i - start);
        }
        // The first match wins: for "<source src=a.mp4 src=b.mp4>" the value is "a.mp4".
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return decodeEntities(value.toString()).trimmed();
    }
    return {};
}

// Addresses in first-seen order, without repeats, bounded in number.
class UrlList
{
public:
    // Addresses already in the list count as kept, so adding them again does nothing.
    explicit UrlList(QList<QUrl>* list) : m_list(list)
    {
        for (const QUrl& url : *list)
            m_kept.insert(url);
    }
    // Full after 256 kept addresses or 4096 distinct texts tried, whichever comes first; both
    // scanning loops stop on this.
    bool full() const { return m_list->size() >= MaxAddresses || m_tried.size() >= kMaxTried; }

    void add(const QUrl& base, QStringView text)
    {
        // Empty texts and those longer than 8192 characters are not tried and don't count toward
        // kMaxTried.
        if (text.isEmpty() || text.size() > MaxAddressLength || full())
            return;
        // The same text repeated throughout a page is resolved once.
        const size_t hash = qHash(text);
        if (m_tried.contains(hash))
            return;
        // data: and blob: texts are recorded as tried before being refused, so a repeated one is
        // looked at only once.
        m_tried.insert(hash);
        if (text.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) ||
            text.startsWith(QLatin1String("blob:"), Qt::CaseInsensitive))
            return;
        const QUrl url = base.resolved(QUrl(text.toString()));
        const QString scheme = url.scheme().toLower();
        // Relative texts resolve against base; anything that isn't http or https after resolving
        // is dropped.
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            return;
        // Different texts can resolve to one address ("v.mp4" and "/dir/v.mp4" on a page in
        // /dir/); m_kept catches those.
        if (m_kept.contains(url))
            return;
        m_kept.insert(url);
        m_list->append(url);
    }

private:
    QList<QUrl>* m_list;
    QSet<QUrl> m_kept;
    // Hashes rather than texts, so the memory a page of distinct strings can take stays small.
    QSet<size_t> m_tried;
};

// True when `text` (after "//" or inside quotes) names a media file: one of
// the endings, followed by the end or by a query.
bool namesMedia(QStringView text)
{
    static const QLatin1String endings[] = {
        QLatin1String(".mp4"), QLatin1String(".webm"), QLatin1String(".mov"), QLatin1String(".flv"),
        QLatin1String(".m4v"), QLatin1String(".m3u8"), QLatin1String(".mpd")};
    // Each '?' in turn, then the end, is tried as the end of the path: "x.m3u8?a=1" matches at its
    // '?', "watch?file=v.mp4" at the end.
    for (qsizetype q = 0; q <= text.size(); ++q) {
        if (q < text.size() && text[q] != QLatin1Char('?'))
            continue;
        const QStringView path = text.left(q);
        for (const QLatin1String& ending : endings) {
            // The ending alone, such as ".mp4", is not a name.
            if (path.size() > ending.size() && path.endsWith(ending, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

bool endsUnquotedAddress(QChar c)
{
    return isSpace(c) || isQuote(c) || c == QLatin1Char('<') || c == QLatin1Char('>') ||
           c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('\\');
}

void scanText(const QString& text, const QUrl& base, UrlList& media, StopCheck& stopped)
{
    // Addresses in scripts and JSON often escape their slashes. Unescaped in
    // one pass: replacing them in place moves the rest of the text again for
    // every batch of matches, seconds for a page made of them.
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size() && text[i + 1] == QLatin1Char('/'))
            continue;
        plain += text[i];
    }
    const QStringView view(plain);
    const qsizetype n = view.size();

    // Unquoted absolute addresses: a run of address characters holding "//".
    for (qsizetype i = 0; i < n && !media.full() && !stopped();) {
        // Each turn skips separators, then takes one run of address characters, so i always moves
        // forward.
        while (i < n && endsUnquotedAddress(view[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && !endsUnquotedAddress(view[i]))
            ++i;
        const QStringView run = view.mid(start, i - start);
        const qsizetype slashes = run.indexOf(QLatin1String("//"));
        // Only the first "//" of the run decides, and what follows it must name media.
        if (slashes < 0 || !namesMedia(run.mid(slashes + 2)))
            continue;
        qsizetype from = slashes;
        if (from >= 6 && run.mid(from - 6, 6).compare(QLatin1String("https:"), Qt::CaseInsensitive) == 0)
            from -= 6;
        else if (from >= 5 && run.mid(from - 5, 5).compare(QLatin1String("http:"), Qt::CaseInsensitive) == 0)
            from -= 5;
        media.add(base, run.mid(from));
    }

    // Quoted addresses, relative ones too: a closing quote consumed by an
    // address opens nothing.
    qsizetype open = -1;
    for (qsizetype i = 0; i < n && !media.full() && !stopped(); ++i) {
        const QChar c = view[i];
        const bool quote = isQuote(c);
        // Only quotes, whitespace, '<' and '>' matter here; whitespace and brackets end any open
        // string, so a quoted address never holds a space.
        if (!quote && !isSpace(c) && c != QLatin1Char('<') && c != QLatin1Char('>'))
            continue;
        if (quote && open >= 0 && namesMedia(view.mid(open + 1, i - open - 1))) {
            media.add(base, view.mid(open + 1, i - open - 1));
            open = -1;
            continue;
        }
        // A quote that closes no media address opens a new string: in "a" "b.mp4", the space ends
        // the first string and the quote after it opens the one that is tested.
        open = quote ? i : -1;
    }
}

enum class TagKind { Other, Media, Meta, Script, Title };

TagKind tagKind(QStringView name)
{
    if (name.compare(QLatin1String("video"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("source"), Qt::CaseInsensitive) == 0)
        return TagKind::Media;
    if (name.compare(QLatin1String("meta"), Qt::CaseInsensitive) == 0)
        return TagKind::Meta;
    if (name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0)
        return TagKind::Script;
    if (name.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0)
        return TagKind::Title;
    return TagKind::Other;
}

bool isNameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

PageScan scanPage(const QByteArray& html, const QUrl& pageUrl, const std::atomic<bool>* stop)
{
    PageScan scan;
    StopCheck stopped(stop);
    const QString text = QString::fromUtf8(html);
    const QStringView view(text);
    const qsizetype n = view.size();
    UrlList media(&scan.media);
    UrlList scripts(&scan.scripts);
    bool titleSeen = false;
    QString metaTitle;
    // The first '>' at or after the tag being read: looked up once for every
    // run of tags that never close.
    qsizetype close = -1;
    for (qsizetype pos = view.indexOf(QLatin1Char('<')); pos >= 0;
         pos = view.indexOf(QLatin1Char('<'), pos + 1)) {
        if (stopped())
            return scan;
        qsizetype nameEnd = pos + 1;
        // At most seven name characters are read, more than any wanted tag name needs; a name
        // still going on after them is skipped by the test below.
        while (nameEnd < n && nameEnd - pos <= 7 && isNameChar(view[nameEnd]))
            ++nameEnd;
        const TagKind kind = tagKind(view.mid(pos + 1, nameEnd - pos - 1));
        // A longer name such as "<videos" is skipped, and so are closing tags ("</video>") and
        // comments, whose name reads empty.
        if (kind == TagKind::Other || (nameEnd < n && isNameChar(view[nameEnd])))
            continue;
        // close is reused while it still lies at or past the name, so a page of many "<video" with
        // no '>' searches for '>' once, not once per tag.
        if (close < nameEnd)
            close = view.indexOf(QLatin1Char('>'), nameEnd);
        // With no '>' left no tag can be complete; the text pass below still runs.
        if (close < 0)
            break;
        // The text between the name and '>', the form attribute() expects.
        const QStringView tag = view.mid(nameEnd, close - nameEnd);
        switch (kind) {
        case TagKind::Media:
            media.add(pageUrl, attribute(tag, QLatin1String("src")));
            break;
        case TagKind::Meta: {
            // property is read first and name only when it is missing; the key is compared
            // lowercased.
            QString key = attribute(tag, QLatin1String("property"));
            if (key.isEmpty())
                key = attribute(tag, QLatin1String("name"));
            key = key.toLower();
            if (key == QLatin1String("og:video") || key == QLatin1String("og:video:url") ||
                key == QLatin1String("og:video:secure_url") || key == QLatin1String("twitter:player:stream"))
                media.add(pageUrl, attribute(tag, QLatin1String("content")));
            else if (key == QLatin1String("og:title") && metaTitle.isEmpty())
                metaTitle = shortTitle(attribute(tag, QLatin1String("content")));
            break;
        }
        case TagKind::Script:
            scripts.add(pageUrl, attribute(tag, QLatin1String("src")));
            break;
        case TagKind::Title:
            // Only the first title counts, and its end is looked for once.
            if (!titleSeen) {
                titleSeen = true;
                // The search starts after the title's own '>'; a title with no "</title>" leaves
                // the page title empty, and no later title is tried.
                const qsizetype end = view.indexOf(QLatin1String("</title>"), close + 1, Qt::CaseInsensitive);
                if (end >= 0)
                    scan.title = shortTitle(view.mid(close + 1, end - close - 1));
            }
            break;
        case TagKind::Other:
            break;
        }
        // The next '<' is looked for after this tag's '>', so a '<' inside an attribute value
        // isn't read as a tag.
        pos = close;
    }
    // The og:title meta value is used only when the first <title> gave nothing.
    if (scan.title.isEmpty())
        scan.title = metaTitle;
    // The whole page, markup included, is read again for addresses; tag addresses come first in
    // the list and repeats of them are dropped. A stop during the tag loop returns before this
    // pass.
    scanText(text, pageUrl, media, stopped);
    return scan;
}

QList<QUrl> scanScript(const QByteArray& text, const QUrl& baseUrl, const std::atomic<bool>* stop)
{
    QList<QUrl> media;
    UrlList list(&media);
    StopCheck stopped(stop);
    // The script's own address is the base, so its relative addresses resolve against it rather
    // than against the page.
    scanText(QString::fromUtf8(text), baseUrl, list, stopped);
    return media;
}

} // namespace MediaPageScanner
