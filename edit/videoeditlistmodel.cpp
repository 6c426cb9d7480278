/*
 * Presents the manager's video entries as a flat list whose only data is a thumbnail. The model
 * holds no rows of its own: the count and the pictures are read from the manager singleton on
 * every call. The manager's insert, update, remove and thumbnail signals become the model's change
 * notifications after the manager has already changed.
 */
#include "edit/videoeditlistmodel.h"

#include "joblist/videoinfomanager.h"

#include <QPixmap>

VideoEditListModel::VideoEditListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    VideoInfoManager* manager = VideoInfoManager::instance();
    connect(manager, &VideoInfoManager::videoFileInserted, this, &VideoEditListModel::onItemInserted);
    connect(manager, &VideoInfoManager::videoFileUpdated, this, &VideoEditListModel::onVideoUpdated);
    connect(manager, qOverload<int>(&VideoInfoManager::videoFileRemoved), this, &VideoEditListModel::onVideoRemoved);
    // The manager reports thumbnails by its own row; videoIndexOf maps that to a strip row, and a
    // negative result means the row has no strip row, so nothing is announced.
    connect(manager, &VideoInfoManager::thumbnailChanged, this, [this, manager](int row) {
        const int video = manager->videoIndexOf(row);
        if (video >= 0)
            emit dataChanged(index(video, 0), index(video, 0), {Qt::DecorationRole});
    });
}

int VideoEditListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : VideoInfoManager::instance()->videoFileCount();
}

QVariant VideoEditListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || role != Qt::DecorationRole)
        return {};
    const QPixmap* thumbnail = VideoInfoManager::instance()->videoThumbnailAt(index.row());
    if (!thumbnail || thumbnail->isNull())
        return {};
    // Scaled on every request to 80 pixels wide, keeping the thumbnail's aspect ratio.
    return thumbnail->scaledToWidth(80, Qt::SmoothTransformation);
}

bool VideoEditListModel::setData(const QModelIndex& index, const QVariant&, int)
{
    // Nothing is stored; any valid index reports success.
    return index.isValid();
}

QVariant VideoEditListModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

Qt::ItemFlags VideoEditListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void VideoEditListModel::onItemInserted(int first, int last)
{
    // Begin and end come back to back because the manager already holds the new rows when it
    // signals.
    beginInsertRows(QModelIndex(), first, last);
    endInsertRows();
}

void VideoEditListModel::onVideoUpdated(int index)
{
    const QModelIndex changed = this->index(index);
    // No roles are given, so views refresh every role of the row.
    emit dataChanged(changed, changed);
}

void VideoEditListModel::onVideoRemoved(int index)
{
    // The manager has already dropped the entry; the view only needs to hear of it.
    beginRemoveRows(QModelIndex(), index, index);
    endRemoveRows();
}
