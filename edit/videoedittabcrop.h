#pragma once

#include "edit/videoedittab.h"

#include <QRect>

class QCheckBox;
class QComboBox;
class QSpinBox;
class VideoSelector;

// The crop of the current entry: left, top, width and height in video pixels,
// the aspect ratio to keep while resizing. The crop previews through the
// selector's handles only; nothing goes to the player.
class VideoEditTabCrop : public VideoEditTab
{
    Q_OBJECT
public:
    explicit VideoEditTabCrop(QWidget* parent);

    void setSelector(VideoSelector* selector) { m_selector = selector; }

    QSpinBox* spinLeft() const { return m_spinLeft; }
    QSpinBox* spinTop() const { return m_spinTop; }
    QSpinBox* spinWidth() const { return m_spinWidth; }
    QSpinBox* spinHeight() const { return m_spinHeight; }
    QComboBox* zoomList() const { return m_cbZoom; }
    QCheckBox* keepRatioBox() const { return m_chkKeepRatio; }
    QCheckBox* showResultBox() const { return m_chkShowResult; }
    // Whether the preview shows the picture cropped instead of the handles.
    bool showsResult() const;

    void storeInto(VideoEditInfo& edit) const override;

public slots:
    void onSpinLeftChanged(int value);
    void onSpinTopChanged(int value);
    void onSpinWidthChanged(int value);
    void onSpinHeightChanged(int value);
    void onZoomCurrentIndexChanged(int index);
    void onKeepRatioStateChanged(int state);
    void SetFilter() override;

private:
    void showGroup(const VideoEditInfo& edit) override;
    bool sameGroup(const VideoEditInfo& a, const VideoEditInfo& b) const override;

    VideoSelector* m_selector = nullptr;
    QComboBox* m_cbZoom = nullptr;
    QSpinBox* m_spinLeft = nullptr;
    QSpinBox* m_spinTop = nullptr;
    QSpinBox* m_spinWidth = nullptr;
    QSpinBox* m_spinHeight = nullptr;
    QCheckBox* m_chkKeepRatio = nullptr;
    QCheckBox* m_chkShowResult = nullptr;
    // The crop last sent to the player; empty while it shows the whole picture.
    QRect m_sentCrop;
};
