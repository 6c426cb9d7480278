/*
 * Builds the frameless settings dialog and connects it to VideoUserConfig. The constructor lays
 * out a heading band, a General tab, a Processing tab and a footer. fill() then loads every
 * control from the configuration, and the footer buttons write the controls back. Values reach the
 * configuration only through applyBothTabs, which stores Processing first and then General. Reset
 * Default changes only the controls, so nothing is stored until Apply or OK. A low-priority thread
 * checks the graphics hardware, and showGpuSupport sets the three badges and the note from
 * GpuProbe's result.
 */
#include "config/settingsdialog.h"

#include "config/videouserconfig.h"
#include "engine/gpuprobe.h"
#include "util/messagebox.h"
#include "util/openfolder.h"
#include "window/browselineedit.h"
#include "window/skinpicture.h"
#include "window/textfit.h"
#include "window/widgetenhancer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The style sheet for the whole dialog. Several selectors name widgets by the object names set
// below (SettingsDialog, btnWinClose, label_25, tabGeneral, tabProcessing), so renaming one of
// those widgets loses its styling.
const char* const kSkin =
    "QDialog#SettingsDialog{border-image:url(:/images/dialogs/bkgnd_settings.png);}"
    "QWidget{font-family:Arial;}"
    "QPushButton{color:#1d3d66;min-height:21px;padding:0 10px;"
    " border-image:url(:/images/common/bigbutton_normal.png) 4;border-width:4px;}"
    "QPushButton:hover{border-image:url(:/images/common/bigbutton_hover.png) 4;}"
    "QPushButton:pressed{border-image:url(:/images/common/bigbutton_pressed.png) 4;}"
    "QPushButton:disabled{color:#8a96a6;border-image:url(:/images/common/bigbutton_disabled.png) 4;}"
    "QPushButton#btnWinClose{min-width:30px;min-height:21px;padding:0;border-width:0;"
    " border-image:url(:/images/common/sys_quit_normal.png);}"
    "QPushButton#btnWinClose:hover{border-image:url(:/images/common/sys_quit_hover.png);}"
    "QPushButton#btnWinClose:pressed{border-image:url(:/images/common/sys_quit_pressed.png);}"
    "QLabel#label_25{color:#e9f3ff;font-weight:bold;}"
    "QTabWidget::pane{border:1px solid #A4C6E6;background:white;}"
    "QTabWidget::tab-bar{left:30px;}"
    "QTabBar::tab{min-width:80px;height:27px;padding:0 10px;color:#1d3b5a;"
    " border-image:url(:/images/dialogs/dlg_edit_tab_normal.png);}"
    "QTabBar::tab:hover{border-image:url(:/images/dialogs/dlg_edit_tab_hover.png);}"
    "QTabBar::tab:selected{border-image:url(:/images/dialogs/dlg_edit_tab_selected.png);}"
    "QWidget#tabGeneral,QWidget#tabProcessing{background:white;}"
    "QGroupBox{color:#1d3b5a;}"
    "QRadioButton::indicator{width:12px;height:12px;}"
    "QRadioButton::indicator:unchecked{image:url(:/images/yuandian.png);}"
    "QRadioButton::indicator:checked{image:url(:/images/lanseyuandian.png);}"
    "QComboBox{background:transparent;border:1px solid grey;border-radius:4px;color:black;"
    " padding:1px 4px;min-height:19px;selection-background-color:#d8d8d8;selection-color:black;}"
    "QComboBox::drop-down{border:none;width:18px;}"
    "QComboBox::down-arrow{image:url(:/images/common/drop_arrow_normal.png);}"
    "QComboBox::down-arrow:on{image:url(:/images/common/drop_arrow_on.png);}"
    "QComboBox QAbstractItemView{background:white;color:black;selection-background-color:#d8d8d8;"
    " selection-color:black;}"
    "QLineEdit{border:1px solid #A4C6E6;padding:1px 3px;min-height:19px;background:white;}";

// These helpers set an object name on each widget, because the style sheet and findChild find
// widgets by that name.
QPushButton* makeButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

BrowseLineEdit* makeFolderField(const QString& objectName, QWidget* parent)
{
    auto* field = new BrowseLineEdit(parent);
    field->setObjectName(objectName);
    return field;
}

QLabel* makeLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

// minimum reserves room that fits this badge's own picture; the three badges pass different sizes.
QLabel* makeBadge(const QString& image, const QString& objectName, QSize minimum, QWidget* parent)
{
    auto* badge = new QLabel(parent);
    badge->setObjectName(objectName);
    badge->setMinimumSize(minimum);
    badge->setPixmap(SkinPicture::load(image));
    badge->setAlignment(Qt::AlignCenter);
    // Greyed until the hardware check says otherwise.
    badge->setEnabled(false);
    return badge;
}

// Languages offered for the sound track, as ISO 639-1 codes.
QStringList soundLanguageCodes()
{
    // fill() puts an "Interface language" entry, with empty data, before these codes, so index 0
    // of the sound combo never holds one of them.
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es"),
            QStringLiteral("it"), QStringLiteral("pt"), QStringLiteral("nl"), QStringLiteral("sv"),
            QStringLiteral("da"), QStringLiteral("no"), QStringLiteral("fi"), QStringLiteral("pl"),
            QStringLiteral("cs"), QStringLiteral("hu"), QStringLiteral("el"), QStringLiteral("ru"),
            QStringLiteral("uk"), QStringLiteral("tr"), QStringLiteral("ar"), QStringLiteral("he"),
            QStringLiteral("hi"), QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("zh")};
}

// Tight group margins keep the General tab's three groups and the language
// within the dialog's drawn size at the usual font sizes.
void compact(QLayout* layout)
{
    // The same margins (8, 4, 8, 6) and 4 px spacing go to all three General groups.
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(4);
}

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SettingsDialog"));
    // Without a frame there is no title-bar close button, so btnWinClose in the heading band plays
    // that part.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(tr("Settings"));
    WidgetEnhancer::attach(this, true, false);
    setStyleSheet(QString::fromLatin1(kSkin));

    m_label25 = makeLabel(tr("Settings"), QStringLiteral("label_25"), this);
    // The button has no text; the style sheet draws its picture, and its fixed 30 x 21 size
    // matches the size the sheet gives it.
    m_btnWinClose = makeButton(QString(), QStringLiteral("btnWinClose"), this);
    m_btnWinClose->setFocusPolicy(Qt::NoFocus);
    m_btnWinClose->setToolTip(tr("Close"));
    m_btnWinClose->setFixedSize(30, 21);

    auto* band = new QHBoxLayout;
    band->setContentsMargins(10, 3, 4, 0);
    band->addWidget(m_label25, 1, Qt::AlignVCenter);
    band->addWidget(m_btnWinClose, 0, Qt::AlignTop);

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_tabWidget->addTab(buildGeneralTab(), tr("General"));
    m_tabWidget->addTab(buildProcessingTab(), tr("Processing"));
    // The Processing tab opens in front; index 0 is General and index 1 is Processing.
    m_tabWidget->setCurrentIndex(1);

    // The skin's heading band is 32 px high and its footer band 48 px.
    auto* layout = new QVBoxLayout(this);
    // The zero top and bottom margins let the 32 px heading and the 48 px footer sit exactly on
    // the bands the skin draws.
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    auto* heading = new QWidget(this);
    heading->setFixedHeight(32);
    heading->setLayout(band);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addWidget(m_tabWidget, 1);
    layout->addWidget(buildFooter());

    // fill() and connectButtons() must run after the build calls above, because they use the
    // member pointers those calls set. TextFit::fitDialog then gets the dialog with every control
    // already holding its text, with 500 x 441 as the size given.
    fill();
    connectButtons();
    TextFit::fitDialog(this, {500, 441});
    // Called last, so the badges and the note it sets already exist.
    startGpuProbe();
}

SettingsDialog::~SettingsDialog() = default;

QWidget* SettingsDialog::buildGeneralTab()
{
    // Made without a parent; addTab in the constructor gives ownership to the tab widget.
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabGeneral"));
    // A plain QWidget paints no style-sheet background without this attribute, so the white
    // background set in the sheet needs it.
    tab->setAttribute(Qt::WA_StyledBackground);

    auto* grpOutput = new QGroupBox(tr("Output"), tab);
    grpOutput->setObjectName(QStringLiteral("grpOutput"));
    m_editOutputFolder = makeFolderField(QStringLiteral("editOutputFolder"), grpOutput);
    m_btnBrowserOutputFolder =
        makeButton(tr("Browse..."), QStringLiteral("btnBrowserOutputFolder"), grpOutput);
    m_btnOpenOutputFolder = makeButton(tr("Open"), QStringLiteral("btnOpenOutputFolder"), grpOutput);
    auto* outputGrid = new QGridLayout(grpOutput);
    outputGrid->addWidget(makeLabel(tr("Output Folder:"), QStringLiteral("label_10"), grpOutput), 0, 0);
    outputGrid->addWidget(m_editOutputFolder, 1, 0);
    outputGrid->addWidget(m_btnBrowserOutputFolder, 1, 1);
    outputGrid->addWidget(m_btnOpenOutputFolder, 1, 2);
    // Column 0 takes the spare width, so the field grows while the buttons keep their own size.
    outputGrid->setColumnStretch(0, 1);
    compact(outputGrid);

    auto* grpSnapshot = new QGroupBox(tr("Snapshot"), tab);
    grpSnapshot->setObjectName(QStringLiteral("grpSnapshot"));
    m_editSnapshotFolder = makeFolderField(QStringLiteral("editSnapshotFolder"), grpSnapshot);
    m_cbSnapshotFormat = new QComboBox(grpSnapshot);
    m_cbSnapshotFormat->setObjectName(QStringLiteral("cbSnapshotFormat"));
    m_cbSnapshotFormat->setMinimumWidth(80);
    m_btnBrowseSnapshotFolder =
        makeButton(tr("Browse..."), QStringLiteral("btnBrowseSnapshotFolder"), grpSnapshot);
    m_btnOpenSnapshotFolder = makeButton(tr("Open"), QStringLiteral("btnOpenSnapshotFolder"), grpSnapshot);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(makeLabel(tr("Default Format"), QStringLiteral("label_2"), grpSnapshot));
    formatRow->addWidget(m_cbSnapshotFormat);
    formatRow->addStretch(1);
    auto* snapshotGrid = new QGridLayout(grpSnapshot);
    snapshotGrid->addWidget(makeLabel(tr("Snapshot Folder:"), QStringLiteral("label_3"), grpSnapshot), 0, 0);
    snapshotGrid->addWidget(m_editSnapshotFolder, 1, 0);
    snapshotGrid->addWidget(m_btnBrowseSnapshotFolder, 1, 1);
    snapshotGrid->addWidget(m_btnOpenSnapshotFolder, 1, 2);
    // The format row spans all three columns below the folder row.
    snapshotGrid->addLayout(formatRow, 2, 0, 1, 3);
    snapshotGrid->setColumnStretch(0, 1);
    compact(snapshotGrid);

    auto* grpTempDirectory = new QGroupBox(tr("Temp Directory"), tab);
    grpTempDirectory->setObjectName(QStringLiteral("grpTempDirectory"));
    m_editTempDirectory = makeFolderField(QStringLiteral("editTempDirectory"), grpTempDirectory);
    m_btnBrowseTempDirectory =
        makeButton(tr("Browse..."), QStringLiteral("btnBrowseTempDirectory"), grpTempDirectory);
    auto* tempRow = new QHBoxLayout(grpTempDirectory);
    tempRow->addWidget(m_editTempDirectory, 1);
    tempRow->addWidget(m_btnBrowseTempDirectory);
    compact(tempRow);

    m_cbLanguage = new QComboBox(tab);
    m_cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    m_cbLanguage->setMinimumWidth(150);
    m_cbLanguage->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(makeLabel(tr("Language"), QStringLiteral("label"), tab));
    languageRow->addWidget(m_cbLanguage);
    languageRow->addSpacing(12);
    m_cbSoundLanguage = new QComboBox(tab);
    m_cbSoundLanguage->setObjectName(QStringLiteral("cbSoundLanguage"));
    m_cbSoundLanguage->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbSoundLanguage->setToolTip(
        tr("The sound track kept where the output has room for one (a device profile, a sound file)"));
    languageRow->addWidget(
        makeLabel(tr("Preferred sound language"), QStringLiteral("labelSoundLanguage"), tab));
    languageRow->addWidget(m_cbSoundLanguage);
    languageRow->addStretch(1);
    m_chkKeepLocation = new QCheckBox(tr("Keep location data in converted files"), tab);
    m_chkKeepLocation->setObjectName(QStringLiteral("chkKeepLocation"));
    m_chkKeepLocation->setToolTip(tr("The GPS position and the phone's identifiers a camera records"));

    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    column->addWidget(grpOutput);
    column->addWidget(grpSnapshot);
    column->addWidget(grpTempDirectory);
    column->addLayout(languageRow);
    column->addWidget(m_chkKeepLocation);
    column->addStretch(1);
    return tab;
}

QWidget* SettingsDialog::buildProcessingTab()
{
    // Made without a parent, like the General tab, and given the same styled-background attribute
    // for the white sheet background.
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabProcessing"));
    tab->setAttribute(Qt::WA_StyledBackground);

    auto* groupCpu = new QGroupBox(tr("CPU Core"), tab);
    groupCpu->setObjectName(QStringLiteral("groupBox_8"));
    m_cbCpuCoreNumber = new QComboBox(groupCpu);
    m_cbCpuCoreNumber->setObjectName(QStringLiteral("cbCpuCoreNumber"));
    m_cbCpuCoreNumber->setMinimumWidth(70);
    auto* cpuRow = new QHBoxLayout(groupCpu);
    cpuRow->addWidget(makeLabel(tr("Customize CPU core number:"), QStringLiteral("label_12"), groupCpu));
    cpuRow->addWidget(m_cbCpuCoreNumber);
    cpuRow->addStretch(1);

    auto* groupGpu = new QGroupBox(tr("GPU"), tab);
    groupGpu->setObjectName(QStringLiteral("groupBox_7"));
    m_chkUseGPU = new QCheckBox(tr("Use GPU encoding"), groupGpu);
    m_chkUseGPU->setObjectName(QStringLiteral("chkUseGPU"));
    m_label7 =
        makeBadge(QStringLiteral(":/images/724174838.png"), QStringLiteral("label_7"), {42, 45}, groupGpu);
    m_label8 =
        makeBadge(QStringLiteral(":/images/724174907.png"), QStringLiteral("label_8"), {42, 39}, groupGpu);
    m_label9 =
        makeBadge(QStringLiteral(":/images/724174925.png"), QStringLiteral("label_9"), {62, 31}, groupGpu);
    // Shown until showGpuSupport replaces the text; it is kept in no member, so that function
    // finds it by this object name.
    auto* note = makeLabel(tr("Checking the graphics hardware..."), QStringLiteral("lbGpuNote"), groupGpu);
    note->setWordWrap(true);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(12);
    badges->addWidget(m_label7);
    badges->addWidget(m_label8);
    badges->addWidget(m_label9);
    badges->addStretch(1);
    auto* gpuColumn = new QVBoxLayout(groupGpu);
    gpuColumn->addWidget(m_chkUseGPU);
    gpuColumn->addLayout(badges);
    gpuColumn->addWidget(note);

    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    column->addWidget(groupCpu);
    column->addWidget(groupGpu);
    column->addStretch(1);
    return tab;
}

QWidget* SettingsDialog::buildFooter()
{
    auto* footer = new QWidget(this);
    footer->setFixedHeight(48);
    m_btnCancel = makeButton(tr("Cancel"), QStringLiteral("btnCancel"), footer);
    m_btnResetDefault = makeButton(tr("Reset Default"), QStringLiteral("btnResetDefault"), footer);
    m_btnApply = makeButton(tr("Apply"), QStringLiteral("btnApply"), footer);
    m_btnOK = makeButton(tr("OK"), QStringLiteral("btnOK"), footer);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(8);
    row->addWidget(m_btnResetDefault);
    row->addStretch(1);
    // Reset Default stands alone on the left, and OK, Cancel and Apply sit in that order on the
    // right after the stretch.
    for (QPushButton* button : {m_btnOK, m_btnCancel, m_btnApply}) {
        button->setMinimumSize(90, 25);
        row->addWidget(button);
    }
    m_btnResetDefault->setMinimumSize(90, 25);
    // As the default button, OK is the one that Enter presses.
    m_btnOK->setDefault(true);
    return footer;
}

// Always offers the default language, putting it first when the available list lacks it. A code
// that QLocale resolves to the C locale, which means it knows no such language, is dropped. Each
// item pairs the text "native language (native territory)" with its code, which fill() stores as
// item data.
QList<QPair<QString, QString>> SettingsDialog::languageItems(const QStringList& codes)
{
    QStringList offered = codes;
    const QString english = VideoUserConfig::defaultLanguage();
    if (!offered.contains(english))
        offered.prepend(english);
    QList<QPair<QString, QString>> items;
    for (const QString& code : offered) {
        const QLocale locale(code);
        if (locale == QLocale::c())
            continue;
        items.append(
            {QStringLiteral("%1 (%2)").arg(locale.nativeLanguageName(), locale.nativeTerritoryName()), code});
    }
    return items;
}

// When no item holds the data, the current selection is left as it is, so an unknown stored value
// does not clear the combo.
void SettingsDialog::selectByData(QComboBox* combo, const QVariant& data)
{
    const int index = combo->findData(data);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void SettingsDialog::fill()
{
    VideoUserConfig* config = VideoUserConfig::instance();
    for (const auto& [text, code] : languageItems(VideoUserConfig::availableLanguages()))
        m_cbLanguage->addItem(text, code);
    const QString language = config->language();
    // A stored language that is no longer offered shows as the default language.
    selectByData(m_cbLanguage,
                 m_cbLanguage->findData(language) >= 0 ? language : VideoUserConfig::defaultLanguage());

    // Empty: the interface language, whichever it is.
    m_cbSoundLanguage->addItem(tr("Interface language"), QString());
    for (const QString& code : soundLanguageCodes())
        m_cbSoundLanguage->addItem(QLocale::languageToString(QLocale::codeToLanguage(code)), code);
    const QString soundLanguage = config->preferredSoundLanguage();
    // A sound language equal to the interface language shows as the "Interface language" entry,
    // and Apply then stores that entry's empty data in place of the code. A code that is not in
    // the list leaves the first entry, which is the interface language, selected.
    selectByData(m_cbSoundLanguage, soundLanguage == config->language() ? QString() : soundLanguage);
    m_chkKeepLocation->setChecked(config->keepLocationData());

    m_editOutputFolder->setText(config->convertOutputDirectory());
    m_editSnapshotFolder->setText(config->snapshotDirectory());
    m_editTempDirectory->setText(config->tempFolder());

    m_cbSnapshotFormat->clear();
    m_cbSnapshotFormat->addItems(VideoUserConfig::snapshotFormats());
    m_cbSnapshotFormat->setCurrentIndex(m_cbSnapshotFormat->findText(config->snapshotFormat()));

    // Each item shows its count as text and holds the count as data, which applyProcessingTab
    // reads back.
    const QList<int> cores = VideoUserConfig::cpuCoreChoices();
    for (int count : cores)
        m_cbCpuCoreNumber->addItem(QStringLiteral("%1").arg(count), count);
    // A count stored on a bigger machine shows as all of this one's cores.
    int stored = config->cpuCoreNumber();
    // cores.last() is taken as this machine's largest choice. A stored count above it shows as
    // that choice, and any other count not offered shows the default.
    if (!cores.contains(stored))
        stored = stored > cores.last() ? cores.last() : VideoUserConfig::defaultCpuCoreNumber();
    selectByData(m_cbCpuCoreNumber, stored);

    m_chkUseGPU->setChecked(config->useGpu());
}

void SettingsDialog::connectButtons()
{
    // The close button rejects the dialog like Cancel, so nothing is stored.
    connect(m_btnWinClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnBrowserOutputFolder, &QPushButton::clicked, this,
            &SettingsDialog::onBtnBrowseOutputFolderClicked);
    connect(m_btnBrowseSnapshotFolder, &QPushButton::clicked, this,
            &SettingsDialog::onBtnBrowseSnapshotFolderClicked);
    connect(m_btnBrowseTempDirectory, &QPushButton::clicked, this,
            &SettingsDialog::onBtnBrowseTempFolderClicked);
    connect(m_btnOpenOutputFolder, &QPushButton::clicked, this,
            &SettingsDialog::onBtnOpenOutputFolderClicked);
    connect(m_btnOpenSnapshotFolder, &QPushButton::clicked, this,
            &SettingsDialog::onBtnOpenSnapshotFolderClicked);
    connect(m_btnApply, &QPushButton::clicked, this, &SettingsDialog::onBtnApplyClicked);
    connect(m_btnResetDefault, &QPushButton::clicked, this, &SettingsDialog::onBtnResetDefaultClicked);
    connect(m_btnOK, &QPushButton::clicked, this, &SettingsDialog::onBtnOKClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &SettingsDialog::onBtnCancelClicked);
}

// Opens the picker at start, which the callers pass as the stored folder rather than the field's
// current text. A cancelled picker returns an empty string and leaves the field as it was; a
// chosen folder is written with the platform's separators.
void SettingsDialog::browseInto(BrowseLineEdit* field, const QString& start)
{
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, tr("Browse Folder"), start, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        field->setText(QDir::toNativeSeparators(folder));
}

void SettingsDialog::onBtnBrowseOutputFolderClicked()
{
    browseInto(m_editOutputFolder, VideoUserConfig::instance()->convertOutputDirectory());
}

void SettingsDialog::onBtnBrowseSnapshotFolderClicked()
{
    browseInto(m_editSnapshotFolder, VideoUserConfig::instance()->snapshotDirectory());
}

void SettingsDialog::onBtnBrowseTempFolderClicked()
{
    browseInto(m_editTempDirectory, VideoUserConfig::instance()->tempFolder());
}

void SettingsDialog::onBtnOpenOutputFolderClicked()
{
    const QString folder = VideoUserConfig::instance()->convertOutputDirectory();
    // The stored folder is opened, not the field's text that has not been applied yet;
    // ensureFolder is called on it first.
    VideoUserConfig::ensureFolder(folder);
    openFolder(folder);
}

void SettingsDialog::onBtnOpenSnapshotFolderClicked()
{
    const QString folder = VideoUserConfig::instance()->snapshotDirectory();
    VideoUserConfig::ensureFolder(folder);
    openFolder(folder);
}

// Checks all three folder fields before it stores anything, so a refused folder leaves every
// General setting as it was. It returns false at the first failure, after showing that folder's
// message and selecting its field. When all three pass, it stores the folders, the snapshot
// format, both languages and the location choice, and asks for a restart only when the interface
// language changed.
bool SettingsDialog::applyGeneralTab()
{
    const struct
    {
        BrowseLineEdit* field;
        QString missing;
    } folders[] = {{m_editOutputFolder, tr("Convert Output Directory not exist.")},
                   {m_editSnapshotFolder, tr("Snapshot Directory not exist.")},
                   {m_editTempDirectory, tr("Temp Directory not exist.")}};
    for (const auto& folder : folders) {
        // The desktop's standard folders are made when first written.
        if (!QDir(folder.field->text()).exists() &&
            !VideoUserConfig::isStandardFolder(folder.field->text())) {
            qDebug("settings folder missing = [%s] in [%s]", qPrintable(folder.field->text()),
                   qPrintable(folder.field->objectName()));
            MessageBox::critical(tr("Error"), folder.missing);
            // The field in question is shown, whichever tab was in front.
            m_tabWidget->setCurrentWidget(m_tabWidget->widget(0));
            folder.field->setFocus();
            folder.field->selectAll();
            return false;
        }
    }

    VideoUserConfig* config = VideoUserConfig::instance();
    config->setConvertOutputDirectory(m_editOutputFolder->text());
    config->setSnapshotDirectory(m_editSnapshotFolder->text());
    config->setTempFolder(m_editTempDirectory->text());

    const QString language = m_cbLanguage->currentData().toString();
    // Read before setLanguage below, so the restart check compares against the old value.
    const QString previous = config->language();
    config->setSnapshotFormat(m_cbSnapshotFormat->currentText());
    config->setLanguage(language);
    config->setPreferredSoundLanguage(m_cbSoundLanguage->currentData().toString());
    config->setKeepLocationData(m_chkKeepLocation->isChecked());
    if (language != previous)
        MessageBox::information(QString(), tr("Please restart application to apply settings."));
    return true;
}

void SettingsDialog::applyProcessingTab()
{
    VideoUserConfig* config = VideoUserConfig::instance();
    // The count comes from the item data that fill() stored, not from the shown text.
    config->setCpuCoreNumber(m_cbCpuCoreNumber->currentData().toInt());
    config->setUseGpu(m_chkUseGPU->isChecked());
}

// Processing is stored first because it has no checks; it is saved even when a General folder is
// refused.
bool SettingsDialog::applyBothTabs()
{
    // Both tabs are stored, whichever is in front: a folder typed on General
    // must not be lost because the user looked at Processing last.
    applyProcessingTab();
    return applyGeneralTab();
}

void SettingsDialog::onBtnApplyClicked()
{
    // Apply keeps the dialog open; a refused folder has already shown its message and moved to its
    // field.
    applyBothTabs();
}

void SettingsDialog::onBtnOKClicked()
{
    applyBothTabs();
    accept();
}

void SettingsDialog::onBtnCancelClicked()
{
    reject();
}

// Only the controls change; the configuration keeps its values until Apply or OK. Sound index 0 is
// the "Interface language" entry.
void SettingsDialog::onBtnResetDefaultClicked()
{
    selectByData(m_cbLanguage, VideoUserConfig::defaultLanguage());
    m_cbSoundLanguage->setCurrentIndex(0);
    m_chkKeepLocation->setChecked(VideoUserConfig::defaultKeepLocationData());
    m_editOutputFolder->setText(VideoUserConfig::defaultConvertOutputDirectory());
    m_editSnapshotFolder->setText(VideoUserConfig::defaultSnapshotDirectory());
    m_editTempDirectory->setText(VideoUserConfig::defaultTempFolder());
    m_cbSnapshotFormat->setCurrentIndex(
        m_cbSnapshotFormat->findText(VideoUserConfig::defaultSnapshotFormat()));
    selectByData(m_cbCpuCoreNumber, VideoUserConfig::defaultCpuCoreNumber());
    m_chkUseGPU->setChecked(VideoUserConfig::defaultUseGpu());
}

// When the check has already finished, the badges are set at once and no thread is made. Otherwise
// a low-priority thread calls GpuProbe::cached() so the check runs there, and when the thread
// finishes the dialog reads the result again on its own thread.
void SettingsDialog::startGpuProbe()
{
    if (GpuProbe::isDone()) {
        showGpuSupport(GpuProbe::cached());
        return;
    }
    // The check encodes a few frames on each device; the dialog stays usable
    // meanwhile. The thread outlives the dialog when it closes first.
    QThread* probe = QThread::create([] { GpuProbe::cached(); }); // runs on the probe thread
    // QThread::create gives a thread with no parent, so only this connection deletes it, once it
    // has finished; closing the dialog does not touch it.
    connect(probe, &QThread::finished, probe, &QObject::deleteLater);
    // A program quitting meanwhile lets the check end first (a moment at most).
    connect(qApp, &QCoreApplication::aboutToQuit, probe, [probe] { probe->wait(); });
    // With this dialog as the context, the connection is dropped if the dialog is destroyed first,
    // so showGpuSupport never runs on a deleted dialog.
    connect(probe, &QThread::finished, this, [this] { showGpuSupport(GpuProbe::cached()); });
    probe->start(QThread::LowPriority);
}

// Enables each badge whose flag in support is set and gives every badge a tooltip that says
// whether it works. The note gets one of two texts, chosen by whether support.usable is empty.
void SettingsDialog::showGpuSupport(const GpuSupport& support)
{
    const struct
    {
        QLabel* badge;
        bool usable;
        QString name;
    } badges[] = {{m_label7, support.intel, tr("Intel graphics")},
                  {m_label8, support.amd, tr("AMD Radeon graphics")},
                  {m_label9, support.nvidia, tr("NVIDIA graphics (NVENC)")}};
    for (const auto& entry : badges) {
        entry.badge->setEnabled(entry.usable);
        entry.badge->setToolTip(entry.usable
                                    ? tr("%1: hardware encoding works on this computer").arg(entry.name)
                                    : tr("%1: not found usable on this computer").arg(entry.name));
    }
    // Found by the object name given in buildProcessingTab, since no member keeps the note.
    auto* note = findChild<QLabel*>(QStringLiteral("lbGpuNote"));
    note->setText(support.usable.isEmpty()
                      ? tr("No usable hardware encoder was found; conversions are encoded by the processor.")
                      : tr("Hardware shown in colour encodes H.264 and HEVC when GPU encoding is on."));
}
