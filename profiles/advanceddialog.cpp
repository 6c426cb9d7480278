/*
 * Lets the user edit the current profile's encoder settings and the program-wide split settings in
 * one form. setupForm builds the widgets once. loadFields fills every field from m_profile and
 * VideoUserConfig, and runs on each show, on setProfile, on setSource, on a current-profile change
 * and on Default. When a field changes, the show* slots re-derive the fields that depend on it,
 * reading the combos' current state, m_profile, the source size and frame rate, and
 * m_keepHdrWanted. OK writes the picks into m_profile only when it is valid, writes the split
 * settings to VideoUserConfig every time, then accepts.
 */
#include "profiles/advanceddialog.h"

#include "config/videouserconfig.h"
#include "engine/codecnames.h"
#include "engine/colourplan.h"
#include "engine/encoderoptions.h"
#include "profiles/profileedit.h"
#include "profiles/profilevaluetext.h"
#include "profiles/videobitraterule.h"
#include "profiles/videoprofilemenuwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "window/popupplacement.h"
#include "window/skinneddialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Choices offered for split size in MB and split time in minutes; both combos stay editable, so
// other digit strings can be typed.
const QStringList SplitSizes = {QStringLiteral("200"), QStringLiteral("640"), QStringLiteral("700"),
                                QStringLiteral("800"), QStringLiteral("1000"), QStringLiteral("1400"),
                                QStringLiteral("4700")};
const QStringList SplitTimes = {QStringLiteral("60")};

using ToStored = QString (*)(const QString&);

// Selects the shown value; a choice spelled differently but meaning the same
// value ("4000kbps" for 4000 kbps) is taken before falling back to the first.
void fillAndSelect(QComboBox* combo, const QStringList& choices, const QString& shown, ToStored toStored = nullptr)
{
    combo->clear();
    combo->addItems(choices);
    // An exact, case-sensitive match comes first. If it fails and toStored is given, each choice
    // is normalised and compared with the normalised shown text, and the first equal one wins.
    // Example: if toStored maps the shown text and the third choice to the same string, index
    // becomes 2.
    int index = combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && toStored) {
        const QString value = toStored(shown);
        for (int i = 0; i < choices.size() && index < 0; ++i) {
            if (toStored(choices.at(i)) == value)
                index = i;
        }
    }
    // With no match, or with no toStored, the first choice is selected; on an empty list there is
    // no index 0, and the cleared combo stays without a current item.
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// Encoders are listed by the names people know; the stored name is the item's data.
void fillEncoders(QComboBox* combo, const QStringList& choices, const QString& current)
{
    combo->clear();
    QStringList shown;
    for (const QString& choice : choices)
        shown << codecDisplayName(choice);
    for (int i = 0; i < choices.size(); ++i) {
        // A display name gets its stored name added only when two or more choices share it and it
        // differs from that stored name. Example: stored names a and b, both shown as X, give the
        // items "X (a)" and "X (b)"; a name that shows as itself stays bare.
        const bool ambiguous = shown.count(shown.at(i)) > 1 && shown.at(i) != choices.at(i);
        combo->addItem(ambiguous ? QStringLiteral("%1 (%2)").arg(shown.at(i), choices.at(i)) : shown.at(i),
                       choices.at(i));
    }
    // The selection is found by stored name, so display names never affect which encoder is
    // chosen; spaces around the profile's value are ignored, and an unknown name falls back to the
    // first item.
    const int index = combo->findData(current.trimmed());
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

QString storedEncoder(const QComboBox* combo)
{
    // An empty combo yields an empty string rather than reading item data that does not exist.
    return combo->currentIndex() >= 0 ? combo->currentData().toString() : QString();
}

bool isSplitKey(int key)
{
    // Digits, deletion and cursor movement are the only keys let through to the split fields;
    // eventFilter swallows every other key, including letter keys pressed with modifiers such as
    // Ctrl.
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Backspace || key == Qt::Key_Delete
           || key == Qt::Key_Left || key == Qt::Key_Right
           // Focus still moves on with the keyboard; no text comes of it.
           || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

} // namespace

AdvancedDialog::AdvancedDialog(QWidget* parent)
    : QDialog(parent)
{
    // The widgets must exist before the connections below take their addresses.
    setupForm();

    // The profile menu is its own frameless popup window, hidden until popupProfileMenu places it
    // beside the profile edit.
    m_profileMenu = new VideoProfileMenuWidget(this);
    m_profileMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_profileMenu->hide();

    connect(m_profileEdit, &ProfileEdit::showPopupMenu, this, &AdvancedDialog::popupProfileMenu);
    // Any change to the current profile in the shared config reloads every field, which drops
    // edits not yet confirmed with OK.
    connect(VideoProfileUserConfig::instance(),
            qOverload<VideoProfileFormatUserConfig>(&VideoProfileUserConfig::currentProfileChanged), this,
            &AdvancedDialog::profileChange);
    connect(m_profileMenu, &VideoProfileMenuWidget::clickedCustemized, this, &AdvancedDialog::customizeRequested);
    connect(m_btnWinClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnDefault, &QPushButton::clicked, this, &AdvancedDialog::onBtnDefaultClicked);
    connect(m_btnOK, &QPushButton::clicked, this, &AdvancedDialog::onBtnOKClicked);
    connect(m_audioEncoder, &QComboBox::currentIndexChanged, this, &AdvancedDialog::showAudioBitrateChoices);
    // An encoder change runs three slots in connection order: the bit rate list, the Keep HDR box,
    // then the rate mode fields. A resolution change reaches the first two of them.
    for (QComboBox* combo : {m_videoEncoder, m_videoResolution, m_videoFrameRate})
        connect(combo, &QComboBox::currentIndexChanged, this, &AdvancedDialog::showVideoBitrateChoices);
    connect(m_videoEncoder, &QComboBox::currentIndexChanged, this, &AdvancedDialog::showKeepHdrChoice);
    connect(m_videoResolution, &QComboBox::currentIndexChanged, this, &AdvancedDialog::showKeepHdrChoice);
    // clicked fires for user clicks but not for setChecked, so the wanted state records only what
    // the user chose and never the forced unchecked state of a disabled box.
    connect(m_chkKeepHdr, &QCheckBox::clicked, this, [this](bool checked) { m_keepHdrWanted = checked; });
    connect(m_rateMode, &QComboBox::currentIndexChanged, this, &AdvancedDialog::showRateMode);
    connect(m_videoEncoder, &QComboBox::currentIndexChanged, this, &AdvancedDialog::showRateMode);
    // The quality number follows the spin box; showRateMode also calls it when the encoder
    // changes.
    connect(m_quality, &QSpinBox::valueChanged, this, &AdvancedDialog::showQualityNumber);
}

QComboBox* AdvancedDialog::addCombo(const QString& objectName)
{
    // Parented to the dialog, so Qt deletes it along with the dialog; the minimum width keeps
    // every combo at least 140 pixels wide.
    auto* combo = new QComboBox(this);
    combo->setObjectName(objectName);
    combo->setMinimumWidth(140);
    return combo;
}

void AdvancedDialog::setupForm()
{
    setWindowTitle(tr("Edit Profile"));
    m_lbHeading = new QLabel(tr("Edit Profile"), this);
    m_lbHeading->setObjectName(QStringLiteral("lbHeading"));
    m_btnWinClose = SkinnedDialog::makeCloseButton(this);
    QVBoxLayout* layout = SkinnedDialog::decorate(this, m_lbHeading, m_btnWinClose);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(12, 10, 12, 6);
    bodyLayout->setSpacing(8);

    m_profileEdit = new ProfileEdit(this);
    m_profileEdit->setObjectName(QStringLiteral("profileEdit"));
    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(new QLabel(tr("Profile:"), this));
    profileRow->addWidget(m_profileEdit, 1);
    bodyLayout->addLayout(profileRow);

    // Each logical column takes two grid columns, with the label at column*2 and the combo at
    // column*2+1; logical column 1 therefore uses grid columns 2 and 3.
    auto addRow = [this](QGridLayout* grid, int row, int column, const QString& caption, QComboBox* combo) {
        auto* label = new QLabel(caption, this);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(combo, row, column * 2 + 1);
    };

    // A group of two label/combo columns; the combo columns take the extra width.
    const auto addGroup = [this](const QString& title, const QString& objectName, QGroupBox** group) {
        *group = new QGroupBox(title, this);
        (*group)->setObjectName(objectName);
        auto* grid = new QGridLayout(*group);
        grid->setHorizontalSpacing(8);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        return grid;
    };

    QGroupBox* video = nullptr;
    QGridLayout* videoGrid = addGroup(tr("Video"), QStringLiteral("groupBox"), &video);
    m_videoGroup = video;
    m_videoEncoder = addCombo(QStringLiteral("videoEncoder"));
    m_videoResolution = addCombo(QStringLiteral("videoResolution"));
    m_videoBitrate = addCombo(QStringLiteral("videoBitrate"));
    m_videoFrameRate = addCombo(QStringLiteral("videoFrameRate"));
    addRow(videoGrid, 0, 0, tr("Encoder:"), m_videoEncoder);
    addRow(videoGrid, 0, 1, tr("Resolution:"), m_videoResolution);
    addRow(videoGrid, 1, 0, tr("Bit Rate:"), m_videoBitrate);
    addRow(videoGrid, 1, 1, tr("Frame Rate:"), m_videoFrameRate);

    m_rateMode = addCombo(QStringLiteral("rateMode"));
    // Each item carries its RateMode as int data; loadFields, showRateMode and onBtnOKClicked find
    // and read modes through this data, not through the row order.
    m_rateMode->addItem(tr("Bit rate"), int(RateMode::Bitrate));
    m_rateMode->addItem(tr("Constant quality"), int(RateMode::Quality));
    m_rateMode->addItem(tr("Target file size"), int(RateMode::TargetSize));
    m_rateMode->setToolTip(tr("Bit rate: the same rate all through. Constant quality: the same look all "
                              "through, the file as large as the picture needs. Target file size: the file "
                              "fits the size given, for instance a messenger's limit."));
    addRow(videoGrid, 2, 0, tr("Rate Mode:"), m_rateMode);
    m_rateValueCaption = new QLabel(this);
    // Grid column 2 holds a caption that showRateMode rewrites for each mode, and column 3 holds
    // the value field that mode uses.
    videoGrid->addWidget(m_rateValueCaption, 2, 2);
    auto* rateValue = new QHBoxLayout;
    rateValue->setContentsMargins(0, 0, 0, 0);
    m_quality = new QSpinBox(this);
    m_quality->setObjectName(QStringLiteral("quality"));
    m_quality->setRange(0, 100);
    m_quality->setToolTip(tr("0 to 100: higher looks better and makes a larger file. The encoder's own "
                             "number is shown beside it."));
    m_qualityNumber = new QLabel(this);
    m_qualityNumber->setObjectName(QStringLiteral("qualityNumber"));
    m_targetSize = new QDoubleSpinBox(this);
    m_targetSize->setObjectName(QStringLiteral("targetSize"));
    // The target size is edited in MB with one decimal and stored in KB: loadFields divides by
    // 1000 and onBtnOKClicked multiplies by 1000.
    m_targetSize->setRange(0.1, 100000);
    m_targetSize->setDecimals(1);
    m_targetSize->setSuffix(tr(" MB"));
    m_targetSize->setToolTip(
        tr("The whole file, sound included, ends up at most this large (1 MB = 1,000,000 "
           "bytes) and at most 3 % smaller. Encoders that can do so make two passes."));
    rateValue->addWidget(m_quality);
    rateValue->addWidget(m_qualityNumber);
    rateValue->addWidget(m_targetSize, 1);
    videoGrid->addLayout(rateValue, 2, 3);

    m_speed = new QSlider(Qt::Horizontal, this);
    m_speed->setObjectName(QStringLiteral("speed"));
    m_speed->setRange(MinSpeed, MaxSpeed);
    // Each page step moves the slider by exactly one speed level between MinSpeed and MaxSpeed.
    m_speed->setPageStep(1);
    m_speed->setTickPosition(QSlider::TicksBelow);
    m_speed->setToolTip(tr("Faster encoding, or a smaller file at the same quality for more time."));
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(new QLabel(tr("Faster"), this));
    speedRow->addWidget(m_speed, 1);
    speedRow->addWidget(new QLabel(tr("Smaller files"), this));
    videoGrid->addWidget(new QLabel(tr("Speed:"), this), 3, 0);
    // The slider row spans grid columns 1 to 3, under the combos of both logical columns.
    videoGrid->addLayout(speedRow, 3, 1, 1, 3);
    bodyLayout->addWidget(video);

    QGroupBox* audio = nullptr;
    QGridLayout* audioGrid = addGroup(tr("Audio"), QStringLiteral("groupBox_2"), &audio);
    m_audioEncoder = addCombo(QStringLiteral("audioEncoder"));
    m_audioSampleRate = addCombo(QStringLiteral("audioSampleRate"));
    m_audioChannel = addCombo(QStringLiteral("audioChannel"));
    m_audioBitrate = addCombo(QStringLiteral("audioBitrate"));
    addRow(audioGrid, 0, 0, tr("Encoder:"), m_audioEncoder);
    addRow(audioGrid, 0, 1, tr("Sample Rate:"), m_audioSampleRate);
    addRow(audioGrid, 1, 0, tr("Channel:"), m_audioChannel);
    addRow(audioGrid, 1, 1, tr("Bit Rate:"), m_audioBitrate);
    bodyLayout->addWidget(audio);

    m_chkCopyStreams = new QCheckBox(tr("Copy streams when possible"), this);
    m_chkCopyStreams->setObjectName(QStringLiteral("chkCopyStreams"));
    m_chkCopyStreams->setToolTip(tr("When a file already has this profile's codecs, size and frame rate and is "
                                    "not edited, its streams are copied into the new file without converting."));
    bodyLayout->addWidget(m_chkCopyStreams);

    m_chkKeepHdr = new QCheckBox(tr("Keep HDR"), this);
    m_chkKeepHdr->setObjectName(QStringLiteral("chkKeepHdr"));
    m_chkKeepHdr->setToolTip(
        tr("HDR videos, as phones record them, stay HDR in 10 bits when this encoder can "
           "carry it and the resolution is \"Keep Original\". Otherwise they are converted "
           "to normal colours that every screen shows."));
    bodyLayout->addWidget(m_chkKeepHdr);

    m_chkEnableSplit = new QGroupBox(tr("Split"), this);
    m_chkEnableSplit->setObjectName(QStringLiteral("chkEnableSplit"));
    // The group box's own check box is the on/off switch for splitting, read on OK as
    // m_chkEnableSplit->isChecked().
    m_chkEnableSplit->setCheckable(true);
    m_chkEnableSplit->setChecked(false);
    auto* splitGrid = new QGridLayout(m_chkEnableSplit);
    splitGrid->setHorizontalSpacing(8);
    m_radioSplitSize = new QRadioButton(tr("Split Size:"), m_chkEnableSplit);
    m_radioSplitSize->setObjectName(QStringLiteral("radioSplitSize"));
    m_radioSplitTime = new QRadioButton(tr("Split Time"), m_chkEnableSplit);
    m_radioSplitTime->setObjectName(QStringLiteral("radioSplitTime"));
    m_cbSplitSize = addCombo(QStringLiteral("cbSplitSize"));
    m_cbSplitTime = addCombo(QStringLiteral("cbSplitTime"));
    for (QComboBox* combo : {m_cbSplitSize, m_cbSplitTime}) {
        combo->setEditable(true);
        // NoInsert keeps typed values out of the list; the typed text is still read through
        // currentText on OK.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // An editable combo passes typed keys to its line edit, so the filter sits on both to
        // catch every key press.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    splitGrid->addWidget(m_radioSplitSize, 0, 0);
    splitGrid->addWidget(m_cbSplitSize, 0, 1);
    splitGrid->addWidget(new QLabel(tr("MB"), m_chkEnableSplit), 0, 2);
    splitGrid->addWidget(m_radioSplitTime, 1, 0);
    splitGrid->addWidget(m_cbSplitTime, 1, 1);
    splitGrid->addWidget(new QLabel(tr("Minutes"), m_chkEnableSplit), 1, 2);
    splitGrid->setColumnStretch(3, 1);
    bodyLayout->addWidget(m_chkEnableSplit);
    layout->addWidget(body, 1);

    QWidget* footer = SkinnedDialog::makeFooter(this);
    const QSize buttonSize(100, 30);
    m_btnDefault = SkinnedDialog::makeFooterButton(footer, tr("Default"), QStringLiteral("btnDefault"), buttonSize);
    m_btnOK = SkinnedDialog::makeFooterButton(footer, tr("OK"), QStringLiteral("btnOK"), buttonSize);
    m_btnOK->setDefault(true);
    m_btnCancel = SkinnedDialog::makeFooterButton(footer, tr("Cancel"), QStringLiteral("btnCancel"), buttonSize);
    // The footer's layout is used as a horizontal row: Default on the left, then a stretch pushing
    // OK and Cancel to the right.
    auto* footerRow = static_cast<QHBoxLayout*>(footer->layout());
    footerRow->addWidget(m_btnDefault);
    footerRow->addStretch();
    footerRow->addWidget(m_btnOK);
    footerRow->addWidget(m_btnCancel);
    layout->addWidget(footer);

    resize(560, 570);
}

void AdvancedDialog::setProfile(const VideoProfileFormatUserConfig& profile)
{
    // Replaces the edited record and refills every field from it.
    m_profile = profile;
    loadFields();
}

void AdvancedDialog::setSource(QSize size, double frameRate)
{
    m_sourceSize = size;
    m_sourceFrameRate = frameRate;
    // The popup menu gets the same source, so both show rates for the same file; loadFields then
    // works out the Auto bit rate again.
    m_profileMenu->setSource(size, frameRate);
    loadFields();
}

void AdvancedDialog::profileChange(const VideoProfileFormatUserConfig& profile)
{
    m_profile = profile;
    qDebug("id = %s, title = %s", qPrintable(profile.id()), qPrintable(profile.name()));
    loadFields();
}

void AdvancedDialog::loadFields()
{
    using namespace ProfileValueText;
    m_profileEdit->setText(m_profile.name());

    QStringList resolutions = m_profile.resolutionChoices();
    // Keep Original is always offered, placed at the top when the profile's list lacks it.
    if (!resolutions.contains(QLatin1String(KeepOriginalResolution)))
        resolutions.prepend(QLatin1String(KeepOriginalResolution));
    const QSize size = m_profile.resolution();
    // A stored 0 x 0 keeps the source's size, which the list calls "Keep Original".
    const QString shownResolution =
        size.isNull() ? QString::fromLatin1(KeepOriginalResolution) : resolutionText(size);

    {
        // Signals are blocked while the three combos are refilled, so the bit rate, HDR and rate
        // mode slots do not run against half-filled lists; each is run once, explicitly, further
        // down.
        const QSignalBlocker quietEncoder(m_videoEncoder);
        const QSignalBlocker quietResolution(m_videoResolution);
        const QSignalBlocker quietRate(m_videoFrameRate);
        fillEncoders(m_videoEncoder, m_profile.videoEncoderChoices(), m_profile.videoEncoder());
        fillAndSelect(m_videoResolution, resolutions, shownResolution);
        fillAndSelect(m_videoFrameRate, m_profile.frameRateChoices(), frameRateText(m_profile.frameRate()),
                      frameRateValue);
    }
    // Audio profiles have no picture to set.
    m_videoGroup->setEnabled(!m_profile.videoEncoderChoices().isEmpty());
    // Emptying the bit rate list makes showVideoBitrateChoices take both the Auto choice and the
    // picked rate from the profile rather than from the previous selection.
    m_videoBitrate->clear();
    showVideoBitrateChoices();
    {
        const QSignalBlocker quiet(m_audioEncoder);
        fillEncoders(m_audioEncoder, m_profile.audioEncoderChoices(), m_profile.audioEncoder());
    }
    // leadingWord is the normaliser that lets a differently spelled choice match the stored value;
    // onBtnOKClicked stores through the same function.
    fillAndSelect(m_audioSampleRate, m_profile.sampleRateChoices(), sampleRateText(m_profile.sampleRate()),
                  leadingWord);
    fillAndSelect(m_audioChannel, m_profile.channelChoices(), channelText(m_profile.channels()), leadingWord);
    showAudioBitrateChoices();
    m_chkCopyStreams->setChecked(m_profile.copyStreams());
    // The wanted state comes from the profile before showKeepHdrChoice decides whether the box can
    // show it.
    m_keepHdrWanted = m_profile.keepHdr();
    showKeepHdrChoice();
    {
        const QSignalBlocker quiet(m_rateMode);
        // A stored mode with no item gives findData -1, which leaves the rate mode combo without a
        // selection.
        m_rateMode->setCurrentIndex(m_rateMode->findData(int(m_profile.rateMode())));
    }
    m_quality->setValue(m_profile.quality());
    // Stored KB become MB: 25000 becomes 25.0.
    m_targetSize->setValue(m_profile.targetKB() / 1000.0);
    m_speed->setValue(m_profile.speed());
    // This runs only after the rate mode, quality and encoder are all set, since it reads all
    // three.
    showRateMode();

    const VideoUserConfig* config = VideoUserConfig::instance();
    // Mode 1 means split by size and 2 split by time. Any other value turns splitting off but
    // still checks the size radio, which leaves one radio checked if the user later turns
    // splitting on.
    m_chkEnableSplit->setChecked(true);
    switch (config->splitMode()) {
    case 1:
        m_radioSplitSize->setChecked(true);
        break;
    case 2:
        m_radioSplitTime->setChecked(true);
        break;
    default:
        m_chkEnableSplit->setChecked(false);
        m_radioSplitSize->setChecked(true);
        break;
    }
    // No normaliser is passed, so a stored value missing from the list, say 900, selects the first
    // choice, 200.
    fillAndSelect(m_cbSplitSize, SplitSizes, QString::number(config->splitSize()));
    fillAndSelect(m_cbSplitTime, SplitTimes, QString::number(config->splitTime()));
}

void AdvancedDialog::showAudioBitrateChoices()
{
    using namespace ProfileValueText;
    // A lossless encoder gets one disabled "Lossless" item; onBtnOKClicked checks isEnabled to
    // skip writing the audio bit rate.
    if (isLosslessAudioEncoder(storedEncoder(m_audioEncoder))) {
        m_audioBitrate->clear();
        m_audioBitrate->addItem(tr("Lossless"));
        m_audioBitrate->setEnabled(false);
        return;
    }
    m_audioBitrate->setEnabled(true);
    // The list is refilled from the profile's stored rate each time, so a rate picked before
    // switching encoders is not carried over.
    fillAndSelect(m_audioBitrate, m_profile.audioBitrateChoices(), bitrateText(m_profile.audioBitrate()),
                  bitrateValue);
}

void AdvancedDialog::showVideoBitrateChoices()
{
    using namespace ProfileValueText;
    // What the user picked stays picked while the other fields change.
    const bool wasAuto = m_videoBitrate->count() > 0 ? m_videoBitrate->currentData().toBool()
                                                     : hasAutomaticVideoBitrate(m_profile);
    // A fixed rate the user picked is kept by its text; otherwise the profile's stored rate is
    // used.
    const QString picked = m_videoBitrate->count() > 0 && !wasAuto ? m_videoBitrate->currentText()
                                                                   : bitrateText(m_profile.videoBitrate());
    const QSignalBlocker quiet(m_videoBitrate);
    fillAndSelect(m_videoBitrate, m_profile.videoBitrateChoices(), picked, bitrateValue);
    // Auto is added only when the output keeps the source size and an encoder is set. Example:
    // with Auto picked, switching to a fixed resolution refills from the profile's rate with no
    // Auto item. Switching back then finds a fixed rate current, so Auto reappears unselected.
    const bool keepsSize = m_videoResolution->currentText() == QLatin1String(KeepOriginalResolution);
    if (!keepsSize || storedEncoder(m_videoEncoder).trimmed().isEmpty())
        return;
    // The rate is worked out from the encoder, the chosen frame rate, and the source's size and
    // frame rate given to setSource.
    const int rate =
        automaticVideoBitrate(storedEncoder(m_videoEncoder), frameRateValue(m_videoFrameRate->currentText()),
                              m_sourceSize, m_sourceFrameRate);
    // Its data, true, marks the item as Auto for the next refill and for onBtnOKClicked, which
    // then clears the stored rate instead of writing one.
    m_videoBitrate->insertItem(0, videoBitrateShown(rate, true), true);
    if (wasAuto)
        m_videoBitrate->setCurrentIndex(0);
}

void AdvancedDialog::showKeepHdrChoice()
{
    // HDR can be kept only by an encoder that carries it, and only at the source's own size.
    const bool possible =
        encoderCarriesHdr(storedEncoder(m_videoEncoder)) &&
        m_videoResolution->currentText() == QLatin1String(ProfileValueText::KeepOriginalResolution);
    m_chkKeepHdr->setEnabled(possible);
    // A disabled box shows unchecked, but m_keepHdrWanted keeps the choice, so going back to a
    // capable encoder with Keep Original restores it.
    m_chkKeepHdr->setChecked(possible && m_keepHdrWanted);
}

void AdvancedDialog::showRateMode()
{
    const bool hasScale = encoderHasQualityScale(storedEncoder(m_videoEncoder));
    // Only a standard item model lets a single item be disabled; the Quality item is greyed out
    // for encoders without a quality scale.
    if (auto* model = qobject_cast<QStandardItemModel*>(m_rateMode->model()))
        model->item(m_rateMode->findData(int(RateMode::Quality)))->setEnabled(hasScale);
    // A Quality choice the encoder cannot use falls back to Bitrate; this setCurrentIndex
    // re-enters showRateMode through the currentIndexChanged connection.
    if (!hasScale && m_rateMode->currentData().toInt() == int(RateMode::Quality))
        m_rateMode->setCurrentIndex(m_rateMode->findData(int(RateMode::Bitrate)));
    const auto mode = static_cast<RateMode>(m_rateMode->currentData().toInt());
    // Only bit rate mode uses the bit rate list; the other modes show their own field in grid
    // column 3.
    m_videoBitrate->setEnabled(mode == RateMode::Bitrate);
    m_quality->setVisible(mode == RateMode::Quality);
    m_qualityNumber->setVisible(mode == RateMode::Quality);
    m_targetSize->setVisible(mode == RateMode::TargetSize);
    m_rateValueCaption->setText(mode == RateMode::Quality      ? tr("Quality:")
                                : mode == RateMode::TargetSize ? tr("Size:")
                                                               : QString());
    showQualityNumber();
}

void AdvancedDialog::showQualityNumber()
{
    const QString encoder = storedEncoder(m_videoEncoder);
    // A negative number means the encoder has no scale of its own to show, and the label is
    // emptied; otherwise the label shows the scale's name, then the number.
    const int number = encoderQualityNumber(encoder, m_quality->value());
    m_qualityNumber->setText(
        number >= 0 ? QStringLiteral("%1 %2").arg(encoderQualityName(encoder)).arg(number) : QString());
}

void AdvancedDialog::onBtnDefaultClicked()
{
    // Discards the form's edits by reloading every field from m_profile and the split config.
    loadFields();
}

void AdvancedDialog::onBtnOKClicked()
{
    using namespace ProfileValueText;
    // An empty record has no entry to write to; the split settings still count.
    if (m_profile.isValid()) {
        // The encoders, resolution, frame rate, sample rate and channels are written every time;
        // the settings from copy streams onward are written only when they differ from the record.
        m_profile.setVideoEncoder(storedEncoder(m_videoEncoder));
        m_profile.setResolution(resolutionValue(m_videoResolution->currentText()));
        m_profile.setFrameRate(frameRateValue(m_videoFrameRate->currentText()));
        // The Auto item clears the stored rate rather than storing the automatic number it shows.
        if (m_videoBitrate->currentData().toBool())
            m_profile.clearVideoBitrate();
        else
            m_profile.setVideoBitrate(bitrateValue(m_videoBitrate->currentText()));
        m_profile.setAudioEncoder(storedEncoder(m_audioEncoder));
        m_profile.setSampleRate(leadingWord(m_audioSampleRate->currentText()));
        m_profile.setChannels(leadingWord(m_audioChannel->currentText()));
        // A lossless encoder keeps whatever bit rate was stored: it is not used.
        if (m_audioBitrate->isEnabled())
            m_profile.setAudioBitrate(bitrateValue(m_audioBitrate->currentText()));
        if (m_chkCopyStreams->isChecked() != m_profile.copyStreams())
            m_profile.setCopyStreams(m_chkCopyStreams->isChecked());
        if (m_keepHdrWanted != m_profile.keepHdr())
            m_profile.setKeepHdr(m_keepHdrWanted);
        const auto mode = static_cast<RateMode>(m_rateMode->currentData().toInt());
        if (mode != m_profile.rateMode())
            m_profile.setRateMode(mode);
        if (m_quality->value() != m_profile.quality())
            m_profile.setQuality(m_quality->value());
        // MB go back to KB, rounded: 25.0 becomes 25000, and 0.1 becomes 100.
        const int targetKB = int(std::lround(m_targetSize->value() * 1000));
        if (targetKB != m_profile.targetKB())
            m_profile.setTargetKB(targetKB);
        if (m_speed->value() != m_profile.speed())
            m_profile.setSpeed(m_speed->value());
    }

    // Split mode is 0 for off, 1 for size and 2 for time, the same values loadFields reads; an
    // unchecked group writes 0 whichever radio is set.
    int mode = 0;
    if (m_chkEnableSplit->isChecked()) {
        if (m_radioSplitSize->isChecked())
            mode = 1;
        else if (m_radioSplitTime->isChecked())
            mode = 2;
    }
    VideoUserConfig* config = VideoUserConfig::instance();
    config->setSplitMode(mode);
    // Sizes and times are written even when splitting is off, so they stay stored for later.
    config->setSplitSize(splitValue(m_cbSplitSize->currentText()));
    config->setSplitTime(splitValue(m_cbSplitTime->currentText()));
    // The dialog closes as accepted; the edited record can then be read through profile().
    accept();
}

void AdvancedDialog::popupProfileMenu()
{
    // The Customize entry of this popup is re-emitted as customizeRequested.
    PopupPlacement::showBeside(m_profileMenu, m_profileEdit);
}

void AdvancedDialog::showEvent(QShowEvent* event)
{
    // Each showing reloads from m_profile and the split config, so edits dropped by Cancel do not
    // reappear.
    loadFields();
    QDialog::showEvent(event);
}

bool AdvancedDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are filtered; every other event goes on to the base class.
    if (event->type() == QEvent::KeyPress) {
        const bool splitField = watched == m_cbSplitSize || watched == m_cbSplitTime
                                || watched == m_cbSplitSize->lineEdit() || watched == m_cbSplitTime->lineEdit();
        // Returning true consumes the key, so keys that isSplitKey rejects never reach the split
        // fields.
        if (splitField && !isSplitKey(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
