/*
 * Command-line driver. It draws the whole skin into a SkinSet and then lists its paths, renders
 * contact-sheet pictures, or writes the files into a resources folder. drawAll runs every family
 * at scale 1 and then adds double-density copies. The catalogue pictures come last, and only when
 * both catalogue files are present. SkinPaint's scale is shared global state, so it must be back
 * at 1 before any other drawing.
 */
#include "tools/skingen/contactsheet.h"
#include "tools/skingen/families.h"
#include "tools/skingen/skinpaint.h"
#include "tools/skingen/skinset.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {

void usage()
{
    QTextStream(stderr) << "usage: skingen <resources-folder>\n"
                           "         draws the skin into <resources-folder>/images and the category and\n"
                           "         profile pictures (from Format.dat and Profile.dat there) into\n"
                           "         <resources-folder>/share\n"
                           "       skingen --list <resources-folder>\n"
                           "         prints the files it would write, one per line\n"
                           "       skingen --sheet <resources-folder> <picture.png>\n"
                           "         renders every image into one contact sheet, and into\n"
                           "         screen-sized pages <picture>-1.png, <picture>-2.png..., and\n"
                           "         <picture>-windows.png with the window skins stretched to size\n";
}

// The skin drawn again at twice the pixels, as "name@2x.png" beside each
// "name.png": Qt takes those on screens scaled by more than 1 (also at 1.5,
// scaling them down) for style sheets and icons.
void drawDense(SkinSet& set)
{
    // The dense images go into a separate set, so their paths do not clash with the 1x images
    // under the same names.
    SkinSet dense;
    SkinPaint::setScale(2);
    Families::frames(dense);
    Families::controls(dense);
    Families::mainWindow(dense);
    Families::player(dense);
    Families::brand(dense);
    // Resetting here keeps the catalogue pictures that drawAll draws next at single size.
    SkinPaint::setScale(1);
    for (const QString& path : dense.paths()) {
        if (path.startsWith("images/") && path.endsWith(".png"))
            set.addPng(path.chopped(4) + "@2x.png", dense.image(path));
    }
}

SkinSet drawAll(const QString& resources)
{
    SkinSet set;
    Families::frames(set);
    Families::controls(set);
    Families::mainWindow(set);
    Families::player(set);
    Families::brand(set);
    drawDense(set);
    const QString formatDat = QDir(resources).filePath("Format.dat");
    const QString profileDat = QDir(resources).filePath("Profile.dat");
    // Both files must exist. Otherwise the run goes on without catalogue pictures and only warns.
    if (QFileInfo::exists(formatDat) && QFileInfo::exists(profileDat)) {
        if (!Families::catalogue(set, formatDat, profileDat))
            qWarning("catalogue pictures skipped = [%s]", qPrintable(formatDat));
    } else {
        qWarning("no catalogue files, category and profile pictures skipped = [%s]", qPrintable(resources));
    }
    return set;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen; text on the contact sheet needs fonts only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    // The option forms are tested before the plain form, which turns away any argument starting
    // with '-'.
    if (args.size() == 2 && args.at(0) == "--list") {
        QTextStream out(stdout);
        const SkinSet set = drawAll(args.at(1));
        // Image paths come first, then text paths. The written-file count at the end adds up the
        // same two lists.
        for (const QString& path : set.paths() + set.textPaths())
            out << path << '\n';
        return 0;
    }
    if (args.size() == 3 && args.at(0) == "--sheet") {
        // The whole sheet, and the same cut into pages that fit on a screen.
        const SkinSet set = drawAll(args.at(1));
        QStringList files = {args.at(2)};
        QList<QImage> images = {ContactSheet::render(set)};
        const QList<QImage> pages = ContactSheet::pages(set, 1000);
        QString stem = args.at(2);
        // Drops the suffix and its dot: "out/sheet.png" gives the stem "out/sheet".
        stem.chop(QFileInfo(stem).suffix().size() + 1);
        files.append(stem + "-windows.png");
        images.append(ContactSheet::windowPreview(set));
        for (int i = 0; i < pages.size(); ++i) {
            files.append(QString("%1-%2.png").arg(stem).arg(i + 1));
            images.append(pages.at(i));
        }
        // files and images are parallel lists: the full sheet, the window preview, then the
        // numbered pages. The first failed save ends the run with 1.
        for (int i = 0; i < files.size(); ++i) {
            if (!images.at(i).save(files.at(i))) {
                qWarning("cannot write contact sheet = [%s]", qPrintable(files.at(i)));
                return 1;
            }
        }
        return 0;
    }
    // Exit code 2 means wrong usage. Code 1 means a missing folder or a failed write.
    if (args.size() != 1 || args.at(0).startsWith('-')) {
        usage();
        return 2;
    }
    const QString resources = args.at(0);
    if (!QFileInfo(resources).isDir()) {
        qWarning("not a folder = [%s]", qPrintable(resources));
        return 1;
    }
    const SkinSet set = drawAll(resources);
    if (!set.writeAll(resources))
        return 1;
    QTextStream(stdout) << "wrote " << set.paths().size() + set.textPaths().size() << " files into "
                        << resources << '\n';
    return 0;
}
