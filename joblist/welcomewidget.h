/*
 * Declares the empty-list placeholder: its two add buttons are reachable through getters, their
 * clicks come out as addFilesClicked and addFolderClicked, and onVideoCountChanged is the slot
 * that shows or hides it.
 */
#pragma once

#include <QWidget>

class QPushButton;

// Lies over the empty job list with two "add" buttons; accepts drops.
class WelcomeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomeWidget(QWidget* parent = nullptr);

    QPushButton* addFilesButton() const { return m_btnAddFiles; }
    QPushButton* addFolderButton() const { return m_btnAddFolder; }

signals:
    void addFilesClicked();
    void addFolderClicked();

public slots:
    void onVideoCountChanged(int count);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPushButton* m_btnAddFiles;
    QPushButton* m_btnAddFolder;
};
