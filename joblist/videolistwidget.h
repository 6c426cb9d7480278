#pragma once

#include "joblist/filesummary.h"
#include "joblist/videobasicinfo.h"

#include <QItemSelection>
#include <QList>
#include <QTableView>

class VideoListModel;
class VideoListPopupMenu;
class WelcomeWidget;

// The job list in the middle of the main window: thumbnails, names and
// lengths, the welcome panel while the list is empty, drops and the context menu.
class VideoListWidget : public QTableView
{
    Q_OBJECT
public:
    explicit VideoListWidget(QWidget* parent = nullptr);

    // The main window's context menu; nothing pops up until one is set.
    void setPopupMenu(VideoListPopupMenu* menu) { m_popupMenu = menu; }
    WelcomeWidget* welcomeWidget() const { return m_welcomeWidget; }
    VideoListModel* videoListModel() const { return m_model; }
    QWidget* mainWindow() const { return m_mainWindow; }

    int firstSelectedRow() const;
    QList<int> selectedRows() const;
    void removeSelectedRows();
    bool firstSelectedSection(VideoBasicInfo& out) const;
    bool firstSelectedSummary(FileSummary& out) const;

    // Asks for the preview of a row; nothing happens for a row that is gone.
    void playRow(int row);

signals:
    void selectionChanged(QList<int> rows);
    void currentItemChanged(int row);
    void playRequested(const VideoBasicInfo& info);

public slots:
    void popupVideoContextMenu(QPoint pos);
    void onVideoListDoubleClicked(QModelIndex index);
    void onItemClicked(QModelIndex index);
    void onSelectionChanged(QItemSelection selected, QItemSelection deselected);
    void onVideosInserted(int startRow, int endRow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Tells the bars the current selection and row.
    void announceSelection();

    QWidget* m_mainWindow;
    VideoListModel* m_model;
    WelcomeWidget* m_welcomeWidget;
    VideoListPopupMenu* m_popupMenu = nullptr;
    int m_announcedRow = -1;
    bool m_pressing = false;
};
