/*
 * Exercises the job list view against the shared VideoInfoManager singleton. Each test builds a
 * fresh window holding a VideoListWidget and its popup menu, and fills the manager from copies of
 * one generated clip. It then drives the view with mouse events, direct selection, drops and
 * VideoListCommands calls. Checks read back model cells, view signals, menu states and manager
 * entries. MessageRecorder answers message boxes, and whenModal operates the modal dialogs that
 * rename and file information open.
 */
#include "tests/common/mediafixtures.h"
#include "tests/joblist/joblistfixture.h"

#include "joblist/fileinfodialog.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistcommands.h"
#include "joblist/videolistmodel.h"
#include "joblist/videolistpopupmenu.h"
#include "joblist/videolistwidget.h"
#include "joblist/videorenamedlg.h"
#include "joblist/welcomewidget.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>

class TestJobListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modelColumns();
    void lengthOfTrimmedEntry();
    void welcomePanelFollowsTheCount();
    void pressAnnouncesTheRowUnderTheMouse();
    void contextMenuFollowsTheCurrentRow_data();
    void contextMenuFollowsTheCurrentRow();
    void convertActionNamesTheSelection();
    void selectionIsAnnounced();
    void drops_data();
    void drops();
    void doubleClickAndPlayPreviewTheRow();
    void renameDialog_data();
    void renameDialog();
    void removeRefusedDuringConversion();
    void moveKeepsTheSelectedPosition();
    void fileInformationDialog();

private:
    void addVideos(int count);
    // Runs `action` on the modal dialog of type T once it is shown.
    template <typename T> void whenModal(std::function<void(T*)> action);
    QPoint rowCentre(int row) const;
    // Selection by the program, whatever modifier keys earlier clicks left behind.
    void selectOnly(int row);

    // Lives for the whole run; clips copied into it by one test are reused by later ones.
    QTemporaryDir m_dir;
    QString m_video;
    QWidget* m_mainWindow = nullptr;
    VideoListWidget* m_view = nullptr;
    VideoListPopupMenu* m_menu = nullptr;
};

void TestJobListView::initTestCase()
{
    // Generates the single source clip with default settings; addVideos and drops copy it rather
    // than generating more.
    QVERIFY(m_dir.isValid());
    m_video = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("video.mp4"), MediaFixtures::ClipSpec());
    QVERIFY(!m_video.isEmpty());
}

void TestJobListView::init()
{
    // The manager is a singleton outliving each test, so it is emptied before the new view is
    // built and no entries leak between tests.
    VideoInfoManager::instance()->clear();
    m_mainWindow = new QWidget;
    m_mainWindow->resize(700, 500);
    m_view = new VideoListWidget(m_mainWindow);
    m_view->setGeometry(0, 0, 700, 500);
    m_menu = new VideoListPopupMenu(m_view, m_mainWindow);
    m_view->setPopupMenu(m_menu);
    // Showing and waiting for exposure gives the rows real geometry, which rowCentre and the mouse
    // events rely on.
    m_mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_mainWindow));
}

void TestJobListView::cleanup()
{
    delete m_mainWindow;
    // m_view and m_menu are not reset here and must not be used until the next init sets them
    // again.
    m_mainWindow = nullptr;
}

void TestJobListView::addVideos(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // Names run clip0, clip1, …; a file is copied only when missing, so repeated calls reuse
        // the same paths, and two calls of addVideos(1) add clip0.mp4 twice.
        paths.append(m_dir.filePath(QStringLiteral("clip%1.mp4").arg(i)));
        if (!QFile::exists(paths.last()))
            QFile::copy(m_video, paths.last());
    }
    // All paths go to the manager in one addFiles call.
    VideoInfoManager::instance()->addFiles(paths);
}

template <typename T> void TestJobListView::whenModal(std::function<void(T*)> action)
{
    // A dialog's exec() blocks the command that opens it, so a timer polls every 20 ms from inside
    // that nested event loop until the active modal widget is a T; it must therefore be armed
    // before the command is called.
    auto* timer = new QTimer(this);
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, this, [timer, action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // The timer is stopped and scheduled for deletion before the action runs, so the
            // action fires once even if it spins the event loop; if no such dialog ever appears,
            // the timer keeps polling.
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

QPoint TestJobListView::rowCentre(int row) const
{
    // Targets column 1 (Name), away from the Preview cell in column 0.
    return m_view->visualRect(m_view->model()->index(row, 1)).center();
}

void TestJobListView::selectOnly(int row)
{
    // ClearAndSelect with Rows replaces the whole selection with the entire row, without any mouse
    // event.
    m_view->selectionModel()->select(m_view->model()->index(row, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TestJobListView::modelColumns()
{
    addVideos(1);
    // Renaming shows that the Name column displays the stored name rather than the file name.
    VideoInfoManager::instance()->rename(0, QStringLiteral("Holiday"));
    QAbstractItemModel* model = m_view->model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->rowCount(model->index(0, 0)), 0);
    QCOMPARE(model->columnCount(model->index(0, 0)), 0);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Preview"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Length"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Status"));
    // Asking the vertical header for section 1 still gives the column title, so the titles do not
    // depend on orientation.
    QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("Name"));
    QVERIFY(!model->headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // A 4:3 picture fits the row whole, in its own shape (made once the row is seen).
    QPixmap thumbnail;
    // The thumbnail appears only once the row has been painted, so QTRY_VERIFY polls, assigning
    // each attempt to thumbnail for the checks below.
    QTRY_VERIFY(!(thumbnail = model->index(0, 0).data(Qt::DecorationRole).value<QPixmap>()).isNull());
    QVERIFY(thumbnail.width() <= 100 && thumbnail.height() <= m_view->verticalHeader()->defaultSectionSize());
    // The ratio check allows 0.05 either side of 4/3 to absorb rounding of the scaled size.
    QVERIFY(qAbs(double(thumbnail.width()) / thumbnail.height() - 4.0 / 3.0) < 0.05);
    QVERIFY(!model->index(0, 0).data(Qt::DisplayRole).isValid());
    QVERIFY(!model->index(0, 0).data(Qt::CheckStateRole).isValid());
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Holiday"));
    QCOMPARE(model->index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Holiday"));
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("00:00:02"));
    // No queue run yet: no status.
    QVERIFY(!model->index(0, 3).data().isValid());
    QVERIFY(!model->index(0, 2).data(Qt::DecorationRole).isValid());
    // The first three columns are selectable and enabled but not editable; the root index has no
    // flags and no data.
    for (int column = 0; column < 3; ++column)
        QCOMPARE(model->flags(model->index(0, column)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model->flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(!model->data(QModelIndex()).isValid());
}

void TestJobListView::lengthOfTrimmedEntry()
{
    MediaFixtures::ClipSpec clipShape;
    clipShape.width = 64;
    clipShape.height = 48;
    clipShape.fps = 1;
    clipShape.seconds = 92;
    clipShape.audio = false;
    const QString longClip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("long.mp4"), clipShape);
    QVERIFY(!longClip.isEmpty());
    // The entry is trimmed from 1000 to 91000, so the Length column shows 91000 − 1000 = 90000,
    // i.e. 90 s as 00:01:30, rather than the clip's full 92 s.
    VideoInfoManager::instance()->addEntries({VideoBasicInfo(longClip, 1000, 91000)});
    QCOMPARE(m_view->model()->index(0, 2).data().toString(), QStringLiteral("00:01:30"));
}

void TestJobListView::welcomePanelFollowsTheCount()
{
    WelcomeWidget* welcome = m_view->welcomeWidget();
    QCOMPARE(welcome->objectName(), QStringLiteral("welcomeWidget"));
    // The welcome panel is shown only while the list is empty.
    QVERIFY(welcome->isVisible());
    addVideos(1);
    QVERIFY(!welcome->isVisible());
    addVideos(1);
    QVERIFY(!welcome->isVisible());
    {
        // The recorder answers the clear-all confirmation with Yes; scoping it in a block removes
        // its answerer before the rest of the test.
        MessageRecorder messages;
        QVERIFY(VideoListCommands::clearAll(false));
        QCOMPARE(messages.requests.size(), 1);
    }
    QVERIFY(welcome->isVisible());

    QSignalSpy addFiles(welcome, &WelcomeWidget::addFilesClicked);
    QSignalSpy addFolder(welcome, &WelcomeWidget::addFolderClicked);
    // Clicking the add-folder button must emit only its own signal.
    QTest::mouseClick(welcome->addFolderButton(), Qt::LeftButton);
    QCOMPARE(addFiles.size(), 0);
    QCOMPARE(addFolder.size(), 1);
}

void TestJobListView::pressAnnouncesTheRowUnderTheMouse()
{
    addVideos(3);
    QSignalSpy current(m_view, &VideoListWidget::currentItemChanged);
    // The second press is 5 px above the viewport's bottom, below the last of the three rows, and
    // announces -1 for no row.
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, QPoint(20, m_view->viewport()->height() - 5));
    QCOMPARE(current.size(), 2);
    QCOMPARE(current.at(0).at(0).toInt(), 1);
    QCOMPARE(current.at(1).at(0).toInt(), -1);

    // After a list change the bars hear of the row that is selected then.
    VideoInfoManager::instance()->removeAt(0);
    addVideos(1);
    QCOMPARE(current.last().at(0).toInt(), m_view->firstSelectedRow());
}

void TestJobListView::contextMenuFollowsTheCurrentRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<bool>>(
        "enabled"); // Play, Clip, Edit Effect, Clear All, File Information, Audio Tracks, Subtitles, Up, Down
    // The clips have one sound track and no subtitles.
    QTest::newRow("below the last row") << -1
                                        << QList<bool>{false, false, true, true, false, false, false, false, false};
    // Up is disabled on the first row and Down on the last; below the last row only Edit Effect
    // and Clear All stay enabled.
    QTest::newRow("first row") << 0 << QList<bool>{true, true, true, true, true, true, false, false, true};
    QTest::newRow("middle row") << 1 << QList<bool>{true, true, true, true, true, true, false, true, true};
    QTest::newRow("last row") << 2 << QList<bool>{true, true, true, true, true, true, false, true, false};
}

void TestJobListView::contextMenuFollowsTheCurrentRow()
{
    QFETCH(int, row);
    QFETCH(QList<bool>, enabled);
    // The row commands and track menus, then a separator and "Convert All".
    const QList<QAction*> actions = m_menu->actions().mid(0, 9);
    QCOMPARE(m_menu->actions().size(), 11);
    QVERIFY(m_menu->actions().at(9)->isSeparator());

    addVideos(3);
    // Row -1 stands for a press 5 px above the viewport's bottom, below every row.
    const QPoint at = row >= 0 ? rowCentre(row) : QPoint(20, m_view->viewport()->height() - 5);
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Play"));
    QCOMPARE(actions.at(5)->text(), QStringLiteral("Audio Tracks"));
    QCOMPARE(actions.at(8)->text(), QStringLiteral("Move Down"));
    QList<bool> actual;
    for (QAction* action : actions)
        actual.append(action->isEnabled());
    QCOMPARE(actual, enabled);
}

void TestJobListView::convertActionNamesTheSelection()
{
    QAction* convert = m_menu->convertAction();
    const auto shownText = [this, convert] {
        // The menu is popped up and hidden again around the read, so the text and enabled state
        // are those the menu has while shown.
        m_menu->popup(QPoint(0, 0));
        const QString text = convert->text() + (convert->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        m_menu->hide();
        return text;
    };
    QCOMPARE(shownText(), QStringLiteral("Convert All (disabled)"));
    addVideos(3);
    selectOnly(0);
    QCOMPARE(shownText(), QStringLiteral("Convert All"));
    // Ctrl-click adds row 2 to the selected row 0, giving two selected rows and the text "Convert
    // Selected"; one selected row still reads "Convert All".
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    QCOMPARE(shownText(), QStringLiteral("Convert Selected"));
}

void TestJobListView::selectionIsAnnounced()
{
    addVideos(3);
    m_view->clearSelection();
    QSignalSpy selection(m_view, &VideoListWidget::selectionChanged);
    selectOnly(0);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    // The programmatic selection and the Ctrl-click each announce, hence at least two emissions;
    // the last carries the selected rows as a QList<int>.
    QVERIFY(selection.size() >= 2);
    QCOMPARE(selection.last().at(0).value<QList<int>>(), (QList<int>{0, 2}));
    QCOMPARE(m_view->selectedRows(), (QList<int>{0, 2}));
    QCOMPARE(m_view->firstSelectedRow(), 0);

    // A click on the Preview cell of the selected row keeps "Clip" with one row.
    selectOnly(1);
    selection.clear();
    const QPoint preview = m_view->visualRect(m_view->model()->index(1, 0)).center();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, preview);
    QVERIFY(!selection.isEmpty());
    // The last announcement lists only row 1.
    QCOMPARE(selection.last().at(0).value<QList<int>>(), (QList<int>{1}));

    m_view->clearSelection();
    QCOMPARE(m_view->firstSelectedRow(), -1);
    VideoBasicInfo head;
    FileSummary summary;
    // With nothing selected, both lookups return false, matching the -1 row above.
    QVERIFY(!m_view->firstSelectedSection(head));
    QVERIFY(!m_view->firstSelectedSummary(summary));
}

void TestJobListView::drops_data()
{
    QTest::addColumn<bool>("onWelcome");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("expected");
    // Forty files dropped on the list leave 32 entries and no message box; a text-only drop is
    // accepted but adds nothing.
    QTest::newRow("40 files on the list") << false << 40 << 32;
    QTest::newRow("3 files on the welcome panel") << true << 3 << 3;
    QTest::newRow("text without URLs") << false << 0 << 0;
}

void TestJobListView::drops()
{
    QFETCH(bool, onWelcome);
    QFETCH(int, files);
    QFETCH(int, expected);

    QList<QUrl> urls;
    for (int i = 0; i < files; ++i) {
        // Files are copied once into the shared directory and reused by later rows.
        const QString path = m_dir.filePath(QStringLiteral("drop%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
        if (!QFile::exists(path))
            QVERIFY(QFile::copy(m_video, path));
        urls.append(QUrl::fromLocalFile(path));
    }
    QMimeData data;
    if (urls.isEmpty())
        data.setText(QStringLiteral("just text"));
    else
        data.setUrls(urls);

    MessageRecorder messages;
    QWidget* target = onWelcome ? static_cast<QWidget*>(m_view->welcomeWidget()) : m_view->viewport();
    const QPoint at = target->rect().center();
    // The events are sent straight to the target rather than through a real drag; both the enter
    // and the drop must be accepted.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());

    QCOMPARE(VideoInfoManager::instance()->count(), expected);
    QVERIFY(messages.requests.isEmpty());
    // Entry expected − 1 must be the URL at the same index, so with 40 files the 32nd entry is
    // drop31: the first 32 URLs are kept in order.
    if (expected > 0)
        QCOMPARE(VideoInfoManager::instance()->fileNameAt(expected - 1), urls.at(expected - 1).toLocalFile());
}

void TestJobListView::doubleClickAndPlayPreviewTheRow()
{
    // Two entries of one file with different trims, so the played entry shows which row was used.
    VideoInfoManager::instance()->addEntries(
        {VideoBasicInfo(m_video, 0, 1000), VideoBasicInfo(m_video, 500, 1500)});
    QSignalSpy play(m_view, &VideoListWidget::playRequested);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(1));
    // A click and then a double-click on row 1 must request playback once, with row 1's trims (500
    // to 1500).
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QCOMPARE(play.size(), 1);
    QCOMPARE(play.first().at(0).value<VideoBasicInfo>(), VideoBasicInfo(m_video, 500, 1500));

    selectOnly(0);
    m_menu->playAction()->trigger();
    QCOMPARE(play.size(), 2);
    QCOMPARE(play.last().at(0).value<VideoBasicInfo>(), VideoBasicInfo(m_video, 0, 1000));

    m_view->clearSelection();
    // With no selection the Play action requests nothing, so the count stays at 2.
    m_menu->playAction()->trigger();
    QCOMPARE(play.size(), 2);

    // A converted row's Status opens the folder of its output instead; on a
    // desktop where nothing can show a folder, it says so.
    VideoInfo* done = VideoInfoManager::instance()->entryAt(1);
    done->convertState.kind = ConvertState::Done;
    done->convertState.detail = m_video;
    MessageRecorder messages;
    QTemporaryDir noPrograms;
    const QByteArray path = qgetenv("PATH");
    // PATH points at an empty directory so no program that could open a folder is found; it is
    // restored right after the synchronous emit, before any check can return early.
    qputenv("PATH", QFile::encodeName(noPrograms.path()));
    // Emitting the view's doubleClicked signal on the Status cell runs the view's handler without
    // a real mouse event.
    emit m_view->doubleClicked(m_view->model()->index(1, VideoListModel::StatusColumn));
    qputenv("PATH", path);
    QCOMPARE(play.size(), 2);
    QCOMPARE(messages.requests.size(), 1);
    // The message must name the output's folder, the test directory, in native separators.
    QVERIFY2(messages.requests.first().text.contains(QDir::toNativeSeparators(m_dir.path())),
             qPrintable(messages.requests.first().text));
}

void TestJobListView::renameDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    // Rows cover Return and keypad Enter in the field and the OK and Cancel buttons; surrounding
    // spaces are kept as typed.
    QTest::newRow("Enter in the field") << "Beach day"
                                        << "enter"
                                        << "Beach day";
    QTest::newRow("keypad Enter") << "  spaced  "
                                  << "keypad"
                                  << "  spaced  ";
    // An empty name is stored; the list then shows the file's own name again.
    QTest::newRow("OK with an emptied field") << ""
                                              << "ok"
                                              << "clip0.mp4";
    QTest::newRow("Cancel keeps the name") << "ignored"
                                           << "cancel"
                                           << "clip0.mp4";
}

void TestJobListView::renameDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, expected);

    addVideos(1);
    selectOnly(0);
    QString shown;
    // Armed before rename because rename blocks in the dialog's exec() until the action closes it.
    whenModal<VideoRenameDlg>([&](VideoRenameDlg* dialog) {
        QLineEdit* edit = dialog->nameEdit();
        shown = edit->text();
        edit->setText(typed);
        if (how == QLatin1String("enter"))
            QTest::keyClick(edit, Qt::Key_Return);
        else if (how == QLatin1String("keypad"))
            QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == QLatin1String("ok"))
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    // The log starts after the dialog is armed but before rename, so it records only what the
    // rename announces.
    SignalLog log(VideoInfoManager::instance());
    VideoListCommands::rename(m_view);
    QCOMPARE(shown, QStringLiteral("clip0.mp4"));
    QCOMPARE(VideoInfoManager::instance()->nameAt(0), expected);
    // An accepted rename, even to an empty name, announces row 0 twice, first as a video and then
    // as a video file; Cancel announces nothing.
    const QStringList announced = how == QLatin1String("cancel")
                                      ? QStringList()
                                      : QStringList{"videoUpdated(0)", "videoFileUpdated(0)"};
    QCOMPARE(log.lines, announced);
}

void TestJobListView::removeRefusedDuringConversion()
{
    addVideos(3);
    selectOnly(1);
    MessageRecorder messages;
    // With the conversion flag true, both commands refuse, keep all three rows and raise one
    // warning each.
    QVERIFY(!VideoListCommands::remove(m_view, true));
    QVERIFY(!VideoListCommands::clearAll(true));
    QCOMPARE(VideoInfoManager::instance()->count(), 3);
    QCOMPARE(messages.requests.size(), 2);
    QCOMPARE(messages.requests.first().title, QStringLiteral("Warning"));
    QCOMPARE(messages.requests.first().text,
             QStringLiteral("Convert In Progress. Files could not be removed until convert finished."));

    // Ctrl-click adds row 2 to the selected row 1, so removing without the flag deletes clip1 and
    // clip2 and leaves only clip0 in both the manager and the model.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    QVERIFY(VideoListCommands::remove(m_view, false));
    QCOMPARE(VideoInfoManager::instance()->count(), 1);
    QCOMPARE(VideoInfoManager::instance()->nameAt(0), QStringLiteral("clip0.mp4"));
    QCOMPARE(m_view->model()->rowCount(), 1);
}

void TestJobListView::moveKeepsTheSelectedPosition()
{
    addVideos(3);
    selectOnly(2);
    // Moving the last row down changes nothing; moving it up puts clip2 in row 1, yet the
    // selection stays on row 2, which now holds clip1.
    VideoListCommands::moveDown(m_view);
    QCOMPARE(VideoInfoManager::instance()->nameAt(2), QStringLiteral("clip2.mp4"));
    VideoListCommands::moveUp(m_view);
    QCOMPARE(VideoInfoManager::instance()->nameAt(1), QStringLiteral("clip2.mp4"));
    QCOMPARE(m_view->firstSelectedRow(), 2);
    QCOMPARE(m_view->model()->index(2, 1).data().toString(), QStringLiteral("clip1.mp4"));

    selectOnly(0);
    // Moving the first row up changes nothing; duplicating it then appends a copy of clip0 as row
    // 3.
    VideoListCommands::moveUp(m_view);
    VideoListCommands::duplicate(m_view);
    QCOMPARE(VideoInfoManager::instance()->count(), 4);
    QCOMPARE(m_view->model()->index(3, 1).data().toString(), QStringLiteral("clip0.mp4"));
}

void TestJobListView::fileInformationDialog()
{
    addVideos(1);
    m_view->clearSelection();
    // If a dialog did open here the test would block, since no whenModal is armed yet.
    VideoListCommands::showFileInformation(m_view); // nothing selected: no dialog
    selectOnly(0);
    QString text;
    whenModal<FileInfoDialog>([&](FileInfoDialog* dialog) {
        text = dialog->textBox()->toPlainText();
        QVERIFY(dialog->textBox()->isReadOnly());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    });
    VideoListCommands::showFileInformation(m_view);
    // The dialog text is split into lines, and each expected "Label:value" line, describing the
    // generated clip, must match one of them exactly.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const char* line : {"Name:clip0.mp4", "Duration:00:00:02", "Frame Rate:25", "Video Codec:H.264", "Audio Codec:AAC"})
        QVERIFY2(lines.contains(QLatin1String(line)), qPrintable(text));
}

QTEST_MAIN(TestJobListView)
#include "tst_joblistview.moc"
