#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about box: product name, version text, a legal notice and the update check.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QPlainTextEdit* informationText() const { return m_plainTextEdit; }
    QPushButton* checkForUpdatesButton() const { return m_btnCheckForUpdates; }

public slots:
    void onCheckForUpdate();

private:
    QLabel* m_label;
    QLabel* m_label2;
    QLabel* m_label4;
    QPlainTextEdit* m_plainTextEdit;
    QLabel* m_label5;
    QPushButton* m_btnOK;
    QPushButton* m_btnCheckForUpdates;
    QPushButton* m_btnExit;
};
