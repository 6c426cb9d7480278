/*
 * Runs the Subtitle page: an enable box, a source list offering either an external subtitle file
 * or one of the entry's own text tracks, and an optional custom text style. Every edit previews at
 * once through SetFilter. SetFilter reads all widgets through widgetValues and hands them to
 * applySubtitleFilter, or switches subtitles off when there is no file name. showGroup fills the
 * widgets from the stored SubtitleInfo with their signals blocked and previews once at the end.
 * storeInto writes the values back and flags only real differences. updateEnabling keeps each
 * widget's enabled state in line with both check boxes and the chosen source. m_externalPath holds
 * the file field's text while a track is chosen, so switching back to the file restores it.
 */
#include "edit/videoedittabsubtitle.h"

#include "config/videouserconfig.h"
#include "convert/editfilters.h"
#include "engine/ffmpegplayer.h"
#include "joblist/tracklabel.h"
#include "joblist/videoinfo.h"
#include "profiles/lineeditwithpushbutton.h"
#include "util/messagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A track's caption can be longer than the list is wide: it ends in an
// ellipsis instead of being cut off; the popup and the tool tip show it whole.
class ElidingComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    // The frame and arrow are drawn with the full caption, and only the label is drawn with the
    // elided text. The room for that text is the edit field's width minus 2, and minus the icon
    // width plus 4 when there is an icon. For example, a 120 px field with a 16 px icon leaves 98
    // px.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        int room = field.width() - 2;
        if (!option.currentIcon.isNull())
            room -= option.iconSize.width() + 4;
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, room);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

} // namespace

VideoEditTabSubtitle::VideoEditTabSubtitle(QWidget* parent)
    : VideoEditTab(parent)
{
    auto* content = new QGridLayout;
    content->setHorizontalSpacing(12);
    setPageLayout(content);

    m_chkEnable = new QCheckBox(tr("Enable the plug-in subtitle"), this);
    m_chkEnable->setObjectName(QStringLiteral("chkEnableSubtitle"));
    m_chkCustomize = new QCheckBox(tr("Enable customized style"), this);
    m_chkCustomize->setObjectName(QStringLiteral("chkCustomizeStyle"));
    content->addWidget(m_chkEnable, 0, 0);
    content->addWidget(m_chkCustomize, 0, 1, 1, 2);

    auto* file = new QVBoxLayout;
    content->addLayout(file, 1, 0);
    m_editPath = new LineEditWithPushButton(this);
    m_editPath->setObjectName(QStringLiteral("editSubtitlePath"));
    m_editPath->setEditable(true);
    // Routes the path field's key presses through eventFilter, which swallows them.
    m_editPath->lineEdit()->installEventFilter(this);
    m_editPath->setMinimumContentsLength(12);
    m_editPath->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_source = new ElidingComboBox(this);
    m_source->setObjectName(QStringLiteral("comboSubtitleSource"));
    // The list keeps to the file field's width, whatever the captions of the tracks.
    m_source->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_source->setMinimumContentsLength(12);
    file->addWidget(m_editPath);
    file->addWidget(m_source);
    file->addStretch(1);

    auto* form = new QFormLayout;
    content->addLayout(form, 1, 1, Qt::AlignTop);
    auto* grid = new QGridLayout;
    content->addLayout(grid, 1, 2, Qt::AlignTop);
    createTextStyle(m_style, form, grid);
    content->setRowStretch(1, 1);
    // showSources always adds the "Subtitle file" item, so the list has at least that one item
    // before any entry is shown.
    showSources(0);

    connect(m_editPath, &LineEditWithPushButton::triggered, this, &VideoEditTabSubtitle::onSubtitleFileSelectBtnClicked);
    connect(m_style.color, &QComboBox::activated, this, &VideoEditTabSubtitle::onColorSelectionActivated);
    connect(m_editPath, &QComboBox::editTextChanged, this, &VideoEditTabSubtitle::onSubtitleFileSelected);
    connect(m_source, &QComboBox::activated, this, &VideoEditTabSubtitle::onSourceChosen);
    connect(m_chkEnable, &QCheckBox::stateChanged, this, &VideoEditTabSubtitle::onEnableSubtitleStateChanged);
    connect(m_chkCustomize, &QCheckBox::stateChanged, this, &VideoEditTabSubtitle::onEnableCustomizeStateChanged);
    connect(m_style.font, &QComboBox::currentTextChanged, this, &VideoEditTabSubtitle::onFontNameChanged);
    connect(m_style.color, &QComboBox::currentIndexChanged, this, &VideoEditTabSubtitle::onFontColorChanged);
    connect(m_style.size, &QComboBox::currentTextChanged, this, &VideoEditTabSubtitle::onFontSizeChanged);
    connect(m_style.style, &QComboBox::currentIndexChanged, this, &VideoEditTabSubtitle::onFontStyleChanged);
    connect(m_style.sliderTransparency, &QSlider::valueChanged, this, &VideoEditTabSubtitle::onSliderTransparencyChanged);
    connect(m_style.sliderHorSpace, &QSlider::valueChanged, this, &VideoEditTabSubtitle::onSliderHorSpaceChanged);
    connect(m_style.sliderVerSpace, &QSlider::valueChanged, this, &VideoEditTabSubtitle::onSliderVerSpaceChanged);
    connect(m_style.spinTransparency, &QSpinBox::valueChanged, this, &VideoEditTabSubtitle::onSpinTransparencyChanged);
    connect(m_style.spinHorSpace, &QSpinBox::valueChanged, this, &VideoEditTabSubtitle::onSpinHorSpaceChanged);
    connect(m_style.spinVerSpace, &QSpinBox::valueChanged, this, &VideoEditTabSubtitle::onSpinVerSpaceChanged);
    // Sets the widgets' enabled states to match the unchecked boxes before any entry arrives.
    updateEnabling();
}

bool VideoEditTabSubtitle::eventFilter(QObject* watched, QEvent* event)
{
    // The path changes only through the browse button or the program.
    if (m_editPath->lineEdit() && watched == m_editPath->lineEdit() && event->type() == QEvent::KeyPress)
        return true;
    return VideoEditTab::eventFilter(watched, event);
}

SubtitleInfo VideoEditTabSubtitle::widgetValues() const
{
    SubtitleInfo values;
    values.enabled = m_chkEnable->isChecked();
    // Track 0 is the file item. A positive track uses the entry's own file name, so the track is
    // read from the media file itself. Without an entry, the file field's text is used instead.
    values.track = m_source->currentData().toInt();
    values.fileName = values.track > 0 && m_entry ? m_entry->filename : m_editPath->currentText();
    values.customStyle = m_chkCustomize->isChecked();
    values.fontName = currentFontName(m_style);
    const QColor color = currentColor(m_style);
    // The colour is kept both as an RGBA value and as its name.
    values.color = color.rgba();
    values.colorName = color.name();
    values.fontSize = currentFontSize(m_style);
    values.fontStyle = m_style.style->currentData().toInt();
    values.transparency = currentTransparency(m_style);
    values.verticalSpace = m_style.sliderVerSpace->value();
    values.horizontalSpace = m_style.sliderHorSpace->value();
    return values;
}

void VideoEditTabSubtitle::SetFilter()
{
    if (!m_entry)
        return;
    const SubtitleInfo values = widgetValues();
    // A blank or whitespace-only name means there is nothing to draw, whichever source is chosen.
    if (values.fileName.trimmed().isEmpty()) {
        // Nothing of the entry shown before may stay in the picture.
        switchOffSubtitle(*FFP_GetPlayer());
        return;
    }
    const int result = applySubtitleFilter(*FFP_GetPlayer(), values, VideoUserConfig::instance()->tempFolder());
    // A negative result means the subtitle was refused. Clearing the path and unchecking the box
    // are not signal-blocked, so both run SetFilter again: the empty name switches subtitles off,
    // and updateEnabling greys out the page.
    if (result >= 0)
        return;
    qDebug("subtitle refused = [%d] for [%s]", result, qPrintable(values.fileName));
    MessageBox::critical(tr("Error"), tr("incorrect subtitle file!"));
    m_editPath->setEditText(QString());
    m_chkEnable->setChecked(false);
}

void VideoEditTabSubtitle::onSubtitleFileSelectBtnClicked()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Select File"), QString(),
                                                      tr("subtitle files(*.srt *.ass *.ssa)"));
    if (file.isEmpty())
        return;
    {
        // The blocker stops editTextChanged from running a preview of its own, so SetFilter below
        // runs once.
        const QSignalBlocker blocker(m_editPath);
        m_editPath->setEditText(file);
    }
    SetFilter();
}

void VideoEditTabSubtitle::showSources(int track)
{
    // Rebuilding the list must not reach any listener; the current item is chosen again at the
    // end.
    const QSignalBlocker blocker(m_source);
    m_source->clear();
    m_source->addItem(tr("Subtitle file"), 0);
    if (m_entry) {
        // Tracks drawn as pictures cannot be drawn in by the text renderer.
        for (const MediaTrack& t : m_entry->tracksOf(MediaTrack::Subtitle)) {
            if (!t.pictures)
                m_source->addItem(tr("Track %1").arg(TrackLabel::of(t)), t.number);
        }
    }
    // The list is usable only when at least one track exists and subtitles are enabled, the same
    // rule updateEnabling applies.
    m_source->setEnabled(m_source->count() > 1 && m_chkEnable->isChecked());
    const int index = m_source->findData(track);
    // findData returns -1 when the track is no longer listed, and max turns that into row 0, the
    // file item.
    m_source->setCurrentIndex(std::max(0, index));
    showSourceTip();
}

void VideoEditTabSubtitle::showSourceTip()
{
    QString tip = tr("Draw one of this file's own subtitle tracks into the picture, or a subtitle file");
    // Only a chosen track is named, because its caption may be elided in the list itself.
    if (m_source->currentData().toInt() > 0)
        tip += QLatin1Char('\n') + m_source->currentText();
    m_source->setToolTip(tip);
}

void VideoEditTabSubtitle::onSourceChosen(int)
{
    showSourceTip();
    const bool ownTrack = m_source->currentData().toInt() > 0;
    {
        const QSignalBlocker blocker(m_editPath);
        // The path field is enabled only while the file item is chosen. The text is therefore
        // saved only when leaving the file item, and moving from one track to another cannot
        // overwrite the saved path with the empty field.
        if (ownTrack && m_editPath->isEnabled())
            m_externalPath = m_editPath->currentText();
        // A track empties the path field and the file item restores the saved path. Because the
        // field's signal is blocked, only SetFilter below previews, after updateEnabling.
        m_editPath->setEditText(ownTrack ? QString() : m_externalPath);
    }
    updateEnabling();
    SetFilter();
}

void VideoEditTabSubtitle::onColorSelectionActivated(int index)
{
    customizeColor(m_style.color, index);
}

void VideoEditTabSubtitle::onSubtitleFileSelected(const QString&) { SetFilter(); }
void VideoEditTabSubtitle::onFontNameChanged(const QString&) { SetFilter(); }
void VideoEditTabSubtitle::onFontColorChanged(int) { SetFilter(); }
void VideoEditTabSubtitle::onFontSizeChanged(const QString&) { SetFilter(); }
void VideoEditTabSubtitle::onFontStyleChanged(int) {}

void VideoEditTabSubtitle::updateEnabling()
{
    const bool enabled = m_chkEnable->isChecked();
    const bool styled = enabled && m_chkCustomize->isChecked();
    // The path is editable only when subtitles are enabled and the file item is chosen.
    m_editPath->setEnabled(enabled && m_source->currentData().toInt() == 0);
    m_source->setEnabled(enabled && m_source->count() > 1);
    m_chkCustomize->setEnabled(enabled);
    // The style widgets need both check boxes to be on.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_style.font, m_style.color, m_style.size, m_style.style, m_style.sliderTransparency,
             m_style.spinTransparency, m_style.sliderHorSpace, m_style.spinHorSpace, m_style.sliderVerSpace,
             m_style.spinVerSpace})
        widget->setEnabled(styled);
}

void VideoEditTabSubtitle::onEnableSubtitleStateChanged(int)
{
    updateEnabling();
    SetFilter();
}

void VideoEditTabSubtitle::onEnableCustomizeStateChanged(int)
{
    updateEnabling();
    SetFilter();
}

void VideoEditTabSubtitle::onSliderTransparencyChanged(int value)
{
    // The slider and spin box pairs mirror each other; each handler copies its value to the
    // partner quietly and then previews once.
    setQuietly(m_style.spinTransparency, value);
    SetFilter();
}

void VideoEditTabSubtitle::onSliderHorSpaceChanged(int value)
{
    setQuietly(m_style.spinHorSpace, value);
    SetFilter();
}

void VideoEditTabSubtitle::onSliderVerSpaceChanged(int value)
{
    setQuietly(m_style.spinVerSpace, value);
    SetFilter();
}

void VideoEditTabSubtitle::onSpinTransparencyChanged(int value)
{
    setQuietly(m_style.sliderTransparency, value);
    SetFilter();
}

void VideoEditTabSubtitle::onSpinHorSpaceChanged(int value)
{
    setQuietly(m_style.sliderHorSpace, value);
    SetFilter();
}

void VideoEditTabSubtitle::onSpinVerSpaceChanged(int value)
{
    setQuietly(m_style.sliderVerSpace, value);
    SetFilter();
}

void VideoEditTabSubtitle::showGroup(const VideoEditInfo& edit)
{
    // A local copy, so later signals cannot change the stored values while they are being shown.
    const SubtitleInfo stored = edit.subtitle;
    {
        // Shown first, previewed once at the end.
        const QSignalBlocker blockEnable(m_chkEnable);
        const QSignalBlocker blockCustomize(m_chkCustomize);
        const QSignalBlocker blockPath(m_editPath);
        const QSignalBlocker blockFont(m_style.font);
        const QSignalBlocker blockColor(m_style.color);
        const QSignalBlocker blockSize(m_style.size);
        m_chkEnable->setChecked(stored.enabled);
        m_chkCustomize->setChecked(stored.customStyle);
        // A stored track counts as the entry's own only if its file name is still the entry's
        // file. Otherwise it is shown as an external file in the path field.
        const bool ownTrack = stored.track > 0 && m_entry && stored.fileName == m_entry->filename;
        m_externalPath = ownTrack ? QString() : stored.fileName;
        m_editPath->setEditText(m_externalPath);
        // The source list blocks its own signals inside showSources.
        showSources(ownTrack ? stored.track : 0);
        showTextStyle(m_style, stored.fontName, stored.color, stored.fontSize, stored.fontStyle);
    }
    // The offset ranges are set to the picture's size before the values are set, so that a stored
    // offset is not clamped by the range left over from the previously shown entry.
    setRangeQuietly(m_style.sliderHorSpace, m_style.spinHorSpace, pictureWidth());
    setRangeQuietly(m_style.sliderVerSpace, m_style.spinVerSpace, pictureHeight());
    showTransparency(m_style, stored.transparency);
    setQuietly(m_style.sliderHorSpace, stored.horizontalSpace);
    setQuietly(m_style.spinHorSpace, stored.horizontalSpace);
    setQuietly(m_style.sliderVerSpace, stored.verticalSpace);
    setQuietly(m_style.spinVerSpace, stored.verticalSpace);
    // Previews once with every value in place, then sets the enabled states, which SetFilter does
    // not read.
    SetFilter();
    updateEnabling();
}

void VideoEditTabSubtitle::storeInto(VideoEditInfo& edit) const
{
    SubtitleInfo& stored = edit.subtitle;
    const SubtitleInfo values = widgetValues();
    // A generic lambda, because the fields have different types, such as bool, int and QString.
    const auto store = [&stored](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            stored.changed = true;
        }
    };
    store(stored.color, values.color);
    // The name only follows the colour.
    stored.colorName = values.colorName;
    store(stored.fontName, values.fontName);
    store(stored.customStyle, values.customStyle);
    store(stored.enabled, values.enabled);
    store(stored.horizontalSpace, values.horizontalSpace);
    store(stored.verticalSpace, values.verticalSpace);
    store(stored.fontSize, values.fontSize);
    store(stored.fileName, values.fileName);
    store(stored.track, values.track);
    store(stored.fontStyle, values.fontStyle);
    store(stored.transparency, values.transparency);
}

bool VideoEditTabSubtitle::sameGroup(const VideoEditInfo& a, const VideoEditInfo& b) const
{
    const SubtitleInfo& x = a.subtitle;
    const SubtitleInfo& y = b.subtitle;
    // colorName and changed are not compared; the colour is compared through its RGBA value.
    return x.enabled == y.enabled && x.fileName == y.fileName && x.customStyle == y.customStyle
        && x.fontName == y.fontName && x.color == y.color && x.fontSize == y.fontSize && x.fontStyle == y.fontStyle
        && x.transparency == y.transparency && x.verticalSpace == y.verticalSpace
        && x.horizontalSpace == y.horizontalSpace && x.track == y.track;
}
