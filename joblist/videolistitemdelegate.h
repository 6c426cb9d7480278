#pragma once

#include <QPen>
#include <QStyledItemDelegate>

class QTableView;

// Paints a cell normally and parts the rows with one horizontal line each;
// the view shows no grid of its own.
class VideoListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VideoListItemDelegate(QTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QPen m_pen;
};
