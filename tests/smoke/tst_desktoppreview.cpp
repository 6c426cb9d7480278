/*
 * Plays a generated solid red clip in the main window's preview on an X11 display and checks the
 * pixels actually on screen. A 20-second 400x200 clip is made in a temporary folder, added through
 * VideoInfoManager, selected in the list and started with the player's start button, while message
 * boxes are answered Ok automatically. The grabbed screen must be red in the centre and, when the
 * bars are tall enough, black above the picture, both before and after the window grows. Pause and
 * stop are then checked through the player status, and screenshots are saved when
 * QB_PREVIEW_SCREENSHOT_DIR is set.
 */
#include "tests/common/mediafixtures.h"

#include "app/mainwindow.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "preview/videoplayerscreen.h"
#include "preview/videoplayerwidget.h"
#include "util/messagebox.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The screen's pixels as the X server shows them.
QImage grabScreenWidget(VideoPlayerScreen* screen)
{
    // Grabs window 0, the whole screen, at the widget's global position, so it captures what is
    // composited there rather than what the widget would render itself.
    const QPoint topLeft = screen->mapToGlobal(QPoint(0, 0));
    return screen->window()->screen()->grabWindow(0, topLeft.x(), topLeft.y(), screen->width(), screen->height()).toImage();
}

bool isRed(QRgb pixel)
{
    // Loose thresholds allow for colour conversion: red above 200, green and blue below 60.
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 20 && qGreen(pixel) < 20 && qBlue(pixel) < 20;
}

} // namespace

class TestDesktopPreview : public QObject
{
    Q_OBJECT

private slots:
    void previewShowsTheClip()
    {
        // Screen grabs need a real X11 display, so any other platform fails at once.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QTemporaryDir dir;
        MediaFixtures::ClipSpec shape;
        shape.seconds = 20;
        // A 2:1 picture in a screen about as tall as wide: bars above and below.
        shape.videoSource = QStringLiteral("color=c=red:size=400x200:rate=25");
        const QString clip = MediaFixtures::makeClip(dir.path(), QStringLiteral("red.mkv"), shape);
        QVERIFY(!clip.isEmpty());
        // Any message box shown during the run is answered Ok without blocking; the answerer is
        // removed at the end.
        MessageBox::setAnswerer([](const MessageBox::Request&) { return QMessageBox::Ok; });

        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        VideoInfoManager::instance()->addFiles({clip});
        QCOMPARE(VideoInfoManager::instance()->count(), 1);
        VideoListWidget* list = window.listWidget();
        list->selectionModel()->select(list->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit list->currentItemChanged(0);

        VideoPlayerWidget* player = window.playerWidget();
        VideoPlayerScreen* screen = player->screen();
        QTest::mouseClick(player->startButton(), Qt::LeftButton);
        QCOMPARE(FFP_GetPlayer()->GetPlayStatus(), PlayStatusPlaying);
        // Waits up to 20 seconds for more than ten painted frames, then a further 300 ms before
        // grabbing.
        QTRY_VERIFY_WITH_TIMEOUT(screen->paintedFrames() > 10, 20000);
        QTest::qWait(300);

        const auto check = [&](const char* when) {
            const QImage shot = grabScreenWidget(screen);
            if (const QByteArray out = qgetenv("QB_PREVIEW_SCREENSHOT_DIR"); !out.isEmpty())
                window.screen()->grabWindow(0).save(QString::fromLocal8Bit(out) + QLatin1Char('/') + QLatin1String(when) + QStringLiteral(".png"));
            const QPoint centre(shot.width() / 2, shot.height() / 2);
            QVERIFY2(isRed(shot.pixel(centre)), qPrintable(QStringLiteral("%1: centre is %2").arg(QLatin1String(when)).arg(shot.pixel(centre), 0, 16)));
            // Letterboxed: the picture keeps its 2:1 shape inside the screen.
            const int pictureHeight = qMin(shot.height(), shot.width() / 2);
            const int barHeight = (shot.height() - pictureHeight) / 2;
            // Bars of six pixels or less are not checked; the samples are the middle of the top
            // bar and four pixels inside the picture at its top and bottom edges.
            if (barHeight > 6) {
                QVERIFY2(isBlack(shot.pixel(centre.x(), barHeight / 2)), when);
                QVERIFY2(isRed(shot.pixel(centre.x(), barHeight + 4)), when);
                QVERIFY2(isRed(shot.pixel(centre.x(), shot.height() - barHeight - 4)), when);
            }
        };
        check("playing");

        // A larger window while playing: the picture fills the new screen size.
        const QSize before = screen->size();
        window.resize(window.width() + 200, window.height() + 150);
        // Waits for the screen to change size, then for ten more frames painted after the change,
        // before checking again.
        QTRY_VERIFY(screen->size() != before);
        const qint64 painted = screen->paintedFrames();
        QTRY_VERIFY_WITH_TIMEOUT(screen->paintedFrames() > painted + 10, 20000);
        QTest::qWait(300);
        check("resized");

        // Paused, and the snapshot menu open, for a look at the panel.
        QTest::mouseClick(player->startButton(), Qt::LeftButton);
        QCOMPARE(FFP_GetPlayer()->GetPlayStatus(), PlayStatusPaused);
        // A second click on start pauses playback, and the button must then be unchecked.
        QVERIFY(!player->startButton()->isChecked());
        if (const QByteArray out = qgetenv("QB_PREVIEW_SCREENSHOT_DIR"); !out.isEmpty()) {
            QTest::qWait(300);
            window.screen()->grabWindow(0).save(QString::fromLocal8Bit(out) + QStringLiteral("/paused.png"));
            // The snapshot menu is opened only when screenshots are wanted, and hidden again
            // before stopping.
            player->onBtnMoreClick();
            QTest::qWait(500);
            window.screen()->grabWindow(0).save(QString::fromLocal8Bit(out) + QStringLiteral("/menu.png"));
            player->snapshotMenu()->hide();
        }

        QTest::mouseClick(player->stopButton(), Qt::LeftButton);
        QCOMPARE(FFP_GetPlayer()->GetPlayStatus(), PlayStatusStopped);
        // After stop the stop button is disabled; the file is then closed and the answerer reset
        // to nullptr.
        QVERIFY(!player->stopButton()->isEnabled());
        FFP_GetPlayer()->CloseFile();
        MessageBox::setAnswerer(nullptr);
    }
};

QTEST_MAIN(TestDesktopPreview)
#include "tst_desktoppreview.moc"
