#pragma once

#include <QDialog>
#include <QHash>
#include <QItemSelection>
#include <QRect>

#include "joblist/videobasicinfo.h"
#include "joblist/videoeditinfo.h"

class QLabel;
class QListView;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class VideoEditListModel;
class VideoEditTab;
class VideoEditTabCrop;
class VideoEditTabEffect;
class VideoEditTabSubtitle;
class VideoEditTabWatermark;
class VideoInfo;
class VideoSelector;
class EditorScreen;

// "Edit Video": the video entries of the job list in a strip, the Effect,
// Crop, Subtitle and Watermark tabs for the selected one, and a preview
// played by the engine's one player into the dialog's own surface.
class EditorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EditorDialog(QWidget* parent);
    ~EditorDialog() override;

    // Selects strip row `row`; the selection change starts its preview.
    void selectVideo(int row);

    // The first selected strip row (row 0 when none is selected) as an entry; null when the strip is empty.
    VideoInfo* currentEntry() const;
    int currentVideoIndex() const;
    // Entries with values tried in the tabs and not applied, the one shown included.
    int unappliedEntryCount() const;

    QWidget* previewSurface() const;
    // The id under which the player draws into the preview surface.
    quint64 surfaceId() const;
    VideoSelector* selector() const { return m_selector; }
    QListView* strip() const { return m_listWidget; }
    QTabWidget* tabWidget() const { return m_tabWidget; }
    VideoEditTabEffect* effectTab() const { return m_tabEffect; }
    VideoEditTabCrop* cropTab() const { return m_tabCrop; }
    VideoEditTabSubtitle* subtitleTab() const { return m_tabSubtitle; }
    VideoEditTabWatermark* watermarkTab() const { return m_tabWatermark; }

signals:
    void playStatusChanged(int status);

public slots:
    void onBtnStartClicked();
    void onBtnStopClicked();
    void onBtnSoundClicked();
    void onSliderPlayProgressMoved(int val);
    void onSliderVolumeMoved(int val);
    void startPlayFile(VideoBasicInfo& fileInfo);
    void pausePlay();
    void resumePlay();
    void stopPlay();
    void onPlayTimerTimeout();
    void onCropSelectionChanged(QRect& rect);
    void onVideoSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onSelectorScreenRectRequired();
    void onPlayStatusChanged(int status);
    void onSpinLeftChanged(int value);
    void onSpinTopChanged(int value);
    void onSpinWidthChanged(int value);
    void onSpinHeightChanged(int value);
    void onBtnRotateClicked();
    void onBtnMirrorVerClicked();
    void onBtnMirrorHorClicked();
    // The close button and Escape: unapplied changes are asked about first.
    void onBtnWinCloseClicked();
    void reject() override;
    // OK: every tab of every entry tried is applied.
    void accept() override;
    // Cancel: whatever was not applied is dropped.
    void onBtnCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildButtonBar();
    void createCropShortcuts();
    QRect playerShowRect() const;
    void releasePlayer();
    void sendMirror(const VideoInfo* entry);
    void showSelectorInSpins();
    // Handles and dimming on the preview while the Crop tab is shown, unless
    // it shows the cropped result.
    void showCropOnPreview();
    // The picture's place in the preview, read again after a change of its shape.
    void followPictureRect();
    QList<VideoEditTab*> tabs() const;
    bool tabsHaveUnapplied() const;
    void keepUnappliedOfShownEntry();
    void applyAll();
    void finish(int result);

    QLabel* m_label25 = nullptr;
    QPushButton* m_btnWinClose = nullptr;
    QListView* m_listWidget = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    EditorScreen* m_widgetPlayer = nullptr;
    QWidget* m_buttonBar = nullptr;
    QPushButton* m_btnStart = nullptr;
    QPushButton* m_btnStop = nullptr;
    QSlider* m_sliderPlayer = nullptr;
    QPushButton* m_btnSound = nullptr;
    QSlider* m_sliderSound = nullptr;
    QPushButton* m_btnRotate = nullptr;
    QPushButton* m_btnMirrorVertical = nullptr;
    QPushButton* m_btnMirrorHor = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;

    VideoEditTabEffect* m_tabEffect = nullptr;
    VideoEditTabCrop* m_tabCrop = nullptr;
    VideoEditTabSubtitle* m_tabSubtitle = nullptr;
    VideoEditTabWatermark* m_tabWatermark = nullptr;
    VideoEditListModel* m_model = nullptr;
    VideoSelector* m_selector = nullptr;
    QTimer* m_playTimer = nullptr;
    bool m_updating = false;
    bool m_released = false;
    bool m_placingCrop = false;
    // The entry the tabs show, by serial; values tried on other entries and not applied yet.
    quint64 m_shownSerial = 0;
    QHash<quint64, VideoEditInfo> m_unapplied;
};
