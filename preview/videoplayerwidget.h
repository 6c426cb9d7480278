#pragma once

#include "engine/ffmpegplayer.h"
#include "joblist/videobasicinfo.h"

#include <QWidget>
#include <functional>

class CustomizedMenu;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QTimer;
class VideoPlayerScreen;

// The main window's preview: transport buttons, progress and volume sliders
// and the time read-out around the screen the player draws into. The player
// is the single source of truth for the file, the status and the position;
// the panel polls it every 500 ms while it plays.
class VideoPlayerWidget : public QWidget, public IPlayerDestroyObserver
{
    Q_OBJECT
public:
    explicit VideoPlayerWidget(QWidget* parent = nullptr);
    ~VideoPlayerWidget() override;

    // The job list's current (first selected) row, -1 when none; asked when
    // the start button plays and when the status changes.
    void setCurrentRowProvider(std::function<int()> provider);

    // Plays the section msStart ... msEnd of the entry's file.
    void startPlay(const VideoBasicInfo& info);
    // Shows the selected entry's first picture, paused, with its edits (also
    // once the editor has closed); a playing preview goes on.
    void showSelectedEntry();

    VideoPlayerScreen* screen() const { return m_screen; }
    // The job-list row of the entry being played (or shown, paused at its
    // first picture); -1 when none. Follows the entry as rows move.
    int playingRow() const;

    QPushButton* startButton() const { return m_btnStart; }
    QPushButton* stopButton() const { return m_btnStop; }
    QPushButton* backButton() const { return m_btnBack; }
    QPushButton* forwardButton() const { return m_btnForward; }
    QPushButton* snapshotButton() const { return m_btnSnapshot; }
    QPushButton* moreButton() const { return m_btnMore; }
    QPushButton* soundButton() const { return m_btnSound; }
    QSlider* progressSlider() const { return m_sliderProgress; }
    QSlider* volumeSlider() const { return m_sliderVolume; }
    QLabel* timeLabel() const { return m_lbTime; }
    QTimer* playTimer() const { return m_playTimer; }
    QMenu* snapshotMenu() const;
    QAction* actSnapshot() const { return m_actSnapshot; }
    QAction* actOpenSnapshotFolder() const { return m_actOpenFolder; }
    QAction* actChangeSnapshotFolder() const { return m_actChangeFolder; }
    QAction* actSnapshotJpeg() const { return m_actJpeg; }
    QAction* actSnapshotBmp() const { return m_actBmp; }

    // Another window took the player over (or it was discarded).
    void onPlayerDestroyed(qint32 unused) override;

signals:
    void playStatusChanged(int status);

public slots:
    void onBtnBackClick();
    void onBtnForwardClick();
    void onBtnStartClick();
    void onBtnStopClick();
    void onBtnPauseClick();
    void onBtnSoundClick();
    void onBtnMoreClick();
    void onSliderPlayProgressMoved(int val);
    void onSliderVolumeMoved(int val);
    void onPlayTimerTimeout();
    void onVideoListCurrentItemChanged(int index);
    void onPlayStatusChanged(int status);
    void onVideoRemoved(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildSnapshotMenu();
    void stopPlayback();
    int currentRow() const;
    bool ownsPlayer() const;
    // Plays the opened file's section from its start, or shows its first picture paused.
    void playSection(const VideoBasicInfo& info, bool paused);
    quint64 serialOf(const VideoBasicInfo& info) const;
    void setTotal(qint64 ms);
    void showPosition(double ms);
    void stepBy(double ms);

    VideoPlayerScreen* m_screen = nullptr;
    QTimer* m_playTimer = nullptr;
    QTimer* m_selectTimer = nullptr;
    std::function<int()> m_currentRow;
    // The entry being played, by serial (0: none), and its section.
    quint64 m_playingSerial = 0;
    VideoBasicInfo m_playingHead;
    // Paused at the first picture because the entry was selected, not by the user.
    bool m_cued = false;
    QString m_total = QStringLiteral("00:00:00");

    QPushButton* m_btnStart = nullptr;
    QPushButton* m_btnStop = nullptr;
    QPushButton* m_btnBack = nullptr;
    QPushButton* m_btnForward = nullptr;
    QPushButton* m_btnSnapshot = nullptr;
    QPushButton* m_btnMore = nullptr;
    QPushButton* m_btnSound = nullptr;
    QSlider* m_sliderProgress = nullptr;
    QSlider* m_sliderVolume = nullptr;
    QLabel* m_lbTime = nullptr;

    CustomizedMenu* m_snapshotMenu = nullptr;
    QAction* m_actSnapshot = nullptr;
    QAction* m_actOpenFolder = nullptr;
    QAction* m_actChangeFolder = nullptr;
    QAction* m_actJpeg = nullptr;
    QAction* m_actBmp = nullptr;
};
