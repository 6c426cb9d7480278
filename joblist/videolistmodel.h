#pragma once

#include <QAbstractTableModel>

// The job list as a three-column table (thumbnail, name, length). It holds no
// rows of its own and reads the job list by row on every call.
class VideoListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { PreviewColumn, NameColumn, LengthColumn, ColumnCount };

    explicit VideoListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

public slots:
    void onItemInserted(int first, int last);
    void onVideoUpdated(int row);
    void onVideoRemoved(int row);
};
