#pragma once

#include "profiles/videoprofileformatuserconfig.h"

#include <QDialog>
#include <QSize>

class ProfileEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QDoubleSpinBox;
class QRadioButton;
class QSlider;
class QSpinBox;
class VideoProfileMenuWidget;

// Shows the current profile's encoder values next to the catalogue's choices,
// writes the user's picks into the profile's entry as overrides, and edits
// the split settings.
class AdvancedDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AdvancedDialog(QWidget* parent = nullptr);

    VideoProfileFormatUserConfig profile() const { return m_profile; }
    void setProfile(const VideoProfileFormatUserConfig& profile);
    // The file whose rates the dialog shows: the selected entry's picture
    // size and frame rate (empty, 0 when there is none).
    void setSource(QSize size, double frameRate);
    QComboBox* videoBitrateCombo() const { return m_videoBitrate; }
    VideoProfileMenuWidget* profileMenu() const { return m_profileMenu; }

signals:
    // The profile popup's "Customize" entry; whoever owns the customisation
    // dialog opens it.
    void customizeRequested();

public slots:
    void onBtnDefaultClicked();
    void onBtnOKClicked();
    void popupProfileMenu();
    void profileChange(const VideoProfileFormatUserConfig& profile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setupForm();
    void loadFields();
    // Lossless and uncompressed sound has no bit rate to choose.
    void showAudioBitrateChoices();
    // A profile keeping the source's size offers "Auto", the rate worked out
    // for the file, before the fixed rates.
    void showVideoBitrateChoices();
    void showKeepHdrChoice();
    // The rate mode's own field beside it, and which modes the encoder has.
    void showRateMode();
    void showQualityNumber();
    QComboBox* addCombo(const QString& objectName);

    VideoProfileFormatUserConfig m_profile;
    QSize m_sourceSize;
    double m_sourceFrameRate = 0;
    VideoProfileMenuWidget* m_profileMenu = nullptr;

    QLabel* m_lbHeading = nullptr;
    ProfileEdit* m_profileEdit = nullptr;
    QGroupBox* m_videoGroup = nullptr;
    QComboBox* m_videoEncoder = nullptr;
    QComboBox* m_videoResolution = nullptr;
    QComboBox* m_videoBitrate = nullptr;
    QComboBox* m_videoFrameRate = nullptr;
    QComboBox* m_rateMode = nullptr;
    QLabel* m_rateValueCaption = nullptr;
    QSpinBox* m_quality = nullptr;
    QLabel* m_qualityNumber = nullptr;
    QDoubleSpinBox* m_targetSize = nullptr;
    QSlider* m_speed = nullptr;
    QComboBox* m_audioEncoder = nullptr;
    QComboBox* m_audioSampleRate = nullptr;
    QComboBox* m_audioChannel = nullptr;
    QComboBox* m_audioBitrate = nullptr;
    QGroupBox* m_chkEnableSplit = nullptr;
    QCheckBox* m_chkCopyStreams = nullptr;
    QCheckBox* m_chkKeepHdr = nullptr;
    bool m_keepHdrWanted = true; // the choice, also while the encoder cannot carry HDR
    QRadioButton* m_radioSplitSize = nullptr;
    QRadioButton* m_radioSplitTime = nullptr;
    QComboBox* m_cbSplitSize = nullptr;
    QComboBox* m_cbSplitTime = nullptr;
    QPushButton* m_btnDefault = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnWinClose = nullptr;
};
