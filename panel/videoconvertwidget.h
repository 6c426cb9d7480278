#pragma once

#include "profiles/videoprofileformatuserconfig.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class CFFmpegTranscode;

class AdvancedDialog;
class BrowseLineEdit;
class ProfileEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class VideoConvertQueue;
struct QueueFigures;
class VideoMergeWrapper;
class VideoListWidget;

// The conversion panel under the job list: profile and output folder, the
// start/stop button, progress and elapsed time, the result message and the
// post-task action. Conversions, of one entry or many, run through the
// queue (VideoConvertQueue, driven from queuedriver.cpp); a merge of all
// entries into one file runs on VideoMergeWrapper (mergedriver.cpp).
class VideoConvertWidget : public QWidget
{
    Q_OBJECT
public:
    VideoConvertWidget(VideoListWidget* listView, QWidget* parent = nullptr);
    // Stops a running conversion and waits for its thread.
    ~VideoConvertWidget() override;

    bool isBusy() const;
    // A queue run leaves the list editable: its entries are copied one by one.
    bool isQueueRunning() const;
    // Asked before the main window closes; true when it may close.
    bool confirmClose();
    QString outputFolderText() const;
    QString lastOutputPath() const { return m_lastOutputPath; }

    ProfileEdit* profileEdit() const { return m_profileEdit; }
    BrowseLineEdit* outputEdit() const { return m_editOutputPath; }
    QPushButton* openButton() const { return m_btnOpenOutput; }
    QPushButton* startButton() const { return m_btnStartConvert; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QLabel* percentLabel() const { return m_lbPercent; }
    QLabel* elapsedLabel() const { return m_lbTimeCost; }
    const CFFmpegTranscode* transcoder() const;
    QLabel* speedLabel() const { return m_lbSpeed; }
    VideoConvertQueue* queue() const { return m_queue; }

    // Shows `progress` (0..1) on the bar and in the percentage label.
    void showProgress(double progress);

    // The "Exit Program" post-task action; tests replace it so that a test
    // run never ends its own event loop. An empty function restores it.
    using QuitCall = std::function<void()>;
    static void setQuitCall(QuitCall call);

signals:
    void convertStatusChanged(bool converting);
    // The advanced dialog asked for the profile customisation dialog.
    void profileCustomizeRequested();
    // The percentage the panel shows, whenever it changes its display.
    void progressShown(int percent);

public slots:
    void setProfileFormatName(QString name);
    void onCurrentProfileChanged(VideoProfileFormatUserConfig profile);
    void onBtnEditProfileClicked();
    void onBtnStartConvertClicked();
    void onBtnBrowseOutputPathClicked();
    void onBtnOutPhoneClicked(bool on);
    void onTimerTick();
    void onConvertStarted();
    void onMergeStarted();
    void onMergeFinished();
    // Converts every entry not yet written (all of them again when the user
    // agrees), or the entries of `rows`, each into its own file.
    void onConvertAll();
    void convertRows(const QList<int>& rows);
    void onQueueFinished();

private:
    void buildForm();
    void startConversion(int row);
    // What the running or last work is; picks the progress source.
    enum class Work { Single, Merge, Queue };
    // `disc`: the output feeds disc authoring; `takeNewEntries`: entries
    // added to the list during the run join it.
    void startQueue(const QList<int>& rows, Work work, bool disc, bool takeNewEntries = false);
    void startMerge();
    // The rows a merge takes: two or more selected rows in list order,
    // otherwise the whole list.
    QList<int> mergeRows() const;
    void showMergeHint();
    // Shows how the work ended and runs the post-task action.
    void reportEnd(int status, bool merged, const QString& reason, const QString& written,
                   const QStringList& warnings);
    // Checks shared by every way of starting: a profile and a listed entry.
    bool readyToStart();
    // Speed and time left of a queue run beside the elapsed time.
    void showQueueFigures(const QueueFigures& figures, bool ended);
    // The output folder the next conversion writes to; empty, with the user
    // told why, when there is none to write to.
    QString outputFolder();
    void setControlsEnabled(bool enabled);
    // Carries out "Exit Program" or "Shutdown Computer"; true when it did.
    bool runPostTaskAction(int status);
    void showCompletedDisc(const QStringList& warnings);
    void stopAndWait();

    VideoListWidget* m_listView;
    ProfileEdit* m_profileEdit = nullptr;
    QPushButton* m_btnEditProfile = nullptr;
    BrowseLineEdit* m_editOutputPath = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    QPushButton* m_btnOpenOutput = nullptr;
    QPushButton* m_btnOutPhone = nullptr;
    QLabel* m_lbPercent = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_lbTimeCost = nullptr;
    QLabel* m_lbSpeed = nullptr;
    QPushButton* m_btnStartConvert = nullptr;
    QTimer* m_timer = nullptr;
    QElapsedTimer m_clock;
    QString m_lastOutputPath;
    // Whether the running or last work writes for the disc, fixed at its start.
    bool m_lastWasDisc = false;
    AdvancedDialog* m_advancedDialog = nullptr;
    VideoMergeWrapper* m_mergeThread = nullptr;
    VideoConvertQueue* m_queue = nullptr;
    Work m_work = Work::Single;
};
