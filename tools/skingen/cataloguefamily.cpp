/*
 * Builds icon pictures from two XML catalogue files. One is a category table that gives each
 * category id an icon name and a background colour; the other is a profile list whose rows name an
 * icon, a display name and a category. Each named category gets a 24-pixel badge and each distinct
 * profile icon a 60-pixel one. Both are glossy rounded squares with a white glyph chosen from the
 * category id and, for profiles, from words in the name. Profile badges are tinted towards a
 * palette colour picked from a hash of the icon name, so badges of one category still differ.
 */
#include "tools/skingen/families.h"
#include "tools/skingen/glyphs.h"
#include "tools/skingen/skinpaint.h"
#include "tools/skingen/skinset.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

using namespace SkinPaint;
using Glyphs::Glyph;

namespace {

struct Category
{
    QString icon;
    QColor colour;
};

struct Profile
{
    QString icon; // as written in the catalogue, may contain '/'
    QString name;
    int categoryId = 0;
};

// Catalogue colours are written as "$00BBGGRR" or as a colour name.
QColor parseColour(const QString& text)
{
    // Only the nine-character form is parsed: mid(3) drops the '$' and the first two digits,
    // leaving BBGGRR, so "$00FF8000" gives red 0x00, green 0x80, blue 0xFF. Anything else
    // unparsable, apart from clWhite, falls back to the selection colour.
    if (text.startsWith('$') && text.size() == 9) {
        bool ok = false;
        const uint bgr = text.mid(3).toUInt(&ok, 16);
        if (ok)
            return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
    }
    if (text.compare("clWhite", Qt::CaseInsensitive) == 0)
        return QColor(0x9A, 0xA6, 0xB4);
    return Colors::selection;
}

bool readCategories(const QString& path, QHash<int, Category>* categories)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot open category table = [%s] [%s]", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("category")) {
            const auto a = xml.attributes();
            // A missing id reads as 0, and a later row with the same id replaces the earlier one.
            categories->insert(a.value("id").toInt(),
                               {a.value("icon").toString(), parseColour(a.value("BackColor").toString())});
        }
    }
    // On a parse error the table may already be partly filled, but returning false makes the
    // caller give up.
    if (xml.hasError()) {
        qWarning("category table unreadable = [%s] [%s]", qPrintable(path), qPrintable(xml.errorString()));
        return false;
    }
    return true;
}

bool readProfiles(const QString& path, QList<Profile>* profiles)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot open catalogue = [%s] [%s]", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    QXmlStreamReader xml(&file);
    Profile current;
    bool inRow = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("FormatInfo")) {
            current = Profile();
            current.icon = xml.attributes().value("icon").toString();
            current.categoryId = xml.attributes().value("categoryid").toInt();
            // name elements count only between a FormatInfo start and its end; each end appends
            // the row, with an empty name if none was read.
            inRow = true;
        } else if (inRow && xml.isStartElement() && xml.name() == QLatin1String("name")) {
            current.name = xml.readElementText().trimmed();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("FormatInfo")) {
            profiles->append(current);
            inRow = false;
        }
    }
    if (xml.hasError()) {
        qWarning("catalogue unreadable = [%s] [%s]", qPrintable(path), qPrintable(xml.errorString()));
        return false;
    }
    return true;
}

Glyph categoryGlyph(int id)
{
    switch (id) {
    case 1000:
        return Glyph::Clock;
    case 1001:
        return Glyph::Heart;
    case 1003:
        return Glyph::Disc;
    case 1:
    case 3:
        return Glyph::Film;
    case 2:
        return Glyph::Note;
    case 21:
        return Glyph::Glasses;
    case 4:
        return Glyph::Globe;
    case 10:
        return Glyph::Gamepad;
    case 11:
    case 14:
    case 15:
    case 16:
        return Glyph::Player;
    case 13:
        return Glyph::Tablet;
    case 17:
        return Glyph::Plus;
    case 1002:
        return Glyph::Grid;
    default:
        return Glyph::Phone;
    }
}

// Devices get the picture of what they are; the name tells a tablet or a TV
// box from a phone within one maker's category.
Glyph profileGlyph(const Profile& profile)
{
    const QString n = profile.name;
    auto has = [&n](const char* word) { return n.contains(QLatin1String(word), Qt::CaseInsensitive); };
    // Only categories 5 to 20 are searched for words, and the checks run in order, so a name with
    // both "Tab" and "TV" becomes a tablet. Category 13 ends as Player here unless an earlier word
    // matched, although its category badge uses Tablet.
    const bool device = profile.categoryId >= 5 && profile.categoryId <= 20 && profile.categoryId != 1003;
    if (device) {
        if (has("tablet") || has("iPad") || has("Tab") || has("XOOM") || has("PlayBook") || has("ZiiO") ||
            has("Flyer") || has("Streak") || has("Note"))
            return Glyph::Tablet;
        if (has("TV"))
            return Glyph::Tv;
        if (has("PSP") || has("NDS"))
            return Glyph::Handheld;
        if (has("iPod") || profile.categoryId == 13)
            return Glyph::Player;
    }
    return categoryGlyph(profile.categoryId);
}

// A stable small number per name so badges of one category differ a little.
quint32 nameHash(const QString& text)
{
    // Unsigned arithmetic wraps modulo 2^32, so the result depends only on the UTF-16 code units
    // and is the same on every run.
    quint32 h = 2166136261u;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

QImage badge(int size, const QColor& colour, Glyph glyph, qreal glyphShare, bool hdMark)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    setupPainter(p);
    // A 60-pixel badge has margin 3, a 54-pixel square and radius 10.8; a 24-pixel one has margin
    // 1, a 22-pixel square and radius about 4.3.
    const qreal margin = size >= 48 ? 3 : 1;
    const QRectF r(margin, margin, size - 2 * margin, size - 2 * margin);
    const qreal radius = size * 0.18;
    roundedFill(p, r, radius, vertical(r, lighter(colour, 38), colour), colour.darker(140));
    gloss(p, r, radius, 70);
    // The glyph box is a centred square; share 0.56 at size 60 gives 33.6 pixels at offset 13.2.
    const qreal g = size * glyphShare;
    const QRectF box((size - g) / 2, (size - g) / 2, g, g);
    Glyphs::paint(p, glyph, box, Qt::white, QColor(0xF0, 0x50, 0x50));
    if (hdMark) {
        const qreal s = size * 0.34;
        Glyphs::paint(p, Glyph::Star, QRectF(size - s - margin, margin, s, s), QColor(0xFF, 0xD3, 0x4A));
    }
    return image;
}

QColor tinted(const QColor& base, const QString& name)
{
    static const QColor palette[] = {QColor(0x1C, 0x58, 0xA4), QColor(0x2E, 0x8B, 0x57),
                                     QColor(0x8E, 0x44, 0xAD), QColor(0xC0, 0x6A, 0x1E),
                                     QColor(0x17, 0x8F, 0x9E), QColor(0xB0, 0x3A, 0x5B)};
    // Moves 35% of the way towards one of six palette colours; e.g. a red of 100 against 0x1C (28)
    // becomes int(65 + 9.8) = 74, truncated.
    const QColor mix = palette[nameHash(name) % 6];
    const qreal t = 0.35;
    return QColor(int(base.red() * (1 - t) + mix.red() * t), int(base.green() * (1 - t) + mix.green() * t),
                  int(base.blue() * (1 - t) + mix.blue() * t));
}

} // namespace

namespace Families {

bool catalogue(SkinSet& set, const QString& formatDat, const QString& profileDat)
{
    QHash<int, Category> categories;
    QList<Profile> profiles;
    // The category table is read from profileDat and the profile rows from formatDat; if the first
    // read fails the second is not attempted.
    if (!readCategories(profileDat, &categories) || !readProfiles(formatDat, &profiles))
        return false;

    for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
        if (it.value().icon.isEmpty())
            continue;
        set.addPng("share/icons/" + it.value().icon + ".png",
                   badge(24, it.value().colour, categoryGlyph(it.key()), 0.70, it.key() == 3));
    }
    // The program loads a profile picture by the icon name with every '/'
    // replaced by '-'; rows sharing an icon share one picture.
    for (const Profile& profile : profiles) {
        if (profile.icon.isEmpty())
            continue;
        // An icon "a/b" becomes share/icons/formats/a-b.png; the first row with a given file
        // decides its glyph and tint, and later rows are skipped.
        const QString file = "share/icons/formats/" + QString(profile.icon).replace('/', '-') + ".png";
        if (set.contains(file))
            continue;
        // A category id absent from the table gives the selection colour as base.
        const QColor base = categories.value(profile.categoryId, {QString(), Colors::selection}).colour;
        set.addPng(file, badge(60, tinted(base, profile.icon), profileGlyph(profile), 0.56,
                               profile.categoryId == 3));
    }
    return true;
}

} // namespace Families
