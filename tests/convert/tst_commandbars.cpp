/*
 * Checks that the main window's menu bar, tool bar and command handler keep their enabled and
 * checked states in step with the job list's count, selection, current row and play status, and
 * that list commands behave at the list's ends and during a conversion. initTestCase makes one
 * 1-second clip and installs a message-box answerer that records every request. init resets the
 * shared list and settings singletons and builds a fresh MainWindow, which cleanup deletes.
 * addClips copies the clip as c0, c1 ... so order() can report the list by base names.
 */
#include "tests/common/mediafixtures.h"

#include "app/aboutdialog.h"
#include "app/ceventhandler.h"
#include "app/mainwindow.h"
#include "app/videomenubarwidget.h"
#include "app/videotitlebarwidget.h"
#include "app/videotoolbarwidget.h"
#include "config/settingsdialog.h"
#include "config/videouserconfig.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "panel/videoconvertwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/messagebox.h"
#include "util/programversion.h"
#include "window/browselineedit.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

// The menu bar, the tool bar and the command handler's list commands, on a
// real main window and job list.
class TestCommandBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mergeEntriesFollowTheCount();
    void clipFollowsTheSelection();
    void currentRowCommands();
    void playStatusTable_data();
    void playStatusTable();
    void playAfterCurrentRowChange();
    void postTaskActionsAreExclusive();
    void moveAtTheEnds();
    void addMenuListsRecentFiles();
    void makerPages_data();
    void makerPages();
    void updateOpensDownloadPage();
    void settingsFromTitleBarAndToolsMenu();
    void listCommandsDuringConversion();
    void emptyListDisablesRowCommands();
    void listTakesTheKeyboard();

public slots:
    // Stands in for the browser.
    void recordUrl(const QUrl& url) { m_openedUrls.append(url); }

private:
    void addClips(int count);
    void select(const QList<int>& rows);
    QStringList order() const;

    QTemporaryDir m_dir;
    QString m_clip;
    MainWindow* m_window = nullptr;
    VideoMenuBarWidget* m_menu = nullptr;
    VideoToolBarWidget* m_tools = nullptr;
    // Every request the answerer saw, in order; tests clear it or index into it to check which
    // dialogs came up.
    QList<MessageBox::Request> m_messages;
    QList<QUrl> m_openedUrls;
    // Reply given to any request that offers a Yes button; init sets it back to Yes before each
    // test.
    QMessageBox::StandardButton m_questionAnswer = QMessageBox::Yes;
};

void TestCommandBars::initTestCase()
{
    MediaFixtures::ClipSpec clipShape;
    clipShape.seconds = 1;
    m_clip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("clip.mp4"), clipShape);
    QVERIFY(!m_clip.isEmpty());
    // Each request is recorded; one offering Yes gets m_questionAnswer and any other gets Ok, so
    // questions and notices are answered without a person.
    MessageBox::setAnswerer([this](const MessageBox::Request& request) {
        m_messages.append(request);
        return request.buttons.testFlag(QMessageBox::Yes) ? m_questionAnswer : QMessageBox::Ok;
    });
}

void TestCommandBars::init()
{
    // The list and the settings are singletons that outlive each window, so one test's entries,
    // merge switch and post-task choice would otherwise carry into the next.
    VideoInfoManager::instance()->clear();
    VideoUserConfig::instance()->setMerge(false);
    VideoUserConfig::instance()->setPostTaskAction(0);
    m_messages.clear();
    m_questionAnswer = QMessageBox::Yes;
    m_window = new MainWindow;
    // If the window's bars are not these subclasses the casts give null and the test stops here.
    m_menu = qobject_cast<VideoMenuBarWidget*>(m_window->menuBar());
    m_tools = qobject_cast<VideoToolBarWidget*>(m_window->toolBar());
    QVERIFY(m_menu && m_tools);
}

void TestCommandBars::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestCommandBars::addClips(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // Names continue from the current list size: with two entries, adding two gives c2.mp4 and
        // c3.mp4.
        paths.append(m_dir.filePath(QStringLiteral("c%1.mp4").arg(VideoInfoManager::instance()->count() + i)));
        // QFile::copy does not overwrite, so a file left by an earlier test is removed first.
        QFile::remove(paths.last());
        QVERIFY(QFile::copy(m_clip, paths.last()));
    }
    // All copies are added in one call after the loop, so the count read for the names stays the
    // same throughout it.
    VideoInfoManager::instance()->addFiles(paths);
}

void TestCommandBars::select(const QList<int>& rows)
{
    VideoListWidget* view = m_window->listWidget();
    // Starts from an empty selection; an empty list leaves nothing selected, and each given row is
    // selected as a whole row.
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList TestCommandBars::order() const
{
    QStringList names;
    // Base names only, so a duplicated entry shows as a repeated name such as c0.
    for (int row = 0; row < VideoInfoManager::instance()->count(); ++row)
        names.append(QFileInfo(VideoInfoManager::instance()->fileNameAt(row)).baseName());
    return names;
}

void TestCommandBars::mergeEntriesFollowTheCount()
{
    VideoUserConfig* config = VideoUserConfig::instance();
    // With an empty list merge, Clear All and the edit and effect entries are all off; merge needs
    // two entries, the others one.
    QVERIFY(!m_menu->actMerge()->isEnabled());
    QVERIFY(!m_tools->mergeButton()->isEnabled());
    QVERIFY(!m_menu->actClearAll()->isEnabled());
    QVERIFY(!m_menu->actVideoEdit()->isEnabled());
    QVERIFY(!m_tools->effectButton()->isEnabled());

    addClips(1);
    QVERIFY(!m_menu->actMerge()->isEnabled());
    QVERIFY(!m_tools->mergeButton()->isEnabled());
    QVERIFY(m_menu->actClearAll()->isEnabled());
    QVERIFY(m_menu->actVideoEdit()->isEnabled());
    QVERIFY(m_tools->effectButton()->isEnabled());

    addClips(1);
    QVERIFY(m_menu->actMerge()->isEnabled());
    QVERIFY(m_tools->mergeButton()->isEnabled());

    // Either entry switches the merge on for both.
    m_tools->mergeButton()->click();
    QVERIFY(config->isMerge());
    QVERIFY(m_menu->actMerge()->isChecked());
    m_menu->actMerge()->trigger();
    QVERIFY(!config->isMerge());
    QVERIFY(!m_tools->mergeButton()->isChecked());
    m_menu->actMerge()->trigger();
    QVERIFY(m_tools->mergeButton()->isChecked());

    // Back to one entry: both disabled and the switch cleared.
    VideoInfoManager::instance()->removeAt(1);
    QVERIFY(!m_menu->actMerge()->isEnabled());
    QVERIFY(!m_tools->mergeButton()->isEnabled());
    // The stored merge switch is cleared too, not only the check marks.
    QVERIFY(!config->isMerge());
    QVERIFY(!m_menu->actMerge()->isChecked());
    QVERIFY(!m_tools->mergeButton()->isChecked());

    // Clear All asks first; init set the answer to Yes, so the list empties.
    m_window->eventHandler()->onMenuEditClearAll();
    QCOMPARE(VideoInfoManager::instance()->count(), 0);
    QVERIFY(!m_menu->actClearAll()->isEnabled());
    QVERIFY(!m_tools->effectButton()->isEnabled());
}

void TestCommandBars::clipFollowsTheSelection()
{
    // Clip needs exactly one selected row: two rows or none disable it in both bars.
    addClips(3);
    select({1});
    QVERIFY(m_menu->actClip()->isEnabled());
    QVERIFY(m_tools->clipButton()->isEnabled());
    select({0, 2});
    QVERIFY(!m_menu->actClip()->isEnabled());
    QVERIFY(!m_tools->clipButton()->isEnabled());
    select({});
    QVERIFY(!m_menu->actClip()->isEnabled());
    QVERIFY(!m_tools->clipButton()->isEnabled());
}

void TestCommandBars::currentRowCommands()
{
    QList<QAction*> rowActions{m_menu->actFileInformation(), m_menu->actDuplicate(), m_menu->actRemove(),
                               m_menu->actRename()};
    for (QAction* action : rowActions)
        QVERIFY(!action->isEnabled());
    // Added files come with their first row selected, ready for the row commands.
    addClips(2);
    QCOMPARE(m_window->listWidget()->firstSelectedRow(), 0);
    for (QAction* action : rowActions)
        QVERIFY(action->isEnabled());
    // -1 stands for no current row; the signal is emitted by hand so only the bars' reaction is
    // tested.
    emit m_window->listWidget()->currentItemChanged(-1);
    for (QAction* action : rowActions)
        QVERIFY(!action->isEnabled());
    emit m_window->listWidget()->currentItemChanged(1);
    for (QAction* action : rowActions)
        QVERIFY(action->isEnabled());
    // The tool bar's delete button follows the same current-row state as the menu's Remove.
    QVERIFY(m_tools->deleteButton()->isEnabled());
    emit m_window->listWidget()->currentItemChanged(-1);
    for (QAction* action : rowActions)
        QVERIFY(!action->isEnabled());
    QVERIFY(!m_tools->deleteButton()->isEnabled());

    // Duplicate needs a current row; with one it appends a copy at the end.
    select({});
    m_window->eventHandler()->onMenuEditDuplicate();
    // With nothing selected Duplicate does nothing, so the count stays at 2.
    QCOMPARE(VideoInfoManager::instance()->count(), 2);
    select({0});
    m_window->eventHandler()->onMenuEditDuplicate();
    // The copy of c0 lands after c1 rather than beside its source.
    QCOMPARE(order(), (QStringList{"c0", "c1", "c0"}));
}

void TestCommandBars::playStatusTable_data()
{
    // Each row gives a play status as int, whether a row is selected, and the expected enabled
    // state of play, pause and stop.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("pause");
    QTest::addColumn<bool>("stop");
    QTest::newRow("playing") << int(PlayStatusPlaying) << true << false << true << true;
    // Paused offers Play without a selected row, since the paused file can be resumed.
    QTest::newRow("paused") << int(PlayStatusPaused) << false << true << false << true;
    QTest::newRow("stopped, row") << int(PlayStatusStopped) << true << true << false << false;
    QTest::newRow("stopped, no row") << int(PlayStatusStopped) << false << false << false << false;
    QTest::newRow("none counts as stopped") << int(PlayStatusNone) << true << true << false << false;
    // A status value outside those above disables all three controls even with a row selected.
    QTest::newRow("unknown") << 9 << true << false << false << false;
}

void TestCommandBars::playStatusTable()
{
    QFETCH(int, status);
    QFETCH(bool, hasRow);
    QFETCH(bool, play);
    QFETCH(bool, pause);
    QFETCH(bool, stop);
    addClips(1);
    // The row is selected before the status arrives because, when stopped, Play depends on it.
    select(hasRow ? QList<int>{0} : QList<int>{});
    // Both bars are given the status directly and must agree, control by control.
    m_menu->onPlayStatusChanged(status);
    m_tools->onPlayStatusChanged(status);
    QCOMPARE(m_menu->actPlay()->isEnabled(), play);
    QCOMPARE(m_menu->actPause()->isEnabled(), pause);
    QCOMPARE(m_menu->actStop()->isEnabled(), stop);
    QCOMPARE(m_tools->startButton()->isEnabled(), play);
    QCOMPARE(m_tools->pauseButton()->isEnabled(), pause);
    QCOMPARE(m_tools->stopButton()->isEnabled(), stop);
}

void TestCommandBars::playAfterCurrentRowChange()
{
    addClips(1);
    // Nothing offered yet: a current row offers Play.
    emit m_window->listWidget()->currentItemChanged(0);
    QVERIFY(m_menu->actPlay()->isEnabled());
    QVERIFY(m_tools->startButton()->isEnabled());
    // Leaving the row while stopped takes Play away again...
    emit m_window->listWidget()->currentItemChanged(-1);
    QVERIFY(!m_menu->actPlay()->isEnabled());
    QVERIFY(!m_tools->startButton()->isEnabled());
    // ...but not while paused: the paused file can still be resumed.
    m_menu->onPlayStatusChanged(PlayStatusPaused);
    m_tools->onPlayStatusChanged(PlayStatusPaused);
    emit m_window->listWidget()->currentItemChanged(-1);
    QVERIFY(m_menu->actPlay()->isEnabled());
    QVERIFY(m_tools->startButton()->isEnabled());
    // While playing a new row changes nothing.
    m_menu->onPlayStatusChanged(PlayStatusPlaying);
    m_tools->onPlayStatusChanged(PlayStatusPlaying);
    emit m_window->listWidget()->currentItemChanged(0);
    QVERIFY(!m_menu->actPlay()->isEnabled());
    QVERIFY(!m_tools->startButton()->isEnabled());
}

void TestCommandBars::postTaskActionsAreExclusive()
{
    QVERIFY(m_menu->actDoNothing()->isChecked());
    // The stored action is a number: shut down is 2 and do nothing 0; checking one entry unchecks
    // the others.
    m_menu->actShutdownPC()->trigger();
    QCOMPARE(VideoUserConfig::instance()->postTaskAction(), 2);
    m_menu->actDoNothing()->trigger();
    QCOMPARE(VideoUserConfig::instance()->postTaskAction(), 0);
    QVERIFY(m_menu->actDoNothing()->isChecked());
    QVERIFY(!m_menu->actExitApp()->isChecked());
    QVERIFY(!m_menu->actShutdownPC()->isChecked());

    // A new menu bar starts with the stored choice checked.
    VideoUserConfig::instance()->setPostTaskAction(1);
    // A bar made with both arguments null reads the stored choice when it is built; 1 checks Exit
    // App.
    VideoMenuBarWidget second(nullptr, nullptr);
    QVERIFY(second.actExitApp()->isChecked());
    QVERIFY(!second.actDoNothing()->isChecked());
}

void TestCommandBars::moveAtTheEnds()
{
    addClips(3);
    CEventHandler* handler = m_window->eventHandler();
    select({0});
    // Moving the first row up or the last row down, or moving with no selection, leaves the order
    // as it was.
    handler->onMenuVideoMoveUp();
    QCOMPARE(order(), (QStringList{"c0", "c1", "c2"}));
    select({2});
    handler->onMenuVideoMoveDown();
    QCOMPARE(order(), (QStringList{"c0", "c1", "c2"}));
    select({});
    handler->onMenuVideoMoveDown();
    handler->onMenuVideoMoveUp();
    QCOMPARE(order(), (QStringList{"c0", "c1", "c2"}));
    select({1});
    handler->onMenuVideoMoveUp();
    QCOMPARE(order(), (QStringList{"c1", "c0", "c2"}));
    // The selection keeps its position, so the next move takes the other entry.
    handler->onMenuVideoMoveDown();
    QCOMPARE(order(), (QStringList{"c1", "c2", "c0"}));
}

void TestCommandBars::addMenuListsRecentFiles()
{
    // Only shown recent-file entries count; hidden ones are skipped.
    auto visibleTexts = [this] {
        QStringList texts;
        for (QAction* action : m_tools->recentActions()) {
            if (action->isVisible())
                texts.append(action->text());
        }
        return texts;
    };
    VideoUserConfig* config = VideoUserConfig::instance();
    m_tools->fillAddMenu();
    // The empty-menu check applies only when no recent files are stored yet.
    if (config->recentFiles().isEmpty()) {
        QVERIFY(!m_tools->recentSeparator()->isVisible());
        QVERIFY(visibleTexts().isEmpty());
    }
    // Added one at a time, so the newest, c&d, comes first in the menu.
    config->addRecentFiles({QStringLiteral("/m/a.mp4")});
    config->addRecentFiles({QStringLiteral("/m/b.mp4")});
    config->addRecentFiles({QStringLiteral("/m/c&d.mp4")});
    m_tools->fillAddMenu();
    // Only the first three entries are compared below, as files stored earlier may follow them.
    QVERIFY(m_tools->recentSeparator()->isVisible());
    // Numbered for Alt; an ampersand in a name stays a character.
    QCOMPARE(visibleTexts().mid(0, 3), (QStringList{"&1 /m/c&&d.mp4", "&2 /m/b.mp4", "&3 /m/a.mp4"}));
    // The entry's data keeps the path as given, with a single ampersand.
    QCOMPARE(m_tools->recentActions().first()->data().toString(), QStringLiteral("/m/c&d.mp4"));
    // The fixed add-files and add-folder entries come before the recent list.
    QCOMPARE(m_tools->addMenu()->actions().at(0)->text(), QStringLiteral("&Add Files..."));
    QCOMPARE(m_tools->addMenu()->actions().at(1)->text(), QStringLiteral("Add &Folder..."));
}

void TestCommandBars::makerPages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    // English uses the www host and any other language a host named by its code; the path is
    // appended unchanged.
    QTest::newRow("english help") << "en" << "/help/videoconverter/"
                                  << "http://www.vantorelsoftware.com/help/videoconverter/";
    QTest::newRow("german help") << "de" << "/help/videoconverter/"
                                 << "http://de.vantorelsoftware.com/help/videoconverter/";
    QTest::newRow("french support") << "fr" << "/support.php" << "http://fr.vantorelsoftware.com/support.php";
    QTest::newRow("product page") << "en" << "/product_converter.php"
                                  << "http://www.vantorelsoftware.com/product_converter.php";
}

void TestCommandBars::makerPages()
{
    QFETCH(QString, language);
    QFETCH(QString, path);
    QFETCH(QString, url);
    // makerPageUrl is static, so no window state takes part in the address.
    QCOMPARE(CEventHandler::makerPageUrl(language, path).toString(), url);
}

void TestCommandBars::updateOpensDownloadPage()
{
    // http links go to recordUrl instead of a browser, so each page opened is recorded.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "recordUrl");
    m_openedUrls.clear();
    // English is set so the expected page uses the www host.
    VideoUserConfig::instance()->setLanguage(QStringLiteral("en"));
    m_menu->actCheckUpdate()->trigger();
    AboutDialog about;
    // The About text must begin with the product name and programVersion().
    QVERIFY(about.informationText()->toPlainText().startsWith(QStringLiteral("Quillbeam ") + programVersion()));
    about.checkForUpdatesButton()->click();
    // The handler is removed before the checks, which would otherwise return early and leave it
    // installed for later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    QVERIFY(m_messages.isEmpty());
    const QUrl page(QStringLiteral("http://www.vantorelsoftware.com/download_converter.php"));
    // The menu entry and the About button open the same download page, with no message box on the
    // way.
    QCOMPARE(m_openedUrls, (QList<QUrl>{page, page}));
}

void TestCommandBars::settingsFromTitleBarAndToolsMenu()
{
    // The dialog runs modally: each opening is noted and closed from its own event loop.
    QStringList opened;
    // Queued with a zero timer before the click, the callback runs inside the dialog's own event
    // loop, records the open tab's object name (or none if no modal widget is up) and rejects it
    // so the click returns.
    const auto closeOnceOpen = [&opened] {
        QTimer::singleShot(0, [&opened] {
            auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
            opened << (dialog ? dialog->tabWidget()->currentWidget()->objectName() : QStringLiteral("none"));
            if (dialog)
                dialog->reject();
        });
    };
    closeOnceOpen();
    m_window->titleBar()->settingsButton()->click();
    closeOnceOpen();
    m_menu->actSettings()->trigger();
    // Both ways in open the dialog on the processing tab and show no message.
    QCOMPARE(opened, (QStringList{"tabProcessing", "tabProcessing"}));
    QVERIFY(m_messages.isEmpty());
}

void TestCommandBars::listCommandsDuringConversion()
{
    MediaFixtures::ClipSpec clipShape;
    // Five minutes of one colour at the lowest MPEG-4 quality, without sound, keeps the conversion
    // running while the list commands are tried.
    clipShape.seconds = 300;
    clipShape.audio = false;
    clipShape.videoSource = QStringLiteral("color=c=red:size=320x240:rate=25");
    clipShape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("31")};
    const QString longClip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("long.avi"), clipShape);
    QVERIFY(!longClip.isEmpty());
    QTemporaryDir out;
    VideoProfileUserConfig::instance()->setCurrentProfile(
        VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004")));
    VideoInfoManager::instance()->addFiles({longClip, m_clip});
    select({0});
    auto* panel = qobject_cast<VideoConvertWidget*>(m_window->convertWidget());
    QVERIFY(panel);
    panel->outputEdit()->setText(out.path());
    panel->startButton()->click();
    QVERIFY(panel->isBusy());

    CEventHandler* handler = m_window->eventHandler();
    // Remove is refused during the conversion: the count stays 2 and one message titled Warning
    // appears.
    handler->onMenuEditRemove();
    QCOMPARE(VideoInfoManager::instance()->count(), 2);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().title, QStringLiteral("Warning"));
    // Duplicate, the moves and rename are not refused; the duplicate makes three entries, as the
    // later question shows.
    handler->onMenuEditDuplicate();
    handler->onMenuVideoMoveDown();
    handler->onMenuVideoMoveUp();
    VideoInfoManager::instance()->rename(0, QStringLiteral("other"));
    // Clear All asks and empties the list, yet the conversion goes on and its progress bar still
    // moves.
    handler->onMenuEditClearAll();
    QCOMPARE(VideoInfoManager::instance()->count(), 0);
    QVERIFY(panel->isBusy());
    QTRY_VERIFY(panel->progressBar()->value() > 0);

    // The window asks before it closes; the answer Yes stops and joins the work.
    QVERIFY(m_window->close());
    QVERIFY(!panel->isBusy());
    // Messages so far, in order: the remove warning, the Clear All question for three files, the
    // stop question, then the abort notice, which may come later and is waited for.
    QCOMPARE(m_messages.at(1).text, QStringLiteral("Remove all 3 file(s) from the list?"));
    QCOMPARE(m_messages.at(2).text, QStringLiteral("A conversion is in progress. Stop it?"));
    QTRY_COMPARE(m_messages.last().text, QStringLiteral("Convert Aborted."));
    // Stopping leaves no output file behind.
    QVERIFY(QDir(out.path()).isEmpty());
}

QTEST_MAIN(TestCommandBars)
#include "tst_commandbars.moc"

void TestCommandBars::emptyListDisablesRowCommands()
{
    addClips(2);
    select({1});
    QVERIFY(m_tools->deleteButton()->isEnabled());
    QVERIFY(m_menu->actRemove()->isEnabled());

    // Removing the selected (last) row leaves nothing selected: the row commands follow.
    m_window->eventHandler()->onMenuEditRemove();
    QCOMPARE(VideoInfoManager::instance()->count(), 1);
    QVERIFY(!m_tools->deleteButton()->isEnabled());
    QVERIFY(!m_menu->actRemove()->isEnabled());
    // The tool bar's start button is disabled along with the row commands.
    QVERIFY(!m_tools->startButton()->isEnabled());

    // Clear All asks first; No keeps the list.
    addClips(1);
    // The new copy is c1, named from the count of one; row 0 is then selected.
    select({0});
    m_messages.clear();
    // No applies to the next question only; the list and the delete button stay.
    m_questionAnswer = QMessageBox::No;
    m_window->eventHandler()->onMenuEditClearAll();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, QStringLiteral("Remove all 2 file(s) from the list?"));
    QCOMPARE(VideoInfoManager::instance()->count(), 2);
    QVERIFY(m_tools->deleteButton()->isEnabled());

    // Yes this time empties the list, and every row and play command goes off.
    m_questionAnswer = QMessageBox::Yes;
    m_window->eventHandler()->onMenuEditClearAll();
    QCOMPARE(VideoInfoManager::instance()->count(), 0);
    QVERIFY(!m_tools->deleteButton()->isEnabled());
    QVERIFY(!m_menu->actRemove()->isEnabled());
    QVERIFY(!m_tools->startButton()->isEnabled());
    QVERIFY(!m_menu->actPlay()->isEnabled());
}

void TestCommandBars::listTakesTheKeyboard()
{
    // The window is shown and made active so focus and keyboard shortcuts work as they do for a
    // user.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    VideoListWidget* view = m_window->listWidget();
    // The list must accept Tab focus to be able to take the keyboard.
    QVERIFY(view->focusPolicy() & Qt::TabFocus);

    // Added files: the first is selected and the keyboard is on the list.
    addClips(3);
    QCOMPARE(m_window->focusWidget(), view);
    // Activation and focus reach QApplication through events, so the check retries until they
    // arrive.
    QApplication::setActiveWindow(m_window);
    QTRY_COMPARE(QApplication::focusWidget(), view);
    QCOMPARE(view->firstSelectedRow(), 0);

    // Keys arrive as the desktop sends them, so the window's shortcuts apply.
    QWindow* window = m_window->windowHandle();
    // Down moves the selection from row 0 to row 1.
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(view->firstSelectedRow(), 1);
    QVERIFY(m_tools->deleteButton()->isEnabled());

    // Delete removes the row, never text in another field; Ctrl+D duplicates.
    const QString output = m_window->convertWidget()->findChild<BrowseLineEdit*>()->text();
    // The output field's text was read just before, so a Delete that reached it instead of the
    // list would show.
    QTest::keyClick(window, Qt::Key_Delete);
    QCOMPARE(VideoInfoManager::instance()->count(), 2);
    QCOMPARE(m_window->convertWidget()->findChild<BrowseLineEdit*>()->text(), output);
    select({0});
    // Ctrl+D duplicates the reselected row 0, bringing the count back to 3.
    QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(VideoInfoManager::instance()->count(), 3);
}
