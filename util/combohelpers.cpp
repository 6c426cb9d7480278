/*
 * Fills and selects the font and colour combo boxes and lays out labelled rows for option forms.
 * Colour items carry their QColor as item data and end with a customisable item, and selectColor
 * relies on that item being last. Style items carry 0, 1 and 2. Font families come from the shared
 * font enumeration, so the first fill may wait for it.
 */
#include "util/combohelpers.h"

#include "util/initfontthread.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QSlider>
#include <QSpinBox>

namespace {

// The helpers' texts share one translation context.
struct Utils
{
    Q_DECLARE_TR_FUNCTIONS(Utils)
};

QLabel* rowLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

QIcon colorSwatch(const QColor& color)
{
    // Framed, so a white swatch still shows on a white list; drawn at the
    // densest screen's pixels so the frame stays one sharp line.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The pixmap is sized in device pixels, then marked with the ratio so it still shows as 30 by
    // 20 logical units. At ratio 2 it is 60 by 40 pixels.
    QPixmap pixmap(QSize(30, 20) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    // A width-0 cosmetic pen draws one device pixel wide. Pulling the right and bottom edges in by
    // one device pixel keeps that line inside the pixmap, for example at 29.5 by 19.5 when the
    // ratio is 2.
    painter.drawRect(QRectF(0, 0, 30, 20).adjusted(0, 0, -1.0 / ratio, -1.0 / ratio));
    return QIcon(pixmap);
}

void fillFontFamilies(QComboBox* combo)
{
    // May block until the background font enumeration is done.
    combo->addItems(fontFamilies());
}

void fillFontStyles(QComboBox* combo)
{
    combo->addItem(QIcon(), Utils::tr("Regular"), 0);
    combo->addItem(QIcon(), Utils::tr("Bold"), 1);
    combo->addItem(QIcon(), Utils::tr("Italic"), 2);
}

void fillFontSizes(QComboBox* combo)
{
    const int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 36, 48, 72};
    for (int size : sizes)
        combo->addItem(QString::number(size));
}

void fillColors(QComboBox* combo)
{
    // A name the colour parser rejects is left out rather than added as an invalid colour.
    const char* const names[] = {"white", "black", "gray", "silver", "red", "green", "blue", "yellow"};
    for (const char* name : names) {
        QColor color;
        color.setNamedColor(QLatin1String(name));
        if (color.isValid())
            combo->addItem(colorSwatch(color), QLatin1String(name), color);
    }
    // The Customize item must stay last, because selectColor treats the final item as the custom
    // slot. It starts as black.
    combo->addItem(colorSwatch(Qt::black), Utils::tr("Customize"), QColor(Qt::black));
}

void selectColor(QComboBox* combo, const QColor& color)
{
    // Every item but the last is checked for an exact colour match. On an empty combo, custom is
    // -1 and nothing changes.
    const int custom = combo->count() - 1;
    for (int i = 0; i < custom; ++i) {
        if (combo->itemData(i).value<QColor>() == color) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // Any other colour is one the user chose earlier: it shows as the customised item.
    if (custom < 0 || !color.isValid())
        return;
    // The custom item takes the new swatch and colour, so a later call with the same colour lands
    // here again.
    combo->setItemIcon(custom, colorSwatch(color));
    combo->setItemData(custom, color);
    combo->setCurrentIndex(custom);
}

void selectItemByData(QComboBox* combo, int value)
{
    for (int i = 0; i < combo->count(); ++i) {
        // Items without data read as 0, so a value of 0 can match such an item first.
        if (combo->itemData(i).toInt() == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void selectFontSize(QComboBox* combo, int size)
{
    // The item text must match exactly. A size that is not offered leaves the current selection
    // unchanged.
    const int index = combo->findText(QStringLiteral("%1").arg(size));
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void setComboText(QComboBox* combo, const QString& text)
{
    combo->setEditText(text);
}

QComboBox* addComboRow(QFormLayout* layout, int row, const QString& label)
{
    QWidget* parent = layout->parentWidget();
    auto* combo = new QComboBox(parent);
    // Both widgets are parented to the layout's widget. The label stays there and is not handed
    // back.
    layout->setWidget(row, QFormLayout::LabelRole, rowLabel(label, parent));
    layout->setWidget(row, QFormLayout::FieldRole, combo);
    return combo;
}

void addSliderRow(QGridLayout* layout, int row, const QString& label, QSlider** slider, QSpinBox** spinBox)
{
    QWidget* parent = layout->parentWidget();
    *slider = new QSlider(Qt::Horizontal, parent);
    *spinBox = new QSpinBox(parent);
    // The slider and spin box are only placed in columns 1 and 2. Setting ranges and keeping the
    // two in step is left to the caller.
    layout->addWidget(rowLabel(label, parent), row, 0);
    layout->addWidget(*slider, row, 1);
    layout->addWidget(*spinBox, row, 2);
}
