#pragma once

#include <QAbstractListModel>

// The editor's strip: one row per video entry of the job list, in job order,
// showing only the entry's thumbnail.
class VideoEditListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit VideoEditListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

public slots:
    void onItemInserted(int first, int last);
    void onVideoUpdated(int index);
    void onVideoRemoved(int index);
};
