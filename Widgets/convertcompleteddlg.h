#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Shown after a disc-profile conversion: open the output folder, go on to
// burning (the dialog is accepted) or close (rejected).
class ConvertCompletedDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ConvertCompletedDlg(QWidget* parent = nullptr);

    QPushButton* openFolderButton() const { return m_btnOpenFolder; }
    QPushButton* burnDiscButton() const { return m_btnBurnToDisc; }
    QPushButton* closeButton() const { return m_btnClose; }

public slots:
    void onBtnCloseClicked();
    void onBtnOpenFolderClicked();
    void onBtnBurnDiscClicked();

private:
    QLabel* m_lbTitle;
    QLabel* m_lbMain;
    QPushButton* m_btnOpenFolder;
    QPushButton* m_btnBurnToDisc;
    QPushButton* m_btnClose;
    QPushButton* m_btnWinClose;
};
