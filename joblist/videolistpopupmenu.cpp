#include "joblist/videolistpopupmenu.h"

#include "joblist/videoinfomanager.h"
#include "joblist/videolistwidget.h"

VideoListPopupMenu::VideoListPopupMenu(VideoListWidget* view, QWidget* parent)
    : QMenu(parent), m_view(view), m_actPlay(addAction(tr("Play"))), m_actClip(addAction(tr("Clip"))),
      m_actEditEffect(addAction(tr("Edit Effect"))), m_actClearAll(addAction(tr("Clear All"))),
      m_actFileInformation(addAction(tr("File Information"))), m_actMoveUp(addAction(tr("Move Up"))),
      m_actMoveDown(addAction(tr("Move Down")))
{
    addSeparator();
    m_actConvert = addAction(tr("Convert All"));
    connect(m_actPlay, &QAction::triggered, this, &VideoListPopupMenu::onPlay);
    connect(view, &VideoListWidget::currentItemChanged, this,
            &VideoListPopupMenu::onVideoListSelectionChanged);
}

void VideoListPopupMenu::onVideoListSelectionChanged(int row)
{
    m_actMoveUp->setEnabled(false);
    m_actMoveDown->setEnabled(false);
    const bool hasRow = row >= 0;
    m_actPlay->setEnabled(hasRow);
    m_actClip->setEnabled(hasRow);
    m_actFileInformation->setEnabled(hasRow);
    if (hasRow) {
        m_actMoveUp->setEnabled(row > 0);
        m_actMoveDown->setEnabled(row < VideoInfoManager::instance()->count() - 1);
    }
}

void VideoListPopupMenu::showEvent(QShowEvent* event)
{
    m_actConvert->setText(m_view->selectedRows().size() > 1 ? tr("Convert Selected") : tr("Convert All"));
    m_actConvert->setEnabled(VideoInfoManager::instance()->count() > 0);
    QMenu::showEvent(event);
}

void VideoListPopupMenu::onPlay()
{
    m_view->playRow(m_view->firstSelectedRow());
}
