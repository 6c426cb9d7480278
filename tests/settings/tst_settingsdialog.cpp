/*
 * Drives the settings dialog end to end against the real per-user settings store: each test opens
 * a shown dialog, sets its widgets by object name, presses its buttons, then checks the widgets,
 * the VideoUserConfig getters and the raw stored keys. initTestCase sets up the environment once:
 * a temporary folder of empty translation files, a message box answerer that records each request
 * and answers Ok, and a cached GPU probe result. init wipes the store and the recorded boxes
 * before every test, so each test starts from defaults.
 */
#include "config/settingsdialog.h"
#include "config/videouserconfig.h"
#include "engine/gpuprobe.h"
#include "util/messagebox.h"
#include "window/browselineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestSettingsDialog : public QObject
{
    Q_OBJECT

    static QSettings raw()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantorel Software"),
                         QStringLiteral("Quillbeam"));
    }
    // Copies every key of the store into a map so two snapshots can be compared whole with
    // QCOMPARE; an empty store gives an empty map.
    static QVariantMap storedValues()
    {
        QSettings settings = raw();
        QVariantMap values;
        for (const QString& key : settings.allKeys())
            values.insert(key, settings.value(key));
        return values;
    }
    // Finds a descendant by object name and stops the whole run with qFatal when it is missing, so
    // a renamed widget fails loudly instead of being dereferenced as null.
    template <class T> static T* child(QWidget* dialog, const char* name)
    {
        T* widget = dialog->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget [%s]", name);
        return widget;
    }
    static void click(QWidget* dialog, const char* button) { child<QPushButton>(dialog, button)->click(); }
    // Picks the combo item whose data equals the value rather than matching by visible text, which
    // can depend on the locale.
    static void selectData(QWidget* dialog, const char* combo, const QVariant& data)
    {
        auto* box = child<QComboBox>(dialog, combo);
        const int index = box->findData(data);
        // findData gives -1 when no item carries the value; the failure names that value, and
        // QVERIFY2 returns only from this helper, so the caller goes on after the failure is
        // recorded.
        QVERIFY2(index >= 0, qPrintable(data.toString()));
        box->setCurrentIndex(index);
    }

    // The dialog is shown so that isVisible after OK or Apply tells whether it closed; the
    // unique_ptr destroys it at the end of each test.
    std::unique_ptr<SettingsDialog> open()
    {
        auto dialog = std::make_unique<SettingsDialog>();
        dialog->show();
        return dialog;
    }

    // Holds empty translation files whose names alone make up the language list.
    QTemporaryDir m_languages;
    // An existing directory that every test uses as a valid folder path.
    QTemporaryDir m_folders;
    // Every message box request in the order it was made, cleared by init.
    QList<MessageBox::Request> m_boxes;

private slots:
    void initTestCase()
    {
        // Only the names of translation files matter to the list; "xx" names no locale.
        for (const char* code : {"de_DE", "fr_FR", "zh_CN", "xx"}) {
            // The file is left empty; creating it is enough, and a failed open stops the setup.
            QFile file(m_languages.filePath(QStringLiteral("videoconverter_%1.qm").arg(QLatin1String(code))));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Set before any dialog is built, so the language combo is filled from this folder only.
        VideoUserConfig::setLanguageFolder(m_languages.path());
        // Answering at once keeps modal boxes from blocking the run, and the tests count m_boxes
        // to see which errors or notices appeared.
        MessageBox::setAnswerer([this](const MessageBox::Request& request) {
            m_boxes << request;
            return QMessageBox::Ok;
        });
        // No machine of the test suite has a graphics card to rely on.
        GpuSupport support;
        // Only this one flag is set; opensOnProcessingWithStoredValues expects two badge labels
        // disabled and one enabled as a result.
        support.nvidia = true;
        GpuProbe::replaceCached(support);
    }

    void init()
    {
        QSettings settings = raw();
        // Cleared and synced so keys written by earlier tests are gone from the backing store, not
        // just from this object.
        settings.clear();
        settings.sync();
        m_boxes.clear();
    }

    void opensOnProcessingWithStoredValues()
    {
        VideoUserConfig* config = VideoUserConfig::instance();
        config->setConvertOutputDirectory(m_folders.path());
        config->setCpuCoreNumber(1);
        config->setUseGpu(true);
        config->setLanguage(QStringLiteral("fr_FR"));
        auto dialog = open();
        // The dialog opens on the Processing tab, not on the first tab.
        QCOMPARE(dialog->tabWidget()->currentWidget()->objectName(), QStringLiteral("tabProcessing"));
        QCOMPARE(child<BrowseLineEdit>(dialog.get(), "editOutputFolder")->text(), m_folders.path());
        QCOMPARE(child<QComboBox>(dialog.get(), "cbCpuCoreNumber")->currentData().toInt(), 1);
        QVERIFY(child<QCheckBox>(dialog.get(), "chkUseGPU")->isChecked());
        QCOMPARE(child<QComboBox>(dialog.get(), "cbLanguage")->currentText(),
                 QStringLiteral("français (France)"));
        // Badges follow what the hardware check found.
        QVERIFY(!child<QLabel>(dialog.get(), "label_7")->isEnabled());
        QVERIFY(!child<QLabel>(dialog.get(), "label_8")->isEnabled());
        QVERIFY(child<QLabel>(dialog.get(), "label_9")->isEnabled());
    }

    void languageListFromInstalledTranslations()
    {
        auto dialog = open();
        auto* combo = child<QComboBox>(dialog.get(), "cbLanguage");
        QStringList texts;
        QStringList codes;
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
            codes << combo->itemData(i).toString();
        }
        // English is the program's own language and needs no file; "xx" is no locale.
        QCOMPARE(codes, (QStringList{"en", "de_DE", "fr_FR", "zh_CN"}));
        QCOMPARE(texts.mid(0, 3), (QStringList{"American English (United States)", "Deutsch (Deutschland)",
                                               "français (France)"}));
        // Only the country part of the fourth entry is checked, not its full text.
        QVERIFY2(texts.at(3).endsWith(QStringLiteral(" (中国)")), qPrintable(texts.at(3)));
        // With the store cleared, the default selection is English.
        QCOMPARE(combo->currentData().toString(), QStringLiteral("en"));
    }

    void okStoresBothTabs()
    {
        auto dialog = open();
        // Values are set on both tabs, switching tabs in between, to show that OK stores fields on
        // a tab that is not showing.
        child<QTabWidget>(dialog.get(), "tabWidget")->setCurrentIndex(0);
        child<BrowseLineEdit>(dialog.get(), "editOutputFolder")->setText(m_folders.path());
        child<QComboBox>(dialog.get(), "cbSnapshotFormat")->setCurrentText(QStringLiteral("bmp"));
        child<QTabWidget>(dialog.get(), "tabWidget")->setCurrentIndex(1);
        selectData(dialog.get(), "cbCpuCoreNumber", 1);
        child<QCheckBox>(dialog.get(), "chkUseGPU")->setChecked(true);
        click(dialog.get(), "btnOK");

        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        // A valid output folder, default values elsewhere and no language change bring up no box.
        QVERIFY(m_boxes.isEmpty());
        VideoUserConfig* config = VideoUserConfig::instance();
        QCOMPARE(config->convertOutputDirectory(), m_folders.path());
        QCOMPARE(config->snapshotFormat(), QStringLiteral("bmp"));
        QCOMPARE(config->cpuCoreNumber(), 1);
        QCOMPARE(config->useGpu(), true);
    }

    // The sound language follows the interface language until one is chosen;
    // location data is left out until the user keeps it.
    void soundLanguageAndLocation()
    {
        VideoUserConfig* config = VideoUserConfig::instance();
        config->setLanguage(QStringLiteral("de_DE"));
        // Until a sound language is stored, the config reports the interface language, yet the
        // combo below shows the entry with empty data.
        QCOMPARE(config->preferredSoundLanguage(), QStringLiteral("de_DE"));
        QVERIFY(!config->keepLocationData());
        auto dialog = open();
        QCOMPARE(child<QComboBox>(dialog.get(), "cbSoundLanguage")->currentData().toString(), QString());
        QVERIFY(!child<QCheckBox>(dialog.get(), "chkKeepLocation")->isChecked());
        selectData(dialog.get(), "cbSoundLanguage", QStringLiteral("ja"));
        child<QCheckBox>(dialog.get(), "chkKeepLocation")->setChecked(true);
        click(dialog.get(), "btnOK");
        QCOMPARE(config->preferredSoundLanguage(), QStringLiteral("ja"));
        QVERIFY(config->keepLocationData());
        // init clears only the raw store, so these config values are put back by hand for later
        // tests.
        config->setPreferredSoundLanguage(QString());
        config->setKeepLocationData(false);
        config->setLanguage(QStringLiteral("en"));
    }

    void missingFolder_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("button");
        const QList<QPair<QByteArray, QString>> fields{
            {"editOutputFolder", "Convert Output Directory not exist."},
            {"editSnapshotFolder", "Snapshot Directory not exist."},
            {"editTempDirectory", "Temp Directory not exist."}};
        // Three fields times two buttons give six rows, named like "editTempDirectory btnOK".
        for (const auto& [field, message] : fields) {
            for (const char* button : {"btnApply", "btnOK"})
                QTest::addRow("%s %s", field.constData(), button) << field << message << QByteArray(button);
        }
    }

    void missingFolder()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, message);
        QFETCH(QByteArray, button);
        auto dialog = open();
        // Snapshot of the cleared store, taken before any button is pressed.
        const QVariantMap before = storedValues();
        // All three folders first point to an existing directory, then only the field under test
        // points to the missing "gone" path, so exactly one error is expected.
        for (const char* name : {"editOutputFolder", "editSnapshotFolder", "editTempDirectory"})
            child<BrowseLineEdit>(dialog.get(), name)->setText(m_folders.path());
        child<BrowseLineEdit>(dialog.get(), field.constData())
            ->setText(m_folders.filePath(QStringLiteral("gone")));
        child<QComboBox>(dialog.get(), "cbSnapshotFormat")->setCurrentText(QStringLiteral("bmp"));
        // A language change is also made; the single box below shows that no restart notice
        // followed the error and that the language was not stored.
        selectData(dialog.get(), "cbLanguage", QStringLiteral("de_DE"));
        selectData(dialog.get(), "cbCpuCoreNumber", 1);
        click(dialog.get(), button.constData());

        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.first().title, QStringLiteral("Error"));
        QCOMPARE(m_boxes.first().text, message);
        // Nothing of General is stored; Processing is.
        QVariantMap after = storedValues();
        // The two Processing keys are taken out after checking them; UseGpu is stored as false
        // because its checkbox was never touched, and what is left must match the earlier
        // snapshot.
        QCOMPARE(after.take(QStringLiteral("CpuCoreNumber")).toInt(), 1);
        QCOMPARE(after.take(QStringLiteral("UseGpu")).toBool(), false);
        QCOMPARE(after, before);
        // OK closes the dialog despite the error, while Apply keeps it open and switches to the
        // General tab where the bad folder is.
        if (button == "btnOK") {
            QVERIFY(!dialog->isVisible());
        } else {
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->tabWidget()->currentWidget()->objectName(), QStringLiteral("tabGeneral"));
        }
    }

    void restartMessageOncePerLanguageChange()
    {
        auto dialog = open();
        const QString restart = QStringLiteral("Please restart application to apply settings.");
        selectData(dialog.get(), "cbLanguage", QStringLiteral("de_DE"));
        click(dialog.get(), "btnApply");
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.last().text, restart);
        QCOMPARE(VideoUserConfig::instance()->language(), QStringLiteral("de_DE"));
        // Applying the same language again brings no second notice; the notice appears only when
        // the chosen language differs from the stored one.
        click(dialog.get(), "btnApply");
        QCOMPARE(m_boxes.size(), 1);
        selectData(dialog.get(), "cbLanguage", QStringLiteral("en"));
        // Switching back to English through OK counts as a change and brings the second notice.
        click(dialog.get(), "btnOK");
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes.last().text, restart);
        QCOMPARE(VideoUserConfig::instance()->language(), QStringLiteral("en"));
    }

    void resetDefaultThenCancelStoresNothing()
    {
        VideoUserConfig* config = VideoUserConfig::instance();
        config->setConvertOutputDirectory(m_folders.path());
        QVERIFY(config->setSnapshotDirectory(m_folders.path()));
        config->setSnapshotFormat(QStringLiteral("bmp"));
        config->setTempFolder(m_folders.path());
        config->setLanguage(QStringLiteral("zh_CN"));
        config->setCpuCoreNumber(1);
        config->setUseGpu(true);
        auto dialog = open();
        // Snapshot taken after all values were stored through the config, so a write by Cancel or
        // reset would show up as a difference.
        const QVariantMap before = storedValues();

        // Reset changes only the widgets, to the config defaults; nothing is written until Apply
        // or OK.
        click(dialog.get(), "btnResetDefault");
        QCOMPARE(child<BrowseLineEdit>(dialog.get(), "editOutputFolder")->text(),
                 VideoUserConfig::defaultConvertOutputDirectory());
        QCOMPARE(child<BrowseLineEdit>(dialog.get(), "editSnapshotFolder")->text(),
                 VideoUserConfig::defaultSnapshotDirectory());
        QCOMPARE(child<BrowseLineEdit>(dialog.get(), "editTempDirectory")->text(),
                 VideoUserConfig::defaultTempFolder());
        // The default snapshot format is "jpg".
        QCOMPARE(child<QComboBox>(dialog.get(), "cbSnapshotFormat")->currentText(), QStringLiteral("jpg"));
        QCOMPARE(child<QComboBox>(dialog.get(), "cbLanguage")->currentData().toString(),
                 QStringLiteral("en"));
        QCOMPARE(child<QComboBox>(dialog.get(), "cbCpuCoreNumber")->currentData().toInt(),
                 VideoUserConfig::defaultCpuCoreNumber());
        QVERIFY(!child<QCheckBox>(dialog.get(), "chkUseGPU")->isChecked());
        click(dialog.get(), "btnCancel");

        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // Cancel after reset leaves the store exactly as it was and shows no box.
        QCOMPARE(storedValues(), before);
        QVERIFY(m_boxes.isEmpty());
    }
};

// QTEST_MAIN supplies main, creates the application object and runs initTestCase, then each test
// slot with init before it.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
