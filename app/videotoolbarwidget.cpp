/*
 * Builds the tool bar as three framed groups of skinned buttons, one for adding, one for editing
 * and one for preview playback, plus a pop-up add menu with fixed slots for recent files. Commands
 * go to the event handler. Button states follow several sources: the list view's current row and
 * selection, VideoInfoManager's entry and file counts, VideoUserConfig's merge flag, and the
 * player status passed to onPlayStatusChanged. After wiring these signals the constructor calls
 * the count slots and reads isMerge once itself, so the buttons match the present job list at once
 * instead of waiting for the first change.
 */
#include "app/videotoolbarwidget.h"

#include "app/ceventhandler.h"
#include "config/videouserconfig.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfomanager.h"
#include "joblist/videolistcommands.h"
#include "joblist/videolistwidget.h"
#include "window/keyboardaccess.h"
#include "window/skinpalette.h"

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

// The picture is drawn at its own size at the top of the button, not
// stretched, so a button widened for a longer caption keeps its icon's shape.
QString skin(const QString& image, bool disabledImage)
{
    // For "tb_add" the sheet names tb_add_normal.png, tb_add_hover.png and tb_add_pressed.png
    // under this folder. The disabled rule is added only on request, so a button built with false
    // keeps its normal picture when disabled.
    const QString base = QStringLiteral(":/images/mainwindow/toolbar/") + image;
    QString sheet =
        QStringLiteral("QPushButton{ border: none; background: transparent; image-position: top center;"
                       " image: url(%1_normal.png); }"
                       "QPushButton:hover{ image: url(%1_hover.png); }"
                       "QPushButton:pressed{ image: url(%1_pressed.png); }")
            .arg(base);
    if (disabledImage)
        sheet += QStringLiteral("QPushButton:disabled{ image: url(%1_disabled.png); }").arg(base);
    return sheet;
}

// Zero margins and spacing make the buttons of one group touch; the gaps between groups come from
// the outer layout instead.
QHBoxLayout* groupRow(QGroupBox* group)
{
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

} // namespace

VideoToolBarWidget::VideoToolBarWidget(CEventHandler* handler, VideoListWidget* listView, QWidget* parent)
    : QWidget(parent), m_listView(listView), m_playStatus(PlayStatusStopped)
{
    setObjectName(QStringLiteral("toolBar"));
    // This sheet is set on the tool bar itself, so it reaches every button and places each caption
    // at the bottom, under the picture.
    setStyleSheet(QStringLiteral("QPushButton{ text-align:bottom;  padding-bottom:2px;}"));

    m_group1 = new QGroupBox(this);
    m_group2 = new QGroupBox(this);
    m_group3 = new QGroupBox(this);
    m_btnAdd = makeButton(tr("Add"), QStringLiteral("tb_add"), QSize(81, 60));
    // Appended after the skin rules, this moves only the Add caption towards the right edge.
    m_btnAdd->setStyleSheet(m_btnAdd->styleSheet() +
                            QStringLiteral("QPushButton{ text-align: right bottom; padding-right: 5px; }"));
    // With no caption the height rule in makeButton drops to 0, so this arrow comes out 23 by 50:
    // max(18 + 5, 0 + 14) wide and 48 + 2 tall.
    m_btnMore = makeButton(QString(), QStringLiteral("tb_more"), QSize(18, 48), false);
    m_btnMore->setToolTip(tr("More Ways to Add"));
    m_btnDownload = makeButton(tr("Download"), QStringLiteral("tb_download"), QSize(74, 60));
    m_btnDelete = makeButton(tr("Delete"), QStringLiteral("tb_delete"), QSize(74, 60));
    m_btnEffect = makeButton(tr("Effect"), QStringLiteral("tb_effect"), QSize(74, 60));
    m_btnClip = makeButton(tr("Clip"), QStringLiteral("tb_clip"), QSize(74, 60));
    m_btnMerge = makeButton(tr("Merge"), QStringLiteral("tb_merge"), QSize(74, 60));
    // Checkable, so clicked(bool) passes the new merge state to the handler, and the :checked
    // rules below swap in their own pictures.
    m_btnMerge->setCheckable(true);
    m_btnMerge->setStyleSheet(
        m_btnMerge->styleSheet() +
        QStringLiteral(
            "QPushButton:checked{ image: url(:/images/mainwindow/toolbar/tb_merge_checked_normal.png); }"
            "QPushButton:checked:hover{ image: url(:/images/mainwindow/toolbar/tb_merge_checked_hover.png); }"
            "QPushButton:checked:pressed{ image: "
            "url(:/images/mainwindow/toolbar/tb_merge_checked_pressed.png); }"));
    // These drive the preview player, not the conversion: player words and pictures.
    m_btnStart = makeButton(tr("Play"), QStringLiteral("tb_start"), QSize(74, 60));
    m_btnPause = makeButton(tr("Pause"), QStringLiteral("tb_pause"), QSize(74, 60));
    m_btnStop = makeButton(tr("Stop"), QStringLiteral("tb_stop"), QSize(74, 60));

    // Add and the arrow sit with no gap between them, so they read as one split button.
    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(0, 0, 0, 0);
    addRow->setSpacing(0);
    addRow->addWidget(m_btnAdd);
    addRow->addWidget(m_btnMore);
    QHBoxLayout* row1 = groupRow(m_group1);
    row1->addLayout(addRow);
    row1->addWidget(m_btnDownload);
    row1->addWidget(m_btnDelete);
    QHBoxLayout* row2 = groupRow(m_group2);
    row2->addWidget(m_btnEffect);
    row2->addWidget(m_btnClip);
    row2->addWidget(m_btnMerge);
    QHBoxLayout* row3 = groupRow(m_group3);
    row3->addWidget(m_btnStart);
    row3->addWidget(m_btnPause);
    row3->addWidget(m_btnStop);
    // Five pixels lie between the groups, and the final stretch keeps all three packed to the
    // left.
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 4, 0, 2);
    layout->addWidget(m_group1);
    layout->addWidget(m_group2);
    layout->addWidget(m_group3);
    layout->addStretch();

    m_addMenu = new QMenu(this);
    SkinPalette::apply(m_addMenu);
    // The menu takes the mouse, so the arrow button never sees it leave: reset
    // its look when the menu closes.
    connect(m_addMenu, &QMenu::aboutToHide, this, [this] {
        m_btnMore->setDown(false);
        m_btnMore->setAttribute(Qt::WA_UnderMouse, false);
        m_btnMore->update();
    });
    m_actAddFiles = m_addMenu->addAction(tr("Add Files..."));
    m_actAddFolder = m_addMenu->addAction(tr("Add Folder..."));
    // This is called before the recent-file entries exist, so it sees only the two fixed entries;
    // the recent ones get numeric mnemonics in fillAddMenu.
    KeyboardAccess::assignMnemonics(m_addMenu);
    m_recentSeparator = m_addMenu->addSeparator();
    m_recentSeparator->setVisible(false);
    // MaxRecentFiles hidden slots are made once here; fillAddMenu later only renames and shows
    // them, and never adds or removes actions.
    for (int i = 0; i < VideoUserConfig::MaxRecentFiles; ++i) {
        QAction* action = m_addMenu->addAction(QString());
        action->setVisible(false);
        // All slots share one handler, which tells them apart by sender() and the path stored in
        // each action's data.
        connect(action, &QAction::triggered, this, &VideoToolBarWidget::onRecentFile);
        m_recentActions.append(action);
    }

    // These start disabled. The count calls at the end of the constructor may enable Effect and
    // Merge; Delete, Clip and Play wait for list signals, and Pause and Stop wait for a play
    // status.
    for (QPushButton* button :
         {m_btnDelete, m_btnEffect, m_btnClip, m_btnMerge, m_btnStart, m_btnPause, m_btnStop})
        button->setEnabled(false);

    connectCommands(handler);
    VideoUserConfig* config = VideoUserConfig::instance();
    VideoInfoManager* manager = VideoInfoManager::instance();
    connect(m_btnMore, &QPushButton::clicked, this, &VideoToolBarWidget::onMenuAdd);
    // With no list view, Delete, Clip and Play get no list signals, and onPlayStatusChanged treats
    // the list as having no selection.
    if (m_listView) {
        connect(m_listView, &VideoListWidget::currentItemChanged, this,
                &VideoToolBarWidget::onVideoListCurrentItemChanged);
        connect(m_listView, &VideoListWidget::selectionChanged, this,
                &VideoToolBarWidget::onVideoListSelectionChanged);
    }
    connect(manager, &VideoInfoManager::videoCountChanged, this, &VideoToolBarWidget::onVideoCountChanged);
    connect(manager, &VideoInfoManager::videoFileCountChanged, this,
            &VideoToolBarWidget::onVideoFileCountChanged);
    connect(config, &VideoUserConfig::mergeStatusChanged, this, &VideoToolBarWidget::onMergeStatusChanged);

    m_btnMerge->setChecked(config->isMerge());
    onVideoCountChanged(manager->count());
    onVideoFileCountChanged(manager->videoFileCount());
}

QPushButton* VideoToolBarWidget::makeButton(const QString& text, const QString& image, const QSize& size,
                                            bool disabledImage)
{
    auto* button = new QPushButton(text, this);
    // The prefix is taken as three characters long: "tb_merge" gives "M" plus "erge", so the name
    // becomes "btnMerge".
    button->setObjectName(QStringLiteral("btn") + image.mid(3, 1).toUpper() + image.mid(4));
    // The caption sits under the icon; a larger font or a longer translation
    // makes the button wider and taller instead of cutting the caption.
    const QFontMetrics metrics(button->font());
    const int captionTop = 40;
    // The paddings of the captions come on top of the picture, which is never scaled down.
    const int width = std::max(size.width() + 5, metrics.horizontalAdvance(text) + 14);
    const int height = std::max(size.height() + 2, text.isEmpty() ? 0 : captionTop + metrics.height() + 4);
    button->setFixedSize(width, height);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(skin(image, disabledImage));
    return button;
}

void VideoToolBarWidget::connectCommands(CEventHandler* handler)
{
    // With a null handler the buttons and the two fixed menu entries stay unconnected; the arrow
    // button and the recent-file entries still work.
    if (!handler)
        return;
    connect(m_btnAdd, &QPushButton::clicked, handler, &CEventHandler::onMenuFileAddFile);
    connect(m_btnDownload, &QPushButton::clicked, handler, &CEventHandler::onMenuFileDownload);
    connect(m_btnDelete, &QPushButton::clicked, handler, &CEventHandler::onMenuEditRemove);
    connect(m_btnEffect, &QPushButton::clicked, handler, &CEventHandler::onMenuEditVideoEdit);
    connect(m_btnClip, &QPushButton::clicked, handler, &CEventHandler::onMenuEditTrim);
    // qOverload picks the bool overload, so the button's checked state reaches the handler.
    connect(m_btnMerge, &QPushButton::clicked, handler, qOverload<bool>(&CEventHandler::onMenuEditMerge));
    connect(m_actAddFiles, &QAction::triggered, handler, &CEventHandler::onMenuFileAddFile);
    connect(m_actAddFolder, &QAction::triggered, handler, &CEventHandler::onMenuFileAddFolder);
}

// Reads the present enabled state of the three play buttons, so the PlayControls helpers can base
// the next state on it.
PlayControls VideoToolBarWidget::playControls() const
{
    return {m_btnStart->isEnabled(), m_btnPause->isEnabled(), m_btnStop->isEnabled()};
}

void VideoToolBarWidget::setPlayControls(const PlayControls& controls)
{
    m_btnStart->setEnabled(controls.play);
    m_btnPause->setEnabled(controls.pause);
    m_btnStop->setEnabled(controls.stop);
}

void VideoToolBarWidget::onVideoListCurrentItemChanged(int row)
{
    // Delete needs a current row; -1 means there is none.
    m_btnDelete->setEnabled(row != -1);
    // Play's new state comes from the new row, the present button states and the last status
    // stored by onPlayStatusChanged.
    m_btnStart->setEnabled(PlayControls::playAfterRowChange(row, playControls(), m_playStatus));
}

void VideoToolBarWidget::onVideoListSelectionChanged(QList<int> rows)
{
    // Clip works on exactly one entry; zero or several selected rows disable it.
    m_btnClip->setEnabled(rows.size() == 1);
}

void VideoToolBarWidget::onPlayStatusChanged(int status)
{
    m_playStatus = status;
    // A null list view counts as having no selected row.
    setPlayControls(PlayControls::forStatus(status, m_listView && m_listView->firstSelectedRow() != -1));
}

void VideoToolBarWidget::onVideoCountChanged(int n)
{
    // Merging needs at least two entries; for example, dropping from 2 to 1 disables the button.
    if (n >= 2) {
        m_btnMerge->setEnabled(true);
        return;
    }
    m_btnMerge->setEnabled(false);
    VideoUserConfig* config = VideoUserConfig::instance();
    // The flag is written only when it is set, so an already-off merge setting is not touched
    // again.
    if (config->isMerge())
        config->setMerge(false);
}

void VideoToolBarWidget::onVideoFileCountChanged(int n)
{
    // This goes by the video file count, a separate number from the entry count used for Merge.
    m_btnEffect->setEnabled(n > 0);
}

void VideoToolBarWidget::onMergeStatusChanged(bool on)
{
    // setChecked does not emit clicked, so mirroring the setting never sends a merge command back
    // to the handler.
    m_btnMerge->setChecked(on);
}

void VideoToolBarWidget::fillAddMenu()
{
    // Everything is hidden first, so entries from an earlier, longer list do not linger once the
    // list gets shorter.
    m_recentSeparator->setVisible(false);
    for (QAction* action : m_recentActions)
        action->setVisible(false);
    const QStringList recent = VideoUserConfig::instance()->recentFiles();
    m_recentSeparator->setVisible(!recent.isEmpty());
    // Limited by the number of slots as well, so recent files beyond MaxRecentFiles are not shown.
    for (int i = 0; i < recent.size() && i < m_recentActions.size(); ++i) {
        // Numbered for the keyboard; an '&' in a name is shown as it is.
        QString name = recent.at(i);
        // The third file "Tom & Jerry.mp4" becomes "&3 Tom && Jerry.mp4", shown as "3 Tom &
        // Jerry.mp4" with 3 as its mnemonic. The data keeps the unescaped path, because replace
        // only changes the local copy.
        m_recentActions[i]->setText(
            QStringLiteral("&%1 %2").arg(i + 1).arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
        m_recentActions[i]->setData(recent.at(i));
        m_recentActions[i]->setVisible(true);
    }
}

void VideoToolBarWidget::onMenuAdd()
{
    fillAddMenu();
    // The menu opens 5 pixels below the arrow button's lower edge, lined up with its left side.
    m_addMenu->popup(m_btnMore->mapToGlobal(QPoint(0, m_btnMore->height() + 5)));
}

void VideoToolBarWidget::onRecentFile()
{
    // sender() is null when the slot is called directly rather than through a signal, and the slot
    // then does nothing.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const QString path = action->data().toString();
    // A slot whose data holds no path is ignored.
    if (!path.isEmpty())
        VideoListCommands::addRecentFile(path);
}
