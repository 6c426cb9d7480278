/*
 * Shared plumbing for the editor's tabs. Each derived tab supplies showGroup, storeInto and
 * sameGroup for its own part of an entry's edit info, and this class builds Apply, Reset and the
 * unapplied-changes check from them. It also builds and reads the text-style widgets that the
 * subtitle and watermark tabs share, remembering what it last showed so that values the user did
 * not touch are stored back exactly. Apply, Reset and the picture size all go through m_entry, so
 * they do nothing useful until loadSettings has run.
 */
#include "edit/videoedittab.h"

#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "util/combohelpers.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

VideoEditTab::VideoEditTab(QWidget* parent)
    : QWidget(parent)
{
}

void VideoEditTab::loadSettings(VideoInfo* entry)
{
    if (!entry)
        return;
    m_entry = entry;
    showGroup(entry->editInfo);
}

void VideoEditTab::loadSettings(VideoInfo* entry, const VideoEditInfo& shown)
{
    if (!entry)
        return;
    m_entry = entry;
    showGroup(shown);
}

bool VideoEditTab::hasUnappliedChanges() const
{
    if (!m_entry)
        return false;
    // The entry's stored info is copied and the widgets are written over the copy, so other tabs'
    // fields stay equal and only this tab's group can differ; sameGroup ignores the changed flag
    // that storeInto may raise on the copy.
    VideoEditInfo applied = m_entry->editInfo;
    storeInto(applied);
    return !sameGroup(applied, m_entry->editInfo);
}

void VideoEditTab::onBtnResetClicked()
{
    if (m_entry)
        showGroup(m_entry->editInfo);
}

void VideoEditTab::onBtnApplyClicked()
{
    if (!m_entry)
        return;
    storeInto(m_entry->editInfo);
    // The manager is told of every Apply, even one where storeInto changed nothing.
    VideoInfoManager::instance()->entryEdited(m_entry);
}

void VideoEditTab::setPageLayout(QLayout* content)
{
    m_btnReset = new QPushButton(tr("Reset"), this);
    m_btnReset->setObjectName(QStringLiteral("btnReset"));
    m_btnApply = new QPushButton(tr("Apply"), this);
    m_btnApply->setObjectName(QStringLiteral("btnApply"));
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(7);
    buttons->addStretch(1);
    for (QPushButton* button : {m_btnReset, m_btnApply}) {
        // The skin's picture has no room of its own beside the text.
        button->setStyleSheet(QStringLiteral("QPushButton{padding:3px 10px;}"));
        button->setMinimumWidth(75);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }

    // Giving this as the parent installs the row as the tab's layout; a widget keeps only its
    // first layout, so a second call would not replace it.
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(12, 8, 10, 10);
    page->setSpacing(12);
    page->addLayout(content);
    page->addStretch(1);
    page->addLayout(buttons);
    connect(m_btnReset, &QPushButton::clicked, this, &VideoEditTab::onBtnResetClicked);
    connect(m_btnApply, &QPushButton::clicked, this, &VideoEditTab::onBtnApplyClicked);
}

void VideoEditTab::createTextStyle(TextStyle& style, QFormLayout* form, QGridLayout* grid, Alpha alpha)
{
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    style.font = addComboRow(form, 0, tr("Font"));
    style.color = addComboRow(form, 1, tr("Color"));
    style.size = addComboRow(form, 2, tr("Size"));
    style.style = addComboRow(form, 3, tr("Style"));
    style.font->setObjectName(QStringLiteral("cbFont"));
    style.color->setObjectName(QStringLiteral("cbColor"));
    style.size->setObjectName(QStringLiteral("cbSize"));
    style.style->setObjectName(QStringLiteral("cbStyle"));
    fillFontFamilies(style.font);
    fillColors(style.color);
    fillFontSizes(style.size);
    fillFontStyles(style.style);
    // Room for the usual family names, not for the longest one installed.
    style.font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    style.font->setMinimumContentsLength(18);
    for (QComboBox* combo : {style.color, style.size, style.style})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    grid->setColumnStretch(1, 1);
    addSliderRow(grid, 0, alpha == Alpha::Opacity ? tr("Opacity:") : tr("Transparency:"),
                 &style.sliderTransparency, &style.spinTransparency);
    addSliderRow(grid, 1, tr("Horizontal Space:"), &style.sliderHorSpace, &style.spinHorSpace);
    addSliderRow(grid, 2, tr("Vertical Space:"), &style.sliderVerSpace, &style.spinVerSpace);
    style.sliderTransparency->setObjectName(QStringLiteral("sliderTransparency"));
    style.spinTransparency->setObjectName(QStringLiteral("spinTransparency"));
    style.sliderHorSpace->setObjectName(QStringLiteral("sliderHorSpace"));
    style.spinHorSpace->setObjectName(QStringLiteral("spinHorSpace"));
    style.sliderVerSpace->setObjectName(QStringLiteral("sliderVerSpace"));
    style.spinVerSpace->setObjectName(QStringLiteral("spinVerSpace"));
    for (QSlider* slider : {style.sliderTransparency, style.sliderHorSpace, style.sliderVerSpace})
        slider->setMinimumWidth(70);
    // Transparency runs 0..100 on screen; the two space rows keep their default ranges here.
    setRangeQuietly(style.sliderTransparency, style.spinTransparency, 100);
}

void VideoEditTab::showTextStyle(TextStyle& style, const QString& fontName, quint32 color, int fontSize,
                                 int fontStyle)
{
    // A family that is not installed shows as the system's sans font, which
    // the engine draws with in its place.
    int font = style.font->findText(fontName, Qt::MatchFixedString);
    if (font < 0) {
        QFont sans(QStringLiteral("Sans Serif"));
        sans.setStyleHint(QFont::SansSerif);
        // The fallback is looked up the same way, ignoring case; if it is not listed either, the
        // list keeps its current item.
        font = style.font->findText(QFontInfo(sans).family(), Qt::MatchFixedString);
    }
    if (font >= 0)
        style.font->setCurrentIndex(font);
    // The stored name is remembered together with the index shown, so currentFontName can return
    // that name unchanged.
    style.shownFontName = fontName;
    style.shownFontIndex = style.font->currentIndex();
    selectColor(style.color, QColor::fromRgba(color));
    selectFontSize(style.size, fontSize);
    selectItemByData(style.style, fontStyle);
}

void VideoEditTab::showTransparency(TextStyle& style, int transparency)
{
    // Integer division rounds down: a stored 200 shows as 200*100/255 = 78, and 78 would store
    // back as 78*255/100 = 198.
    const int shown = transparency * 100 / 255;
    setQuietly(style.sliderTransparency, shown);
    setQuietly(style.spinTransparency, shown);
    style.shownTransparency = shown;
    style.storedTransparency = transparency;
}

QString VideoEditTab::currentFontName(const TextStyle& style)
{
    // Example: a stored family that is not installed shows as the sans fallback; while that item
    // stays selected, the stored name is returned instead of the fallback's.
    if (!style.shownFontName.isEmpty() && style.font->currentIndex() == style.shownFontIndex)
        return style.shownFontName;
    return style.font->currentText();
}

int VideoEditTab::currentTransparency(const TextStyle& style)
{
    const int shown = style.sliderTransparency->value();
    // 0..100 cannot hold every stored value: one left alone is kept exactly.
    if (shown == style.shownTransparency)
        return style.storedTransparency;
    return shown * 255 / 100;
}

QColor VideoEditTab::currentColor(const TextStyle& style)
{
    return style.color->currentData().value<QColor>();
}

int VideoEditTab::currentFontSize(const TextStyle& style)
{
    // The size list's text is read as a number; text that is not a number gives 0.
    return style.size->currentText().toInt();
}

void VideoEditTab::customizeColor(QComboBox* combo, int index)
{
    // Only the last item opens the dialog, starting from the colour it holds now; a cancelled
    // dialog gives an invalid colour and leaves the item as it was.
    if (index != combo->count() - 1)
        return;
    const QColor picked = QColorDialog::getColor(combo->itemData(index).value<QColor>(), this);
    if (!picked.isValid())
        return;
    combo->setItemIcon(index, colorSwatch(picked));
    combo->setItemData(index, picked);
}

void VideoEditTab::setRangeQuietly(QSlider* slider, QSpinBox* spin, int maximum)
{
    // A negative maximum becomes 0; the blockers stop setRange's value clamping from emitting
    // changes.
    maximum = std::max(0, maximum);
    const QSignalBlocker blockSlider(slider);
    const QSignalBlocker blockSpin(spin);
    slider->setRange(0, maximum);
    spin->setRange(0, maximum);
}

int VideoEditTab::pictureWidth() const
{
    // A negative size from the entry reads as 0, as does a tab with no entry yet.
    return m_entry ? std::max(0, int(m_entry->width())) : 0;
}

int VideoEditTab::pictureHeight() const
{
    return m_entry ? std::max(0, int(m_entry->height())) : 0;
}
