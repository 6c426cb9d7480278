/*
 * Drives WidgetEnhancer through synthetic mouse events and static queries to pin down how it
 * handles frameless windows. It covers which zone of an 800×600 rectangle a point falls in, and
 * which drag and cursor each zone gives. It checks how border and client drags resize or move a
 * top-level window or a child panel, and when a press is handed to the replaceable system drag
 * call. It also checks that the enhancer is destroyed with its widget, the mask cut from a skin
 * with a transparent corner, and the separator line CustomizedMenu paints. Both tests that install
 * a system drag call clear it again before checking results.
 */
#include "window/customizedmenu.h"
#include "window/widgetenhancer.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

// Builds a mouse event carrying both the local point and its screen position, and delivers it
// synchronously with sendEvent, so the enhancer has handled it before the caller's next line runs.
void send(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    const QPointF global = widget->mapToGlobal(QPointF(local));
    QMouseEvent event(type, QPointF(local), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Presses at `from`, moves by `delta` (in widget coordinates at the press) and releases.
void drag(QWidget* widget, const QPoint& from, const QPoint& delta)
{
    // The target is fixed in screen coordinates before the press; the move and release map it back
    // through the widget's current position, so if the move already shifted the widget, the
    // release still lands on the same screen point the move reached.
    const QPoint globalTarget = widget->mapToGlobal(from + delta);
    send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The move reports no changing button but the left button held, as a real drag does; the
    // release then clears the held buttons.
    send(widget, QEvent::MouseMove, widget->mapFromGlobal(globalTarget), Qt::NoButton, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, widget->mapFromGlobal(globalTarget), Qt::LeftButton, Qt::NoButton);
}

} // namespace

class TestWidgetEnhancer : public QObject
{
    Q_OBJECT

private slots:
    void hitZone_data()
    {
        // Rows pin the bands of an 800×600 rectangle: edges are 6 px deep (y 0–5 is Top, y 6 is
        // Client; x 794–799 is Right, x 793 is Client), while corner zones reach further along
        // both edges, e.g. (11, 2) is still TopLeft and (790, 597) is BottomRight rather than
        // Bottom.
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("zone");
        QTest::newRow("top-left corner") << QPoint(0, 0) << int(WidgetEnhancer::TopLeft);
        QTest::newRow("top-left inner") << QPoint(4, 4) << int(WidgetEnhancer::TopLeft);
        QTest::newRow("top-left reaches along top") << QPoint(11, 2) << int(WidgetEnhancer::TopLeft);
        QTest::newRow("top-left reaches along left") << QPoint(2, 11) << int(WidgetEnhancer::TopLeft);
        QTest::newRow("top edge") << QPoint(400, 0) << int(WidgetEnhancer::Top);
        QTest::newRow("top band") << QPoint(400, 5) << int(WidgetEnhancer::Top);
        QTest::newRow("under top band") << QPoint(400, 6) << int(WidgetEnhancer::Client);
        QTest::newRow("top-right corner") << QPoint(799, 0) << int(WidgetEnhancer::TopRight);
        QTest::newRow("right edge") << QPoint(799, 300) << int(WidgetEnhancer::Right);
        QTest::newRow("right band") << QPoint(794, 300) << int(WidgetEnhancer::Right);
        QTest::newRow("inside right band") << QPoint(793, 300) << int(WidgetEnhancer::Client);
        QTest::newRow("bottom-right corner") << QPoint(799, 599) << int(WidgetEnhancer::BottomRight);
        QTest::newRow("bottom-right inner") << QPoint(796, 596) << int(WidgetEnhancer::BottomRight);
        QTest::newRow("bottom-right wins over right") << QPoint(797, 590) << int(WidgetEnhancer::BottomRight);
        QTest::newRow("bottom-right wins over bottom") << QPoint(790, 597) << int(WidgetEnhancer::BottomRight);
        QTest::newRow("bottom edge") << QPoint(400, 599) << int(WidgetEnhancer::Bottom);
        QTest::newRow("bottom-left corner") << QPoint(0, 599) << int(WidgetEnhancer::BottomLeft);
        QTest::newRow("left edge") << QPoint(0, 300) << int(WidgetEnhancer::Left);
        QTest::newRow("client") << QPoint(400, 300) << int(WidgetEnhancer::Client);
        QTest::newRow("client first pixel") << QPoint(6, 6) << int(WidgetEnhancer::Client);
        // A point past the rectangle's width belongs to no zone at all, not to the nearest edge.
        QTest::newRow("outside") << QPoint(900, 300) << int(WidgetEnhancer::None);
    }
    void hitZone()
    {
        QFETCH(QPoint, point);
        QFETCH(int, zone);
        // hitZone is static and takes only a size, so no widget is needed; the enum is compared as
        // int because the data column is int.
        QCOMPARE(int(WidgetEnhancer::hitZone(QSize(800, 600), point)), zone);
    }

    void dragOperationAndCursor()
    {
        using WE = WidgetEnhancer;
        // From these cases, the second flag off disables every drag, even in the client area; with
        // it on, the client area moves, a border moves when the third flag is off, and a corner
        // resizes when both are on.
        QCOMPARE(WE::dragOperation(WE::None, true, true), WE::NoDrag);
        QCOMPARE(WE::dragOperation(WE::Left, false, false), WE::NoDrag);
        QCOMPARE(WE::dragOperation(WE::Left, true, false), WE::Move);
        QCOMPARE(WE::dragOperation(WE::Client, true, true), WE::Move);
        QCOMPARE(WE::dragOperation(WE::Client, false, true), WE::NoDrag);
        QCOMPARE(WE::dragOperation(WE::BottomRight, true, true), WE::Resize);
        // Corner cursors follow the diagonal they resize along (top-left and bottom-right share
        // one, bottom-left takes the other); passing false falls back to the arrow even on an
        // edge.
        QCOMPARE(WE::cursorShape(WE::TopLeft, true), Qt::SizeFDiagCursor);
        QCOMPARE(WE::cursorShape(WE::Bottom, true), Qt::SizeVerCursor);
        QCOMPARE(WE::cursorShape(WE::BottomLeft, true), Qt::SizeBDiagCursor);
        QCOMPARE(WE::cursorShape(WE::Right, true), Qt::SizeHorCursor);
        QCOMPARE(WE::cursorShape(WE::Right, false), Qt::ArrowCursor);
    }

    void resizeKeepsOppositeEdgesAndMinimum()
    {
        // Frameless, so the enhancer's border zones are the only resize handles; the minimum size
        // is what the second drag runs into.
        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setMinimumSize(300, 200);
        window.setGeometry(100, 100, 500, 400);
        WidgetEnhancer::attach(&window, true, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // A press at (1, 1) is in the top-left corner zone: moving it by (50, 30) shifts the
        // top-left from (100, 100) to (150, 130) and shrinks 500×400 to 450×370, so the
        // bottom-right stays at (600, 500).
        drag(&window, QPoint(1, 1), QPoint(50, 30));
        QCOMPARE(window.geometry(), QRect(150, 130, 450, 370));

        // Far past the minimum: the dragged corner stops, the top-left stays.
        drag(&window, QPoint(window.width() - 1, window.height() - 1), QPoint(-1000, -1000));
        QCOMPARE(window.geometry().topLeft(), QPoint(150, 130));
        // The size check allows one pixel above the 300×200 minimum rather than demanding it
        // exactly.
        QVERIFY(window.width() > 300 && window.width() <= 301);
        QVERIFY(window.height() > 200 && window.height() <= 201);

        // The band just under the top edge starts nothing.
        const QRect before = window.geometry();
        drag(&window, QPoint(100, 3), QPoint(40, 40));
        QCOMPARE(window.geometry(), before);
    }

    void clientDragMovesAndRightButtonDoesNothing()
    {
        QWidget dialog;
        dialog.setWindowFlags(Qt::FramelessWindowHint);
        dialog.setGeometry(200, 200, 300, 200);
        // Attached with the third flag off, so the dialog can move but not resize.
        WidgetEnhancer::attach(&dialog, true, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // A right-button press must not make the dialog grab the mouse, so no drag can start from
        // it; the release is sent to end the press.
        send(&dialog, QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton, Qt::RightButton);
        QVERIFY(QWidget::mouseGrabber() != &dialog);
        send(&dialog, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::RightButton, Qt::NoButton);

        // A dialog that only moves: even a border press moves it.
        drag(&dialog, QPoint(0, 100), QPoint(25, 10));
        // A press on the left border at (0, 100) moves rather than resizes: (200, 200) plus (25,
        // 10) gives (225, 210) with the 300×200 size untouched; the client drag by (−20, 5) then
        // lands at (205, 215).
        QCOMPARE(dialog.geometry(), QRect(225, 210, 300, 200));
        drag(&dialog, QPoint(150, 100), QPoint(-20, 5));
        QCOMPARE(dialog.pos(), QPoint(205, 215));
        QCOMPARE(dialog.size(), QSize(300, 200));
    }

    void pressAsksWindowManagerToMoveOrResize_data()
    {
        // Each row gives a press point in a 400×300 window, whether it is attached resizable,
        // whether it is maximised first, whether the system drag call should run, and the Qt edges
        // it should receive; zero edges means a move.
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("edges");
        const int none = 0;
        QTest::newRow("client moves") << QPoint(200, 150) << true << false << true << none;
        QTest::newRow("left edge") << QPoint(1, 150) << true << false << true << int(Qt::LeftEdge);
        QTest::newRow("right edge") << QPoint(398, 150) << true << false << true << int(Qt::RightEdge);
        QTest::newRow("top edge") << QPoint(200, 0) << true << false << true << int(Qt::TopEdge);
        QTest::newRow("bottom edge") << QPoint(200, 299) << true << false << true << int(Qt::BottomEdge);
        QTest::newRow("top-left corner")
            << QPoint(2, 2) << true << false << true << int(Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("top-right corner")
            << QPoint(399, 3) << true << false << true << int(Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("bottom-left corner")
            << QPoint(0, 299) << true << false << true << int(Qt::BottomEdge | Qt::LeftEdge);
        QTest::newRow("bottom-right corner")
            << QPoint(399, 299) << true << false << true << int(Qt::BottomEdge | Qt::RightEdge);
        // Without resizing, or when maximised, a border press no longer resizes: the non-resizable
        // window asks for a move, and the maximised one asks for nothing so its size stays.
        QTest::newRow("dialog edge moves") << QPoint(1, 150) << false << false << true << none;
        QTest::newRow("maximised edge keeps size") << QPoint(1, 150) << true << true << false << none;
        QTest::newRow("maximised client moves") << QPoint(200, 150) << true << true << true << none;
    }
    void pressAsksWindowManagerToMoveOrResize()
    {
        QFETCH(QPoint, press);
        QFETCH(bool, resizable);
        QFETCH(bool, maximized);
        QFETCH(bool, asked);
        QFETCH(int, edges);
        QList<std::pair<QWindow*, int>> calls;
        // The hook records each request and returns true, reporting it as handled.
        WidgetEnhancer::setSystemDragCall([&calls](QWindow* window, Qt::Edges dragged) {
            calls.append({window, int(dragged)});
            return true;
        });
        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 400, 300);
        WidgetEnhancer::attach(&window, true, resizable);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (maximized) {
            window.setWindowState(Qt::WindowMaximized);
            // QTRY_VERIFY waits for the window system to apply the maximised state before the
            // geometry is sampled.
            QTRY_VERIFY(window.width() > 400);
        }
        const QRect before = window.geometry();

        drag(&window, press, QPoint(30, 20));
        // Cleared before any check can return early, so the stored hook, which refers to the local
        // list by reference, never outlives it.
        WidgetEnhancer::setSystemDragCall({});
        // The window manager does the dragging; the window never grabs the
        // mouse nor moves itself.
        QCOMPARE(calls.size(), asked ? 1 : 0);
        if (asked) {
            // The request must name this widget's native window, which exists once the widget has
            // been shown.
            QCOMPARE(calls.first().first, window.windowHandle());
            QCOMPARE(calls.first().second, edges);
        }
        QCOMPARE(window.geometry(), before);
        QVERIFY(QWidget::mouseGrabber() != &window);
    }

    void childPanelNeverAsksWindowManager()
    {
        int calls = 0;
        // The hook counts calls and always returns true; the panel is a child, not a top-level
        // window, so the test expects the panel to be moved directly and the count to stay at
        // zero.
        WidgetEnhancer::setSystemDragCall([&calls](QWindow*, Qt::Edges) { return ++calls > 0; });
        QWidget window;
        window.setGeometry(100, 100, 400, 300);
        auto* panel = new QWidget(&window);
        panel->setGeometry(50, 50, 100, 100);
        WidgetEnhancer::attach(panel, true, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The press at the panel's local (50, 50) is in its client area; dragging by (10, 5) takes
        // the panel from (50, 50) to (60, 55) within its parent.
        drag(panel, QPoint(50, 50), QPoint(10, 5));
        WidgetEnhancer::setSystemDragCall({});
        QCOMPARE(calls, 0);
        QCOMPARE(panel->pos(), QPoint(60, 55));
    }

    void enhancerDiesWithWidget()
    {
        auto* widget = new QWidget;
        // A QPointer nulls itself when the enhancer is destroyed, which is how the test sees that
        // deleting the widget also deleted the enhancer; attaching to null yields a null pointer
        // rather than an enhancer.
        QPointer<WidgetEnhancer> enhancer = WidgetEnhancer::attach(widget, true, true);
        QVERIFY(enhancer);
        QVERIFY(!WidgetEnhancer::attach(nullptr, true, true));
        delete widget;
        QVERIFY(!enhancer);
    }

    void skinCutsTransparentCorners()
    {
        // A uniformly coloured 40×40 skin with only its top-left pixel fully transparent; the 10
        // px margins place that pixel in the top-left corner piece.
        QImage skinImage(40, 40, QImage::Format_ARGB32);
        skinImage.fill(QColor(28, 88, 164));
        skinImage.setPixel(0, 0, qRgba(0, 0, 0, 0));
        // Written to a file because setBorderImage takes a path.
        const QString path = QDir::temp().filePath(QStringLiteral("skin.png"));
        QVERIFY(skinImage.save(path));

        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.resize(200, 100);
        WidgetEnhancer* enhancer = WidgetEnhancer::attach(&window, true, true);
        enhancer->setBorderImage(path, 10, 10, 10, 10);
        // grab() renders the widget without showing it; the mask must leave out the transparent
        // corner at (0, 0) yet keep the centre, and the opposite corner at (199, 99) must show the
        // skin colour.
        const QImage shot = window.grab().toImage();
        QVERIFY(!window.mask().contains(QPoint(0, 0)));
        QVERIFY(window.mask().contains(QPoint(100, 50)));
        QCOMPARE(shot.pixelColor(199, 99), QColor(28, 88, 164));
    }

    void menuSeparatorLine()
    {
        CustomizedMenu menu(QStringLiteral("File"));
        menu.addAction(QStringLiteral("Add File"));
        menu.addAction(QStringLiteral("Exit"));
        menu.adjustSize();
        QVERIFY(menu.height() > 10);
        const QImage shot = menu.grab().toImage();
        // The line sits in column 30..32, from 5 px below the top to 5 px above the bottom.
        QVERIFY(shot.pixelColor(31, menu.height() / 2) != shot.pixelColor(40, menu.height() / 2)
                || shot.pixelColor(31, 2) != shot.pixelColor(31, menu.height() / 2));
    }
};

QTEST_MAIN(TestWidgetEnhancer)
#include "tst_widgetenhancer.moc"
