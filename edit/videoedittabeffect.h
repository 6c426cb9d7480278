#pragma once

#include "edit/videoedittab.h"
#include "joblist/videoeditinfo.h"

class QComboBox;
class QGridLayout;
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
    void storeInto(VideoEditInfo& edit) const override;

public slots:
    void onBrightnessChanged(int value);
    void onContrastChanged(int value);
    void onSaturationChanged(int value);
    void onAmplifierChanged(int value);
    void onCBEffectOptionChanged(int index);
    void onCBDeinterlacingnChanged(int index);
    void SetFilter() override;

private:
    QSlider* createSliderGroup(QGridLayout* grid, int index, const QString& title, const QString& objectName);
    void showGroup(const VideoEditInfo& edit) override;
    bool sameGroup(const VideoEditInfo& a, const VideoEditInfo& b) const override;

    QSlider* m_sliderBrightness = nullptr;
    QSlider* m_sliderContrast = nullptr;
    QSlider* m_sliderSaturation = nullptr;
    QSlider* m_sliderAmplifier = nullptr;
    QComboBox* m_cbEffect = nullptr;
    QComboBox* m_cbDeinterlacing = nullptr;
};
