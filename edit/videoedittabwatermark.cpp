/*
 * Runs the Watermark page: an enable box, a choice between a text and an image watermark, the text
 * style, the image size and the two offsets. Every edit previews through SetFilter. In text mode
 * it switches the image off and draws the text; in image mode it switches the text off, then draws
 * the image or switches it off when there is no path. An image the player refuses empties the path
 * and shows an error. chooseImage checks a picked file with QImageReader, sizes the spin boxes
 * from it, resets the offsets and limits them to where the image fits. showGroup loads the stored
 * WatermarkInfo with signals blocked and finishes through onEnableWatermarkChanged. storeInto
 * always replaces the whole stored watermark and flags it as changed.
 */
#include "edit/videoedittabwatermark.h"

#include "convert/editfilters.h"
#include "edit/lineeditmonitor.h"
#include "engine/ffmpegplayer.h"
#include "joblist/videoinfo.h"
#include "profiles/lineeditwithpushbutton.h"
#include "util/messagebox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

VideoEditTabWatermark::VideoEditTabWatermark(QWidget* parent)
    : VideoEditTab(parent)
{
    auto* content = new QHBoxLayout;
    content->setSpacing(12);
    setPageLayout(content);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    content->addLayout(column);
    m_chkEnable = new QCheckBox(tr("Enable Watermark"), this);
    m_chkEnable->setObjectName(QStringLiteral("chkEnableWatermark"));
    m_radioImage = new QRadioButton(tr("Image Watermark"), this);
    m_radioImage->setObjectName(QStringLiteral("radioImage"));
    m_editImagePath = new LineEditWithPushButton(this);
    m_editImagePath->setObjectName(QStringLiteral("editImagePath"));
    m_editImagePath->setEditable(true);
    // Routes the path field's key presses through eventFilter, which swallows them.
    m_editImagePath->lineEdit()->installEventFilter(this);
    m_editImagePath->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_editImagePath->setMinimumContentsLength(12);
    m_radioText = new QRadioButton(tr("Text Watermark"), this);
    m_radioText->setObjectName(QStringLiteral("radioText"));
    m_editText = new QLineEdit(this);
    m_editText->setObjectName(QStringLiteral("editText"));
    // The group makes the two radio buttons exclusive, so checking one unchecks the other and both
    // emit toggled.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_radioImage);
    kinds->addButton(m_radioText);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_chkEnable, m_radioImage, m_editImagePath, m_radioText, m_editText})
        column->addWidget(widget);
    column->addStretch(1);

    auto* form = new QFormLayout;
    content->addLayout(form);
    auto* placing = new QVBoxLayout;
    content->addLayout(placing);
    auto* grid = new QGridLayout;
    placing->addLayout(grid);
    createTextStyle(m_style, form, grid, Alpha::Opacity);

    auto* sizeLayout = new QHBoxLayout;
    placing->addLayout(sizeLayout);
    placing->addStretch(1);
    m_spinImageWidth = new QSpinBox(this);
    m_spinImageWidth->setObjectName(QStringLiteral("spinImageWidth"));
    m_spinImageHeight = new QSpinBox(this);
    m_spinImageHeight->setObjectName(QStringLiteral("spinImageHeight"));
    auto* sizeLabel = new QLabel(tr("Image Size:"), this);
    sizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizeLayout->addWidget(sizeLabel, 1);
    sizeLayout->addWidget(m_spinImageWidth);
    sizeLayout->addWidget(new QLabel(tr("X"), this));
    sizeLayout->addWidget(m_spinImageHeight);

    // Text edits reach the preview through the monitor's textChanged signal rather than through
    // QLineEdit's own. showGroup gives the monitor the stored text through setLastText.
    m_monitor = new LineEditMonitor(this);
    m_monitor->monitor(m_editText);
    connect(m_monitor, &LineEditMonitor::textChanged, this, &VideoEditTabWatermark::onWaterTextChanged);
    connect(m_chkEnable, &QCheckBox::stateChanged, this, &VideoEditTabWatermark::onEnableWatermarkChanged);
    connect(m_radioImage, &QRadioButton::toggled, this, &VideoEditTabWatermark::onImageTypeChanged);
    connect(m_radioText, &QRadioButton::toggled, this, &VideoEditTabWatermark::onTextTypeChanged);
    connect(m_editImagePath, &QComboBox::editTextChanged, this, &VideoEditTabWatermark::onWaterImageChanged);
    connect(m_style.font, &QComboBox::currentTextChanged, this, &VideoEditTabWatermark::onFontNameChanged);
    connect(m_style.size, &QComboBox::currentTextChanged, this, &VideoEditTabWatermark::onFontSizeChanged);
    connect(m_style.color, &QComboBox::currentIndexChanged, this, &VideoEditTabWatermark::onFontColorChanged);
    connect(m_style.style, &QComboBox::currentIndexChanged, this, &VideoEditTabWatermark::onFontStyleChanged);
    connect(m_style.sliderTransparency, &QSlider::valueChanged, this, &VideoEditTabWatermark::onSliderTransparencyChanged);
    connect(m_style.sliderHorSpace, &QSlider::valueChanged, this, &VideoEditTabWatermark::onSliderHorSpaceChanged);
    connect(m_style.sliderVerSpace, &QSlider::valueChanged, this, &VideoEditTabWatermark::onSliderVerSpaceChanged);
    connect(m_style.spinTransparency, &QSpinBox::valueChanged, this, &VideoEditTabWatermark::onSpinTransparencyChanged);
    connect(m_style.spinHorSpace, &QSpinBox::valueChanged, this, &VideoEditTabWatermark::onSpinHorSpaceChanged);
    connect(m_style.spinVerSpace, &QSpinBox::valueChanged, this, &VideoEditTabWatermark::onSpinVerSpaceChanged);
    connect(m_spinImageWidth, &QSpinBox::valueChanged, this, &VideoEditTabWatermark::onSpinImageWidthChanged);
    connect(m_spinImageHeight, &QSpinBox::valueChanged, this, &VideoEditTabWatermark::onSpinImageHeightChanged);
    connect(m_editImagePath, &LineEditWithPushButton::triggered, this, &VideoEditTabWatermark::onWaterImageSelectBtnClicked);
    connect(m_style.color, &QComboBox::activated, this, &VideoEditTabWatermark::onColorSelectionActivated);

    // Text is the starting kind. The toggled connections already exist, so onTextTypeChanged runs
    // here.
    m_radioText->setChecked(true);
    updateEnabling();
}

bool VideoEditTabWatermark::eventFilter(QObject* watched, QEvent* event)
{
    // The path changes only through the browse button or the program.
    if (m_editImagePath->lineEdit() && watched == m_editImagePath->lineEdit() && event->type() == QEvent::KeyPress)
        return true;
    return VideoEditTab::eventFilter(watched, event);
}

WatermarkInfo VideoEditTabWatermark::widgetValues() const
{
    WatermarkInfo values;
    values.enabled = m_chkEnable->isChecked();
    // Anything other than a checked image radio counts as text mode.
    values.textMode = !m_radioImage->isChecked();
    values.fontName = currentFontName(m_style);
    const QColor color = currentColor(m_style);
    values.color = color.rgba();
    values.colorName = color.name();
    values.fontSize = currentFontSize(m_style);
    values.fontStyle = m_style.style->currentData().toInt();
    values.transparency = currentTransparency(m_style);
    values.horizontalSpace = m_style.sliderHorSpace->value();
    values.verticalSpace = m_style.sliderVerSpace->value();
    values.imagePath = m_editImagePath->currentText();
    values.text = m_editText->text();
    values.imageWidth = m_spinImageWidth->value();
    values.imageHeight = m_spinImageHeight->value();
    if (!values.textMode) {
        // In image mode the offsets are limited so that the image plus a 10 px margin fits in the
        // picture. For example, with a 1920 px picture, a 400 px image and an offset of 1600, the
        // bound is 1510 and the offset becomes 1510. If the image is wider than the picture minus
        // 10, the bound is negative and max turns it into 0.
        values.horizontalSpace = std::max(0, std::min(values.horizontalSpace, pictureWidth() - values.imageWidth - 10));
        values.verticalSpace = std::max(0, std::min(values.verticalSpace, pictureHeight() - values.imageHeight - 10));
    }
    return values;
}

void VideoEditTabWatermark::SetFilter()
{
    if (!m_entry)
        return;
    CffmpegPlayer* player = FFP_GetPlayer();
    const WatermarkInfo values = widgetValues();
    // Only one kind is drawn at a time, so the other kind is switched off first.
    if (values.textMode) {
        switchOffImageWatermark(*player);
        applyTextWatermark(*player, values);
        return;
    }
    switchOffTextWatermark(*player);
    if (values.imagePath.trimmed().isEmpty()) {
        switchOffImageWatermark(*player);
        return;
    }
    // A negative result means the image was refused.
    if (applyImageWatermark(*player, values) >= 0)
        return;
    qDebug("watermark image refused = [%s]", qPrintable(values.imagePath));
    {
        // The blocker stops the cleared path from re-entering SetFilter through
        // onWaterImageChanged.
        const QSignalBlocker blocker(m_editImagePath);
        m_editImagePath->setEditText(QString());
    }
    MessageBox::critical(
        tr("Error"), tr("The watermark image \"%1\" is missing or is not a picture.").arg(values.imagePath));
}

void VideoEditTabWatermark::updateEnabling()
{
    // The offsets apply to both kinds. The path and image size apply only to images, and the text,
    // font, colour and transparency apply only to text.
    const bool on = m_chkEnable->isChecked();
    const bool image = on && m_radioImage->isChecked();
    const bool text = on && m_radioText->isChecked();
    for (QWidget* widget : std::initializer_list<QWidget*>{m_radioImage, m_radioText, m_style.sliderHorSpace,
                                                           m_style.spinHorSpace, m_style.sliderVerSpace,
                                                           m_style.spinVerSpace})
        widget->setEnabled(on);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_editImagePath, m_spinImageWidth, m_spinImageHeight})
        widget->setEnabled(image);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_editText, m_style.font, m_style.color, m_style.size,
                                                           m_style.style, m_style.sliderTransparency,
                                                           m_style.spinTransparency})
        widget->setEnabled(text);
}

void VideoEditTabWatermark::onEnableWatermarkChanged(int)
{
    updateEnabling();
    // When enabled, the page previews; when disabled, both kinds are switched off, but only while
    // there is an entry.
    if (m_chkEnable->isChecked()) {
        SetFilter();
    } else if (m_entry) {
        switchOffImageWatermark(*FFP_GetPlayer());
        switchOffTextWatermark(*FFP_GetPlayer());
    }
}

void VideoEditTabWatermark::onImageTypeChanged(bool)
{
    updateEnabling();
    // Both radios announce a switch; the one now checked previews it.
    if (m_radioImage->isChecked())
        SetFilter();
}

void VideoEditTabWatermark::onTextTypeChanged(bool)
{
    updateEnabling();
    if (m_radioText->isChecked())
        SetFilter();
}

void VideoEditTabWatermark::onWaterImageChanged(const QString&) { SetFilter(); }
void VideoEditTabWatermark::onWaterTextChanged(const QString&) { SetFilter(); }
void VideoEditTabWatermark::onFontNameChanged(const QString&) { SetFilter(); }
void VideoEditTabWatermark::onFontColorChanged(int) { SetFilter(); }
void VideoEditTabWatermark::onFontSizeChanged(const QString&) { SetFilter(); }
void VideoEditTabWatermark::onFontStyleChanged(int) {}

void VideoEditTabWatermark::onColorSelectionActivated(int index)
{
    customizeColor(m_style.color, index);
}

void VideoEditTabWatermark::onSliderTransparencyChanged(int value)
{
    setQuietly(m_style.spinTransparency, value);
    SetFilter();
}

void VideoEditTabWatermark::onSliderHorSpaceChanged(int value)
{
    setQuietly(m_style.spinHorSpace, value);
    SetFilter();
}

void VideoEditTabWatermark::onSliderVerSpaceChanged(int value)
{
    setQuietly(m_style.spinVerSpace, value);
    SetFilter();
}

void VideoEditTabWatermark::onSpinTransparencyChanged(int value)
{
    setQuietly(m_style.sliderTransparency, value);
    SetFilter();
}

void VideoEditTabWatermark::onSpinHorSpaceChanged(int value)
{
    setQuietly(m_style.sliderHorSpace, value);
    SetFilter();
}

void VideoEditTabWatermark::onSpinVerSpaceChanged(int value)
{
    setQuietly(m_style.sliderVerSpace, value);
    SetFilter();
}

// Narrows each offset range to the room left beside the image. For example, a 1280 px picture with
// a 200 px image allows offsets up to 1070. Text mode keeps the full range.
void VideoEditTabWatermark::limitOffsetsToImage()
{
    if (!m_radioImage->isChecked())
        return;
    setRangeQuietly(m_style.sliderHorSpace, m_style.spinHorSpace, pictureWidth() - m_spinImageWidth->value() - 10);
    setRangeQuietly(m_style.sliderVerSpace, m_style.spinVerSpace, pictureHeight() - m_spinImageHeight->value() - 10);
}

void VideoEditTabWatermark::onSpinImageWidthChanged(int)
{
    // In text mode the size is not used, and its spin boxes are disabled.
    if (!m_radioImage->isChecked())
        return;
    limitOffsetsToImage();
    SetFilter();
}

void VideoEditTabWatermark::onSpinImageHeightChanged(int)
{
    if (!m_radioImage->isChecked())
        return;
    limitOffsetsToImage();
    SetFilter();
}

void VideoEditTabWatermark::onWaterImageSelectBtnClicked()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Select Image Files"), QString(),
        tr("All Images (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;"
           "Tag Image File Format (*.tiff);;Tag Image File Format (*.tif);;CompuServe GIF (*.gif);;"
           "Portable Network Graphics (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
           "JPEG Image File (*.jfif);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"));
    if (!file.isEmpty())
        chooseImage(file);
}

bool VideoEditTabWatermark::chooseImage(const QString& file)
{
    QImageReader reader(file);
    const QSize size = reader.size();
    // A file that cannot be read, or that reports an empty size, is rejected, and the spin boxes
    // and path are left unchanged.
    if (!reader.canRead() || size.isEmpty()) {
        MessageBox::critical(tr("Error"),
                             tr("The watermark image \"%1\" is missing or is not a picture.").arg(file));
        return false;
    }
    const int W = pictureWidth();
    const int H = pictureHeight();
    // Each side is decided on its own: a side larger than the picture is shown at half the
    // picture's side. For example, a 1600x400 image on a 1280x720 picture becomes 640x400, which
    // changes its proportions.
    const int w = W < size.width() ? W / 2 : size.width();
    const int h = H < size.height() ? H / 2 : size.height();
    {
        // Blocked so that sizing the image runs no preview per value.
        const QSignalBlocker blockWidth(m_spinImageWidth);
        const QSignalBlocker blockHeight(m_spinImageHeight);
        m_spinImageWidth->setRange(0, W);
        m_spinImageWidth->setValue(w);
        m_spinImageHeight->setRange(0, H);
        m_spinImageHeight->setValue(h);
    }
    // The offsets start at 0 and are then narrowed to fit the new size.
    setQuietly(m_style.sliderHorSpace, 0);
    setQuietly(m_style.spinHorSpace, 0);
    setQuietly(m_style.sliderVerSpace, 0);
    setQuietly(m_style.spinVerSpace, 0);
    limitOffsetsToImage();
    // The path is set without a blocker, so its change signal reaches onWaterImageChanged, which
    // runs the preview.
    m_editImagePath->setEditText(file);
    return true;
}

void VideoEditTabWatermark::showGroup(const VideoEditInfo& edit)
{
    const WatermarkInfo stored = edit.watermark;
    const int W = pictureWidth();
    const int H = pictureHeight();
    {
        // Shown first, previewed once at the end.
        const QSignalBlocker blockers[] = {QSignalBlocker(m_chkEnable), QSignalBlocker(m_radioImage),
                                           QSignalBlocker(m_radioText), QSignalBlocker(m_editImagePath),
                                           QSignalBlocker(m_style.font), QSignalBlocker(m_style.color),
                                           QSignalBlocker(m_style.size), QSignalBlocker(m_spinImageWidth),
                                           QSignalBlocker(m_spinImageHeight)};
        showTextStyle(m_style, stored.fontName, stored.color, stored.fontSize, stored.fontStyle);
        m_chkEnable->setChecked(stored.enabled);
        (stored.textMode ? m_radioText : m_radioImage)->setChecked(true);
        m_editImagePath->setEditText(stored.imagePath);
        m_editText->setText(stored.text);
        m_monitor->setLastText(stored.text);
        m_spinImageWidth->setRange(0, W);
        // A stored size of 0 is shown as the picture's own size. For example, a width of 0 on a
        // 1920 px picture is shown as 1920.
        m_spinImageWidth->setValue(stored.imageWidth == 0 ? W : stored.imageWidth);
        m_spinImageHeight->setRange(0, H);
        m_spinImageHeight->setValue(stored.imageHeight == 0 ? H : stored.imageHeight);
    }
    // The offsets get the full picture range here, not the range narrowed to the image, before the
    // stored offsets are set.
    setRangeQuietly(m_style.sliderHorSpace, m_style.spinHorSpace, W);
    setRangeQuietly(m_style.sliderVerSpace, m_style.spinVerSpace, H);
    showTransparency(m_style, stored.transparency);
    setQuietly(m_style.sliderHorSpace, stored.horizontalSpace);
    setQuietly(m_style.spinHorSpace, stored.horizontalSpace);
    setQuietly(m_style.sliderVerSpace, stored.verticalSpace);
    setQuietly(m_style.spinVerSpace, stored.verticalSpace);
    // Enables the widgets, then either previews once or switches both kinds off. checkState
    // converts to the handler's int argument.
    onEnableWatermarkChanged(m_chkEnable->checkState());
}

void VideoEditTabWatermark::storeInto(VideoEditInfo& edit) const
{
    // Unlike the other pages, the whole record is replaced and marked changed even when nothing
    // differs. In image mode the offsets are the ones widgetValues has limited.
    WatermarkInfo values = widgetValues();
    values.changed = true;
    edit.watermark = values;
}

bool VideoEditTabWatermark::sameGroup(const VideoEditInfo& a, const VideoEditInfo& b) const
{
    const WatermarkInfo& x = a.watermark;
    const WatermarkInfo& y = b.watermark;
    // colorName and changed play no part in the comparison.
    return x.enabled == y.enabled && x.textMode == y.textMode && x.fontName == y.fontName && x.color == y.color
        && x.fontSize == y.fontSize && x.fontStyle == y.fontStyle && x.transparency == y.transparency
        && x.verticalSpace == y.verticalSpace && x.horizontalSpace == y.horizontalSpace
        && x.imagePath == y.imagePath && x.text == y.text
        // A size of 0 is the picture's own, as the spin boxes show it.
        && (x.imageWidth ? x.imageWidth : pictureWidth()) == (y.imageWidth ? y.imageWidth : pictureWidth())
        && (x.imageHeight ? x.imageHeight : pictureHeight()) == (y.imageHeight ? y.imageHeight : pictureHeight());
}
