/*
 * Declares the rename dialog's interface: the caller passes the current name through setName
 * before showing it, reads the result from newName afterwards, and can reach the line edit itself
 * through nameEdit.
 */
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the display name of one job entry.
class VideoRenameDlg : public QDialog
{
    Q_OBJECT
public:
    explicit VideoRenameDlg(QWidget* parent = nullptr);

    void setName(const QString& name) { m_name = name; }
    QString newName() const { return m_newName; }
    QLineEdit* nameEdit() const { return m_editName; }

public slots:
    void onBtnOkClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_editName;
    QPushButton* m_btnClose;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    QString m_name;
    QString m_newName;
};
