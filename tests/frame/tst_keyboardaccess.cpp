/*
 * Qt Test suite checking that the converter's main window and its dialogs can be driven from the
 * keyboard and named by a screen reader. initTestCase makes one short clip in a temporary
 * directory and hands MessageBox requests to a lambda that records each request and answers from
 * m_answer. init empties the shared VideoInfoManager list and that record before each test, and
 * each test then builds its own MainWindow through showWindow. Tests that must see the program end
 * run the application loop through runLoop, whose guard exits with 99 so a hang fails instead of
 * blocking. Names are read through QAccessible, the interface a screen reader queries.
 */
#include "app/aboutdialog.h"
#include "app/ceventhandler.h"
#include "app/mainwindow.h"
#include "app/videomenubarwidget.h"
#include "app/videotitlebarwidget.h"
#include "app/videotoolbarwidget.h"
#include "burn/burningdialog.h"
#include "burn/burningprogressdlg.h"
#include "config/settingsdialog.h"
#include "config/videouserconfig.h"
#include "download/downloaddlg.h"
#include "edit/editordialog.h"
#include "edit/videotrimdialog.h"
#include "joblist/fileinfodialog.h"
#include "joblist/loadvideofilesprogressdialog.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistmodel.h"
#include "joblist/videolistwidget.h"
#include "joblist/videorenamedlg.h"
#include "panel/videoconvertwidget.h"
#include "profiles/advanceddialog.h"
#include "profiles/customizedialog.h"
#include "profiles/videoprofileuserconfig.h"
#include "tests/common/mediafixtures.h"
#include "util/messagebox.h"
#include "window/browselineedit.h"
#include "window/focusring.h"
#include "window/keyboardaccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Returns an empty string when Qt has no accessible interface for the widget, so callers treat a
// missing interface and an empty name alike.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Buttons and inputs a user can see in the window that a screen reader could not name.
QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    // findChildren is recursive, so controls nested at any depth under the window are checked.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Only controls visible relative to the window count, and only buttons or widgets
        // KeyboardAccess::isField accepts; labels and containers are skipped.
        if (!widget->isVisibleTo(window) ||
            !(qobject_cast<QAbstractButton*>(widget) || KeyboardAccess::isField(widget)))
            continue;
        // A name of only spaces counts as unnamed. Each entry reads "WindowClass: WidgetClass
        // objectName", so the failure message points at the control.
        if (accessibleName(widget).trimmed().isEmpty())
            unnamed.append(QStringLiteral("%1: %2 %3")
                               .arg(QString::fromLatin1(window->metaObject()->className()),
                                    QString::fromLatin1(widget->metaObject()->className()),
                                    widget->objectName()));
    }
    return unnamed;
}

} // namespace

// Stands in for the desktop's viewer.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to open, in the order received.
    QList<QUrl> urls;
public slots:
    // Must stay a slot named open: f1OpensTheInstalledHelp registers it with QDesktopServices by
    // that name, and the call is resolved by name.
    void open(const QUrl& url) { urls.append(url); }
};

class TestKeyboardAccess : public QObject
{
    Q_OBJECT

private:
    // Holds the test clips; QTemporaryDir removes the directory with its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Path of the one-second clip made in initTestCase; empty if making it failed.
    QString m_clip;
    // Every request the answerer saw since the last init, so tests can count the questions asked.
    QList<MessageBox::Request> m_messages;
    // Reply given to requests that offer Yes; init resets it to Yes before each test.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;

    // The loop ends with 99 when nothing else ends it first.
    static int runLoop(int guardMs = 10000)
    {
        QTimer guard;
        guard.setSingleShot(true);
        // exec returns the code passed to exit, so callers tell a normal quit (0) or their own
        // timer's code (such as 7) from this guard's 99.
        QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(guardMs);
        return QCoreApplication::exec();
    }

    // Registers the window with VideoUserConfig before showing it. Returns nullptr when the window
    // never becomes active, so each caller QVERIFYs the pointer; the unique_ptr deletes the window
    // when the test returns.
    std::unique_ptr<MainWindow> showWindow()
    {
        auto window = std::make_unique<MainWindow>();
        VideoUserConfig::instance()->setMainWindow(window.get());
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        return window;
    }

private slots:
    void initTestCase()
    {
        // Closing the window must not hide it where a test could not reach it.
        CEventHandler::setTrayCheck([] { return true; });
        MediaFixtures::ClipSpec shape;
        shape.seconds = 1;
        m_clip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("clip.mp4"), shape);
        QVERIFY(!m_clip.isEmpty());
        // Records the request, then answers m_answer when the box offers Yes and Ok otherwise; for
        // example a Yes/No question with m_answer = No gets No.
        MessageBox::setAnswerer([this](const MessageBox::Request& request) {
            m_messages.append(request);
            return request.buttons.testFlag(QMessageBox::Yes) ? m_answer : QMessageBox::Ok;
        });
    }

    void init()
    {
        // The list is shared across tests, so without this a test would also see rows added by
        // earlier ones; tabReachesEveryControlOncePerCycle relies on exactly its two rows.
        VideoInfoManager::instance()->clear();
        m_messages.clear();
        m_answer = QMessageBox::Yes;
    }

    void tabReachesEveryControlOncePerCycle()
    {
        // The same clip twice gives two rows, so row 1 exists for the mouse click further down.
        VideoInfoManager::instance()->addFiles({m_clip, m_clip});
        std::unique_ptr<MainWindow> window = showWindow();
        QVERIFY(window);
        VideoListWidget* list = window->listWidget();
        list->selectRow(0);
        list->setFocus(Qt::OtherFocusReason);
        // QTRY waits until the focus change has actually landed on the list.
        QTRY_COMPARE(QApplication::focusWidget(), list);

        // Every visible, enabled widget that accepts Tab focus; the walk below must reach each
        // exactly once.
        QSet<QWidget*> expected;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->isVisibleTo(window.get()) && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus))
                expected.insert(widget);
        }
        // Checked up front so the test fails early if the skinned delete button or the settings
        // button drops out of the Tab chain.
        auto* tools = qobject_cast<VideoToolBarWidget*>(window->toolBar());
        QVERIFY(expected.contains(tools->deleteButton()));
        QVERIFY(expected.contains(
            window->titleBar()->findChild<QAbstractButton*>(QStringLiteral("btnSettings"))));

        QList<QWidget*> visited;
        // Bound so a chain that never returns to the list still stops; with 20 expected widgets
        // the walk allows at most 42 presses.
        for (int i = 0; i < expected.size() * 2 + 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
            if (visited.last() == list)
                break;
        }
        // The list leaves on the first Tab, and the walk comes back to it.
        QVERIFY(visited.first() != list);
        QCOMPARE(visited.last(), list);
        // Equal sizes of the set and the list mean no widget was visited twice.
        QCOMPARE(QSet<QWidget*>(visited.begin(), visited.end()).size(), visited.size());
        QStringList missed;
        for (QWidget* widget : expected) {
            if (!visited.contains(widget))
                missed.append(widget->objectName() + QLatin1Char('/') + widget->metaObject()->className());
        }
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1String(", "))));
        // With no duplicates and every expected widget visited, equal sizes also mean nothing
        // outside the expected set took focus.
        QCOMPARE(visited.size(), expected.size());

        // Shift+Tab goes back the same way; the skinned button shows where the focus is.
        QTest::keyClick(list, Qt::Key_Backtab);
        // The list is the last entry, so the widget before it in the walk is where Backtab must
        // land.
        QCOMPARE(QApplication::focusWidget(), visited.at(visited.size() - 2));
        QWidget* toolButton = tools->deleteButton();
        // Ends because the earlier walk proved the delete button is in the cycle.
        while (QApplication::focusWidget() != toolButton)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // FocusRing::target is the widget the ring is drawn around after keyboard focus.
        QCOMPARE(FocusRing::target(), toolButton);
        // A mouse click on row 1, column 1 moves focus by mouse, after which the test expects no
        // ring at all.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 1)).center());
        QVERIFY(!FocusRing::target());

        // Mnemonics and the function keys.
        auto* menuBar = qobject_cast<VideoMenuBarWidget*>(window->menuBar());
        // The ampersand makes F the File menu's mnemonic.
        QCOMPARE(menuBar->actions().first()->text(), QStringLiteral("&File"));
        QTest::keyClick(window.get(), Qt::Key_F10);
        // QTRY because the popup may appear only after events are processed.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // QKeySequence::Open is the platform's standard open shortcut, not a fixed key.
        QCOMPARE(menuBar->actAddFile()->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(menuBar->actHelpContents()->shortcut(), QKeySequence(Qt::Key_F1));
    }

    void rowsAndFieldsAreNamed()
    {
        VideoInfoManager::instance()->addFiles({m_clip});
        std::unique_ptr<MainWindow> window = showWindow();
        QVERIFY(window);
        QAbstractItemModel* model = window->listWidget()->model();
        // The length column fills in only after the clip's media info has been read, so the test
        // waits for it.
        QTRY_VERIFY(!model->data(model->index(0, VideoListModel::LengthColumn)).toString().isEmpty());
        const QString length = model->data(model->index(0, VideoListModel::LengthColumn)).toString();
        // Every column of a row gives the same description, the file name then the length text, so
        // a screen reader hears the whole row from any cell.
        for (int column = 0; column < model->columnCount(); ++column)
            QCOMPARE(model->data(model->index(0, column), Qt::AccessibleDescriptionRole).toString(),
                     QStringLiteral("clip.mp4, %1").arg(length));
        // Written straight into the entry; the test expects the model to read the state when asked
        // and append ", Done".
        VideoInfoManager::instance()->entryAt(0)->convertState.kind = ConvertState::Done;
        QCOMPARE(model->data(model->index(0, 0), Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("clip.mp4, %1, Done").arg(length));

        // The captions of the conversion panel name its fields.
        auto* panel = qobject_cast<VideoConvertWidget*>(window->convertWidget());
        // The field's accessible name is its caption text, colon included.
        QCOMPARE(accessibleName(panel->outputEdit()), QStringLiteral("Output:"));
        QCOMPARE(accessibleName(window->listWidget()), QStringLiteral("Files to convert"));
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("language");
        // An empty language installs no translator and checks the source strings.
        QTest::newRow("English") << QString();
        QTest::newRow("German") << QStringLiteral("de");
    }

    void everyControlHasAName()
    {
        QFETCH(QString, language);
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(
                translator.load(QStringLiteral(QB_BIN_DIR "/languages/videoconverter_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        // The guard removes the translator on every way out, including an early return from a
        // failed QVERIFY.
        const auto remove = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

        // Built after the translator is installed so its texts come from the translation.
        std::unique_ptr<MainWindow> window = showWindow();
        QVERIFY(window);
        QStringList unnamed = unnamedControls(window.get());
        const auto settingsName =
            accessibleName(window->titleBar()->findChild<QAbstractButton*>(QStringLiteral("btnSettings")));
        // Comparing one known name proves the German run really showed translated names.
        QCOMPARE(settingsName,
                 language.isEmpty() ? QStringLiteral("Settings") : QStringLiteral("Einstellungen"));

        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.emplace_back(new AboutDialog);
        dialogs.emplace_back(new SettingsDialog);
        dialogs.emplace_back(new CustomizeDialog);
        dialogs.emplace_back(new AdvancedDialog);
        dialogs.emplace_back(new FileInfoDialog);
        dialogs.emplace_back(new VideoRenameDlg);
        dialogs.emplace_back(new LoadVideoFilesProgressDialog);
        // EditorDialog takes a constructor argument, passed as nullptr here.
        dialogs.emplace_back(new EditorDialog(nullptr));
        dialogs.emplace_back(new VideoTrimDialog);
        dialogs.emplace_back(new BurningDialog);
        dialogs.emplace_back(new BurningProgressDlg);
        dialogs.emplace_back(new DownloadDlg);
        for (const std::unique_ptr<QWidget>& dialog : dialogs) {
            // Shown so isVisibleTo counts the dialog's controls, then hidden before the next
            // dialog.
            dialog->show();
            unnamed += unnamedControls(dialog.get());
            // The window manager lists every window by a title of its own.
            QVERIFY2(!dialog->windowTitle().isEmpty() &&
                         !dialog->windowTitle().contains(QLatin1String("Dialog")),
                     qPrintable(dialog->windowTitle()));
            dialog->hide();
        }
        // Every unnamed control from every window is reported at once, one per line.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    void escapeNeverEndsTheProgram()
    {
        std::unique_ptr<MainWindow> window = showWindow();
        QVERIFY(window);
        MainWindow* shown = window.get();
        // Keys are sent from a zero timer so they arrive while runLoop's exec is running; an
        // Escape that quit the program would make exec return 0.
        QTimer::singleShot(0, shown, [shown] {
            // As users did: a menu opened and closed with Esc, then a stray Esc.
            QTest::keyClick(shown, Qt::Key_F10);
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
            QTest::keyClick(shown, Qt::Key_Escape);
            QTest::keyClick(shown->listWidget(), Qt::Key_Escape);
            // After 300 ms this ends the loop with 7; any other result means something else ended
            // it first.
            QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(7); });
        });
        QCOMPARE(runLoop(), 7);
        // Escape must not hide the window either.
        QVERIFY(shown->isVisible());
    }

    void ctrlQAsksWhileConvertingThenQuits()
    {
        MediaFixtures::ClipSpec shape;
        // A 300-second video-only clip, so the conversion is still running when Ctrl+Q arrives.
        shape.seconds = 300;
        shape.audio = false;
        shape.videoSource = QStringLiteral("color=c=red:size=320x240:rate=25");
        // Passed through to the clip maker: mpeg4 video at quantiser 31, the coarsest ffmpeg
        // accepts.
        shape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"),
                           QStringLiteral("31")};
        const QString longClip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("long.avi"), shape);
        QVERIFY(!longClip.isEmpty());
        QTemporaryDir out;
        VideoProfileUserConfig::instance()->setCurrentProfile(
            VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004")));
        VideoInfoManager::instance()->addFiles({longClip});

        std::unique_ptr<MainWindow> window = showWindow();
        QVERIFY(window);
        window->listWidget()->selectRow(0);
        auto* panel = qobject_cast<VideoConvertWidget*>(window->convertWidget());
        // A fresh empty directory as the conversion's output.
        panel->outputEdit()->setText(out.path());
        panel->startButton()->click();
        // The conversion must already be running for Ctrl+Q to ask.
        QVERIFY(panel->isBusy());

        // No keeps the program and the conversion.
        m_answer = QMessageBox::No;
        MainWindow* shown = window.get();
        // A loop of its own: leaving the application's loop would stop the work by itself.
        QEventLoop loop;
        QTimer::singleShot(0, shown, [shown, &loop] {
            QTest::keyClick(shown, Qt::Key_Q, Qt::ControlModifier);
            // The nested loop ends with 7 after 200 ms, giving the shortcut and its question time
            // to run.
            QTimer::singleShot(200, &loop, [&loop] { loop.exit(7); });
        });
        QCOMPARE(loop.exec(), 7);
        // Exactly one question, and No leaves the conversion running.
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().text, QStringLiteral("A conversion is in progress. Stop it?"));
        QVERIFY(panel->isBusy());

        // Yes stops the work and ends the program.
        m_answer = QMessageBox::Yes;
        QTimer::singleShot(0, shown, [shown] { QTest::keyClick(shown, Qt::Key_Q, Qt::ControlModifier); });
        // 0 means the application quit by itself; 99 would mean the guard fired.
        QCOMPARE(runLoop(), 0);
        QVERIFY(!panel->isBusy());
        // The second Ctrl+Q asked the same question before quitting.
        QCOMPARE(m_messages.at(1).text, QStringLiteral("A conversion is in progress. Stop it?"));
    }

    void f1OpensTheInstalledHelp()
    {
        std::unique_ptr<MainWindow> window = showWindow();
        QVERIFY(window);
        // Laid out as installed: <prefix>/bin beside <prefix>/share/doc.
        const QString share = QCoreApplication::applicationDirPath() + QStringLiteral("/../share");
        const QString readme = share + QStringLiteral("/doc/quillbeam/README.md");
        // Records whether share existed before, so cleanup removes only a tree the test made
        // itself.
        const bool made = !QFileInfo::exists(share);
        QVERIFY(QDir().mkpath(QFileInfo(readme).path()));
        {
            QFile file(readme);
            // Append mode creates the file without truncating a README already there.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        }
        // Runs on every way out of the test, failed checks included.
        const auto clean = qScopeGuard([made, share] {
            if (made)
                QDir(share).removeRecursively();
        });
        UrlRecorder opened;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        QTest::keyClick(window.get(), Qt::Key_F1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // The canonical path resolves the "/../", so exactly one call with the resolved file is
        // expected.
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(readme).canonicalFilePath())});
        // No message box means the help was found and opened.
        QVERIFY(m_messages.isEmpty());
    }
};

int main(int argc, char** argv)
{
    // As the program does: the download dialog's browser shares the GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The attribute must be set before the QApplication object is created, as Qt requires.
    QApplication app(argc, argv);
    TestKeyboardAccess test;
    // qExec runs each private slot in declaration order, calling init before every test.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_keyboardaccess.moc"
