/*
 * Checks the skin images compiled into the program's resources and the icon files placed beside
 * the built program. The code folders are scanned for ":/images/..." literals, and each literal
 * becomes a data row that must resolve to a compiled image, an image folder or a name prefix.
 * Other data-driven tests fix the pixel sizes of widget images, the transparent corners and opaque
 * body of nine-slice window skins, how far each button state differs from its siblings, and the
 * sizes stored in .ico files. Further tests require every PNG to have a matching @2x twin, compare
 * SkinPicture::load with a plain QPixmap, and compare the committed resource tree with the list
 * printed by the skingen tool.
 */
#include "tests/common/testenv.h"
#include "window/skinpicture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Folders whose code may name skin images.
const QStringList kCodeFolders = {"app",   "util",    "config",  "profiles", "joblist",  "engine",
                                  "panel", "convert", "preview", "edit",     "download", "burn"};

// One image literal found in source, kept with its location so that a failing data row names the
// file and line it came from.
struct Reference
{
    // The matched text exactly as written, which may be a full name, a folder ending in '/', a
    // name with a %1 placeholder or only the start of a name.
    QString literal;
    QString where; // file:line
};

QList<Reference> imageReferences()
{
    // Matches from ":/images/" up to the first quote, parenthesis, whitespace, semicolon, comma or
    // angle bracket, so QPixmap(":/images/logo.png") yields ":/images/logo.png"; the class may
    // match nothing, so a bare ":/images/" also counts as a reference.
    static const QRegularExpression pattern(QStringLiteral(":/images/[^\"'()\\s;,<>]*"));
    QList<Reference> refs;
    const QDir source(TestEnv::sourceDir());
    // Only the folders in kCodeFolders are scanned, recursively, for C++ sources, headers, style
    // sheets and Designer forms.
    for (const QString& folder : kCodeFolders) {
        QDirIterator it(source.filePath(folder), {"*.cpp", "*.h", "*.qss", "*.ui"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // Files that cannot be opened are skipped without failing the test.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // Splitting on '\n' leaves a trailing '\r' on Windows line endings, but the pattern
            // stops at whitespace, so the '\r' never enters a literal.
            const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
            for (int i = 0; i < lines.size(); ++i) {
                // globalMatch yields every literal on the line, so two images named on one line
                // give two references; the location is the path relative to the source root, a
                // colon and the 1-based line number.
                auto matches = pattern.globalMatch(lines.at(i));
                while (matches.hasNext())
                    refs.append({matches.next().captured(0),
                                 source.relativeFilePath(path) + ':' + QString::number(i + 1)});
            }
        }
    }
    return refs;
}

// Lists every file under the ":/images" resource prefix by its full resource path, e.g.
// ":/images/logo.png"; the list is rebuilt on every call.
QStringList compiledImages()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/images"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// Share of pixels that differ clearly (any channel, alpha included).
double differingShare(const QImage& a, const QImage& b)
{
    // Both images are converted to ARGB32 so that pixel() returns comparable 8-bit channels
    // whatever format each was stored in.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    // Images of different sizes count as entirely different, so the share is 1.0 and they always
    // pass the statesDiffer threshold.
    if (x.size() != y.size())
        return 1.0;
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            // d is the largest distance over the four channels; a pixel counts only above 16, so
            // red going from 100 to 110 is ignored while 100 to 120 is counted.
            const int d = qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                               qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))));
            if (d > 16)
                ++differing;
        }
    }
    // The result is a fraction from 0 to 1: for example 30 differing pixels in a 30x21 image give
    // 30/630, about 0.048.
    return double(differing) / (x.width() * x.height());
}

// Icon attributes of one element kind in a catalogue resource.
QStringList catalogueIcons(const QString& resource, const QString& element)
{
    // A missing or unreadable resource yields an empty list, which cataloguePictures turns into a
    // skip.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList icons;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        // Matching uses the element's local name only and applies at any nesting depth.
        if (xml.isStartElement() && xml.name() == element) {
            const QString icon = xml.attributes().value(QStringLiteral("icon")).toString();
            // Empty icon attributes are dropped and repeated names kept once, in the order first
            // seen.
            if (!icon.isEmpty() && !icons.contains(icon))
                icons.append(icon);
        }
    }
    return icons;
}

} // namespace

class TestSkin : public QObject
{
    Q_OBJECT

private slots:
    // Rows are named by location and literal so a failure points at the source line; with no
    // literals found the whole test is skipped instead of passing on zero rows.
    void codeReferencesResolve_data()
    {
        QTest::addColumn<QString>("literal");
        const QList<Reference> refs = imageReferences();
        if (refs.isEmpty())
            QSKIP("no code names a skin image yet");
        for (const Reference& ref : refs)
            QTest::newRow(qPrintable(ref.where + ' ' + ref.literal)) << ref.literal;
    }

    // Every ":/images/..." the code names must be compiled in. Literals that are
    // only the start of a name built at run time must at least match something.
    void codeReferencesResolve()
    {
        QFETCH(QString, literal);
        // Extensions treated as complete image file names, compared without regard to case.
        static const QRegularExpression image(QStringLiteral("\\.(png|ico|jpg|gif|bmp)$"),
                                              QRegularExpression::CaseInsensitiveOption);
        // Matches QString::arg placeholders such as %1 or %2 inside a literal.
        static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
        // Branch order matters: a trailing '/' is taken as a folder, placeholders are checked
        // before extensions, so ":/images/btn_%1.png" is treated as a pattern rather than loaded
        // as a file name.
        if (literal.endsWith('/')) {
            QVERIFY2(QDir(literal).exists(), qPrintable("no such image folder: " + literal));
        } else if (literal.contains(placeholder)) {
            // Each placeholder becomes '*', and the wildcard is then anchored, so
            // ":/images/btn_%1.png" matches ":/images/btn_hover.png" but not
            // ":/images/btn_hover.png.bak".
            const QString wildcard = QRegularExpression::wildcardToRegularExpression(
                QString(literal).replace(placeholder, QStringLiteral("*")),
                QRegularExpression::UnanchoredWildcardConversion);
            const QRegularExpression matcher(QRegularExpression::anchoredPattern(wildcard));
            QVERIFY2(!compiledImages().filter(matcher).isEmpty(), qPrintable("no image matches " + literal));
        } else if (literal.contains(image)) {
            // A name with a known extension must load as a non-null QPixmap, which fails both when
            // the file is absent and when it cannot be decoded.
            QVERIFY2(!QPixmap(literal).isNull(), qPrintable("missing or unreadable: " + literal));
        } else {
            // Anything else is taken as the start of a name completed at run time, e.g.
            // ":/images/mainwindow/toolbar/tb_" passes if any compiled path begins with it.
            bool found = false;
            for (const QString& file : compiledImages())
                found = found || file.startsWith(literal);
            QVERIFY2(found, qPrintable("no image starts with " + literal));
        }
    }

    void keyImages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size"); // invalid = any size
        // Sizes are width by height in pixels; rows with an empty QSize hold an invalid size, so
        // for those only loading is checked.
        const QList<QPair<QString, QSize>> rows = {
            {"logo.png", {26, 29}},
            {"tray.ico", {}},
            {"app.ico", {}},
            {"icon_audio.png", {}},
            {"mainwindow/btn_settings_normal.png", {30, 21}},
            {"mainwindow/icon_minimize.png", {30, 21}},
            {"mainwindow/icon_max_checked_normal.png", {30, 21}},
            {"common/sys_quit_normal.png", {30, 21}},
            {"mainwindow/menuitem_separator_v.png", {}},
            {"mainwindow/menu_action_play.png", {16, 16}},
            {"mainwindow/toolbar/tb_add_normal.png", {81, 60}},
            {"mainwindow/toolbar/tb_more_normal.png", {18, 48}},
            {"mainwindow/toolbar/tb_merge_checked_pressed.png", {74, 60}},
            {"mainwindow/add_folder_normal.png", {48, 30}},
            {"mainwindow/iphone_checked_disable.png", {74, 22}},
            {"mainwindow/btn_start_convert_normal.png", {183, 54}},
            {"mainwindow/videoplayer/player_btn_start_normal.png", {29, 29}},
            {"mainwindow/videoplayer/player_btn_shoot_normal.png", {19, 24}},
            {"mainwindow/videoplayer/player_btn_sound_disabled_pressed.png", {18, 18}},
            {"mainwindow/videoplayer/player_btn_hor_normal.png", {20, 16}},
            {"dialogs/video_edit_play_normal.png", {20, 16}},
            {"dialogs/trim_cursor_right_disabled.png", {20, 20}},
            {"dialogs/dlg_edit_tab_selected.png", {100, 27}},
            {"profilemenu/up_press.png", {15, 15}},
            {"profilemenu/item_bkgnd.png", {68, 90}},
            {"linehover.png", {188, 25}},
            {"button1.png", {70, 19}},
            {"yuandian.png", {12, 12}},
            {"724174838.png", {42, 45}},
            {"724174907.png", {42, 39}},
            {"724174925.png", {62, 31}},
            {"dialogs/about_dlg_bkgnd.png", {500, 400}},
            {"dialogs/bkgnd_settings.png", {500, 441}},
            {"dialogs/bkgnd_download.png", {478, 419}},
            {"dialogs/video_edit_bkgnd.png", {709, 619}},
            {"dialogs/trim_dlg_bkgnd.png", {640, 480}},
        };
        for (const auto& row : rows)
            QTest::newRow(qPrintable(row.first)) << row.first << row.second;
    }

    // Images with a size fixed by the widget that shows them are drawn at it.
    void keyImages()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QPixmap pixmap(":/images/" + path);
        QVERIFY2(!pixmap.isNull(), qPrintable("missing: " + path));
        // The size is compared exactly, so an image even one pixel off the expected width or
        // height fails.
        if (size.isValid())
            QCOMPARE(pixmap.size(), size);
    }

    void nineSliceSkins_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("left");
        // Margins are the fixed slice widths in pixels, given in the order top, right, bottom,
        // left as the columns declare.
        QTest::newRow("main window") << "mainwindow/mainbkgnd.png" << 122 << 5 << 130 << 5;
        QTest::newRow("common dialog") << "dialogs/dlg_bkgnd.png" << 35 << 7 << 54 << 7;
        QTest::newRow("preview panel") << "mainwindow/videoplayer/player_bkgnd.png" << 24 << 3 << 3 << 3;
    }

    // The window shape is cut from the skin's transparency: the corners must be
    // clear, and nothing along the borders or in the centre may be, or the
    // window would get holes where the slices are stretched.
    void nineSliceSkins()
    {
        QFETCH(QString, path);
        QFETCH(int, top);
        QFETCH(int, right);
        QFETCH(int, bottom);
        QFETCH(int, left);
        // Converting to ARGB32 gives a real alpha channel to read; a missing file still yields a
        // null image, which the next check reports.
        const QImage skin = QImage(":/images/" + path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!skin.isNull(), qPrintable("missing: " + path));
        const int w = skin.width();
        const int h = skin.height();
        // The fixed slices must leave a stretchable middle: for the main window skin, left 5 plus
        // right 5 must be less than the width, and top 122 plus bottom 130 less than the height.
        QVERIFY(w > left + right);
        QVERIFY(h > top + bottom);
        // All four outer corner pixels must be fully transparent.
        for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            QCOMPARE(qAlpha(skin.pixel(corner)), 0);
        // midX and midY fall in the middle of the stretched band; e.g. a 100-pixel-high skin with
        // top 24 and bottom 3 gives midY = 24 + 73/2 = 60.
        const int midY = top + (h - top - bottom) / 2;
        const int midX = left + (w - left - right) / 2;
        // The points that must be fully opaque are the middle of each outer edge, the centre, and
        // the two inner corners where the fixed slices meet the stretched centre.
        for (const QPoint inside :
             {QPoint(0, midY), QPoint(w - 1, midY), QPoint(midX, 0), QPoint(midX, h - 1), QPoint(midX, midY),
              QPoint(left, top), QPoint(w - right - 1, h - bottom - 1)})
            QVERIFY2(qAlpha(skin.pixel(inside)) == 255,
                     qPrintable(QString("see-through at %1,%2").arg(inside.x()).arg(inside.y())));
    }

    void statesDiffer_data()
    {
        QTest::addColumn<QStringList>("files");
        // Builds one file name per suffix, e.g. base "common/sys_quit" with "_hover" gives
        // "common/sys_quit_hover.png".
        auto states = [](const QString& base, const QStringList& suffixes) {
            QStringList files;
            for (const QString& s : suffixes)
                files.append(base + s + ".png");
            return files;
        };
        const QStringList live = {"_normal", "_hover", "_pressed"};
        const QStringList all = {"_normal", "_hover", "_pressed", "_disabled"};
        QTest::newRow("close") << states("common/sys_quit", live);
        QTest::newRow("settings") << states("mainwindow/btn_settings", live);
        // The empty suffix names the bare base file, mainwindow/icon_minimize.png.
        QTest::newRow("minimise") << states("mainwindow/icon_minimize", {"", "_hover", "_on"});
        QTest::newRow("maximise") << states(
            "mainwindow/icon_max",
            live + QStringList{"_checked_normal", "_checked_hover", "_checked_pressed"});
        QTest::newRow("push button") << states("common/bigbutton", all);
        QTest::newRow("panel button") << states("bigbutter", {"1", "2", "3"});
        QTest::newRow("customize") << states("button", {"1", "2", "3"});
        QTest::newRow("drop-down") << states("xiala", {"1", "2", "3"});
        QTest::newRow("profile up") << states("profilemenu/up", {"_normal", "_hover", "_press"});
        QTest::newRow("merge") << states(
            "mainwindow/toolbar/tb_merge",
            all + QStringList{"_checked_normal", "_checked_hover", "_checked_pressed"});
        QTest::newRow("delete") << states("mainwindow/toolbar/tb_delete", all);
        QTest::newRow("device switch")
            << states("mainwindow/iphone", {"_normal", "_hover", "_pressed", "_disable", "_checked_normal",
                                            "_checked_hover", "_checked_pressed", "_checked_disable"});
        QTest::newRow("start convert") << states("mainwindow/btn_start_convert", live);
        QTest::newRow("play") << states("mainwindow/videoplayer/player_btn_start", live);
        QTest::newRow("mute") << states("mainwindow/videoplayer/player_btn_sound_disabled", live);
        QTest::newRow("tabs") << states("dialogs/dlg_edit_tab", {"_normal", "_hover", "_selected"});
        QTest::newRow("trim cursor") << states("dialogs/trim_cursor_left", all);
        QTest::newRow("slider handle") << states("common/slider_handle", live);
        // These two file names are listed directly rather than built from a base and suffixes.
        QTest::newRow("radio") << QStringList{"yuandian.png", "lanseyuandian.png"};
    }

    // Each state of a button must be told apart at a glance.
    void statesDiffer()
    {
        QFETCH(QStringList, files);
        QList<QImage> images;
        // Each file must load before any comparison, so a missing state fails the row naming that
        // file.
        for (const QString& file : files) {
            images.append(QImage(":/images/" + file));
            QVERIFY2(!images.last().isNull(), qPrintable("missing: " + file));
        }
        // Every pair is compared, not only neighbours: n states give n(n-1)/2 comparisons, e.g. 6
        // for four states and 28 for the eight device switch states.
        for (int i = 0; i < images.size(); ++i) {
            for (int j = i + 1; j < images.size(); ++j) {
                // At least 3% of pixels must differ clearly; for a 30x21 image that means 19 of
                // its 630 pixels, since 18 gives only 0.0286.
                QVERIFY2(differingShare(images.at(i), images.at(j)) >= 0.03,
                         qPrintable(files.at(i) + " looks like " + files.at(j)));
            }
        }
    }

    // The window and tray icons are real icon files with several sizes, in the
    // resources and beside the program.
    void windowIcons_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("tray, compiled in") << ":/images/tray.ico";
        QTest::newRow("app, compiled in") << ":/images/app.ico";
        // These rows look in the build output folder, so they fail if the icon files are not
        // placed next to the program.
        QTest::newRow("app, beside the program") << QDir(TestEnv::binDir()).filePath("app.ico");
        QTest::newRow("tray, beside the program") << QDir(TestEnv::binDir()).filePath("tray.ico");
    }

    void windowIcons()
    {
        QFETCH(QString, path);
        QImageReader reader(path);
        // The reader must identify the file as the ico format; a PNG or an unreadable file gives
        // another value and fails here.
        QCOMPARE(reader.format(), QByteArray("ico"));
        // At least three images must be stored; each must be square and carry an alpha channel,
        // and widths of 16 and 32 must both be among them.
        QVERIFY2(reader.imageCount() >= 3, qPrintable(reader.errorString()));
        QList<int> widths;
        for (int i = 0; i < reader.imageCount(); ++i) {
            // jumpToImage selects each stored image in turn, and read() then decodes that one.
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            QVERIFY(image.hasAlphaChannel());
            widths.append(image.width());
        }
        QVERIFY(widths.contains(16));
        QVERIFY(widths.contains(32));
    }

    // The profile menu loads pictures beside the program by the catalogue's icon
    // names; names with '/' are loaded with '-' in their place.
    void cataloguePictures()
    {
        // The format catalogue supplies icon names from FormatInfo elements, the profile catalogue
        // from category elements.
        const QStringList profiles =
            catalogueIcons(QStringLiteral(":/res/Format.dat"), QStringLiteral("FormatInfo"));
        const QStringList categories =
            catalogueIcons(QStringLiteral(":/res/Profile.dat"), QStringLiteral("category"));
        if (profiles.isEmpty() || categories.isEmpty())
            QSKIP("the catalogue is not compiled in");
        const QDir bin(TestEnv::binDir());
        QStringList missing;
        // Category pictures are looked up as icons/<name>.png in the build output folder.
        for (const QString& icon : categories) {
            if (QPixmap(bin.filePath("icons/" + icon + ".png")).isNull())
                missing.append("icons/" + icon + ".png");
        }
        for (const QString& icon : profiles) {
            // A '/' in a format icon name becomes '-' in the file name, e.g. "a/b" is looked up as
            // icons/formats/a-b.png.
            const QString file = "icons/formats/" + QString(icon).replace('/', '-') + ".png";
            if (QPixmap(bin.filePath(file)).isNull())
                missing.append(file);
        }
        // All absent pictures are collected first, so a single failure lists every one of them.
        QVERIFY2(missing.isEmpty(), qPrintable("missing pictures: " + missing.join(", ")));
        // One formats picture is also required by its exact file name.
        QVERIFY(QFileInfo::exists(bin.filePath("icons/formats/IconArchos605-704-705.png")));
    }

    // Every skin picture has a sharp twin at twice the pixels that Qt takes on
    // dense screens: the same picture, not another one.
    void denseTwins()
    {
        QStringList missing;
        QStringList unlike;
        for (const QString& file : compiledImages()) {
            // Non-PNG files and the twins themselves are skipped; every other PNG needs a twin.
            if (!file.endsWith(".png") || file.endsWith("@2x.png"))
                continue;
            const QImage single(file);
            const QImage dense(file.chopped(4) + "@2x.png");
            // A twin counts only at exactly twice the width and height: the 26x29 logo needs a
            // 52x58 twin; anything else is reported as missing, not compared.
            if (dense.isNull() || dense.size() != single.size() * 2) {
                missing.append(file);
                continue;
            }
            // Antialiased edges fall differently at two sizes; the picture must not.
            const QImage reduced = dense.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // Both images are premultiplied so fully transparent pixels read as zero in every
            // channel, whatever colour they store.
            const QImage plain = single.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            qint64 difference = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    const QRgb p = plain.pixel(x, y);
                    const QRgb q = reduced.pixel(x, y);
                    difference += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                                  qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
                }
            }
            // The summed difference is averaged over every channel of every pixel, and the twin is
            // rejected above a mean of 12 out of 255, e.g. a total above 12 x 4 x 630 = 30240 for
            // a 30x21 picture.
            if (difference / (4.0 * plain.width() * plain.height()) > 12)
                unlike.append(file);
        }
        // QVERIFY2 returns on failure, so when both lists are non-empty only the missing twins are
        // reported.
        QVERIFY2(missing.isEmpty(), qPrintable("no twin at twice the size: " + missing.join(", ")));
        QVERIFY2(unlike.isEmpty(), qPrintable("twin shows another picture: " + unlike.join(", ")));
    }

    // Pictures loaded by hand take the twin on scaled screens and still paint at the plain picture's size.
    void handLoadedPictures_data()
    {
        QTest::addColumn<QString>("path");
        // screenRatio is the device pixel ratio passed to SkinPicture::load; pictureRatio is the
        // ratio the returned pixmap must report.
        QTest::addColumn<qreal>("screenRatio");
        QTest::addColumn<qreal>("pictureRatio");
        const QString logo = QStringLiteral(":/images/logo.png");
        QTest::newRow("plain screen") << logo << 1.0 << 1.0;
        // At scale 1.5 the twin at ratio 2 is still expected, not a picture scaled to 1.5.
        QTest::newRow("scale 1.5") << logo << 1.5 << 2.0;
        QTest::newRow("scale 2") << logo << 2.0 << 2.0;
        QTest::newRow("nine-slice skin")
            << QStringLiteral(":/images/dialogs/video_edit_bkgnd.png") << 2.0 << 2.0;
        // A picture of the user's without a twin is read as it is.
        QTest::newRow("no twin") << QStringLiteral(
                                        QB_SOURCE_DIR
                                        "/resources/desktop/icons/48x48/com.vantorelsoftware.Quillbeam.png")
                                 << 2.0 << 1.0;
    }

    void handLoadedPictures()
    {
        QFETCH(QString, path);
        QFETCH(qreal, screenRatio);
        QFETCH(qreal, pictureRatio);
        // The path must exist before loading, so a wrong path fails here rather than as a size
        // mismatch.
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        const QPixmap plain(path);
        const QPixmap loaded = SkinPicture::load(path, screenRatio);
        QCOMPARE(loaded.devicePixelRatio(), pictureRatio);
        // deviceIndependentSize divides the pixel size by the ratio, so a 52x58 twin at ratio 2
        // must come out at the plain 26x29.
        QCOMPARE(loaded.deviceIndependentSize(), QSizeF(plain.size()));
    }

    // The committed images are exactly what the generator draws: nothing stale
    // left behind, nothing drawn but not committed.
    void generatorMatchesTree()
    {
        const QString resources = QDir(TestEnv::sourceDir()).filePath("resources");
        QByteArray out;
        // skingen is run from the build output folder with --list and the resources folder; its
        // output is read as one relative path per line, with empty lines dropped.
        QVERIFY(TestEnv::runTool(QDir(TestEnv::binDir()).filePath("skingen"), {"--list", resources}, &out));
        QStringList generated = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
        generated.sort();

        QStringList committed;
        const QDir root(resources);
        // Committed files are collected from three folders as paths relative to resources, e.g.
        // "images/logo.png".
        for (const QString& folder : {QString("images"), QString("share/icons"), QString("desktop/icons")}) {
            QDirIterator it(root.filePath(folder), {"*.png", "*.ico", "*.svg"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                committed.append(root.relativeFilePath(it.next()));
        }
        // The two .ico files directly in share are added by name because the folder scan covers
        // only share/icons.
        for (const QString& icon : {QString("share/app.ico"), QString("share/tray.ico")}) {
            if (QFileInfo::exists(root.filePath(icon)))
                committed.append(icon);
        }
        // Both lists are sorted so order does not matter; any extra or absent entry on either side
        // fails the comparison.
        committed.sort();
        QCOMPARE(committed, generated);
    }
};

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
