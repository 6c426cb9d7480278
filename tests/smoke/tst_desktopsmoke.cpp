/*
 * Runs one whole conversion through a real, shown main window on the X11 (xcb) platform. A sample
 * clip is made in one temporary folder. Message boxes are swapped for a recorder that answers Ok.
 * The convert panel's Output field points at a second temporary folder, profile "1004" is chosen,
 * and the clip is added and its row selected before the start button is clicked. The test then
 * waits for two status signals, checks that the last message is "Convert Finished.", and runs
 * ffprobe on the output, which must hold an h264 stream and then an aac stream.
 */
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include "app/mainwindow.h"
#include "config/videouserconfig.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"
#include "panel/videoconvertwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/messagebox.h"
#include "window/browselineedit.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestDesktopSmoke : public QObject
{
    Q_OBJECT

private slots:
    void addAndConvertInRealWindow()
    {
        // Fails at once on any other platform, so this test never runs offscreen.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QTemporaryDir dir;
        const QString clip = MediaFixtures::makeClip(dir.path(), QStringLiteral("holiday.mkv"),
                                                     MediaFixtures::ClipSpec());
        QVERIFY(!clip.isEmpty());
        QTemporaryDir out;

        QList<MessageBox::Request> messages;
        // Each message box request is kept and answered Ok, so no modal box stops the run and the
        // final message can be checked.
        MessageBox::setAnswerer([&messages](const MessageBox::Request& request) {
            messages << request;
            return QMessageBox::Ok;
        });

        MainWindow window;
        VideoUserConfig::instance()->setMainWindow(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = window.screen()->availableGeometry();
        // The shown window must fit inside the screen's available area.
        QVERIFY(screen.contains(window.geometry()));

        // The panel converts into the folder its Output field shows.
        qobject_cast<VideoConvertWidget*>(window.convertWidget())->outputEdit()->setText(out.path());
        VideoProfileUserConfig::instance()->setCurrentProfile(
            VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004")));
        VideoInfoManager::instance()->addFiles({clip});
        QCOMPARE(VideoInfoManager::instance()->count(), 1);

        VideoListWidget* list = window.listWidget();
        list->selectionModel()->select(list->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        auto* panel = qobject_cast<VideoConvertWidget*>(window.convertWidget());
        QVERIFY(panel);
        auto* start = panel->findChild<QPushButton*>(QStringLiteral("btnStartConvert"));
        QVERIFY(start && start->isVisible());

        if (const QByteArray shot = qgetenv("QB_SMOKE_SCREENSHOT"); !shot.isEmpty()) {
            QTest::qWait(500);
            window.screen()->grabWindow(0).save(QString::fromLocal8Bit(shot));
        }

        QSignalSpy status(panel, &VideoConvertWidget::convertStatusChanged);
        QTest::mouseClick(start, Qt::LeftButton);
        // The spy counts only signals sent after the click; the test allows up to three minutes
        // for the second one.
        QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 180000);
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages.last().text, QStringLiteral("Convert Finished."));

        // The expected output keeps the clip's base name with an mp4 extension.
        const QString output = QDir(out.path()).filePath(QStringLiteral("holiday.mp4"));
        QByteArray json;
        QVERIFY(TestEnv::runTool(QStringLiteral("ffprobe"),
                                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"),
                                  QStringLiteral("-of"), QStringLiteral("json"), output},
                                 &json));
        QStringList codecs;
        // Codec names are taken in ffprobe's stream order, and the list comparison is
        // order-sensitive: video must come first, then audio, with no other streams.
        for (const QJsonValue& stream : QJsonDocument::fromJson(json).object().value(QStringLiteral("streams")).toArray())
            codecs << stream.toObject().value(QStringLiteral("codec_name")).toString();
        QCOMPARE(codecs, QStringList({"h264", "aac"}));

        // Cleared before the local window is destroyed, so the config never keeps a pointer to a
        // dead window; the answerer is reset so later code sees real message boxes.
        VideoUserConfig::instance()->setMainWindow(nullptr);
        MessageBox::setAnswerer(nullptr);
    }
};

QTEST_MAIN(TestDesktopSmoke)
#include "tst_desktopsmoke.moc"
