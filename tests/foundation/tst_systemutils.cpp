/*
 * Unit checks for small helpers: time formatting, mapping a font family to its file, the
 * background font listing, the replaceable power-off call, and the Windows version query, which
 * here reports an unknown version. It also checks the helpers that fill combo boxes with colours,
 * font sizes and font styles, and select items in them. Each slot builds its own widgets. The
 * power-off call is the one piece of global state, and it is left replaced by a stub that does
 * nothing.
 */
#include "util/combohelpers.h"
#include "util/fontfile.h"
#include "util/initfontthread.h"
#include "util/shutdown.h"
#include "util/timetext.h"
#include "util/windowsversion.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QtTest>

class TestSystemUtils : public QObject
{
    Q_OBJECT

private slots:
    void timeText_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "00:00:00";
        // Seconds are truncated, not rounded: 59999 ms is 59.999 s and shows as 59.
        QTest::newRow("just under a minute") << 59999.0 << "00:00:59";
        QTest::newRow("one hour") << 3600000.0 << "01:00:00";
        // 3723456 ms is 3723 s, which is 1 h, 2 min and 3 s; the 456 ms are dropped.
        QTest::newRow("mixed") << 3723456.0 << "01:02:03";
        // Hours are not capped at two digits.
        QTest::newRow("hundred hours") << 360000000.0 << "100:00:00";
    }
    void timeText()
    {
        QFETCH(double, ms);
        QFETCH(QString, text);
        QCOMPARE(::timeText(ms), text);
    }

    void fontFileOfInstalledFamily()
    {
        const QString path = fontFilePath(QStringLiteral("DejaVu Sans"));
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QVERIFY(path.endsWith(QStringLiteral("DejaVuSans.ttf")));
        // The family lookup ignores case and returns the same file.
        QCOMPARE(fontFilePath(QStringLiteral("dejavu sans")), path);
    }

    void fontFileOfMissingFamilyIsEmpty()
    {
        // fontconfig would happily substitute another family for these.
        QVERIFY(fontFilePath(QStringLiteral("No Such Family 4711")).isEmpty());
        // Only whole family names match; a prefix of a family name gives nothing.
        QVERIFY(fontFilePath(QStringLiteral("DejaVu")).isEmpty());
        QVERIFY(fontFilePath(QString()).isEmpty());
    }

    void fontThreadListsUsableFamiliesOnce()
    {
        startFontThread();
        // Starting twice is part of the check; the test then expects one finished list.
        startFontThread();
        const QStringList families = fontFamilies();
        // The test expects the listing to be complete once fontFamilies has returned.
        QVERIFY(fontsReady());
        QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
        for (const QString& family : families)
            QVERIFY2(QFileInfo::exists(fontFilePath(family)), qPrintable(family));

        QComboBox combo;
        fillFontFamilies(&combo);
        QCOMPARE(combo.count(), families.size());
    }

    void shutdownUsesReplaceableCall()
    {
        int calls = 0;
        setPowerOffCall([&calls] {
            ++calls;
            return false;
        });
        // The stub's return value becomes shutdownComputer's result, first false and then true.
        QVERIFY(!shutdownComputer());
        setPowerOffCall([&calls] {
            ++calls;
            return true;
        });
        QVERIFY(shutdownComputer());
        QCOMPARE(calls, 2);
        setPowerOffCall([] { return false; }); // never the real one in a test
    }

    void windowsVersionIsUnknown()
    {
        QString name;
        int code = -1;
        QVERIFY(windowsVersion(name, code));
        QCOMPARE(code, 0);
        QCOMPARE(name, QStringLiteral("unknown Windows version"));
    }

    void colorCombo()
    {
        QComboBox combo;
        fillColors(&combo);
        // Nine items: index 0 is white, index 4 is red, and the last one, index 8, is the
        // customised entry.
        QCOMPARE(combo.count(), 9);
        QCOMPARE(combo.itemText(0), QStringLiteral("white"));
        QCOMPARE(combo.itemData(4).value<QColor>(), QColor(Qt::red));

        selectColor(&combo, QColor(Qt::blue));
        QCOMPARE(combo.currentText(), QStringLiteral("blue"));

        // A colour no named item holds was chosen by the user: it shows as the
        // customised item, swatch and all, so it is stored again unchanged.
        selectColor(&combo, QColor(10, 20, 30));
        QCOMPARE(combo.currentIndex(), 8);
        QCOMPARE(combo.itemData(8).value<QColor>(), QColor(10, 20, 30));
        QCOMPARE(combo.itemIcon(8).pixmap(30, 20).toImage().pixelColor(5, 5), QColor(10, 20, 30));

        // Black is both the second item and the "Customize" default: the named item wins.
        selectColor(&combo, QColor(Qt::black));
        QCOMPARE(combo.currentIndex(), 1);
    }

    void sizeAndStyleCombos()
    {
        QComboBox sizes;
        fillFontSizes(&sizes);
        QCOMPARE(sizes.count(), 15);
        selectFontSize(&sizes, 24);
        QCOMPARE(sizes.currentText(), QStringLiteral("24"));
        selectFontSize(&sizes, 13);
        // 13 is not among the sizes, so the earlier selection of 24 stays.
        QCOMPARE(sizes.currentText(), QStringLiteral("24"));

        QComboBox styles;
        fillFontStyles(&styles);
        selectItemByData(&styles, 2);
        QCOMPARE(styles.currentText(), QStringLiteral("Italic"));
        // No item has data 7, so the Italic item at index 2 stays selected.
        selectItemByData(&styles, 7);
        QCOMPARE(styles.currentIndex(), 2);
    }
};

QTEST_MAIN(TestSystemUtils)
#include "tst_systemutils.moc"
