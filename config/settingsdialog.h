#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class BrowseLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
struct GpuSupport;

// Edits the persistent settings: folders, snapshot format and language on
// "General", processor cores and GPU use on "Processing". Nothing is stored
// until Apply or OK.
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // The language list's entries (text, code) for these translation codes:
    // codes that name no locale are left out, and English, the program's own
    // language, is offered even without a file of its own.
    static QList<QPair<QString, QString>> languageItems(const QStringList& codes);

    QTabWidget* tabWidget() const { return m_tabWidget; }

public slots:
    void onBtnBrowseOutputFolderClicked();
    void onBtnBrowseSnapshotFolderClicked();
    void onBtnBrowseTempFolderClicked();
    void onBtnOpenOutputFolderClicked();
    void onBtnOpenSnapshotFolderClicked();
    void onBtnApplyClicked();
    void onBtnResetDefaultClicked();
    void onBtnOKClicked();
    void onBtnCancelClicked();

private:
    QWidget* buildGeneralTab();
    QWidget* buildProcessingTab();
    QWidget* buildFooter();
    void fill();
    void connectButtons();
    // The General tab's folders are checked first; its values are stored only
    // when all of them exist. False when a check failed (after its message).
    bool applyGeneralTab();
    void applyProcessingTab();
    bool applyBothTabs();
    // Folder chooser starting in `start`; the field takes a chosen folder.
    void browseInto(BrowseLineEdit* field, const QString& start);
    void startGpuProbe();
    void showGpuSupport(const GpuSupport& support);
    static void selectByData(QComboBox* combo, const QVariant& data);

    QLabel* m_label25 = nullptr;
    QPushButton* m_btnWinClose = nullptr;
    QTabWidget* m_tabWidget = nullptr;

    BrowseLineEdit* m_editOutputFolder = nullptr;
    QPushButton* m_btnBrowserOutputFolder = nullptr;
    QPushButton* m_btnOpenOutputFolder = nullptr;
    BrowseLineEdit* m_editSnapshotFolder = nullptr;
    QComboBox* m_cbSnapshotFormat = nullptr;
    QPushButton* m_btnBrowseSnapshotFolder = nullptr;
    QPushButton* m_btnOpenSnapshotFolder = nullptr;
    BrowseLineEdit* m_editTempDirectory = nullptr;
    QPushButton* m_btnBrowseTempDirectory = nullptr;
    QComboBox* m_cbLanguage = nullptr;
    QComboBox* m_cbSoundLanguage = nullptr;
    QCheckBox* m_chkKeepLocation = nullptr;

    QComboBox* m_cbCpuCoreNumber = nullptr;
    QCheckBox* m_chkUseGPU = nullptr;
    QLabel* m_label7 = nullptr;
    QLabel* m_label8 = nullptr;
    QLabel* m_label9 = nullptr;

    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnResetDefault = nullptr;
    QPushButton* m_btnApply = nullptr;
    QPushButton* m_btnOK = nullptr;
};
