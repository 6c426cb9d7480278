/*
 * Qt Test cases for the profile menu widget. They check which category buttons and device items it
 * shows, how its side bands are laid out, and how it responds to hover and clicks. They also check
 * the Recent list kept by the shared store, device-list scrolling, and how the customise dialog's
 * choices reach the menu. The helpers read the menu's buttons, device items and profile grid, and
 * change skip flags in the store directly. bandsFollowTheListedCategories lists its categories
 * again before ending, since the store carries changes into later tests.
 */
#include "profiles/customizedialog.h"
#include "profiles/videoprofilemenuwidget.h"
#include "profiles/videoprofileuserconfig.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

VideoProfileUserConfig* store()
{
    return VideoProfileUserConfig::instance();
}

// Shows or hides every profile of a category, as the customise dialog would.
void setCategoryListed(const QString& title, bool listed)
{
    // Passing true reaches every profile of the category, the same call the relisting steps rely
    // on to show a hidden category again.
    for (VideoProfileFormatUserConfig profile : store()->profilesOfCategory(title, true))
        profile.setSkipped(!listed);
}

QStringList shownButtons(const VideoProfileMenuWidget& menu)
{
    QStringList titles;
    // A button counts as shown unless it is hidden itself; its object name is the category title.
    for (QToolButton* button : menu.categoryButtons()) {
        if (!button->isHidden())
            titles << button->objectName();
    }
    return titles;
}

QStringList deviceItems(const VideoProfileMenuWidget& menu)
{
    QStringList titles;
    for (int i = 0; i < menu.deviceList()->count(); ++i)
        titles << menu.deviceList()->item(i)->data(Qt::UserRole).toString();
    return titles;
}

QListWidgetItem* profileItem(const VideoProfileMenuWidget& menu, const QString& name)
{
    const QList<QListWidgetItem*> found = menu.profileList()->findItems(name, Qt::MatchExactly);
    // Null when no item has exactly that text.
    return found.isEmpty() ? nullptr : found.first();
}

void clickItem(QListWidget* list, QListWidgetItem* item)
{
    // Scrolled into view first so the click point lies inside the viewport.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QStringList recentIds()
{
    QStringList ids;
    // Recent in stored order, newest pick first as the picking tests show.
    for (const VideoProfileFormatUserConfig& profile : store()->profilesOfCategory(QStringLiteral("Recent"), true))
        ids << profile.id();
    return ids;
}

} // namespace

class TestProfileMenu : public QObject
{
    Q_OBJECT

private slots:
    void categoriesFollowTheUserFile()
    {
        VideoProfileMenuWidget menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(menu.width(), 490);

        // Every category has a button; only listed ones show. "3D Video" is all hidden in the installed file.
        QStringList expected = {QStringLiteral("Recent"), QStringLiteral("Favourites")};
        for (const CategoryInfo& category : store()->dvdCategories())
            expected << category.title;
        for (const CategoryInfo& category : store()->formatCategories())
            expected << category.title;
        QCOMPARE(shownButtons(menu), expected);
        QVERIFY(!expected.contains(QStringLiteral("3D Video")));
        // More buttons exist than are shown, so hidden categories such as 3D Video keep their
        // buttons.
        QVERIFY(menu.categoryButtons().size() > expected.size());

        QStringList devices;
        for (const CategoryInfo& category : store()->deviceCategories())
            devices << category.title;
        QVERIFY(!devices.isEmpty());
        // Device categories appear as list items, not buttons, in store order.
        QCOMPARE(deviceItems(menu), devices);

        // An empty user category ("Recent" at first) is still offered.
        QVERIFY(shownButtons(menu).contains(QStringLiteral("Recent")));
    }

    void bandsFollowTheListedCategories()
    {
        const CategoryList formats = store()->formatCategories();
        QVERIFY(formats.size() >= 3);
        VideoProfileMenuWidget menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QList<QRect> bands = menu.bandRects();
        // There are four bands. The first starts at y 1 and is 20 wide, and the last ends level
        // with the device list's bottom.
        QCOMPARE(bands[0].top(), 1);
        QCOMPARE(bands[0].width(), 20);
        QVERIFY(bands[1].height() > 0);
        QVERIFY(menu.isFormatCaptionShown());
        QCOMPARE(bands[3].bottom(), menu.deviceList()->geometry().bottom());
        // The bands follow on without gaps or overlaps.
        QCOMPARE(bands[1].top(), bands[0].bottom() + 1);
        QCOMPARE(bands[2].top(), bands[1].bottom() + 1);
        QCOMPARE(bands[3].top(), bands[2].bottom() + 1);

        // No disc category and two format categories: no disc band, no "Format" caption.
        setCategoryListed(QStringLiteral("DVD"), false);
        for (int i = 2; i < formats.size(); ++i)
            setCategoryListed(formats[i].title, false);
        // updateList rebuilds from the skip flags; qWait(0) processes pending events before the
        // bands are read.
        menu.updateList();
        QTest::qWait(0);
        bands = menu.bandRects();
        QVERIFY(bands[1].isEmpty());
        QVERIFY(!shownButtons(menu).contains(QStringLiteral("DVD")));
        QVERIFY(!menu.isFormatCaptionShown());
        // With the disc band empty, the format band follows the first band directly.
        QCOMPARE(bands[2].top(), bands[0].bottom() + 1);

        // Listing a third format category brings the Format caption back.
        setCategoryListed(formats[2].title, true);
        menu.updateList();
        QVERIFY(menu.isFormatCaptionShown());

        // Every category is listed again so later tests see the full menu.
        setCategoryListed(QStringLiteral("DVD"), true);
        for (const CategoryInfo& format : formats)
            setCategoryListed(format.title, true);
    }

    void hoveringShowsProfiles()
    {
        VideoProfileMenuWidget menu;
        menu.show();
        QToolButton* commonVideo = nullptr;
        for (QToolButton* button : menu.categoryButtons()) {
            if (button->objectName() == QLatin1String("Common Video"))
                commonVideo = button;
        }
        QVERIFY(commonVideo);
        QEvent enter(QEvent::Enter);
        // An Enter event on a category button fills the grid with that category's listed profiles,
        // in store order.
        QCoreApplication::sendEvent(commonVideo, &enter);
        const QList<VideoProfileFormatUserConfig> profiles =
            store()->profilesOfCategory(QStringLiteral("Common Video"), false);
        QCOMPARE(menu.profileList()->count(), profiles.size());
        QCOMPARE(menu.profileList()->item(0)->text(), profiles.first().name());

        // A device item under the mouse switches the grid; leaving it keeps the grid.
        QListWidgetItem* device = menu.deviceList()->item(0);
        // itemEntered is emitted directly, as moving the mouse over the first device item would.
        emit menu.deviceList()->itemEntered(device);
        const QString title = device->data(Qt::UserRole).toString();
        QCOMPARE(menu.profileList()->count(), store()->profilesOfCategory(title, false).size());
        QCOMPARE(menu.currentCategory(), title);
    }

    void pickingAProfile()
    {
        VideoProfileMenuWidget menu;
        menu.setWindowFlags(Qt::Popup);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QSignalSpy named(VideoProfileUserConfig::instance(),
                         qOverload<QString>(&VideoProfileUserConfig::currentProfileChanged));

        menu.changeCategory(QStringLiteral("Common Video"));
        QListWidgetItem* mkv = profileItem(menu, QStringLiteral("MKV"));
        QVERIFY(mkv);
        // The click hides the menu and makes MKV (id 1006) current. It also emits
        // currentProfileChanged once with the name and puts 1006 at the head of Recent.
        clickItem(menu.profileList(), mkv);
        QVERIFY(menu.isHidden());
        QCOMPARE(VideoProfileUserConfig::instance()->currentProfile().id(), QStringLiteral("1006"));
        QCOMPARE(named.count(), 1);
        QCOMPARE(named.first().first().toString(), QStringLiteral("MKV"));
        QCOMPARE(recentIds().value(0), QStringLiteral("1006"));

        menu.show();
        menu.changeCategory(QStringLiteral("Common Video"));
        clickItem(menu.profileList(), profileItem(menu, QStringLiteral("AVI")));
        // The newer pick goes first: AVI's 1007 ahead of MKV's 1006.
        QCOMPARE(recentIds().mid(0, 2), QStringList({QStringLiteral("1007"), QStringLiteral("1006")}));

        // Picked again under "Recent": to the front, once, and the current
        // profile is the entry that now heads "Recent".
        menu.show();
        menu.changeCategory(QStringLiteral("Recent"));
        clickItem(menu.profileList(), profileItem(menu, QStringLiteral("MKV")));
        QCOMPARE(recentIds().mid(0, 2), QStringList({QStringLiteral("1006"), QStringLiteral("1007")}));
        QCOMPARE(recentIds().count(QStringLiteral("1006")), 1);
        QVERIFY(VideoProfileUserConfig::instance()->currentProfile() ==
                store()->profilesOfCategory(QStringLiteral("Recent"), true).first());
        // The grid was rebuilt in the new order.
        QCOMPARE(menu.profileList()->item(0)->text(), QStringLiteral("MKV"));
    }

    void recentKeepsTenAndTheGridStaysUsable()
    {
        VideoProfileMenuWidget menu;
        const QList<VideoProfileFormatUserConfig> common =
            store()->profilesOfCategory(QStringLiteral("Common Video"), false);
        // At least 11 profiles are needed to pick one more than Recent holds.
        QVERIFY(common.size() >= 11);
        menu.changeCategory(QStringLiteral("Recent"));
        // Each pass reopens the menu, since a pick hides it, and picks item i of Common Video.
        // After 11 picks Recent holds 10, headed by item 10.
        for (int i = 0; i < 11; ++i) {
            menu.show();
            menu.changeCategory(QStringLiteral("Common Video"));
            clickItem(menu.profileList(), menu.profileList()->item(i));
        }
        QCOMPARE(recentIds().size(), 10);
        QCOMPARE(recentIds().first(), common.at(10).id());

        // Every item of the rebuilt "Recent" grid refers to an entry still in the file.
        menu.show();
        menu.changeCategory(QStringLiteral("Recent"));
        const QList<VideoProfileFormatUserConfig> recent = store()->profilesOfCategory(QStringLiteral("Recent"), true);
        QCOMPARE(menu.profileList()->count(), recent.size());
        for (int i = 0; i < menu.profileList()->count(); ++i)
            QVERIFY(recent.contains(menu.profileList()->item(i)->data(Qt::UserRole).value<VideoProfileFormatUserConfig>()));
        // Picking the tenth and last entry makes it current and moves it to the front.
        clickItem(menu.profileList(), menu.profileList()->item(9));
        QCOMPARE(VideoProfileUserConfig::instance()->currentProfile().id(), recent.at(9).id());
        QCOMPARE(recentIds().first(), recent.at(9).id());
    }

    void deviceListScrollsOneItem()
    {
        const CategoryList all = store()->categoryList(QStringLiteral("DeviceProfiles"), true);
        // Every device category is listed so the list is long enough to scroll.
        for (const CategoryInfo& category : all)
            setCategoryListed(category.title, true);
        VideoProfileMenuWidget menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(menu.deviceList()->count(), all.size());
        QScrollBar* bar = menu.deviceList()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // One scroll down moves the bar by one step; the second of two ups from 1 stays at 0.
        menu.deviceScrollDown();
        QCOMPARE(bar->value(), 1);
        menu.deviceScrollUp();
        menu.deviceScrollUp();
        QCOMPARE(bar->value(), 0);
    }

    void customisingChangesTheVisibleCategories()
    {
        VideoProfileMenuWidget menu;
        CustomizeDialog dialog;
        dialog.show();
        QTreeWidget* tree = dialog.tree();
        auto uncheck = [&](const QString& caption) {
            QTreeWidgetItem* item = tree->findItems(caption, Qt::MatchExactly).value(0);
            QVERIFY(item);
            item->setCheckState(0, Qt::Unchecked);
            // changeItemCheck follows each setCheckState so the dialog acts on the change.
            dialog.changeItemCheck(item, 0);
        };
        uncheck(QStringLiteral("Apple"));
        uncheck(QStringLiteral("Common Audio"));
        // logCustomize saves and accepts. updateList then reads the new skip flags, which drops
        // the Apple device item and the Common Audio button.
        dialog.logCustomize();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        menu.updateList();
        QVERIFY(!deviceItems(menu).contains(QStringLiteral("Apple")));
        QVERIFY(!shownButtons(menu).contains(QStringLiteral("Common Audio")));
        QVERIFY(shownButtons(menu).contains(QStringLiteral("Common Video")));
    }
};

QTEST_MAIN(TestProfileMenu)
#include "tst_profilemenu.moc"
