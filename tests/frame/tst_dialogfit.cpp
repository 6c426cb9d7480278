/*
 * Opens each dialog in four font and language setups: English at 9 and 14 points, and German at 11
 * and 14. It then walks the dialog's widgets for text that needs more room than it got and for
 * controls that reach past their parent. Each data row names a dialog from dialogMakers. The slot
 * installs the translator and font before building the dialog, so the dialog is laid out with
 * them, and restores both afterwards. Tab pages are checked one by one, and the findings of all
 * pages are merged without repeats.
 */
#include "app/aboutdialog.h"
#include "burn/burningdialog.h"
#include "burn/burningprogressdlg.h"
#include "config/settingsdialog.h"
#include "download/downloaddlg.h"
#include "edit/editordialog.h"
#include "edit/videotrimdialog.h"
#include "engine/gpuprobe.h"
#include "util/messagebox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

bool shown(QWidget* widget, QWidget* window)
{
    // A widget counts as shown only if every widget up to the window is visible to it, so a hidden
    // page hides everything below it.
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->isVisibleTo(window))
            return false;
    }
    return true;
}

// Children of a scrolled area may reach past it; all others must lie within their parent.
bool mayOverhang(QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    // Exempt are widgets without a parent, direct children of the window, and widgets inside a
    // scroll area's viewport, whose parent's parent is the scroll area.
    return !parent || !parent->parentWidget() || qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
}

// Texts of the window that do not fit the room they were given, and controls
// that reach past the window's edge.
QStringList clippedTexts(QWidget* window)
{
    QStringList clipped;
    const auto report = [&clipped, window](QWidget* widget, const QString& text, QSize need) {
        clipped.append(
            QStringLiteral("%1 %2 \"%3\": needs %4x%5, has %6x%7")
                .arg(QString::fromLatin1(window->metaObject()->className()), widget->objectName(), text)
                .arg(need.width())
                .arg(need.height())
                .arg(widget->width())
                .arg(widget->height()));
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!shown(widget, window))
            continue;
        // The parent's size is reported as the room the widget went past.
        if (!mayOverhang(widget) && !widget->parentWidget()->rect().contains(widget->geometry()))
            report(widget, QStringLiteral("(past its parent's edge)"), widget->parentWidget()->size());
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            QSize need = label->sizeHint();
            if (label->wordWrap()) {
                // A wrapped text may be narrower than its one-line width, not taller than its room.
                need = QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
            }
            if (need.width() > label->width() || need.height() > label->height())
                report(label, label->text(), need);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                   button && !button->text().isEmpty()) {
            const QSize need = button->sizeHint();
            if (need.width() > button->width() || need.height() > button->height())
                report(button, button->text(), need);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget);
                   combo && !combo->isEditable() && !combo->currentText().isEmpty()) {
            // The shown item, its icon included, within the field beside the arrow.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.frame = combo->hasFrame();
            option.currentText = combo->currentText();
            // The shown item's icon goes into the option so the style computes the field as it
            // will be painted.
            option.currentIcon = combo->itemIcon(combo->currentIndex());
            option.iconSize = combo->iconSize();
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            int need = combo->fontMetrics().horizontalAdvance(option.currentText);
            if (!option.currentIcon.isNull())
                need += option.iconSize.width() + 4;
            if (need > field.width())
                report(combo, option.currentText,
                       QSize(need + combo->width() - field.width(), combo->height()));
        }
    }
    return clipped;
}

// Every page of every tab row is looked at.
QStringList clippedOnEveryPage(QWidget* window)
{
    QStringList clipped = clippedTexts(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        // The page shown first is restored after the loop, so the dialog is left as it was found.
        const int front = tabs->currentIndex();
        for (int index = 0; index < tabs->count(); ++index) {
            tabs->setCurrentIndex(index);
            QCoreApplication::processEvents();
            clipped += clippedTexts(window);
        }
        tabs->setCurrentIndex(front);
    }
    // Widgets outside the tab rows are measured on every page, so their findings would otherwise
    // repeat.
    clipped.removeDuplicates();
    return clipped;
}

} // namespace

class DialogFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without hardware the settings show their longest note.
        GpuProbe::replaceCached(GpuSupport{});
        // The trim dialog without a file says so; nobody is there to click.
        MessageBox::setAnswerer([](const MessageBox::Request&) { return QMessageBox::Ok; });
    }

    void dialogsGrowWithTheirText_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("language");
        QTest::addColumn<qreal>("points");
        // Every dialog is paired with every font row, giving rows named like "AboutDialog German
        // 14 pt". An empty language means no translator is loaded, so the source texts are shown.
        const struct
        {
            const char* name;
            const char* language;
            qreal points;
        } fonts[] = {{"English 9 pt", "", 9.0}, {"English 14 pt", "", 14.0}, {"German 11 pt", "de", 11.0},
                     {"German 14 pt", "de", 14.0}};
        for (const QString& dialog : dialogMakers().keys()) {
            for (const auto& font : fonts)
                QTest::addRow("%s %s", qPrintable(dialog), font.name)
                    << dialog << QString::fromLatin1(font.language) << font.points;
        }
    }

    void dialogsGrowWithTheirText()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, language);
        QFETCH(qreal, points);
        QTranslator translator;
        if (!language.isEmpty()) {
            // The translation is loaded from the languages folder of the built binaries; a missing
            // file fails the row.
            QVERIFY(translator.load(QStringLiteral(QB_BIN_DIR "/languages/videoconverter_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        const QFont desktopFont = QApplication::font();
        QFont font = desktopFont;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        // The guard restores the desktop font and removes the translator however the slot ends,
        // including through a failed check below.
        const auto restore = qScopeGuard([&] {
            QApplication::setFont(desktopFont);
            QCoreApplication::removeTranslator(&translator);
        });

        // The window is built after the font and translator are in place, so it is laid out with
        // the translated text at the chosen size. Because the unique_ptr is declared after the
        // guard, it deletes the window before the guard runs.
        std::unique_ptr<QWidget> window(dialogMakers().value(dialog)());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // An extra round of events lets layouts postponed until show be applied before measuring.
        QCoreApplication::processEvents();
        const QStringList clipped = clippedOnEveryPage(window.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

private:
    static QMap<QString, std::function<QWidget*()>> dialogMakers()
    {
        // QMap keeps its keys sorted, so the data rows come in alphabetical order of dialog name.
        return {{QStringLiteral("SettingsDialog"), [] { return new SettingsDialog; }},
                {QStringLiteral("VideoTrimDialog"), [] { return new VideoTrimDialog; }},
                {QStringLiteral("EditorDialog"), [] { return new EditorDialog(nullptr); }},
                {QStringLiteral("DownloadDlg"), [] { return new DownloadDlg; }},
                {QStringLiteral("BurningDialog"), [] { return new BurningDialog; }},
                {QStringLiteral("BurningProgressDlg"), [] { return new BurningProgressDlg; }},
                {QStringLiteral("AboutDialog"), [] { return new AboutDialog; }}};
    }
};

QTEST_MAIN(DialogFitTest)
#include "tst_dialogfit.moc"
