/*
 * Checks the user settings object against the native user-scope settings store it reads and
 * writes. It covers defaults on an empty store, read rules that replace a missing or unsuitable
 * stored folder (some of which write the replacement back), value checks in setters, the
 * recent-files list, per-run choices, the language list and the drive-name parser. init empties
 * the store before every slot, so each one starts as a first run. raw() opens the same store
 * directly, so slots can plant values a setter would refuse or inspect what was written.
 */
#include "config/opticaldrives.h"
#include "config/videouserconfig.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class TestSettingsStore : public QObject
{
    Q_OBJECT

    static QSettings raw()
    {
        // Each call opens a fresh handle on the same organisation and application store; the slots
        // rely on values written through it being seen by the settings object's later reads.
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantorel Software"),
                         QStringLiteral("Quillbeam"));
    }
    static void clearStore()
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantorel Software"),
                           QStringLiteral("Quillbeam"));
        // sync writes the emptied store out at once rather than when the handle is destroyed.
        settings.clear();
        settings.sync();
    }
    // Every slot works on the one shared instance; init resets only the store, not anything the
    // instance keeps elsewhere.
    VideoUserConfig* config() { return VideoUserConfig::instance(); }

private slots:
    void init() { clearStore(); }

    void firstStartDefaults()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QCOMPARE(config()->convertOutputDirectory(), videos);
        QCOMPARE(config()->snapshotDirectory(), pictures);
        QCOMPARE(config()->snapshotFormat(), QStringLiteral("jpg"));
        QCOMPARE(config()->videoDownloadFolder(), documents);
        QCOMPARE(config()->tempFolder(), QDir::tempPath());
        QCOMPARE(config()->language(), QStringLiteral("en"));
        // Every processor thread unless the user stores a number.
        QCOMPARE(config()->cpuCoreNumber(), std::max(1, QThread::idealThreadCount()));
        QCOMPARE(config()->useGpu(), false);
        QVERIFY(config()->lastOpenDirectory().isEmpty());
        QVERIFY(config()->recentFiles().isEmpty());
        // Reading the defaults creates none of the folders.
        for (const QString& folder : {documents, videos, pictures})
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));

        // Only the read rules that write back may have touched the store.
        QSettings settings = raw();
        // The snapshot folder, snapshot format and download folder were stored while being read;
        // the temp folder, language and core count stay absent until set.
        QCOMPARE(settings.value("SnapShotDir").toString(), pictures);
        QCOMPARE(settings.value("SnapShotFormat").toString(), QStringLiteral("jpg"));
        QCOMPARE(settings.value("VideoDownloadFolder").toString(), documents);
        QVERIFY(!settings.contains("TempFolder"));
        QVERIFY(!settings.contains("language"));
        QVERIFY(!settings.contains("CpuCoreNumber"));

        // A standard folder is made when first written; any other never is.
        QVERIFY(VideoUserConfig::ensureFolder(pictures));
        QVERIFY(QFileInfo(pictures).isDir());
        // A folder under home that is not a standard location is refused and left uncreated.
        QVERIFY(!VideoUserConfig::ensureFolder(QDir::home().filePath(QStringLiteral("elsewhere"))));
        QVERIFY(!QFileInfo::exists(QDir::home().filePath(QStringLiteral("elsewhere"))));
    }

    void storedValuesAndReadRules()
    {
        QTemporaryDir dir;
        const QString missing = dir.path() + QStringLiteral("/gone");

        // A folder that does not exist is still stored as given, but reading it back falls to the
        // movies location; an existing folder reads back as stored.
        config()->setConvertOutputDirectory(missing);
        QCOMPARE(raw().value("ConvertOutputFolder").toString(), missing);
        QCOMPARE(config()->convertOutputDirectory(),
                 QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
        config()->setConvertOutputDirectory(dir.path());
        QCOMPARE(config()->convertOutputDirectory(), dir.path());

        // The snapshot setter returns false for a missing folder and true for an existing one.
        QVERIFY(!config()->setSnapshotDirectory(missing));
        QVERIFY(config()->setSnapshotDirectory(dir.path()));
        QCOMPARE(config()->snapshotDirectory(), dir.path());

        // The temp folder has no existence rule: the missing path reads back unchanged.
        config()->setTempFolder(missing);
        QCOMPARE(config()->tempFolder(), missing);

        config()->setCpuCoreNumber(4);
        QCOMPARE(config()->cpuCoreNumber(), 4);
        // Text that is not a number, written straight into the store, reads back as 0 rather than
        // the thread-count default.
        raw().setValue("CpuCoreNumber", "many");
        QCOMPARE(config()->cpuCoreNumber(), 0);

        config()->setUseGpu(true);
        QCOMPARE(config()->useGpu(), true);

        // An empty language reads back as the default code en.
        config()->setLanguage(QString());
        QCOMPARE(config()->language(), QStringLiteral("en"));
        config()->setLanguage(QStringLiteral("de"));
        QCOMPARE(config()->language(), QStringLiteral("de"));
    }

    void snapshotFormatAcceptsOnlyKnownFormats()
    {
        // Only listed formats are accepted, and case-sensitively: png and upper-case JPG are
        // dropped, so bmp, the last accepted value, remains.
        config()->setSnapshotFormat(QStringLiteral("bmp"));
        config()->setSnapshotFormat(QStringLiteral("png"));
        config()->setSnapshotFormat(QStringLiteral("JPG"));
        QCOMPARE(config()->snapshotFormat(), QStringLiteral("bmp"));
        QCOMPARE(VideoUserConfig::snapshotFormats(), QStringList({"jpg", "bmp"}));
    }

    void relativeSnapshotFolderFallsBack()
    {
        QTemporaryDir dir;
        // Changing into the temp dir makes the relative name shots resolve to a real folder, so
        // the fallback comes from the name being relative, not from the folder being missing; the
        // pictures path replaces it in the store as well.
        QDir::setCurrent(dir.path());
        QDir().mkdir(QStringLiteral("shots"));
        raw().setValue("SnapShotDir", "shots");
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QCOMPARE(config()->snapshotDirectory(), pictures);
        QCOMPARE(raw().value("SnapShotDir").toString(), pictures);
    }

    void downloadFolderMissingIsReplaced()
    {
        // A missing stored download folder is replaced on read by the documents location, and that
        // location is written back.
        raw().setValue("VideoDownloadFolder", "/no/such/folder");
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(config()->videoDownloadFolder(), documents);
        QCOMPARE(raw().value("VideoDownloadFolder").toString(), documents);
    }

    void lastOpenDirectory()
    {
        QTemporaryDir dir;
        config()->setLastOpenDirectory(dir.path());
        QCOMPARE(config()->lastOpenDirectory(), dir.path());

        // The setter ignores both a blank string and a missing folder, so the earlier folder
        // stays.
        config()->setLastOpenDirectory(QStringLiteral("   "));
        config()->setLastOpenDirectory(QStringLiteral("/no/such/folder"));
        QCOMPARE(config()->lastOpenDirectory(), dir.path());

        // On read, a missing stored folder gives the application's folder, while a blank stored
        // value gives an empty string.
        raw().setValue("LastOpenDir", "/no/such/folder");
        QCOMPARE(config()->lastOpenDirectory(), QCoreApplication::applicationDirPath());
        raw().setValue("LastOpenDir", "  ");
        QVERIFY(config()->lastOpenDirectory().isEmpty());
    }

    void recentFiles()
    {
        // Six additions to a list that holds five: the newest comes first, and the oldest entry,
        // 1.mp4, is dropped.
        for (int i = 1; i <= 6; ++i)
            config()->addRecentFiles({QStringLiteral("/v/%1.mp4").arg(i)});
        QCOMPARE(config()->recentFiles(),
                 QStringList({"/v/6.mp4", "/v/5.mp4", "/v/4.mp4", "/v/3.mp4", "/v/2.mp4"}));

        // Adding an entry that is already listed moves it to the front instead of duplicating it,
        // so the list keeps five entries.
        config()->addRecentFiles({QStringLiteral("/v/4.mp4")});
        QCOMPARE(config()->recentFiles(),
                 QStringList({"/v/4.mp4", "/v/6.mp4", "/v/5.mp4", "/v/3.mp4", "/v/2.mp4"}));

        clearStore();
        // Names given in one call are taken in order, so the last one given ends up first.
        config()->addRecentFiles({"A", "B", "C"});
        QCOMPARE(config()->recentFiles(), QStringList({"C", "B", "A"}));

        // A long list, repeats at its end included: its newest distinct names, then the older ones.
        QStringList many;
        for (int i = 0; i < 20000; ++i)
            many << QStringLiteral("/many/%1.mp4").arg(i);
        // The repeated 19999 counts only once, and B, added last, leads the list.
        many << "/many/19999.mp4" << "B";
        config()->addRecentFiles(many);
        QCOMPARE(config()->recentFiles(),
                 QStringList({"B", "/many/19999.mp4", "/many/19998.mp4", "/many/19997.mp4", "/many/19996.mp4"}));
    }

    void perRunChoices()
    {
        // The signal fires on every call, even when the value does not change, and carries the new
        // value as its argument.
        QSignalSpy spy(config(), &VideoUserConfig::mergeStatusChanged);
        config()->setMerge(true);
        config()->setMerge(true);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
        // Resets the value so the shared instance leaves this slot with merging off.
        config()->setMerge(false);

        // The expected choices run from 1 up to the thread count, with at least one entry; for
        // example, 1 to 8 on eight threads.
        const QList<int> cores = VideoUserConfig::cpuCoreChoices();
        QCOMPARE(cores.first(), 1);
        QCOMPARE(cores.size(), qMax(1, QThread::idealThreadCount()));
        QCOMPARE(cores.last(), cores.size());
        QVERIFY(!VideoUserConfig::isItunesInstalled());
    }

    void availableLanguagesFromFolder()
    {
        // The expected codes are the parts of the translation file names between the prefix and
        // .qm, one for each file in the languages folder next to the binary.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/languages");
        const QStringList expected = QDir(folder).entryList({"videoconverter_*.qm"}, QDir::Files);
        const QStringList codes = VideoUserConfig::availableLanguages();
        QCOMPARE(codes.size(), expected.size());
        for (const QString& code : codes)
            QVERIFY(expected.contains(QStringLiteral("videoconverter_%1.qm").arg(code)));
    }

    void opticalDrivesFromKernelText()
    {
        // The drive name row lists sr1 before sr0, yet the result is the /dev paths in ascending
        // order. Text without a drive name row, or no text at all, yields an empty list.
        const QByteArray info = "CD-ROM information, Id: cdrom.c 3.20 2003/12/17\n\n"
                                "drive name:\t\tsr1\tsr0\n"
                                "drive speed:\t\t24\t1\n";
        QCOMPARE(parseCdromInfo(info), QStringList({"/dev/sr0", "/dev/sr1"}));
        QVERIFY(parseCdromInfo("CD-ROM information\n\n").isEmpty());
        QVERIFY(parseCdromInfo(QByteArray()).isEmpty());
    }
};

// Creates a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
