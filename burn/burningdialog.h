#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Collects the drive (or "ISO Image File"), the speed and the disc label for
// one converted file, then runs the burn in BurningProgressDlg.
class BurningDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BurningDialog(QWidget* parent = nullptr);

    void setBurnSource(const QString& path) { m_burnSource = path; }
    QString burnSource() const { return m_burnSource; }

    // The drive list's last entry: write an image file instead of a disc.
    static QString imageEntryText();

    QComboBox* driveList() const { return m_cbDriver; }
    QComboBox* speedList() const { return m_cbspeed; }
    QLineEdit* labelEdit() const { return m_diskLabel; }
    QPushButton* startButton() const { return m_btnStart; }

public slots:
    void onBtnCloseClicked();
    void onBtnRefreshClicked();
    void onBtnStartClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillDrives();
    // Asks where the image goes; empty when the user declines.
    QString askImageFile() const;

    QString m_burnSource;
    QLabel* m_lbTitle;
    QPushButton* m_btnWinClose;
    QLineEdit* m_filepath;
    QComboBox* m_cbDriver;
    QComboBox* m_cbspeed;
    QLineEdit* m_diskLabel;
    QPushButton* m_btnRefresh;
    QPushButton* m_btnStart;
    QPushButton* m_btnClose;
};
