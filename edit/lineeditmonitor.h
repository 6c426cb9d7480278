#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLineEdit;

// Watches a line edit and reports its text at most every two seconds while
// it has focus, and once more when focus leaves it, so typing does not
// rebuild a preview on every key.
class LineEditMonitor : public QObject
{
    Q_OBJECT
public:
    explicit LineEditMonitor(QObject* parent = nullptr);

    void monitor(QLineEdit* lineEdit);
    // Takes `text` as already reported (a text set by the program, not typed).
    void setLastText(const QString& text) { m_lastText = text; }

signals:
    void textChanged(QString text, QLineEdit* pLineEdit);

public slots:
    void timeout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The watched line edit; null while it is being destroyed, when it is a QLineEdit no more.
    QLineEdit* lineEdit() const;

    // Kept as a plain object: events still arrive from the destructors of its base classes.
    QPointer<QObject> m_watched;
    QString m_lastText;
    QTimer m_timer;
};
