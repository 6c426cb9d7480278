/*
 * Shows the main window, its profile popup and a customize dialog under Wayland, and fails if any
 * logged warning or worse mentions a grab. A message handler installed once keeps each such
 * message in a process-wide list and passes every message on to the handler it replaced. The test
 * presses and drags on the title label, the window's left edge, the dialog's top and its left
 * edge. It checks that the popup sits directly below or above the profile field, aligned with its
 * left side, and finally filters the kept messages for "grab".
 */
#include "app/mainwindow.h"
#include "app/videotitlebarwidget.h"
#include "config/videouserconfig.h"
#include "panel/videoconvertwidget.h"
#include "profiles/customizedialog.h"
#include "profiles/profileedit.h"
#include "profiles/videoprofilemenuwidget.h"

#include <QApplication>
#include <QLabel>
#include <QMutex>
#include <QtTest>

namespace {

QStringList& warnings()
{
    // A function-local static, so the list exists before the first message arrives and lasts for
    // the whole process.
    static QStringList list;
    return list;
}

QtMessageHandler previousHandler = nullptr;

void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages are not kept. The lock guards the list, since the handler can be
    // called from any thread.
    if (type != QtDebugMsg && type != QtInfoMsg) {
        static QMutex lock;
        QMutexLocker locker(&lock);
        warnings() << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

QStringList grabWarnings()
{
    QStringList found;
    for (const QString& message : warnings()) {
        if (message.contains(QLatin1String("grab"), Qt::CaseInsensitive))
            found << message;
    }
    return found;
}

// A press and release where a user would take hold of the window.
void pressAndRelease(QWidget* widget, const QPoint& at)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    // Moving 20, 10 after the press turns it into a drag rather than a plain click.
    QTest::mouseMove(widget, at + QPoint(20, 10));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at + QPoint(20, 10));
}

} // namespace

class TestWaylandDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        // The replaced handler is kept so keepWarnings can pass every message on to it.
        previousHandler = qInstallMessageHandler(keepWarnings);
    }

    void windowsPopupAndDialogWithoutGrabs()
    {
        MainWindow window;
        VideoUserConfig::instance()->setMainWindow(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The title, an edge: both go to the compositor, nothing grabs.
        auto* title = window.titleBar()->findChild<QLabel*>(QStringLiteral("lbTitle"));
        QVERIFY(title);
        // 5 px in from the label's left, at half its height.
        pressAndRelease(title, QPoint(5, title->height() / 2));
        // x = 1 is the window's left edge, where a resize starts.
        pressAndRelease(&window, QPoint(1, window.height() / 2));

        // The profile popup opens under or over its field, not at a corner.
        QWidget* field = qobject_cast<VideoConvertWidget*>(window.convertWidget())->profileEdit();
        window.popupProfileMenu();
        VideoProfileMenuWidget* popup = window.profileMenu();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        const QRect anchor(field->mapToGlobal(QPoint(0, 0)), field->size());
        const QRect placed = popup->frameGeometry();
        // QRect::bottom() is top + height − 1, so +1 means the popup's top touches the field's
        // bottom edge with no gap; −1 means its bottom touches the field's top edge.
        QVERIFY2(placed.top() == anchor.bottom() + 1 || placed.bottom() == anchor.top() - 1,
                 qPrintable(QStringLiteral("popup at %1,%2 %3x%4, field at %5,%6 %7x%8")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())
                                .arg(anchor.x())
                                .arg(anchor.y())
                                .arg(anchor.width())
                                .arg(anchor.height())));
        QCOMPARE(placed.left(), anchor.left());
        popup->hide();

        // A skinned dialog moves through the compositor too.
        CustomizeDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        pressAndRelease(&dialog, QPoint(dialog.width() / 2, 15));
        pressAndRelease(&dialog, QPoint(1, dialog.height() / 2));
        dialog.hide();

        // Lets pending events run, so warnings they cause are logged before the list is read.
        QTest::qWait(0);
        VideoUserConfig::instance()->setMainWindow(nullptr);
        const QStringList found = grabWarnings();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWaylandDesktop)
#include "tst_waylanddesktop.moc"
