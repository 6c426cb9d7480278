#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

class ExtendedWebView;
class MediaRequestInterceptor;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWebEngineProfile;
class SnifferThread;

// Saves the video of a web page: the page plays in the embedded browser while
// the capture thread saves its video into the download folder. When the
// capture ends the file is announced for the job list (or the failure is
// shown) and the dialog closes. Every way of closing stops the capture first.
class DownloadDlg : public QDialog
{
    Q_OBJECT
public:
    explicit DownloadDlg(QWidget* parent = nullptr);
    ~DownloadDlg() override;

    QLineEdit* addressEdit() const { return m_editAddress; }
    QPushButton* startButton() const { return m_btnStart; }
    QPushButton* exitButton() const { return m_btnExit; }
    QProgressBar* progressBar() const { return m_progressBar; }
    ExtendedWebView* webView() const { return m_webView; }
    SnifferThread* snifferThread() const { return m_thread; }

    // How long the capture waits for the page's player to request its video.
    static const int ObserveTimeMs = 30000;
    // How long closing waits for a stopped capture before leaving it to end on its own.
    static const int StopWaitMs = 400;

public slots:
    void onBtnExitClicked();
    void onBtnStartClicked();
    void onTimerout();
    void onThreadStarted();
    void onThreadFinished();
    void onThreadTerminated();
    // Escape and the window manager's close come here too.
    void reject() override;

signals:
    // A file was saved; app/ hands it to the job list.
    void fileDownloaded(const QString& path);

private:
    struct Feed;

    void stopCapture();
    void newThread();

    QLabel* m_lbTitle;
    QLabel* m_lbAddress;
    QLineEdit* m_editAddress;
    QPushButton* m_btnStart;
    QProgressBar* m_progressBar;
    QPushButton* m_btnExit;
    QWebEngineProfile* m_profile = nullptr;
    MediaRequestInterceptor* m_interceptor = nullptr;
    ExtendedWebView* m_webView = nullptr;
    QTimer m_timer;
    QElapsedTimer m_rateClock;
    qint64 m_lastBytes = 0;
    SnifferThread* m_thread = nullptr;
    // What the browser sees reaches the current capture through this, also
    // from the browser's own threads.
    std::shared_ptr<Feed> m_feed;
    bool m_closing = false;
};
