/*
 * Builds a frameless completion dialog with three text buttons and a small close button in the
 * title row, and each button ends it in one of two ways. Open Folder and both close buttons reject
 * it, while Burn to Disc accepts it, so the caller tells the choices apart only by the result of
 * exec(). Open Folder first hands the configured conversion output directory to the desktop and
 * then rejects.
 */
#include "Widgets/convertcompleteddlg.h"

#include "window/widgetenhancer.h"
#include "config/videouserconfig.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

ConvertCompletedDlg::ConvertCompletedDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ConvertCompletedDlg"));
    // The fixed 400 by 220 size is the area that the background image below is stretched over
    // through border-image.
    setFixedSize(400, 220);
    WidgetEnhancer::attach(this, true, false);
    setStyleSheet(QStringLiteral(
        "#ConvertCompletedDlg{ border-image: url(:/images/dialogs/burnCD/convert_complete_bkgnd.png); }"
        "QLabel{ color: white; }"
        "QPushButton{ color: #10345f; border-image: url(:/images/bigbutter1.png); min-width: 90px; min-height: 23px; padding: 0px 8px; }"
        "QPushButton:hover{ border-image: url(:/images/bigbutter2.png); }"
        "QPushButton:pressed{ border-image: url(:/images/bigbutter3.png); }"
        "#btnWinClose{ min-width: 0px; min-height: 0px;"
        " border-image: url(:/images/common/sys_quit_normal.png); }"
        "#btnWinClose:hover{ border-image: url(:/images/common/sys_quit_hover.png); }"
        "#btnWinClose:pressed{ border-image: url(:/images/common/sys_quit_pressed.png); }"));

    m_lbTitle = new QLabel(tr("Completed"), this);
    setWindowTitle(m_lbTitle->text());
    m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    m_lbMain = new QLabel(tr("Conversion is completed!"), this);
    m_lbMain->setObjectName(QStringLiteral("lbMain"));
    m_lbMain->setAlignment(Qt::AlignCenter);
    m_lbMain->setWordWrap(true);
    // This widget-level style adds the large centred font on top of the dialog-wide rule that
    // makes every QLabel white.
    m_lbMain->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 26px;"));

    m_btnOpenFolder = new QPushButton(tr("Open Folder"), this);
    m_btnOpenFolder->setObjectName(QStringLiteral("btnOpenFolder"));
    m_btnBurnToDisc = new QPushButton(tr("Burn to Disc"), this);
    m_btnBurnToDisc->setObjectName(QStringLiteral("btnBurnToDisc"));
    m_btnClose = new QPushButton(tr("Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnWinClose = new QPushButton(this);
    m_btnWinClose->setObjectName(QStringLiteral("btnWinClose"));
    m_btnWinClose->setToolTip(tr("Close"));
    m_btnWinClose->setFixedSize(30, 21);
    // None of the four buttons ever takes keyboard focus, whether by Tab or by a click.
    for (QPushButton* button : {m_btnOpenFolder, m_btnBurnToDisc, m_btnClose, m_btnWinClose})
        button->setFocusPolicy(Qt::NoFocus);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_lbTitle, 1);
    // AlignTop keeps the 30 by 21 close button in the top corner when the title row grows taller
    // than the button.
    titleRow->addWidget(m_btnWinClose, 0, Qt::AlignTop);
    auto* buttonRow = new QHBoxLayout;
    // The stretches on both sides of the row centre the three buttons however wide their
    // translated texts are.
    buttonRow->addStretch();
    buttonRow->addWidget(m_btnOpenFolder);
    buttonRow->addWidget(m_btnBurnToDisc);
    buttonRow->addWidget(m_btnClose);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    // The margins are uneven: 10 left, 4 top, 6 right and 16 bottom.
    layout->setContentsMargins(10, 4, 6, 16);
    layout->addLayout(titleRow);
    // Stretch factor 1 gives the message label all the height left between the title row and the
    // button row.
    layout->addWidget(m_lbMain, 1);
    layout->addLayout(buttonRow);

    connect(m_btnClose, &QPushButton::clicked, this, &ConvertCompletedDlg::onBtnCloseClicked);
    // Both close buttons share one slot, so the title-row button gives the same rejected result as
    // Close.
    connect(m_btnWinClose, &QPushButton::clicked, this, &ConvertCompletedDlg::onBtnCloseClicked);
    connect(m_btnOpenFolder, &QPushButton::clicked, this, &ConvertCompletedDlg::onBtnOpenFolderClicked);
    connect(m_btnBurnToDisc, &QPushButton::clicked, this, &ConvertCompletedDlg::onBtnBurnDiscClicked);
}

void ConvertCompletedDlg::onBtnCloseClicked()
{
    reject();
}

void ConvertCompletedDlg::onBtnOpenFolderClicked()
{
    // The folder is read from the user configuration at click time. The result of openUrl is not
    // checked, so the dialog is rejected even if no folder opened.
    QDesktopServices::openUrl(QUrl::fromLocalFile(VideoUserConfig::instance()->convertOutputDirectory()));
    reject();
}

void ConvertCompletedDlg::onBtnBurnDiscClicked()
{
    // This is the only path that returns QDialog::Accepted, which the caller takes as the choice
    // to go on to burning.
    accept();
}
