#pragma once

#include "joblist/convertstate.h"

#include <QAbstractTableModel>

// The job list as a table (thumbnail, name, length, queue status). It holds no
// rows of its own and reads the job list by row on every call.
class VideoListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { PreviewColumn, NameColumn, LengthColumn, StatusColumn, ColumnCount };

    explicit VideoListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // What the Status column shows for an entry's queue state.
    static QVariant statusData(const ConvertState& state, int role);
    // The row as one sentence for screen readers: name, length and state.
    QString rowDescription(int row) const;

public slots:
    void onItemInserted(int first, int last);
    void onVideoUpdated(int row);
    void onVideoRemoved(int row);
};
