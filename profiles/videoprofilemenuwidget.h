#pragma once

#include "profiles/categoryinfo.h"

#include <QList>
#include <QSize>
#include <QWidget>

class QFrame;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class VideoProfileFormatUserConfig;

// The pop-up from which the output profile is picked: categories on the left
// in four coloured bands (own, disc, format, device), the hovered category's
// profiles as a grid of large icons on the right.
class VideoProfileMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoProfileMenuWidget(QWidget* parent = nullptr);

    QList<QToolButton*> categoryButtons() const { return m_categoryButtons; }
    QListWidget* deviceList() const { return m_deviceList; }
    QListWidget* profileList() const { return m_profileList; }
    QPushButton* customizeButton() const { return m_btnCustomize; }
    QString currentCategory() const { return m_currentCategory; }

    // Band rectangles of the left edge, in the order own, disc, format,
    // device; an empty rectangle where a band is not drawn.
    QList<QRect> bandRects() const;
    bool isFormatCaptionShown() const;

signals:
    void clickedCustemized();

public slots:
    void updateList();
    void onToolButtonClicked();
    void onDeviceCategoryItemEntered(QListWidgetItem* item);
    void changeCategory(const QString& category);
    void onProfileSelected(QListWidgetItem* item);
    void deviceScrollUp();
    void deviceScrollDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

public:
    // Codecs, size, frame rate and bit rates of a profile, for its tool tip;
    // the video bit rate as it comes out for a file of `sourceSize` at
    // `sourceFrameRate` (unknown: empty, 0).
    static QString profileToolTip(const VideoProfileFormatUserConfig& profile, QSize sourceSize = QSize(),
                                  double sourceFrameRate = 0);
    // The file the tool tips speak of: the selected entry's picture size and rate.
    void setSource(QSize size, double frameRate);

private:
    QVBoxLayout* makeButtonGroup(const CategoryList& categories);
    QFrame* makeSeparator();
    void setupDeviceList();
    void setupProfileList();
    int visibleButtonCount(const CategoryList& group) const;

    CategoryList m_userGroup;
    CategoryList m_discGroup;
    CategoryList m_formatGroup;
    QList<QToolButton*> m_categoryButtons;
    QFrame* m_sepUser = nullptr;
    QFrame* m_sepDisc = nullptr;
    QFrame* m_sepFormat = nullptr;
    QListWidget* m_deviceList = nullptr;
    QListWidget* m_profileList = nullptr;
    QPushButton* m_btnCustomize = nullptr;
    QPushButton* m_btnUp = nullptr;
    QPushButton* m_btnDown = nullptr;
    QString m_currentCategory;
    QSize m_sourceSize;
    double m_sourceFrameRate = 0;
    int m_discCount = 0;
    int m_formatCount = 0;
};
