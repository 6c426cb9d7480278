/*
 * Drives the preview panel end to end through a shown MainWindow, checking its buttons, read-out,
 * slider and timer against the status, position and file reported by the engine's player. Rows are
 * loaded into the VideoInfoManager singleton and then selected or double-clicked in the window's
 * list. Two 6 s clips are generated once into a temporary folder in initTestCase, and an answerer
 * records each message box request in m_messages so that warnings can be asserted. Before every
 * test, init reloads alpha and beta and selects row 0. After every test, cleanup stops the panel
 * and closes the file, so that no playback state carries over.
 */
#include "tests/common/mediafixtures.h"

#include "app/ceventhandler.h"
#include "app/mainwindow.h"
#include "app/videotoolbarwidget.h"
#include "config/videouserconfig.h"
#include "engine/ffmpegplayer.h"
#include "engine/playbacksession.h"
#include "engine/videosurfaceregistry.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "preview/videoplayerscreen.h"
#include "preview/videoplayerwidget.h"
#include "util/messagebox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Shorthand for the engine's player as FFP_GetPlayer returns it; every status, position and file
// assertion below reads through it.
CffmpegPlayer* player()
{
    return FFP_GetPlayer();
}

// Decodes the player's 8-bit file name with QFile::decodeName so that it compares equal to the
// QString clip paths, which one test passes to OpenFile through encodeName.
QString openedFile()
{
    return QFile::decodeName(player()->GetOpenedFileName());
}

} // namespace

class TestPreviewPlayer : public QObject
{
    Q_OBJECT

private:
    // Holds the generated clips and, in one test, a corrupted copy; QTemporaryDir removes it with
    // its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_clipA;    // 6 s, 320x240
    QString m_clipB;    // 6 s, 176x144
    // Created in initTestCase and deleted in cleanupTestCase; m_player and m_list are taken from
    // it and are never deleted separately.
    MainWindow* m_window = nullptr;
    VideoPlayerWidget* m_player = nullptr;
    VideoListWidget* m_list = nullptr;
    // Every message box request raised during a test, appended by the answerer installed in
    // initTestCase and emptied again in init.
    QList<MessageBox::Request> m_messages;

    // Replaces the list selection with the whole row, or clears it for a negative row, then emits
    // currentItemChanged by hand so that the panel reacts as it would to a user's choice.
    void selectRow(int row)
    {
        if (row < 0) {
            m_list->clearSelection();
        } else {
            m_list->selectionModel()->select(m_list->model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        emit m_list->currentItemChanged(row);
    }

    // Presses start for the selected row and waits until the player runs.
    void playSelected()
    {
        QTest::mouseClick(m_player->startButton(), Qt::LeftButton);
        // Checked straight after the click, so the panel must already report playing when the
        // click handler returns.
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
    }

    // Polls for up to 20 s until the playback clock reaches ms; positions are in milliseconds, so
    // 700 means 0.7 s into the clip or section.
    void waitForPosition(double ms)
    {
        QTRY_VERIFY_WITH_TIMEOUT(player()->GetCurrentPosition() >= ms, 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MediaFixtures::ClipSpec shape;
        shape.seconds = 6;
        m_clipA = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("alpha.mkv"), shape);
        // The spec is reused, so beta keeps seconds = 6 and changes only its frame size.
        shape.width = 176;
        shape.height = 144;
        m_clipB = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("beta.mkv"), shape);
        QVERIFY(!m_clipA.isEmpty() && !m_clipB.isEmpty());
        // Installed before the window is built, so that every box from then on returns Ok and is
        // recorded instead of waiting for a user.
        MessageBox::setAnswerer([this](const MessageBox::Request& request) {
            m_messages << request;
            return QMessageBox::Ok;
        });
        m_window = new MainWindow;
        // A fixed size gives the progress slider and the list cells a known geometry for the mouse
        // clicks that follow.
        m_window->resize(1000, 700);
        m_window->show();
        m_player = m_window->playerWidget();
        m_list = m_window->listWidget();
    }

    void cleanupTestCase()
    {
        // The window goes first, so that any box raised while it is torn down still reaches the
        // answerer.
        delete m_window;
        MessageBox::setAnswerer(nullptr);
    }

    void init()
    {
        // The manager is shared with the window's list, so it is cleared and refilled before each
        // test; row 0 is then alpha and row 1 is beta.
        VideoInfoManager::instance()->clear();
        VideoInfoManager::instance()->addFiles({m_clipA, m_clipB});
        QCOMPARE(VideoInfoManager::instance()->count(), 2);
        m_messages.clear();
        selectRow(0);
    }

    void cleanup()
    {
        // Stops through the panel first so that its buttons and timer reset, then closes the file
        // on the player so that the next test opens its file from scratch.
        m_player->onBtnStopClick();
        player()->CloseFile();
    }

    // The status column holds the codes given to onPlayStatusChanged, named by each row (1
    // playing, 2 paused, 3 stopped); a row of -1 means nothing is selected.
    void buttonsFollowTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("row");
        // start enabled, start checked, stop, back/forward, snapshot
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow("playing") << 1 << 0 << QList<bool>{true, true, true, true, true};
        QTest::newRow("paused") << 2 << 0 << QList<bool>{true, false, true, true, false};
        QTest::newRow("stopped, row") << 3 << 0 << QList<bool>{true, false, false, false, false};
        QTest::newRow("stopped, none") << 3 << -1 << QList<bool>{false, false, false, false, false};
    }

    void buttonsFollowTheStatus()
    {
        QFETCH(int, status);
        QFETCH(int, row);
        QFETCH(QList<bool>, expected);
        selectRow(row);
        // Calls the slot directly rather than driving the player, so that only the panel's
        // reaction to each status code is tested.
        m_player->onPlayStatusChanged(status);
        QCOMPARE(m_player->startButton()->isEnabled(), expected[0]);
        QCOMPARE(m_player->startButton()->isChecked(), expected[1]);
        QCOMPARE(m_player->stopButton()->isEnabled(), expected[2]);
        QCOMPARE(m_player->backButton()->isEnabled(), expected[3]);
        // Back and forward share the fourth flag.
        QCOMPARE(m_player->forwardButton()->isEnabled(), expected[3]);
        QCOMPARE(m_player->snapshotButton()->isEnabled(), expected[4]);
        QCOMPARE(m_player->actSnapshot()->isEnabled(), expected[4]);
        // Stopped resets the elapsed part of the read-out and forgets the playing row, whichever
        // row is selected.
        if (status == 3) {
            QVERIFY(m_player->timeLabel()->text().startsWith(QStringLiteral("00:00:00/")));
            QCOMPARE(m_player->playingRow(), -1);
        }
    }

    void startPauseResumeKeepsTheFile()
    {
        // The main toolbar mirrors the panel: while playing, its start is disabled and pause is
        // enabled; after the pause, start comes back.
        auto* toolBar = static_cast<VideoToolBarWidget*>(m_window->toolBar());
        playSelected();
        QCOMPARE(openedFile(), m_clipA);
        QCOMPARE(m_player->timeLabel()->text(), QStringLiteral("00:00:00/00:00:06"));
        QVERIFY(m_player->playTimer()->isActive());
        QVERIFY(!toolBar->startButton()->isEnabled());
        QVERIFY(toolBar->pauseButton()->isEnabled());
        // Lets the clock advance, so that the pause position is measurably past zero.
        waitForPosition(700);

        // The panel's start button toggles, so a click while playing pauses.
        QTest::mouseClick(m_player->startButton(), Qt::LeftButton);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPaused);
        QVERIFY(!m_player->startButton()->isChecked());
        QVERIFY(toolBar->startButton()->isEnabled());
        const double pausedAt = player()->GetCurrentPosition();
        QVERIFY(pausedAt >= 700);

        // Another row selected meanwhile: start resumes the paused file.
        selectRow(1);
        QTest::mouseClick(m_player->startButton(), Qt::LeftButton);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        QCOMPARE(openedFile(), m_clipA);
        // Resume must continue from the pause point, allowing at most 1 ms below it, and must not
        // restart the newly selected beta.
        QVERIFY(player()->GetCurrentPosition() >= pausedAt - 1);
        QCOMPARE(m_player->playingRow(), 0);

        // The tick shows the position against the section's total.
        QTRY_VERIFY(m_player->timeLabel()->text().endsWith(QStringLiteral("/00:00:06")));
        // The slider follows the position, so after more than 0.7 s it is above zero.
        QVERIFY(m_player->progressSlider()->value() > 0);
    }

    void backNearTheStartSeeksToZero()
    {
        playSelected();
        // From 1.5 s a full back step would go below zero, so the position must land near the
        // start while playback keeps running.
        waitForPosition(1500);
        m_player->onBtnBackClick();
        QVERIFY(player()->GetCurrentPosition() < 1000);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        QTRY_VERIFY(player()->GetCurrentPosition() > 100);
    }

    // VideoBasicInfo(m_clipA, 2000, 3000) spans 2 s to 3 s, so the read-out total is 00:00:01 and
    // the slider maximum is 1000; positions count from the section start, hence the check that
    // they stay at or below 1000.
    void sectionEndStopsThePanel()
    {
        // The entry is a one-second section from the middle of the file.
        VideoInfoManager::instance()->clear();
        VideoInfoManager::instance()->addEntries({VideoBasicInfo(m_clipA, 2000, 3000)});
        QCOMPARE(VideoInfoManager::instance()->count(), 1);
        // Two passes: if the row stays selected, start stays enabled once the section ends; if the
        // selection is cleared mid-play, start is disabled as in the stopped-with-no-row case.
        for (const bool keepRow : {true, false}) {
            selectRow(0);
            // Created after selectRow, so it counts only this pass's emissions, which must end
            // with stopped (3) after at least one earlier status.
            QSignalSpy status(m_player, &VideoPlayerWidget::playStatusChanged);
            playSelected();
            QCOMPARE(m_player->timeLabel()->text(), QStringLiteral("00:00:00/00:00:01"));
            QCOMPARE(m_player->progressSlider()->maximum(), 1000);
            if (!keepRow)
                selectRow(-1);
            QTRY_VERIFY_WITH_TIMEOUT(status.size() >= 2 && status.last().first().toInt() == 3, 10000);
            QVERIFY(player()->GetCurrentPosition() <= 1000);
            // The section's length stays in the read-out.
            QCOMPARE(m_player->timeLabel()->text(), QStringLiteral("00:00:00/00:00:01"));
            QCOMPARE(m_player->progressSlider()->value(), 0);
            QCOMPARE(m_player->startButton()->isEnabled(), keepRow);
            QVERIFY(!m_player->stopButton()->isEnabled());
        }
    }

    void removingThePlayedRowStops()
    {
        // Rows become alpha, beta, alpha, so row 1 is beta. Trace: removeAt(0) gives beta, alpha
        // with beta now row 0; removeAt(1) drops the second alpha; removeAt(0) finally removes
        // beta itself and stops playback.
        VideoInfoManager::instance()->addFiles({m_clipA});
        selectRow(1);
        playSelected();
        QCOMPARE(m_player->playingRow(), 1);
        // Another row goes: playback goes on and follows its row up.
        VideoInfoManager::instance()->removeAt(0);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        QCOMPARE(m_player->playingRow(), 0);
        VideoInfoManager::instance()->removeAt(1);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        VideoInfoManager::instance()->removeAt(0);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusStopped);
        QVERIFY(!m_player->playTimer()->isActive());
        QVERIFY(!m_player->stopButton()->isEnabled());
    }

    // The same path appears twice, so the panel must track the played entry rather than the file.
    // moveUp(1) turns alpha, beta, alpha into beta, alpha, alpha, and removeAt(1) then leaves
    // beta, alpha.
    void playedEntryFollowedAcrossDoubleClicksAndMoves()
    {
        VideoInfoManager::instance()->addFiles({m_clipA});   // alpha, beta, alpha
        playSelected();
        QCOMPARE(m_player->playingRow(), 0);
        // A double-click on another file plays that entry, whatever row is selected.
        m_list->playRow(1);
        QCOMPARE(openedFile(), m_clipB);
        QCOMPARE(m_player->playingRow(), 1);
        // Moved up, it is still the one being played.
        VideoInfoManager::instance()->moveUp(1);
        QCOMPARE(m_player->playingRow(), 0);
        // Removing another row goes on playing; removing it stops.
        VideoInfoManager::instance()->removeAt(1);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        QCOMPARE(m_player->playingRow(), 0);
        VideoInfoManager::instance()->removeAt(0);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusStopped);
        QCOMPARE(m_player->playingRow(), -1);
    }

    void newSectionWhilePausedStartsThere()
    {
        VideoInfoManager::instance()->clear();
        // Two sections of the same file, 0–2 s and 3–5 s; the second must start at its own
        // beginning, with its 2000 ms length as the slider maximum, rather than resume the 0.7 s
        // reached in the first.
        VideoInfoManager::instance()->addEntries({VideoBasicInfo(m_clipA, 0, 2000), VideoBasicInfo(m_clipA, 3000, 5000)});
        selectRow(0);
        playSelected();
        waitForPosition(700);
        QTest::mouseClick(m_player->startButton(), Qt::LeftButton);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPaused);
        m_list->playRow(1);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        QVERIFY(player()->GetCurrentPosition() < 500);
        QCOMPARE(m_player->playingRow(), 1);
        QCOMPARE(m_player->progressSlider()->maximum(), 2000);

        // The player itself: a section set while paused is a new start, not a resume.
        waitForPosition(700);
        // Same rule on the engine alone, in the order Pause, SetStartEndPos, Play.
        player()->Pause();
        player()->SetStartEndPos(0, 2000);
        player()->Play();
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        QVERIFY(player()->GetCurrentPosition() < 500);
    }

    void selectedEntryShowsItsFirstPicture()
    {
        // The registry keys frames by the screen's native window id; dropping the stored frame
        // first means the later non-null frame must come from this selection.
        const quint64 screen = m_player->screen()->windowId();
        m_player->onBtnStopClick();
        VideoSurfaceRegistry::instance().forgetFrame(screen);
        selectRow(1);
        QTRY_VERIFY_WITH_TIMEOUT(!VideoSurfaceRegistry::instance().lastFrame(screen).isNull(), 10000);
        QCOMPARE(openedFile(), m_clipB);
        // Selecting a row while stopped opens it paused on its first picture; the panel counts
        // that row as playing, yet stop stays disabled.
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPaused);
        QCOMPARE(m_player->timeLabel()->text(), QStringLiteral("00:00:00/00:00:06"));
        // The maximum comes from the clip's measured length, so 50 ms of slack is allowed around
        // 6000.
        QVERIFY(qAbs(m_player->progressSlider()->maximum() - 6000) < 50);
        QVERIFY(m_player->startButton()->isEnabled());
        QVERIFY(!m_player->startButton()->isChecked());
        QVERIFY(!m_player->stopButton()->isEnabled());
        QCOMPARE(m_player->playingRow(), 1);
        // The preview must stay frozen at exactly 0.0 rather than drift forward.
        QTest::qWait(300);
        QCOMPARE(player()->GetCurrentPosition(), 0.0);

        // Start right after choosing another row plays that row, not the one shown.
        selectRow(0);
        playSelected();
        QCOMPARE(openedFile(), m_clipA);
        QCOMPARE(m_player->playingRow(), 0);
        m_player->onBtnStopClick();

        // Another row: its picture instead. Start plays it from the beginning.
        selectRow(1);
        // Polled, because the preview for a new selection may open after selectRow returns.
        QTRY_COMPARE(openedFile(), m_clipB);
        selectRow(0);
        QTRY_COMPARE(openedFile(), m_clipA);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPaused);
        playSelected();
        QVERIFY(m_player->playTimer()->isActive());
        QCOMPARE(m_player->playingRow(), 0);
        waitForPosition(300);
        // A row selected while playing leaves the playback alone.
        selectRow(1);
        // Waits long enough for any delayed preview, proving that none replaces the running file.
        QTest::qWait(300);
        QCOMPARE(openedFile(), m_clipA);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
    }

    void stepsAndGrooveClicksSeek()
    {
        playSelected();
        waitForPosition(300);
        // Forward and back step by seconds and keep playing.
        m_player->onBtnForwardClick();
        QVERIFY(player()->GetCurrentPosition() >= 5000);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        m_player->onBtnBackClick();
        // Back from at least 5 s must land below 1.5 s and keep playing.
        QVERIFY(player()->GetCurrentPosition() < 1500);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        QVERIFY(m_player->timeLabel()->text().endsWith(QStringLiteral("/00:00:06")));

        // A click on the groove seeks to the place clicked.
        QSlider* slider = m_player->progressSlider();
        // Three quarters along a 6 s groove is about 4.5 s; 800 ms of slack covers the groove's
        // margins and seeking, and the actual position is printed if the check fails.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, slider->height() / 2));
        QVERIFY2(qAbs(player()->GetCurrentPosition() - 4500) < 800, qPrintable(QString::number(player()->GetCurrentPosition())));

        // Paused, the steps still work and the read-out follows them.
        QTest::mouseClick(m_player->startButton(), Qt::LeftButton);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPaused);
        m_player->onBtnBackClick();
        const double at = player()->GetCurrentPosition();
        QVERIFY(at < 1500);
        // Replaces the first eight characters, the elapsed time, with the whole seconds of at;
        // e.g. at = 1200 gives 00:00:01/00:00:06. This form holds only below 10 s.
        QCOMPARE(m_player->timeLabel()->text(), QStringLiteral("00:00:00/00:00:06").replace(0, 8, QStringLiteral("00:00:0%1").arg(int(at / 1000))));
        m_player->onBtnStopClick();
        // Stop zeroes the elapsed part but keeps the clip's total.
        QCOMPARE(m_player->timeLabel()->text(), QStringLiteral("00:00:00/00:00:06"));
    }

    void soundFollowsThePanelsButton()
    {
        // Another window left the player muted: the panel plays with its own sound.
        player()->SetMuted(true);
        playSelected();
        QVERIFY(!player()->IsMuted());
        // Besides unmuting, the session plays at a gain of exactly 1.0.
        QCOMPARE(player()->playbackSession()->gain(), 1.0);
        QTest::mouseClick(m_player->soundButton(), Qt::LeftButton);
        QVERIFY(player()->IsMuted());
        // Muting disables the volume slider, and the second click brings sound back.
        QVERIFY(!m_player->volumeSlider()->isEnabled());
        QTest::mouseClick(m_player->soundButton(), Qt::LeftButton);
        QVERIFY(!player()->IsMuted());
    }

    void doubleClickOnAnotherFileSwitches()
    {
        playSelected();
        waitForPosition(300);
        // The row being played: nothing changes.
        m_list->playRow(0);
        QCOMPARE(openedFile(), m_clipA);
        QVERIFY(player()->GetCurrentPosition() >= 300);

        selectRow(1);
        // A click followed by a double click gives the event sequence of a real double-click on a
        // row-1 cell; the spy proves that the view saw exactly one double-click, so the switch to
        // beta comes from it.
        const QRect cell = m_list->visualRect(m_list->model()->index(1, 1));
        QSignalSpy doubleClicked(m_list, &QAbstractItemView::doubleClicked);
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(doubleClicked.size(), 1);
        QCOMPARE(openedFile(), m_clipB);
        QCOMPARE(player()->GetPlayStatus(), PlayStatusPlaying);
        // Beta starts from its own beginning, below the 300 ms alpha had reached.
        QVERIFY(player()->GetCurrentPosition() < 300);
    }

    // Snapshot names are the clip's base name plus the lowest free index: with alpha_1.jpg already
    // present, two shots become alpha_0.jpg and alpha_2.jpg, and the existing file keeps its
    // bytes.
    void snapshotsNeverOverwrite()
    {
        QTemporaryDir shots;
        VideoUserConfig* config = VideoUserConfig::instance();
        QVERIFY(config->setSnapshotDirectory(shots.path()));
        config->setSnapshotFormat(QStringLiteral("jpg"));
        // A file of the first name is there already and stays untouched.
        {
            QFile existing(shots.filePath(QStringLiteral("alpha_1.jpg")));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("mine");
        }
        CEventHandler* handler = m_window->eventHandler();
        handler->onSnapshot();  // not playing: nothing
        QCOMPARE(QDir(shots.path()).entryList(QDir::Files).size(), 1);

        playSelected();
        // Waits until a frame has been shown, so that a snapshot has a picture to save.
        QTRY_VERIFY(player()->playbackSession()->stats().shown > 0);
        // The menu action and the button each take one shot, and the folder is listed only after
        // waitForSnapshots.
        m_player->actSnapshot()->trigger();
        QTest::mouseClick(m_player->snapshotButton(), Qt::LeftButton);
        player()->playbackSession()->waitForSnapshots();
        QCOMPARE(QDir(shots.path()).entryList(QDir::Files),
                 QStringList({"alpha_0.jpg", "alpha_1.jpg", "alpha_2.jpg"}));
        QFile kept(shots.filePath(QStringLiteral("alpha_1.jpg")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("mine"));
        for (const char* name : {"alpha_0.jpg", "alpha_2.jpg"}) {
            // Each new file is probed to prove that a real 320x240 frame with the mjpeg codec was
            // written.
            const MediaFixtures::Probed probed = MediaFixtures::probe(shots.filePath(QLatin1String(name)));
            QVERIFY(probed.video());
            QCOMPARE(probed.video()->codec, QStringLiteral("mjpeg"));
            QCOMPARE(probed.video()->width, 320);
            QCOMPARE(probed.video()->height, 240);
        }

        // BMP through the format menu.
        m_player->actSnapshotBmp()->trigger();
        QCOMPARE(config->snapshotFormat(), QStringLiteral("bmp"));
        handler->onSnapshot();
        player()->playbackSession()->waitForSnapshots();
        const MediaFixtures::Probed bmp = MediaFixtures::probe(shots.filePath(QStringLiteral("alpha_0.bmp")));
        QVERIFY(bmp.video());
        QCOMPARE(bmp.video()->codec, QStringLiteral("bmp"));
        QCOMPARE(bmp.video()->width, 320);
        // Back to JPEG, so the fallback shot below is checked as alpha_0.jpg.
        m_player->actSnapshotJpeg()->trigger();
        QCOMPARE(config->snapshotFormat(), QStringLiteral("jpg"));

        // The folder vanished: the pictures go to the default folder.
        QTemporaryDir gone;
        QVERIFY(config->setSnapshotDirectory(gone.path()));
        // Accepted while it exists and removed afterwards, so only the save step finds the folder
        // missing.
        gone.remove();
        handler->onSnapshot();
        player()->playbackSession()->waitForSnapshots();
        const QString fallback = VideoUserConfig::defaultSnapshotDirectory();
        QVERIFY(QFile::exists(QDir(fallback).filePath(QStringLiteral("alpha_0.jpg"))));
    }

    void openingAFolderWithoutAFileManagerSaysSo()
    {
        // No program on the path can show a folder.
        QTemporaryDir empty;
        const QByteArray path = qgetenv("PATH");
        // PATH points at an empty folder so that no program can be found; it is restored before
        // any assertion, so a failed check cannot leave it changed.
        qputenv("PATH", QFile::encodeName(empty.path()));
        m_window->eventHandler()->onOpenSnapshotFolder();
        m_window->eventHandler()->onMenuToolOpenOutputDir();
        qputenv("PATH", path);
        // The snapshot folder and output folder requests each raise one box; the first names the
        // snapshot path in native separators.
        QCOMPARE(m_messages.size(), 2);
        QVERIFY(m_messages.first().text.contains(QDir::toNativeSeparators(VideoUserConfig::instance()->snapshotDirectory())));
        QVERIFY(m_messages.first().text.startsWith(QStringLiteral("No file manager answered")));
    }

    void snapshotMenuShowsTheFormat()
    {
        VideoUserConfig::instance()->setSnapshotFormat(QStringLiteral("bmp"));
        // invokeMethod on the signal's name emits aboutToShow without opening the menu; the
        // checked action must follow the stored format each time.
        QMetaObject::invokeMethod(m_player->snapshotMenu(), "aboutToShow");
        QVERIFY(m_player->actSnapshotBmp()->isChecked());
        QVERIFY(!m_player->actSnapshotJpeg()->isChecked());
        VideoUserConfig::instance()->setSnapshotFormat(QStringLiteral("jpg"));
        QMetaObject::invokeMethod(m_player->snapshotMenu(), "aboutToShow");
        QVERIFY(m_player->actSnapshotJpeg()->isChecked());
    }

    void anotherWindowTakingThePlayerStopsThePanel()
    {
        playSelected();
        QSignalSpy status(m_player, &VideoPlayerWidget::playStatusChanged);
        // As the editor does: its own window, then its own file.
        const quint64 editorWindow = 0x7fff0001;
        // Handing the player to another window id must stop the panel at once, with exactly one
        // status signal, stopped (3).
        FFP_SetWndID(editorWindow);
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first().first().toInt(), 3);
        QVERIFY(!m_player->playTimer()->isActive());
        QVERIFY(!m_player->stopButton()->isEnabled());
        // The other window then opens and plays beta on the same player.
        QVERIFY(player()->OpenFile(QFile::encodeName(m_clipB).constData()));
        player()->Play();
        // During 700 ms of that playback, the panel's read-out and slider must stay at zero.
        QTest::qWait(700);
        // The panel does not follow the other window's playback.
        QVERIFY(m_player->timeLabel()->text().startsWith(QStringLiteral("00:00:00/")));
        QCOMPARE(m_player->progressSlider()->value(), 0);
        player()->Stop();
        // Clears the window id, so that cleanup and later tests do not run under the other window.
        CffmpegPlayer::setWndID(0);
    }

    void unopenableFileLeavesThePanelStopped()
    {
        // The copy is added as row 2 while still a valid clip, then overwritten with 4096 filler
        // bytes, so the entry exists but its file cannot be opened.
        const QString broken = m_dir.filePath(QStringLiteral("broken.mkv"));
        QVERIFY(QFile::copy(m_clipB, broken));
        VideoInfoManager::instance()->addFiles({broken});
        QCOMPARE(VideoInfoManager::instance()->count(), 3);
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(4096, 'x'));
        }
        selectRow(2);
        QTest::mouseClick(m_player->startButton(), Qt::LeftButton);
        // Exactly one warning with this title and text; the panel and toolbar are then left
        // stopped but still startable.
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().title, QStringLiteral("warnning"));
        QCOMPARE(m_messages.first().text, QStringLiteral("selected video file is not a valid video file."));
        QVERIFY(player()->GetPlayStatus() != PlayStatusPlaying);
        QVERIFY(!m_player->startButton()->isChecked());
        QVERIFY(m_player->startButton()->isEnabled());
        QVERIFY(!m_player->stopButton()->isEnabled());
        QVERIFY(!m_player->playTimer()->isActive());
        auto* toolBar = static_cast<VideoToolBarWidget*>(m_window->toolBar());
        QVERIFY(toolBar->startButton()->isEnabled());
        QVERIFY(!toolBar->stopButton()->isEnabled());
    }
};

// QTEST_MAIN builds an application object able to show the real widgets these tests click.
QTEST_MAIN(TestPreviewPlayer)
#include "tst_previewplayer.moc"
