/*
 * Builds the Crop tab and keeps three things in step: the left, top, width and height spins, the
 * selector drawn over the preview, and the crop filter sent to the player. Spin changes and the
 * Show result switch lead to SetFilter, which sends a crop to the player only while Show result is
 * checked and only when the rectangle differs from the last one sent; otherwise the selector shows
 * the crop. Zoom and Keep Aspect Ratio act on the selector and do nothing while m_selector is
 * null. showGroup relies on m_entry, which loadSettings sets first.
 */
#include "edit/videoedittabcrop.h"

#include "edit/videoselector.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QSpinBox* videoPixelSpin(QWidget* parent, const QString& objectName)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(objectName);
    // A wide fixed range, not the picture's size, bounds the values in these spins.
    spin->setRange(0, 999999);
    spin->setSingleStep(1);
    spin->setMinimumWidth(64);
    return spin;
}

QLabel* rightAligned(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

VideoEditTabCrop::VideoEditTabCrop(QWidget* parent)
    : VideoEditTab(parent)
{
    auto* content = new QVBoxLayout;
    setPageLayout(content);
    // Captions on the left, the values in the middle, the switches on the right.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    content->addLayout(grid);

    m_cbZoom = new QComboBox(this);
    m_cbZoom->setObjectName(QStringLiteral("cbZoom"));
    m_cbZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The item data, not the row, is what the zoom handler switches on and what storeInto saves.
    m_cbZoom->addItem(tr("Keep Original"), 0);
    m_cbZoom->addItem(tr("Full Screen"), 1);
    m_cbZoom->addItem(tr("16:9"), 2);
    m_cbZoom->addItem(tr("4:3"), 3);
    m_cbZoom->addItem(tr("3:2"), 4);
    m_chkKeepRatio = new QCheckBox(tr("Keep Aspect Ratio"), this);
    m_chkKeepRatio->setObjectName(QStringLiteral("chkKeepRatio"));
    auto* zoomLabel = rightAligned(tr("Zoom:"), this);
    zoomLabel->setBuddy(m_cbZoom);
    grid->addWidget(zoomLabel, 0, 0);
    grid->addWidget(m_cbZoom, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_chkKeepRatio, 0, 2);

    m_spinLeft = videoPixelSpin(this, QStringLiteral("spinLeft"));
    m_spinTop = videoPixelSpin(this, QStringLiteral("spinTop"));
    auto* place = new QHBoxLayout;
    place->setSpacing(6);
    place->addWidget(m_spinLeft);
    place->addWidget(rightAligned(tr("Top:"), this));
    place->addWidget(m_spinTop);
    place->addStretch(1);
    // The fields' captions sit in another cell of the grid: they are tied to them here.
    auto* leftLabel = rightAligned(tr("Left:"), this);
    leftLabel->setBuddy(m_spinLeft);
    grid->addWidget(leftLabel, 1, 0);
    grid->addLayout(place, 1, 1);

    m_spinWidth = videoPixelSpin(this, QStringLiteral("spinWidth"));
    m_spinHeight = videoPixelSpin(this, QStringLiteral("spinHeight"));
    auto* size = new QHBoxLayout;
    size->setSpacing(6);
    size->addWidget(m_spinWidth);
    size->addWidget(new QLabel(tr("X"), this));
    size->addWidget(m_spinHeight);
    size->addStretch(1);
    auto* sizeLabel = rightAligned(tr("Cropped Area Size:"), this);
    sizeLabel->setBuddy(m_spinWidth);
    grid->addWidget(sizeLabel, 2, 0);
    grid->addLayout(size, 2, 1);
    m_chkShowResult = new QCheckBox(tr("Show result"), this);
    m_chkShowResult->setObjectName(QStringLiteral("chkShowResult"));
    m_chkShowResult->setToolTip(tr("Show the picture cropped in the preview"));
    grid->addWidget(m_chkShowResult, 2, 2);

    auto* tipRow = new QHBoxLayout;
    auto* tipTitle = new QLabel(tr("Tip:"), this);
    tipTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    tipTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* tip = new QLabel(
        tr("Ctrl+Arrow key: Adjust the crop area location; Shift+Arrow key:Zoom the crop area."), this);
    tip->setWordWrap(true);
    tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tip->setStyleSheet(QStringLiteral("font-weight: normal;"));
    tipRow->addWidget(tipTitle, 0, Qt::AlignTop);
    tipRow->addWidget(tip, 1);
    content->addSpacing(4);
    content->addLayout(tipRow);
    content->addStretch(1);

    // Each spin change reaches SetFilter, which sends nothing unless Show result is on and the
    // rectangle has changed.
    connect(m_spinLeft, &QSpinBox::valueChanged, this, &VideoEditTabCrop::onSpinLeftChanged);
    connect(m_spinTop, &QSpinBox::valueChanged, this, &VideoEditTabCrop::onSpinTopChanged);
    connect(m_spinWidth, &QSpinBox::valueChanged, this, &VideoEditTabCrop::onSpinWidthChanged);
    connect(m_spinHeight, &QSpinBox::valueChanged, this, &VideoEditTabCrop::onSpinHeightChanged);
    connect(m_cbZoom, &QComboBox::currentIndexChanged, this, &VideoEditTabCrop::onZoomCurrentIndexChanged);
    connect(m_chkKeepRatio, &QCheckBox::stateChanged, this, &VideoEditTabCrop::onKeepRatioStateChanged);
    // Toggling Show result also runs SetFilter: when it is on, the spins' rectangle is sent; when
    // it is off, an empty one is.
    connect(m_chkShowResult, &QCheckBox::toggled, this, &VideoEditTabCrop::SetFilter);
}

bool VideoEditTabCrop::showsResult() const
{
    return m_chkShowResult->isChecked();
}

void VideoEditTabCrop::onSpinLeftChanged(int value)
{
    qDebug("OnSpinLeftChanged, Value = [%d]", value);
    SetFilter();
}

void VideoEditTabCrop::onSpinTopChanged(int)
{
    SetFilter();
}

void VideoEditTabCrop::onSpinWidthChanged(int)
{
    SetFilter();
}

void VideoEditTabCrop::onSpinHeightChanged(int)
{
    SetFilter();
}

void VideoEditTabCrop::SetFilter()
{
    // The crop shows through the selector's handles, unless the result is asked for.
    if (!m_entry)
        return;
    // With Show result off the rectangle is empty, so turning it off clears a crop that was sent
    // before.
    const QRect crop = showsResult() ? QRect(m_spinLeft->value(), m_spinTop->value(), m_spinWidth->value(),
                                             m_spinHeight->value())
                                     : QRect();
    // Sent only when it changes: a paused picture is decoded again for every change.
    if (crop == m_sentCrop)
        return;
    m_sentCrop = crop;
    // An empty rectangle, including one with zero width or height from the spins, is sent as 1
    // followed by zeros; any other is sent as 0 followed by its left, top, width and height.
    if (crop.isEmpty())
        FFP_GetPlayer()->SetCropFilter(1, 0, 0, 0, 0, 0, 0);
    else
        FFP_GetPlayer()->SetCropFilter(0, crop.left(), crop.top(), crop.width(), crop.height(), 0, 0);
}

void VideoEditTabCrop::onZoomCurrentIndexChanged(int index)
{
    if (!m_selector || index < 0)
        return;
    // Switches on the item data: 1 takes the ratio of the primary screen's available area, 2 to 4
    // the ratios their labels name, and anything else, Keep Original included, passes -1 by -1.
    switch (m_cbZoom->itemData(index).toInt()) {
    case 1: {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no primary screen the rectangle is empty and the ratio passed is 0 by 0.
        const QRect area = screen ? screen->availableGeometry() : QRect();
        m_selector->setCurrentRatio(area.width(), area.height());
        break;
    }
    case 2: m_selector->setCurrentRatio(16, 9); break;
    case 3: m_selector->setCurrentRatio(4, 3); break;
    case 4: m_selector->setCurrentRatio(3, 2); break;
    default: m_selector->setCurrentRatio(-1, -1); break;
    }
}

void VideoEditTabCrop::onKeepRatioStateChanged(int state)
{
    const bool checked = state == Qt::Checked;
    // The zoom list is enabled only while the aspect ratio is kept.
    m_cbZoom->setEnabled(checked);
    if (m_selector)
        m_selector->setKeepRatio(checked);
}

void VideoEditTabCrop::showGroup(const VideoEditInfo& edit)
{
    CropInfo shown = edit.crop;
    // An empty size stands for the whole picture, and the entry keeps it as such.
    CropInfo& stored = m_entry->editInfo.crop;
    // Example: for a 1920 by 1080 entry, a stored width of 0 now becomes 1920; the entry itself is
    // changed here, before any Apply.
    if (stored.width == 0)
        stored.width = pictureWidth();
    if (stored.height == 0)
        stored.height = pictureHeight();
    if (shown.width == 0)
        shown.width = pictureWidth();
    if (shown.height == 0)
        shown.height = pictureHeight();
    // Setting the zoom item fires onZoomCurrentIndexChanged, so the selector's ratio is set before
    // its area.
    const int zoom = m_cbZoom->findData(shown.zoomOption);
    if (zoom >= 0)
        m_cbZoom->setCurrentIndex(zoom);
    if (m_selector)
        m_selector->setSelectedArea(QRect(shown.left, shown.top, shown.width, shown.height));
    m_chkKeepRatio->setChecked(shown.keepRatio);
    // Also called directly, because setChecked emits nothing when the box already has that state.
    onKeepRatioStateChanged(m_chkKeepRatio->checkState());
    // Runs after the selector has the new area; the filter reads the spins as they stand now.
    SetFilter();
}

void VideoEditTabCrop::storeInto(VideoEditInfo& edit) const
{
    CropInfo& stored = edit.crop;
    const auto store = [&stored](qint32& field, qint32 value) {
        if (field != value) {
            field = value;
            // Only a field that really differs raises the changed flag, and nothing here lowers
            // it.
            stored.changed = true;
        }
    };
    store(stored.left, m_spinLeft->value());
    store(stored.top, m_spinTop->value());
    store(stored.width, m_spinWidth->value());
    store(stored.height, m_spinHeight->value());
    if (stored.keepRatio != m_chkKeepRatio->isChecked()) {
        stored.keepRatio = m_chkKeepRatio->isChecked();
        stored.changed = true;
    }
    // The zoom choice is stored without raising the changed flag.
    stored.zoomOption = m_cbZoom->currentData().toInt();
}

bool VideoEditTabCrop::sameGroup(const VideoEditInfo& a, const VideoEditInfo& b) const
{
    const CropInfo& x = a.crop;
    const CropInfo& y = b.crop;
    // The changed flag is left out, so two groups that differ only in it count as the same.
    return x.left == y.left && x.top == y.top && x.width == y.width && x.height == y.height
        && x.keepRatio == y.keepRatio && x.zoomOption == y.zoomOption;
}
