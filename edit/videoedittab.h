#pragma once

#include <QColor>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>

class QComboBox;
class QFormLayout;
class QGridLayout;
class QLayout;
class QPushButton;
class QRect;
class QSlider;
class QSpinBox;
class VideoInfo;
struct VideoEditInfo;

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
    // The same, showing the group of `shown`: values tried on the entry and not applied yet.
    void loadSettings(VideoInfo* entry, const VideoEditInfo& shown);
    VideoInfo* entry() const { return m_entry; }

    // Writes the values now in the widgets into the tab's group of `edit`, as Apply stores them.
    virtual void storeInto(VideoEditInfo& edit) const = 0;
    // True when Apply would store values the entry does not hold yet.
    bool hasUnappliedChanges() const;

public slots:
    virtual void SetFilter() = 0;
    // Shows the stored group again.
    void onBtnResetClicked();
    void onBtnApplyClicked();

protected:
    // Shows the tab's group of `edit` in the widgets and previews it; m_entry is set.
    virtual void showGroup(const VideoEditInfo& edit) = 0;
    // Whether the tab's groups of `a` and `b` hold the same values (the changed flag aside).
    virtual bool sameGroup(const VideoEditInfo& a, const VideoEditInfo& b) const = 0;

    // Lays the page out: `content` on the left and the Reset and Apply
    // buttons, connected to the slots above, at the right edge. Everything
    // grows with the font and the texts of the language.
    void setPageLayout(QLayout* content);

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
        // What was shown last, so values the user left alone are stored as they were.
        QString shownFontName;
        int shownFontIndex = -1;
        int shownTransparency = -1;
        int storedTransparency = 0;
    };
    // The alpha slider reads as opacity (100 = solid) where the stored value
    // grows with opacity, as transparency where it grows with transparency.
    enum class Alpha { Transparency, Opacity };
    // Fills `form` with the lists and `grid` with the slider rows; both must
    // already sit in the page's layout.
    void createTextStyle(TextStyle& style, QFormLayout* form, QGridLayout* grid,
                         Alpha alpha = Alpha::Transparency);
    // Selects the stored font, colour, size and style in the lists.
    static void showTextStyle(TextStyle& style, const QString& fontName, quint32 color, int fontSize, int fontStyle);
    // Shows a stored transparency (0..255) as 0..100.
    static void showTransparency(TextStyle& style, int transparency);
    static QColor currentColor(const TextStyle& style);
    static int currentFontSize(const TextStyle& style);
    // The family to store: the shown one, or the stored one while the list
    // still shows the family that stood in for it.
    static QString currentFontName(const TextStyle& style);
    // The transparency to store, 0..255; the stored one while its shown value is untouched.
    static int currentTransparency(const TextStyle& style);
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
