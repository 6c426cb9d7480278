/*
 * Drives the trim dialog against a 10-second sample clip made once for the whole run, with every
 * message box answered Ok and recorded. The tests drag the chooser's two cursors with synthetic
 * mouse events and type times into the edits. They clip a section through the main window's edit
 * menu and convert it, and they cover entries shorter than a second, entries of zero length, the
 * Stop and Reset buttons, and Escape. The player from FFP_GetPlayer is checked throughout: it
 * plays while the dialog is open, renders into the dialog's screen while it is shown, and is
 * stopped with its window id back as before once the dialog ends.
 */
#include "tests/common/mediafixtures.h"

#include "app/ceventhandler.h"
#include "app/mainwindow.h"
#include "edit/videotrimdialog.h"
#include "edit/videotrimdialogsectionchooser.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "panel/videoconvertwidget.h"
#include "preview/videoplayerscreen.h"
#include "preview/videoplayerwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/messagebox.h"
#include "window/browselineedit.h"

#include <QDir>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every play-status check in these tests reads this player.
CffmpegPlayer* player()
{
    return FFP_GetPlayer();
}

// A left-button drag of a cursor to pixel x of the chooser, as the mouse does it.
void dragCursor(VideoTrimDialogSectionChooser* chooser, QPushButton* cursor, int x)
{
    const QPoint grab(cursor->width() / 2, cursor->height() / 2);
    const QPoint globalGrab = cursor->mapToGlobal(grab);
    QMouseEvent press(QEvent::MouseButtonPress, grab, globalGrab, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cursor, &press);
    const int grabOffset = grab.x();
    // The start cursor's value is at its right edge and the end cursor's at its left edge, so the
    // start target is pulled back by one cursor width. With a 10 px cursor (grab at 5) and x =
    // 100, the start cursor's grab point goes to 95, its left edge to 90 and its right edge to
    // 100. For the end cursor the grab point goes to 105 and the left edge to 100.
    const QPoint target(x + grabOffset - (cursor == chooser->startCursor() ? cursor->width() : 0), grab.y());
    const QPoint globalTarget = chooser->mapToGlobal(QPoint(target.x(), cursor->y() + grab.y()));
    QMouseEvent move(QEvent::MouseMove, cursor->mapFromGlobal(globalTarget), globalTarget, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cursor, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, cursor->mapFromGlobal(globalTarget), globalTarget, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cursor, &release);
}

// The chooser pixel whose value is `value` (or the first one past it).
int pixelOf(VideoTrimDialogSectionChooser* chooser, int value)
{
    for (int x = 0; x < chooser->width(); ++x) {
        if (chooser->valueAt(x) >= value)
            return x;
    }
    return chooser->width() - 1;
}

} // namespace

class TestTrimDialog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_clip;     // 10 s, 25 fps
    // Every message box request of the whole run, in order.
    QList<MessageBox::Request> m_messages;

    // The section is set before show(). The caller owns the dialog, which is destroyed when the
    // pointer leaves scope.
    std::unique_ptr<VideoTrimDialog> openDialog(const VideoBasicInfo& entry)
    {
        auto dialog = std::make_unique<VideoTrimDialog>();
        dialog->setSection(entry);
        dialog->show();
        return dialog;
    }

private slots:
    void initTestCase()
    {
        MediaFixtures::ClipSpec shape;
        shape.seconds = 10;
        m_clip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("ten.mkv"), shape);
        QVERIFY(!m_clip.isEmpty());
        // The answerer captures this and is cleared in cleanupTestCase, so it never outlives the
        // test object.
        MessageBox::setAnswerer([this](const MessageBox::Request& request) {
            m_messages << request;
            return QMessageBox::Ok;
        });
    }

    void cleanupTestCase() { MessageBox::setAnswerer(nullptr); }

    void cursorsAndTypedTimesSetThePendingSection()
    {
        auto dialog = openDialog(VideoBasicInfo(m_clip, 0, 10000));
        VideoTrimDialogSectionChooser* chooser = dialog->chooser();
        // Opening the dialog starts playback at once.
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        QCOMPARE(dialog->totalTimeLabel()->text(), QStringLiteral("00:00:10"));
        QCOMPARE(dialog->pendingStart(), 0);
        QCOMPARE(dialog->pendingEnd(), 10000);

        const int startX = pixelOf(chooser, 200);
        dragCursor(chooser, chooser->startCursor(), startX);
        QCOMPARE(chooser->startCursor()->x() + chooser->startCursor()->width(), startX);
        // Converts the chooser value to ms for a 10000 ms entry. For example, 200 × 10000 / 1000 =
        // 2000. Because a pixel spans more than one value, the result is only required within 20
        // ms of 2 s.
        const qint64 expectedStart = qint64(chooser->valueAt(startX)) * 10000 / 1000;
        QCOMPARE(dialog->pendingStart(), expectedStart);
        QVERIFY(qAbs(expectedStart - 2000) <= 20);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);  // paused while dragging, then on

        const int endX = pixelOf(chooser, 500);
        dragCursor(chooser, chooser->endCursor(), endX);
        // Multiplying by 10 is the same 10000 / 1000 scale.
        QCOMPARE(dialog->pendingEnd(), qint64(chooser->valueAt(endX)) * 10);
        // The edits follow the cursors and show whole seconds.
        QCOMPARE(dialog->startEdit()->text(), QStringLiteral("00:00:02"));
        QCOMPARE(dialog->endEdit()->text(), QStringLiteral("00:00:05"));

        // The start cursor cannot pass the end cursor.
        dragCursor(chooser, chooser->startCursor(), chooser->width() - 5);
        QVERIFY(chooser->startCursor()->x() + chooser->startCursor()->width() <= chooser->endCursor()->x());
        QVERIFY(dialog->pendingStart() <= dialog->pendingEnd());

        // Typed times.
        dialog->startEdit()->setText(QStringLiteral("00:00:02"));
        emit dialog->startEdit()->editingFinished();
        // A short form such as "0:05.0" is accepted and read as 5000 ms.
        dialog->endEdit()->setText(QStringLiteral("0:05.0"));
        emit dialog->endEdit()->editingFinished();
        QCOMPARE(dialog->pendingStart(), 2000);
        QCOMPARE(dialog->pendingEnd(), 5000);
        // The cursor sits on the pixel of that value (a pixel spans about two values).
        QVERIFY(qAbs(chooser->valueAt(chooser->startCursor()->x() + chooser->startCursor()->width()) - 200) <= 1);
        // Only when the variable is set: a clip is added so the strip shows an item, and the
        // screen is saved after a short wait.
        if (const QByteArray shot = qgetenv("QB_TRIM_SCREENSHOT"); !shot.isEmpty()) {
            QTest::mouseClick(dialog->clipButton(), Qt::LeftButton);
            QTest::qWait(800);
            dialog->screen()->grabWindow(0).save(QString::fromLocal8Bit(shot));
        }
        // Text that is no time changes nothing.
        dialog->endEdit()->setText(QStringLiteral("soon"));
        emit dialog->endEdit()->editingFinished();
        // Unreadable text keeps the old end, and the edit is put back to show it.
        QCOMPARE(dialog->pendingEnd(), 5000);
        QCOMPARE(dialog->endEdit()->text(), QStringLiteral("00:00:05"));
        // Set end before the start: the start goes back to 0; set start after the end: the end goes to L.
        dialog->endEdit()->setText(QStringLiteral("00:00:01"));
        emit dialog->endEdit()->editingFinished();
        // An end of 1000 ms before the start of 2000 ms sends the start back to 0.
        QCOMPARE(dialog->pendingStart(), 0);
        dialog->startEdit()->setText(QStringLiteral("00:00:03"));
        emit dialog->startEdit()->editingFinished();
        // A start of 3000 ms after the end of 1000 ms sends the end to the full length, 10000 ms.
        QCOMPARE(dialog->pendingEnd(), 10000);
        dialog->reject();
    }

    void clippedSectionConvertsToItsLength()
    {
        QTemporaryDir out;
        MainWindow window;
        window.show();
        // The panel converts into the folder its Output field shows.
        qobject_cast<VideoConvertWidget*>(window.convertWidget())->outputEdit()->setText(out.path());
        VideoProfileUserConfig* store = VideoProfileUserConfig::instance();
        store->setCurrentProfile(store->profileForId(QStringLiteral("1004")));
        VideoInfoManager* manager = VideoInfoManager::instance();
        // The manager is shared by all tests, so it is emptied first to make row 0 this clip.
        manager->clear();
        manager->addFiles({m_clip});
        QCOMPARE(manager->count(), 1);
        VideoListWidget* list = window.listWidget();
        list->selectionModel()->select(list->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Selecting the row and sending the current-item signal with its index together stand in
        // for a user picking row 0.
        emit list->currentItemChanged(0);

        // The main preview plays; the dialog takes the player and gives it back.
        VideoPlayerWidget* preview = window.playerWidget();
        QTest::mouseClick(preview->startButton(), Qt::LeftButton);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        // The preview's native window id, compared after the dialog ends to show that the player
        // was handed back to it.
        const quint64 previewWindow = preview->screen()->windowId();

        quint64 windowAfterDialog = 0;
        // The trim dialog is modal and onMenuEditTrim returns only once it closes. The dialog's
        // steps are therefore queued on a zero timer, which fires inside the dialog's own event
        // loop.
        QTimer::singleShot(0, this, [this, &windowAfterDialog] {
            auto* dialog = qobject_cast<VideoTrimDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Told after the dialog's own clean-up.
            connect(dialog, &QDialog::finished, this, [&windowAfterDialog] { windowAfterDialog = CffmpegPlayer::getWndID(); });
            // While the dialog is shown, the player renders into the dialog's screen.
            QCOMPARE(CffmpegPlayer::getWndID(), dialog->playerScreen()->windowId());
            dialog->startEdit()->setText(QStringLiteral("00:00:02"));
            emit dialog->startEdit()->editingFinished();
            dialog->endEdit()->setText(QStringLiteral("00:00:05"));
            emit dialog->endEdit()->editingFinished();
            QTest::mouseClick(dialog->clipButton(), Qt::LeftButton);
            QCOMPARE(dialog->clipList()->count(), 1);
            // The clipped item gets a thumbnail icon.
            QVERIFY(!dialog->clipList()->item(0)->icon().isNull());
            // OK accepts the dialog, which adds the clipped sections to the list.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        window.eventHandler()->onMenuEditTrim();
        QVERIFY(!preview->stopButton()->isEnabled());  // the preview was told
        QCOMPARE(windowAfterDialog, previewWindow);
        // The clipped section is added as a new row after the original.
        QCOMPARE(manager->count(), 2);
        VideoBasicInfo head;
        QVERIFY(manager->headAt(1, head));
        // The new entry keeps the source file and runs 2000 to 5000 ms in the clip's own time.
        QCOMPARE(head, VideoBasicInfo(m_clip, 2000, 5000));
        // The trimmed entry stays as it was.
        VideoBasicInfo original;
        QVERIFY(manager->headAt(0, original));
        QCOMPARE(original.msStart, 0);
        // The original's end is only required within 100 ms of 10 s.
        QVERIFY(qAbs(original.msEnd - 10000) < 100);

        // The preview plays the new entry as trimmed.
        list->selectionModel()->select(list->model()->index(1, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit list->currentItemChanged(1);
        QTest::mouseClick(preview->startButton(), Qt::LeftButton);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        // The preview's slider spans only the trimmed length: 5000 − 2000 = 3000 ms.
        QCOMPARE(preview->progressSlider()->maximum(), 3000);
        // Playback is stopped before the conversion starts.
        preview->onBtnStopClick();

        auto* panel = qobject_cast<VideoConvertWidget*>(window.convertWidget());
        QSignalSpy status(panel, &VideoConvertWidget::convertStatusChanged);
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("btnStartConvert")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 120000);
        const QStringList outputs = QDir(out.path()).entryList(QDir::Files);
        // With only row 1 selected, exactly one output file is expected.
        QCOMPARE(outputs.size(), 1);
        const MediaFixtures::Probed probed = MediaFixtures::probe(QDir(out.path()).filePath(outputs.first()));
        qInfo("clipped output duration = [%.3f] s", probed.duration);
        // One frame at 25 fps.
        QVERIFY2(qAbs(probed.duration - 3.0) <= 0.04,
                 qPrintable(QStringLiteral("duration %1").arg(probed.duration)));
        // Emptied again so later tests start with no entries.
        manager->clear();
    }

    void shortAndEmptyEntries()
    {
        // Shorter than a second: seeks land inside it, and a span can be clipped.
        {
            // 800 ms long. The label shows 00:00:00, so the whole seconds shown are not rounded
            // up.
            auto dialog = openDialog(VideoBasicInfo(m_clip, 1000, 1800));
            VideoTrimDialogSectionChooser* chooser = dialog->chooser();
            QCOMPARE(dialog->totalTimeLabel()->text(), QStringLiteral("00:00:00"));
            dragCursor(chooser, chooser->startCursor(), pixelOf(chooser, 250));
            // Value 250 of 1000 on an 800 ms entry is 200 ms; the range allows for the step
            // between pixels.
            QVERIFY(dialog->pendingStart() > 150 && dialog->pendingStart() < 250);
            // Forward and play-section are called directly on so short an entry before clipping.
            dialog->onBtnForwardClicked();
            dialog->onBtnPlaySectionClicked();
            QTest::mouseClick(dialog->clipButton(), Qt::LeftButton);
            QCOMPARE(dialog->clipList()->count(), 1);
            const VideoBasicInfo section = dialog->clippedSections().first();
            // The clip stores times in the file's own time: the entry start 1000 plus the pending
            // start, which is relative to the entry.
            QCOMPARE(section.msStart, qint32(1000 + dialog->pendingStart()));
            QCOMPARE(section.msEnd, 1800);
            dialog->reject();
        }
        // Length 0: nothing plays, nothing divides by zero, and no empty entry comes out.
        {
            // Start equals end, so the entry has no length.
            auto dialog = openDialog(VideoBasicInfo(m_clip, 3000, 3000));
            VideoTrimDialogSectionChooser* chooser = dialog->chooser();
            QVERIFY(player()->GetPlayStatus() != PlayStatusPlaying);
            // The drag, the buttons, the slider and the timer slot are all driven directly, each
            // against a length of zero.
            dragCursor(chooser, chooser->endCursor(), pixelOf(chooser, 500));
            dialog->onBtnForwardClicked();
            dialog->onBtnPlaySectionClicked();
            dialog->onPlaySliderMoved(700);
            dialog->onPlayTimerTick();
            // The drag to value 500 left both pending times at 0.
            QCOMPARE(dialog->pendingStart(), 0);
            QCOMPARE(dialog->pendingEnd(), 0);
            QVERIFY(!dialog->clipButton()->isEnabled());
            // Called directly even though its button is disabled, to show that the handler adds
            // nothing by itself.
            dialog->onBtnClipClicked();
            QCOMPARE(dialog->clipList()->count(), 0);
            dialog->onBtnOKClicked();
            // OK with no clips gives no sections, so no zero-length entry reaches the list.
            QVERIFY(dialog->sections().isEmpty());
        }
    }

    void stopAndResetShowWhatClipUses()
    {
        // The entry runs 1000 to 9000 ms, so it lasts 8 s when shown relative to its start.
        auto dialog = openDialog(VideoBasicInfo(m_clip, 1000, 9000));
        // The same checks run for each button: set 2 to 5 s, press it, and expect the edits back
        // at the whole entry, 00:00:00 to 00:00:08.
        for (const char* button : {"btnStop", "btnReset"}) {
            dialog->startEdit()->setText(QStringLiteral("00:00:02"));
            emit dialog->startEdit()->editingFinished();
            dialog->endEdit()->setText(QStringLiteral("00:00:05"));
            emit dialog->endEdit()->editingFinished();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
            QCOMPARE(dialog->startEdit()->text(), QStringLiteral("00:00:00"));
            QCOMPARE(dialog->endEdit()->text(), QStringLiteral("00:00:08"));
            QTest::mouseClick(dialog->clipButton(), Qt::LeftButton);
            // The clip then covers the whole entry in the file's time, 1000 to 9000 ms.
            QCOMPARE(dialog->clippedSections().last(), VideoBasicInfo(m_clip, 1000, 9000));
        }
        dialog->onBtnOKClicked();
        QCOMPARE(dialog->sections().size(), 1);  // Reset emptied the strip before the second clip
    }

    void escapeEndsLikeTheCloseButton()
    {
        // An arbitrary id, set before opening so the test can see that the dialog restores the id
        // it found.
        const quint64 before = 0x5150;
        FFP_SetWndID(before);
        auto dialog = openDialog(VideoBasicInfo(m_clip, 0, 10000));
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        QTest::mouseClick(dialog->clipButton(), Qt::LeftButton);
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        // Escape must act like rejecting: finished is emitted once with Rejected, playback stops,
        // the timer halts, the clip taken above is dropped, and the earlier window id comes back.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QCOMPARE(player()->GetPlayStatus(), PlayStatusStopped);
        QVERIFY(!dialog->playTimer()->isActive());
        QVERIFY(dialog->sections().isEmpty());
        QCOMPARE(CffmpegPlayer::getWndID(), before);
        // Reset to 0 so no later test inherits the arbitrary id.
        FFP_SetWndID(0);
    }
};

QTEST_MAIN(TestTrimDialog)
#include "tst_trimdialog.moc"
