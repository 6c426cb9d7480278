/*
 * Builds the burn settings dialog: a read-only source path, a drive list that ends in an image
 * entry, a speed list and a disc label. The caller sets the source with setBurnSource before
 * showing, and showEvent copies it into the field. Start either asks for an image file, when the
 * chosen entry carries the image marker as data, or takes the drive name. It then hides this
 * dialog, runs BurningProgressDlg modally and accepts whatever the burn's outcome. Refresh
 * rebuilds the drive list from the configured drives.
 */
#include "burn/burningdialog.h"

#include "burn/burningprogressdlg.h"
#include "burn/burnskin.h"
#include "config/videouserconfig.h"
#include "util/messagebox.h"
#include "window/skinneddialog.h"
#include "window/textfit.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Marks the image entry of the drive list; a device path never looks like this.
const QString ImageEntryData = QStringLiteral("iso:");

} // namespace

// Builds every widget and layout, fills the drive list, fits the size, then wires the four
// buttons; both the cross and Close lead to reject().
BurningDialog::BurningDialog(QWidget* parent)
    : QDialog(parent)
{
    // Must be set before decorate, whose style sheet picks the background picture by this object
    // name.
    setObjectName(QStringLiteral("BurningDialog"));
    BurnSkin::decorate(this, QStringLiteral(":/images/dialogs/burnCD/burn_setting_bkgnd.png"));

    m_lbTitle = BurnSkin::makeTitle(this, tr("Burn DVD"), QStringLiteral("label_5"));
    setWindowTitle(m_lbTitle->text());
    m_btnWinClose = SkinnedDialog::makeCloseButton(this);
    m_filepath = new QLineEdit(this);
    m_filepath->setObjectName(QStringLiteral("filepath"));
    // The source is only shown here; it changes through setBurnSource and the next show.
    m_filepath->setEnabled(false);
    m_cbDriver = new QComboBox(this);
    m_cbDriver->setObjectName(QStringLiteral("cbDriver"));
    m_cbspeed = new QComboBox(this);
    m_cbspeed->setObjectName(QStringLiteral("cbspeed"));
    m_cbspeed->setMinimumWidth(100);
    // Each item keeps its number as data, and onBtnStartClicked passes that data on, so the item
    // "4" yields the int 4.
    for (int speed : {1, 2, 4, 8, 16})
        m_cbspeed->addItem(QString::number(speed), speed);
    m_diskLabel = new QLineEdit(QStringLiteral("DISC(Video_DVD)"), this);
    m_diskLabel->setObjectName(QStringLiteral("diskLabel"));
    // A disc's volume id: up to 32 printable ASCII characters.
    m_diskLabel->setMaxLength(32);
    // Characters outside space through tilde are refused as they are typed; together with the
    // length limit this keeps the label within the 32 printable characters.
    m_diskLabel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7e]*")), this));

    auto* lbSource = new QLabel(tr("Source:"), this);
    lbSource->setObjectName(QStringLiteral("label"));
    auto* lbDrive = new QLabel(tr("Drive:"), this);
    lbDrive->setObjectName(QStringLiteral("label_1"));
    auto* lbSpeed = new QLabel(tr("Speed:"), this);
    lbSpeed->setObjectName(QStringLiteral("label_3"));
    auto* lbNote = new QLabel(tr("(DVD 1x = 1385 kB/s)"), this);
    lbNote->setObjectName(QStringLiteral("label_4"));
    auto* lbLabel = new QLabel(tr("Disc Label:"), this);
    lbLabel->setObjectName(QStringLiteral("label_2"));

    m_btnRefresh = new QPushButton(tr("Refresh"), this);
    m_btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    m_btnStart = new QPushButton(tr("Start Burning"), this);
    m_btnStart->setObjectName(QStringLiteral("btnStart"));
    m_btnClose = new QPushButton(tr("Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));

    QWidget* heading = SkinnedDialog::makeHeading(this, m_lbTitle, m_btnWinClose, 32);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(m_cbspeed);
    speedRow->addWidget(lbNote, 1);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(20, 16, 20, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->addWidget(lbSource, 0, 0);
    grid->addWidget(m_filepath, 0, 1);
    grid->addWidget(lbDrive, 1, 0);
    grid->addWidget(m_cbDriver, 1, 1);
    grid->addWidget(lbSpeed, 2, 0);
    grid->addLayout(speedRow, 2, 1);
    grid->addWidget(lbLabel, 3, 0);
    grid->addWidget(m_diskLabel, 3, 1);
    grid->setColumnStretch(1, 1);

    auto* footer = new QWidget(this);
    footer->setFixedHeight(50);
    auto* buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->addWidget(m_btnRefresh);
    buttons->addStretch();
    buttons->addWidget(m_btnStart);
    buttons->addWidget(m_btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(footer);

    fillDrives();
    TextFit::fitDialog(this, {440, 260});

    connect(m_btnWinClose, &QPushButton::clicked, this, &BurningDialog::onBtnCloseClicked);
    connect(m_btnClose, &QPushButton::clicked, this, &BurningDialog::onBtnCloseClicked);
    connect(m_btnRefresh, &QPushButton::clicked, this, &BurningDialog::onBtnRefreshClicked);
    connect(m_btnStart, &QPushButton::clicked, this, &BurningDialog::onBtnStartClicked);
}

QString BurningDialog::imageEntryText()
{
    return tr("ISO Image File");
}

void BurningDialog::fillDrives()
{
    // A drive entry uses its name as both text and data; the image entry is added last with the
    // marker as data, so Start tells them apart by data and never by translated text.
    for (const QString& drive : VideoUserConfig::opticalDrives())
        m_cbDriver->addItem(drive, drive);
    m_cbDriver->addItem(imageEntryText(), ImageEntryData);
}

void BurningDialog::showEvent(QShowEvent* event)
{
    // Runs on every show, so a source set between two shows is picked up; cursor 0 keeps the start
    // of a long path visible.
    m_filepath->setText(m_burnSource);
    m_filepath->setCursorPosition(0);
    m_filepath->setToolTip(m_burnSource);
    QDialog::showEvent(event);
}

void BurningDialog::onBtnCloseClicked()
{
    reject();
}

void BurningDialog::onBtnRefreshClicked()
{
    // Cleared first, or the refill would append a second copy of every drive and of the image
    // entry.
    m_cbDriver->clear();
    fillDrives();
}

QString BurningDialog::askImageFile() const
{
    const QFileInfo source(m_burnSource);
    // Same folder and name as the source with only the last suffix swapped, e.g.
    // /videos/clip.final.mp4 suggests /videos/clip.final.iso.
    const QString suggested =
        source.absolutePath() + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".iso");
    // An existing file is never replaced: the image then takes the next free name.
    QString file =
        QFileDialog::getSaveFileName(nullptr, tr("Save ISO Image File"), suggested, tr("ISO Image (*.iso)"),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    // ".iso" is added only when no suffix was typed: "disc" becomes "disc.iso" while "disc.img" is
    // kept; a cancelled dialog returns empty unchanged.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".iso");
    return file;
}

void BurningDialog::onBtnStartClicked()
{
    // The field is disabled and filled from m_burnSource on show, so the fallback only matters
    // when that text is empty.
    const QString filepath = m_filepath->text().isEmpty() ? m_burnSource : m_filepath->text();
    const QVariant speed = m_cbspeed->currentData();
    DiscBurnJob::Target target;
    if (m_cbDriver->currentData().toString() == ImageEntryData) {
        target.imageFile = askImageFile();
        // Declining the file dialog reports the error and leaves this dialog open for another try.
        if (target.imageFile.isEmpty()) {
            MessageBox::critical(tr("Error"), tr("Burning failed.") + QStringLiteral("\n") +
                                                  tr("No image file was chosen."));
            return;
        }
    } else {
        // For drive entries the shown text equals the stored data, so either names the device.
        target.drive = m_cbDriver->currentText();
    }
    const QString strLabel = m_diskLabel->text();
    // Hidden so that only the progress dialog is on screen while it runs; accept follows whether
    // the burn succeeded, failed or was stopped.
    hide();
    BurningProgressDlg progress;
    progress.exec(filepath, target, speed, strLabel);
    accept();
}
