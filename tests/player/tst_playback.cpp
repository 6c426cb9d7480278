/*
 * Drives the FFmpeg-backed player end to end: initTestCase makes short clips with the ffmpeg tool
 * in a temporary directory, and each test opens one on the player from FFP_GetPlayer. Each test
 * puts a RecordingSurface under a window id and points the player at that id, then checks the
 * colours, placement and positions of the frames that reach the surface, the play status and
 * snapshot files read back through ffprobe. cleanup runs after every test and undoes the section,
 * filters and window id, because the tests share that player. Two tests drive AvClock directly
 * with made-up sound positions.
 */
#include "engine/avclock.h"
#include "engine/ffmpegplayer.h"
#include "engine/playbacksession.h"
#include "engine/videosurfaceregistry.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <mutex>

namespace {

// Stands in for the preview screen: keeps the last frame it was handed.
class RecordingSurface : public VideoSurface
{
public:
    // Registering under id lets a player whose window id is set to the same number hand its frames
    // here; the destructor removes the entry when the surface leaves scope at the end of a test.
    explicit RecordingSurface(quint64 id)
        : m_id(id)
    {
        VideoSurfaceRegistry::instance().registerSurface(id, this);
    }
    ~RecordingSurface() override { VideoSurfaceRegistry::instance().unregisterSurface(m_id); }

    // Guarded by the mutex because the getters below read the same frames from the test thread.
    // The post-increment test is true only on the first call, so m_first keeps the earliest frame
    // while m_frame keeps the latest.
    void presentFrame(const VideoFrame& frame) override
    {
        std::lock_guard lock(m_mutex);
        m_frame = frame;
        if (m_count++ == 0)
            m_first = frame;
    }
    // Only counts calls; the counter is atomic, so no lock is taken.
    void refreshFrame() override { ++m_refreshes; }

    VideoFrame frame() const
    {
        std::lock_guard lock(m_mutex);
        return m_frame;
    }
    VideoFrame firstFrame() const
    {
        std::lock_guard lock(m_mutex);
        return m_first;
    }
    int count() const
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }
    int refreshes() const { return m_refreshes; }

    // Colour at a point given in fractions of the picture, as 0xRRGGBB.
    quint32 colourAt(double fx, double fy, bool first = false) const
    {
        // A null frame gives a value with the top byte set, which no real pixel produces because
        // real results fit in 24 bits.
        const VideoFrame f = first ? firstFrame() : frame();
        if (f.isNull())
            return 0xFFFFFFFF;
        // Offset is row times stride plus column times 4, so pixels are taken as 4 bytes with blue
        // at p[0], green at p[1] and red at p[2]. For a 320x240 frame, fx 0.25 and fy 0.5 give row
        // 120 and byte 80*4 = 320 into that row.
        const auto* p = reinterpret_cast<const uchar*>(f.pixels.constData()) + int(f.size.height() * fy) * f.stride
            + int(f.size.width() * fx) * 4;
        return (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | p[0];
    }
    // A quarter and three quarters of the width on the middle row fall inside the left and right
    // halves of the red/blue clip.
    quint32 leftColour() const { return colourAt(0.25, 0.5); }
    quint32 rightColour() const { return colourAt(0.75, 0.5); }

private:
    quint64 m_id;
    mutable std::mutex m_mutex;
    VideoFrame m_frame;
    VideoFrame m_first;
    int m_count = 0;
    std::atomic<int> m_refreshes{0};
};

// Records how often the player reports a destroyed player, and which window id was current at that
// moment.
class CountingObserver : public IPlayerDestroyObserver
{
public:
    void onPlayerDestroyed(qint32) override
    {
        ++calls;
        windowWhenTold = CffmpegPlayer::getWndID();
    }
    int calls = 0;
    quint64 windowWhenTold = 0;
};

// Each of the three colour bytes is compared on its own; one byte off by more than tolerance fails
// the match. With 24, 0xF01010 against 0xFF0000 differs by 15, 16 and 16 and passes.
bool near(quint32 colour, quint32 expected, int tolerance = 24)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((colour >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

} // namespace

class TestPlayback : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_red;      // 4 s, 320x240, left half red, right half blue, sine tone
    QString m_counter;  // 10 s, 320x240, test pattern, sine tone
    QString m_tone;     // 1.5 s of sound only

    // Returns null when OpenFile fails so the caller can QVERIFY it; encodeName turns the path
    // into the local file system's encoding.
    CffmpegPlayer* openPlayer(const QString& path)
    {
        CffmpegPlayer* player = FFP_GetPlayer();
        if (!player->OpenFile(QFile::encodeName(path).constData()))
            return nullptr;
        return player;
    }

    // Gives an empty object when ffprobe fails, so the callers' lookups of streams[0] then yield
    // zeros rather than stopping the test.
    QJsonObject probe(const QString& path)
    {
        QByteArray out;
        if (!TestEnv::runTool(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"),
                                                         QStringLiteral("-show_streams"), QStringLiteral("-of"),
                                                         QStringLiteral("json"), path}, &out))
            return {};
        return QJsonDocument::fromJson(out).object();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_red = m_dir.filePath(QStringLiteral("red.mp4"));
        m_counter = m_dir.filePath(QStringLiteral("pattern.mp4"));
        m_tone = m_dir.filePath(QStringLiteral("tone.m4a"));
        // Pairs a lavfi picture source with a 440 Hz tone of the given length, encoded as H.264
        // with a key frame every 25 frames (one second at 25 fps) plus AAC; -shortest ends the
        // file with the shorter input and -y overwrites it.
        const auto clip = [](const QString& video, const QString& seconds, const QString& out) {
            return QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                               QStringLiteral("-i"), video, QStringLiteral("-f"), QStringLiteral("lavfi"),
                               QStringLiteral("-i"), QStringLiteral("sine=f=440:d=") + seconds,
                               QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                               QStringLiteral("ultrafast"), QStringLiteral("-g"), QStringLiteral("25"),
                               QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                               QStringLiteral("aac"), QStringLiteral("-shortest"), QStringLiteral("-y"), out};
        };
        // A 160x240 red picture padded to 320 wide with blue gives the red left half and blue
        // right half that leftColour and rightColour test.
        QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                                 clip(QStringLiteral("color=c=red:s=160x240:r=25:d=4,pad=320:240:0:0:blue"), QStringLiteral("4"), m_red)));
        QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                                 clip(QStringLiteral("testsrc2=s=320x240:r=25:d=10"), QStringLiteral("10"), m_counter)));
        QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                                  QStringLiteral("-i"), QStringLiteral("sine=f=440:d=1.5"), QStringLiteral("-c:a"),
                                  QStringLiteral("aac"), QStringLiteral("-y"), m_tone}));
    }

    // A filter or setter passed 1 turns its effect off, and -1 for both section ends removes the
    // section, so the next test starts on a plain closed player with no window.
    void cleanup()
    {
        CffmpegPlayer* player = FFP_GetPlayer();
        player->CloseFile();
        player->SetStartEndPos(-1, -1);
        player->SetNegateFilter(1);
        player->SetZoomFilter(1, 0, 0);
        player->AddHorizontalFlipFilter(1);
        player->AddTransposeFilter(1);
        CffmpegPlayer::setWndID(0);
    }

    void colourFrameAppearsLetterboxedAndNegateInvertsIt()
    {
        RecordingSurface surface(101);
        CffmpegPlayer* player = openPlayer(m_red);
        QVERIFY(player);
        CffmpegPlayer::setWndID(101);
        player->SetInitSize(800, 400);
        QCOMPARE(player->Play(), 0);
        QCOMPARE(player->GetPlayStatus(), PlayStatusPlaying);
        QTRY_VERIFY_WITH_TIMEOUT(surface.count() > 0, 10000);
        QVERIFY2(near(surface.leftColour(), 0xFF0000), qPrintable(QString::number(surface.leftColour(), 16)));
        QVERIFY(near(surface.rightColour(), 0x0000FF));

        // 4:3 into 2:1: full height, centred, bars left and right.
        int x = 0, y = 0, w = 0, h = 0;
        player->GetShowRect(x, y, w, h);
        // The 320x240 video fits 800x400 by height: 320*400/240 = 533 wide, and (800-533)/2 = 133
        // to the left, with the same empty bar on the right.
        QCOMPARE(QRect(x, y, w, h), QRect(133, 0, 533, 400));
        QCOMPARE(surface.frame().target, QRect(x, y, w, h));
        QCOMPARE(surface.frame().size, QSize(533, 400));

        player->SetNegateFilter(0);
        // Passing 0 turns inversion on, so red 0xFF0000 becomes cyan 0x00FFFF; QTRY waits because
        // only frames drawn after the call change.
        QTRY_VERIFY_WITH_TIMEOUT(near(surface.leftColour(), 0x00FFFF), 5000);
        QCOMPARE(player->GetPlayStatus(), PlayStatusPlaying);

        // True for an id that has a registered surface, and that surface gets exactly one
        // refreshFrame; the unregistered 999 gives false.
        QVERIFY(FFP_TestAndRefresh(101));
        QCOMPARE(surface.refreshes(), 1);
        QVERIFY(!FFP_TestAndRefresh(999));
    }

    void filtersChangeThePausedPictureZoomAndTurn()
    {
        RecordingSurface surface(108);
        CffmpegPlayer* player = openPlayer(m_red);
        QVERIFY(player);
        CffmpegPlayer::setWndID(108);
        player->SetInitSize(640, 480);
        player->Play();
        QTRY_VERIFY_WITH_TIMEOUT(surface.count() > 0, 10000);
        player->Pause();
        const double paused = player->GetCurrentPosition();

        // The flip swaps the halves, so blue moves to the left.
        player->AddHorizontalFlipFilter(0);
        QTRY_VERIFY_WITH_TIMEOUT(near(surface.leftColour(), 0x0000FF), 5000);
        QVERIFY(near(surface.rightColour(), 0xFF0000));
        player->AddHorizontalFlipFilter(1);
        QTRY_VERIFY_WITH_TIMEOUT(near(surface.leftColour(), 0xFF0000), 5000);
        QCOMPARE(player->GetPlayStatus(), PlayStatusPaused);
        // Filter changes while paused redraw the picture but leave the position within 50 ms of
        // where the pause left it.
        QVERIFY(qAbs(player->GetCurrentPosition() - paused) < 50);

        // The profile's 2:1 frame: the 4:3 picture gets bars left and right.
        const QString zoomed = m_dir.filePath(QStringLiteral("zoomed.bmp"));
        // The 640x240 zoom frame is centred in the 640x480 window, so it starts at (480-240)/2 =
        // 120. Inside it the 4:3 picture is 320 wide, leaving a black bar at 5% of the width.
        player->SetZoomFilter(0, 640, 240);
        QTRY_COMPARE_WITH_TIMEOUT(surface.frame().target, QRect(0, 120, 640, 240), 5000);
        QVERIFY(near(surface.colourAt(0.05, 0.5), 0x000000));
        // The snapshot is probed at 640x240 after waitForSnapshots, so it follows the zoom frame
        // rather than the video's own size.
        QCOMPARE(player->SnapImage(QFile::encodeName(zoomed).constData(), 1), 0);
        player->playbackSession()->waitForSnapshots();
        QJsonObject image = probe(zoomed).value(QStringLiteral("streams")).toArray().at(0).toObject();
        QCOMPARE(QSize(image.value(QStringLiteral("width")).toInt(), image.value(QStringLiteral("height")).toInt()), QSize(640, 240));

        player->SetZoomFilter(1, 0, 0);
        player->AddTransposeFilter(0);
        // Transposing turns 320x240 into 240x320; fitted to 480 high it is 360 wide and sits at
        // (640-360)/2 = 140.
        QTRY_COMPARE_WITH_TIMEOUT(surface.frame().target, QRect(140, 0, 360, 480), 5000);
        const QString turned = m_dir.filePath(QStringLiteral("turned.bmp"));
        QCOMPARE(player->SnapImage(QFile::encodeName(turned).constData(), 1), 0);
        player->playbackSession()->waitForSnapshots();
        image = probe(turned).value(QStringLiteral("streams")).toArray().at(0).toObject();
        // The snapshot of the turned picture is 240 wide and 320 high.
        QCOMPARE(QSize(image.value(QStringLiteral("width")).toInt(), image.value(QStringLiteral("height")).toInt()), QSize(240, 320));
        player->AddTransposeFilter(1);
        // With no filter left the 4:3 picture fills the 4:3 window exactly.
        QTRY_COMPARE_WITH_TIMEOUT(surface.frame().target, QRect(0, 0, 640, 480), 5000);

        // Changed while playing and paused at once: pictures decoded before the
        // change are still queued, but the one left on screen has the change.
        player->Play();
        QTest::qWait(300);
        player->SetNegateFilter(0);
        player->Pause();
        QTRY_VERIFY_WITH_TIMEOUT(near(surface.leftColour(), 0x00FFFF), 5000);
        // A second look after more time shows no later frame without the inversion replaced the
        // one on screen.
        QTest::qWait(200);
        QVERIFY(near(surface.leftColour(), 0x00FFFF));
    }

    void sectionEndsWithStoppedAtItsEnd()
    {
        RecordingSurface surface(102);
        CffmpegPlayer* player = openPlayer(m_counter);
        QVERIFY(player);
        CffmpegPlayer::setWndID(102);
        player->SetInitSize(320, 240);
        // The section is 2000 to 3200 ms of the file; positions of frames and of the player count
        // from its start, so the end reads about 1200.
        player->SetStartEndPos(2000, 3200);
        player->Play();
        QTRY_VERIFY_WITH_TIMEOUT(surface.count() > 0, 10000);
        // The first frame shown lies within 100 ms of the section start, not at the file's 2000
        // ms.
        QVERIFY2(surface.frame().positionMs < 100, qPrintable(QString::number(surface.frame().positionMs)));
        QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayStatus(), PlayStatusStopped, 10000);
        // Status turns to stopped on its own at the section end, and the position rests within 100
        // ms of its 1200 ms length.
        QVERIFY(qAbs(player->GetCurrentPosition() - 1200) < 100);
        // The last picture shown belongs to the section's end, none beyond it.
        QVERIFY2(surface.frame().positionMs >= 1100 && surface.frame().positionMs < 1200,
                 qPrintable(QString::number(surface.frame().positionMs)));
        // Playing again starts the section over.
        player->Play();
        QCOMPARE(player->GetPlayStatus(), PlayStatusPlaying);
        // Playing again from the stopped end resets the position to the section start.
        QVERIFY(player->GetCurrentPosition() < 200);
    }

    void sectionOfTransportStreamStartsAtItsPicture()
    {
        // Key frames every 2 s and a colour of its own for every frame: the
        // section starts between key frames, where seeking in a transport
        // stream is coarse.
        const QString ts = m_dir.filePath(QStringLiteral("frames.ts"));
        // The red channel rises by 8 each frame (N*8 mod 256), so neighbouring frames differ by 8;
        // -g 50 sets key frames 2 s apart at 25 fps and -sc_threshold 0 adds none on scene
        // changes.
        QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                  QStringLiteral("color=c=black:s=160x120:r=25:d=6,format=rgb24,geq=r='mod(N*8\\,256)':g='mod(floor(N/32)*48\\,256)':b=128"),
                                  QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"), QStringLiteral("50"),
                                  QStringLiteral("-sc_threshold"), QStringLiteral("0"), QStringLiteral("-y"), ts}));
        // The reference picture at 2.6 s comes from a decoder separate from the player, packed as
        // 0xRRGGBB from channels 0 to 2 at the 160x120 picture's centre.
        const MediaFixtures::Picture reference = MediaFixtures::decodePictureAt(ts, 2.6);
        QVERIFY(!reference.isNull());
        const quint32 expected = (quint32(reference.channel(80, 60, 0)) << 16) | (quint32(reference.channel(80, 60, 1)) << 8)
            | quint32(reference.channel(80, 60, 2));

        RecordingSurface surface(105);
        CffmpegPlayer* player = openPlayer(ts);
        QVERIFY(player);
        CffmpegPlayer::setWndID(105);
        player->SetInitSize(160, 120);
        player->SetStartEndPos(2600, 4000);
        player->Play();
        QTRY_VERIFY_WITH_TIMEOUT(surface.count() > 0, 10000);
        player->Stop();
        // Checks the first frame shown, not the latest; a tolerance of 3 is below the step of 8
        // between frames, so a frame one off fails.
        QVERIFY2(near(surface.colourAt(0.5, 0.5, true), expected, 3),
                 qPrintable(QStringLiteral("%1, expected %2").arg(surface.colourAt(0.5, 0.5, true), 0, 16).arg(expected, 0, 16)));
    }

    void seekPauseAndResumeKeepThePosition()
    {
        RecordingSurface surface(103);
        CffmpegPlayer* player = openPlayer(m_counter);
        QVERIFY(player);
        CffmpegPlayer::setWndID(103);
        player->SetInitSize(320, 240);
        player->Play();
        QTRY_VERIFY_WITH_TIMEOUT(surface.count() > 0, 10000);

        player->Seek(6000);
        // Seek sets the position at once, before any new frame arrives.
        QVERIFY(qAbs(player->GetCurrentPosition() - 6000) < 100);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(surface.frame().positionMs - 6000) < 100, 5000);
        // Playback continued after the frame appeared, so the allowance widens to 300 ms.
        QVERIFY(qAbs(player->GetCurrentPosition() - 6000) < 300);

        player->Pause();
        QCOMPARE(player->GetPlayStatus(), PlayStatusPaused);
        const double paused = player->GetCurrentPosition();
        // A picture already handed to the window before the pause may still
        // arrive; after that nothing more is shown.
        QTest::qWait(100);
        const int shown = surface.count();
        QTest::qWait(400);
        // Exact equality: a paused position does not move at all.
        QCOMPARE(player->GetCurrentPosition(), paused);
        QCOMPARE(surface.count(), shown);

        // A seek while paused shows the new picture and stays paused.
        player->Seek(2000);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(surface.frame().positionMs - 2000) < 100, 5000);
        QCOMPARE(player->GetPlayStatus(), PlayStatusPaused);
        // A seek while paused sets the position to exactly the requested value.
        QCOMPARE(player->GetCurrentPosition(), 2000.0);

        player->Play();
        QCOMPARE(player->GetPlayStatus(), PlayStatusPlaying);
        QTRY_VERIFY_WITH_TIMEOUT(player->GetCurrentPosition() > 2100, 5000);
        QVERIFY(player->GetCurrentPosition() < 4000);

        // Out of range seeks land on the ends.
        player->Seek(-500);
        // A negative request is clamped to the start.
        QCOMPARE(player->GetCurrentPosition(), 0.0);
    }

    // Type 1 asks for BMP and 2 for JPEG; ffprobe names their codecs bmp and mjpeg.
    void snapshotsAreImagesOfTheVideoSize_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("codec");
        QTest::newRow("bmp") << 1 << QStringLiteral("bmp") << QStringLiteral("bmp");
        QTest::newRow("jpg") << 2 << QStringLiteral("jpg") << QStringLiteral("mjpeg");
    }

    void snapshotsAreImagesOfTheVideoSize()
    {
        QFETCH(int, type);
        QFETCH(QString, suffix);
        QFETCH(QString, codec);
        RecordingSurface surface(104);
        CffmpegPlayer* player = openPlayer(m_red);
        QVERIFY(player);
        CffmpegPlayer::setWndID(104);
        player->SetInitSize(100, 100);
        const QString path = m_dir.filePath(QStringLiteral("snap_%1.%2").arg(type).arg(suffix));
        // Before any frame has been shown a snapshot fails with -1.
        QCOMPARE(player->SnapImage(QFile::encodeName(path).constData(), type), -1);   // nothing shown yet
        player->Play();
        QTRY_VERIFY_WITH_TIMEOUT(surface.count() > 0, 10000);
        QCOMPARE(player->SnapImage(QFile::encodeName(path).constData(), type), 0);
        // The name is taken at once, the image follows from the snapshot thread.
        QVERIFY(QFile::exists(path));
        player->playbackSession()->waitForSnapshots();
        const QJsonObject stream = probe(path).value(QStringLiteral("streams")).toArray().at(0).toObject();
        QCOMPARE(stream.value(QStringLiteral("codec_name")).toString(), codec);
        // The image has the video's 320x240, not the 100x100 set by SetInitSize.
        QCOMPARE(stream.value(QStringLiteral("width")).toInt(), 320);
        QCOMPARE(stream.value(QStringLiteral("height")).toInt(), 240);
        // An unknown type and a path whose directory does not exist both return -1.
        QCOMPARE(player->SnapImage(QFile::encodeName(path).constData(), 7), -1);
        QCOMPARE(player->SnapImage(QFile::encodeName(m_dir.filePath(QStringLiteral("no/such/dir.bmp"))).constData(), type), -1);
    }

    void switchingTheWindowMovesTheOutputAndTellsObservers()
    {
        RecordingSurface first(105);
        RecordingSurface second(106);
        CountingObserver observer;
        FFP_AddDestroyObserver(&observer);
        CffmpegPlayer* player = openPlayer(m_counter);
        QVERIFY(player);
        // FFP_SetWndID returns the id it replaces: 0 here, 105 on the next call.
        QCOMPARE(FFP_SetWndID(105), quint64(0));
        player->Play();
        QTRY_VERIFY_WITH_TIMEOUT(first.count() > 0, 10000);

        // Switching while playing stops playback and notifies the observer once, while getWndID
        // still gives the old 105.
        QCOMPARE(FFP_SetWndID(106), quint64(105));
        QCOMPARE(CffmpegPlayer::getWndID(), quint64(106));
        QCOMPARE(observer.calls, 1);
        QCOMPARE(observer.windowWhenTold, quint64(105));
        QCOMPARE(player->GetPlayStatus(), PlayStatusStopped);
        const int firstCount = first.count();

        player->Play();
        QTRY_VERIFY_WITH_TIMEOUT(second.count() > 2, 10000);
        // After the switch frames go only to the new surface; the old count stays unchanged.
        QCOMPARE(first.count(), firstCount);
        QVERIFY(FFP_TestAndRefresh(105));   // the old window still redraws its last picture

        // Switching while stopped discards nothing.
        player->Stop();
        // Changing the window after Stop notifies nobody, so calls stays at 1.
        CffmpegPlayer::setWndID(105);
        QCOMPARE(observer.calls, 1);
        FFP_RemoveDestroyObserver(&observer);
        player->Play();
        // Once removed, the observer is not told even of a switch made while playing.
        CffmpegPlayer::setWndID(0);
        QCOMPARE(observer.calls, 1);
    }

    void clockWaitsForTheFirstSound()
    {
        // A starting sound device: the pictures' clock stands still until
        // the first sound is heard, and goes on from the sound's position.
        AvClock clock;
        clock.setPosition(0);
        // The clock is told sound should start within 5000 ms; until syncToAudio it stays at 0
        // even though it is unpaused.
        clock.expectAudio(5000);
        clock.setPaused(false);
        QTest::qWait(60);
        QCOMPARE(clock.position(), 0.0);
        clock.syncToAudio(20);
        QTest::qWait(60);
        // From the reported 20 ms plus about 60 ms of running; the upper bound only catches a
        // clock that jumped.
        QVERIFY2(clock.position() >= 75 && clock.position() < 1000, qPrintable(QString::number(clock.position())));

        // A device that never plays: the clock goes on by itself after the
        // wait, from where it stood.
        QElapsedTimer waited;
        waited.start();
        clock.setPosition(0);
        // setPaused(false) from above still holds. After the 50 ms wait with no sound the clock
        // runs by itself, so after 150 ms it reads at least 90 and at most the elapsed time less
        // 45, as the wait itself was not counted.
        clock.expectAudio(50);
        QTest::qWait(150);
        const double position = clock.position();
        QVERIFY2(position >= 90 && position <= double(waited.elapsed()) - 45,
                 qPrintable(QStringLiteral("%1 after %2 ms").arg(position).arg(waited.elapsed())));
    }

    void clockKeepsToTheAverageOfWobblingReports()
    {
        AvClock clock;
        clock.setPosition(1000);
        clock.setPaused(false);
        clock.syncToAudio(1000); // the first sound sets the clock
        // Reports that step 30 ms either side of the steady pace, as a sound
        // server's do, move the clock only a little each time.
        for (int i = 0; i < 20; ++i) {
            const double before = clock.position();
            // Alternating reports 30 ms under and over the clock's own position; each moves the
            // clock by less than 5 ms.
            clock.syncToAudio(before + (i % 2 ? 30 : -30));
            QVERIFY2(qAbs(clock.position() - before) < 5, qPrintable(QString::number(clock.position() - before)));
        }
        // A real gap (sound lost in an underrun) is followed halfway at once,
        // a large one outright.
        double before = clock.position();
        clock.syncToAudio(before + 120);
        // A 120 ms gap moves the clock by half, 60 ms, in one step.
        QVERIFY2(qAbs(clock.position() - before - 60) < 5, qPrintable(QString::number(clock.position() - before)));
        before = clock.position();
        clock.syncToAudio(before + 500);
        // A 500 ms gap is taken in full.
        QVERIFY2(qAbs(clock.position() - before - 500) < 5, qPrintable(QString::number(clock.position() - before)));
        const AvClock::AudioSyncFigures figures = clock.audioSyncFigures();
        // 20 wobbling reports plus the 120 ms one make 21.
        QCOMPARE(figures.checks, 21); // the first and the outright jump are not counted
        // Only the 120 ms report was more than 40 ms off, and it is also the worst figure.
        QCOMPARE(figures.over40, 1);
        QVERIFY(figures.worstMs >= 119 && figures.worstMs < 125);
    }

    void noCallFailsWithoutFileOrPictureOrWhenTheFileVanished()
    {
        CffmpegPlayer* player = FFP_GetPlayer();
        // Calls nearly every setter with bad or odd input: a start after the end, missing subtitle
        // and watermark files, silencing twice. Results are ignored; each stage checks only the
        // status, position and files afterwards.
        const auto everyCall = [player](const QString& snapPath) {
            player->SetInitSize(640, 480);
            player->SetStartEndPos(500, 400);
            player->Seek(1000);
            player->SetVolume(64);
            player->SetSilent();
            player->SetSilent();
            player->SetLightness(30);
            player->SetSubtitleFilter(0, "/no/such.srt", "/tmp/", 1, "Sans", 20, 0, 0, 0, 0, 0);
            player->SetImageWaterMarkFilter(0, "/no/such.png", 10, 10, 0, 0);
            player->AddTransposeFilter(0);
            player->AddHorizontalFlipFilter(0);
            int x, y, w, h;
            player->GetShowRect(x, y, w, h);
            player->SnapImage(QFile::encodeName(snapPath).constData(), 2);
            player->Pause();
            player->Play();
            player->GetCurrentPosition();
        };

        // Nothing open.
        player->CloseFile();
        // With no file open Play fails with -1.
        QCOMPARE(player->Play(), -1);
        everyCall(m_dir.filePath(QStringLiteral("none.jpg")));
        QCOMPARE(player->GetPlayStatus(), PlayStatusStopped);
        QCOMPARE(player->GetCurrentPosition(), 0.0);
        // No snapshot file is made when there is no picture.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.jpg"))));

        // Sound only: plays to its end on the clock, shows no picture.
        RecordingSurface surface(107);
        CffmpegPlayer::setWndID(107);
        // A file with sound only still opens, and with no section it plays to its end on the
        // clock.
        QVERIFY(openPlayer(m_tone));
        player->SetStartEndPos(-1, -1);
        player->Play();
        QCOMPARE(player->GetPlayStatus(), PlayStatusPlaying);
        everyCall(m_dir.filePath(QStringLiteral("tone.jpg")));
        QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayStatus(), PlayStatusStopped, 10000);
        // Nothing reaches the surface and the show rectangle stays the whole 640x480 set in
        // everyCall.
        QCOMPARE(surface.count(), 0);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("tone.jpg"))));
        int x, y, w, h;
        player->GetShowRect(x, y, w, h);
        QCOMPARE(QRect(x, y, w, h), QRect(0, 0, 640, 480));

        // The file disappears between opening and playing.
        const QString gone = m_dir.filePath(QStringLiteral("gone.mp4"));
        QVERIFY(QFile::copy(m_red, gone));
        QVERIFY(openPlayer(gone));
        // The file is removed after opening, so Play must run against a file that is no longer
        // there and still end stopped within 10 s.
        QVERIFY(QFile::remove(gone));
        player->SetStartEndPos(-1, -1);
        player->Play();
        everyCall(m_dir.filePath(QStringLiteral("gone.jpg")));
        QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayStatus(), PlayStatusStopped, 10000);
        player->Stop();
        player->CloseFile();
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestPlayback)
#include "tst_playback.moc"
