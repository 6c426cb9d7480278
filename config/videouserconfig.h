#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class QSettings;
class QTranslator;
class QWidget;

// The one process-wide settings object: persistent user settings kept through
// QSettings, plus per-run choices shared by the windows but never saved.
class VideoUserConfig : public QObject
{
    Q_OBJECT
public:
    static VideoUserConfig* instance();

    QWidget* mainWindow() const { return m_mainWindow; }
    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    QTranslator* translator() const { return m_translator; }
    void setTranslator(QTranslator* translator) { m_translator = translator; }

    QString convertOutputDirectory() const;
    QString snapshotDirectory();
    bool setSnapshotDirectory(const QString& dir);
    QString snapshotFormat();
    void setSnapshotFormat(const QString& format);
    QString videoDownloadFolder();
    QString tempFolder() const;
    void setTempFolder(const QString& dir);
    QString language() const;
    void setLanguage(const QString& code);
    int cpuCoreNumber() const;
    void setCpuCoreNumber(int n);
    bool useGpu() const;
    void setUseGpu(bool use);
    // ISO 639 code of the sound track an output with room for one keeps;
    // until set, the interface language.
    QString preferredSoundLanguage() const;
    void setPreferredSoundLanguage(const QString& code);
    // GPS position and phone identifiers stay in converted files.
    bool keepLocationData() const;
    void setKeepLocationData(bool keep);
    QString lastOpenDirectory() const;
    void setLastOpenDirectory(const QString& dir);
    QStringList recentFiles() const;
    void addRecentFiles(const QStringList& files);
    // Where the main window was last: the screen's name, and per screen the
    // normal (not maximised) geometry and whether it was maximised.
    QString mainWindowScreen() const;
    QRect mainWindowGeometry(const QString& screen) const;
    bool mainWindowMaximized(const QString& screen) const;
    void setMainWindowPlacement(const QString& screen, const QRect& geometry, bool maximized);

    static QString defaultConvertOutputDirectory();
    static QString defaultSnapshotDirectory();
    static QString defaultSnapshotFormat();
    static QString defaultVideoDownloadFolder();
    static QString defaultTempFolder();
    // The desktop's standard folders used as defaults may not exist yet;
    // they count as valid and are created when first written.
    static bool isStandardFolder(const QString& dir);
    // True when the folder exists or, being a standard folder, could be made.
    static bool ensureFolder(const QString& dir);
    static QString defaultLanguage();
    static int defaultCpuCoreNumber();
    static bool defaultUseGpu();
    static bool defaultKeepLocationData();

    static QStringList snapshotFormats();
    // Codes of the translations installed in languageFolder().
    static QStringList availableLanguages();
    // "languages/" beside the program, with a trailing "/"; tests point it at
    // a folder of their own.
    static QString languageFolder();
    static void setLanguageFolder(const QString& folder);
    static QList<int> cpuCoreChoices();

    bool isMerge() const { return m_merge; }
    void setMerge(bool merge);
    int postTaskAction() const { return m_postTaskAction; }
    void setPostTaskAction(int action) { m_postTaskAction = action; }
    int splitMode() const { return m_splitMode; }
    void setSplitMode(int mode) { m_splitMode = mode; }
    int splitSize() const { return m_splitSize; }
    void setSplitSize(int size) { m_splitSize = size; }
    int splitTime() const { return m_splitTime; }
    void setSplitTime(int minutes) { m_splitTime = minutes; }
    // Whether it applies also depends on the current profile (VideoProfileUserConfig).
    bool outputToItunes() const { return m_outputToItunes; }
    void setOutputToItunes(bool on) { m_outputToItunes = on; }

    // There is no media library program to hand files to on this platform.
    static bool isItunesInstalled() { return false; }
    static QStringList opticalDrives();

    static const int MaxRecentFiles = 5;

public slots:
    void setConvertOutputDirectory(const QString& dir);

signals:
    void mergeStatusChanged(bool bMerge);
    // The stored output folder changed, by whatever means.
    void convertOutputDirectoryChanged(const QString& folder);

private:
    VideoUserConfig();

    QWidget* m_mainWindow = nullptr;
    QTranslator* m_translator = nullptr;
    QSettings* m_settings = nullptr;
    bool m_merge = false;
    int m_postTaskAction = 0;
    int m_splitMode = 0;
    int m_splitSize = 0;
    int m_splitTime = 0;
    bool m_outputToItunes = false;
};
