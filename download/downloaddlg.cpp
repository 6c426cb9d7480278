/*
 * Builds the download dialog and connects its embedded browser to a SnifferThread capture. The
 * browser's request interceptor and cookie store push each media address and cookie into the
 * current thread's manager through the shared Feed, so callbacks from the browser's request thread
 * never touch the dialog itself. Start fills in the thread's address, folder, user agent and
 * observe time, starts the thread and loads the page. A 500 ms timer then polls the manager until
 * the thread finishes. Every way of closing sets m_closing and runs stopCapture, which waits
 * briefly; if the thread is still running, it detaches it and installs a fresh one through
 * newThread.
 */
#include "download/downloaddlg.h"

#include "config/videouserconfig.h"
#include "download/extendedwebview.h"
#include "download/mediaaddress.h"
#include "download/mediarequestinterceptor.h"
#include "download/snifferthread.h"
#include "util/messagebox.h"
#include "window/skinneddialog.h"
#include "window/textfit.h"
#include "window/widgetenhancer.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <algorithm>

#include <unistd.h>

// Holds a pointer to the current capture thread's manager, guarded by its mutex. newThread swaps
// the pointer while browser callbacks read it.
struct DownloadDlg::Feed
{
    QMutex mutex;
    CSnifferManager* manager = nullptr;

    template <class Call> void pass(Call call)
    {
        // The lock covers the whole call, so newThread cannot swap the manager partway through
        // one. When no manager is set, the call is dropped.
        QMutexLocker lock(&mutex);
        if (manager)
            call(*manager);
    }
};

namespace {

// The browser engine starts with the first view. Its sandbox stays on, except
// for root, where the browser process refuses to start with it.
void prepareWebEngine()
{
    // Only the root case changes anything, and a value the environment already sets is left alone.
    // This must happen before the profile and view below start the engine.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qDebug("web sandbox = [%s]", "off for root");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

} // namespace

DownloadDlg::DownloadDlg(QWidget* parent)
    : QDialog(parent), m_lbTitle(new QLabel(tr("Download Video"), this)),
      m_lbAddress(new QLabel(tr("Video Address:"), this)), m_editAddress(new QLineEdit(this)),
      m_btnStart(new QPushButton(tr("Start"), this)), m_progressBar(new QProgressBar(this)),
      m_btnExit(new QPushButton(this)), m_feed(std::make_shared<Feed>())
{
    setObjectName(QStringLiteral("DownloadDlg"));
    setWindowTitle(tr("Download Video"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    WidgetEnhancer* enhancer = WidgetEnhancer::attach(this, true, false);
    enhancer->setBorderImage(QStringLiteral(":/images/dialogs/bkgnd_download.png"), 35, 7, 7, 7);
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:Arial;}"
        "QPushButton{border-image:url(:/images/common/bigbutton_normal.png); color:#1d3d66;}"
        "QPushButton:hover{border-image:url(:/images/common/bigbutton_hover.png);}"
        "QPushButton:pressed{border-image:url(:/images/common/bigbutton_pressed.png);}"
        "QPushButton:disabled{border-image:url(:/images/common/bigbutton_disabled.png); color:#8a96a6;}"
        "QPushButton#btnExit{border-image:url(:/images/common/sys_quit_normal.png);}"
        "QPushButton#btnExit:hover{border-image:url(:/images/common/sys_quit_hover.png);}"
        "QPushButton#btnExit:pressed{border-image:url(:/images/common/sys_quit_pressed.png);}"
        "QLabel#label_2{color:white; font-weight:bold;}"
        "QProgressBar{border:1px solid grey; border-radius:5px;"
        " border-image:url(:/images/dialogs/burnCD/burn_cd_progress_bkgnd.png);}"
        "QProgressBar::chunk{border-image:url(:/images/dialogs/burnCD/burn_cd_progress_sub.png);}"));

    m_lbTitle->setObjectName(QStringLiteral("label_2"));
    m_lbAddress->setObjectName(QStringLiteral("label"));
    m_editAddress->setObjectName(QStringLiteral("editAddress"));
    m_editAddress->setMinimumHeight(22);
    m_lbAddress->setBuddy(m_editAddress);
    m_btnStart->setObjectName(QStringLiteral("btnStart"));
    m_btnStart->setMinimumSize(75, 25);
    m_btnStart->setDefault(true);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setFixedHeight(23);
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_btnExit->setObjectName(QStringLiteral("btnExit"));
    m_btnExit->setToolTip(tr("Close"));
    m_btnExit->setFixedSize(32, 22);
    m_btnExit->setFocusPolicy(Qt::NoFocus);

    // Called before the profile is made, since the sandbox variable must be in place when the
    // engine starts.
    prepareWebEngine();
    // A private, in-memory profile: its requests and cookies belong to this capture only.
    m_profile = new QWebEngineProfile(this);
    m_profile->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    // The lambdas hold their own copy of the shared Feed rather than this. A request reported on
    // the browser's thread reaches the manager without touching the dialog, and the Feed stays
    // alive as long as the interceptor holds it.
    std::shared_ptr<Feed> feed = m_feed;
    // Runs on the browser's request thread.
    m_interceptor = new MediaRequestInterceptor(
        [feed](const QUrl& url) {
            feed->pass([&url](CSnifferManager& manager) { manager.AddMediaAddress(url); });
        },
        this);
    m_profile->setUrlRequestInterceptor(m_interceptor);
    // With this as the context object, the connection ends when the dialog is destroyed; each
    // cookie the page sets goes to whichever capture the Feed points at.
    connect(m_profile->cookieStore(), &QWebEngineCookieStore::cookieAdded, this,
            [feed](const QNetworkCookie& cookie) {
                feed->pass([&cookie](CSnifferManager& manager) { manager.AddCookie(cookie); });
            });
    m_webView = new ExtendedWebView(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setMinimumSize(421, 221);
    // The page is built on the private profile, so all its traffic passes the interceptor above.
    auto* page = new QWebEnginePage(m_profile, m_webView);
    page->setBackgroundColor(QColor(0xE2, 0xF0, 0xFD));
    m_webView->setPage(page);
    m_webView->setUrl(QUrl(QStringLiteral("about:blank")));

    // The skin's heading band is 35 px high.
    QWidget* band = SkinnedDialog::makeHeading(this, m_lbTitle, m_btnExit, 35);
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(6);
    addressRow->addWidget(m_lbAddress);
    addressRow->addWidget(m_editAddress, 1);
    addressRow->addSpacing(8);
    addressRow->addWidget(m_btnStart);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 23, 13, 28);
    body->setSpacing(0);
    body->addLayout(addressRow);
    body->addSpacing(27);
    body->addWidget(m_progressBar);
    body->addSpacing(37);
    auto* webRow = new QHBoxLayout;
    webRow->setContentsMargins(10, 0, 14, 0);
    webRow->addWidget(m_webView);
    body->addLayout(webRow, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addLayout(body, 1);
    TextFit::fitDialog(this, {478, 419});

    // Every 500 ms, onTimerout polls the running capture for progress.
    m_timer.setInterval(500);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &DownloadDlg::onTimerout);
    // A capture thread exists from construction on, so the slots below never see a null m_thread.
    newThread();
    connect(m_btnExit, &QPushButton::clicked, this, &DownloadDlg::onBtnExitClicked);
    connect(m_btnStart, &QPushButton::clicked, this, &DownloadDlg::onBtnStartClicked);
    // Enter starts a capture only while Start is enabled, which is from a finish until the next
    // thread start.
    connect(m_editAddress, &QLineEdit::returnPressed, this, [this] {
        if (m_btnStart->isEnabled())
            onBtnStartClicked();
    });
}

DownloadDlg::~DownloadDlg()
{
    // Stopping first lets a capture that does not end within StopWaitMs be detached before the
    // dialog deletes its children, including that thread.
    stopCapture();
    // Pages go before the profile they use.
    delete m_webView;
    delete m_profile;
}

void DownloadDlg::newThread()
{
    // The thread is a child of the dialog until stopCapture detaches it; its started and finished
    // signals drive the button and the timer.
    m_thread = new SnifferThread(this);
    connect(m_thread, &QThread::started, this, &DownloadDlg::onThreadStarted);
    connect(m_thread, &QThread::finished, this, &DownloadDlg::onThreadFinished);
    // From here on, browser callbacks feed this thread's manager, and the previous manager no
    // longer receives any.
    QMutexLocker lock(&m_feed->mutex);
    m_feed->manager = &m_thread->manager();
}

void DownloadDlg::stopCapture()
{
    m_thread->manager().StopListen();
    // wait returns true as soon as the thread has finished; after StopWaitMs it returns false.
    if (m_thread->wait(StopWaitMs))
        return;
    // The window does not wait any longer: the stopped capture ends on its
    // own, removes what it wrote and then deletes itself.
    qDebug("capture left to end by itself = [%s]", qPrintable(m_thread->downloadAddress));
    SnifferThread* old = m_thread;
    disconnect(old, nullptr, this, nullptr);
    // Once unparented, the running thread is not deleted along with the dialog; it deletes itself
    // when finished. If it finished before the connect, deleteLater is called at once.
    old->setParent(nullptr);
    connect(old, &QThread::finished, old, &QObject::deleteLater);
    if (old->isFinished())
        old->deleteLater();
    // A fresh thread keeps m_thread ready for another Start.
    newThread();
}

void DownloadDlg::onBtnStartClicked()
{
    // A second start while a capture runs is ignored.
    if (m_thread->isRunning())
        return;
    // The thread's fields are filled in before start(), so the run sees this address, folder and
    // user agent.
    m_thread->downloadAddress = m_editAddress->text();
    m_thread->downloadFolder = VideoUserConfig::instance()->videoDownloadFolder();
    // The default, the documents folder, may not have been made yet on a new account.
    QDir().mkpath(m_thread->downloadFolder);
    m_thread->manager().SetUserAgent(m_profile->httpUserAgent().toUtf8());
    m_thread->manager().SetObserveTime(ObserveTimeMs);
    m_thread->start();
    const QUrl url = MediaAddress::normalize(m_editAddress->text());
    // An address that does not normalize to a valid URL leaves the page as it is, but the capture
    // still runs.
    if (url.isValid())
        m_webView->load(url);
}

void DownloadDlg::onThreadStarted()
{
    // Reset for each capture, so the first rate counts only this capture's bytes.
    m_lastBytes = 0;
    m_rateClock.start();
    m_timer.start();
    // Start stays disabled until onThreadFinished enables it again.
    m_btnStart->setEnabled(false);
}

void DownloadDlg::onTimerout()
{
    double progress = 0;
    m_thread->manager().GetDownPrg(progress);
    // The value is truncated to an int for the 0..100 bar.
    m_progressBar->setValue(int(progress));
    // A transfer of unknown length shows what came and how fast instead.
    const qint64 bytes = m_thread->manager().receivedBytes();
    // A capture that reports no percentage but has received bytes switches the bar to text.
    const bool unknownLength = progress <= 0 && bytes > 0;
    if (unknownLength) {
        const qint64 ms = m_rateClock.restart();
        // Example: 3 MiB more over a 500 ms interval gives 3145728 × 1000 / 500 / 1048576 = 6.00
        // MB/s; a zero interval shows 0.
        const double rate = ms > 0 ? double(bytes - m_lastBytes) * 1000 / double(ms) / (1024 * 1024) : 0;
        m_progressBar->setFormat(
            tr("%1 MB, %2 MB/s").arg(double(bytes) / (1024 * 1024), 0, 'f', 1).arg(rate, 0, 'f', 2));
    }
    // Recorded on every tick, whereas the rate clock restarts only while the text is shown.
    m_lastBytes = bytes;
    m_progressBar->setTextVisible(unknownLength);
}

void DownloadDlg::onThreadFinished()
{
    m_timer.stop();
    m_btnStart->setEnabled(true);
    // A finish caused by closing through reject shows nothing, since the dialog is already going
    // away.
    if (m_closing)
        return;
    const QString path = m_thread->downloadedPath;
    // Success needs a reported path that exists as a regular file. Anything else counts as
    // failure, with the manager's last error in the debug log.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        m_progressBar->setValue(100);
        emit fileDownloaded(path);
    } else {
        qDebug("download failed = [%s]", qPrintable(m_thread->manager().lastError()));
        MessageBox::critical(tr("Error"), tr("Download File failed"));
    }
    // Marks the dialog as closing so any later finish is ignored. The base reject closes without
    // running this class's reject again.
    m_closing = true;
    stopCapture();
    QDialog::reject();
}

void DownloadDlg::onThreadTerminated()
{
    m_timer.stop();
    m_btnStart->setEnabled(true);
}

void DownloadDlg::onBtnExitClicked()
{
    reject();
}

void DownloadDlg::reject()
{
    // Set first so that onThreadFinished ignores the queued finished signal of the thread stopped
    // below.
    m_closing = true;
    m_timer.stop();
    stopCapture();
    // The page stops playing and loading with the dialog.
    m_webView->stop();
    QDialog::reject();
}
