/*
 * Finds the file of an installed font family through fontconfig. It lists the faces matching the
 * name, keeps those whose family really matches ignoring case, and picks the face nearest upright
 * regular weight. Each fontconfig object is held by a unique_ptr with its destroy function as
 * deleter, so every return path frees it.
 */
#include "util/fontfile.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QtDebug>

#include <memory>

namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

bool hasFamily(FcPattern* font, const QString& family)
{
    FcChar8* name = nullptr;
    // A face can list several family names, one per index, and any of them may match.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (QString::fromUtf8(reinterpret_cast<const char*>(name)).compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Lower is better: the upright, regular-weight face is the one a family name
// stands for; bold and italic faces are only used when nothing else exists.
int faceDistance(FcPattern* font)
{
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // A slanted face adds 1000, more than the whole span of fontconfig's weight constants, so
    // every upright face beats every slanted one. Missing values count as regular and roman.
    return qAbs(weight - FC_WEIGHT_REGULAR) + (slant == FC_SLANT_ROMAN ? 0 : 1000);
}

} // namespace

QString fontFilePath(const QString& family)
{
    // A failed FcInit also gives an empty string.
    if (family.trimmed().isEmpty() || !FcInit())
        return QString();

    std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    // Only the properties read below are requested, and the typed null ends the variadic list.
    std::unique_ptr<FcObjectSet, ObjectSetFree> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_WEIGHT, FC_SLANT, static_cast<char*>(nullptr)));
    std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts)
        return QString();

    QString best;
    int bestDistance = 0;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (!hasFamily(font, family) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const QString path = QFile::decodeName(reinterpret_cast<const char*>(file));
        const int distance = faceDistance(font);
        // Ties go to the smaller path so the answer never depends on cache order.
        if (best.isEmpty() || distance < bestDistance || (distance == bestDistance && path < best)) {
            best = path;
            bestDistance = distance;
        }
    }
    return best;
}
