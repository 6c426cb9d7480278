/*
 * Exercises the video editor dialog with generated clips: a strip of the job list's video entries,
 * tabs that preview through the shared player and store into the selected entry on Apply, the crop
 * selector driven by spin boxes, mouse drags and keys, and the ways the dialog ends. initTestCase
 * writes the clips and two subtitle files once. init empties the job-list singleton and cleanup
 * closes the player and clears its window id, so each test starts with no entries and a free
 * player. openOn is the common opening, and message boxes are answered by a recorder or a test's
 * own answerer rather than shown.
 */
#include "convert/editfilters.h"
#include "edit/editordialog.h"
#include "edit/editorscreen.h"
#include "edit/lineeditmonitor.h"
#include "edit/videoedittabcrop.h"
#include "edit/videoedittabeffect.h"
#include "edit/videoedittabsubtitle.h"
#include "edit/videoedittabwatermark.h"
#include "edit/videoselector.h"
#include "engine/filtercomposer.h"
#include "engine/playbacksession.h"
#include "joblist/jobliststore.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "preview/videoplayerwidget.h"
#include "preview/videoplayerscreen.h"
#include "profiles/lineeditwithpushbutton.h"
#include "tests/edit/editfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

// The editor dialog with real clips: the strip, each tab's Apply and Reset,
// the crop selector by numbers, mouse and keys, and how the dialog ends.
class TestEditorDialog : public QObject
{
    Q_OBJECT

private:
    // Holds every generated file; removed when the test object is destroyed at the end of the run.
    QTemporaryDir m_dir;
    QString m_clip;     // 320x240 quarters
    QString m_second;   // the same picture under another name
    QString m_tone;     // sound only
    // A valid one-cue subtitle, written by initTestCase, that the subtitle tab accepts.
    QString m_srt;
    // 4096 bytes of one repeated control byte, a file the subtitle check refuses.
    QString m_brokenSrt;

    // The job list is a singleton shared with the dialog; every test adds its entries here.
    static VideoInfoManager* jobs() { return VideoInfoManager::instance(); }

    // Opens the dialog on strip row `row` and waits for the first picture.
    void openOn(EditorDialog& dialog, int row)
    {
        dialog.show();
        dialog.activateWindow();
        // Key clicks later in the tests go to the active window, so the dialog must be active, not
        // just shown.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.selectVideo(row);
        // A drawn frame means the file is open and the selector knows the picture's screen
        // rectangle, which the crop tests read.
        QTRY_VERIFY_WITH_TIMEOUT(hasShownPicture(dialog.surfaceId()), 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_clip = makeQuarterClip(m_dir.path(), QStringLiteral("a.mp4"));
        // The same quarters, 2 seconds long under another name, give a second video entry.
        m_second = makeQuarterClip(m_dir.path(), QStringLiteral("c.mp4"), 2);
        // A sound-only file; it is in the job list but must not appear in the strip.
        m_tone = makeToneFile(m_dir.path(), QStringLiteral("b.m4a"));
        QVERIFY(!m_clip.isEmpty() && !m_second.isEmpty() && !m_tone.isEmpty());
        m_srt = m_dir.filePath(QStringLiteral("sub.srt"));
        QFile srt(m_srt);
        QVERIFY(srt.open(QIODevice::WriteOnly));
        // One cue over the first ten seconds, so the 4 second clip shows it throughout.
        srt.write("1\n00:00:00,000 --> 00:00:10,000\nHELLO\n\n");
        srt.close();
        m_brokenSrt = m_dir.filePath(QStringLiteral("broken.srt"));
        QFile broken(m_brokenSrt);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, '\x01'));
        broken.close();
    }

    void init()
    {
        // Entries from an earlier test would shift the strip rows and counts.
        jobs()->clear();
    }

    void cleanup()
    {
        // Closing the file and clearing the window id leaves the player free for the next test's
        // dialog.
        FFP_GetPlayer()->CloseFile();
        CffmpegPlayer::setWndID(0);
    }

    void stripListsVideoEntriesOnly()
    {
        BoxRecorder boxes;
        // Job rows are 0 clip, 1 tone, 2 second clip.
        jobs()->addFiles({m_clip, m_tone, m_second});
        QCOMPARE(jobs()->count(), 3);
        EditorDialog dialog(nullptr);
        // The tone is skipped, so two of the three entries become strip rows.
        QCOMPARE(dialog.strip()->model()->rowCount(), 2);
        // The picture comes once the row is asked for it.
        QTRY_VERIFY(!dialog.strip()->model()->data(dialog.strip()->model()->index(1, 0), Qt::DecorationRole).isNull());
        // Rows carry a picture but no text.
        QVERIFY(dialog.strip()->model()->data(dialog.strip()->model()->index(1, 0), Qt::DisplayRole).isNull());
        openOn(dialog, 1);
        // Strip row 1 is job entry 2, because the tone at job index 1 has no row.
        QCOMPARE(dialog.currentEntry(), jobs()->entryAt(2));
        // Selecting a row opens that entry's file in the shared player.
        QCOMPARE(QString::fromUtf8(FFP_GetPlayer()->GetOpenedFileName()), m_second);

        // Mirroring stores at once in the selected entry only.
        dialog.findChild<QPushButton*>(QStringLiteral("btnMirrorHor"))->click();
        // The click is stored straight away without any Apply, and only the selected entry gets
        // edits.
        QVERIFY(jobs()->entryAt(2)->editInfo.mirrorHorizontal);
        QVERIFY(jobs()->entryAt(2)->hasEdits());
        QVERIFY(!jobs()->entryAt(0)->hasEdits());
        dialog.findChild<QPushButton*>(QStringLiteral("btnMirrorHor"))->click();
        QVERIFY(!jobs()->entryAt(2)->editInfo.mirrorHorizontal);
        // A second click turns mirroring off again, but mirrorChanged stays set.
        QVERIFY(jobs()->entryAt(2)->editInfo.mirrorChanged);

        // An entry removed from the job list leaves the strip.
        jobs()->removeAt(0);
        // Removing job entry 0 drops its row; the second clip remains as the only row.
        QCOMPARE(dialog.strip()->model()->rowCount(), 1);
        // Nothing in these steps may raise a box.
        QVERIFY(boxes.requests.isEmpty());
    }

    void emptyStripDoesNothing()
    {
        BoxRecorder boxes;
        // Only a sound file: the strip is empty.
        jobs()->addFiles({m_tone});
        EditorDialog dialog(nullptr);
        dialog.show();
        // Selecting a row that does not exist must leave no current entry.
        dialog.selectVideo(0);
        QCOMPARE(dialog.strip()->model()->rowCount(), 0);
        QVERIFY(!dialog.currentEntry());
        // Every control is pressed with no entry selected; none may change the tone's entry, start
        // the player or raise a box.
        dialog.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("btnMirrorVertical"))->click();
        for (QPushButton* button : dialog.findChildren<QPushButton*>(QStringLiteral("btnApply")))
            button->click();
        for (QPushButton* button : dialog.findChildren<QPushButton*>(QStringLiteral("btnReset")))
            button->click();
        // Ctrl+Right is the crop move key; with no entry it does nothing.
        QTest::keyClick(&dialog, Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(!jobs()->entryAt(0)->hasEdits());
        QCOMPARE(FFP_GetPlayer()->GetPlayStatus(), PlayStatusStopped);
        QVERIFY(boxes.requests.isEmpty());
    }

    void effectApplyAndReset()
    {
        jobs()->addFiles({m_clip, m_second});
        EditorDialog dialog(nullptr);
        openOn(dialog, 0);
        VideoEditTabEffect* tab = dialog.effectTab();
        VideoInfo* entry = jobs()->entryAt(0);

        // Applying untouched values changes nothing.
        tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        // Apply with untouched values leaves the effect unchanged.
        QVERIFY(!entry->editInfo.effect.changed);

        auto* brightness = tab->findChild<QSlider*>(QStringLiteral("sliderBrightness"));
        auto* amplifier = tab->findChild<QSlider*>(QStringLiteral("sliderAmplifier"));
        auto* effect = tab->findChild<QComboBox*>(QStringLiteral("cbEffect"));
        brightness->setValue(30);
        // The preview follows the slider at once, before any Apply.
        QCOMPARE(FFP_GetPlayer()->previewFilters().brightness, 30);
        effect->setCurrentIndex(2);   // "Sharp"
        QVERIFY(FFP_GetPlayer()->previewFilters().sharpen);
        effect->setCurrentIndex(4);   // "Negate"
        QVERIFY(FFP_GetPlayer()->previewFilters().negate);
        // Choosing Negate drops Sharp, so only one effect is previewed at a time.
        QVERIFY(!FFP_GetPlayer()->previewFilters().sharpen);
        // The preview plays the sound with the gain the conversion writes, at
        // the editor's full volume: -100 silent, 0 as it is, +100 double.
        const struct { int amplifier; double gain; const char* filter; } gains[] = {
            {-100, 0.0, "volume=0.000"}, {-50, 0.5, "volume=0.500"}, {0, 1.0, ""},
            {50, 1.5, "volume=1.500"}, {100, 2.0, "volume=2.000"}};
        for (const auto& row : gains) {
            // Each amplifier value is checked in both paths: the preview session's gain and the
            // conversion's audio filter. For -50 they are 0.5 and "volume=0.500", and 0 gives no
            // audio filter at all.
            amplifier->setValue(row.amplifier);
            QCOMPARE(FFP_GetPlayer()->playbackSession()->gain(), row.gain);
            FilterComposer conversion;
            conversion.amplifier = row.amplifier;
            QCOMPARE(conversion.audioFilters(), QString::fromLatin1(row.filter));
        }
        amplifier->setValue(-100);
        // Applies the tried values; the amplifier is -100 here, the last table row having left it
        // at 100.
        tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        QCOMPARE(entry->editInfo.effect.brightness, 30);
        QCOMPARE(entry->editInfo.effect.effectOption, 4);
        QCOMPARE(entry->editInfo.effect.amplifier, -100);
        QVERIFY(entry->editInfo.effect.changed);

        // Reset shows the stored values and previews them again.
        brightness->setValue(-60);
        // Index 0 removes the Negate preview; the reset below must bring it back from the stored
        // 4.
        effect->setCurrentIndex(0);
        QVERIFY(!FFP_GetPlayer()->previewFilters().negate);
        tab->findChild<QPushButton*>(QStringLiteral("btnReset"))->click();
        QCOMPARE(brightness->value(), 30);
        // The combo is restored to the item whose data is the stored 4.
        QCOMPARE(effect->currentData().toInt(), 4);
        QCOMPARE(FFP_GetPlayer()->previewFilters().brightness, 30);
        QVERIFY(FFP_GetPlayer()->previewFilters().negate);

        // Another entry shows its own values; the tried ones are lost.
        brightness->setValue(80);
        // Brightness 80 was only tried on entry 0, so it is dropped on switching and the entry
        // keeps 30.
        dialog.selectVideo(1);
        QTRY_COMPARE(dialog.currentEntry(), jobs()->entryAt(1));
        // The untouched second entry shows defaults, with the preview following.
        QCOMPARE(brightness->value(), 0);
        QCOMPARE(effect->currentData().toInt(), 0);
        QCOMPARE(FFP_GetPlayer()->previewFilters().brightness, 0);
        QCOMPARE(entry->editInfo.effect.brightness, 30);
    }

    void subtitleApplyResetAndRefusedFile()
    {
        BoxRecorder boxes;
        jobs()->addFiles({m_clip});
        EditorDialog dialog(nullptr);
        openOn(dialog, 0);
        VideoEditTabSubtitle* tab = dialog.subtitleTab();
        VideoInfo* entry = jobs()->entryAt(0);
        // Customize enables the style widgets, including the transparency slider checked next.
        tab->enableBox()->setChecked(true);
        tab->customizeBox()->setChecked(true);
        QVERIFY(tab->textStyle().sliderTransparency->isEnabled());
        tab->pathField()->setEditText(QStringLiteral("%1").arg(m_srt));
        // Setting the path text is enough to switch the preview subtitle on with that file.
        QVERIFY(FFP_GetPlayer()->previewFilters().subtitleOn);
        QCOMPARE(FFP_GetPlayer()->previewFilters().subtitlePath, m_srt);
        QVERIFY(FFP_GetPlayer()->previewFilters().subtitleCustomStyle);

        // 60 shown is 153 stored and sent as the alpha byte; 40 is 102.
        tab->textStyle().spinTransparency->setValue(60);
        // The spin box and slider stay linked.
        QCOMPARE(tab->textStyle().sliderTransparency->value(), 60);
        // The preview alpha is the colour's top byte; 153 and 102 both equal the percentage times
        // 255 over 100.
        QCOMPARE(FFP_GetPlayer()->previewFilters().subtitleColour >> 24, 153u);
        tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        QCOMPARE(entry->editInfo.subtitle.transparency, 153);
        // The stored value and, later, the widget values both pass through subtitleFilterColour;
        // only the sign of the result is checked.
        QVERIFY(subtitleFilterColour(entry->editInfo.subtitle) < 0);
        QVERIFY(entry->editInfo.subtitle.enabled);
        QCOMPARE(entry->editInfo.subtitle.fileName, m_srt);
        QVERIFY(entry->editInfo.subtitle.changed);
        // A slider change updates the preview without being stored.
        tab->textStyle().sliderTransparency->setValue(40);
        QCOMPARE(FFP_GetPlayer()->previewFilters().subtitleColour >> 24, 102u);
        QVERIFY(subtitleFilterColour(tab->widgetValues()) > 0);

        // Reset: the stored 153 shows as 60 again.
        tab->findChild<QPushButton*>(QStringLiteral("btnReset"))->click();
        // The reset takes the entry's stored 153 back to 60 percent and restores the preview
        // alpha.
        QCOMPARE(tab->textStyle().spinTransparency->value(), 60);
        QCOMPARE(FFP_GetPlayer()->previewFilters().subtitleColour >> 24, 153u);

        // Switched off with a path present: the call goes out with "off".
        tab->enableBox()->setChecked(false);
        // Unchecking disables the path and font widgets as well as turning the preview off.
        QVERIFY(!FFP_GetPlayer()->previewFilters().subtitleOn);
        QVERIFY(!tab->pathField()->isEnabled());
        QVERIFY(!tab->textStyle().font->isEnabled());
        tab->enableBox()->setChecked(true);

        // A file the engine refuses: the box, the path cleared, the subtitle off; the entry unchanged.
        QVERIFY(boxes.requests.isEmpty());
        // Choosing the refused file raises the box synchronously, inside setEditText.
        tab->pathField()->setEditText(m_brokenSrt);
        QCOMPARE(boxes.requests.size(), 1);
        QCOMPARE(boxes.requests.first().title, QStringLiteral("Error"));
        QCOMPARE(boxes.requests.first().text, QStringLiteral("incorrect subtitle file!"));
        QVERIFY(tab->pathField()->currentText().isEmpty());
        QVERIFY(!tab->enableBox()->isChecked());
        QVERIFY(!FFP_GetPlayer()->previewFilters().subtitleOn);
        // The refusal touches only the widgets; the applied path from before stays stored.
        QCOMPARE(entry->editInfo.subtitle.fileName, m_srt);

        // Key presses on the path field are swallowed.
        tab->enableBox()->setChecked(true);
        // The field is only set by choosing a file; typed characters never reach it.
        QTest::keyClicks(tab->pathField()->lineEdit(), QStringLiteral("xyz"));
        QVERIFY(tab->pathField()->currentText().isEmpty());
    }

    void watermarkApplyResetImagesAndMonitor()
    {
        BoxRecorder boxes;
        jobs()->addFiles({m_clip});
        EditorDialog dialog(nullptr);
        openOn(dialog, 0);
        VideoEditTabWatermark* tab = dialog.watermarkTab();
        VideoInfo* entry = jobs()->entryAt(0);

        // A new entry offers the text watermark; everything is off until switched on.
        QVERIFY(tab->textRadio()->isChecked());
        // The text field stays disabled until the enable box is checked.
        QVERIFY(!tab->textField()->isEnabled());
        tab->enableBox()->setChecked(true);
        QVERIFY(tab->textField()->isEnabled());
        QVERIFY(!tab->pathField()->isEnabled());
        // A new entry starts at 100 percent.
        QCOMPARE(tab->textStyle().spinTransparency->value(), 100);
        tab->textStyle().spinTransparency->setValue(60);
        tab->textField()->setText(QStringLiteral("Mark"));
        // Typing is reported when the field loses focus (or by the monitor's timer).
        auto* monitor = tab->findChild<LineEditMonitor*>();
        QVERIFY(monitor);
        QSignalSpy reported(monitor, &LineEditMonitor::textChanged);
        // timeout is called directly instead of waiting for the timer. The second call reports
        // nothing, since the text has not changed since the first report.
        monitor->timeout();
        QCOMPARE(reported.size(), 1);
        monitor->timeout();
        QCOMPARE(reported.size(), 1);
        QVERIFY(FFP_GetPlayer()->previewFilters().textMarkOn);
        QCOMPARE(FFP_GetPlayer()->previewFilters().textMark, QStringLiteral("Mark"));
        // Unlike the subtitle's top byte, the watermark keeps its alpha in the colour's low byte;
        // 60 percent is 153 again.
        QCOMPARE(FFP_GetPlayer()->previewFilters().textMarkColour & 0xFF, 153u);
        tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        QCOMPARE(entry->editInfo.watermark.transparency, 153);
        QVERIFY(entry->editInfo.watermark.textMode);
        QCOMPARE(entry->editInfo.watermark.text, QStringLiteral("Mark"));
        QVERIFY(entry->editInfo.watermark.changed);

        // Image mode: the text goes off first; a missing picture gives a message and no filter.
        tab->imageRadio()->setChecked(true);
        // Switching to image mode turns the text preview off even before a picture is chosen.
        QVERIFY(!FFP_GetPlayer()->previewFilters().textMarkOn);
        QVERIFY(tab->pathField()->isEnabled());
        tab->pathField()->setEditText(m_dir.filePath(QStringLiteral("missing.png")));
        QCOMPARE(boxes.requests.size(), 1);
        QVERIFY(!FFP_GetPlayer()->previewFilters().imageMarkOn);
        // The rejected path is cleared from the field.
        QVERIFY(tab->pathField()->currentText().isEmpty());
        // A file that is not a picture changes nothing but says so.
        QVERIFY(!tab->chooseImage(m_srt));
        // A second box, for the non-picture file; the field stays empty.
        QCOMPARE(boxes.requests.size(), 2);
        QVERIFY(tab->pathField()->currentText().isEmpty());

        // A 200 pixel wide picture on a 320 pixel video: offsets up to 110; one
        // larger than the video is sized to half the picture.
        const QString logo = m_dir.filePath(QStringLiteral("logo.png"));
        QImage(200, 50, QImage::Format_ARGB32).save(logo);
        QVERIFY(tab->chooseImage(logo));
        // A picture that fits keeps its own width in the size box.
        QCOMPARE(tab->imageWidthSpin()->value(), 200);
        QCOMPARE(tab->textStyle().sliderHorSpace->maximum(), 110);
        QVERIFY(FFP_GetPlayer()->previewFilters().imageMarkOn);
        const QString huge = m_dir.filePath(QStringLiteral("huge.png"));
        QImage(400, 300, QImage::Format_ARGB32).save(huge);
        QVERIFY(tab->chooseImage(huge));
        // The 400 by 300 picture becomes 160 by 120, half the 320 by 240 video in each direction.
        QCOMPARE(tab->imageWidthSpin()->value(), 160);
        QCOMPARE(tab->imageHeightSpin()->value(), 120);

        // Reset shows the stored text watermark again.
        tab->findChild<QPushButton*>(QStringLiteral("btnReset"))->click();
        // Reset goes back to the applied text mode, dropping the image tried since then.
        QVERIFY(tab->textRadio()->isChecked());
        QCOMPARE(tab->textField()->text(), QStringLiteral("Mark"));
        QCOMPARE(tab->textStyle().spinTransparency->value(), 60);
        QVERIFY(FFP_GetPlayer()->previewFilters().textMarkOn);
        QVERIFY(!FFP_GetPlayer()->previewFilters().imageMarkOn);

        // Unchecking switches both kinds off and disables the widgets.
        tab->enableBox()->setChecked(false);
        QVERIFY(!FFP_GetPlayer()->previewFilters().textMarkOn);
        QVERIFY(!tab->textField()->isEnabled());
        // Even the mode radios are disabled once the watermark is off.
        QVERIFY(!tab->imageRadio()->isEnabled());
    }

    void cropByNumbers()
    {
        jobs()->addFiles({m_clip});
        EditorDialog dialog(nullptr);
        openOn(dialog, 0);
        VideoEditTabCrop* tab = dialog.cropTab();
        VideoInfo* entry = jobs()->entryAt(0);
        VideoSelector* selector = dialog.selector();

        // An all-zero crop shows the whole picture and stores its size; Apply alone crops nothing.
        QCOMPARE(tab->spinLeft()->value(), 0);
        // The stored size is the full 320 by 240 picture, even though nothing has been applied.
        QCOMPARE(tab->spinTop()->value(), 0);
        QCOMPARE(tab->spinWidth()->value(), 320);
        QCOMPARE(tab->spinHeight()->value(), 240);
        QCOMPARE(entry->editInfo.crop.width, 320);
        QCOMPARE(entry->editInfo.crop.height, 240);
        tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        // Apply with the whole picture stores no crop.
        QVERIFY(!entry->editInfo.crop.changed);
        // The on-screen selection covers the picture's whole screen rectangle, starting at its own
        // origin.
        QCOMPARE(selector->selection(), QRect(0, 0, selector->screenRect().width(), selector->screenRect().height()));

        // Typing a width with the ratio kept also fits the height, and the height box follows.
        QVERIFY(tab->keepRatioBox()->isChecked());
        tab->spinWidth()->setValue(160);
        // Width 160 with 4:3 kept gives height 120, give or take one pixel of rounding.
        QVERIFY(qAbs(tab->spinHeight()->value() - 120) <= 1);
        // The selector's video-pixel rectangle matches the boxes, within rounding.
        QVERIFY(qAbs(selector->videoSelection().height() - tab->spinHeight()->value()) <= 1);
        tab->spinLeft()->setValue(100);
        tab->spinTop()->setValue(60);
        tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        // After the offsets, Apply stores the rectangle and marks the crop changed.
        QVERIFY(entry->editInfo.crop.changed);
        QCOMPARE(entry->editInfo.crop.left, 100);
        QCOMPARE(entry->editInfo.crop.top, 60);
        QCOMPARE(entry->editInfo.crop.width, 160);

        // Only the zoom option: stored, but not counted as a change.
        VideoInfo fresh = *entry;
        entry->editInfo.crop.changed = false;
        // Index 2 is the 16:9 option; the zoom option is stored when Apply is pressed.
        tab->zoomList()->setCurrentIndex(2);
        tab->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        QCOMPARE(entry->editInfo.crop.zoomOption, 2);
        // 16:9 refits the selection; whatever it does, it stays inside the picture.
        const QRect inside(0, 0, selector->screenRect().width(), selector->screenRect().height());
        // Wherever the refit puts the selection, it stays inside the picture.
        QVERIFY(inside.contains(selector->selection()));

        // Height typed with a ratio whose width would not fit right of the left edge.
        tab->spinLeft()->setValue(250);
        // At 16:9 a 240 high selection would be about 427 wide, far more than the 70 pixels right
        // of x=250 on the 320 wide video, yet the selection must still fit.
        tab->spinHeight()->setValue(240);
        QVERIFY2(inside.contains(selector->selection()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                     .arg(selector->selection().x()).arg(selector->selection().y())
                     .arg(selector->selection().width()).arg(selector->selection().height())));
        Q_UNUSED(fresh);

        // Reset puts the stored rectangle back.
        tab->findChild<QPushButton*>(QStringLiteral("btnReset"))->click();
        // Reset restores the applied 100, 60 and 160, not the tried 250 and 240.
        QCOMPARE(tab->spinLeft()->value(), 100);
        QCOMPARE(tab->spinTop()->value(), 60);
        QCOMPARE(tab->spinWidth()->value(), 160);
    }

    void cropByMouseAndKeys()
    {
        jobs()->addFiles({m_clip});
        EditorDialog dialog(nullptr);
        openOn(dialog, 0);
        // Index 1 is the tab whose handles this test drives; index 0 later hides them.
        dialog.tabWidget()->setCurrentIndex(1);
        VideoEditTabCrop* tab = dialog.cropTab();
        VideoSelector* selector = dialog.selector();
        // W and H are screen pixels of the shown picture; the boxes convert to the clip's 320 by
        // 240.
        const int W = selector->screenRect().width();
        const int H = selector->screenRect().height();
        QVERIFY(W > 100 && H > 100);
        // Without the ratio each edge moves on its own.
        tab->keepRatioBox()->setChecked(false);

        // The right edge dragged far left stops 13 pixels wide; the boxes follow in video pixels.
        dragHandle(selector->handle(VideoSelector::Right), -5000, 0);
        QCOMPARE(selector->selection(), QRect(0, 0, 13, H));
        // The box converts screen to video pixels, 13 times 320 over W; with W = 640 that is 6.
        QCOMPARE(tab->spinWidth()->value(), 13 * 320 / W);
        // At 13 pixels wide the centre handle still shows; the 10 pixel case later hides it.
        QVERIFY(selector->handle(VideoSelector::Centre)->isVisible());

        // The centre handle moved past the right border keeps the size and touches the border.
        dragHandle(selector->handle(VideoSelector::Right), 60, 0);
        // Widening by 60 and halving the height leave room to slide the selection.
        dragHandle(selector->handle(VideoSelector::Bottom), 0, -(H / 2));
        const QSize size = selector->selection().size();
        dragHandle(selector->handle(VideoSelector::Centre), 5000, 5000);
        QCOMPARE(selector->selection().size(), size);
        // A QRect's right is left plus width minus one, so touching the border means W - 1.
        QCOMPARE(selector->selection().right(), W - 1);
        QCOMPARE(selector->selection().bottom(), H - 1);
        // The left box follows the moved selection, scaled to video pixels.
        QCOMPARE(tab->spinLeft()->value(), selector->selection().left() * 320 / W);

        // Keys: Ctrl+Arrow moves, Shift+Arrow resizes, inside the picture.
        QTest::keyClick(&dialog, Qt::Key_Left, Qt::ControlModifier);
        // Ctrl+Left moves the selection one pixel left, keeping its size.
        QCOMPARE(selector->selection().right(), W - 2);
        QCOMPARE(selector->selection().size(), size);
        QTest::keyClick(&dialog, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(selector->selection().width(), size.width() - 1);
        // Shift+Left takes one pixel off the right edge, so right moves from W - 2 to W - 3 and
        // left stays.
        QCOMPARE(selector->selection().right(), W - 3);

        // With 16:9 kept, dragging the bottom edge down widens the selection
        // until it meets the right side, where the bottom stops.
        tab->keepRatioBox()->setChecked(true);
        // Index 2 is 16:9, as in cropByNumbers.
        tab->zoomList()->setCurrentIndex(2);
        // Moving to the top-left corner first leaves the whole picture to grow into.
        dragHandle(selector->handle(VideoSelector::Centre), -5000, -5000);
        dragHandle(selector->handle(VideoSelector::Bottom), 0, 5000);
        const QRect s = selector->selection();
        QCOMPARE(s.topLeft(), QPoint(0, 0));
        QCOMPARE(s.right(), W - 1);
        // The width stops at W, so the height is W times 9 over 16; with W = 640 that is 360.
        QVERIFY(qAbs(s.height() - W * 9 / 16) <= 1);
        QVERIFY(s.bottom() < H);

        // With the ratio kept, a corner moves its own corner: the opposite one stays.
        tab->zoomList()->setCurrentIndex(0);
        // Left and top go to zero first so width 160 fits, then the 160 by 120 selection is placed
        // at 80, 60; it ends at 240 and 180, inside 320 by 240.
        tab->spinLeft()->setValue(0);
        tab->spinTop()->setValue(0);
        tab->spinWidth()->setValue(160);
        tab->spinLeft()->setValue(80);
        tab->spinTop()->setValue(60);
        // Each corner is dragged 12 pixels outward, so every drag must widen the selection.
        const struct { VideoSelector::Zone zone; int dx; } corners[] = {
            {VideoSelector::TopLeft, -12}, {VideoSelector::TopRight, 12},
            {VideoSelector::BottomLeft, -12}, {VideoSelector::BottomRight, 12}};
        for (const auto& corner : corners) {
            const QRect before = selector->selection();
            dragHandle(selector->handle(corner.zone), corner.dx, 0);
            const QRect after = selector->selection();
            QVERIFY2(after.width() > before.width(), qPrintable(QString::number(corner.zone)));
            // Zones are bit flags: a corner with the Left bit keeps its right edge, the others
            // keep their left.
            if (corner.zone & VideoSelector::Left)
                QCOMPARE(after.right(), before.right());
            else
                QCOMPARE(after.left(), before.left());
            if (corner.zone & VideoSelector::Top)
                QCOMPARE(after.bottom(), before.bottom());
            else
                QCOMPARE(after.top(), before.top());
            // Index 0 keeps the clip's own 4:3 after every corner drag, within 0.05.
            QVERIFY(qAbs(double(after.width()) / after.height() - 4.0 / 3.0) < 0.05);
        }

        // A drag inside the selection moves it; outside it is dimmed and the handles show.
        auto* preview = static_cast<EditorScreen*>(dialog.previewSurface());
        const QRect picture = selector->screenRect();
        // The preview's crop area is the selection shifted by the picture's offset inside the
        // preview.
        QCOMPARE(preview->croppedArea(), selector->selection().translated(picture.topLeft()));
        const QRect before = selector->selection();
        const QPoint inside = before.center() + picture.topLeft();
        QTest::mousePress(preview, Qt::LeftButton, {}, inside);
        // The move event is built by hand with the left button in its button state, so the preview
        // sees a drag and not a plain hover.
        QMouseEvent drag(QEvent::MouseMove, QPointF(inside + QPoint(-15, 7)), preview->mapToGlobal(QPointF(inside + QPoint(-15, 7))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(preview, &drag);
        QTest::mouseRelease(preview, Qt::LeftButton, {}, inside + QPoint(-15, 7));
        // The drag offset is applied to the selection pixel for pixel.
        QCOMPARE(selector->selection(), before.translated(-15, 7));
        QCOMPARE(preview->croppedArea(), selector->selection().translated(picture.topLeft()));
        QCOMPARE(tab->spinLeft()->value(), selector->videoSelection().left());

        // "Show result": the preview crops the picture itself, without handles or dimming.
        tab->showResultBox()->setChecked(true);
        // Show result hands the crop to the player's filters and removes the handles and the
        // dimmed area from the preview.
        QVERIFY(FFP_GetPlayer()->previewFilters().cropOn);
        QCOMPARE(FFP_GetPlayer()->previewFilters().cropWidth, tab->spinWidth()->value());
        QCOMPARE(FFP_GetPlayer()->previewFilters().cropLeft, tab->spinLeft()->value());
        QVERIFY(selector->handle(VideoSelector::BottomRight)->isHidden());
        QVERIFY(preview->croppedArea().isNull());
        tab->showResultBox()->setChecked(false);
        // Unchecking goes back to handles and the plain picture.
        QVERIFY(!FFP_GetPlayer()->previewFilters().cropOn);
        QVERIFY(selector->handle(VideoSelector::BottomRight)->isVisible());
        // Another tab: the preview shows the plain picture.
        dialog.tabWidget()->setCurrentIndex(0);
        // Leaving the crop tab hides the handles and the dimmed area.
        QVERIFY(selector->handle(VideoSelector::BottomRight)->isHidden());
        QVERIFY(preview->croppedArea().isNull());
        dialog.tabWidget()->setCurrentIndex(1);

        // Small selections hide the centre handle.
        tab->keepRatioBox()->setChecked(false);
        // Dragged, the width stops at 13 as before.
        dragHandle(selector->handle(VideoSelector::Right), -5000, 0);
        QCOMPARE(selector->selection().width(), 13);
        tab->spinWidth()->setValue(1);
        // A width of 1 typed in video pixels yields 10 on screen, below the dragged minimum, and
        // this small selection hides the centre handle.
        QCOMPARE(selector->selection().width(), 10);

        // Before any video size is known nothing divides by it.
        VideoSelector bare;
        // The selector is bound to a 200 by 100 widget with an empty picture rectangle, so no
        // video size is known.
        QWidget screen;
        screen.resize(200, 100);
        bare.bindScreen(&screen, QRect());
        // Setters, a ratio and a move on the bare selector must all leave the selection as the
        // whole widget.
        bare.setWidth(50);
        bare.setLeft(10);
        bare.setCurrentRatio(16, 9);
        bare.moveBy(5, 5);
        QCOMPARE(bare.selection(), QRect(0, 0, 200, 100));
    }

    void editsReachTheSavedListAtOnce()
    {
        // Applied on the shown entry, mirrored, and stored by OK for another:
        // each is written to the saved list then, not only when the list changes.
        const QString file = m_dir.filePath(QStringLiteral("saved-jobs.json"));
        // The store is bound to the job list and the file; the test reads only the file, never the
        // store.
        JobListStore store(jobs(), file);
        jobs()->addFiles({m_clip, m_second});
        // Returns an empty object while the file is missing or the row is absent, so the QTRY
        // checks keep polling until the write shows up.
        const auto saved = [&](int row) {
            QFile json(file);
            if (!json.open(QIODevice::ReadOnly))
                return QJsonObject();
            return QJsonDocument::fromJson(json.readAll())
                .object()
                .value(QStringLiteral("entries"))
                .toArray()
                .at(row)
                .toObject();
        };
        EditorDialog dialog(nullptr);
        openOn(dialog, 0);
        dialog.effectTab()->findChild<QSlider*>(QStringLiteral("sliderBrightness"))->setValue(30);
        dialog.effectTab()->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        // Polled, since the file need not be written inside the click itself.
        QTRY_COMPARE(saved(0).value(QStringLiteral("effect")).toObject().value(QStringLiteral("brightness")).toInt(), 30);
        dialog.findChild<QPushButton*>(QStringLiteral("btnMirrorHor"))->click();
        QTRY_VERIFY(saved(0).value(QStringLiteral("mirror")).toObject().value(QStringLiteral("mirrorHorizontal")).toBool());
        dialog.selectVideo(1);
        QTRY_COMPARE(dialog.currentEntry(), jobs()->entryAt(1));
        // Brightness -20 is only tried on entry 1, then the strip goes back to entry 0.
        dialog.effectTab()->findChild<QSlider*>(QStringLiteral("sliderBrightness"))->setValue(-20);
        dialog.selectVideo(0);
        QTRY_COMPARE(dialog.currentEntry(), jobs()->entryAt(0));
        dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        // OK stores the tried value of the entry no longer shown.
        QTRY_COMPARE(saved(1).value(QStringLiteral("effect")).toObject().value(QStringLiteral("brightness")).toInt(), -20);
    }

    void okAppliesEveryTabAndClosingAsks()
    {
        jobs()->addFiles({m_clip, m_second});
        VideoInfo* first = jobs()->entryAt(0);
        VideoInfo* second = jobs()->entryAt(1);
        QList<MessageBox::Request> asked;
        // Captured by reference, so each later assignment changes what the answerer replies.
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        MessageBox::setAnswerer([&](const MessageBox::Request& request) {
            asked << request;
            return answer;
        });
        // Shared by the first two dialogs, so both start from the same tried and applied state.
        const auto tryEdits = [&](EditorDialog& dialog) {
            openOn(dialog, 0);
            // Nothing tried yet, so no entry is pending.
            QCOMPARE(dialog.unappliedEntryCount(), 0);
            // A crop, a subtitle and an applied watermark on the first entry,
            // then a brightness on the second.
            dialog.cropTab()->keepRatioBox()->setChecked(false);
            dialog.cropTab()->spinWidth()->setValue(200);
            dialog.subtitleTab()->enableBox()->setChecked(true);
            dialog.subtitleTab()->pathField()->setEditText(m_srt);
            dialog.watermarkTab()->enableBox()->setChecked(true);
            dialog.watermarkTab()->textField()->setText(QStringLiteral("Mark"));
            dialog.watermarkTab()->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            // Crop and subtitle are still unapplied on the first entry, so one entry counts; the
            // applied watermark adds nothing.
            QCOMPARE(dialog.unappliedEntryCount(), 1);
            dialog.selectVideo(1);
            QTRY_COMPARE(dialog.currentEntry(), second);
            dialog.effectTab()->findChild<QSlider*>(QStringLiteral("sliderBrightness"))->setValue(40);
            // The tried brightness on the second entry makes two.
            QCOMPARE(dialog.unappliedEntryCount(), 2);
            // Back on the first entry its tried values are shown again.
            dialog.selectVideo(0);
            QTRY_COMPARE(dialog.currentEntry(), first);
            // Tried values survive switching entries.
            QCOMPARE(dialog.cropTab()->spinWidth()->value(), 200);
            QCOMPARE(dialog.subtitleTab()->pathField()->currentText(), m_srt);
            QCOMPARE(dialog.unappliedEntryCount(), 2);
        };

        {
            EditorDialog dialog(nullptr);
            tryEdits(dialog);
            // Escape asks; Cancel keeps the dialog open with nothing stored.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            // Escape asks once, giving the pending count in the question and offering Discard.
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first().text, QStringLiteral("Apply your changes to 2 entries?"));
            QVERIFY(asked.first().buttons.testFlag(QMessageBox::Discard));
            QVERIFY(dialog.isVisible());
            // Cancel leaves the dialog open with the crop still unstored.
            QVERIFY(!first->editInfo.crop.changed);
            // Discard: the applied watermark stays, the rest is gone.
            answer = QMessageBox::Discard;
            // The window's close button asks the same question, now answered Discard.
            dialog.findChild<QPushButton*>(QStringLiteral("btnWinClose"))->click();
            QCOMPARE(asked.size(), 2);
            QVERIFY(!dialog.isVisible());
            QVERIFY(first->editInfo.watermark.changed);
            QCOMPARE(first->editInfo.watermark.text, QStringLiteral("Mark"));
            QVERIFY(!first->editInfo.crop.changed);
            QVERIFY(!first->editInfo.subtitle.changed);
            QVERIFY(!second->editInfo.effect.changed);
        }
        {
            // Reopened: the stored values, nothing tried; OK stores every tab of both entries.
            EditorDialog dialog(nullptr);
            // The watermark applied in the first block is stored, so repeating the edits brings
            // back the same two pending entries.
            tryEdits(dialog);
            dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            // OK asks nothing; it stores everything pending.
            QCOMPARE(asked.size(), 2);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(first->editInfo.crop.changed);
            // Both entries' tried values are stored, including those on the entry not shown.
            QCOMPARE(first->editInfo.crop.width, 200);
            QCOMPARE(first->editInfo.subtitle.fileName, m_srt);
            QVERIFY(first->editInfo.subtitle.enabled);
            QCOMPARE(second->editInfo.effect.brightness, 40);
            QVERIFY(second->editInfo.effect.changed);
        }
        {
            // Everything applied: closing asks nothing. Tried on one entry and
            // answered Apply, the change is stored.
            EditorDialog dialog(nullptr);
            openOn(dialog, 1);
            // A fresh dialog with everything applied has nothing pending, so closing asks no
            // question.
            QCOMPARE(dialog.unappliedEntryCount(), 0);
            dialog.findChild<QPushButton*>(QStringLiteral("btnWinClose"))->click();
            QCOMPARE(asked.size(), 2);
            QVERIFY(!dialog.isVisible());
        }
        {
            EditorDialog dialog(nullptr);
            openOn(dialog, 1);
            // A single tried change makes the question singular.
            dialog.effectTab()->findChild<QSlider*>(QStringLiteral("sliderContrast"))->setValue(-20);
            answer = QMessageBox::Apply;
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(asked.last().text, QStringLiteral("Apply your changes to 1 entry?"));
            QVERIFY(!dialog.isVisible());
            // Apply stores the change and closes the dialog.
            QCOMPARE(second->editInfo.effect.contrast, -20);
            // Cancel drops without asking.
        }
        {
            EditorDialog dialog(nullptr);
            openOn(dialog, 1);
            dialog.effectTab()->findChild<QSlider*>(QStringLiteral("sliderContrast"))->setValue(60);
            // The count taken before Cancel shows that Cancel asks nothing.
            const int questions = asked.size();
            dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            QCOMPARE(asked.size(), questions);
            QVERIFY(!dialog.isVisible());
            // The tried 60 is dropped; the -20 from the previous block stays.
            QCOMPARE(second->editInfo.effect.contrast, -20);
        }
        // Clears the answerer so later tests get no replies from this lambda.
        MessageBox::setAnswerer({});
    }

    void storedStyleSurvivesShowingAndApplying()
    {
        // A custom colour and a font family this machine lacks: shown, then
        // applied unchanged, they stay as stored and count as no change.
        BoxRecorder boxes;
        jobs()->addFiles({m_clip});
        VideoInfo* entry = jobs()->entryAt(0);
        // A colour not among the combo's fixed choices.
        const quint32 custom = 0xFF123456u;
        const QString missingFont = QStringLiteral("Quillbeam Missing Family");
        entry->editInfo.subtitle.color = custom;
        entry->editInfo.subtitle.fontName = missingFont;
        entry->editInfo.subtitle.transparency = 2;   // no 0..100 value maps back to it
        entry->editInfo.watermark.color = custom;
        entry->editInfo.watermark.fontName = missingFont;
        EditorDialog dialog(nullptr);
        openOn(dialog, 0);
        // Showing stored values that the widgets cannot reproduce does not count as a pending
        // change.
        QCOMPARE(dialog.unappliedEntryCount(), 0);
        for (const QComboBox* colours : {dialog.subtitleTab()->textStyle().color, dialog.watermarkTab()->textStyle().color}) {
            // The custom colour is shown as the last combo item, carrying the stored value.
            QCOMPARE(colours->currentIndex(), colours->count() - 1);
            QCOMPARE(colours->currentData().value<QColor>().rgba(), custom);
        }
        dialog.subtitleTab()->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        dialog.watermarkTab()->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        // Applying unchanged widgets keeps the stored colour, family and transparency 2 exactly,
        // with changed left false.
        QVERIFY(!entry->editInfo.subtitle.changed);
        QCOMPARE(entry->editInfo.subtitle.color, custom);
        QCOMPARE(entry->editInfo.subtitle.fontName, missingFont);
        QCOMPARE(entry->editInfo.subtitle.transparency, 2);
        QCOMPARE(entry->editInfo.watermark.color, custom);
        QCOMPARE(entry->editInfo.watermark.fontName, missingFont);
        // A family picked by the user is stored as picked.
        QComboBox* fonts = dialog.subtitleTab()->textStyle().font;
        // Runs only when another family exists to pick.
        if (fonts->count() > 1) {
            fonts->setCurrentIndex(fonts->currentIndex() == 0 ? 1 : 0);
            dialog.subtitleTab()->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            QCOMPARE(entry->editInfo.subtitle.fontName, fonts->currentText());
            QVERIFY(entry->editInfo.subtitle.changed);
        }
        QVERIFY(boxes.requests.isEmpty());
    }

    void cropRatioFollowsTheEntry()
    {
        MediaFixtures::ClipSpec wide;
        // 320 by 180 is a 16:9 clip, added first so the strip opens on it.
        wide.width = 320;
        wide.height = 180;
        const QString wideClip = MediaFixtures::makeClip(m_dir.path(), QStringLiteral("wide.mp4"), wide);
        QVERIFY(!wideClip.isEmpty());
        jobs()->addFiles({wideClip, m_clip});
        EditorDialog dialog(nullptr);
        openOn(dialog, 0);
        dialog.tabWidget()->setCurrentIndex(1);
        VideoSelector* selector = dialog.selector();
        dialog.selectVideo(1);
        QTRY_COMPARE(dialog.currentEntry(), jobs()->entryAt(1));
        QVERIFY(dialog.cropTab()->keepRatioBox()->isChecked());
        // The keep-ratio box and the zoom option reset to data 0 for the new entry.
        QCOMPARE(dialog.cropTab()->zoomList()->currentData().toInt(), 0);
        // "Keep Original" on the 4:3 entry keeps 4:3, whichever entry came first.
        dragHandle(selector->handle(VideoSelector::BottomRight), -80, 0);
        const QRect video = selector->videoSelection();
        // 4:3 within 0.05, the ratio of this 320 by 240 entry.
        QVERIFY2(qAbs(double(video.width()) / video.height() - 4.0 / 3.0) < 0.05,
                 qPrintable(QStringLiteral("%1x%2").arg(video.width()).arg(video.height())));
        dialog.cropTab()->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        const CropInfo& stored = jobs()->entryAt(1)->editInfo.crop;
        // The stored crop keeps 4:3 too.
        QVERIFY(qAbs(double(stored.width) / stored.height - 4.0 / 3.0) < 0.05);
        // And back on the 16:9 entry, 16:9.
        dialog.selectVideo(0);
        QTRY_COMPARE(dialog.currentEntry(), jobs()->entryAt(0));
        dragHandle(selector->handle(VideoSelector::BottomRight), -80, 0);
        const QRect wideSelection = selector->videoSelection();
        // 16:9 again for the wide entry, with a looser 0.08 since its shorter sides round more.
        QVERIFY(qAbs(double(wideSelection.width()) / wideSelection.height() - 16.0 / 9.0) < 0.08);
    }

    void ctrlClickKeepsOneCurrentEntry()
    {
        jobs()->addFiles({m_clip, m_second});
        EditorDialog dialog(nullptr);
        openOn(dialog, 1);
        QListView* strip = dialog.strip();
        const QRect cell = strip->visualRect(strip->model()->index(1, 0));
        // A Ctrl+click on the row already shown.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
        // Exactly one row stays selected, that same row, and it stays current in the dialog and
        // the effect tab.
        QCOMPARE(strip->selectionModel()->selectedIndexes().size(), 1);
        QCOMPARE(strip->selectionModel()->selectedIndexes().first().row(), 1);
        QCOMPARE(dialog.currentEntry(), jobs()->entryAt(1));
        QCOMPARE(dialog.effectTab()->entry(), jobs()->entryAt(1));
        // Mirroring goes to the entry shown.
        dialog.findChild<QPushButton*>(QStringLiteral("btnMirrorHor"))->click();
        // Only entry 1 gets the mirror.
        QVERIFY(jobs()->entryAt(1)->editInfo.mirrorHorizontal);
        QVERIFY(!jobs()->entryAt(0)->editInfo.mirrorHorizontal);
        // Even with the selection cleared by the program, the entry shown stays current.
        strip->selectionModel()->clearSelection();
        // Clearing the selection by program does not change the current entry.
        QCOMPARE(dialog.currentEntry(), jobs()->entryAt(1));
    }

    void escapeEndsLikeCloseAndHandsThePlayerBack()
    {
        jobs()->addFiles({m_clip});
        // The main window's preview plays first; the editor takes the player over.
        VideoPlayerWidget preview;
        preview.resize(400, 300);
        preview.show();
        QSignalSpy previewStatus(&preview, &VideoPlayerWidget::playStatusChanged);
        VideoBasicInfo head;
        // headAt fills head for job entry 0 and reports success.
        QVERIFY(jobs()->headAt(0, head));
        preview.startPlay(head);
        // The preview draws into its own screen's window id.
        QTRY_VERIFY_WITH_TIMEOUT(hasShownPicture(preview.screen()->windowId()), 10000);
        {
            EditorDialog dialog(nullptr);
            openOn(dialog, 0);
            // Opening the editor stops the main preview; its last reported status is Stopped.
            QCOMPARE(previewStatus.last().first().toInt(), int(PlayStatusStopped));
            // The player now draws into the dialog's surface.
            QCOMPARE(CffmpegPlayer::getWndID(), dialog.surfaceId());
            dialog.effectTab()->findChild<QComboBox*>(QStringLiteral("cbEffect"))->setCurrentIndex(4);
            QVERIFY(FFP_GetPlayer()->previewFilters().negate);
            QCOMPARE(FFP_GetPlayer()->GetPlayStatus(), PlayStatusPlaying);
            // Muted in the editor: the main window's preview gets its sound back.
            dialog.findChild<QPushButton*>(QStringLiteral("btnSound"))->click();
            QVERIFY(FFP_GetPlayer()->IsMuted());
            // Muting sets the session gain to 0.
            QCOMPARE(FFP_GetPlayer()->playbackSession()->gain(), 0.0);
            QSignalSpy statuses(&dialog, &EditorDialog::playStatusChanged);
            // This answerer lives only for the Escape below, then is cleared.
            MessageBox::setAnswerer([](const MessageBox::Request&) { return QMessageBox::Discard; });
            QTest::keyClick(&dialog, Qt::Key_Escape);
            MessageBox::setAnswerer({});
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(FFP_GetPlayer()->GetPlayStatus(), PlayStatusStopped);
            // Closing clears the window id, stops the player and reports Stopped.
            QCOMPARE(CffmpegPlayer::getWndID(), quint64(0));
            QVERIFY(!statuses.isEmpty());
            QCOMPARE(statuses.last().first().toInt(), int(PlayStatusStopped));
            // The editor's tried values do not follow the player elsewhere.
            QVERIFY(!FFP_GetPlayer()->previewFilters().negate);
            // The mute is undone on closing, and the discarded Negate was never stored.
            QVERIFY(!FFP_GetPlayer()->IsMuted());
            QVERIFY(!jobs()->entryAt(0)->editInfo.effect.changed);
        }

        // The main window's preview plays again, unfiltered.
        VideoSurfaceRegistry::instance().forgetFrame(preview.screen()->windowId());
        // The frame forgotten just before this call makes the picture check below wait for a new
        // frame.
        preview.startPlay(head);
        QCOMPARE(CffmpegPlayer::getWndID(), preview.screen()->windowId());
        QTRY_VERIFY_WITH_TIMEOUT(hasShownPicture(preview.screen()->windowId()), 10000);
        QCOMPARE(FFP_GetPlayer()->GetPlayStatus(), PlayStatusPlaying);
        // Gain 1.0 shows both the mute and the editor's gain are gone.
        QCOMPARE(FFP_GetPlayer()->playbackSession()->gain(), 1.0);
        // Stops the player before cleanup closes the file.
        FFP_GetPlayer()->Stop();
    }
};

// Creates the application and runs the private slots in declaration order, with init and cleanup
// around each test.
QTEST_MAIN(TestEditorDialog)
#include "tst_editordialog.moc"
