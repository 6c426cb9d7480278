/*
 * Serves the job list to views as four columns and holds no copy: every call reads
 * VideoInfoManager by row. The manager's signals become model notifications: insertions and
 * removals become begin/end row pairs, an update refreshes the whole row, and a state or thumbnail
 * change refreshes one cell. The Status column's text, tool tip, colour and badge all come from
 * the static statusData, which works on any ConvertState, and its badges are drawn once per kind
 * and kept. rowDescription builds the screen-reader sentence from the same data calls a view
 * makes, so both stay in step.
 */
#include "joblist/videolistmodel.h"

#include "joblist/editsummary.h"
#include "joblist/failurereason.h"
#include "joblist/tracklabel.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "util/timetext.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// Dark enough to read on the list's white rows.
const QColor DoneColour(0x1A, 0x7F, 0x37);
const QColor WarnedColour(0xA8, 0x5C, 0x00);
const QColor FailedColour(0xB0, 0x20, 0x20);

// A small round badge with a mark, drawn once per state: the three ends
// of a run tell apart by shape as well as by colour.
QPixmap statusBadge(ConvertState::Kind kind)
{
    // Keyed by the kind as an int: the first call for a kind draws and stores its pixmap, and
    // every later call returns the stored one for as long as the program runs.
    static QHash<int, QPixmap> cache;
    if (cache.contains(kind))
        return cache.value(kind);
    const int size = 14;
    QPixmap badge(size, size);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    // Any kind other than Done and Warned gets the failed colour, the circle and the cross.
    const QColor colour = kind == ConvertState::Done     ? DoneColour
                          : kind == ConvertState::Warned ? WarnedColour
                                                         : FailedColour;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (kind == ConvertState::Warned) {
        // The half-pixel insets keep the antialiased edges of the triangle and circle inside the
        // 14×14 pixmap.
        const QPolygonF triangle(
            {QPointF(size / 2.0, 0.5), QPointF(size - 0.5, size - 1.0), QPointF(0.5, size - 1.0)});
        painter.drawPolygon(triangle);
    } else {
        painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    }
    // The marks are drawn in a 2 px white pen with round caps: a tick for Done, a bar and dot for
    // Warned, and a cross otherwise.
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (kind == ConvertState::Done) {
        painter.drawPolyline(QPolygonF({QPointF(3.5, 7.0), QPointF(6.0, 9.5), QPointF(10.5, 4.5)}));
    } else if (kind == ConvertState::Warned) {
        painter.drawLine(QPointF(size / 2.0, 5.0), QPointF(size / 2.0, 8.5));
        painter.drawPoint(QPointF(size / 2.0, 11.0));
    } else {
        painter.drawLine(QPointF(4.5, 4.5), QPointF(9.5, 9.5));
        painter.drawLine(QPointF(9.5, 4.5), QPointF(4.5, 9.5));
    }
    painter.end();
    cache.insert(kind, badge);
    return badge;
}

} // namespace

QVariant VideoListModel::statusData(const ConvertState& state, int role)
{
    // Converting shows its percent, so a percent of 42 reads "42%". None falls through to an empty
    // value, which rowDescription then leaves out.
    if (role == Qt::DisplayRole) {
        switch (state.kind) {
        case ConvertState::Waiting:
            return tr("Waiting");
        case ConvertState::Converting:
            return QStringLiteral("%1%").arg(state.percent);
        case ConvertState::Done:
            return tr("Done");
        case ConvertState::Warned:
            return tr("Done, with a warning");
        case ConvertState::Failed:
            return tr("Failed");
        case ConvertState::Stopped:
            return tr("Stopped");
        case ConvertState::None:
            break;
        }
    } else if (role == Qt::ToolTipRole && !state.detail.isEmpty()) {
        // A tip exists only when detail has text. For Warned it is the warning lines, a blank
        // line, then detail as a native path. Other written states show detail as a native path,
        // and the rest show detail as plain text.
        if (state.kind == ConvertState::Warned)
            return conversionWarnings(state).join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                   QDir::toNativeSeparators(state.detail);
        return state.isWritten() ? QDir::toNativeSeparators(state.detail) : state.detail;
    } else if (role == Qt::ForegroundRole) {
        // Only Failed, Warned and Done get a colour; every other state keeps the view's default
        // text colour.
        if (state.kind == ConvertState::Failed)
            return FailedColour;
        if (state.kind == ConvertState::Warned)
            return WarnedColour;
        if (state.kind == ConvertState::Done)
            return DoneColour;
    } else if (role == Qt::DecorationRole) {
        // Rows that are neither written nor failed carry no badge.
        if (state.isWritten() || state.kind == ConvertState::Failed)
            return statusBadge(state.kind);
    }
    return QVariant();
}

VideoListModel::VideoListModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The model only follows the manager. A state change repaints the Status cell for all roles, a
    // thumbnail change repaints only the Preview cell's decoration, and the int form of
    // videoRemoved is the one connected.
    VideoInfoManager* manager = VideoInfoManager::instance();
    connect(manager, &VideoInfoManager::videoInserted, this, &VideoListModel::onItemInserted);
    connect(manager, &VideoInfoManager::videoUpdated, this, &VideoListModel::onVideoUpdated);
    connect(manager, &VideoInfoManager::convertStateChanged, this, [this](int row) {
        emit dataChanged(index(row, StatusColumn), index(row, StatusColumn));
    });
    connect(manager, &VideoInfoManager::thumbnailChanged, this, [this](int row) {
        emit dataChanged(index(row, PreviewColumn), index(row, PreviewColumn), {Qt::DecorationRole});
    });
    connect(manager, qOverload<int>(&VideoInfoManager::videoRemoved), this, &VideoListModel::onVideoRemoved);
}

int VideoListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no children, and the row count is always the manager's
    // current count.
    return parent.isValid() ? 0 : VideoInfoManager::instance()->count();
}

int VideoListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant VideoListModel::data(const QModelIndex& index, int role) const
{
    const VideoInfoManager* manager = VideoInfoManager::instance();
    const int row = index.row();
    // An invalid index, or a row at or past the manager's count, gives an empty value for every
    // role.
    if (!index.isValid() || row >= manager->count())
        return QVariant();

    // A screen reader hears the whole row wherever it is, and the picture by its file's name.
    if (role == Qt::AccessibleDescriptionRole)
        return rowDescription(row);
    if (role == Qt::AccessibleTextRole && index.column() == PreviewColumn)
        return manager->nameAt(row);

    switch (index.column()) {
    case PreviewColumn:
        if (role == Qt::DecorationRole) {
            // A null or empty thumbnail leaves the cell blank. Scaling keeps the shape within
            // 100×46: a 1920×1080 picture becomes about 81×46, and a 1000×200 strip becomes
            // 100×20.
            const QPixmap* thumbnail = manager->thumbnailAt(row);
            // Fitted into the row (50 px high) whatever its shape: nothing cut off, nothing stretched.
            if (thumbnail && !thumbnail->isNull())
                return thumbnail->scaled(QSize(100, 46), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        break;
    case NameColumn:
        // Display and tool tip share one path. A missing file decides both at once; otherwise the
        // tool tip alone goes on to add the edit lines.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            // An entry kept from an earlier run whose file has gone since.
            if (!QFileInfo::exists(manager->fileNameAt(row)))
                return role == Qt::DisplayRole ? tr("%1 (missing)").arg(manager->nameAt(row))
                                               : tr("The file %1 is missing.").arg(manager->fileNameAt(row));
            // Several tracks show at a glance, under the name.
            const VideoInfo* entry = manager->entryAt(row);
            const QString tracks = TrackLabel::summary(entry->tracks(), entry->trackChoice);
            const QString name = tracks.isEmpty() ? manager->nameAt(row)
                                                  : manager->nameAt(row) + QStringLiteral("\n") + tracks;
            const QStringList edits = describeEdits(entry->editInfo);
            if (role == Qt::ToolTipRole && !edits.isEmpty())
                return name + QStringLiteral("\n\n") + tr("Edited:") + QStringLiteral("\n") +
                       edits.join(QLatin1Char('\n'));
            return name;
        }
        // Entries converted with edits carry a mark; the tool tip lists them.
        if (role == Qt::DecorationRole && !describeEdits(manager->entryAt(row)->editInfo).isEmpty())
            return QIcon(QStringLiteral(":/images/mainwindow/menu_edit_edit.png"));
        // The existence check runs again for the colour on every call, so a vanished file turns
        // its row dark red at the next repaint.
        if (role == Qt::ForegroundRole && !QFileInfo::exists(manager->fileNameAt(row)))
            return QColor(Qt::darkRed);
        break;
    case LengthColumn:
        // The shown length is the entry's span from start to end, not the whole file: a start of
        // 10000 and an end of 70000 give 60000 to timeText.
        if (role == Qt::DisplayRole)
            return timeText(double(manager->msEndAt(row)) - double(manager->msStartAt(row)));
        break;
    case StatusColumn:
        // Every role in this column goes to statusData, so that method alone decides the cell's
        // text, tip, colour and badge.
        return statusData(manager->entryAt(row)->convertState, role);
    default:
        break;
    }
    return QVariant();
}

QString VideoListModel::rowDescription(int row) const
{
    // These calls use DisplayRole data, so the name part also carries the track summary after a
    // line break when there is one.
    QStringList parts{data(index(row, NameColumn)).toString(), data(index(row, LengthColumn)).toString()};
    const QString status = data(index(row, StatusColumn)).toString();
    if (!status.isEmpty())
        parts.append(status);
    //: Joins the parts of a list row a screen reader reads: "clip.mp4, 00:01:30, Done".
    return parts.join(tr(", "));
}

QVariant VideoListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical sections would get the same titles; the widget hides that header.
    Q_UNUSED(orientation);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case PreviewColumn:
        return tr("Preview");
    case NameColumn:
        return tr("Name");
    case LengthColumn:
        return tr("Length");
    case StatusColumn:
        return tr("Status");
    default:
        return QVariant();
    }
}

Qt::ItemFlags VideoListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows can be selected but not edited, dragged or checked.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void VideoListModel::onItemInserted(int first, int last)
{
    // The manager has already stored rows first..last when it signals, so this pair only tells the
    // attached views to take them up.
    beginInsertRows(QModelIndex(), first, last);
    endInsertRows();
}

void VideoListModel::onVideoUpdated(int row)
{
    // Refreshes every column of the row for every role.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void VideoListModel::onVideoRemoved(int row)
{
    // The row is already gone from the manager; the pair tells the views to drop it, and the
    // widget's rowsRemoved handler then re-announces the selection.
    beginRemoveRows(QModelIndex(), row, row);
    endRemoveRows();
}
