/*
 * Drives BurningDialog and BurningProgressDlg offscreen. Every MessageBox request goes to an
 * answerer that records it, and a 20 ms timer handles each modal window that appears. A test
 * passes driveModals a step function before it makes its blocking click or exec call, and the
 * timer hands the active modal widget to that step until the step returns true. Each test replaces
 * ProcessRunner's run call, either to make a writer hang until cancelled or to point genisoimage
 * at a program that does not exist. cleanup stops the timer and drops the step and run call, so
 * nothing carries over into the next test.
 */
#include "burn/burningdialog.h"
#include "burn/burningprogressdlg.h"
#include "burn/burnthread.h"
#include "burn/processrunner.h"
#include "tests/burn/discfixture.h"
#include "util/messagebox.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>

// The burning dialog and the progress dialog driven offscreen: their controls,
// an image written through them, failures, and stopping a running burn.
class TestBurnDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void settingsDialogControls();
    void imageThroughTheDialogs();
    void noImageFileChosen();
    // QtTest runs failuresShowTheReason once for each row added here, fetching the row's kind and
    // reason columns.
    void failuresShowTheReason_data();
    void failuresShowTheReason();
    void cancelStopsTheRunningTool();
    void cancelWhileWritingADiscAsks();

private:
    // Calls `step` with each modal window that comes up until it returns true.
    void driveModals(const std::function<bool(QWidget*)>& step);
    // The image writer (or the disc writer) hangs until it is stopped.
    void installHangingWriter(const QString& program = QStringLiteral("genisoimage"));

    // Holds the source made once for all tests. imageThroughTheDialogs also writes its image here,
    // while other tests use their own temporary dirs.
    QTemporaryDir m_dir;
    QString m_source;
    // Every message request the answerer received, in order. init clears it so each test counts
    // only its own messages.
    QList<MessageBox::Request> m_messages;
    // Fires while a blocking start or exec call spins its event loop, which is what lets a step
    // act inside a modal dialog.
    QTimer m_driver;
    // Set to null once it returns true, so any later modal windows are left alone.
    std::function<bool(QWidget*)> m_step;
    // Written by the hanging writer on the burn thread and read by steps on the GUI thread.
    std::atomic<bool> m_writing{false};
    // Answer given to any request that offers a Yes button. init does not reset it.
    bool m_answerYes = false;
};

void TestBurnDialogs::initTestCase()
{
    // makeDiscSource writes into this dir, so the dir must exist first.
    QVERIFY(m_dir.isValid());
    // The space in the name is kept on purpose: imageThroughTheDialogs expects the suggested image
    // name to be derived from it as "my film.iso".
    m_source = DiscFixture::makeDiscSource(m_dir.path(), QStringLiteral("my film.mpg"));
    QVERIFY(!m_source.isEmpty());
    // Replaces real message boxes so no test blocks on one. Questions offering Yes get Yes or No
    // according to m_answerYes, and all other requests get Ok.
    MessageBox::setAnswerer([this](const MessageBox::Request& request) {
        m_messages.append(request);
        if (request.buttons.testFlag(QMessageBox::Yes))
            return m_answerYes ? QMessageBox::Yes : QMessageBox::No;
        return QMessageBox::Ok;
    });
    m_driver.setInterval(20);
    connect(&m_driver, &QTimer::timeout, this, [this] {
        // Between dialogs there may be no modal widget, so a tick with none does nothing.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && m_step && m_step(modal))
            m_step = nullptr;
    });
}

void TestBurnDialogs::init()
{
    m_messages.clear();
    m_writing.store(false);
}

void TestBurnDialogs::cleanup()
{
    m_driver.stop();
    m_step = nullptr;
    // Passes an empty run call, replacing whatever call the test installed.
    ProcessRunner::setRunCall({});
}

void TestBurnDialogs::driveModals(const std::function<bool(QWidget*)>& step)
{
    // Must be called before the blocking call, because the timer only fires inside that call's
    // event loop.
    m_step = step;
    m_driver.start();
}

void TestBurnDialogs::installHangingWriter(const QString& program)
{
    ProcessRunner::setRunCall([this, program](const ProcessCommand& command,
                                              const ProcessRunner::LineHandler& onLine,
                                              const std::atomic<bool>& cancel) {
        // Commands for any other program still run for real, so the rest of the burn pipeline
        // works.
        if (command.program != program)
            return ProcessRunner::runProgram(command, onLine, cancel);
        // Runs on the burn thread.
        const int output = command.arguments.indexOf(QStringLiteral("-o"));
        if (output >= 0) {
            QFile partial(command.arguments.at(output + 1));
            partial.open(QIODevice::WriteOnly);
            partial.write("half an image");
            partial.close();
        }
        // This progress line is what cancelStopsTheRunningTool expects to see as 37 on the burn
        // bar.
        onLine(QStringLiteral(" 37.00% done, estimate finish"));
        // Set only after the progress line, so a step that sees it knows the writer has reached
        // its hanging loop.
        m_writing.store(true);
        // Polls the cancel flag every 5 ms. The call never returns until the dialog cancels it.
        while (!cancel.load())
            QThread::msleep(5);
        // Reports the run as started and then cancelled, the outcome a stopped tool would have.
        ProcessResult result;
        result.started = true;
        result.cancelled = true;
        return result;
    });
}

void TestBurnDialogs::settingsDialogControls()
{
    BurningDialog dialog;
    dialog.setBurnSource(m_source);
    dialog.show();
    auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("filepath"));
    QVERIFY(path);
    QCOMPARE(path->text(), m_source);
    // The source path is shown but cannot be edited.
    QVERIFY(!path->isEnabled());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_5"))->text(), QStringLiteral("Burn DVD"));
    QStringList speeds;
    for (int i = 0; i < dialog.speedList()->count(); ++i)
        speeds << dialog.speedList()->itemText(i);
    QCOMPARE(speeds, (QStringList{"1", "2", "4", "8", "16"}));
    QCOMPARE(dialog.labelEdit()->text(), QStringLiteral("DISC(Video_DVD)"));

    // No drive on this machine: the image file is the one and last entry, after a refresh too.
    QComboBox* drives = dialog.driveList();
    // With no drive present, the last entry is the image-file target.
    QCOMPARE(drives->itemText(drives->count() - 1), QStringLiteral("ISO Image File"));
    const int count = drives->count();
    dialog.findChild<QPushButton*>(QStringLiteral("btnRefresh"))->click();
    QCOMPARE(drives->count(), count);
    QCOMPARE(drives->itemText(drives->count() - 1), QStringLiteral("ISO Image File"));

    // The label field takes what a volume id can hold, and no more.
    QLineEdit* label = dialog.labelEdit();
    label->clear();
    // Sends each character as a key event, so the field filters and limits it as it would for
    // typing.
    for (const QChar c : QStringLiteral("Été 2026 ") + QString(40, QLatin1Char('x')))
        QTest::sendKeyEvent(QTest::Click, label, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // The two accented letters are refused, and the rest is cut at 32 characters: 7 typed ones
    // plus 25 x's.
    QCOMPARE(label->text().size(), 32);
    QVERIFY(label->text().startsWith(QLatin1String("t 2026 x")));

    dialog.findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    // Close rejects the dialog without raising any message.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(m_messages.isEmpty());
}

void TestBurnDialogs::imageThroughTheDialogs()
{
    // The name has no extension on purpose. The check at the end expects ".iso" to be appended.
    const QString iso = m_dir.filePath(QStringLiteral("dialog image"));
    BurningDialog dialog;
    dialog.setBurnSource(m_source);
    // Selects the image-file target, which is the last drive entry.
    dialog.driveList()->setCurrentIndex(dialog.driveList()->count() - 1);
    dialog.labelEdit()->setText(QStringLiteral("FAMILY"));
    QList<int> created;
    QList<int> burnt;
    QString suggested;
    bool okAfterwards = false;
    // Returns false after the file dialog so the step keeps running for the progress dialog that
    // follows. It stops only once the result message has arrived and OK is enabled.
    driveModals([&](QWidget* modal) {
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // Records the file name the dialog proposed before the step replaces it.
            suggested = files->selectedFiles().value(0);
            // Typed as a user would: the dialog's own directory listing may still
            // be loading and would otherwise put its selection back.
            files->setDirectory(QFileInfo(iso).absolutePath());
            if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(QFileInfo(iso).fileName());
            else
                files->selectFile(iso);
            static_cast<QDialog*>(files)->accept();
            return false;
        }
        auto* progress = qobject_cast<BurningProgressDlg*>(modal);
        if (!progress)
            return false;
        // Samples both bars on every tick. The first sample must be 0 and the last must be 100.
        created << progress->createBar()->value();
        burnt << progress->burnBar()->value();
        if (m_messages.isEmpty() || !progress->okButton()->isEnabled())
            return false;
        okAfterwards = true;
        progress->okButton()->click();
        return true;
    });
    dialog.show();
    // Blocks until the whole chain of file dialog, progress dialog and OK has finished.
    dialog.startButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(okAfterwards);
    // The suggestion comes from the source's base name placed in the same dir.
    QCOMPARE(suggested, m_dir.filePath(QStringLiteral("my film.iso")));
    QCOMPARE(created.first(), 0);
    QCOMPARE(burnt.first(), 0);
    QCOMPARE(created.last(), 100);
    QCOMPARE(burnt.last(), 100);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().title, QStringLiteral("Success"));
    QCOMPARE(m_messages.first().text, QStringLiteral("The disc was burned."));
    // The name without an extension got one.
    QCOMPARE(DiscFixture::isoVolumeId(iso + QStringLiteral(".iso")), QStringLiteral("FAMILY"));
}

void TestBurnDialogs::noImageFileChosen()
{
    BurningDialog dialog;
    dialog.setBurnSource(m_source);
    dialog.driveList()->setCurrentIndex(dialog.driveList()->count() - 1);
    driveModals([](QWidget* modal) {
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // Cancelling the file choice must produce a single error message and leave the
            // settings dialog open.
            files->reject();
            return true;
        }
        return false;
    });
    dialog.show();
    dialog.startButton()->click();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().title, QStringLiteral("Error"));
    QVERIFY(m_messages.first().text.startsWith(QLatin1String("Burning failed.")));
    QVERIFY(m_messages.first().text.contains(QLatin1String("No image file")));
    // The user may choose again.
    QVERIFY(dialog.isVisible());
}

void TestBurnDialogs::failuresShowTheReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("damaged source") << "damaged" << "damaged";
    QTest::newRow("no image tool") << "no genisoimage" << "genisoimage is not installed";
}

void TestBurnDialogs::failuresShowTheReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString source = m_source;
    if (kind == QLatin1String("damaged")) {
        source = dir.filePath(QStringLiteral("damaged.mpg"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Filler bytes that do not form a valid source, so the burn fails while reading it.
        file.write(QByteArray(100000, '\x11'));
    } else {
        // Renames only genisoimage, so that tool cannot be found while every other tool still runs
        // for real.
        ProcessRunner::setRunCall([](const ProcessCommand& command, const ProcessRunner::LineHandler& onLine,
                                     const std::atomic<bool>& cancel) {
            ProcessCommand renamed = command;
            if (command.program == QLatin1String("genisoimage"))
                renamed.program = QStringLiteral("quillbeam-no-such-program");
            return ProcessRunner::runProgram(renamed, onLine, cancel);
        });
    }
    const QString iso = dir.filePath(QStringLiteral("fail.iso"));
    DiscBurnJob::Target target;
    target.imageFile = iso;
    BurningProgressDlg progress;
    // Goes straight to the progress dialog with an image-file target.
    const int result = progress.exec(source, target, 4, QStringLiteral("L"));
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().title, QStringLiteral("Error"));
    QVERIFY(m_messages.first().text.startsWith(QLatin1String("Burning failed.\n")));
    QVERIFY2(m_messages.first().text.contains(reason), qPrintable(m_messages.first().text));
    // A failed burn must leave neither the image nor its ".part" file.
    QVERIFY(!QFile::exists(iso));
    QVERIFY(!QFile::exists(iso + QStringLiteral(".part")));
}

void TestBurnDialogs::cancelStopsTheRunningTool()
{
    installHangingWriter();
    QTemporaryDir dir;
    const QString iso = dir.filePath(QStringLiteral("stopped.iso"));
    DiscBurnJob::Target target;
    target.imageFile = iso;
    BurningProgressDlg progress;
    bool refusedEscape = false;
    bool buttonsDuringWork = false;
    int burnBar = -1;
    driveModals([&](QWidget* modal) {
        // Also waits for the burn bar to leave 0, so the 37% line has reached the dialog before
        // the test samples it.
        if (modal != &progress || !m_writing.load() || progress.burnBar()->value() == 0)
            return false;
        burnBar = progress.burnBar()->value();
        // While the writer runs, OK is off, and Cancel and the window's cross are both on.
        buttonsDuringWork = !progress.okButton()->isEnabled() && progress.cancelButton()->isEnabled()
            && progress.crossButton()->isEnabled();
        // Escape must not close the dialog over a running thread.
        QTest::keyClick(&progress, Qt::Key_Escape);
        // After Escape the dialog must still be shown and the thread still running.
        refusedEscape = progress.isVisible() && progress.thread()->isRunning();
        progress.cancelButton()->click();
        return true;
    });
    const int result = progress.exec(m_source, target, QVariant(), QStringLiteral("L"));
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(refusedEscape);
    QVERIFY(buttonsDuringWork);
    QCOMPARE(burnBar, 37);
    QVERIFY(!progress.thread()->isRunning());
    // A cancel is reported through the job's result and never as a message.
    QCOMPARE(progress.thread()->job().burnResult(), int(DiscBurnJob::Cancelled));
    QVERIFY(m_messages.isEmpty());
    // Includes hidden files, so the partial output the hanging writer wrote must have been removed
    // as well.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestBurnDialogs::cancelWhileWritingADiscAsks()
{
    installHangingWriter(QStringLiteral("growisofs"));
    DiscBurnJob::Target target;
    // A drive target makes growisofs the writer, and cancelling a disc write asks first.
    target.drive = QStringLiteral("/dev/sr0");
    BurningProgressDlg progress;
    bool keptAfterNo = false;
    driveModals([&](QWidget* modal) {
        if (modal != &progress || !m_writing.load())
            return false;
        // One click must not ruin a write-once disc: the first answer is No.
        m_answerYes = false;
        progress.cancelButton()->click();
        // The first click raised one question, and answering No left the burn running.
        keptAfterNo = progress.isVisible() && progress.thread()->isRunning() && m_messages.size() == 1;
        m_answerYes = true;
        // The cross asks again. This time the answer is Yes, which stops the writer.
        progress.crossButton()->click();
        return true;
    });
    const int result = progress.exec(m_source, target, QVariant(), QStringLiteral("L"));
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(keptAfterNo);
    // Exactly the two questions and no result message.
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(m_messages.first().buttons.testFlag(QMessageBox::Yes));
    QCOMPARE(progress.thread()->job().burnResult(), int(DiscBurnJob::Cancelled));
}

QTEST_MAIN(TestBurnDialogs)
#include "tst_burndialogs.moc"
