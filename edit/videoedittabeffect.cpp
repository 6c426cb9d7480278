/*
 * Runs the Effect page of the entry editor: four sliders from -100 to 100 for brightness,
 * contrast, saturation and the audio amplifier, plus one list for the picture effect and one for
 * deinterlacing. Every widget change goes straight to the player from FFP_GetPlayer, so the
 * preview follows the widgets as they move. showGroup loads an entry's stored EffectInfo into the
 * widgets and then calls SetFilter, which sends all six values at once. storeInto writes the
 * widget values back and raises the changed flag only for fields that differ. widgetValues is the
 * single reader of the widgets, and both SetFilter and storeInto use it.
 */
#include "edit/videoedittabeffect.h"

#include "convert/editfilters.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The picture effect as the player takes it: option 0 switches all four off.
void sendEffect(int option)
{
    // Only option 0 is handled here. Every other value, 1 to 4 as the effect list's item data
    // supplies them, is passed to applyEffectOption.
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
    auto* content = new QHBoxLayout;
    content->setSpacing(24);
    setPageLayout(content);

    auto* sliders = new QGridLayout;
    sliders->setHorizontalSpacing(8);
    sliders->setVerticalSpacing(0);
    content->addLayout(sliders);
    m_sliderBrightness = createSliderGroup(sliders, 0, tr("Brightness"), QStringLiteral("sliderBrightness"));
    m_sliderContrast = createSliderGroup(sliders, 1, tr("Contrast"), QStringLiteral("sliderContrast"));
    m_sliderSaturation = createSliderGroup(sliders, 2, tr("Saturation"), QStringLiteral("sliderSaturation"));
    m_sliderAmplifier = createSliderGroup(sliders, 3, tr("Amplifier"), QStringLiteral("sliderAmplifier"));

    auto* lists = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lists->addSpacing(8);
    lists->addLayout(form);
    lists->addStretch(1);
    content->addLayout(lists);
    m_cbEffect = new QComboBox(this);
    m_cbEffect->setObjectName(QStringLiteral("cbEffect"));
    // The item data, not the row, is the option that is stored and sent, so Deshake is 2 and Sharp
    // is 1 even though they are listed the other way round. showGroup finds the row again with
    // findData, so rows can be reordered freely, but changing a data value changes what stored
    // entries mean.
    m_cbEffect->addItem(tr("No Effect"), 0);
    m_cbEffect->addItem(tr("Deshake"), 2);
    m_cbEffect->addItem(tr("Sharp"), 1);
    m_cbEffect->addItem(tr("Blur"), 3);
    m_cbEffect->addItem(tr("Negate"), 4);
    m_cbDeinterlacing = new QComboBox(this);
    m_cbDeinterlacing->setObjectName(QStringLiteral("cbDeinterlacing"));
    m_cbDeinterlacing->addItem(tr("None"), 0);
    m_cbDeinterlacing->addItem(tr("Repeat Odd Field"), 1);
    m_cbDeinterlacing->addItem(tr("Repeat Even Field"), 2);
    m_cbDeinterlacing->addItem(tr("Odd Interpolate"), 3);
    m_cbDeinterlacing->addItem(tr("Even Interpolate"), 4);
    for (QComboBox* combo : {m_cbEffect, m_cbDeinterlacing})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    form->addRow(tr("Effect"), m_cbEffect);
    form->addRow(tr("Deinterlacing"), m_cbDeinterlacing);

    connect(m_sliderBrightness, &QSlider::valueChanged, this, &VideoEditTabEffect::onBrightnessChanged);
    connect(m_sliderContrast, &QSlider::valueChanged, this, &VideoEditTabEffect::onContrastChanged);
    connect(m_sliderSaturation, &QSlider::valueChanged, this, &VideoEditTabEffect::onSaturationChanged);
    connect(m_sliderAmplifier, &QSlider::valueChanged, this, &VideoEditTabEffect::onAmplifierChanged);
    connect(m_cbEffect, &QComboBox::currentIndexChanged, this, &VideoEditTabEffect::onCBEffectOptionChanged);
    connect(m_cbDeinterlacing, &QComboBox::currentIndexChanged, this, &VideoEditTabEffect::onCBDeinterlacingnChanged);
}

VideoEditTabEffect::~VideoEditTabEffect() = default;

QSlider* VideoEditTabEffect::createSliderGroup(QGridLayout* grid, int index, const QString& title,
                                               const QString& objectName)
{
    auto* label = new QLabel(title, this);
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(objectName);
    label->setBuddy(slider);
    slider->setMinimumWidth(136);
    // This range matches the three marks drawn under the slider: -100 at the left end, 0 in the
    // middle and 100 at the right end.
    slider->setRange(-100, 100);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setTickInterval(10);

    // The scale under the slider: its ends and its middle, in a smaller type.
    auto* scale = new QGridLayout;
    scale->setContentsMargins(0, 0, 0, 0);
    scale->setSpacing(0);
    // Each mark gets its own column of the scale grid, and every column has stretch 1. The left,
    // centre and right alignments therefore put the three labels under the slider's ends and its
    // middle.
    const struct
    {
        const char* text;
        Qt::Alignment align;
    } marks[] = {{"-100", Qt::AlignLeft}, {"0", Qt::AlignHCenter}, {"100", Qt::AlignRight}};
    int column = 0;
    for (const auto& mark : marks) {
        auto* text = new QLabel(QString::fromLatin1(mark.text), this);
        text->setAlignment(mark.align | Qt::AlignTop);
        QFont small = text->font();
        // The marks use 80% of the label font, but never less than 6.5 pt. For example, 9 pt
        // becomes 7.2 pt, while 8 pt would give 6.4 pt and is raised to 6.5 pt.
        small.setPointSizeF(std::max(6.5, small.pointSizeF() * 0.8));
        text->setFont(small);
        text->setStyleSheet(QStringLiteral("font-weight: normal;"));
        scale->addWidget(text, 0, column, mark.align);
        scale->setColumnStretch(column++, 1);
    }

    // Each group takes two grid rows: the label and slider go in row 2*index and the scale goes
    // under the slider in row 2*index+1. For index 3 (Amplifier) these are rows 6 and 7.
    grid->addWidget(label, 2 * index, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(slider, 2 * index, 1);
    grid->addLayout(scale, 2 * index + 1, 1);
    return slider;
}

EffectInfo VideoEditTabEffect::widgetValues() const
{
    EffectInfo values;
    values.brightness = m_sliderBrightness->value();
    values.contrast = m_sliderContrast->value();
    values.saturation = m_sliderSaturation->value();
    values.amplifier = m_sliderAmplifier->value();
    // currentData is the option value from the item data, not the row index.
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
    // If the list is cleared, the index is -1 and itemData gives an invalid variant whose toInt is
    // 0. The index check stops that case from switching all effects off.
    const int option = m_cbEffect->itemData(index).toInt();
    if (index >= 0 && option >= 0 && option <= 4)
        sendEffect(option);
}

void VideoEditTabEffect::onCBDeinterlacingnChanged(int index)
{
    // As in the effect list, index -1 is skipped so that a cleared list sends nothing.
    if (index >= 0)
        applyDeinterlaceFilter(*FFP_GetPlayer(), m_cbDeinterlacing->itemData(index).toInt());
}

void VideoEditTabEffect::SetFilter()
{
    // Without a current entry, nothing is sent to the player.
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
    // findData returns -1 when the stored option is not in the list. The list then keeps its
    // current choice, and a later storeInto writes that choice.
    const int effect = m_cbEffect->findData(stored.effectOption);
    if (effect >= 0)
        m_cbEffect->setCurrentIndex(effect);
    const int deinterlace = m_cbDeinterlacing->findData(stored.deinterlaceOption);
    if (deinterlace >= 0)
        m_cbDeinterlacing->setCurrentIndex(deinterlace);
    // Signals are not blocked above, so sliders whose value changed have already sent it.
    // SetFilter also sends the values that emitted no signal because they were unchanged.
    SetFilter();
}

void VideoEditTabEffect::storeInto(VideoEditInfo& edit) const
{
    EffectInfo& stored = edit.effect;
    const EffectInfo values = widgetValues();
    // changed is only ever set here, never cleared, so a flag raised earlier survives a store in
    // which nothing differs.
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
    // Only the six values are compared; the changed flag plays no part.
    return x.brightness == y.brightness && x.contrast == y.contrast && x.saturation == y.saturation
        && x.amplifier == y.amplifier && x.effectOption == y.effectOption
        && x.deinterlaceOption == y.deinterlaceOption;
}
