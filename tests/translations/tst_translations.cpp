/*
 * Checks the shipped translations in three ways. The language codes read from the .ts files in the
 * source tree must match the list the program builds. Each code must form a real locale, and the
 * native names of de, fr and zh_CN are checked. Each .ts file is parsed with a small XML reader,
 * and every translation is compared with its source for placeholders, accelerator count, trailing
 * dots, a leftover type attribute and, for French, plain spaces before punctuation. All faults are
 * gathered into one failure. Last, each compiled .qm from the build folder is installed, and key
 * texts are read through the real widgets and helpers, so a context that differs between code and
 * file fails.
 */
#include "app/videomenubarwidget.h"
#include "config/videouserconfig.h"
#include "joblist/failurereason.h"
#include "joblist/filesummary.h"
#include "joblist/videobasicinfo.h"
#include "util/combohelpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The languages whose translation files are in the source tree, sorted.
QStringList shippedCodes()
{
    QStringList codes;
    const QDir folder(QStringLiteral(QB_SOURCE_DIR "/resources/translations"));
    // name is a copy, so remove() can edit it in place; for example "videoconverter_zh_CN.ts"
    // gives "zh_CN". QDir::Name gives the codes in name order.
    for (QString name : folder.entryList({QStringLiteral("videoconverter_*.ts")}, QDir::Files, QDir::Name))
        codes << name.remove(QStringLiteral("videoconverter_")).remove(QStringLiteral(".ts"));
    return codes;
}

QString qmPath(const QString& code)
{
    // Compiled translations are looked up in the build tree's languages folder, not in the source
    // tree.
    return QStringLiteral(QB_BIN_DIR "/languages/videoconverter_%1.qm").arg(code);
}

QString tsPath(const QString& code)
{
    return QStringLiteral(QB_SOURCE_DIR "/resources/translations/videoconverter_%1.ts").arg(code);
}

// One translatable entry as read from a .ts file.
struct Message
{
    QString context;
    QString source;
    QString type;
    QStringList translations; // one, or one per plural form
};

// Walks the start elements in order. A <name> sets the context for every later message until the
// next <name>, <message> starts a fresh entry, and <source> fills its text. An entry is added to
// the list only when its <translation> is read. A file that cannot be opened gives an empty list,
// which the caller's size check reports.
QList<Message> readTs(const QString& path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Reassigning the whole struct drops the translations and type of the previous entry.
            message = Message{context, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural forms are child elements; a plain translation is text.
            QString text;
            // Reads up to the closing </translation>. Text outside numerusform children is joined,
            // and each numerusform is read whole as one plural form.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.translations << xml.readElementText();
            }
            // With no plural forms, the joined text is the single translation. An empty
            // <translation/> gives one empty string, which the caller reports as "empty".
            if (message.translations.isEmpty())
                message.translations << text;
            messages << message;
        }
    }
    // A parse error only warns; the entries read before it are still returned.
    if (xml.hasError())
        qWarning("ts parse error = [%s] in [%s]", qPrintable(xml.errorString()), qPrintable(path));
    return messages;
}

// %1 … %99 and %n, in order of appearance, sorted: a translation may reorder them.
QStringList placeholders(const QString& text)
{
    // Matches %1 to %99, their %L forms and %n. A source "%1 of %2" and a translation "%2 de %1"
    // both sort to ["%1", "%2"], so they compare equal.
    static const QRegularExpression pattern(QStringLiteral("%(?:L?\\d{1,2}|n)"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// A single '&' marks an accelerator; "&&" is a literal ampersand.
int accelerators(const QString& text)
{
    // For example "&File && Save" counts 1. A lone '&' at the very end also counts 1.
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            ++i;
        else
            ++count;
    }
    return count;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void shippedLanguagesAreListed();
    void everyEntryKeepsPlaceholdersAndAccelerators_data();
    void everyEntryKeepsPlaceholdersAndAccelerators();
    void keyTextsTranslate_data();
    void keyTextsTranslate();
};

// The language list is built from the files beside the program; each code
// must make a real locale, or the list would drop it.
void TestTranslations::shippedLanguagesAreListed()
{
    // The program's list has no set order, so it is sorted before the comparison.
    QStringList codes = VideoUserConfig::availableLanguages();
    codes.sort();
    QCOMPARE(codes, shippedCodes());
    QVERIFY(codes.size() >= 3);
    const QMap<QString, QString> shown = {{QStringLiteral("de"), QStringLiteral("Deutsch (Deutschland)")},
                                          {QStringLiteral("fr"), QStringLiteral("français (France)")},
                                          {QStringLiteral("zh_CN"), QStringLiteral("简体中文 (中国)")}};
    for (const QString& code : codes) {
        const QLocale locale(code);
        // QLocale gives the C locale for a code it cannot map.
        QVERIFY2(locale != QLocale::c(), qPrintable(code));
        if (shown.contains(code))
            QCOMPARE(QStringLiteral("%1 (%2)").arg(locale.nativeLanguageName(), locale.nativeTerritoryName()),
                     shown.value(code));
    }
}

void TestTranslations::everyEntryKeepsPlaceholdersAndAccelerators_data()
{
    QTest::addColumn<QString>("code");
    // One data row per shipped code, named after the code.
    for (const QString& code : shippedCodes())
        QTest::newRow(qPrintable(code)) << code;
}

void TestTranslations::everyEntryKeepsPlaceholdersAndAccelerators()
{
    QFETCH(QString, code);
    const QList<Message> messages = readTs(tsPath(code));
    // More than 300 entries are required, so a missing, empty or badly cut-off file fails here,
    // with its path.
    QVERIFY2(messages.size() > 300, qPrintable(tsPath(code)));
    static const QRegularExpression frenchBreakingSpace(QStringLiteral("\\S [:;?!»]|« "));
    // Faults are collected, not failed one by one, so a single run lists every bad entry in every
    // file.
    QStringList faults;
    for (const Message& message : messages) {
        const QString where = message.context + QStringLiteral(" \"") + message.source + QLatin1Char('"');
        if (!message.type.isEmpty())
            faults << where + QStringLiteral(": ") + message.type;
        // The else-if chain reports at most one fault per translation form, taking the first check
        // that fails.
        for (const QString& translation : message.translations) {
            if (translation.isEmpty())
                faults << where + QStringLiteral(": empty");
            else if (placeholders(translation) != placeholders(message.source))
                faults << where + QStringLiteral(": placeholders differ in \"") + translation + QLatin1Char('"');
            else if (accelerators(translation) != accelerators(message.source))
                faults << where + QStringLiteral(": accelerators differ in \"") + translation + QLatin1Char('"');
            else if (message.source.endsWith(QLatin1String("...")) && !translation.endsWith(QLatin1String("..."))
                     && !translation.endsWith(QChar(0x2026)))
                faults << where + QStringLiteral(": the trailing dots are lost in \"") + translation + QLatin1Char('"');
            // French sets a no-break space before these marks, so a line never starts with one.
            else if (code.startsWith(QLatin1String("fr")) && translation.contains(frenchBreakingSpace))
                faults << where + QStringLiteral(": plain space before a French mark in \"") + translation + QLatin1Char('"');
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestTranslations::keyTextsTranslate_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("stopQuestion");
    QTest::addColumn<QString>("durationLine");
    QTest::addColumn<QString>("unknownReason");
    QTest::addColumn<QString>("boldStyle");
    // The French rows use U+00A0 before '?' and ':', as the French space check above requires.
    QTest::newRow("de") << "de" << "Datei" << "Eine Konvertierung läuft. Abbrechen?" << "Dauer: 00:00:04"
                        << "Der Grund ist unbekannt." << "Fett";
    QTest::newRow("fr") << "fr" << "Fichier" << QStringLiteral("Une conversion est en cours. L'arrêter\u00a0?")
                        << QStringLiteral("Durée\u00a0: 00:00:04") << "La cause est inconnue." << "Gras";
    QTest::newRow("zh_CN") << "zh_CN" << "文件" << "正在转换，要停止吗？" << "时长：00:00:04" << "原因未知。" << "粗体";
}

// Texts reached through the widgets and helpers that use them: a context
// that differs between the code and the translation file shows up here.
void TestTranslations::keyTextsTranslate()
{
    QFETCH(QString, code);
    QTranslator translator;
    // The failure message names the .qm path that could not be loaded.
    QVERIFY2(translator.load(qmPath(code)), qPrintable(qmPath(code)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The guard removes the translator on every exit, including an early return from a failed
    // check, so the next data row starts with no translator installed.
    const auto remove = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    // The first action of the menu bar must carry the translated File menu title.
    VideoMenuBarWidget menuBar(nullptr, nullptr);
    QVERIFY(!menuBar.actions().isEmpty());
    QTEST(menuBar.actions().first()->text(), "fileMenu");
    QTEST(QCoreApplication::translate("VideoConvertWidget", "A conversion is in progress. Stop it?"),
          "stopQuestion");

    FileSummary summary;
    // An entry from 0 to 4000 ms must yield a translated duration line reading 00:00:04.
    const QStringList lines = summary.informationText(VideoBasicInfo(QStringLiteral("/media/a.mp4"), 0, 4000))
                                  .split(QLatin1Char('\n'));
    QFETCH(QString, durationLine);
    QVERIFY2(lines.contains(durationLine), qPrintable(lines.join(QLatin1String(" | "))));
    // An empty error text must map to the translated "unknown reason" sentence.
    QTEST(conversionFailureReason(QString()), "unknownReason");
    QComboBox styles;
    fillFontStyles(&styles);
    // Index 1 of the filled style box must be the translated bold style.
    QTEST(styles.itemText(1), "boldStyle");
    // Plural forms carry the number.
    QVERIFY(QCoreApplication::translate("VideoListCommands", "Remove all %n file(s) from the list?", nullptr, 3)
                .contains(QLatin1Char('3')));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
