/*
 * Tests the job list's data layer: the shared VideoInfoManager that holds the entries, the
 * VideoListModel view onto it, the loading dialog and folder commands, the probe results in
 * VideoInfo and FileSummary, and the JobListStore that saves and restores the list. initTestCase
 * builds one video clip, one audio clip and one broken file in a temporary folder. fileFor copies
 * these clips under names such as v0.mp4 or a1.mp3, so a row's tag tells both its kind and its
 * number. init empties the shared manager before every test function and data row, which keeps row
 * numbers predictable. Signal order is checked by comparing a SignalLog's recorded lines with
 * expected strings.
 */
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/joblist/joblistfixture.h"

#include "config/videouserconfig.h"
#include "engine/codecnames.h"
#include "engine/fileinfo.h"
#include "joblist/filesummary.h"
#include "joblist/jobliststore.h"
#include "joblist/loadvideofilesprogressdialog.h"
#include "joblist/thumbnailmaker.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistcommands.h"
#include "joblist/videolistmodel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>


namespace {

// Builds a ConvertState from its kind, percent and detail, so the setConvertState calls in
// listSurvivesRestart fit on one line; every other field keeps the value of a default-constructed
// ConvertState.
ConvertState stateOf(ConvertState::Kind kind, int percent, const QString& detail)
{
    ConvertState state;
    state.kind = kind;
    state.percent = percent;
    state.detail = detail;
    return state;
}

} // namespace

// Qt Test runs these private slots in declaration order, and each slot ending in _data supplies
// rows that the slot of the same name reads with QFETCH.
class TestJobModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test, and creates the shared fixture files in m_dir.
    void initTestCase();
    // Runs before every test function and before every data row of a data-driven test.
    void init();

    void insertSignals_data();
    void insertSignals();
    void changeSignals_data();
    void changeSignals();
    void indexMapping();
    void badRowsGiveEmptyValues();
    void probeResults();
    void sections_data();
    void sections();
    void displayNameAndDeepCopy();
    void editedEntriesAreMarked();
    void brokenFileAmongGoodOnes();
    void supportedFiles_data();
    void supportedFiles();
    void openFileFilter();
    void folderLoading();
    void nothingLoadedChangesNothing();
    void recentFilesNewestFirst();
    void addWhileLoadingWaitsItsTurn();
    void fileInformationText();
    void loadsTwoHundredFiles();
    void listSurvivesRestart();
    void bigListComesBackWhileTheWindowAnswers();
    void tracksAndTheirChoiceSurviveRestart();
    void refusedListIsSetAside_data();
    void refusedListIsSetAside();

private:
    // A copy of the video or audio fixture named after its kind and number
    // ("v0.mp4", "a1.mp3"), made once.
    QString fileFor(QChar kind, int number);
    // Appends one file per character of pattern ('v' for video, anything else for audio) in a
    // single addFiles call, numbering the files from the current row count; after "va", the
    // pattern "av" adds a2.mp3 and v3.mp4.
    void load(const QString& pattern);
    // Returns every row's tag in row order, computed from the row's file name rather than its
    // display name, so renaming a row leaves its tag unchanged.
    QStringList tags() const;

    // Holds every fixture and copy made by this test object; QTemporaryDir deletes it when the
    // object is destroyed.
    QTemporaryDir m_dir;
    // Path of the 320x240 H.264 clip that every copy made by fileFor('v', n) comes from.
    QString m_video;
    QString m_audio;
    // Path of a file that has the .mp4 ending but no valid media content; it is used where loading
    // must fail for one file only.
    QString m_broken;
};

void TestJobModel::initTestCase()
{
    // If the temporary folder cannot be made, every later path is meaningless, so the whole test
    // case stops here.
    QVERIFY(m_dir.isValid());
    MediaFixtures::ClipSpec video;
    // probeResults, indexMapping and fileInformationText all rely on this frame size, and
    // fileInformationText expects the frame rate to be shown as 29.
    video.videoSource = QStringLiteral("testsrc2=size=320x240:rate=30000/1001");
    m_video = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("video.mp4"), video);
    QVERIFY(!m_video.isEmpty());
    MediaFixtures::ClipSpec audio;
    // Without a video stream the clip is treated as audio only, which isAudioOnly checks in
    // probeResults.
    audio.video = false;
    m_audio = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("audio.mp3"), audio);
    QVERIFY(!m_audio.isEmpty());
    // The broken file is 4096 bytes of 'x'; QFile's destructor closes and flushes it when the
    // function returns.
    m_broken = m_dir.filePath(QStringLiteral("broken.mp4"));
    QFile broken(m_broken);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
}

void TestJobModel::init()
{
    // Tests share one singleton, and load() numbers new files from count(), so leftover rows would
    // change both the names and the expected indices.
    VideoInfoManager::instance()->clear();
}

QString TestJobModel::fileFor(QChar kind, int number)
{
    // Any kind other than 'v' gives an audio copy with the .mp3 ending.
    const bool isVideo = kind == QLatin1Char('v');
    const QString path =
        m_dir.filePath(QStringLiteral("%1%2.%3").arg(kind).arg(number).arg(isVideo ? "mp4" : "mp3"));
    // An existing copy is reused, so a second call with the same kind and number returns the same
    // file; the copy's success is not checked here.
    if (!QFile::exists(path))
        QFile::copy(isVideo ? m_video : m_audio, path);
    return path;
}

void TestJobModel::load(const QString& pattern)
{
    // Numbering starts at the current count, so, in a list built only through load, row r holds
    // the file numbered r.
    const int first = VideoInfoManager::instance()->count();
    QStringList paths;
    for (int i = 0; i < pattern.size(); ++i)
        paths.append(fileFor(pattern.at(i), first + i));
    VideoInfoManager::instance()->addFiles(paths);
}

QStringList TestJobModel::tags() const
{
    QStringList result;
    for (int row = 0; row < VideoInfoManager::instance()->count(); ++row)
        result.append(SignalLog::tag(VideoBasicInfo(VideoInfoManager::instance()->fileNameAt(row))));
    return result;
}

// In each row, initial is loaded before the log starts, added is loaded while it records, and
// expected is the exact sequence of recorded lines.
void TestJobModel::insertSignals_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("expected");

    // Trace: "va" fills rows 0–1 and "vav" adds rows 2–4 in a single call, giving one
    // videoInserted(2,4); the only earlier video holds video index 0, so the new videos at rows 2
    // and 4 become video indices 1–2, and the video count becomes 3.
    QTest::newRow("video, audio, video after video and audio")
        << "va"
        << "vav"
        << QStringList{"videoInserted(2,4)", "videoCountChanged(5)", "videoFileInserted(1,2)",
                       "videoFileCountChanged(3)"};
    // An audio-only file changes only the whole-list signals; the video-only list emits nothing.
    QTest::newRow("audio only gives no videoFile signal")
        << ""
        << "a" << QStringList{"videoInserted(0,0)", "videoCountChanged(1)"};
    QTest::newRow("first video") << ""
                                 << "v"
                                 << QStringList{"videoInserted(0,0)", "videoCountChanged(1)",
                                                "videoFileInserted(0,0)", "videoFileCountChanged(1)"};
    // Rows 2–3 are added, but row 3 is the first video in the list, so it takes video index 0.
    QTest::newRow("video after two audio entries")
        << "aa"
        << "av"
        << QStringList{"videoInserted(2,3)", "videoCountChanged(4)", "videoFileInserted(0,0)",
                       "videoFileCountChanged(1)"};
}

// Compares the manager's signals for a second batch of files against the expected lines, then
// checks the final row count.
void TestJobModel::insertSignals()
{
    QFETCH(QString, initial);
    QFETCH(QString, added);
    QFETCH(QStringList, expected);
    load(initial);
    // The log starts after the initial load, so only the signals of the added batch are recorded.
    SignalLog log(VideoInfoManager::instance());
    load(added);
    QCOMPARE(log.lines, expected);
    QCOMPARE(VideoInfoManager::instance()->count(), initial.size() + added.size());
}

// Each row gives an operation as a verb followed by row numbers, plus the tags expected to remain,
// joined by spaces.
void TestJobModel::changeSignals_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("remaining");

    // Rows are removed from the bottom up, so removing row 3 first keeps row 1's index valid. Each
    // removal logs the index, the tag and the new count, first for the whole list and then for the
    // video-only list.
    QTest::newRow("remove rows 1 and 3 of five videos, bottom first")
        << "vvvvv"
        << "remove 1 3"
        << QStringList{"videoRemoved(3)",     "videoRemoved(v3)",     "videoCountChanged(4)",
                       "videoFileRemoved(3)", "videoFileRemoved(v3)", "videoFileCountChanged(4)",
                       "videoRemoved(1)",     "videoRemoved(v1)",     "videoCountChanged(3)",
                       "videoFileRemoved(1)", "videoFileRemoved(v1)", "videoFileCountChanged(3)"}
        << "v0 v2 v4";
    // Removing an audio row only touches the whole-list signals, even though the video rows after
    // it move up.
    QTest::newRow("removing audio entries says nothing of video entries")
        << "vavav"
        << "remove 3 1" << QStringList{"videoRemoved(3)", "videoRemoved(a3)", "videoCountChanged(4)",
                                       "videoRemoved(1)", "videoRemoved(a1)", "videoCountChanged(3)"}
        << "v0 v2 v4";
    // The video at row 1 is video index 0 because the row above it is audio, so the two lists
    // report different indices for the same removal.
    QTest::newRow("video after audio is removed by its video index")
        << "av"
        << "remove 1"
        << QStringList{"videoRemoved(1)",     "videoRemoved(v1)",     "videoCountChanged(1)",
                       "videoFileRemoved(0)", "videoFileRemoved(v1)", "videoFileCountChanged(0)"}
        << "a0";
    // A repeated row number removes one row only.
    QTest::newRow("a row named twice is removed once")
        << "vav"
        << "remove 1 1" << QStringList{"videoRemoved(1)", "videoRemoved(a1)", "videoCountChanged(2)"}
        << "v0 v2";
    // clear removes rows from the last one upwards; the audio row at the bottom comes first and
    // has no video-only signals.
    QTest::newRow("clear goes from the last row up")
        << "va"
        << "clear" << QStringList{"videoRemoved(1)",     "videoRemoved(a1)",     "videoCountChanged(1)",
                                  "videoRemoved(0)",     "videoRemoved(v0)",     "videoCountChanged(0)",
                                  "videoFileRemoved(0)", "videoFileRemoved(v0)", "videoFileCountChanged(0)"}
        << "";
    // With three rows, row 3 is out of range: no signal is emitted and nothing changes.
    QTest::newRow("remove a bad row") << "vav"
                                      << "remove 3" << QStringList{} << "v0 a1 v2";
    // Moving the first row up, or the last row down, leaves the list unchanged and silent.
    QTest::newRow("move the first row up") << "vav"
                                           << "moveUp 0" << QStringList{} << "v0 a1 v2";
    QTest::newRow("move the last row down") << "vav"
                                            << "moveDown 2" << QStringList{} << "v0 a1 v2";
    // The swap updates both rows. v0 stays the first video, so its video index does not change and
    // the video-only list emits nothing.
    QTest::newRow("move up") << "vav"
                             << "moveUp 1" << QStringList{"videoUpdated(0)", "videoUpdated(1)"} << "a1 v0 v2";
    QTest::newRow("move down") << "vav"
                               << "moveDown 0" << QStringList{"videoUpdated(1)", "videoUpdated(0)"}
                               << "a1 v0 v2";
    // The copy is appended at the end (row 3) rather than placed after its source, and it becomes
    // video index 2.
    QTest::newRow("duplicate a video") << "vav"
                                       << "duplicate 2"
                                       << QStringList{"videoInserted(3,3)", "videoCountChanged(4)",
                                                      "videoFileInserted(2,2)", "videoFileCountChanged(3)"}
                                       << "v0 a1 v2 v2";
    QTest::newRow("duplicate an audio entry")
        << "vav"
        << "duplicate 1" << QStringList{"videoInserted(3,3)", "videoCountChanged(4)"} << "v0 a1 v2 a1";
    // A negative row is ignored, the same way an out-of-range row is.
    QTest::newRow("duplicate a bad row") << "vav"
                                         << "duplicate -1" << QStringList{} << "v0 a1 v2";
    // Row 2 is video index 1, so the rename reports both indices; the tags stay the same because
    // they come from the file name.
    QTest::newRow("rename a video") << "vav"
                                    << "rename 2" << QStringList{"videoUpdated(2)", "videoFileUpdated(1)"}
                                    << "v0 a1 v2";
    QTest::newRow("rename an audio entry") << "vav"
                                           << "rename 1" << QStringList{"videoUpdated(1)"} << "v0 a1 v2";
}

// Parses the operation, runs it against the manager while the log records, then checks both the
// signals and the remaining tags.
void TestJobModel::changeSignals()
{
    QFETCH(QString, initial);
    QFETCH(QString, operation);
    QFETCH(QStringList, expected);
    QFETCH(QString, remaining);

    load(initial);
    VideoInfoManager* manager = VideoInfoManager::instance();
    SignalLog log(manager);
    // The first word is the verb and the rest are row numbers; "clear" is the only verb given
    // without rows.
    QStringList words = operation.split(QLatin1Char(' '));
    const QString verb = words.takeFirst();
    QList<int> rows;
    for (const QString& word : words)
        rows.append(word.toInt());
    if (verb == QLatin1String("remove"))
        manager->removeRows(rows);
    else if (verb == QLatin1String("clear"))
        manager->clear();
    else if (verb == QLatin1String("moveUp"))
        manager->moveUp(rows.first());
    else if (verb == QLatin1String("moveDown"))
        manager->moveDown(rows.first());
    else if (verb == QLatin1String("duplicate"))
        manager->duplicate(rows.first());
    else if (verb == QLatin1String("rename"))
        manager->rename(rows.first(), QStringLiteral("renamed"));
    QCOMPARE(log.lines, expected);
    // The remaining tags confirm the order after a move, the removals, and where a duplicate was
    // placed.
    QCOMPARE(tags().join(QLatin1Char(' ')), remaining);
}

// Checks the mapping, in both directions, between whole-list rows and video-only indices for
// "vav", and the accessors that take a video index.
void TestJobModel::indexMapping()
{
    load(QStringLiteral("vav"));
    const VideoInfoManager* manager = VideoInfoManager::instance();
    QCOMPARE(manager->videoFileCount(), 2);
    QCOMPARE(manager->videoIndexOf(0), 0);
    // An audio row and an out-of-range row both give -1.
    QCOMPARE(manager->videoIndexOf(1), -1);
    QCOMPARE(manager->videoIndexOf(2), 1);
    QCOMPARE(manager->videoIndexOf(3), -1);
    QCOMPARE(manager->rowOfVideo(0), 0);
    // Video index 1 is row 2, because the audio row at row 1 is skipped.
    QCOMPARE(manager->rowOfVideo(1), 2);
    QCOMPARE(manager->rowOfVideo(2), -1);
    QCOMPARE(manager->rowOfVideo(-1), -1);

    VideoBasicInfo head;
    QVERIFY(manager->videoHeadAt(1, head));
    QCOMPARE(SignalLog::tag(head), QStringLiteral("v2"));
    // The video accessors return the same objects as the row accessors at the mapped row, not
    // copies.
    QCOMPARE(manager->videoEntryAt(1), manager->entryAt(2));
    QCOMPARE(manager->videoThumbnailAt(1), manager->thumbnailAt(2));
    FileSummary summary;
    QVERIFY(manager->videoSummaryAt(0, summary));
    QCOMPARE(summary.width, 320);
    // Video index 2 does not exist in a list with two videos.
    QVERIFY(!manager->videoSummaryAt(2, summary));
}

// For rows on both sides of a one-row list, every accessor gives null, an empty string, zero or
// false.
void TestJobModel::badRowsGiveEmptyValues()
{
    load(QStringLiteral("v"));
    const VideoInfoManager* manager = VideoInfoManager::instance();
    // The head starts with distinctive values so the final comparison can show that a failed
    // headAt leaves it untouched.
    VideoBasicInfo head(QStringLiteral("unchanged"), 7, 8);
    FileSummary summary;
    for (int row : {-1, 1}) {
        QCOMPARE(manager->entryAt(row), nullptr);
        QVERIFY(!manager->headAt(row, head));
        QCOMPARE(manager->fileNameAt(row), QString());
        QCOMPARE(manager->nameAt(row), QString());
        QCOMPARE(manager->thumbnailAt(row), nullptr);
        QCOMPARE(manager->msStartAt(row), 0);
        QCOMPARE(manager->msEndAt(row), 0);
        QVERIFY(!manager->summaryAt(row, summary));
    }
    QCOMPARE(head, VideoBasicInfo(QStringLiteral("unchanged"), 7, 8));
}

// Probes the fixture files directly through VideoInfo and checks when and how thumbnails are made.
void TestJobModel::probeResults()
{
    VideoInfo video{VideoBasicInfo(m_video)};
    QVERIFY(video.isValid());
    QVERIFY(!video.isAudioOnly());
    QCOMPARE(video.width(), 320);
    QCOMPARE(video.height(), 240);
    QCOMPARE(video.msStart, 0);
    // The measured end must fall within 100 ms of 2000 ms; the message prints the real value when
    // it does not.
    QVERIFY2(qAbs(video.msEnd - 2000) <= 100, qPrintable(QString::number(video.msEnd)));
    // msEnd is the probed duration, cast to a 32-bit millisecond count.
    QCOMPARE(video.msEnd, qint32(video.fileInfo()->duration));
    // The picture is not made by the probe but when the listed row is asked for it.
    QVERIFY(video.thumbnail().isNull() && video.needsThumbnail());
    VideoInfoManager* manager = VideoInfoManager::instance();
    manager->addFile(m_video);
    // QTRY_VERIFY keeps the event loop running for up to five seconds, because the picture is made
    // asynchronously after thumbnailAt is first called.
    QTRY_VERIFY(!manager->thumbnailAt(0)->isNull());
    QVERIFY(manager->thumbnailAt(0)->width() > 0 && manager->thumbnailAt(0)->width() <= ThumbnailMaker::Width);

    VideoInfo audio{VideoBasicInfo(m_audio)};
    QVERIFY(audio.isValid());
    QVERIFY(audio.isAudioOnly());
    // A plain audio file gets the built-in audio icon right away, with no thumbnail to wait for.
    QVERIFY(!audio.thumbnail().isNull());
    QCOMPARE(audio.thumbnail().toImage(), QPixmap(QStringLiteral(":/images/icon_audio.png")).toImage());

    // A song with cover art shows the cover, whole, in the list's 4:3 box.
    const QString song = m_dir.filePath(QStringLiteral("song.mp3"));
    // ffmpeg builds a one-second mp3 with a single 300x300 magenta frame attached as its cover
    // picture.
    QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"),
                             {"-y", "-v", "error", "-f", "lavfi", "-i", "sine=d=1", "-f", "lavfi", "-i",
                              "color=c=magenta:size=300x300:duration=1", "-map", "0", "-map", "1", "-frames:v", "1",
                              "-c:v", "mjpeg", "-c:a", "libmp3lame", "-disposition:v", "attached_pic", song}));
    VideoInfo withCover{VideoBasicInfo(song)};
    // An audio file with a cover needs a thumbnail made, just like a video, unlike the plain audio
    // file above.
    QVERIFY(withCover.isAudioOnly() && withCover.needsThumbnail());
    manager->addFile(song);
    QTRY_VERIFY(!manager->thumbnailAt(1)->isNull());
    const QImage cover = manager->thumbnailAt(1)->toImage();
    // The square cover is scaled to fit the box's height, Width*3/4, so its whole width also fits,
    // and the result is square.
    QCOMPARE(cover.size(), QSize(ThumbnailMaker::Width * 3 / 4, ThumbnailMaker::Width * 3 / 4));
    const QColor middle = cover.pixelColor(cover.width() / 2, cover.height() / 2);
    // The tolerances allow for JPEG colour loss while still telling magenta apart from black or
    // grey.
    QVERIFY2(middle.red() > 200 && middle.green() < 60 && middle.blue() > 200, qPrintable(middle.name()));

    // A missing file and a folder are both invalid; the missing file also has no fileInfo.
    VideoInfo missing{VideoBasicInfo(m_dir.filePath(QStringLiteral("missing.mp4")))};
    QVERIFY(!missing.isValid());
    QCOMPARE(missing.fileInfo(), nullptr);
    VideoInfo folder{VideoBasicInfo(m_dir.path())};
    QVERIFY(!folder.isValid());
}

// Each row adds the video with start and end times in milliseconds and states whether the entry is
// accepted, plus its start, display name and output base name.
void TestJobModel::sections_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("outputBase"); // empty: the source's name

    // The display name shows the section as minutes:seconds.tenths; the output base name replaces
    // each ':' with '.' so it can be used as a file name.
    QTest::newRow("section inside the file") << 500 << 1500 << true << 500 << "video [00:00.5–00:01.5]"
                                             << "video [00.00.5–00.01.5]";
    // An end beyond the file's roughly two-second length is rejected with one message, and no row
    // is added.
    QTest::newRow("section ending after the file") << 500 << 60000 << false << 500 << ""
                                                   << "";
    // A start of -1 is read as 0. The section here falls on whole seconds, and its name has no
    // tenths.
    QTest::newRow("unset start becomes 0") << -1 << 1000 << true << 0 << "video [00:00–00:01]"
                                           << "video [00.00–00.01]";
    // An end of -1 means the whole file; the name is just the file name and the output base name
    // is empty.
    QTest::newRow("the whole file") << 0 << -1 << true << 0 << "video.mp4"
                                    << "";
}

// Adds a single sectioned entry and checks whether it was accepted and, if so, its times and
// names.
void TestJobModel::sections()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, valid);
    QFETCH(int, expectedStart);

    // messages.requests collects the messages raised while the entry is added; a rejected section
    // must raise exactly one.
    MessageRecorder messages;
    VideoInfoManager* manager = VideoInfoManager::instance();
    manager->addEntries({VideoBasicInfo(m_video, start, end)});
    QCOMPARE(manager->count(), valid ? 1 : 0);
    QCOMPARE(messages.requests.size(), valid ? 0 : 1);
    if (valid) {
        QFETCH(QString, name);
        QFETCH(QString, outputBase);
        QCOMPARE(manager->msStartAt(0), expectedStart);
        // With an end of -1 the end comes from the file, so there is no fixed value to compare.
        if (end >= 0)
            QCOMPARE(manager->msEndAt(0), end);
        QCOMPARE(manager->nameAt(0), name);
        QCOMPARE(manager->entryAt(0)->outputBaseName(), outputBase);
    }
}

// Checks how display names are derived, and that duplicating an entry copies its edits and file
// information rather than sharing them.
void TestJobModel::displayNameAndDeepCopy()
{
    // The name is everything after the last '/', so the inner dots and the ending are kept.
    QCOMPARE(VideoInfo(VideoBasicInfo(QStringLiteral("/media/clip.final.mp4"))).name(), QStringLiteral("clip.final.mp4"));
    // A backslash is an ordinary character in a file name here.
    QCOMPARE(VideoInfo(VideoBasicInfo(QStringLiteral("/media/a\\b.mp4"))).name(), QStringLiteral("a\\b.mp4"));
    QCOMPARE(VideoInfo(VideoBasicInfo(QStringLiteral("noFolder"))).name(), QStringLiteral("noFolder"));
    // Sections past the hour; a renamed section's file takes the new name.
    VideoInfo late(VideoBasicInfo(QStringLiteral("/media/film.mkv"), 3723000, 3725000));
    QCOMPARE(late.name(), QStringLiteral("film [1:02:03–1:02:05]"));
    late.setName(QStringLiteral("ending: part 2.mkv"));
    // The output base name drops the ".mkv" ending and turns ':' into '.'.
    QCOMPARE(late.outputBaseName(), QStringLiteral("ending. part 2"));

    const QString path = m_dir.filePath(QStringLiteral("clip.final.mp4"));
    // Either a fresh copy or one that already exists is accepted.
    QVERIFY(QFile::copy(m_video, path) || QFile::exists(path));
    VideoInfoManager* manager = VideoInfoManager::instance();
    manager->addFile(path);
    QCOMPARE(manager->nameAt(0), QStringLiteral("clip.final.mp4"));
    manager->rename(0, QStringLiteral("holiday"));
    // The edit is made before duplicate, so the copy must carry it over.
    manager->entryAt(0)->editInfo.effect.brightness = 40;
    manager->duplicate(0);
    QCOMPARE(manager->nameAt(1), QStringLiteral("holiday"));
    QCOMPARE(manager->fileNameAt(1), path);

    VideoInfo* copy = manager->entryAt(1);
    QCOMPARE(copy->editInfo.effect.brightness, 40);
    // Different fileInfo pointers show that the duplicate owns its own copy of the probe result.
    QVERIFY(copy->fileInfo() != manager->entryAt(0)->fileInfo());
    QCOMPARE(copy->fileInfo()->width, 320);
    copy->editInfo.effect.brightness = -10;
    // Changing the copy's edit and name must leave the original's brightness and name as they
    // were.
    manager->rename(1, QString());
    QCOMPARE(manager->entryAt(0)->editInfo.effect.brightness, 40);
    QCOMPARE(manager->nameAt(0), QStringLiteral("holiday"));

    const QList<VideoInfo> entries = manager->entries();
    QCOMPARE(entries.size(), 2);
    // entries() returns value copies whose fileInfo is distinct from the live entry's.
    QVERIFY(entries.at(0).fileInfo() != manager->entryAt(0)->fileInfo());
}

// Checks that the model marks edited rows with an icon and lists their edits in the tooltip, and
// leaves unedited rows plain.
void TestJobModel::editedEntriesAreMarked()
{
    load(QStringLiteral("vv"));
    VideoInfoManager* manager = VideoInfoManager::instance();
    VideoEditInfo& edit = manager->entryAt(1)->editInfo;
    // The fields in order are an unnamed first field, left, top, width, height, keepRatio and
    // changed (listSurvivesRestart reads them back in that order), so the tooltip reads 160×120
    // from (10, 20).
    edit.crop = {0, 10, 20, 160, 120, true, true};
    edit.effect.brightness = 40;
    edit.effect.effectOption = 3;
    edit.effect.changed = true;
    // Switched on and back: nothing is applied, nothing is shown.
    manager->entryAt(0)->editInfo.mirrorChanged = true;
    VideoListModel model;
    const auto name = [&model](int row, int role) {
        return model.data(model.index(row, VideoListModel::NameColumn), role);
    };
    // An unedited row has no icon, and its tooltip is only the file name.
    QVERIFY(name(0, Qt::DecorationRole).isNull());
    QCOMPARE(name(0, Qt::ToolTipRole).toString(), QStringLiteral("v0.mp4"));
    QVERIFY(!name(1, Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(name(1, Qt::ToolTipRole).toString(),
             QStringLiteral("v1.mp4\n\nEdited:\nCrop: 160×120 from (10, 20)\nEffects: brightness +40, blur"));
}

// A broken file in the middle of a batch is reported once, and the good files on both sides of it
// still load, first through the dialog and then through the manager.
void TestJobModel::brokenFileAmongGoodOnes()
{
    MessageRecorder messages;
    LoadVideoFilesProgressDialog dialog;
    const QString second = fileFor(QLatin1Char('v'), 1);
    QList<VideoBasicInfo> heads{VideoBasicInfo(m_video), VideoBasicInfo(m_broken), VideoBasicInfo(second)};
    // exec still returns 1 even though one file failed.
    QCOMPARE(dialog.exec(heads), 1);

    QCOMPARE(dialog.loaded().size(), size_t(2));
    QCOMPARE(dialog.loaded().at(0)->filename, m_video);
    QCOMPARE(dialog.loaded().at(1)->filename, second);
    QCOMPARE(messages.requests.size(), 1);
    QCOMPARE(messages.requests.first().title, QStringLiteral("Error"));
    QCOMPARE(messages.requests.first().text, m_broken + QStringLiteral(" is not a valid multi-media file."));
    // The progress bar reaches 100 and the tip shows the last file loaded, even though a file
    // failed partway through.
    QCOMPARE(dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(), 100);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("loadTip"))->text(),
             QStringLiteral("loaded file:") + second);

    messages.requests.clear();
    VideoInfoManager::instance()->addFiles({m_video, m_broken, second});
    // m_video's tag is "video", and the broken file leaves no row, so only the two good files are
    // listed.
    QCOMPARE(tags(), (QStringList{"video", "v1"}));
    QCOMPARE(messages.requests.size(), 1);
}

void TestJobModel::supportedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("supported");
    // Support is decided by the file's ending: ".h.264" is a known ending, while a bare ".264" is
    // not.
    QTest::newRow("raw h.264") << "/m/x.h.264" << true;
    QTest::newRow("bare .264") << "/m/x.264" << false;
    // The ending is matched without regard to case.
    QTest::newRow("upper-case ending") << "/m/A.MP4" << true;
    QTest::newRow("Tivo in lower case") << "/m/show.tivo" << true;
    QTest::newRow("dvr-ms") << "/m/rec.dvr-ms" << true;
    QTest::newRow("text file") << "/m/c.txt" << false;
    // An empty path gives false rather than matching anything.
    QTest::newRow("empty path from a non-local URL") << "" << false;
    // A name that is nothing but an ending still counts as supported.
    QTest::newRow("extension alone") << ".ogg" << true;
    // A known ending that appears at the start of the name does not count; only the final ending
    // is checked.
    QTest::newRow("ending inside the name") << "/m/mp4.file" << false;
}

void TestJobModel::supportedFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, supported);
    QCOMPARE(LoadVideoFilesProgressDialog::isSupportedFile(path), supported);
}

// Checks the list of supported endings and the open-file filter string built from it.
void TestJobModel::openFileFilter()
{
    const QStringList extensions = LoadVideoFilesProgressDialog::supportedExtensions();
    // The 59 entries include ".m4v" twice, so the count includes that duplicate.
    QCOMPARE(extensions.size(), 59);
    QCOMPARE(extensions.count(QStringLiteral(".m4v")), 2);
    QCOMPARE(extensions.first(), QStringLiteral(".m4v"));
    QCOMPARE(extensions.last(), QStringLiteral(".ogg"));

    const QStringList groups = LoadVideoFilesProgressDialog::openFileFilter().split(QStringLiteral(";;"));
    // The filter is split on ";;" into 38 groups: first "All Supported Formats", which holds every
    // pattern, then one group per format.
    QCOMPARE(groups.size(), 38);
    QVERIFY(groups.first().startsWith(QStringLiteral("All Supported Formats(*.m4v *.4ma *.m4b ")));
    QVERIFY(groups.first().endsWith(QStringLiteral(" *.flac *.au *.ogg *.webm)")));
    QCOMPARE(groups.first().count(QStringLiteral("*.")), 59);
    QCOMPARE(groups.at(1), QStringLiteral("Apple Video files(*.m4v)"));
    QCOMPARE(groups.at(3), QStringLiteral("Audible Audio(*.aa)"));
    QCOMPARE(groups.at(8), QStringLiteral("High-definition files(*.mts *.ts *.m2ts *.tp *.trp)"));
    QVERIFY(groups.contains(QStringLiteral("Raw h.264 Video Files(*.h.264)")));
    QCOMPARE(groups.last(), QStringLiteral("WEBM Files(*.webm)"));
    // ".au" and ".ogg" appear only in the first group. ".au" is matched only as a group's last
    // pattern, so longer endings that start with "au" do not match.
    for (int i = 1; i < groups.size(); ++i)
        QVERIFY2(!groups.at(i).contains(QStringLiteral("*.au)")) &&
                     !groups.at(i).contains(QStringLiteral("*.ogg")),
                 qPrintable(groups.at(i)));
}

// Checks how a folder's files are listed and which of them are added to the job list.
void TestJobModel::folderLoading()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(m_video, folder.filePath(QStringLiteral("B.avi"))));
    QVERIFY(QFile::copy(m_video, folder.filePath(QStringLiteral("a.MP4"))));
    QFile text(folder.filePath(QStringLiteral("c.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::copy(m_video, folder.filePath(QStringLiteral("sub/0.mp4"))));
    QVERIFY(QFile::copy(m_video, folder.filePath(QStringLiteral(".hidden.mp4"))));

    // Only the top-level regular files are listed, in case-insensitive name order; the subfolder
    // and the dot-file are skipped, and the unsupported text file is still listed.
    QCOMPARE(VideoListCommands::folderFiles(folder.path()),
             (QStringList{folder.filePath("a.MP4"), folder.filePath("B.avi"), folder.filePath("c.txt")}));

    MessageRecorder messages;
    // Adding the folder keeps only the supported files, skips c.txt without a message, and
    // remembers the folder as the last one opened.
    VideoListCommands::addFolderFiles(folder.path());
    QCOMPARE(tags(), (QStringList{"a", "B"}));
    QVERIFY(messages.requests.isEmpty());
    QCOMPARE(VideoUserConfig::instance()->lastOpenDirectory(), QDir(folder.path()).absolutePath());

    // A blank path or a folder that does not exist adds nothing.
    VideoListCommands::addFolderFiles(QStringLiteral("   "));
    VideoListCommands::addFolderFiles(folder.filePath(QStringLiteral("gone")));
    QCOMPARE(VideoInfoManager::instance()->count(), 2);
}

// A batch in which nothing loads emits no signals, raises a single message, and leaves the last
// folder and the recent files unchanged.
void TestJobModel::nothingLoadedChangesNothing()
{
    VideoUserConfig::instance()->setLastOpenDirectory(m_dir.path());
    const QStringList recent = VideoUserConfig::instance()->recentFiles();
    QTemporaryDir other;
    const QString unsupported = other.filePath(QStringLiteral("notes.txt"));
    // An empty text file exists but is not a supported file.
    QFile(unsupported).open(QIODevice::WriteOnly);

    MessageRecorder messages;
    SignalLog log(VideoInfoManager::instance());
    VideoInfoManager::instance()->addFiles(
        {unsupported, other.filePath(QStringLiteral("missing.mkv")), QString()});
    QVERIFY(log.lines.isEmpty());
    // Three bad paths produce a single message, not one per path.
    QCOMPARE(messages.requests.size(), 1);
    QCOMPARE(VideoUserConfig::instance()->lastOpenDirectory(), m_dir.path());
    QCOMPARE(VideoUserConfig::instance()->recentFiles(), recent);
}

// Numbers 10 to 12 give names that no other test uses.
void TestJobModel::recentFilesNewestFirst()
{
    const QString a = fileFor(QLatin1Char('v'), 10);
    const QString b = fileFor(QLatin1Char('a'), 11);
    const QString c = fileFor(QLatin1Char('v'), 12);
    VideoInfoManager::instance()->addFiles({a, b, c});
    // Files added in one batch go to the front of the recent list in reverse order, so the last
    // one added comes first.
    QCOMPARE(VideoUserConfig::instance()->recentFiles().mid(0, 3), (QStringList{c, b, a}));
    // Adding a file again through the recent list moves it to the front and appends another row
    // for it, which makes four rows.
    VideoListCommands::addRecentFile(a);
    QCOMPARE(VideoUserConfig::instance()->recentFiles().mid(0, 3), (QStringList{a, c, b}));
    QCOMPARE(VideoInfoManager::instance()->count(), 4);
}

// A file added while a batch is loading is queued and appended after that batch, never inserted
// into the middle of it.
void TestJobModel::addWhileLoadingWaitsItsTurn()
{
    // A file handed over while the progress window repaints (a finished
    // download) is loaded after the running list, not into the middle of it.
    VideoInfoManager* manager = VideoInfoManager::instance();
    const QString late = fileFor(QLatin1Char('a'), 20);
    bool wasLoading = false;
    // A zero-delay timer fires only when events are processed, which happens inside addFiles while
    // the progress window repaints.
    QTimer::singleShot(0, manager, [&] {
        wasLoading = manager->isLoading();
        manager->addFile(late);
    });
    SignalLog log(manager);
    manager->addFiles({fileFor(QLatin1Char('v'), 0), fileFor(QLatin1Char('v'), 1)});
    QVERIFY(wasLoading);
    QVERIFY(!manager->isLoading());
    QCOMPARE(tags(), (QStringList{"v0", "v1", "a20"}));
    // The running batch is inserted as one block first; the late file follows at row 2.
    QCOMPARE(log.lines.first(), QStringLiteral("videoInserted(0,1)"));
    QVERIFY(log.lines.contains(QStringLiteral("videoInserted(2,2)")));
}

// Checks the summary values and the information text for the video fixture, the codec display
// names, and the text for a section.
void TestJobModel::fileInformationText()
{
    VideoInfoManager* manager = VideoInfoManager::instance();
    manager->addFile(m_video);
    VideoBasicInfo head;
    FileSummary summary;
    QVERIFY(manager->headAt(0, head));
    QVERIFY(manager->summaryAt(0, summary));
    // The clip was made at 30000/1001 frames per second, and the summary gives 29.
    QCOMPARE(summary.frameRate, 29);
    QCOMPARE(summary.sampleRate, 44100);
    QCOMPARE(summary.channels, 2);
    QCOMPARE(summary.duration, qint32(manager->entryAt(0)->fileInfo()->duration));

    // The description supplies the container and codec lines of the text.
    const MediaDescription description = describeMediaFile(head.filename);
    const QString text = summary.informationText(head, &description);
    // The text ends in a newline, so it is trimmed before being split, which avoids an empty last
    // line.
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
    const QStringList expected = {
        QStringLiteral("Name:video.mp4"),
        QStringLiteral("Container:MP4 (QuickTime / MOV)"),
        QStringLiteral("File Size:%1").arg(QLocale().formattedDataSize(QFileInfo(head.filename).size())),
        QStringLiteral("Duration:00:00:02"),
        QStringLiteral("Resolution:320") + QChar(0x00D7) + QStringLiteral("240"),
        QStringLiteral("Video Codec:H.264"),
        QStringLiteral("Video Bit Rate:%1 kbps").arg(summary.videoBitRate / 1000),
        QStringLiteral("Frame Rate:29"),
        QStringLiteral("Audio Codec:AAC"),
        QStringLiteral("Sample Rate:44.1 kHz"),
        QStringLiteral("Audio Bit Rate:%1 kbps").arg(summary.audioBitRate / 1000),
        QStringLiteral("Channel:2 Channel"),
    };
    QCOMPARE(lines, expected);
    QVERIFY(summary.videoBitRate > 0);

    // Codec names as people know them, whatever name the catalogue or FFmpeg uses.
    QCOMPARE(codecDisplayName(QStringLiteral("libvo_aacenc")), QStringLiteral("AAC"));
    QCOMPARE(codecDisplayName(QStringLiteral("x264")), QStringLiteral("H.264"));
    QCOMPARE(codecDisplayName(QStringLiteral("libmp3lame")), QStringLiteral("MP3"));
    QVERIFY(isLosslessAudioEncoder(QStringLiteral("pcm_s16le")));
    QVERIFY(isLosslessAudioEncoder(QStringLiteral("flac")));
    QVERIFY(!isLosslessAudioEncoder(QStringLiteral("libvo_aacenc")));

    // A trimmed section shows its own length, and the name keeps its backslash.
    const QString trimmed =
        FileSummary().informationText(VideoBasicInfo(QStringLiteral("/in/x\\y.avi"), 1000, 91000));
    QVERIFY(trimmed.startsWith(QStringLiteral("Name:x\\y.avi\nDuration:00:01:30\n")));
}

// Loads 200 copies of the video in one batch and checks that they all load, in order, without
// messages.
void TestJobModel::loadsTwoHundredFiles()
{
    QTemporaryDir folder;
    QStringList paths;
    for (int i = 0; i < 200; ++i) {
        // Zero-padded names (clip000 to clip199) keep name order and number order the same.
        paths.append(folder.filePath(QStringLiteral("clip%1.mp4").arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(QFile::copy(m_video, paths.last()));
    }
    MessageRecorder messages;
    QElapsedTimer timer;
    timer.start();
    VideoInfoManager::instance()->addFiles(paths);
    // For the record only; speed is judged by the bench scripts.
    qDebug("probed [%d] files in [%lld] ms", int(paths.size()), timer.elapsed());
    QCOMPARE(VideoInfoManager::instance()->count(), 200);
    QVERIFY(messages.requests.isEmpty());
    // The last row is the last path passed in, so the batch keeps its order.
    QCOMPARE(VideoInfoManager::instance()->fileNameAt(199), paths.last());
}

// Checks that the probed tracks and the user's track choice are saved, restored and shown in the
// list.
void TestJobModel::tracksAndTheirChoiceSurviveRestart()
{
    const QString film = MediaFixtures::makeMultiTrackFilm(m_dir.path(), QStringLiteral("film.mkv"));
    QVERIFY(!film.isEmpty());
    // The "tracks" folder is not made here, so the store must create it before writing.
    const QString file = m_dir.filePath(QStringLiteral("tracks/joblist.json"));
    VideoInfoManager* list = VideoInfoManager::instance();
    TrackChoice choice;
    choice.sound = TrackChoice::List;
    // Sound tracks are kept in the order given, so the first sound track is 2.
    choice.soundTracks = {2, 1};
    choice.subtitles = TrackChoice::None;
    choice.burnSubtitle = 1;
    {
        JobListStore store(list, file);
        list->addEntries({VideoBasicInfo(film), VideoBasicInfo(m_audio)});
        QCOMPARE(list->count(), 2);
        const QList<MediaTrack> sound = list->entryAt(0)->tracksOf(MediaTrack::Sound);
        QCOMPARE(sound.size(), 2);
        QCOMPARE(sound[1].language, QStringLiteral("ger"));
        QCOMPARE(list->entryAt(0)->tracksOf(MediaTrack::Subtitle).size(), 2);
        list->setTrackChoice(0, choice);
        QCOMPARE(list->entryAt(0)->firstSoundTrack(), 2);
        const auto saved = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // Saving happens later, not during setTrackChoice, so the file is polled until the choice
        // shows up.
        QTRY_VERIFY(saved().contains("soundTracks"));
    }
    list->clear();
    JobListStore store(list, file);
    QVERIFY(store.restore());
    QCOMPARE(list->count(), 2);
    QVERIFY(list->entryAt(0)->trackChoice == choice);
    // The audio entry keeps a default TrackChoice.
    QVERIFY(list->entryAt(1)->trackChoice == TrackChoice());

    // The list tells at a glance which entry has several tracks, and what is kept.
    VideoListModel model;
    // A multi-track entry shows its track summary on the same display line, while a single-track
    // entry gets no extra line.
    const QString shown = model.data(model.index(0, VideoListModel::NameColumn), Qt::DisplayRole).toString();
    QVERIFY2(shown.contains(QStringLiteral("2 sound tracks")) &&
                 shown.contains(QStringLiteral("0 of 2 subtitle tracks")),
             qPrintable(shown));
    QVERIFY(!model.data(model.index(1, VideoListModel::NameColumn), Qt::DisplayRole)
                 .toString()
                 .contains(QLatin1Char('\n')));
    list->clear();
}

// Checks that names, sections, edits and convert states survive a save and a restore, and that a
// missing file is kept as a listed row.
void TestJobModel::listSurvivesRestart()
{
    const QString file = m_dir.filePath(QStringLiteral("kept/joblist.json"));
    const QString doomed = m_dir.filePath(QStringLiteral("doomed.mp4"));
    const QString output = m_dir.filePath(QStringLiteral("kept/out.mp4"));
    QVERIFY(QFile::copy(m_video, doomed));
    VideoInfoManager* list = VideoInfoManager::instance();
    {
        JobListStore store(list, file);
        // After moveDown(1) below, the order is v0, doomed, audio, which is the order checked
        // after the restore.
        list->addEntries({VideoBasicInfo(fileFor(QLatin1Char('v'), 0), 500, 1500), VideoBasicInfo(m_audio), VideoBasicInfo(doomed)});
        QCOMPARE(list->count(), 3);
        list->rename(0, QStringLiteral("Opening"));
        list->entryAt(0)->editInfo.crop = CropInfo{0, 8, 6, 300, 200, false, true};
        list->entryAt(0)->editInfo.subtitle.fileName = QStringLiteral("/subs/a\\b.srt");
        list->entryAt(0)->editInfo.subtitle.changed = true;
        list->entryAt(0)->editInfo.mirrorHorizontal = true;
        list->moveDown(1);     // the edits above are written with the next change
        const auto saved = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QTRY_VERIFY(saved().contains("Opening"));
        // Converted entries stay converted, while their output is there; so
        // does one whose output was put in place just before a crash.
        QFile(output).open(QIODevice::WriteOnly);
        QFile(output + QStringLiteral(".mkv")).open(QIODevice::WriteOnly);
        list->setConvertState(0, stateOf(ConvertState::Done, 100, output));
        // A Converting entry whose output already exists is restored as Done.
        list->setConvertState(1, stateOf(ConvertState::Converting, 0, output + QStringLiteral(".mkv")));
        // A Warned entry whose output does not exist is restored with no state.
        list->setConvertState(2, stateOf(ConvertState::Warned, 100, m_dir.filePath(QStringLiteral("kept/gone.mp4"))));
        QTRY_VERIFY(saved().contains("gone.mp4"));
    }
    list->clear();
    // The source is deleted after saving, so the restore meets a listed file that is gone.
    QVERIFY(QFile::remove(doomed));

    JobListStore store(list, file);
    QVERIFY(store.restore());
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->fileNameAt(0), fileFor(QLatin1Char('v'), 0));
    QCOMPARE(list->nameAt(0), QStringLiteral("Opening"));
    QCOMPARE(list->msStartAt(0), 500);
    QCOMPARE(list->msEndAt(0), 1500);
    const VideoEditInfo& edit = list->entryAt(0)->editInfo;
    QVERIFY(edit.crop.changed && !edit.crop.keepRatio);
    QCOMPARE(QList<int>({edit.crop.left, edit.crop.top, edit.crop.width, edit.crop.height}), QList<int>({8, 6, 300, 200}));
    QCOMPARE(edit.subtitle.fileName, QStringLiteral("/subs/a\\b.srt"));
    QVERIFY(edit.subtitle.changed && edit.mirrorHorizontal && !edit.effect.changed);
    QCOMPARE(list->fileNameAt(1), doomed);
    QCOMPARE(list->fileNameAt(2), m_audio);
    QVERIFY(list->entryAt(2)->isAudioOnly());
    QTRY_VERIFY(!list->thumbnailAt(0)->isNull());
    QCOMPARE(list->entryAt(0)->convertState.kind, ConvertState::Done);
    QCOMPARE(list->entryAt(0)->convertState.detail, output);
    QCOMPARE(list->entryAt(1)->convertState.kind, ConvertState::Done);
    QCOMPARE(list->entryAt(1)->convertState.detail, output + QStringLiteral(".mkv"));
    QCOMPARE(list->entryAt(2)->convertState.kind, ConvertState::None);
    // A copy of a converted entry is yet to be converted.
    list->duplicate(0);
    QCOMPARE(list->entryAt(3)->convertState.kind, ConvertState::None);

    // The file that went away is listed and shown as missing, not dropped.
    VideoListModel model;
    const QString shown = model.data(model.index(1, VideoListModel::NameColumn), Qt::DisplayRole).toString();
    QCOMPARE(shown, QStringLiteral("doomed.mp4 (missing)"));
    QCOMPARE(model.data(model.index(0, VideoListModel::NameColumn), Qt::DisplayRole).toString(), QStringLiteral("Opening"));

    // A file that is not a regular file or is absurdly large is not read.
    list->clear();
    QVERIFY(QFile::remove(file));
    // The saved list is replaced by a FIFO; restore must refuse it and return false, since opening
    // a FIFO for reading would block until a writer appears.
    QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    QVERIFY(!JobListStore(list, file).restore());
    QCOMPARE(list->count(), 0);
}

// A saved list of hundreds of files is probed off the GUI thread: the event
// loop keeps running and the rows appear in batches as they are probed,
// each with its edits, instead of all at once after a frozen window.
void TestJobModel::bigListComesBackWhileTheWindowAnswers()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("joblist.json"));
    QStringList paths;
    for (int i = 0; i < 200; ++i) {
        paths.append(folder.filePath(QStringLiteral("clip%1.mp4").arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(QFile::copy(m_video, paths.last()));
    }
    VideoInfoManager* list = VideoInfoManager::instance();
    {
        // The list is built and edited while this store is alive, and it is cleared only after the
        // store is gone.
        JobListStore store(list, file);
        list->addFiles(paths);
        QCOMPARE(list->count(), 200);
        list->entryAt(150)->editInfo.effect.brightness = 30;
        list->entryAt(150)->editInfo.effect.changed = true;
        list->rename(150, QStringLiteral("Brighter"));
    }
    list->clear();

    JobListStore store(list, file);
    int ticks = 0;
    QTimer ticker;
    // The ticker counts turns of the event loop during restore, which shows the GUI thread keeps
    // running.
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(0);
    QList<int> countsSeen;
    const QMetaObject::Connection seen =
        connect(list, &VideoInfoManager::videoInserted, this, [&](int, int last) { countsSeen << last + 1; });
    QVERIFY(store.restore());
    disconnect(seen);
    ticker.stop();

    QCOMPARE(list->count(), 200);
    QVERIFY2(countsSeen.size() > 1, qPrintable(QStringLiteral("rows arrived in %1 batch(es)").arg(countsSeen.size())));
    // More ticks than batches means the event loop ran between batches, not only once per batch.
    QVERIFY(ticks > countsSeen.size());
    QCOMPARE(list->fileNameAt(199), paths.last());
    QCOMPARE(list->nameAt(150), QStringLiteral("Brighter"));
    QCOMPARE(list->entryAt(150)->editInfo.effect.brightness, 30);
    // Pictures are made only for the rows that are seen, when they are seen.
    for (int row = 0; row < list->count(); ++row)
        QVERIFY(list->entryAt(row)->needsThumbnail());
    QSignalSpy made(list, &VideoInfoManager::thumbnailChanged);
    // The first request returns an empty picture and starts making one for that row only.
    QVERIFY(list->thumbnailAt(199)->isNull());
    // Exactly one thumbnailChanged is expected, for row 199, and its neighbour still needs its
    // picture afterwards.
    QTRY_COMPARE(made.size(), 1);
    QCOMPARE(made.first().first().toInt(), 199);
    QVERIFY(!list->thumbnailAt(199)->isNull());
    QVERIFY(list->entryAt(198)->needsThumbnail());
}

void TestJobModel::refusedListIsSetAside_data()
{
    QTest::addColumn<QByteArray>("content");
    // A list cut off in the middle of its JSON cannot be parsed.
    QTest::newRow("not a job list") << QByteArray("{\"version\": 1, \"entries\": [");
    QByteArray huge = "{\"version\":1,\"entries\":[{\"file\":\"/a.mp4\",\"name\":\"";
    // A name of MaxFileBytes characters makes the file larger than the store will read.
    huge += QByteArray(int(JobListStore::MaxFileBytes), 'x') + "\"}]}";
    QTest::newRow("larger than is read") << huge;
}

// Checks that a list the store refuses is set aside whole, and that a list too large to read back
// is never written.
void TestJobModel::refusedListIsSetAside()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("joblist.json"));
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    VideoInfoManager* list = VideoInfoManager::instance();
    {
        JobListStore store(list, file);
        // A refused file restores nothing.
        QVERIFY(!store.restore());
        QCOMPARE(list->count(), 0);
        // The first change writes a new list; the refused one is still there, whole.
        list->addEntries({VideoBasicInfo(m_audio)});
        // The first change writes a new list, which is polled until it appears.
        QTRY_VERIFY(read(file).contains("\"entries\""));
    }
    const QStringList kept =
        QDir(dir.path()).entryList({QStringLiteral("joblist.json.unreadable-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(read(dir.filePath(kept.first())), content);

    // A list too large to be read back is not written; the last readable one stays.
    const QByteArray readable = read(file);
    {
        JobListStore store(list, file);
        // Renaming the entry with MaxFileBytes characters makes the list too large to save, so
        // save returns false and the file keeps its last readable content.
        list->rename(0, QString(int(JobListStore::MaxFileBytes), QLatin1Char('n')));
        QVERIFY(!store.save());
    }
    QCOMPARE(read(file), readable);
    list->clear();
}

// Generates main(), which creates the application object and runs this test object's slots.
QTEST_MAIN(TestJobModel)
#include "tst_jobmodel.moc"
