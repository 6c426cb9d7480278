#pragma once

#include "edit/videoedittab.h"
#include "joblist/videoeditinfo.h"

class LineEditMonitor;
class LineEditWithPushButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// A picture or a line of text put onto the current entry's video at an offset.
class VideoEditTabWatermark : public VideoEditTab
{
    Q_OBJECT
public:
    explicit VideoEditTabWatermark(QWidget* parent);

    // The values now in the widgets, as the entry would store them; in image
    // mode the offsets are kept inside the picture as the preview places them.
    WatermarkInfo widgetValues() const;
    void storeInto(VideoEditInfo& edit) const override;
    // Shows an image file in the path field, sized to fit the picture; false
    // (and a message) when the file is not a picture.
    bool chooseImage(const QString& file);

    QCheckBox* enableBox() const { return m_chkEnable; }
    QRadioButton* imageRadio() const { return m_radioImage; }
    QRadioButton* textRadio() const { return m_radioText; }
    LineEditWithPushButton* pathField() const { return m_editImagePath; }
    QLineEdit* textField() const { return m_editText; }
    QSpinBox* imageWidthSpin() const { return m_spinImageWidth; }
    QSpinBox* imageHeightSpin() const { return m_spinImageHeight; }
    const TextStyle& textStyle() const { return m_style; }

public slots:
    void onWaterImageSelectBtnClicked();
    void onColorSelectionActivated(int index);
    void onEnableWatermarkChanged(int state);
    void onImageTypeChanged(bool checked);
    void onTextTypeChanged(bool checked);
    void onWaterImageChanged(const QString& text);
    void onWaterTextChanged(const QString& text);
    void onFontNameChanged(const QString& text);
    void onFontColorChanged(int index);
    void onFontSizeChanged(const QString& text);
    void onFontStyleChanged(int index);
    void onSliderTransparencyChanged(int value);
    void onSliderHorSpaceChanged(int value);
    void onSliderVerSpaceChanged(int value);
    void onSpinTransparencyChanged(int value);
    void onSpinHorSpaceChanged(int value);
    void onSpinVerSpaceChanged(int value);
    void onSpinImageWidthChanged(int value);
    void onSpinImageHeightChanged(int value);
    void SetFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGroup(const VideoEditInfo& edit) override;
    bool sameGroup(const VideoEditInfo& a, const VideoEditInfo& b) const override;
    void updateEnabling();
    void limitOffsetsToImage();

    QCheckBox* m_chkEnable = nullptr;
    QRadioButton* m_radioImage = nullptr;
    QRadioButton* m_radioText = nullptr;
    LineEditWithPushButton* m_editImagePath = nullptr;
    QLineEdit* m_editText = nullptr;
    LineEditMonitor* m_monitor = nullptr;
    QSpinBox* m_spinImageWidth = nullptr;
    QSpinBox* m_spinImageHeight = nullptr;
    TextStyle m_style;
};
