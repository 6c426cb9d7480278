/*
 * Tests the conversion panel offscreen against real generated media. Each test gets a fresh window
 * holding a list view and the panel, and fills the shared VideoInfoManager singleton with copies
 * of generated clips. It then selects a row, presses Start, and checks the panel's widgets, the
 * list's status column, the files in a per-test output folder and the message boxes raised.
 * initTestCase routes message boxes, quitting and power-off to lambdas that record requests and
 * count calls, so nothing blocks and each test sets the answers through fields. Most waits rely on
 * convertStatusChanged, emitted true when work starts and false when it ends.
 */
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include "burn/burningdialog.h"
#include "burn/burningprogressdlg.h"
#include "config/settingsdialog.h"
#include "config/videouserconfig.h"
#include "engine/ffmpegtranscode.h"
#include "engine/gpuprobe.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistmodel.h"
#include "joblist/videolistwidget.h"
#include "panel/videoconvertwidget.h"
#include "profiles/profileedit.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/messagebox.h"
#include "util/shutdown.h"
#include "window/browselineedit.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

// The conversion panel driven offscreen: its checks, a real conversion, stop,
// failure, the post-task actions and closing while work runs.
class TestConvertPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startRefusals_data();
    void startRefusals();
    void convertsTheSelectedEntry();
    void convertsOnlyTheSection();
    void encodesOnAllProcessorThreadsUnlessStored();
    void gpuSettingReachesTheConversion();
    void sourceEndingEarlyIsTold();
    void copiedSectionSaysWhereItStarts();
    void setRateIsReached();
    void outputFolderFollowsTheSettings();
    void listChangesDuringConversion();
    void secondPressStops();
    void unreadableInputFails();
    void progressText_data();
    void progressText();
    void postTaskActions_data();
    void postTaskActions();
    void closeWhileConverting();
    void destroyWhileConverting();
    void discProfileOffersBurning();
    void editProfileNeedsAProfile();
    void failureReasons_data();
    void failureReasons();
    void missingOutputFolder_data();
    void missingOutputFolder();

private:
    void addClips(int count, const QString& source);
    void select(int row);
    // Presses Start and waits until the work has ended and been reported.
    void convertAndWait();
    QStringList texts() const;
    QString outputFile(const QString& name) const { return m_out->filePath(name); }
    QString statusText(int row) const
    {
        return m_view->model()->index(row, VideoListModel::StatusColumn).data().toString();
    }

    QTemporaryDir m_dir;
    QString m_clip;     // 2 s
    QString m_long;     // long enough to still run when the test acts on it
    // Replaced in every init, so each test starts with an empty output folder. Several tests check
    // that this folder stays empty after a refusal or failure.
    std::unique_ptr<QTemporaryDir> m_out;
    QWidget* m_window = nullptr;
    VideoListWidget* m_view = nullptr;
    VideoConvertWidget* m_panel = nullptr;
    // Every message box request, in the order raised. texts() turns each into "title / text" for
    // comparison.
    QList<MessageBox::Request> m_messages;
    // Answer given to boxes that offer Yes but not Close, such as the stop or create-folder
    // questions.
    QMessageBox::StandardButton m_questionAnswer = QMessageBox::Yes;
    QMessageBox::StandardButton m_finishedAnswer = QMessageBox::Close; // an action of a finished box
    // Counts of calls to the installed quit and power-off hooks; no real exit or shutdown happens.
    int m_quits = 0;
    int m_powerOffs = 0;
    // Returned by the power-off hook, so a test can make the shutdown request report refusal.
    bool m_powerOffResult = true;
};

void TestConvertPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Built once for the whole run and shared by every test. An empty path means creation failed,
    // which the check below turns into a failed test case.
    m_clip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("clip.mp4"), MediaFixtures::ClipSpec());
    MediaFixtures::ClipSpec longSpec;
    // Ten minutes without audio, so a conversion is still running when a test renames, stops,
    // closes or deletes during it.
    longSpec.seconds = 600;
    longSpec.width = 640;
    longSpec.height = 480;
    longSpec.audio = false;
    longSpec.videoSource = QStringLiteral("color=c=blue:size=640x480:rate=25");
    longSpec.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("31")};
    m_long = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("long.avi"), longSpec);
    QVERIFY(!m_clip.isEmpty() && !m_long.isEmpty());

    // Boxes that offer Close are treated as finished boxes: they get m_finishedAnswer if it is one
    // of their buttons, else Close. Any other box gets m_questionAnswer when it offers Yes, else
    // Ok. For example, a Yes/No warning returns m_questionAnswer and an Ok-only error returns Ok.
    MessageBox::setAnswerer([this](const MessageBox::Request& request) {
        m_messages.append(request);
        if (request.buttons.testFlag(QMessageBox::Close))
            return request.buttons.testFlag(m_finishedAnswer) ? m_finishedAnswer : QMessageBox::Close;
        return request.buttons.testFlag(QMessageBox::Yes) ? m_questionAnswer : QMessageBox::Ok;
    });
    // Counted instead of quitting, so the post-task exit action does not end the test process.
    VideoConvertWidget::setQuitCall([this] { ++m_quits; });
    setPowerOffCall([this] {
        ++m_powerOffs;
        return m_powerOffResult;
    });
}

void TestConvertPanel::init()
{
    // The singletons outlive each test, so list, merge, post-task action and profile are reset
    // here. Profile "1004" is the one later shown as "MP4 Video".
    VideoInfoManager::instance()->clear();
    VideoUserConfig* config = VideoUserConfig::instance();
    config->setMerge(false);
    config->setPostTaskAction(0);
    VideoProfileUserConfig::instance()->setCurrentProfile(
        VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004")));
    m_messages.clear();
    m_questionAnswer = QMessageBox::Yes;
    m_finishedAnswer = QMessageBox::Close;
    m_quits = 0;
    m_powerOffs = 0;
    m_powerOffResult = true;
    // Assigning a new directory destroys the previous one, and QTemporaryDir removes it with its
    // contents by default.
    m_out = std::make_unique<QTemporaryDir>();

    m_window = new QWidget;
    m_view = new VideoListWidget(m_window);
    m_panel = new VideoConvertWidget(m_view, m_window);
    // Points the panel at this test's folder so all output lands in m_out.
    m_panel->outputEdit()->setText(m_out->path());
}

void TestConvertPanel::cleanup()
{
    // The view and panel are children of the window and die with it. The pointers are nulled so a
    // test that already deleted the window is not deleted twice.
    delete m_window;
    m_window = nullptr;
    m_panel = nullptr;
    m_view = nullptr;
}

// Copies the source as entry0, entry1, … keeping its suffix, so output names are predictable, e.g.
// entry1.mp4. An old copy is removed first because QFile::copy does not overwrite. The count check
// assumes the list was empty before.
void TestConvertPanel::addClips(int count, const QString& source)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        paths.append(m_dir.filePath(QStringLiteral("entry%1.%2").arg(i).arg(QFileInfo(source).suffix())));
        QFile::remove(paths.last());
        QVERIFY(QFile::copy(source, paths.last()));
    }
    VideoInfoManager::instance()->addFiles(paths);
    QCOMPARE(VideoInfoManager::instance()->count(), count);
}

void TestConvertPanel::select(int row)
{
    // Replaces any selection with the whole row, since the panel converts the first selected row.
    m_view->selectionModel()->select(m_view->model()->index(row, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(m_view->firstSelectedRow(), row);
}

void TestConvertPanel::convertAndWait()
{
    // The spy exists before the click, so the start emission cannot be missed.
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    QTest::mouseClick(m_panel->startButton(), Qt::LeftButton);
    // Two emissions mean start and end; up to two minutes are allowed for slow encoders.
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 120000);
    QCOMPARE(status.at(0).at(0).toBool(), true);
    QCOMPARE(status.at(1).at(0).toBool(), false);
    QVERIFY(!m_panel->isBusy());
}

QStringList TestConvertPanel::texts() const
{
    QStringList result;
    for (const MessageBox::Request& request : m_messages)
        result.append(request.title + QStringLiteral(" / ") + request.text);
    return result;
}

void TestConvertPanel::startRefusals_data()
{
    // Each situation code removes exactly one precondition of Start: 0 profile, 1 list entries, 2
    // selection, 3 output folder.
    QTest::addColumn<int>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("no profile") << 0 << "Error / Please Select a format first.";
    QTest::newRow("empty list") << 1 << "Error / Please Add File First.";
    QTest::newRow("nothing selected") << 2 << "Error / Please Select a File First.";
    QTest::newRow("no output folder") << 3 << "Error / Please select a output directory first.";
}

void TestConvertPanel::startRefusals()
{
    QFETCH(int, situation);
    QFETCH(QString, message);
    // Situation 1 leaves the list empty and 2 leaves the row unselected. 0 and 3 add and select a
    // row, then drop the profile or clear the output field.
    if (situation != 1)
        addClips(1, m_clip);
    if (situation == 0)
        VideoProfileUserConfig::instance()->setCurrentProfile(VideoProfileFormatUserConfig());
    if (situation == 2)
        m_view->clearSelection();
    if (situation != 2 && situation != 1)
        select(0);
    if (situation == 3)
        m_panel->outputEdit()->clear();

    // A refusal must show exactly one error, stay idle, emit no status change and write nothing.
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    QTest::mouseClick(m_panel->startButton(), Qt::LeftButton);
    QCOMPARE(texts(), QStringList{message});
    QVERIFY(!m_panel->isBusy());
    QCOMPARE(m_panel->startButton()->text(), QStringLiteral("Start Convert"));
    QCOMPARE(status.size(), 0);
    QVERIFY(QDir(m_out->path()).isEmpty());
}

void TestConvertPanel::convertsTheSelectedEntry()
{
    addClips(3, m_clip);
    select(1);
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    QTest::mouseClick(m_panel->startButton(), Qt::LeftButton);
    // Waits only for the start emission, so the running state can be inspected before the end.
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(m_panel->startButton()->text(), QStringLiteral("Stop Convert"));
    QVERIFY(!m_panel->profileEdit()->isEnabled());
    QCOMPARE(m_panel->percentLabel()->text(), QStringLiteral("0%"));
    // The row shows its progress as a queued one does; the others are untouched.
    QVERIFY2(statusText(1).endsWith(QLatin1Char('%')), qPrintable(statusText(1)));
    QCOMPARE(statusText(0), QString());

    // "Open Folder" is chosen on a desktop where no program can show a folder.
    m_finishedAnswer = QMessageBox::Open;
    // PATH points at an empty folder while the run ends, so no program can open the output folder.
    // It is restored right after the finished box has been answered.
    QTemporaryDir noPrograms;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(noPrograms.path()));
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 120000);
    qputenv("PATH", path);
    QCOMPARE(statusText(1), QStringLiteral("Done"));
    // The finished row's tooltip carries the path of the file it produced.
    QCOMPARE(m_view->model()->index(1, VideoListModel::StatusColumn).data(Qt::ToolTipRole).toString(),
             outputFile(QStringLiteral("entry1.mp4")));
    QCOMPARE(statusText(2), QString());
    QVERIFY2(m_panel->speedLabel()->text().contains(QStringLiteral("real time")),
             qPrintable(m_panel->speedLabel()->text()));
    QCOMPARE(texts(), (QStringList{QStringLiteral("Convert Finished / Convert Finished."),
                                   QStringLiteral("Open Folder / No file manager answered, so the folder %1 "
                                                  "could not be shown.")
                                       .arg(QDir::toNativeSeparators(m_out->path()))}));
    // The finished box offers the folder of the new file.
    QVERIFY(m_messages.first().buttons.testFlag(QMessageBox::Open));
    QCOMPARE(m_messages.first().actionTexts, QStringList{QStringLiteral("Open Folder")});
    QCOMPARE(m_panel->progressBar()->value(), 100);
    QCOMPARE(m_panel->percentLabel()->text(), QStringLiteral("100%"));
    QCOMPARE(m_panel->startButton()->text(), QStringLiteral("Start Convert"));
    QVERIFY(m_panel->profileEdit()->isEnabled());
    // Elapsed time is shown as hh:mm:ss.
    QVERIFY(m_panel->elapsedLabel()->text().contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))));

    // Only the selected entry, with the profile's codecs.
    QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), QStringList{QStringLiteral("entry1.mp4")});
    QCOMPARE(m_panel->lastOutputPath(), outputFile(QStringLiteral("entry1.mp4")));
    const MediaFixtures::Probed probed = MediaFixtures::probe(outputFile(QStringLiteral("entry1.mp4")));
    QVERIFY(probed.ok);
    QVERIFY(probed.video() && probed.audio());
    QCOMPARE(probed.video()->codec, QStringLiteral("h264"));
    QCOMPARE(probed.audio()->codec, QStringLiteral("aac"));
    QVERIFY(qAbs(probed.duration - 2.0) < 0.3);

    // A second run never overwrites the first file.
    m_messages.clear();
    // The same entry converted again gets a "(1)" suffix rather than replacing entry1.mp4.
    convertAndWait();
    QVERIFY(QFile::exists(outputFile(QStringLiteral("entry1(1).mp4"))));
}

void TestConvertPanel::convertsOnlyTheSection()
{
    // A section from 500 ms to 1500 ms of the 2 s clip, so the output should last about 1.0 s.
    VideoInfoManager::instance()->addEntries({VideoBasicInfo(m_clip, 500, 1500)});
    QCOMPARE(VideoInfoManager::instance()->count(), 1);
    // Named after its range, and so is its file (colons do not go on every disk).
    QCOMPARE(VideoInfoManager::instance()->nameAt(0), QStringLiteral("clip [00:00.5–00:01.5]"));
    select(0);
    convertAndWait();
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Finished / Convert Finished.")});
    const MediaFixtures::Probed probed =
        MediaFixtures::probe(outputFile(QStringLiteral("clip [00.00.5–00.01.5].mp4")));
    QVERIFY(probed.ok);
    QVERIFY2(qAbs(probed.duration - 1.0) < 0.2, qPrintable(QString::number(probed.duration)));
}

void TestConvertPanel::encodesOnAllProcessorThreadsUnlessStored()
{
    // Removing the stored value makes the panel use its default thread count.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantorel Software"), QStringLiteral("Quillbeam"))
        .remove(QStringLiteral("CpuCoreNumber"));
    addClips(1, m_clip);
    select(0);
    convertAndWait();
    // std::max keeps the expectation at one or more if the thread count is reported as less.
    QCOMPARE(m_panel->transcoder()->encoderThreadCount(), std::max(1, QThread::idealThreadCount()));

    // A stored count of 1 overrides the default for the next run.
    VideoUserConfig::instance()->setCpuCoreNumber(1);
    convertAndWait();
    QCOMPARE(m_panel->transcoder()->encoderThreadCount(), 1);
    // Removed again so later tests see the default.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantorel Software"), QStringLiteral("Quillbeam"))
        .remove(QStringLiteral("CpuCoreNumber"));
    QCOMPARE(texts(), QStringList(2, QStringLiteral("Convert Finished / Convert Finished.")));
}

void TestConvertPanel::gpuSettingReachesTheConversion()
{
    // The cached probe result is replaced with "no GPU support", so enabling GPU use must fall
    // back to software.
    GpuSupport none;
    none.reason = QStringLiteral("none in this test");
    GpuProbe::replaceCached(none);
    VideoUserConfig::instance()->setUseGpu(true);
    addClips(1, m_clip);
    select(0);
    // The conversion still succeeds, in software, and says why.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^gpu encoding = \\[not used: .*none in this test")));
    convertAndWait();
    // Not reset by init, so it is switched off here.
    VideoUserConfig::instance()->setUseGpu(false);
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Finished / Convert Finished.")});
}

void TestConvertPanel::sourceEndingEarlyIsTold()
{
    // A 10 s file cut off after half its bytes: its header still says 10 s.
    MediaFixtures::ClipSpec shape;
    shape.seconds = 10;
    shape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                      QStringLiteral("-c:a"), QStringLiteral("aac")};
    const QString whole = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("whole.mkv"), shape);
    const QString cut = MediaFixtures::cutInHalf(whole, m_dir.filePath(QStringLiteral("cut.mkv")));
    QVERIFY(!cut.isEmpty());

    addClips(1, cut);
    // The cut file still reports its full 10 s from the header, within 100 ms.
    QVERIFY(qAbs(VideoInfoManager::instance()->msEndAt(0) - 10000) < 100);
    select(0);
    convertAndWait();
    QCOMPARE(m_messages.size(), 1);
    const QString text = m_messages.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Convert Finished.")), qPrintable(text));
    const QRegularExpressionMatch shorter = QRegularExpression(QStringLiteral("The output is ([0-9.]+) seconds shorter than the source"))
                                                .match(text);
    QVERIFY2(shorter.hasMatch(), qPrintable(text));
    const MediaFixtures::Probed probed = MediaFixtures::probe(outputFile(QStringLiteral("entry0.mp4")));
    QVERIFY(probed.ok);
    // About half the frames survive the cut, so the output should be between 3 and 7 s.
    QVERIFY2(probed.duration > 3 && probed.duration < 7, qPrintable(QString::number(probed.duration)));
    // The reported shortfall must match the real one. For a 5.2 s output, about 4.8 s is expected,
    // within 0.3 s.
    QVERIFY2(qAbs(shorter.captured(1).toDouble() - (10 - probed.duration)) < 0.3, qPrintable(text));

    // A whole file says nothing of the kind.
    m_messages.clear();
    VideoInfoManager::instance()->clear();
    addClips(1, whole);
    select(0);
    convertAndWait();
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Finished / Convert Finished.")});
}

void TestConvertPanel::copiedSectionSaysWhereItStarts()
{
    MediaFixtures::ClipSpec shape;
    shape.seconds = 6;
    // A group of 50 frames with scene-cut key frames turned off gives key frames at regular
    // spacing only.
    shape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                      QStringLiteral("-g"), QStringLiteral("50"), QStringLiteral("-keyint_min"), QStringLiteral("50"),
                      QStringLiteral("-sc_threshold"), QStringLiteral("0"), QStringLiteral("-c:a"), QStringLiteral("aac")};
    const QString source = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("keyframes.mkv"), shape);
    QVERIFY(!source.isEmpty());
    VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004"));
    const QSize size = profile.resolution();
    const QString rate = profile.frameRate();
    // Puts back the resolution, rate and copy flag on scope exit, also when a failed check returns
    // early.
    const auto restore = qScopeGuard([&] {
        profile.setResolution(QStringLiteral("%1*%2").arg(size.width()).arg(size.height()));
        profile.setFrameRate(rate);
        profile.setCopyStreams(false);
    });
    profile.setResolution(QStringLiteral("0*0"));
    profile.setFrameRate(QStringLiteral("0"));
    // Stream copy is switched on, so cutting can only start at a key frame.
    profile.setCopyStreams(true);
    VideoProfileUserConfig::instance()->setCurrentProfile(profile);

    // Key frames every 2 s: a section from 2.5 s is copied from the one near 2 s.
    VideoInfoManager::instance()->addEntries({VideoBasicInfo(source, 2500, 4000)});
    select(0);
    convertAndWait();
    QVERIFY(m_panel->transcoder()->lastRunCopied());
    QCOMPARE(m_messages.size(), 1);
    const QString text = m_messages.first().text;
    const QRegularExpressionMatch earlier
        = QRegularExpression(QStringLiteral("the output starts ([0-9.]+) seconds before the section's start")).match(text);
    QVERIFY2(earlier.hasMatch(), qPrintable(text));
    // The section starts at 2.5 s and the nearest earlier key frame is at 2 s, so the lead is 0.5
    // s. Slightly less is allowed for timestamp rounding.
    QVERIFY2(earlier.captured(1).toDouble() > 0.45 && earlier.captured(1).toDouble() <= 0.5, qPrintable(text));
    const MediaFixtures::Probed probed =
        MediaFixtures::probe(outputFile(QStringLiteral("keyframes [00.02.5–00.04].mp4")));
    QVERIFY(probed.ok);
    // The output spans the 1.5 s section plus the lead, e.g. 1.5 + 0.5 = 2.0 s.
    QVERIFY2(qAbs(probed.duration - 1.5 - earlier.captured(1).toDouble()) < 0.1, qPrintable(QString::number(probed.duration)));
}

void TestConvertPanel::setRateIsReached()
{
    // 20 s that needs more than 1.2 Mbit/s: the encoder has to hold the rate down.
    MediaFixtures::ClipSpec busy;
    busy.seconds = 20;
    busy.audio = false;
    // Per-frame noise makes the picture hard to compress, so an unconstrained encode would exceed
    // the target.
    busy.videoSource = QStringLiteral("testsrc2=size=480x270:rate=25,noise=alls=30:allf=t");
    busy.extraArgs = {QStringLiteral("-c:v"),      QStringLiteral("libx264"), QStringLiteral("-preset"),
                      QStringLiteral("ultrafast"), QStringLiteral("-qp"),     QStringLiteral("18")};
    const QString source = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("busy.mkv"), busy);
    QVERIFY(!source.isEmpty());
    VideoProfileFormatUserConfig mp4 =
        VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004"));
    // Clears the bitrate on scope exit so later tests encode without it.
    const auto restore = qScopeGuard([&] { mp4.clearVideoBitrate(); });
    mp4.setVideoBitrate(QStringLiteral("1200000"));
    VideoProfileUserConfig::instance()->setCurrentProfile(mp4);
    // Added under its own name, so the output is busy.mp4 rather than an entry name.
    VideoInfoManager::instance()->addFiles({source});
    select(0);
    convertAndWait();
    const MediaFixtures::Probed probed = MediaFixtures::probe(outputFile(QStringLiteral("busy.mp4")));
    QVERIFY(probed.ok && probed.video());
    const double rate = probed.video()->bitRate;
    // Accepted range is ±10 % of 1.2 Mbit/s, i.e. 1,080,000 to 1,320,000 bit/s.
    QVERIFY2(rate > 1200000 * 0.9 && rate < 1200000 * 1.1, qPrintable(QString::number(rate)));
}

void TestConvertPanel::outputFolderFollowsTheSettings()
{
    QTemporaryDir chosen;
    QVERIFY(chosen.isValid());
    {
        // The dialog lives only in this block, so its stored setting is checked after it is gone.
        SettingsDialog dialog;
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("editOutputFolder"));
        QVERIFY(field);
        field->setText(chosen.path());
        dialog.onBtnOKClicked();
    }
    // The panel shows the folder stored by the dialog, and the next file goes there.
    QCOMPARE(m_panel->outputEdit()->text(), chosen.path());
    addClips(1, m_clip);
    select(0);
    convertAndWait();
    QVERIFY(QFile::exists(chosen.filePath(QStringLiteral("entry0.mp4"))));
    // Nothing went to the folder init put in the field.
    QVERIFY(QDir(m_out->path()).isEmpty());
    QCOMPARE(VideoUserConfig::instance()->convertOutputDirectory(), chosen.path());
}

void TestConvertPanel::listChangesDuringConversion()
{
    // Two long clips so the first is still being converted while the list changes.
    addClips(2, m_long);
    select(0);
    QTest::mouseClick(m_panel->startButton(), Qt::LeftButton);
    QVERIFY(m_panel->isBusy());
    VideoInfoManager* manager = VideoInfoManager::instance();
    // Whatever happens to the list, the running work keeps its own copy.
    manager->rename(0, QStringLiteral("renamed"));
    manager->duplicate(0);
    manager->moveDown(0);
    manager->moveUp(1);
    manager->clear();
    QCOMPARE(manager->count(), 0);
    QTest::qWait(300);
    QVERIFY(m_panel->isBusy());
    // Either some progress was made or the run ended, which proves the worker did not stall on the
    // emptied list.
    QTRY_VERIFY(m_panel->progressBar()->value() > 0 || !m_panel->isBusy());

    // Pressing the button while busy stops the run.
    m_panel->startButton()->click();
    QTRY_COMPARE(texts(), QStringList{QStringLiteral("Convert Aborted / Convert Aborted.")});
    // Started again after the list was emptied: refused, nothing breaks.
    m_messages.clear();
    // With the list now empty, Start is refused as in the "empty list" refusal.
    m_panel->startButton()->click();
    QCOMPARE(texts(), QStringList{QStringLiteral("Error / Please Add File First.")});
}

void TestConvertPanel::secondPressStops()
{
    addClips(1, m_clip);
    select(0);
    // Action 1 is "exit" (see postTaskActions); a stopped run must not trigger it.
    VideoUserConfig::instance()->setPostTaskAction(1);
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    m_panel->startButton()->click();
    // The second click comes before the worker reports anything. The panel is idle at once, while
    // the end emission arrives later.
    m_panel->startButton()->click();
    QVERIFY(!m_panel->isBusy());
    QTRY_COMPARE(status.size(), 2);
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Aborted / Convert Aborted.")});
    // A stopped run resets progress to zero instead of leaving a partial value.
    QCOMPARE(m_panel->progressBar()->value(), 0);
    QCOMPARE(m_panel->percentLabel()->text(), QStringLiteral("0%"));
    // No figures of a run that is no more.
    QCOMPARE(m_panel->speedLabel()->text(), QString());
    QCOMPARE(statusText(0), QStringLiteral("Stopped"));
    QCOMPARE(m_quits, 0);
    QVERIFY(QDir(m_out->path()).isEmpty());
}

void TestConvertPanel::unreadableInputFails()
{
    addClips(1, m_clip);
    select(0);
    // The file goes bad after it was listed.
    QFile file(VideoInfoManager::instance()->fileNameAt(0));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is overwritten after listing, so it is only found to be unreadable when the
    // conversion opens it.
    file.write(QByteArray(4096, 'x'));
    file.close();
    convertAndWait();
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Failed / Convert Failed.\n\nThe source file is damaged or is "
                                                 "not a media file this program can read.")});
    // A failed run leaves progress at zero.
    QCOMPARE(m_panel->progressBar()->value(), 0);
    QVERIFY(QDir(m_out->path()).isEmpty());
}

void TestConvertPanel::progressText_data()
{
    // The percent is the fraction truncated, not rounded: 0.456 gives 45 and 0.999 gives 99, and
    // only 1.0 reaches 100.
    QTest::addColumn<double>("progress");
    QTest::addColumn<int>("percent");
    QTest::newRow("0.456") << 0.456 << 45;
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("0.999") << 0.999 << 99;
    QTest::newRow("1") << 1.0 << 100;
}

void TestConvertPanel::progressText()
{
    QFETCH(double, progress);
    QFETCH(int, percent);
    m_panel->showProgress(progress);
    QCOMPARE(m_panel->progressBar()->value(), percent);
    QCOMPARE(m_panel->percentLabel()->text(), QStringLiteral("%1%").arg(percent));
}

void TestConvertPanel::postTaskActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("powerOffWorks");
    QTest::addColumn<int>("quits");
    QTest::addColumn<int>("powerOffs");
    QTest::addColumn<QStringList>("messages");
    // Actions are 0 nothing, 1 exit and 2 shutdown. When exit or an accepted shutdown follows, no
    // result box is shown, even after a failure. A refused shutdown falls back to the finished
    // box.
    const QStringList finished{QStringLiteral("Convert Finished / Convert Finished.")};
    const QStringList failed{QStringLiteral("Convert Failed / Convert Failed.")};
    QTest::newRow("nothing, success") << 0 << false << true << 0 << 0 << finished;
    QTest::newRow("exit, success") << 1 << false << true << 1 << 0 << QStringList();
    QTest::newRow("exit, failure") << 1 << true << true << 1 << 0 << QStringList();
    QTest::newRow("shutdown, success") << 2 << false << true << 0 << 1 << QStringList();
    QTest::newRow("shutdown, failure") << 2 << true << true << 0 << 1 << QStringList();
    QTest::newRow("shutdown refused") << 2 << false << false << 0 << 1 << finished;
}

void TestConvertPanel::postTaskActions()
{
    QFETCH(int, action);
    QFETCH(bool, fail);
    QFETCH(bool, powerOffWorks);
    QFETCH(int, quits);
    QFETCH(int, powerOffs);
    QFETCH(QStringList, messages);
    addClips(1, m_clip);
    select(0);
    // Truncating the source to zero bytes makes this run fail.
    if (fail) {
        QFile file(VideoInfoManager::instance()->fileNameAt(0));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    VideoUserConfig::instance()->setPostTaskAction(action);
    m_powerOffResult = powerOffWorks;
    convertAndWait();
    QCOMPARE(m_quits, quits);
    QCOMPARE(m_powerOffs, powerOffs);
    QCOMPARE(texts(), messages);
}

void TestConvertPanel::closeWhileConverting()
{
    // With no work running, closing is allowed without asking.
    QVERIFY(m_panel->confirmClose());
    QVERIFY(m_messages.isEmpty());

    addClips(1, m_long);
    select(0);
    m_panel->startButton()->click();
    QVERIFY(m_panel->isBusy());
    m_questionAnswer = QMessageBox::No;
    // Answering No keeps the conversion running and refuses the close.
    QVERIFY(!m_panel->confirmClose());
    QVERIFY(m_panel->isBusy());
    QCOMPARE(texts(), QStringList{QStringLiteral("Warning / A conversion is in progress. Stop it?")});

    m_questionAnswer = QMessageBox::Yes;
    // Answering Yes stops the work before confirmClose returns.
    QVERIFY(m_panel->confirmClose());
    QVERIFY(!m_panel->isBusy());
    // Three messages: two stop questions, then the abort box that arrives later.
    QTRY_COMPARE(m_messages.size(), 3);
    QCOMPARE(texts().last(), QStringLiteral("Convert Aborted / Convert Aborted."));
}

void TestConvertPanel::destroyWhileConverting()
{
    addClips(1, m_long);
    select(0);
    m_panel->startButton()->click();
    QVERIFY(m_panel->isBusy());
    // Gives the work time to start writing before the window is deleted.
    QTest::qWait(200);
    delete m_window;
    // Nulled so cleanup does not delete the window again.
    m_window = nullptr;
    // The thread was stopped and joined: no partial output is left behind
    // and no result arrives for a panel that is gone.
    QTest::qWait(200);
    QVERIFY(QDir(m_out->path()).isEmpty());
    QVERIFY(m_messages.isEmpty());
}

void TestConvertPanel::discProfileOffersBurning()
{
    // The whole way to a disc image: convert with the disc profile, "Burn to
    // Disc", the image entry of the drive list, a file name, the progress
    // dialog until its success box, OK.
    VideoProfileUserConfig::instance()->setCurrentProfile(
        VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1023")));
    addClips(1, m_clip);
    select(0);
    // The image file the file dialog will be given.
    const QString iso = outputFile(QStringLiteral("entry0.iso"));
    // The finished box is answered with Apply; the dialog sequence checked below shows that this
    // leads to BurningDialog.
    m_finishedAnswer = QMessageBox::Apply;
    QStringList dialogs;
    // Modal dialogs run their own event loops inside the conversion's end handling. A timer
    // polling the active modal widget every 20 ms drives them from within.
    QTimer clicker;
    clicker.setInterval(20);
    connect(&clicker, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Skips a dialog of the same class as the last one handled, so each dialog is acted on
        // once.
        if (!modal || (!dialogs.isEmpty() && dialogs.last() == modal->metaObject()->className()))
            return;
        if (auto* burning = qobject_cast<BurningDialog*>(modal)) {
            dialogs.append(modal->metaObject()->className());
            // The disc profile produces an .mpg file, and that file is what is offered for
            // burning.
            QCOMPARE(burning->burnSource(), outputFile(QStringLiteral("entry0.mpg")));
            burning->driveList()->setCurrentIndex(burning->driveList()->findText(QStringLiteral("ISO Image File")));
            // Queued: the burn runs inside the click, and this timer must keep firing meanwhile.
            QTimer::singleShot(0, burning->startButton(), &QPushButton::click);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            dialogs.append(modal->metaObject()->className());
            files->selectFile(iso);
            // accept() is reached through QDialog, where it is a public slot.
            static_cast<QDialog*>(files)->accept();
        } else if (auto* progress = qobject_cast<BurningProgressDlg*>(modal)) {
            // OK is pressed only once the success box has been recorded and the button is enabled.
            if (m_messages.last().title != QLatin1String("Success") || !progress->okButton()->isEnabled())
                return;
            dialogs.append(modal->metaObject()->className());
            progress->okButton()->click();
        }
    });
    clicker.start();
    convertAndWait();
    // All three dialogs must have been handled, which can take long while the image is written.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.size(), 3, 120000);
    QCOMPARE(dialogs, (QStringList{"BurningDialog", "QFileDialog", "BurningProgressDlg"}));
    QCOMPARE(texts(), (QStringList{QStringLiteral("Convert Finished / Convert Finished."),
                                   QStringLiteral("Success / The disc was burned.")}));
    QCOMPARE(m_messages.first().actionTexts, (QStringList{"Open Folder", "Burn to Disc"}));
    QCOMPARE(m_panel->progressBar()->value(), 100);

    const QString vob = m_dir.filePath(QStringLiteral("title.vob"));
    // Extracts the title's video object from the image to check what was burned.
    QVERIFY(TestEnv::runTool(QStringLiteral("xorriso"), {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"), iso,
                                                          QStringLiteral("-extract"), QStringLiteral("/VIDEO_TS/VTS_01_1.VOB"), vob}));
    const MediaFixtures::Probed probed = MediaFixtures::probe(vob);
    QVERIFY(probed.video() && probed.audio());
    QCOMPARE(probed.video()->codec, QStringLiteral("mpeg2video"));
    // 720 pixels is the width of the picture written into the disc image.
    QCOMPARE(probed.video()->width, 720);
    QVERIFY(qAbs(probed.duration - 2.0) < 0.5);
    // Both files are removed so they do not remain in the output folder.
    QVERIFY(QFile::remove(iso));
    QVERIFY(QFile::remove(outputFile(QStringLiteral("entry0.mpg"))));
}

void TestConvertPanel::editProfileNeedsAProfile()
{
    // An empty profile leaves the profile field empty and makes the edit button refuse.
    VideoProfileUserConfig::instance()->setCurrentProfile(VideoProfileFormatUserConfig());
    QCOMPARE(m_panel->profileEdit()->text(), QString());
    m_panel->findChild<QPushButton*>(QStringLiteral("btnEditProfile"))->click();
    QCOMPARE(texts(), QStringList{QStringLiteral("Error / Please select a profile first.")});

    // The field follows the current profile.
    VideoProfileUserConfig::instance()->setCurrentProfile(
        VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004")));
    QCOMPARE(m_panel->profileEdit()->text(), QStringLiteral("MP4 Video"));
}

// Runs every test slot as one application.
QTEST_MAIN(TestConvertPanel)
#include "tst_convertpanel.moc"

void TestConvertPanel::failureReasons_data()
{
    QTest::addColumn<int>("situation");
    QTest::addColumn<QString>("reason");
    // Situation 0 deletes the source after it was listed; situation 1 makes the output folder
    // /sys.
    QTest::newRow("source deleted") << 0 << "The source file cannot be found. It may have been moved, renamed or deleted.";
    // Even root may not create files under /sys.
    QTest::newRow("folder not writable")
        << 1 << "The output folder cannot be written to: no permission. Choose another output folder.";
}

void TestConvertPanel::failureReasons()
{
    QFETCH(int, situation);
    QFETCH(QString, reason);
    addClips(1, m_clip);
    select(0);
    // Both failures show up only once the conversion runs, so the full run is awaited.
    if (situation == 0)
        QVERIFY(QFile::remove(VideoInfoManager::instance()->fileNameAt(0)));
    else
        m_panel->outputEdit()->setText(QStringLiteral("/sys"));
    convertAndWait();
    // The reason follows the generic failure text after a blank line.
    QCOMPARE(texts(), QStringList{QStringLiteral("Convert Failed / Convert Failed.\n\n") + reason});
}

void TestConvertPanel::missingOutputFolder_data()
{
    QTest::addColumn<bool>("create");
    QTest::newRow("created when the user agrees") << true;
    QTest::newRow("nothing written when not") << false;
}

void TestConvertPanel::missingOutputFolder()
{
    QFETCH(bool, create);
    addClips(1, m_clip);
    select(0);
    // Two levels that do not exist yet, so creating the folder needs more than one directory.
    const QString folder = m_out->filePath(QStringLiteral("new folder/sub"));
    m_panel->outputEdit()->setText(folder);
    m_questionAnswer = create ? QMessageBox::Yes : QMessageBox::No;
    QSignalSpy status(m_panel, &VideoConvertWidget::convertStatusChanged);
    // Agreeing leads to a full conversion. Refusing returns at once from the click, so only that
    // click is made.
    if (create)
        convertAndWait();
    else
        QTest::mouseClick(m_panel->startButton(), Qt::LeftButton);
    const QString question = QStringLiteral("Warning / The output folder \"%1\" does not exist. Create it?").arg(folder);
    QCOMPARE(texts().value(0), question);
    QCOMPARE(m_panel->outputEdit()->text(), folder);
    if (!create) {
        QCOMPARE(texts().size(), 1);
        QCOMPARE(status.size(), 0);
        // Declining must create no folder at all.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QDir(m_out->path()).isEmpty());
        return;
    }
    QCOMPARE(texts().value(1), QStringLiteral("Convert Finished / Convert Finished."));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/entry0.mp4")));

    // A file where the folder should be is refused by name.
    m_messages.clear();
    const QString file = m_out->filePath(QStringLiteral("plain.txt"));
    // An empty file named where a folder is expected; it must be refused with a message instead of
    // a create question.
    QFile(file).open(QIODevice::WriteOnly);
    m_panel->outputEdit()->setText(file);
    QTest::mouseClick(m_panel->startButton(), Qt::LeftButton);
    QCOMPARE(texts(), QStringList{QStringLiteral("Error / The output folder \"%1\" is a file, not a folder.").arg(file)});
}
