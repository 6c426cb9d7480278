/*
 * Shows the profiles of the DVD, format and device groups as a check tree under their categories,
 * with each check mark mirroring the record's skipped flag: unchecked means skipped. The tree is
 * built in the constructor or again by updateList, and refreshChecks reads the flags on each
 * showing. Clicks, Check All and Uncheck All change only the marks. OK writes each profile's flag
 * from its mark, all within one SaveBatch of the shared VideoProfileUserConfig, then accepts;
 * Cancel and the close button leave the records as they were.
 */
#include "profiles/customizedialog.h"

#include "profiles/videoprofileformatuserconfig.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/programfolders.h"
#include "window/skinneddialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Category items keep their untranslated title here; profile items their record.
const int TitleRole = Qt::UserRole + 1;

// Category items carry no record under Qt::UserRole, so for them this returns a
// default-constructed record; it is called only on profile items.
VideoProfileFormatUserConfig recordOf(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).value<VideoProfileFormatUserConfig>();
}

// Sets the item and all its descendants to one state, depth first.
void setSubtreeState(QTreeWidgetItem* item, Qt::CheckState state)
{
    item->setCheckState(0, state);
    for (int i = 0; i < item->childCount(); ++i)
        setSubtreeState(item->child(i), state);
}

} // namespace

CustomizeDialog::CustomizeDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Customize Profile"));
    m_label = new QLabel(tr("Customize"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_btnWinClose = SkinnedDialog::makeCloseButton(this);
    QVBoxLayout* layout = SkinnedDialog::decorate(this, m_label, m_btnWinClose);

    m_treeWidget = new QTreeWidget(this);
    m_treeWidget->setObjectName(QStringLiteral("treeWidget"));
    m_treeWidget->setAccessibleName(tr("Profiles"));
    m_treeWidget->setColumnCount(1);
    m_treeWidget->setHeaderHidden(true);
    m_treeWidget->setIconSize(QSize(24, 24));
    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(10, 8, 10, 6);
    bodyLayout->addWidget(m_treeWidget);
    layout->addWidget(body, 1);

    QWidget* footer = SkinnedDialog::makeFooter(this);
    const QSize buttonSize(90, 30);
    m_btnCheck = SkinnedDialog::makeFooterButton(footer, tr("Check All"), QStringLiteral("btnCheck"), buttonSize);
    m_btnUncheck = SkinnedDialog::makeFooterButton(footer, tr("Uncheck All"), QStringLiteral("btnUncheck"), buttonSize);
    m_btnOK = SkinnedDialog::makeFooterButton(footer, tr("OK"), QStringLiteral("btnOK"), buttonSize);
    m_btnOK->setDefault(true);
    m_btnCancel = SkinnedDialog::makeFooterButton(footer, tr("Cancel"), QStringLiteral("btnCancel"), buttonSize);
    auto* footerRow = static_cast<QHBoxLayout*>(footer->layout());
    // A stretch before OK puts Check All and Uncheck All on the left and OK and Cancel on the
    // right.
    for (QPushButton* button : {m_btnCheck, m_btnUncheck, m_btnOK, m_btnCancel}) {
        if (button == m_btnOK)
            footerRow->addStretch();
        footerRow->addWidget(button);
    }
    layout->addWidget(footer);
    resize(420, 520);

    // Check marks are set in showEvent, not here; until then every item is unchecked.
    buildTree();

    connect(m_treeWidget, &QTreeWidget::itemClicked, this, &CustomizeDialog::changeItemCheck);
    connect(m_btnCheck, &QPushButton::clicked, this, &CustomizeDialog::checkAll);
    connect(m_btnUncheck, &QPushButton::clicked, this, &CustomizeDialog::unCheckAll);
    connect(m_btnOK, &QPushButton::clicked, this, &CustomizeDialog::logCustomize);
    connect(m_btnWinClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A linear search by untranslated title; returns null when no category item has it.
QTreeWidgetItem* CustomizeDialog::categoryItem(const QString& title) const
{
    for (int i = 0; i < m_treeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_treeWidget->topLevelItem(i);
        if (item->data(0, TitleRole).toString() == title)
            return item;
    }
    return nullptr;
}

void CustomizeDialog::buildTree()
{
    VideoProfileUserConfig* store = VideoProfileUserConfig::instance();
    const QStringList groups = {QStringLiteral("DVDProfiles"), QStringLiteral("FormatsProfiles"),
                                QStringLiteral("DeviceProfiles")};
    for (const QString& group : groups) {
        // A category listed under more than one group gets a single item: categoryItem finds the
        // existing one, and later groups add their profiles under it.
        for (const CategoryInfo& category : store->categoryList(group, true)) {
            QTreeWidgetItem* parent = categoryItem(category.title);
            if (!parent) {
                parent = new QTreeWidgetItem(m_treeWidget, {category.caption});
                parent->setData(0, TitleRole, category.title);
                const CategoryInfo info = store->categoryInfo(category.title);
                // The category icon is loaded from the data folder as icons/ followed by the icon
                // name and .png.
                parent->setIcon(0, QIcon(ProgramFolders::dataPath(QLatin1String("icons/") + info.icon +
                                                                  QLatin1String(".png"))));
                parent->setFlags(parent->flags() | Qt::ItemIsUserCheckable);
                parent->setCheckState(0, Qt::Unchecked);
            }
            for (const VideoProfileFormatUserConfig& profile : store->profilesOfCategory(category.title, true)) {
                auto* child = new QTreeWidgetItem(parent, {profile.name()});
                child->setIcon(0,
                               QIcon(ProgramFolders::dataPath(QLatin1String("icons/formats/") +
                                                              profile.iconName() + QLatin1String(".png"))));
                child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
                child->setCheckState(0, Qt::Unchecked);
                // The whole record is stored on the item for refreshChecks and logCustomize.
                child->setData(0, Qt::UserRole, QVariant::fromValue(profile));
            }
        }
    }
}

// Rebuilds the tree from the store, then restores the check marks, since new items start
// unchecked.
void CustomizeDialog::updateList()
{
    m_treeWidget->clear();
    buildTree();
    refreshChecks();
}

void CustomizeDialog::refreshChecks()
{
    for (int i = 0; i < m_treeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = m_treeWidget->topLevelItem(i);
        int skipped = 0;
        for (int j = 0; j < category->childCount(); ++j) {
            QTreeWidgetItem* child = category->child(j);
            // Each profile's mark mirrors its skipped flag, and the count of skipped profiles
            // decides the category's mark.
            const bool isSkipped = recordOf(child).isSkipped();
            child->setCheckState(0, isSkipped ? Qt::Unchecked : Qt::Checked);
            skipped += isSkipped ? 1 : 0;
        }
        // Example: three profiles with one skipped give PartiallyChecked, none skipped gives
        // Checked, and all skipped gives Unchecked. A category with no profiles is also Unchecked,
        // since 0 equals 0.
        Qt::CheckState state = Qt::PartiallyChecked;
        if (skipped == 0 && category->childCount() > 0)
            state = Qt::Checked;
        else if (skipped == category->childCount())
            state = Qt::Unchecked;
        category->setCheckState(0, state);
    }
}

void CustomizeDialog::showEvent(QShowEvent* event)
{
    refreshChecks();
    QDialog::showEvent(event);
}

void CustomizeDialog::changeItemCheck(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    const Qt::CheckState state = item->checkState(0);
    // For a profile, the category takes that profile's state when every sibling matches it, and
    // PartiallyChecked otherwise.
    if (QTreeWidgetItem* parent = item->parent()) {
        bool same = true;
        for (int i = 0; i < parent->childCount() && same; ++i)
            same = parent->child(i)->checkState(0) == state;
        parent->setCheckState(0, same ? state : Qt::PartiallyChecked);
    }
    // A click on the caption of a partly checked category leaves its profiles as they are.
    if (state != Qt::PartiallyChecked) {
        for (int i = 0; i < item->childCount(); ++i)
            setSubtreeState(item->child(i), state);
    }
}

void CustomizeDialog::checkAll()
{
    // Check All also expands every category so the marks can be seen; Uncheck All does not.
    m_treeWidget->expandAll();
    for (int i = 0; i < m_treeWidget->topLevelItemCount(); ++i)
        setSubtreeState(m_treeWidget->topLevelItem(i), Qt::Checked);
}

void CustomizeDialog::unCheckAll()
{
    for (int i = 0; i < m_treeWidget->topLevelItemCount(); ++i)
        setSubtreeState(m_treeWidget->topLevelItem(i), Qt::Unchecked);
}

void CustomizeDialog::logCustomize()
{
    // The SaveBatch is held for the whole loop, across every setSkipped call.
    const VideoProfileUserConfig::SaveBatch batch(VideoProfileUserConfig::instance());
    for (int i = 0; i < m_treeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = m_treeWidget->topLevelItem(i);
        for (int j = 0; j < category->childCount(); ++j) {
            QTreeWidgetItem* child = category->child(j);
            // An unchecked profile is marked skipped; any other mark clears the flag.
            recordOf(child).setSkipped(child->checkState(0) == Qt::Unchecked);
        }
    }
    accept();
}
