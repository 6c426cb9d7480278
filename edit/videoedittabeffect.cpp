#include "edit/videoedittabeffect.h"

#include "convert/editfilters.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSlider>

#include <algorithm>

namespace {

// The picture effect as the player takes it: option 0 switches all four off.
void sendEffect(int option)
{
    CffmpegPlayer* player = FFP_GetPlayer();
    if (option == 0) {
        player->SetBlurFilter(1);
        player->SetNegateFilter(1);
        player->SetDeshakeFilter(1);
        player->SetSharpFilter(1);
    } else {
        applyEffectOption(*player, option);
    }
}

} // namespace

VideoEditTabEffect::VideoEditTabEffect(QWidget* parent)
    : VideoEditTab(parent)
{
    m_sliderBrightness = createSliderGroup(0, tr("Brightness"), QStringLiteral("sliderBrightness"));
    m_sliderContrast = createSliderGroup(1, tr("Contrast"), QStringLiteral("sliderContrast"));
    m_sliderSaturation = createSliderGroup(2, tr("Saturation"), QStringLiteral("sliderSaturation"));
    m_sliderAmplifier = createSliderGroup(3, tr("Amplifier"), QStringLiteral("sliderAmplifier"));

    auto* formHost = new QWidget(this);
    formHost->setGeometry(290, 18, 201, 51);
    auto* form = new QFormLayout(formHost);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cbEffect = new QComboBox(formHost);
    m_cbEffect->setObjectName(QStringLiteral("cbEffect"));
    m_cbEffect->addItem(tr("No Effect"), 0);
    m_cbEffect->addItem(tr("Deshake"), 2);
    m_cbEffect->addItem(tr("Sharp"), 1);
    m_cbEffect->addItem(tr("Blur"), 3);
    m_cbEffect->addItem(tr("Negate"), 4);
    m_cbDeinterlacing = new QComboBox(formHost);
    m_cbDeinterlacing->setObjectName(QStringLiteral("cbDeinterlacing"));
    m_cbDeinterlacing->addItem(tr("None"), 0);
    m_cbDeinterlacing->addItem(tr("Repeat Odd Field"), 1);
    m_cbDeinterlacing->addItem(tr("Repeat Even Field"), 2);
    m_cbDeinterlacing->addItem(tr("Odd Interpolate"), 3);
    m_cbDeinterlacing->addItem(tr("Even Interpolate"), 4);
    form->addRow(tr("Effect"), m_cbEffect);
    form->addRow(tr("Deinterlacing"), m_cbDeinterlacing);
    // Longer captions take room towards the reset and apply buttons, not from the lists.
    formHost->resize(std::clamp(formHost->sizeHint().width(), 201, 300), 51);

    createResetApply();

    connect(m_sliderBrightness, &QSlider::valueChanged, this, &VideoEditTabEffect::onBrightnessChanged);
    connect(m_sliderContrast, &QSlider::valueChanged, this, &VideoEditTabEffect::onContrastChanged);
    connect(m_sliderSaturation, &QSlider::valueChanged, this, &VideoEditTabEffect::onSaturationChanged);
    connect(m_sliderAmplifier, &QSlider::valueChanged, this, &VideoEditTabEffect::onAmplifierChanged);
    connect(m_cbEffect, &QComboBox::currentIndexChanged, this, &VideoEditTabEffect::onCBEffectOptionChanged);
    connect(m_cbDeinterlacing, &QComboBox::currentIndexChanged, this, &VideoEditTabEffect::onCBDeinterlacingnChanged);
}

VideoEditTabEffect::~VideoEditTabEffect() = default;

QSlider* VideoEditTabEffect::createSliderGroup(int index, const QString& title, const QString& objectName)
{
    auto* group = new QWidget(this);
    group->setGeometry(15, 10 + 30 * index, 260, 32);
    auto* label = new QLabel(title, group);
    label->setGeometry(0, 5, 65, 16);
    auto* slider = new QSlider(Qt::Horizontal, group);
    slider->setObjectName(objectName);
    label->setBuddy(slider);
    slider->setGeometry(66, 0, 136, 20);
    slider->setRange(-100, 100);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setTickInterval(10);
    const struct { const char* text; int x; int width; Qt::Alignment align; } scale[] = {
        {"-100", 52, 30, Qt::AlignLeft}, {"0", 124, 20, Qt::AlignHCenter}, {"100", 186, 30, Qt::AlignRight}};
    for (const auto& mark : scale) {
        auto* text = new QLabel(QString::fromLatin1(mark.text), group);
        text->setGeometry(mark.x, 20, mark.width, 12);
        text->setAlignment(mark.align | Qt::AlignVCenter);
        text->setStyleSheet(QStringLiteral("font-size: 10px; font-weight: normal;"));
    }
    return slider;
}

EffectInfo VideoEditTabEffect::widgetValues() const
{
    EffectInfo values;
    values.brightness = m_sliderBrightness->value();
    values.contrast = m_sliderContrast->value();
    values.saturation = m_sliderSaturation->value();
    values.amplifier = m_sliderAmplifier->value();
    values.effectOption = m_cbEffect->currentData().toInt();
    values.deinterlaceOption = m_cbDeinterlacing->currentData().toInt();
    return values;
}

void VideoEditTabEffect::onBrightnessChanged(int value)
{
    FFP_GetPlayer()->SetLightness(value);
}

void VideoEditTabEffect::onContrastChanged(int value)
{
    FFP_GetPlayer()->SetContrast(value);
}

void VideoEditTabEffect::onSaturationChanged(int value)
{
    FFP_GetPlayer()->SetSaturation(value);
}

void VideoEditTabEffect::onAmplifierChanged(int value)
{
    FFP_GetPlayer()->SetAudioFilter(value);
}

void VideoEditTabEffect::onCBEffectOptionChanged(int index)
{
    const int option = m_cbEffect->itemData(index).toInt();
    if (index >= 0 && option >= 0 && option <= 4)
        sendEffect(option);
}

void VideoEditTabEffect::onCBDeinterlacingnChanged(int index)
{
    if (index >= 0)
        applyDeinterlaceFilter(*FFP_GetPlayer(), m_cbDeinterlacing->itemData(index).toInt());
}

void VideoEditTabEffect::SetFilter()
{
    if (!m_entry)
        return;
    const EffectInfo values = widgetValues();
    CffmpegPlayer* player = FFP_GetPlayer();
    player->SetLightness(values.brightness);
    player->SetContrast(values.contrast);
    player->SetSaturation(values.saturation);
    player->SetAudioFilter(values.amplifier);
    sendEffect(values.effectOption);
    applyDeinterlaceFilter(*player, values.deinterlaceOption);
}

void VideoEditTabEffect::showGroup(const VideoEditInfo& edit)
{
    const EffectInfo stored = edit.effect;
    m_sliderBrightness->setValue(stored.brightness);
    m_sliderContrast->setValue(stored.contrast);
    m_sliderSaturation->setValue(stored.saturation);
    m_sliderAmplifier->setValue(stored.amplifier);
    const int effect = m_cbEffect->findData(stored.effectOption);
    if (effect >= 0)
        m_cbEffect->setCurrentIndex(effect);
    const int deinterlace = m_cbDeinterlacing->findData(stored.deinterlaceOption);
    if (deinterlace >= 0)
        m_cbDeinterlacing->setCurrentIndex(deinterlace);
    SetFilter();
}

void VideoEditTabEffect::storeInto(VideoEditInfo& edit) const
{
    EffectInfo& stored = edit.effect;
    const EffectInfo values = widgetValues();
    const auto store = [&stored](qint32& field, qint32 value) {
        if (field != value) {
            field = value;
            stored.changed = true;
        }
    };
    store(stored.brightness, values.brightness);
    store(stored.contrast, values.contrast);
    store(stored.saturation, values.saturation);
    store(stored.amplifier, values.amplifier);
    store(stored.effectOption, values.effectOption);
    store(stored.deinterlaceOption, values.deinterlaceOption);
}

bool VideoEditTabEffect::sameGroup(const VideoEditInfo& a, const VideoEditInfo& b) const
{
    const EffectInfo& x = a.effect;
    const EffectInfo& y = b.effect;
    return x.brightness == y.brightness && x.contrast == y.contrast && x.saturation == y.saturation
        && x.amplifier == y.amplifier && x.effectOption == y.effectOption
        && x.deinterlaceOption == y.deinterlaceOption;
}
