#pragma once

#include "edit/videoedittab.h"
#include "joblist/videoeditinfo.h"

class LineEditWithPushButton;
class QCheckBox;
class QComboBox;

// An external subtitle file (SRT, ASS, SSA) for the current entry, optionally
// drawn in a style of the user's choosing instead of the file's own.
class VideoEditTabSubtitle : public VideoEditTab
{
    Q_OBJECT
public:
    explicit VideoEditTabSubtitle(QWidget* parent);

    // The values now in the widgets, as the entry would store them.
    SubtitleInfo widgetValues() const;
    void storeInto(VideoEditInfo& edit) const override;

    LineEditWithPushButton* pathField() const { return m_editPath; }
    // "Subtitle file" or one of the entry's own text subtitle tracks.
    QComboBox* sourceBox() const { return m_source; }
    QCheckBox* enableBox() const { return m_chkEnable; }
    QCheckBox* customizeBox() const { return m_chkCustomize; }
    const TextStyle& textStyle() const { return m_style; }

public slots:
    void onSubtitleFileSelectBtnClicked();
    void onColorSelectionActivated(int index);
    void onSubtitleFileSelected(const QString& text);
    void onEnableSubtitleStateChanged(int state);
    void onEnableCustomizeStateChanged(int state);
    void onFontNameChanged(const QString& text);
    void onFontColorChanged(int index);
    void onFontSizeChanged(const QString& text);
    void onFontStyleChanged(int index);
    void onSliderTransparencyChanged(int value);
    void onSliderHorSpaceChanged(int value);
    void onSliderVerSpaceChanged(int value);
    void onSpinTransparencyChanged(int value);
    void onSpinHorSpaceChanged(int value);
    void onSpinVerSpaceChanged(int value);
    void SetFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGroup(const VideoEditInfo& edit) override;
    bool sameGroup(const VideoEditInfo& a, const VideoEditInfo& b) const override;
    void updateEnabling();
    // Lists the entry's text subtitle tracks and selects `track` (0: the file field).
    void showSources(int track);
    void onSourceChosen(int index);
    // The source list's tool tip names the chosen track in full.
    void showSourceTip();

    QCheckBox* m_chkEnable = nullptr;
    QCheckBox* m_chkCustomize = nullptr;
    LineEditWithPushButton* m_editPath = nullptr;
    QComboBox* m_source = nullptr;
    QString m_externalPath; // the file field's text while a track of the entry is chosen
    TextStyle m_style;
};
