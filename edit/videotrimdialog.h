#pragma once

#include "joblist/videobasicinfo.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class VideoPlayerScreen;
class VideoTrimDialogSectionChooser;

// Cuts one job entry into sections: the entry plays in the dialog's own
// screen, two cursors (or the set-start/set-end buttons, or typed times) mark
// a span, Clip adds it to the strip, and OK hands every clipped section back.
// The dialog borrows the player while shown and gives it back when it ends.
class VideoTrimDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VideoTrimDialog(QWidget* parent = nullptr);
    ~VideoTrimDialog() override;

    void setSection(const VideoBasicInfo& info);
    QList<VideoBasicInfo> sections() const { return m_results; }

    // The span being marked, in ms from the entry's start.
    qint64 pendingStart() const { return m_pendingStart; }
    qint64 pendingEnd() const { return m_pendingEnd; }
    QList<VideoBasicInfo> clippedSections() const;

    VideoPlayerScreen* playerScreen() const { return m_playerWidget; }
    VideoTrimDialogSectionChooser* chooser() const { return m_chooser; }
    QLineEdit* startEdit() const { return m_editLeftPos; }
    QLineEdit* endEdit() const { return m_editRightPos; }
    QLabel* playTimeLabel() const { return m_lbPlayTime; }
    QLabel* totalTimeLabel() const { return m_lbTotalTime; }
    QListWidget* clipList() const { return m_videoList; }
    QPushButton* startButton() const { return m_btnStart; }
    QPushButton* stopButton() const { return m_btnStop; }
    QPushButton* clipButton() const { return m_btnClip; }
    QTimer* playTimer() const { return m_playTimer; }

public slots:
    void startPlay();
    void stopPlay();
    void pausePlay();
    void onPlayTimerTick();
    void onBtnStartClicked();
    void onBtnStopClicked();
    void onBtnForwardClicked();
    void onBtnPlaySectionClicked();
    void onBtnLeftClicked();
    void onBtnRightClicked();
    void onBtnClipClicked();
    void onPlaySliderMoved(int val);
    void onBtnResetClicked();
    void onBtnOKClicked();
    void onBtnCancelClicked();
    void onBtnClearAllClicked();
    void onDlgFinished(int result);
    void onStartValCtrlChanged(int val);
    void onEndValCtrlChanged(int val);
    void onChooseStart();
    void onChooseEnd();
    // Escape and the close button end the dialog like Cancel.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWidgets();
    void connectWidgets();
    qint64 entryLength() const;
    qint64 msOfValue(int value) const;
    void seekToValue(int value);
    void markStart(qint64 ms);
    void markEnd(qint64 ms);
    void showWholeEntry();
    void showPending();
    void onStartEdited();
    void onEndEdited();

    VideoBasicInfo m_entry;
    QTimer* m_playTimer = nullptr;
    qint64 m_pendingStart = -1;
    qint64 m_pendingEnd = -1;
    QList<VideoBasicInfo> m_results;
    quint64 m_savedWindowId = 0;
    bool m_borrowed = false;
    bool m_dragging = false;

    VideoPlayerScreen* m_playerWidget = nullptr;
    VideoTrimDialogSectionChooser* m_chooser = nullptr;
    QPushButton* m_btnWinClose = nullptr;
    QPushButton* m_btnStart = nullptr;
    QPushButton* m_btnStop = nullptr;
    QPushButton* m_btnForward = nullptr;
    QPushButton* m_btnPlaySection = nullptr;
    QPushButton* m_btnSetLeftPos = nullptr;
    QPushButton* m_btnSetRightPos = nullptr;
    QPushButton* m_btnClip = nullptr;
    QLineEdit* m_editLeftPos = nullptr;
    QLineEdit* m_editRightPos = nullptr;
    QLabel* m_lbPlayTime = nullptr;
    QLabel* m_lbTotalTime = nullptr;
    QListWidget* m_videoList = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnReset = nullptr;
    QPushButton* m_btnClearAll = nullptr;
};
