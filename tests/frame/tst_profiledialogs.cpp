/*
 * Qt Test cases for the profile dialogs. They cover the text conversions between stored profile
 * values and combo box captions, and the advanced dialog that writes per-profile overrides and
 * split settings. They also cover that dialog's own profile menu, the customise tree with its
 * tri-state checks, and two small input widgets. Each test reaches widgets by object name through
 * the child helper and drives them with clicks, key presses or direct setters. Every profile read
 * and write goes through the one VideoProfileUserConfig instance, so whatever a test leaves in it
 * is what the next test starts from.
 */
#include "config/videouserconfig.h"
#include "profiles/advanceddialog.h"
#include "profiles/customizedialog.h"
#include "profiles/lineeditwithpushbutton.h"
#include "profiles/profileedit.h"
#include "profiles/profilevaluetext.h"
#include "profiles/videoprofilemenuwidget.h"
#include "profiles/videoprofileuserconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <tinyxml2.h>

namespace {

VideoProfileUserConfig* store()
{
    return VideoProfileUserConfig::instance();
}

VideoProfileFormatUserConfig profileNamed(const QString& category, const QString& name)
{
    // Returns the first profile of the category whose name matches exactly.
    for (const VideoProfileFormatUserConfig& profile : store()->profilesOfCategory(category, true)) {
        if (profile.name() == name)
            return profile;
    }
    // With no match a default-constructed config comes back; callers check isValid() before using
    // it.
    return VideoProfileFormatUserConfig();
}

template<typename T>
T* child(QWidget* parent, const char* name)
{
    // Searches all descendants by object name and yields null when no widget of type T has that
    // name; most tests use the result without a null check.
    return parent->findChild<T*>(QLatin1String(name));
}

void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    // A missing caption records a failure and returns from this helper only, so the calling test
    // keeps running after the failure.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

QTreeWidgetItem* treeItem(QTreeWidget* tree, const QString& caption)
{
    // value(0) yields null when no item, at any depth, has exactly this caption.
    return tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

// Clicks the check box of a tree item the way the user does.
void clickCheck(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // Scrolling first keeps the item's rect inside the viewport, so the computed point is
    // clickable.
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QStyleOptionViewItem option;
    option.rect = rect;
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    // The current style places the indicator from an option that has only the item rect and the
    // check-indicator feature. The click therefore lands on the box and not on the caption, which
    // a separate step shows does nothing.
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
}

} // namespace

class TestProfileDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Each row is checked both ways, so every caption must convert back to exactly its stored
    // string. Frame rates are stored in thousandths: 23970 shows as 23.97 fps and 500 as 0.5 fps,
    // while 0 shows as Keep original. Bit rates are in bits per second: 1200000 shows as 1200
    // kbps.
    void storedValuesToChoices_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("frame rate 23.97") << "frame" << "23970" << "23.97 fps";
        QTest::newRow("frame rate 29.97") << "frame" << "29970" << "29.97 fps";
        QTest::newRow("frame rate 25") << "frame" << "25000" << "25 fps";
        QTest::newRow("frame rate keep") << "frame" << "0" << "Keep original";
        QTest::newRow("frame rate below one") << "frame" << "500" << "0.5 fps";
        QTest::newRow("bit rate") << "bitrate" << "1200000" << "1200 kbps";
        QTest::newRow("audio bit rate") << "bitrate" << "128000" << "128 kbps";
        QTest::newRow("sample rate") << "sample" << "44100" << "44100 Hz";
        QTest::newRow("mono") << "channel" << "1" << "1 Channel Mono";
        QTest::newRow("stereo") << "channel" << "2" << "2 Channels Stereo";
        QTest::newRow("six channels") << "channel" << "6" << "6 Channels";
    }
    void storedValuesToChoices()
    {
        using namespace ProfileValueText;
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        if (kind == QLatin1String("frame")) {
            QCOMPARE(frameRateText(stored), shown);
            QCOMPARE(frameRateValue(shown), stored);
        } else if (kind == QLatin1String("bitrate")) {
            QCOMPARE(bitrateText(stored), shown);
            QCOMPARE(bitrateValue(shown), stored);
        } else if (kind == QLatin1String("sample")) {
            QCOMPARE(sampleRateText(stored), shown);
            QCOMPARE(leadingWord(shown), stored);
        } else {
            QCOMPARE(channelText(stored), shown);
            QCOMPARE(leadingWord(shown), stored);
        }
    }

    // One-way cases that only parse. A unit glued to the number or capitalised still counts as
    // kbps (4000kbps gives 4000000), an empty caption parses as 0, Keep Original maps to a 0*0
    // size, and an empty split field gives 0.
    void choicesToStoredValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("unit without space") << "bitrate" << "4000kbps" << "4000000";
        QTest::newRow("capital unit") << "bitrate" << "256 Kbps" << "256000";
        QTest::newRow("no number") << "bitrate" << "" << "0";
        QTest::newRow("keep original size") << "resolution" << "Keep Original" << "0*0";
        QTest::newRow("size") << "resolution" << "640*480" << "640*480";
        // leadingWord ignores the rest of the caption, so a caption whose count and wording
        // disagree still stores its number.
        QTest::newRow("odd mono row") << "word" << "2 Channel Mono" << "2";
        QTest::newRow("split typed") << "split" << "100" << "100";
        QTest::newRow("split empty") << "split" << "" << "0";
    }
    void choicesToStoredValues()
    {
        using namespace ProfileValueText;
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        if (kind == QLatin1String("bitrate"))
            QCOMPARE(bitrateValue(shown), stored);
        else if (kind == QLatin1String("resolution"))
            QCOMPARE(resolutionValue(shown), stored);
        else if (kind == QLatin1String("word"))
            QCOMPARE(leadingWord(shown), stored);
        else
            QCOMPARE(QString::number(splitValue(shown)), stored);
    }

    void advancedDialogWritesOverridesAndShowsThemAgain()
    {
        VideoProfileFormatUserConfig asf = profileNamed(QStringLiteral("Common Video"), QStringLiteral("ASF"));
        QVERIFY(asf.isValid());
        AdvancedDialog dialog;
        dialog.setProfile(asf);
        dialog.show();
        QCOMPARE(child<QLineEdit>(&dialog, "profileEdit")->text(), QStringLiteral("ASF"));
        QComboBox* resolution = child<QComboBox>(&dialog, "videoResolution");
        QComboBox* frameRate = child<QComboBox>(&dialog, "videoFrameRate");
        QComboBox* bitrate = child<QComboBox>(&dialog, "videoBitrate");
        QComboBox* channels = child<QComboBox>(&dialog, "audioChannel");
        QComboBox* sampleRate = child<QComboBox>(&dialog, "audioSampleRate");
        // Keep Original is the first resolution entry, the one that stores 0*0.
        QCOMPARE(resolution->itemText(0), QStringLiteral("Keep Original"));
        // A plain container profile keeps the source's size and frame rate.
        QCOMPARE(resolution->currentText(), QStringLiteral("Keep Original"));
        QCOMPARE(frameRate->currentText(), QStringLiteral("Keep original"));
        // Its bit rate is worked out for each file (no file is given here).
        QCOMPARE(bitrate->currentText(), QStringLiteral("Auto — to suit each file"));

        choose(resolution, QStringLiteral("640*480"));
        choose(frameRate, QStringLiteral("23.97 fps"));
        choose(bitrate, QStringLiteral("4000 kbps"));
        choose(channels, QStringLiteral("1 Channel Mono"));
        choose(sampleRate, QStringLiteral("22050 Hz"));
        // OK both accepts the dialog and writes the picks into the profile; asf is read right
        // after with no reload.
        child<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        // Each caption is stored in raw form: 23.97 fps as 23970, 4000 kbps as 4000000, 1 Channel
        // Mono as 1, 22050 Hz as 22050.
        QCOMPARE(asf.resolution(), QSize(640, 480));
        QCOMPARE(asf.frameRate(), QStringLiteral("23970"));
        QCOMPARE(asf.videoBitrate(), QStringLiteral("4000000"));
        QCOMPARE(asf.channels(), QStringLiteral("1"));
        QCOMPARE(asf.sampleRate(), QStringLiteral("22050"));

        // Shown again, the combos must select the values that OK stored.
        dialog.show();
        QCOMPARE(resolution->currentText(), QStringLiteral("640*480"));
        QCOMPARE(frameRate->currentText(), QStringLiteral("23.97 fps"));
        QCOMPARE(bitrate->currentText(), QStringLiteral("4000 kbps"));
        QCOMPARE(channels->currentText(), QStringLiteral("1 Channel Mono"));

        // "Default" drops unconfirmed picks, not the stored overrides.
        choose(frameRate, QStringLiteral("30 fps"));
        child<QPushButton>(&dialog, "btnDefault")->click();
        QCOMPARE(frameRate->currentText(), QStringLiteral("23.97 fps"));
        // Cancel leaves the frame rate as the last OK wrote it, not the 30 fps pick.
        child<QPushButton>(&dialog, "btnCancel")->click();
        QCOMPARE(asf.frameRate(), QStringLiteral("23970"));
    }

    // Off by default, and stored for the one profile it was switched on for.
    void copyStreamsIsStoredPerProfile()
    {
        VideoProfileFormatUserConfig asf = profileNamed(QStringLiteral("Common Video"), QStringLiteral("ASF"));
        VideoProfileFormatUserConfig dvd = profileNamed(QStringLiteral("DVD"), QStringLiteral("DVD"));
        QVERIFY(asf.isValid() && dvd.isValid());
        AdvancedDialog dialog;
        dialog.setProfile(asf);
        dialog.show();
        QCheckBox* copy = child<QCheckBox>(&dialog, "chkCopyStreams");
        QVERIFY(copy);
        QCOMPARE(copy->text(), QStringLiteral("Copy streams when possible"));
        QVERIFY(!copy->isChecked());
        // Set through the setter rather than a click; only the stored effect is under test.
        copy->setChecked(true);
        child<QPushButton>(&dialog, "btnOK")->click();
        QVERIFY(asf.copyStreams());
        QVERIFY(!dvd.copyStreams());

        dialog.setProfile(dvd);
        dialog.show();
        // Switching the profile reloads the box from that profile's own flag: off for DVD, on
        // again for ASF.
        QVERIFY(!copy->isChecked());
        dialog.setProfile(asf);
        dialog.show();
        QVERIFY(copy->isChecked());
        copy->setChecked(false);
        // Cancel discards the unchecking, so the stored flag stays on.
        child<QPushButton>(&dialog, "btnCancel")->click();
        QVERIFY(asf.copyStreams());
        // Reopened after Cancel, the box is unchecked once more, and this time OK writes it.
        dialog.show();
        copy->setChecked(false);
        child<QPushButton>(&dialog, "btnOK")->click();
        QVERIFY(!asf.copyStreams());
    }

    void valueMissingFromTheChoicesFallsToTheFirst()
    {
        VideoProfileFormatUserConfig dvd = profileNamed(QStringLiteral("DVD"), QStringLiteral("DVD"));
        QVERIFY(dvd.isValid());
        // DVD's frame-rate list has no Keep original entry, so storing 0 leaves a value no combo
        // item matches.
        QVERIFY(!dvd.frameRateChoices().contains(QStringLiteral("Keep original")));
        dvd.setFrameRate(QStringLiteral("0"));
        AdvancedDialog dialog;
        dialog.setProfile(dvd);
        dialog.show();
        QComboBox* frameRate = child<QComboBox>(&dialog, "videoFrameRate");
        // With no matching caption the combo falls back to index 0. OK then stores that first
        // choice converted back, replacing the unmatched 0.
        QCOMPARE(frameRate->currentIndex(), 0);
        child<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(dvd.frameRate(), ProfileValueText::frameRateValue(dvd.frameRateChoices().first()));
    }

    void splitFieldsTakeDigitsOnly()
    {
        VideoUserConfig* config = VideoUserConfig::instance();
        // Split mode 0 is splitting off; later steps see 1 after OK with the size radio and 2 with
        // the time radio.
        config->setSplitMode(0);
        AdvancedDialog dialog;
        dialog.setProfile(profileNamed(QStringLiteral("Common Video"), QStringLiteral("MKV")));
        dialog.show();
        auto* split = child<QGroupBox>(&dialog, "chkEnableSplit");
        auto* bySize = child<QRadioButton>(&dialog, "radioSplitSize");
        QComboBox* size = child<QComboBox>(&dialog, "cbSplitSize");
        // With mode 0 the group starts unchecked and the size radio is the default.
        QVERIFY(!split->isChecked());
        QVERIFY(bySize->isChecked());

        split->setChecked(true);
        size->lineEdit()->clear();
        // Typing 1x0-0 with a trailing space leaves only the digits 100, so non-digit keys are
        // filtered out.
        QTest::keyClicks(size, QStringLiteral("1x0-0 "));
        QCOMPARE(size->currentText(), QStringLiteral("100"));
        QTest::keyClick(size, Qt::Key_Backspace);
        QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(size, QStringLiteral("0"));
        QCOMPARE(size->currentText(), QStringLiteral("100"));
        child<QPushButton>(&dialog, "btnOK")->click();
        // OK with the group checked and the size radio on stores mode 1 and the typed size.
        QCOMPARE(config->splitMode(), 1);
        QCOMPARE(config->splitSize(), 100);

        // 100 is not one of the choices: shown as the first one, stored as such on OK.
        dialog.show();
        QVERIFY(split->isChecked());
        QCOMPARE(size->currentText(), QStringLiteral("200"));
        // Switching to time with an empty time field stores mode 2 and a split time of 0. It also
        // stores 200, the size the field now shows.
        child<QRadioButton>(&dialog, "radioSplitTime")->setChecked(true);
        child<QComboBox>(&dialog, "cbSplitTime")->lineEdit()->clear();
        child<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(config->splitMode(), 2);
        QCOMPARE(config->splitSize(), 200);
        QCOMPARE(config->splitTime(), 0);

        dialog.show();
        // Unchecking the group stores mode 0 whichever radio is on.
        split->setChecked(false);
        child<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(config->splitMode(), 0);
    }

    void ownMenuSwitchesTheProgramsProfile()
    {
        AdvancedDialog dialog;
        dialog.move(100, 120);
        dialog.setProfile(profileNamed(QStringLiteral("Common Video"), QStringLiteral("MKV")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QLineEdit* field = child<QLineEdit>(&dialog, "profileEdit");
        // A left click on the read-only profile field opens the dialog's own menu.
        QTest::mouseClick(field, Qt::LeftButton);
        VideoProfileMenuWidget* menu = dialog.profileMenu();
        QVERIFY(menu->isVisible());
        // Beside its field, under it or above it, wholly on the screen.
        const QRect anchor(field->mapToGlobal(QPoint(0, 0)), field->size());
        const QRect placed = menu->frameGeometry();
        // The menu must touch the field's edge exactly: its top one pixel below the field's
        // bottom, or its bottom one pixel above the field's top.
        QVERIFY(placed.top() == anchor.bottom() + 1 || placed.bottom() == anchor.top() - 1);
        QVERIFY(dialog.screen()->availableGeometry().contains(placed));

        // Picking a profile here changes the program-wide current profile. The dialog, its field
        // and its combos follow the pick, and the pick goes to the head of Recent.
        menu->changeCategory(QStringLiteral("Common Audio"));
        QListWidgetItem* mp3 = menu->profileList()->findItems(QStringLiteral("MP3"), Qt::MatchExactly).value(0);
        QVERIFY(mp3);
        QTest::mouseClick(menu->profileList()->viewport(), Qt::LeftButton, {},
                          menu->profileList()->visualItemRect(mp3).center());
        QVERIFY(menu->isHidden());
        QCOMPARE(store()->currentProfile().name(), QStringLiteral("MP3"));
        QCOMPARE(dialog.profile().name(), QStringLiteral("MP3"));
        QCOMPARE(child<QLineEdit>(&dialog, "profileEdit")->text(), QStringLiteral("MP3"));
        // An audio profile offers no video choices beyond keeping the size.
        QCOMPARE(child<QComboBox>(&dialog, "videoResolution")->count(), 1);
        QCOMPARE(store()->profilesOfCategory(QStringLiteral("Recent"), true).value(0).name(), QStringLiteral("MP3"));

        // Rejecting the dialog does not undo the profile switch.
        dialog.reject();
        QCOMPARE(store()->currentProfile().name(), QStringLiteral("MP3"));
    }

    void customizeTreeChecks()
    {
        CustomizeDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTreeWidget* tree = dialog.tree();
        QTreeWidgetItem* audio = treeItem(tree, QStringLiteral("Common Audio"));
        QVERIFY(audio && audio->childCount() > 2);
        // Disc, format and device categories only; hidden profiles included.
        QVERIFY(!treeItem(tree, QStringLiteral("Recent")));
        QTreeWidgetItem* threeD = treeItem(tree, QStringLiteral("3D Video"));
        QVERIFY(threeD && threeD->childCount() > 0);
        // At the start 3D Video is unchecked while Common Audio is checked.
        QCOMPARE(threeD->checkState(0), Qt::Unchecked);
        QCOMPARE(audio->checkState(0), Qt::Checked);

        // After unCheckAll, checking one profile leaves its category partly checked.
        dialog.unCheckAll();
        tree->expandItem(audio);
        QTreeWidgetItem* mp3 = audio->child(0);
        clickCheck(tree, mp3);
        QCOMPARE(mp3->checkState(0), Qt::Checked);
        QCOMPARE(audio->checkState(0), Qt::PartiallyChecked);

        // A click on the caption of a partly checked category changes nothing.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(audio).center());
        QCOMPARE(audio->child(1)->checkState(0), Qt::Unchecked);
        QCOMPARE(mp3->checkState(0), Qt::Checked);

        // Clicking a partly checked category's box checks it and every child.
        clickCheck(tree, audio);
        QCOMPARE(audio->checkState(0), Qt::Checked);
        for (int i = 0; i < audio->childCount(); ++i)
            QCOMPARE(audio->child(i)->checkState(0), Qt::Checked);

        // Unchecking one child drops the category back to partial, and checking it again restores
        // full.
        clickCheck(tree, mp3);
        QCOMPARE(audio->checkState(0), Qt::PartiallyChecked);
        clickCheck(tree, mp3);
        QCOMPARE(audio->checkState(0), Qt::Checked);

        // checkAll also expands every top-level category.
        dialog.checkAll();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QCOMPARE(tree->topLevelItem(i)->checkState(0), Qt::Checked);
            QVERIFY(tree->topLevelItem(i)->isExpanded());
        }
        dialog.reject();
    }

    void customizeOkWritesSkipForEveryEntry()
    {
        CustomizeDialog dialog;
        dialog.show();
        QTreeWidget* tree = dialog.tree();
        dialog.unCheckAll();
        QTreeWidgetItem* audio = treeItem(tree, QStringLiteral("Common Audio"));
        QTreeWidgetItem* kept = audio->child(0);
        kept->setCheckState(0, Qt::Checked);
        // changeItemCheck is called directly after setting the state so the dialog acts on the
        // change.
        dialog.changeItemCheck(kept, 0);
        // logCustomize writes the tree to the store's file and, as the result check shows, accepts
        // the dialog.
        dialog.logCustomize();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        // Read the saved file itself: every disc, format and device entry has its skip written.
        tinyxml2::XMLDocument saved;
        QCOMPARE(saved.LoadFile(store()->fileName().toLocal8Bit().constData()), tinyxml2::XML_SUCCESS);
        int entries = 0;
        int shown = 0;
        // Walks root, then group, then Category, then Format. Every Format must carry a skip
        // attribute, and only the one kept profile has skip="false".
        for (const char* group : {"DVDProfiles", "FormatsProfiles", "DeviceProfiles"}) {
            const tinyxml2::XMLElement* groupElement = saved.RootElement()->FirstChildElement(group);
            QVERIFY(groupElement);
            for (auto* category = groupElement->FirstChildElement("Category"); category;
                 category = category->NextSiblingElement("Category")) {
                for (auto* entry = category->FirstChildElement("Format"); entry;
                     entry = entry->NextSiblingElement("Format")) {
                    const char* skip = entry->Attribute("skip");
                    QVERIFY(skip);
                    ++entries;
                    shown += QByteArray(skip) == "false" ? 1 : 0;
                }
            }
        }
        // More than 100 entries shows the walk reached the full profile file, not an empty group.
        QVERIFY(entries > 100);
        QCOMPARE(shown, 1);
        // With one profile kept, one format category stays listed and no device category does.
        QCOMPARE(store()->formatCategories().size(), 1);
        QVERIFY(store()->deviceCategories().isEmpty());

        // Shown again, the tree reflects what was written.
        dialog.hide();
        dialog.show();
        QCOMPARE(audio->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(treeItem(tree, QStringLiteral("Common Video"))->checkState(0), Qt::Unchecked);
        // checkAll and a second logCustomize list every profile again for the tests that follow.
        dialog.checkAll();
        dialog.logCustomize();
    }

    void inputWidgets()
    {
        ProfileEdit edit;
        // ProfileEdit is read-only; a left click and a right click each emit showPopupMenu once.
        QVERIFY(edit.isReadOnly());
        QSignalSpy popup(&edit, &ProfileEdit::showPopupMenu);
        edit.show();
        QTest::mouseClick(&edit, Qt::LeftButton);
        QTest::mouseClick(&edit, Qt::RightButton);
        QCOMPARE(popup.count(), 2);

        LineEditWithPushButton browse;
        QVERIFY(!browse.isEditable());
        browse.addItem(QStringLiteral("/tmp/a.srt"));
        QSignalSpy triggered(&browse, &LineEditWithPushButton::triggered);
        browse.show();
        // showPopup on the browse box emits triggered instead of opening its item list, which
        // stays hidden.
        browse.showPopup();
        QCOMPARE(triggered.count(), 1);
        QVERIFY(!browse.view()->isVisible());
    }
};

QTEST_MAIN(TestProfileDialogs)
#include "tst_profiledialogs.moc"
