/*
 * Runs the skinned windows under a dark desktop palette and measures, on a screenshot of each, the
 * contrast between every visible, enabled text and the colour painted under it. Any pair under
 * 4.5:1 is reported with both colours. main installs the palette before any test window exists, so
 * every window is built under the dark desktop colours and must set its own to pass. Tab pages are
 * shown one at a time and measured too. A separate slot checks that menus take the skin palette's
 * colours.
 */
#include "app/aboutdialog.h"
#include "app/mainwindow.h"
#include "config/settingsdialog.h"
#include "config/videouserconfig.h"
#include "edit/editordialog.h"
#include "profiles/advanceddialog.h"
#include "profiles/customizedialog.h"
#include "profiles/videoprofilemenuwidget.h"
#include "window/customizedmenu.h"
#include "window/skinpalette.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// What a desktop's dark theme hands every window: light text on dark ground.
QPalette darkDesktopPalette()
{
    QPalette dark;
    // Every colour group gets the same colours, so inactive and disabled widgets are tested
    // against the same ground.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, QColor(0x2a, 0x2e, 0x32));
        dark.setColor(group, QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
        dark.setColor(group, QPalette::Base, QColor(0x1b, 0x1e, 0x20));
        dark.setColor(group, QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
        dark.setColor(group, QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
        dark.setColor(group, QPalette::Button, QColor(0x31, 0x36, 0x3b));
        dark.setColor(group, QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
        dark.setColor(group, QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
        dark.setColor(group, QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
        dark.setColor(group, QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    }
    return dark;
}

// What the text sits on: the commonest colour of the area once the text's
// own colour is left out (skins are gradients, so colours are taken in
// coarse steps). An area of nothing but the text's colour is text on itself.
QColor groundColour(const QImage& image, const QColor& text)
{
    // Keeps the top four bits of each channel as a 12-bit key; for example, 0xfcfcfc gives 0xfff.
    // Pixels of a gradient that are close in colour fall into one bucket.
    const auto bucket = [](QRgb rgb) { return (qRed(rgb) >> 4) << 8 | (qGreen(rgb) >> 4) << 4 | qBlue(rgb) >> 4; };
    const int textBucket = bucket(text.rgb());
    struct Sum {
        int count = 0;
        qint64 r = 0, g = 0, b = 0;
    };
    QHash<int, Sum> sums;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            const int key = bucket(rgb);
            // Pixels in the text's own bucket are skipped, so the glyphs themselves never win the
            // count.
            if (key == textBucket)
                continue;
            Sum& sum = sums[key];
            ++sum.count;
            sum.r += qRed(rgb);
            sum.g += qGreen(rgb);
            sum.b += qBlue(rgb);
        }
    }
    const Sum* best = nullptr;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        // The strict comparison keeps the first of several equal counts, and QHash iteration order
        // decides which one that is.
        if (!best || it.value().count > best->count)
            best = &it.value();
    }
    // When every pixel has the text's colour, returning that colour gives a contrast of 1, which
    // fails the check.
    if (!best)
        return text;
    // Returns the average of the bucket's actual pixels, not the bucket's corner colour.
    return QColor(int(best->r / best->count), int(best->g / best->count), int(best->b / best->count));
}

// The colour the widget writes its text in, or invalid for a widget without text.
QColor textColour(QWidget* widget)
{
    const QPalette& palette = widget->palette();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().isEmpty() ? QColor() : palette.color(label->foregroundRole());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().isEmpty() ? QColor() : palette.color(button->foregroundRole());
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget))
        return palette.color(QPalette::Text);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return palette.color(combo->isEditable() ? QPalette::Text : QPalette::ButtonText);
    // Section captions take their colours from the view's style sheet.
    if (qobject_cast<QHeaderView*>(widget))
        return {};
    if (qobject_cast<QMenuBar*>(widget))
        return palette.color(QPalette::ButtonText);
    if (qobject_cast<QAbstractItemView*>(widget))
        return palette.color(QPalette::Text);
    return {};
}

// Every enabled, shown text of the window against what is painted under it.
QStringList lowContrast(QWidget* window)
{
    // Conversion to RGB32 makes pixel() return opaque colours with no alpha to weigh.
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // For looking at what was measured.
    if (const QString folder = qEnvironmentVariable("QB_DARK_SHOTS"); !folder.isEmpty())
        shot.save(QDir(folder).filePath(window->metaObject()->className() + QStringLiteral(".png")));
    QStringList failures;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Child windows are not part of this grab, so they are skipped.
        if (widget->isWindow() || !widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        const QColor text = textColour(widget);
        // Clipping to the shot keeps only the visible part of a widget that reaches past the
        // window; a widget wholly outside it yields an empty rect and is skipped.
        const QRect area = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & shot.rect();
        if (!text.isValid() || area.isEmpty())
            continue;
        const QColor ground = groundColour(shot.copy(area), text);
        const double ratio = SkinPalette::contrast(text, ground);
        // contrastFigures shows that 0x767676 on white, at 4.54, just passes this threshold.
        if (ratio < 4.5)
            failures << QStringLiteral("%1 %2 \"%3\": %4 on %5 = %6")
                            .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
                                 widget->property("text").toString().left(30), text.name(), ground.name())
                            .arg(ratio, 0, 'f', 2);
    }
    return failures;
}

} // namespace

class TestDarkTheme : public QObject
{
    Q_OBJECT

private slots:
    void contrastFigures()
    {
        // Ratios are compared after multiplying by 100 and rounding: black on white is 21, and any
        // colour on itself is 1.
        QCOMPARE(qRound(SkinPalette::contrast(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(qRound(SkinPalette::contrast(Qt::white, Qt::white) * 100), 100);
        QCOMPARE(qRound(SkinPalette::contrast(QColor(0x76, 0x76, 0x76), Qt::white) * 100), 454);
    }

    void skinnedWindowsKeepTheirColours_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("main window") << 0;
        QTest::newRow("settings") << 1;
        QTest::newRow("customize") << 2;
        QTest::newRow("advanced") << 3;
        QTest::newRow("about") << 4;
        QTest::newRow("profile popup") << 5;
        QTest::newRow("editor") << 6;
    }
    void skinnedWindowsKeepTheirColours()
    {
        QFETCH(int, which);
        // Confirms that main installed the dark palette: the desktop's window text is light.
        QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 200);
        MainWindow main;
        // The registration is cleared again before the verdict.
        VideoUserConfig::instance()->setMainWindow(&main);
        std::unique_ptr<QWidget> dialog;
        // Row 0 and any unknown index measure the main window itself; row 5 measures its profile
        // popup, which main owns.
        QWidget* window = &main;
        switch (which) {
        case 1:
            dialog = std::make_unique<SettingsDialog>();
            break;
        case 2:
            dialog = std::make_unique<CustomizeDialog>();
            break;
        case 3:
            dialog = std::make_unique<AdvancedDialog>();
            break;
        case 4:
            dialog = std::make_unique<AboutDialog>();
            break;
        case 5:
            window = main.profileMenu();
            break;
        case 6:
            dialog = std::make_unique<EditorDialog>(nullptr);
            break;
        default:
            break;
        }
        if (dialog)
            window = dialog.get();
        main.show();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QStringList failures = lowContrast(window);
        // Pages of a tab row are first shown later, each on its own.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            // Each page from index 1 on is made current, its events are processed so layout and
            // painting settle, and it is measured.
            for (int page = 1; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                QCoreApplication::processEvents();
                failures += lowContrast(window);
            }
        }
        VideoUserConfig::instance()->setMainWindow(nullptr);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void menusKeepTheirColours()
    {
        CustomizedMenu menu(QStringLiteral("File"));
        menu.addAction(QStringLiteral("Add File"));
        // The menu takes both colours from the skin palette instead of the dark desktop one.
        QCOMPARE(menu.palette().color(QPalette::Base), SkinPalette::palette().color(QPalette::Base));
        QCOMPARE(menu.palette().color(QPalette::WindowText),
                 SkinPalette::palette().color(QPalette::WindowText));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The palette is set before the test object runs, so every window in every slot starts from
    // the dark desktop colours.
    QApplication::setPalette(darkDesktopPalette());
    TestDarkTheme test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_darktheme.moc"
