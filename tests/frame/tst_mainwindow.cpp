/*
 * Qt Test suite for the frameless main window: panel layout, hiding to the tray on close,
 * per-screen placement restored on the next start, title-bar drag and double-click, border
 * resizing, the single-instance handover, placing the profile popup beside its field, the
 * customize dialog refreshing that popup, and the tray menu. One window built in initTestCase is
 * shared by the tests in declaration order, so tests that need it normal and visible call
 * showNormalWindow first; tests about construction build local windows. Edge drags go through send
 * and drag, which deliver synthetic mouse events synchronously. main can swap the offscreen
 * platform's screen for a larger one.
 */
#include "app/ceventhandler.h"
#include "app/envchecker.h"
#include "app/mainwindow.h"
#include "app/videotitlebarwidget.h"
#include "config/videouserconfig.h"
#include "joblist/videolistwidget.h"
#include "panel/videoconvertwidget.h"
#include "preview/videoplayerwidget.h"
#include "profiles/customizedialog.h"
#include "profiles/profileedit.h"
#include "profiles/videoprofilemenuwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "window/popupplacement.h"
#include "window/widgetenhancer.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

namespace {

// Builds the event with local and matching global positions and delivers it synchronously, so the
// window has handled it before this returns.
void send(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(local), widget->mapToGlobal(QPointF(local)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The target is fixed in global coordinates before the press, because the press and move may move
// or resize the window; the move and release are mapped back after that, so they still point at
// the same screen spot.
void drag(QWidget* widget, const QPoint& from, const QPoint& delta)
{
    const QPoint globalTarget = widget->mapToGlobal(from + delta);
    send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A move carries no button of its own but reports the left button as held, as real move events
    // do.
    send(widget, QEvent::MouseMove, widget->mapFromGlobal(globalTarget), Qt::NoButton, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, widget->mapFromGlobal(globalTarget), Qt::LeftButton,
         Qt::NoButton);
}

// findItems without MatchRecursive searches top-level items in column 0 only; returns nullptr when
// none matches.
QTreeWidgetItem* categoryItem(QTreeWidget* tree, const QString& caption)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Matches by objectName, not by visible text; returns nullptr when no button matches.
QToolButton* categoryButton(VideoProfileMenuWidget* menu, const QString& title)
{
    for (QToolButton* button : menu->categoryButtons()) {
        if (button->objectName() == title)
            return button;
    }
    return nullptr;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Owned here, deleted in cleanupTestCase.
    MainWindow* m_window = nullptr;

    // Leaves the maximised state first so geometry checks start from the normal rectangle. A
    // failed QVERIFY here returns only from this helper; the test is marked failed but the caller
    // goes on.
    void showNormalWindow()
    {
        if (m_window->isMaximized())
            m_window->showNormal();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

private slots:
    void initTestCase()
    {
        // Most of this test is about a desktop with a tray; the case without
        // one has its own test below.
        CEventHandler::setTrayCheck([] { return true; });
        m_window = new MainWindow;
        VideoUserConfig::instance()->setMainWindow(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase()
    {
        // Unregistered first so VideoUserConfig keeps no pointer to the deleted window.
        VideoUserConfig::instance()->setMainWindow(nullptr);
        delete m_window;
    }

    void framePlacesEveryPanel()
    {
        QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(m_window->objectName(), QStringLiteral("mainWindow"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Quillbeam"));

        const auto geo = [this](QWidget* w) { return QRect(w->mapTo(m_window, QPoint(0, 0)), w->size()); };
        const QRect title = geo(m_window->titleBar());
        const QRect menu = geo(m_window->menuBar());
        const QRect tools = geo(m_window->toolBar());
        const QRect list = geo(m_window->listWidget());
        const QRect player = geo(m_window->playerWidget());
        const QRect convert = geo(m_window->convertWidget());
        // bottom() is the last pixel row, so the next panel's top is bottom + 1 plus the gap; a
        // title ending at y 34 puts the menu bar at 40.
        QCOMPARE(title.topLeft(), QPoint(5, 5));
        QCOMPARE(menu.top(), title.bottom() + 1 + 5);
        QCOMPARE(tools.top(), menu.bottom() + 1 + 6);
        QCOMPARE(list.top(), tools.bottom() + 1 + 5);
        QCOMPARE(player.top(), list.top());
        QCOMPARE(player.left(), list.right() + 1 + 2);
        QCOMPARE(player.right(), m_window->width() - 1 - 5);
        QCOMPARE(convert.top(), list.bottom() + 1 + 2);
        // The convert panel ends 15 px above the window's last row: the 5 px margin plus 10 more.
        QCOMPARE(convert.bottom(), m_window->height() - 1 - 5 - 10);

        // Children keep the arrow, the window's own cursor is the enhancer's to change.
        QCOMPARE(m_window->listWidget()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(m_window->titleBar()->cursor().shape(), Qt::ArrowCursor);

        // The profile popup is its own popup window and starts hidden; the customize dialog is
        // top-level; the event handler is the window's child and is deleted with it.
        QVERIFY(m_window->profileMenu()->windowFlags() & Qt::Popup);
        QVERIFY(m_window->profileMenu()->isHidden());
        QVERIFY(!m_window->customizeDialog()->parent());
        QCOMPARE(m_window->eventHandler()->parent(), m_window);
    }

    void closeHidesToTray()
    {
        // Hiding to the tray must never emit lastWindowClosed; checked after all three ways of
        // closing.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);

        m_window->titleBar()->closeButton()->click();
        QVERIFY(m_window->isHidden());

        showNormalWindow();
        QTest::keyClick(m_window, Qt::Key_F4, Qt::AltModifier);
        QTRY_VERIFY(m_window->isHidden());

        // The window manager's close request (its own Alt+F4) is refused and hides instead.
        showNormalWindow();
        // A close event sent to the QWindow arrives as the window manager's request would.
        QCloseEvent request;
        QCoreApplication::sendEvent(m_window->windowHandle(), &request);
        QVERIFY(!request.isAccepted());
        QVERIFY(m_window->isHidden());

        QCOMPARE(lastClosed.count(), 0);
        // Left visible and normal for the next test.
        showNormalWindow();
    }

    void showKeepsItsPlace()
    {
        showNormalWindow();
        m_window->move(13, 17);
        // Hide and show through the handler keep the position; so do minimise and restore below.
        m_window->eventHandler()->onCloseMainWindow();
        m_window->eventHandler()->onShowWindow();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->pos(), QPoint(13, 17));

        m_window->move(40, 30);
        m_window->titleBar()->minimizeButton()->click();
        m_window->showNormal();
        QCOMPARE(m_window->pos(), QPoint(40, 30));
    }

    void placementComesBackNextStart()
    {
        VideoUserConfig* config = VideoUserConfig::instance();
        const QString screenName = m_window->screen()->name();
        const QRect area = m_window->screen()->availableGeometry();
        QRect kept;
        {
            // By the end of this scope the window's geometry has been saved under the screen's
            // name.
            MainWindow first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            // The minimum size plus 40 by 30, so the size is not clamped and the saved rectangle
            // is exactly what was set.
            first.setGeometry(QRect(QPoint(31, 42), first.minimumSize() + QSize(40, 30)));
            kept = first.geometry();
        }
        QCOMPARE(config->mainWindowGeometry(screenName), kept);
        {
            MainWindow second;
            // The saved geometry is applied at construction, before show.
            QCOMPARE(second.geometry(), kept);
            second.show();
            QVERIFY(QTest::qWaitForWindowExposed(&second));
            QCOMPARE(second.geometry(), kept);
            second.titleBar()->maximizeButton()->click();
            QTRY_VERIFY(second.isMaximized());
        }
        // Maximising stores the flag but keeps the normal rectangle, so un-maximising later
        // returns to it.
        QVERIFY(config->mainWindowMaximized(screenName));
        QCOMPARE(config->mainWindowGeometry(screenName), kept);
        {
            MainWindow third;
            third.show();
            QTRY_VERIFY(third.isMaximized());
            QTRY_VERIFY(third.titleBar()->maximizeButton()->isChecked());
            third.titleBar()->maximizeButton()->click();
            QTRY_COMPARE(third.geometry(), kept);
        }

        // Saved on a larger screen, or on one that is gone: wholly on this one.
        const QRect huge(area.right() - 100, area.bottom() - 50, area.width() + 600, area.height() + 400);
        // Checked for the current screen and for a name no screen has; both must come back wholly
        // inside the area.
        for (const QString& name : {screenName, QStringLiteral("gone")}) {
            config->setMainWindowPlacement(name, huge, false);
            MainWindow restored;
            restored.show();
            QVERIFY(QTest::qWaitForWindowExposed(&restored));
            QVERIFY2(area.contains(restored.geometry()), qPrintable(name));
        }
        // An empty rectangle so later windows do not inherit the huge placement.
        config->setMainWindowPlacement(screenName, QRect(), false);
    }

    void titleBarPressMovesThroughWindowManagerDoubleClickMaximises()
    {
        showNormalWindow();
        QList<int> asked;
        // Records the edges a system move or resize would be asked for, and returns true so the
        // window treats the request as handled.
        WidgetEnhancer::setSystemDragCall([&asked](QWindow*, Qt::Edges edges) {
            asked << int(edges);
            return true;
        });
        auto* title = m_window->titleBar()->findChild<QLabel*>(QStringLiteral("lbTitle"));
        QVERIFY(title);
        // A click alone stays with the window; a drag from the title moves it.
        QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(5, title->height() / 2));
        QVERIFY(asked.isEmpty());
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(5, title->height() / 2));
        QTest::mouseMove(title, QPoint(40, title->height() / 2));
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(40, title->height() / 2));
        // A press on the last pixel column is a right-edge resize request.
        QTest::mousePress(m_window, Qt::LeftButton, {},
                          QPoint(m_window->width() - 1, m_window->height() / 2));
        QTest::mouseRelease(m_window, Qt::LeftButton, {},
                            QPoint(m_window->width() - 1, m_window->height() / 2));
        // An empty function removes the hook so later tests drag for real.
        WidgetEnhancer::setSystemDragCall({});
        // A drag from the title asks with no edges, meaning a move; the edge press asks for the
        // right edge.
        QCOMPARE(asked, QList<int>({0, int(Qt::RightEdge)}));

        // Each double-click on the title toggles maximised, and the maximise button's checked
        // state follows.
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(5, title->height() / 2));
        QTRY_VERIFY(m_window->isMaximized());
        QVERIFY(m_window->titleBar()->maximizeButton()->isChecked());
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(5, title->height() / 2));
        QTRY_VERIFY(!m_window->isMaximized());
        QVERIFY(!m_window->titleBar()->maximizeButton()->isChecked());
    }

    void secondStartBringsWindowBack()
    {
        const QString key = QStringLiteral("tst-frame-single");
        EnvChecker running;
        // The first checker with this key reports it is first.
        QVERIFY(running.isFirstInstance(key));
        m_window->titleBar()->closeButton()->click();
        QVERIFY(m_window->isHidden());

        EnvChecker second;
        // A second checker with the same key is not first; the test expects the running instance
        // to bring its hidden window back, later through the event loop.
        QVERIFY(!second.isFirstInstance(key));
        QTRY_VERIFY(m_window->isVisible());
    }

    void maximiseFillsWorkArea()
    {
        showNormalWindow();
        const QRect normal = m_window->geometry();
        const QRect workArea = m_window->screen()->availableGeometry();
        if (m_window->minimumWidth() > workArea.width() || m_window->minimumHeight() > workArea.height())
            QSKIP("the test screen is smaller than the window's minimum size");

        QPushButton* max = m_window->titleBar()->maximizeButton();
        max->click();
        QVERIFY(max->isChecked());
        // Maximised means exactly the available geometry, which leaves out areas such as a
        // taskbar.
        QTRY_COMPARE(m_window->geometry(), workArea);

        max->click();
        QVERIFY(!max->isChecked());
        QTRY_COMPARE(m_window->geometry(), normal);
        QTRY_VERIFY(!m_window->isMaximized());
        // The platform window's geometry must come back too, not only the widget's.
        QTRY_COMPARE(m_window->windowHandle()->geometry(), normal);
    }

    void borderResizeAndClientMove()
    {
        showNormalWindow();
        const QSize minimum = m_window->minimumSize();
        QVERIFY(minimum.width() > 0 && minimum.height() > 0);
        const QRect before = m_window->geometry();

        // Dragging the bottom-right corner pixel by (60, 40) grows the window by exactly that and
        // keeps its top-left corner.
        drag(m_window, QPoint(m_window->width() - 1, m_window->height() - 1), QPoint(60, 40));
        QCOMPARE(m_window->geometry(), QRect(before.topLeft(), before.size() + QSize(60, 40)));

        // Dragging the left edge far inwards stops at the minimum; the right edge stays.
        const int right = m_window->geometry().right();
        drag(m_window, QPoint(1, m_window->height() / 2), QPoint(2000, 0));
        QCOMPARE(m_window->geometry().right(), right);
        // One pixel above the minimum is allowed.
        QVERIFY(m_window->width() >= minimum.width() && m_window->width() <= minimum.width() + 1);

        // The 6 px gap under the menu bar belongs to no child: a drag there moves the window.
        const int gapY =
            m_window->menuBar()->mapTo(m_window, QPoint(0, m_window->menuBar()->height() + 2)).y();
        QVERIFY(!m_window->childAt(QPoint(200, gapY)));
        const QRect start = m_window->geometry();
        drag(m_window, QPoint(200, gapY), QPoint(-30, 25));
        QCOMPARE(m_window->geometry(), start.translated(-30, 25));
    }

    void popupOpensBesideItsField_data()
    {
        // Positive values count down from the area's top, negative ones up from its bottom.
        QTest::addColumn<int>("fieldFromTop");
        QTest::addColumn<bool>("below");
        QTest::newRow("field near the top") << 60 << true;
        QTest::newRow("field near the bottom") << -60 << false;
    }
    void popupOpensBesideItsField()
    {
        QFETCH(int, fieldFromTop);
        QFETCH(bool, below);
        showNormalWindow();
        const QRect area = m_window->screen()->availableGeometry();
        QWidget* field = qobject_cast<VideoConvertWidget*>(m_window->convertWidget())->profileEdit();
        const int fieldY = field->mapTo(m_window, QPoint(0, 0)).y();
        // On an area from 0 to 799, 60 gives y 60 and -60 gives y 739.
        const int wantedY = fieldFromTop > 0 ? area.top() + fieldFromTop : area.bottom() + fieldFromTop;
        // Moves the window so the field's top lands at wantedY.
        m_window->move(area.left() + 20, wantedY - fieldY);

        m_window->popupProfileMenu();
        VideoProfileMenuWidget* menu = m_window->profileMenu();
        QVERIFY(menu->isVisible());
        const QRect anchor(field->mapToGlobal(QPoint(0, 0)), field->size());
        const QRect placed = menu->frameGeometry();
        // Below, the popup starts on the row after the field; above, it ends on the row before it.
        // Either way it is left-aligned with the field and inside the area.
        if (below)
            QCOMPARE(placed.top(), anchor.bottom() + 1);
        else
            QCOMPARE(placed.bottom(), anchor.top() - 1);
        QCOMPARE(placed.left(), anchor.left());
        QVERIFY(area.contains(placed));
        menu->hide();
    }

    void popupPlacementTable()
    {
        const QRect area(0, 0, 1000, 800);
        // Room below; none below but above; none on either side (the larger wins); pushed in from the right.
        QCOMPARE(PopupPlacement::besideAnchor(QRect(100, 100, 200, 20), QSize(300, 400), area),
                 QPoint(100, 120));
        // Only 180 rows below but 600 above, so the popup ends at row 599 and starts at 200.
        QCOMPARE(PopupPlacement::besideAnchor(QRect(100, 600, 200, 20), QSize(300, 400), area),
                 QPoint(100, 200));
        // A 700-high popup fits neither side; below has 480 rows, above 300, so it goes below at
        // 320.
        QCOMPARE(PopupPlacement::besideAnchor(QRect(100, 300, 200, 20), QSize(300, 700), area),
                 QPoint(100, 320));
        // At x 900 a 300-wide popup would end at 1200, so it is pushed left to 700 to end at the
        // area's edge.
        QCOMPARE(PopupPlacement::besideAnchor(QRect(900, 100, 90, 20), QSize(300, 400), area),
                 QPoint(700, 120));
    }

    void customizeAcceptRefreshesPopupCancelDoesNot()
    {
        CustomizeDialog* dialog = m_window->customizeDialog();
        VideoProfileMenuWidget* menu = m_window->profileMenu();
        menu->updateList();
        QToolButton* hd = categoryButton(menu, QStringLiteral("HD Video"));
        QToolButton* online = categoryButton(menu, QStringLiteral("Online Video"));
        QVERIFY(hd && online);
        QVERIFY(!hd->isHidden() && !online->isHidden());

        // The dialog runs modally, so the edits are made from a zero timer inside its loop; reject
        // discards unchecking Online Video.
        QTimer::singleShot(0, dialog, [dialog] {
            QTreeWidgetItem* item = categoryItem(dialog->tree(), QStringLiteral("Online Video"));
            item->setCheckState(0, Qt::Unchecked);
            dialog->changeItemCheck(item, 0);
            dialog->reject();
        });
        m_window->showProfileCustomizeDialog();
        QVERIFY(!online->isHidden());
        QVERIFY(!VideoProfileUserConfig::instance()->isCategoryHidden(QStringLiteral("Online Video")));

        QTimer::singleShot(0, dialog, [dialog] {
            QTreeWidgetItem* item = categoryItem(dialog->tree(), QStringLiteral("HD Video"));
            item->setCheckState(0, Qt::Unchecked);
            dialog->changeItemCheck(item, 0);
            // Ending this round through logCustomize keeps the change, so the HD Video button is
            // hidden once the dialog returns.
            dialog->logCustomize();
        });
        // The popup's own button is one way in.
        menu->customizeButton()->click();
        QVERIFY(hd->isHidden());
        QVERIFY(!online->isHidden());

        // The Tools menu runs the dialog directly; the popup follows all the same.
        QTimer::singleShot(0, dialog, [dialog] {
            // checkAll brings HD Video back; the popup follows although the dialog was opened
            // without it.
            dialog->checkAll();
            dialog->logCustomize();
        });
        dialog->exec();
        QVERIFY(!hd->isHidden());
    }

    void trayMenuAndExit()
    {
        CEventHandler* handler = m_window->eventHandler();
        QVERIFY(handler->trayIcon());
        const QList<QAction*> actions = handler->trayMenu()->actions();
        // Exactly two entries, Show Window then Exit.
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Show Window"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Exit"));
        QCOMPARE(handler->trayIcon()->toolTip(), QStringLiteral("Quillbeam"));
        // The tooltip adds the percentage while converting.
        handler->onConvertProgress(45);
        QCOMPARE(handler->trayIcon()->toolTip(), QStringLiteral("Quillbeam - converting 45%"));
        handler->onConvertProgress(-1);

        // A click on the tray icon brings the hidden window back.
        m_window->titleBar()->closeButton()->click();
        QVERIFY(m_window->isHidden());
        // Emitting activated with Trigger acts as a single click on the icon.
        emit handler->trayIcon()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(m_window->isVisible());

        // Hidden to the tray, a message box that is closed must not end the program.
        m_window->titleBar()->closeButton()->click();
        QVERIFY(m_window->isHidden());
        // With the main window hidden, this box can be the application's last visible window;
        // closing it must not end the loop.
        QTimer::singleShot(0, [] {
            QMessageBox box(QMessageBox::Information, QStringLiteral("Convert Finished"),
                            QStringLiteral("Convert Finished."));
            QTimer::singleShot(50, &box, &QMessageBox::accept);
            box.exec();
        });
        // The loop must reach this 7; any other code means the box's close ended it.
        QTimer::singleShot(600, qApp, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 7);

        // "Exit" ends the program's main loop with 0, without asking.
        m_window->show();
        QTimer::singleShot(0, handler, &CEventHandler::onExitApp);
        QTimer guard;
        guard.setSingleShot(true);
        // The guard's 99 fails the test if Exit never ends the loop.
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void withoutTrayCloseEndsTheProgram_data()
    {
        QTest::addColumn<int>("way");
        // Way 0 clicks the close button; way 1 calls the handler's close command directly.
        QTest::newRow("close button") << 0;
        QTest::newRow("window close command") << 1;
    }

    void withoutTrayCloseEndsTheProgram()
    {
        QFETCH(int, way);
        // No tray only while this window is built, then restored for later tests; the window keeps
        // what it saw at construction.
        CEventHandler::setTrayCheck([] { return false; });
        MainWindow window;
        CEventHandler::setTrayCheck([] { return true; });
        QVERIFY(!window.eventHandler()->trayIcon());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Closed from a zero timer so it happens inside exec; 0 means the program ended normally.
        QTimer::singleShot(0, &window, [&window, way] {
            if (way == 0)
                window.titleBar()->closeButton()->click();
            else
                window.eventHandler()->onCloseMainWindow();
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

int main(int argc, char** argv)
{
    // The default offscreen screen is smaller than the window's minimum size;
    // a larger one leaves room to maximise and to centre.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        // Declares one 1280 by 800 screen named "wide" in a file in the temporary directory.
        const QString config = QDir::temp().filePath(QStringLiteral("tst_mainwindow_screens.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1280, "height": 800}]})");
        file.close();
        // Set before QApplication is created, because the platform plugin reads this variable
        // then.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow.moc"
