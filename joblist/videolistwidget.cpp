#include "joblist/videolistwidget.h"

#include "joblist/videoinfomanager.h"
#include "joblist/videolistcommands.h"
#include "joblist/videolistitemdelegate.h"
#include "joblist/videolistmodel.h"
#include "joblist/videolistpopupmenu.h"
#include "joblist/welcomewidget.h"
#include "util/openfolder.h"

#include <QCursor>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char kStyleSheet[] =
    "QTableView { border-image: url(:/images/mainwindow/video_list_bkgnd.png); }"
    "QTableView::item:selected { color: white; background: #1C58A4; }"
    "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #616161,"
    " stop:0.5 #505050, stop:0.6 #434343, stop:1 #656565); color: white; padding-left: 4px;"
    " border: 1px solid #6c6c6c; border-radius: 3px; }";

} // namespace

VideoListWidget::VideoListWidget(QWidget* parent)
    : QTableView(parent), m_mainWindow(parent), m_model(new VideoListModel(this)),
      m_welcomeWidget(new WelcomeWidget(this))
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &VideoListWidget::popupVideoContextMenu);
    setMinimumWidth(450);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list takes the keyboard: arrows move, Delete, F2 and Ctrl+D act on the row.
    setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the list for the next control; the arrows move between rows.
    setTabKeyNavigation(false);
    setAccessibleName(tr("Files to convert"));
    setAcceptDrops(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(50);
    setShowGrid(false);
    setModel(m_model);
    setItemDelegate(new VideoListItemDelegate(this));
    // The thumbnail and the length keep their widths; the name takes the rest.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionResizeMode(VideoListModel::PreviewColumn, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(VideoListModel::NameColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(VideoListModel::LengthColumn, QHeaderView::Fixed);
    setColumnWidth(VideoListModel::PreviewColumn, 110);
    // Wide enough for the whole read-out in the font in use, however large.
    setColumnWidth(VideoListModel::LengthColumn,
                   std::max(90, fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 24));
    setStyleSheet(QString::fromLatin1(kStyleSheet));

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(10, 50, 10, 50);
    layout->addWidget(m_welcomeWidget);
    setLayout(layout);
    m_welcomeWidget->onVideoCountChanged(VideoInfoManager::instance()->count());

    connect(this, &QAbstractItemView::doubleClicked, this, &VideoListWidget::onVideoListDoubleClicked);
    connect(this, &QAbstractItemView::clicked, this, &VideoListWidget::onItemClicked);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &VideoListWidget::onSelectionChanged);
    // Removing rows does not always announce the selection; the bars' enablement
    // follows it, so announce it after every removal.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &VideoListWidget::announceSelection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &VideoListWidget::announceSelection);
    connect(VideoInfoManager::instance(), &VideoInfoManager::videoInserted, this,
            &VideoListWidget::onVideosInserted);
}

void VideoListWidget::announceSelection()
{
    emit selectionChanged(selectedRows());
    // A press announces its own row once the view has handled it.
    const int row = firstSelectedRow();
    if (m_pressing || row == m_announcedRow)
        return;
    m_announcedRow = row;
    emit currentItemChanged(row);
}

void VideoListWidget::onVideosInserted(int startRow, int endRow)
{
    Q_UNUSED(endRow);
    // Files added to an empty list are ready to act on: the first is selected,
    // and the keyboard goes to the list.
    if (startRow == 0 && selectionModel()->selectedRows().isEmpty() && m_model->rowCount() > 0)
        selectRow(0);
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

int VideoListWidget::firstSelectedRow() const
{
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    return indexes.isEmpty() ? -1 : indexes.first().row();
}

QList<int> VideoListWidget::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    return rows;
}

void VideoListWidget::removeSelectedRows()
{
    VideoInfoManager::instance()->removeRows(selectedRows());
}

bool VideoListWidget::firstSelectedSection(VideoBasicInfo& out) const
{
    const int row = firstSelectedRow();
    return row >= 0 && VideoInfoManager::instance()->headAt(row, out);
}

bool VideoListWidget::firstSelectedSummary(FileSummary& out) const
{
    const int row = firstSelectedRow();
    return row >= 0 && VideoInfoManager::instance()->summaryAt(row, out);
}

void VideoListWidget::playRow(int row)
{
    VideoBasicInfo info;
    if (VideoInfoManager::instance()->headAt(row, info))
        emit playRequested(info);
}

void VideoListWidget::popupVideoContextMenu(QPoint pos)
{
    Q_UNUSED(pos);
    if (m_popupMenu)
        m_popupMenu->exec(QCursor::pos());
}

void VideoListWidget::onVideoListDoubleClicked(QModelIndex index)
{
    // A converted entry's status opens the folder holding its output.
    const VideoInfo* entry = VideoInfoManager::instance()->entryAt(index.row());
    if (entry && index.column() == VideoListModel::StatusColumn && entry->convertState.isWritten()) {
        openFolder(QFileInfo(entry->convertState.detail).absolutePath());
        return;
    }
    playRow(index.row());
}

void VideoListWidget::onItemClicked(QModelIndex index)
{
    // The Preview column carries no check boxes; a click there says the same
    // as a click elsewhere in the row: the selection as it stands.
    if (index.column() == VideoListModel::PreviewColumn)
        emit selectionChanged(selectedRows());
}

void VideoListWidget::onSelectionChanged(QItemSelection selected, QItemSelection deselected)
{
    Q_UNUSED(selected);
    Q_UNUSED(deselected);
    announceSelection();
}

void VideoListWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressing = true;
    QTableView::mousePressEvent(event);
    m_pressing = false;
    m_announcedRow = rowAt(event->position().toPoint().y());
    emit currentItemChanged(m_announcedRow);
}

void VideoListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void VideoListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void VideoListWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void VideoListWidget::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    VideoListCommands::addDroppedFiles(event->mimeData());
}
