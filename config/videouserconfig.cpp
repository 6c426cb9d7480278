/*
 * Implements the process-wide settings singleton. Each persistent value is read from and written
 * to one QSettings store under a fixed key. Getters fall back to a computed default when the key
 * is absent or, for folders, when the stored path no longer qualifies. snapshotDirectory,
 * snapshotFormat and videoDownloadFolder write that fallback back into the store, which is why
 * they are not const. Folder defaults come from the desktop's standard locations, which may not
 * exist yet: isStandardFolder lets them pass validation, and ensureFolder creates them on demand.
 * The merge flag lives only in a member and is never stored.
 */
#include "config/videouserconfig.h"

#include "config/opticaldrives.h"
#include "util/programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace {

const char* const kOrganisation = "Vantorel Software";
const char* const kApplication = "Quillbeam";

// Keys under which each value is stored. Renaming one leaves values already saved under the old
// key unread.
const QString kConvertOutputFolder = QStringLiteral("ConvertOutputFolder");
const QString kSnapShotDir = QStringLiteral("SnapShotDir");
const QString kSnapShotFormat = QStringLiteral("SnapShotFormat");
const QString kVideoDownloadFolder = QStringLiteral("VideoDownloadFolder");
const QString kTempFolder = QStringLiteral("TempFolder");
const QString kLanguage = QStringLiteral("language");
const QString kCpuCoreNumber = QStringLiteral("CpuCoreNumber");
const QString kUseGpu = QStringLiteral("UseGpu");
const QString kPreferredSoundLanguage = QStringLiteral("PreferredSoundLanguage");
const QString kKeepLocationData = QStringLiteral("KeepLocationData");
const QString kLastOpenDir = QStringLiteral("LastOpenDir");
const QString kRecentFiles = QStringLiteral("RecentFiles");
const QString kWindowScreen = QStringLiteral("MainWindow/Screen");
// The %1 in these two keys is filled by screenKey with a sanitised screen name, giving each screen
// its own group.
const QString kWindowGeometry = QStringLiteral("MainWindow/%1/Geometry");
const QString kWindowMaximized = QStringLiteral("MainWindow/%1/Maximized");

// Screen names may hold characters that separate settings groups.
QString screenKey(const QString& key, const QString& screen)
{
    // An empty screen name maps to "default". Every character other than letters, digits and '-'
    // becomes '_', so "DP-1/left" gives "MainWindow/DP-1_left/Geometry" instead of nesting a
    // further settings group.
    QString name = screen.isEmpty() ? QStringLiteral("default") : screen;
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return key.arg(name);
}

bool isExistingFolder(const QString& path)
{
    // A path counts only when it is non-empty and names an existing directory; a file of that name
    // fails.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// A standard folder of the desktop (Videos, Pictures, Documents), or the home
// folder where the desktop names none. It is not created here: a fresh account
// gets it only when something is first written into it.
QString standardFolder(QStandardPaths::StandardLocation location)
{
    // writableLocation gives an empty string when the platform defines no such folder, and the
    // home path is used instead.
    const QString dir = QStandardPaths::writableLocation(location);
    return dir.isEmpty() ? QDir::homePath() : dir;
}

} // namespace

VideoUserConfig* VideoUserConfig::instance()
{
    // Created on the first call and never deleted here; a function-local static is initialised
    // exactly once, even if first reached from several threads.
    static VideoUserConfig* config = new VideoUserConfig;
    return config;
}

// The store is named by the fixed organisation and application strings, in the platform's native
// per-user format. It is parented to the singleton, so it lives as long as the singleton does.
VideoUserConfig::VideoUserConfig()
    : m_settings(new QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kOrganisation),
                               QLatin1String(kApplication), this))
{
}

QString VideoUserConfig::defaultConvertOutputDirectory()
{
    return standardFolder(QStandardPaths::MoviesLocation);
}

QString VideoUserConfig::defaultSnapshotDirectory()
{
    return standardFolder(QStandardPaths::PicturesLocation);
}

QString VideoUserConfig::defaultSnapshotFormat()
{
    return QStringLiteral("jpg");
}

QString VideoUserConfig::defaultVideoDownloadFolder()
{
    return standardFolder(QStandardPaths::DocumentsLocation);
}

bool VideoUserConfig::isStandardFolder(const QString& dir)
{
    // Both sides are cleaned, so a trailing '/' or "./" segment does not prevent a match. An empty
    // argument is never standard.
    const QString clean = QDir::cleanPath(dir);
    return !dir.isEmpty() && (clean == QDir::cleanPath(defaultConvertOutputDirectory()) ||
                              clean == QDir::cleanPath(defaultSnapshotDirectory()) ||
                              clean == QDir::cleanPath(defaultVideoDownloadFolder()));
}

bool VideoUserConfig::ensureFolder(const QString& dir)
{
    // Only a standard folder is ever created, with any missing parents. Any other missing path
    // returns false, so a mistyped custom folder is never made.
    return QFileInfo(dir).isDir() || (isStandardFolder(dir) && QDir().mkpath(dir));
}

QString VideoUserConfig::defaultTempFolder()
{
    return QDir::tempPath();
}

QString VideoUserConfig::defaultLanguage()
{
    return QStringLiteral("en");
}

int VideoUserConfig::defaultCpuCoreNumber()
{
    // Every processor thread: converting on one of several is needlessly slow.
    return std::max(1, QThread::idealThreadCount());
}

bool VideoUserConfig::defaultUseGpu()
{
    return false;
}

bool VideoUserConfig::defaultKeepLocationData()
{
    return false;
}

QString VideoUserConfig::convertOutputDirectory() const
{
    // A stored folder that has since vanished is ignored but not erased, so it is used again if it
    // reappears.
    if (m_settings->contains(kConvertOutputFolder)) {
        const QString dir = m_settings->value(kConvertOutputFolder).toString();
        if (isExistingFolder(dir))
            return dir;
    }
    return defaultConvertOutputDirectory();
}

void VideoUserConfig::setConvertOutputDirectory(const QString& dir)
{
    // Rewriting the same value is skipped, so the signal fires only on a real change. A first
    // store of any value does emit.
    if (m_settings->contains(kConvertOutputFolder) &&
        m_settings->value(kConvertOutputFolder).toString() == dir)
        return;
    m_settings->setValue(kConvertOutputFolder, dir);
    emit convertOutputDirectoryChanged(dir);
}

QString VideoUserConfig::snapshotDirectory()
{
    const QString dir = m_settings->value(kSnapShotDir).toString();
    // Unlike the output folder, a rejected value is overwritten with the default. Relative paths
    // are refused here even when they exist.
    if ((isExistingFolder(dir) || isStandardFolder(dir)) && QDir::isAbsolutePath(dir))
        return dir;
    const QString fallback = defaultSnapshotDirectory();
    m_settings->setValue(kSnapShotDir, fallback);
    return fallback;
}

bool VideoUserConfig::setSnapshotDirectory(const QString& dir)
{
    // A standard folder passes before it exists. Any other missing folder leaves the stored value
    // untouched and returns false.
    if (!isExistingFolder(dir) && !isStandardFolder(dir))
        return false;
    m_settings->setValue(kSnapShotDir, dir);
    return true;
}

QString VideoUserConfig::snapshotFormat()
{
    const QString format = m_settings->value(kSnapShotFormat).toString();
    // An absent or empty value stores and returns "jpg". A stored value is returned without
    // checking it against snapshotFormats.
    if (!format.isEmpty())
        return format;
    m_settings->setValue(kSnapShotFormat, defaultSnapshotFormat());
    return defaultSnapshotFormat();
}

void VideoUserConfig::setSnapshotFormat(const QString& format)
{
    // A format outside snapshotFormats is dropped without notice, and the stored value stays as it
    // was.
    if (snapshotFormats().contains(format))
        m_settings->setValue(kSnapShotFormat, format);
}

QString VideoUserConfig::videoDownloadFolder()
{
    const QString dir = m_settings->value(kVideoDownloadFolder).toString();
    if (isExistingFolder(dir) || isStandardFolder(dir))
        return dir;
    const QString fallback = defaultVideoDownloadFolder();
    m_settings->setValue(kVideoDownloadFolder, fallback);
    return fallback;
}

QString VideoUserConfig::tempFolder() const
{
    // A stored empty string is returned as is; only a missing key yields the system temp path.
    if (!m_settings->contains(kTempFolder))
        return defaultTempFolder();
    return m_settings->value(kTempFolder).toString();
}

void VideoUserConfig::setTempFolder(const QString& dir)
{
    m_settings->setValue(kTempFolder, dir);
}

QString VideoUserConfig::language() const
{
    const QString code = m_settings->value(kLanguage).toString();
    // An empty or missing value gives "en". The code is not checked against availableLanguages.
    return code.isEmpty() ? defaultLanguage() : code;
}

void VideoUserConfig::setLanguage(const QString& code)
{
    m_settings->setValue(kLanguage, code);
}

int VideoUserConfig::cpuCoreNumber() const
{
    if (!m_settings->contains(kCpuCoreNumber))
        return defaultCpuCoreNumber();
    // Returned as stored, with no check against cpuCoreChoices.
    return m_settings->value(kCpuCoreNumber).toInt();
}

void VideoUserConfig::setCpuCoreNumber(int n)
{
    m_settings->setValue(kCpuCoreNumber, n);
}

bool VideoUserConfig::useGpu() const
{
    if (!m_settings->contains(kUseGpu))
        return defaultUseGpu();
    return m_settings->value(kUseGpu).toBool();
}

void VideoUserConfig::setUseGpu(bool use)
{
    m_settings->setValue(kUseGpu, use);
}

QString VideoUserConfig::preferredSoundLanguage() const
{
    const QString code = m_settings->value(kPreferredSoundLanguage).toString();
    // While unset, this follows the interface language, so changing the language also changes this
    // value.
    return code.isEmpty() ? language() : code;
}

void VideoUserConfig::setPreferredSoundLanguage(const QString& code)
{
    m_settings->setValue(kPreferredSoundLanguage, code);
}

bool VideoUserConfig::keepLocationData() const
{
    if (!m_settings->contains(kKeepLocationData))
        return defaultKeepLocationData();
    return m_settings->value(kKeepLocationData).toBool();
}

void VideoUserConfig::setKeepLocationData(bool keep)
{
    m_settings->setValue(kKeepLocationData, keep);
}

QString VideoUserConfig::lastOpenDirectory() const
{
    const QString dir = m_settings->value(kLastOpenDir).toString();
    // A blank stored value returns an empty string. A folder that has vanished falls back to the
    // program's own folder.
    if (dir.trimmed().isEmpty())
        return QString();
    if (!isExistingFolder(dir))
        return QCoreApplication::applicationDirPath();
    return dir;
}

void VideoUserConfig::setLastOpenDirectory(const QString& dir)
{
    // Blank or missing folders are ignored, so the previous entry is kept.
    if (dir.trimmed().isEmpty() || !isExistingFolder(dir))
        return;
    m_settings->setValue(kLastOpenDir, dir);
}

QStringList VideoUserConfig::recentFiles() const
{
    return m_settings->value(kRecentFiles).toStringList();
}

void VideoUserConfig::addRecentFiles(const QStringList& files)
{
    // Newest first; a long list is read from its end only as far as the menu holds.
    QStringList recent;
    // Example with the limit of 5: files [a,b,c] and stored [c,x,y,z,w]. The reverse pass gives
    // [c,b,a]. The stored pass skips c, adds x and y, then stops at five, giving [c,b,a,x,y].
    for (auto it = files.crbegin(); it != files.crend() && recent.size() < MaxRecentFiles; ++it) {
        if (!recent.contains(*it))
            recent.append(*it);
    }
    for (const QString& file : recentFiles()) {
        if (recent.size() < MaxRecentFiles && !recent.contains(file))
            recent.append(file);
    }
    m_settings->setValue(kRecentFiles, recent);
}

QStringList VideoUserConfig::snapshotFormats()
{
    return {QStringLiteral("jpg"), QStringLiteral("bmp")};
}

namespace {

// Set by setLanguageFolder; while it is empty, the data folder is used.
QString& languageFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString VideoUserConfig::languageFolder()
{
    if (!languageFolderOverride().isEmpty())
        return languageFolderOverride();
    QString folder = ProgramFolders::dataFolder();
    // Backslashes become '/', so the result always uses '/' and ends with one.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QLatin1String("languages/");
}

void VideoUserConfig::setLanguageFolder(const QString& folder)
{
    // A non-empty folder gets a trailing '/' so that file names can be appended directly. An empty
    // folder restores the default.
    languageFolderOverride() = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QStringList VideoUserConfig::availableLanguages()
{
    QStringList codes;
    const QStringList files =
        QDir(languageFolder()).entryList({QStringLiteral("videoconverter_*.qm")}, QDir::Files);
    // For example, "videoconverter_de.qm" yields the code "de".
    for (QString name : files) {
        name.remove(QStringLiteral("videoconverter_"));
        name.remove(QStringLiteral(".qm"));
        codes << name;
    }
    return codes;
}

QList<int> VideoUserConfig::cpuCoreChoices()
{
    int count = QThread::idealThreadCount();
    // A count of zero or less is treated as one, so the list is never empty. With 8 threads it is
    // 1 through 8.
    if (count <= 0)
        count = 1;
    QList<int> choices;
    for (int i = 1; i <= count; ++i)
        choices << i;
    return choices;
}

void VideoUserConfig::setMerge(bool merge)
{
    m_merge = merge;
    // Emits on every call, even when the value is unchanged.
    emit mergeStatusChanged(merge);
}

QStringList VideoUserConfig::opticalDrives()
{
    return systemOpticalDrives();
}

QString VideoUserConfig::mainWindowScreen() const
{
    return m_settings->value(kWindowScreen).toString();
}

QRect VideoUserConfig::mainWindowGeometry(const QString& screen) const
{
    return m_settings->value(screenKey(kWindowGeometry, screen)).toRect();
}

bool VideoUserConfig::mainWindowMaximized(const QString& screen) const
{
    return m_settings->value(screenKey(kWindowMaximized, screen)).toBool();
}

void VideoUserConfig::setMainWindowPlacement(const QString& screen, const QRect& geometry, bool maximized)
{
    // Placement is kept per screen, so each screen restores its own geometry. The last screen name
    // chooses which set is loaded.
    m_settings->setValue(kWindowScreen, screen);
    m_settings->setValue(screenKey(kWindowGeometry, screen), geometry);
    m_settings->setValue(screenKey(kWindowMaximized, screen), maximized);
    // Also kept when this is the last thing the program does before it ends.
    m_settings->sync();
}
