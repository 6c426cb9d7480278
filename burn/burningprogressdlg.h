#pragma once

#include "burn/discburnjob.h"

#include <QDialog>
#include <QVariant>

class BurnThread;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// Runs one burn on BurnThread and follows it with two bars: authoring and
// burning (or writing the image). Reports the outcome in a message box.
class BurningProgressDlg : public QDialog
{
    Q_OBJECT
public:
    explicit BurningProgressDlg(QWidget* parent = nullptr);
    ~BurningProgressDlg() override;

    // Runs the whole burn and returns the dialog's result. A burn that cannot
    // start is reported at once and gives Rejected without showing the dialog.
    int exec(const QString& filepath, const DiscBurnJob::Target& target, const QVariant& speed,
             const QString& strLabel);

    QProgressBar* createBar() const { return m_progressCreateISO; }
    QProgressBar* burnBar() const { return m_progressBurnDisc; }
    QPushButton* okButton() const { return m_btnOK; }
    QPushButton* cancelButton() const { return m_btnCancel; }
    QPushButton* crossButton() const { return m_btnClose; }
    const BurnThread* thread() const { return m_thread; }

public slots:
    void onBtnOKClicked();
    void onBtnCancelClicked();
    void onBtnCloseClicked();
    void onTimeout();
    void onBurnStarted();
    void onBurnFinished();
    // Escape or the window manager's close while the burn runs are refused:
    // only Cancel and the cross stop it.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void stopAndClose();
    void showFailure(const QString& reason);

    QLabel* m_lbTitle;
    QLabel* m_lbCreate;
    QLabel* m_lbBurn;
    QProgressBar* m_progressCreateISO;
    QProgressBar* m_progressBurnDisc;
    QLabel* m_lbCreatePercent;
    QLabel* m_lbBurnPercent;
    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
    QPushButton* m_btnClose;
    QTimer* m_timer;
    BurnThread* m_thread;
    bool m_reported = false;
};
