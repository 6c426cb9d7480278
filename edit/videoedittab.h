#pragma once

#include <QColor>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;
class QRect;
class QSlider;
class QSpinBox;
class VideoInfo;

// What the editor dialog requires of each of its tabs: show a job entry's
// stored group (and preview it), send the values now in the widgets to the
// player, and store them on Apply or show the stored ones again on Reset.
class VideoEditTab : public QWidget
{
    Q_OBJECT
public:
    explicit VideoEditTab(QWidget* parent);

    // Makes `entry` the tab's entry (null is ignored), shows its group and previews it.
    void loadSettings(VideoInfo* entry);
    VideoInfo* entry() const { return m_entry; }

public slots:
    virtual void SetFilter() = 0;
    // Shows the stored group again.
    void onBtnResetClicked();
    virtual void onBtnApplyClicked() = 0;

protected:
    // Shows the entry's stored group in the widgets and previews it; m_entry is set.
    virtual void showStored() = 0;

    // The Reset and Apply buttons at their common place, connected to the slots above.
    void createResetApply();

    // The font, colour, size and style lists and the transparency and space
    // rows shared by the subtitle and watermark tabs.
    struct TextStyle
    {
        QComboBox* font = nullptr;
        QComboBox* color = nullptr;
        QComboBox* size = nullptr;
        QComboBox* style = nullptr;
        QSlider* sliderTransparency = nullptr;
        QSpinBox* spinTransparency = nullptr;
        QSlider* sliderHorSpace = nullptr;
        QSpinBox* spinHorSpace = nullptr;
        QSlider* sliderVerSpace = nullptr;
        QSpinBox* spinVerSpace = nullptr;
    };
    void createTextStyle(TextStyle& style, const QRect& formRect, const QRect& gridRect);
    // Selects the stored font, colour, size and style in the lists.
    static void showTextStyle(const TextStyle& style, const QString& fontName, quint32 color, int fontSize,
                              int fontStyle);
    static QColor currentColor(const TextStyle& style);
    static int currentFontSize(const TextStyle& style);
    // The "Customize" item (the last one) asks for a colour and keeps it as its data and swatch.
    void customizeColor(QComboBox* combo, int index);

    // Sets a widget's value without it announcing the change (the other half of a slider/spin pair).
    template <class Widget>
    static void setQuietly(Widget* widget, int value)
    {
        const QSignalBlocker blocker(widget);
        widget->setValue(value);
    }
    static void setRangeQuietly(QSlider* slider, QSpinBox* spin, int maximum);

    // Picture size of the tab's entry, 0 when unknown.
    int pictureWidth() const;
    int pictureHeight() const;

    VideoInfo* m_entry = nullptr;
    QPushButton* m_btnReset = nullptr;
    QPushButton* m_btnApply = nullptr;
};
