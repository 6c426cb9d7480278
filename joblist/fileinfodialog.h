/*
 * Declares the dialog that keeps a text until it is shown and then displays it in a read-only box.
 */
#pragma once

#include <QDialog>

class QPlainTextEdit;

// Shows the description of one file, read-only.
class FileInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FileInfoDialog(QWidget* parent = nullptr);

    void setInfoText(const QString& text) { m_infoText = text; }
    QPlainTextEdit* textBox() const { return m_plainTextEdit; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_plainTextEdit;
    QString m_infoText;
};
