/*
 * Checks that the video editor's preview shows the same picture the conversion writes, edit by
 * edit, on a generated clip whose four quarters have known colours. initTestCase builds the shared
 * fixtures once: the clip, two SRT files, a two-track MKV, a logo and a reference frame at 0.5 s.
 * Each test loads one job entry, starts playback in the editor dialog or the main preview, then
 * applies an edit. It converts the entry through the same filter path the conversion panel uses,
 * then compares the player's snapshot with a frame grabbed from the output. cleanup closes the
 * player after each test, so the next one starts with no open file or window.
 */
#include "config/videouserconfig.h"
#include "convert/editfilters.h"
#include "edit/editordialog.h"
#include "edit/videoedittabcrop.h"
#include "edit/videoedittabeffect.h"
#include "edit/videoedittabsubtitle.h"
#include "edit/videoedittabwatermark.h"
#include "edit/videoselector.h"
#include "engine/ffmpegtranscode.h"
#include "engine/playbacksession.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "panel/convertsource.h"
#include "preview/videoplayerscreen.h"
#include "preview/videoplayerwidget.h"
#include "profiles/lineeditwithpushbutton.h"
#include "profiles/videoprofileuserconfig.h"
#include "tests/common/testenv.h"
#include "tests/edit/editfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

enum Case { Crop, Negate, Brightness, TextMark, ImageMark, Subtitle, OwnSubtitleTrack, MirrorHorizontal };

// Copies the packed RGB rows one at a time because QImage pads each scanline to a multiple of 4
// bytes: a width of 321 takes 963 bytes of data but a 964-byte scanline, so one block copy would
// shift every later row.
QImage toImage(const MediaFixtures::Picture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    for (int y = 0; y < picture.height; ++y)
        memcpy(image.scanLine(y), picture.rgb.constData() + y * picture.width * 3, size_t(picture.width) * 3);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Mean absolute difference per channel, 0..255, of two pictures of one size.
double meanDifference(const QImage& a, const QImage& b)
{
    // A size mismatch or a null image returns the maximum, 255, so any "difference < 8" check
    // fails rather than reading past a row.
    if (a.size() != b.size() || a.isNull())
        return 255;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += qAbs(qRed(pa[x]) - qRed(pb[x])) + qAbs(qGreen(pa[x]) - qGreen(pb[x]))
                + qAbs(qBlue(pa[x]) - qBlue(pb[x]));
        }
    }
    // The sum spans three channels of every pixel, so it is divided by 3·w·h. For example, one
    // channel off by 30 everywhere gives 30·w·h / (3·w·h) = 10.
    return double(sum) / (3.0 * a.width() * a.height());
}

// Every channel must be within the tolerance on its own, so qRgb(0, 255, 255) matches qRgb(30,
// 230, 255) but not qRgb(50, 255, 255).
bool near(QRgb colour, QRgb expected, int tolerance = 40)
{
    return qAbs(qRed(colour) - qRed(expected)) <= tolerance && qAbs(qGreen(colour) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(colour) - qBlue(expected)) <= tolerance;
}

} // namespace

// What the editor's preview shows is what the conversion writes: each edit is
// made in the dialog, applied, the preview's picture taken as a snapshot and
// compared with the converted file.
class TestEditPreview : public QObject
{
    Q_OBJECT

private:
    // Holds every generated file, output and snapshot, and removes them when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_srt;
    QString m_tracked; // the clip with two subtitle tracks of its own
    QString m_logo;
    // The unedited clip's frame at 0.5 s, the reference each edit must visibly differ from.
    QImage m_plain;

    QImage snapshot(const QString& name)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".bmp"));
        // Removes any earlier snapshot of the same name, so a failed or late capture cannot return
        // a stale picture.
        QFile::remove(path);
        if (FFP_GetPlayer()->SnapImage(QFile::encodeName(path).constData(), 1) != 0)
            return {};
        // The snapshot is written asynchronously, so the file is read only after the session
        // reports it finished.
        FFP_GetPlayer()->playbackSession()->waitForSnapshots();
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    // Converts job entry `row` the way the conversion panel does.
    QString convert(int row, const QString& name)
    {
        EncodeInfo encode;
        // A failure here, or in the transcode below, returns an empty path, which the callers'
        // QVERIFY turns into a test failure.
        if (!buildEncodeInfo(&encode, row))
            return {};
        const VideoInfo entry = *VideoInfoManager::instance()->entryAt(row);
        const QString output =
            m_dir.filePath(name + VideoProfileUserConfig::instance()->currentProfile().formatExtension());
        CFFmpegTranscode transcoder;
        transcoder.SetEncodeInfo(&encode);
        transcoder.AddInputFile(QFile::encodeName(entry.filename).constData());
        // Filter files that need writing go to the configured temp folder, as in a real
        // conversion.
        applyEditFilters(transcoder, entry.editInfo, VideoUserConfig::instance()->tempFolder());
        if (transcoder.Transcode(QFile::encodeName(output).constData()) != TranscodeFinished) {
            qWarning("conversion failed: %s", qPrintable(transcoder.lastError()));
            return {};
        }
        return output;
    }

private slots:
    void initTestCase()
    {
        // Any message box would block a headless run, so each one is logged as unexpected and
        // answered with Ok.
        MessageBox::setAnswerer([](const MessageBox::Request& request) {
            qWarning("unexpected box: %s", qPrintable(request.text));
            return QMessageBox::Ok;
        });
        QVERIFY(m_dir.isValid());
        m_clip = makeQuarterClip(m_dir.path(), QStringLiteral("quarters.mp4"), 3);
        QVERIFY(!m_clip.isEmpty());
        m_srt = m_dir.filePath(QStringLiteral("sub.srt"));
        QFile srt(m_srt);
        QVERIFY(srt.open(QIODevice::WriteOnly));
        // One cue covers 0 to 10 s, so the grabbed frame at 0.5 s always carries HELLO THERE.
        srt.write("1\n00:00:00,000 --> 00:00:10,000\nHELLO THERE\n\n");
        srt.close();
        // Its first track shows nothing until 5 s: at 0.5 s only the second one can.
        const QString late = m_dir.filePath(QStringLiteral("late.srt"));
        QFile lateSrt(late);
        QVERIFY(lateSrt.open(QIODevice::WriteOnly));
        lateSrt.write("1\n00:00:05,000 --> 00:00:06,000\nLATE\n\n");
        lateSrt.close();
        // Maps the clip's streams, then late.srt as the first subtitle track and sub.srt as the
        // second, copying the video unchanged.
        m_tracked = m_dir.filePath(QStringLiteral("quarters-tracks.mkv"));
        QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", m_clip, "-i", late, "-i", m_srt,
                                                            "-map", "0", "-map", "1", "-map", "2", "-c:v", "copy",
                                                            "-c:s", "srt", m_tracked}));
        m_logo = m_dir.filePath(QStringLiteral("logo.png"));
        QImage logo(64, 48, QImage::Format_ARGB32);
        // A solid magenta logo, far from any quarter colour, so its pixels are easy to find in
        // both pictures.
        logo.fill(QColor(255, 0, 255));
        QVERIFY(logo.save(m_logo));

        // A profile that keeps the source's size and frame rate.
        VideoProfileFormatUserConfig keep = VideoProfileUserConfig::instance()->profileForId(QStringLiteral("1004"));
        keep.setFrameRate(QStringLiteral("0"));
        keep.setResolution(QStringLiteral("0*0"));
        VideoProfileUserConfig::instance()->setCurrentProfile(keep);
        // Kept off so each added file stays its own job entry at row 0.
        VideoUserConfig::instance()->setMerge(false);
        m_plain = toImage(MediaFixtures::grabPicture(m_clip, 0.5));
        // Every later size check compares against this 320×240 frame, which the kept resolution
        // carries through conversion.
        QCOMPARE(m_plain.size(), QSize(320, 240));
    }

    void cleanup()
    {
        FFP_GetPlayer()->CloseFile();
        // Resets the player's target window, so the next test's dialog or widget supplies its own
        // surface.
        CffmpegPlayer::setWndID(0);
    }

    void previewEqualsOutput_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("crop") << int(Crop);
        QTest::newRow("negate") << int(Negate);
        QTest::newRow("brightness") << int(Brightness);
        QTest::newRow("text watermark") << int(TextMark);
        QTest::newRow("image watermark") << int(ImageMark);
        QTest::newRow("srt subtitle") << int(Subtitle);
        QTest::newRow("the file's own subtitle track 2") << int(OwnSubtitleTrack);
        QTest::newRow("horizontal mirror") << int(MirrorHorizontal);
    }

    void previewEqualsOutput()
    {
        // The edit value is one of the Case enumerators, also used to name the output and snapshot
        // files.
        QFETCH(int, edit);
        VideoInfoManager::instance()->clear();
        VideoInfoManager::instance()->addFiles({edit == OwnSubtitleTrack ? m_tracked : m_clip});
        // Entries are added asynchronously, so the test polls until exactly one exists before the
        // dialog reads row 0.
        QTRY_COMPARE(VideoInfoManager::instance()->count(), 1);
        EditorDialog dialog(nullptr);
        dialog.show();
        dialog.selectVideo(0);
        const quint64 surface = dialog.surfaceId();
        // Waits up to 10 s for the first decoded picture on the dialog's surface; edits applied
        // before that would have nothing to preview.
        QTRY_VERIFY_WITH_TIMEOUT(hasShownPicture(surface), 10000);
        dialog.pausePlay();
        VideoInfo* entry = VideoInfoManager::instance()->entryAt(0);

        QRect cropped;
        switch (edit) {
        case Crop: {
            // The top-right quarter, with the ratio of the picture.
            VideoEditTabCrop* tab = dialog.cropTab();
            // Width 160, height 120 and left 160, with the top left untouched, select the
            // top-right quarter.
            tab->spinWidth()->setValue(160);
            tab->spinHeight()->setValue(120);
            tab->spinLeft()->setValue(160);
            tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            // Read back from the entry after Apply, so the compared rectangle is whatever the tab
            // actually stored.
            cropped = QRect(entry->editInfo.crop.left, entry->editInfo.crop.top, entry->editInfo.crop.width,
                            entry->editInfo.crop.height);
            QVERIFY(entry->editInfo.crop.changed);
            break;
        }
        case Negate:
        case Brightness: {
            VideoEditTabEffect* tab = dialog.effectTab();
            if (edit == Negate)
                tab->findChild<QComboBox*>(QStringLiteral("cbEffect"))->setCurrentIndex(4);
            else
                tab->findChild<QSlider*>(QStringLiteral("sliderBrightness"))->setValue(50);
            tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            break;
        }
        case TextMark: {
            VideoEditTabWatermark* tab = dialog.watermarkTab();
            tab->enableBox()->setChecked(true);
            tab->textRadio()->setChecked(true);
            tab->textStyle().size->setCurrentText(QStringLiteral("72"));
            tab->textStyle().spinHorSpace->setValue(40);
            tab->textStyle().spinVerSpace->setValue(60);
            // Focus moves from the field to the button and SetFilter runs before Apply, the order
            // the tab sees from a user finishing the text.
            tab->textField()->setText(QStringLiteral("QB"));
            tab->textField()->setFocus();
            tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->setFocus();
            tab->SetFilter();
            tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            break;
        }
        case ImageMark: {
            VideoEditTabWatermark* tab = dialog.watermarkTab();
            tab->enableBox()->setChecked(true);
            tab->imageRadio()->setChecked(true);
            QVERIFY(tab->chooseImage(m_logo));
            tab->textStyle().spinHorSpace->setValue(30);
            tab->textStyle().spinVerSpace->setValue(40);
            tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            break;
        }
        case Subtitle: {
            VideoEditTabSubtitle* tab = dialog.subtitleTab();
            tab->enableBox()->setChecked(true);
            tab->pathField()->setEditText(m_srt);
            tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            break;
        }
        case OwnSubtitleTrack: {
            VideoEditTabSubtitle* tab = dialog.subtitleTab();
            tab->enableBox()->setChecked(true);
            QComboBox* source = tab->sourceBox();
            QCOMPARE(source->count(), 3); // the file field and the two tracks
            QVERIFY(source->isEnabled());
            source->setCurrentIndex(2);
            // setCurrentIndex does not emit activated, which only fires on user interaction, so it
            // is emitted by hand to run the tab's handler.
            emit source->activated(2);
            // With a track chosen, the external-file field is disabled, and the entry below must
            // point at the source file itself.
            QVERIFY(!tab->pathField()->isEnabled());
            tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            QCOMPARE(entry->editInfo.subtitle.track, 2);
            QCOMPARE(entry->editInfo.subtitle.fileName, m_tracked);
            break;
        }
        case MirrorHorizontal:
            dialog.findChild<QPushButton*>(QStringLiteral("btnMirrorHor"))->click();
            break;
        }
        QVERIFY(entry->hasEdits());

        // Output names carry the case number, so files from different rows do not overwrite each
        // other.
        const QString output = convert(0, QStringLiteral("case%1").arg(edit));
        QVERIFY(!output.isEmpty());
        const QImage written = toImage(MediaFixtures::grabPicture(output, 0.5));
        QCOMPARE(written.size(), QSize(320, 240));
        // The edit really shows in the file.
        QVERIFY2(meanDifference(written, m_plain) > 0.5, qPrintable(QString::number(meanDifference(written, m_plain))));

        // The preview's picture, as the player shows it now.
        double difference = 255;
        QImage shown;
        // Retried by QTRY for up to 15 s, since the preview may still show pre-edit frames just
        // after Apply; difference keeps the last value for the failure message.
        const auto matches = [&] {
            shown = snapshot(QStringLiteral("shown%1").arg(edit));
            if (shown.isNull())
                return false;
            QImage compared = shown;
            if (edit == Crop) {
                // The crop previews by the handles: the file holds the area they enclose.
                compared = shown.copy(cropped).scaled(written.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            difference = meanDifference(compared, written);
            return difference < 8;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(matches(), qPrintable(QStringLiteral("mean difference %1").arg(difference)), 15000);
        // Cropped snapshots are full-frame by design, so only the other edits must match the
        // output's size exactly.
        if (edit != Crop)
            QCOMPARE(shown.size(), written.size());

        // A few known pixels of both.
        switch (edit) {
        case Crop:
            // After cropping to the top-right quarter and scaling back up, the output should be
            // green from corner to corner.
            QVERIFY(near(written.pixel(20, 20), qRgb(0, 255, 0)));
            QVERIFY(near(written.pixel(300, 220), qRgb(0, 255, 0)));
            break;
        case Negate:
            // Point (80, 60) lies in the red top-left quarter, so negation must give cyan in both
            // pictures.
            QVERIFY(near(shown.pixel(80, 60), qRgb(0, 255, 255)));
            QVERIFY(near(written.pixel(80, 60), qRgb(0, 255, 255)));
            break;
        case Brightness:
            // Point (80, 180) lies in the bottom-left quarter, which must come out more than 20
            // grey levels brighter.
            QVERIFY(qGray(written.pixel(80, 180)) > qGray(m_plain.pixel(80, 180)) + 20);
            QVERIFY(qGray(shown.pixel(80, 180)) > qGray(m_plain.pixel(80, 180)) + 20);
            break;
        case TextMark:
        case Subtitle:
        case OwnSubtitleTrack: {
            // The text sits in its band of the picture, in both.
            const QRect band = edit == TextMark ? QRect(40, 60, 120, 80) : QRect(0, 180, 320, 60);
            QVERIFY(meanDifference(written.copy(band), m_plain.copy(band)) > 2);
            QVERIFY(meanDifference(shown.copy(band), m_plain.copy(band)) > 2);
            break;
        }
        case ImageMark:
            // Taking the spacing (30, 40) as the logo's offset, the 64×48 logo covers x 30–93 and
            // y 40–87. So (62, 64) must be magenta, while (110, 64) and (20, 20) stay the
            // quarter's red.
            QVERIFY(near(shown.pixel(62, 64), qRgb(255, 0, 255)));
            QVERIFY(near(written.pixel(62, 64), qRgb(255, 0, 255)));
            QVERIFY(near(written.pixel(110, 64), qRgb(255, 0, 0)));
            QVERIFY(near(written.pixel(20, 20), qRgb(255, 0, 0)));
            break;
        case MirrorHorizontal:
            // Mirroring swaps left and right, so the top-left point takes the top-right green and
            // the bottom-right point takes the bottom-left blue.
            QVERIFY(near(shown.pixel(80, 60), qRgb(0, 255, 0)));
            QVERIFY(near(written.pixel(80, 60), qRgb(0, 255, 0)));
            QVERIFY(near(written.pixel(240, 180), qRgb(0, 0, 255)));
            break;
        default:
            break;
        }
    }

    void mainPreviewShowsTheEdits()
    {
        VideoInfoManager::instance()->clear();
        VideoInfoManager::instance()->addFiles({m_clip});
        QTRY_COMPARE(VideoInfoManager::instance()->count(), 1);
        VideoInfo* entry = VideoInfoManager::instance()->entryAt(0);
        // The edit is set on the entry directly, with no dialog, to show the main preview reads
        // entry edits by itself.
        entry->editInfo.effect.effectOption = 4; // negate
        entry->editInfo.effect.changed = true;
        QVERIFY(entry->hasEdits());
        VideoPlayerWidget preview;
        // The preview asks this provider which job row is selected; it always answers the only
        // entry.
        preview.setCurrentRowProvider([] { return 0; });
        preview.resize(640, 480);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.showSelectedEntry();
        QTRY_VERIFY_WITH_TIMEOUT(hasShownPicture(preview.screen()->windowId()), 10000);
        // The top-left quarter is red in the file: negated, it shows cyan.
        QImage shown;
        // The snapshot is taken inside the retried condition, so each attempt captures a fresh
        // frame until it is 320×240 and cyan at (80, 60).
        QTRY_VERIFY_WITH_TIMEOUT((shown = snapshot(QStringLiteral("main"))).size() == QSize(320, 240) &&
                                     near(shown.pixel(80, 60), qRgb(0, 255, 255)),
                                 10000);
    }

    void hdrPreviewEqualsOutput()
    {
        // The quarters made PQ as a phone records them: the preview shows the
        // SDR picture the conversion writes.
        const QString pq = m_dir.filePath(QStringLiteral("quarters-pq.mp4"));
        // Encodes the quarters as 10-bit HEVC with PQ transfer and BT.2020 primaries, tagged both
        // in the filter chain and in the x265 stream parameters.
        QVERIFY(TestEnv::runTool(
            QStringLiteral("ffmpeg"),
            {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
             m_clip, QStringLiteral("-vf"),
             QStringLiteral("zscale=tin=bt709:min=170m:pin=bt709:t=smpte2084:p=bt2020:m=bt2020nc:npl=100,"
                            "format=yuv420p10le"),
             QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-x265-params"),
             QStringLiteral("log-level=error:colorprim=bt2020:transfer=smpte2084:colormatrix=bt2020nc"),
             QStringLiteral("-an"), pq}));
        VideoInfoManager::instance()->clear();
        VideoInfoManager::instance()->addFiles({pq});
        EditorDialog dialog(nullptr);
        dialog.show();
        dialog.selectVideo(0);
        QTRY_VERIFY_WITH_TIMEOUT(hasShownPicture(dialog.surfaceId()), 10000);
        dialog.pausePlay();

        // No edit is applied: the conversion's own tone mapping must bring the picture back to
        // SDR.
        const QString output = convert(0, QStringLiteral("hdr"));
        QVERIFY(!output.isEmpty());
        const QImage written = toImage(MediaFixtures::grabPicture(output, 0.5));
        // Not the washed-out picture of PQ shown as it is.
        QVERIFY2(near(written.pixel(80, 60), m_plain.pixel(80, 60)),
                 qPrintable(QColor(written.pixel(80, 60)).name()));
        double difference = 255;
        // The preview must converge on the same tone-mapped picture within 15 s, under the same
        // threshold of 8 used for the edits.
        const auto matches = [&] {
            const QImage shown = snapshot(QStringLiteral("shown-hdr"));
            difference = shown.isNull() ? 255 : meanDifference(shown, written);
            return difference < 8;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(matches(), qPrintable(QStringLiteral("mean difference %1").arg(difference)),
                                  15000);
    }
};

// Creates the application object the dialogs and player need, then runs every private slot in
// declaration order.
QTEST_MAIN(TestEditPreview)
#include "tst_editpreview.moc"
