/*
 * Draws each cell with the standard item painting, then one line along the cell's bottom edge. The
 * line uses the style's table-grid colour and the view's grid pen style, so rows are parted while
 * the view's own grid stays off.
 */
#include "joblist/videolistitemdelegate.h"

#include <QPainter>
#include <QTableView>

VideoListItemDelegate::VideoListItemDelegate(QTableView* view) : QStyledItemDelegate(view)
{
    // Without an option the style has no palette to take the colour from.
    QStyleOption option;
    option.initFrom(view);
    const int gridHint = view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view);
    // A width of 0 makes a cosmetic pen, one device pixel wide whatever the painter's transform.
    m_pen = QPen(QColor::fromRgba(uint(gridHint)), 0, view->gridStyle(), Qt::SquareCap, Qt::BevelJoin);
}

void VideoListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // The painter is shared with the base painting and later cells, so its pen is put back after
    // the line.
    const QPen oldPen = painter->pen();
    painter->setPen(m_pen);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setPen(oldPen);
}
