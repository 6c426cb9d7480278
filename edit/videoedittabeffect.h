#pragma once

#include "edit/videoedittab.h"
#include "joblist/videoeditinfo.h"

class QComboBox;
class QSlider;

// Brightness, contrast, saturation, the audio amplifier, one picture effect
// and the deinterlacing method of the current entry.
class VideoEditTabEffect : public VideoEditTab
{
    Q_OBJECT
public:
    explicit VideoEditTabEffect(QWidget* parent);
    ~VideoEditTabEffect() override;

    // The values now in the widgets, as the entry would store them.
    EffectInfo widgetValues() const;
    // The player volume the amplifier slider stands for: -100 -> 0, 0 -> 64, 100 -> 128.
    static int amplifierVolume(int value) { return ((value + 100) * 128) / 200; }

public slots:
    void onBrightnessChanged(int value);
    void onContrastChanged(int value);
    void onSaturationChanged(int value);
    void onAmplifierChanged(int value);
    void onCBEffectOptionChanged(int index);
    void onCBDeinterlacingnChanged(int index);
    void onBtnApplyClicked() override;
    void SetFilter() override;

private:
    QSlider* createSliderGroup(int index, const QString& title, const QString& objectName);
    void showStored() override;

    QSlider* m_sliderBrightness = nullptr;
    QSlider* m_sliderContrast = nullptr;
    QSlider* m_sliderSaturation = nullptr;
    QSlider* m_sliderAmplifier = nullptr;
    QComboBox* m_cbEffect = nullptr;
    QComboBox* m_cbDeinterlacing = nullptr;
};
