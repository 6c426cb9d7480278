/*
 * Builds a frameless, always-on-top dialog by hand, with three parts: a header holding a title and
 * a close button, a white panel holding a read-only text box, and a bar holding an OK button. The
 * text to show is kept by the class and copied into the box each time the dialog is shown. Both
 * buttons reject the dialog, so its result is the same however it is closed.
 */
#include "joblist/fileinfodialog.h"

#include "window/widgetenhancer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FileInfoDialog::FileInfoDialog(QWidget* parent) : QDialog(parent), m_plainTextEdit(new QPlainTextEdit(this))
{
    // With no system frame there is no title bar, so the header's own button takes its place for
    // closing.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    WidgetEnhancer* enhancer = WidgetEnhancer::attach(this, true, false);
    enhancer->setBorderImage(QStringLiteral(":/images/dialogs/dlg_bkgnd.png"), 35, 7, 54, 7);
    resize(400, 450);
    // No frame shows this title; the header label repeats it inside the dialog.
    setWindowTitle(tr("File Information"));

    auto* title = new QLabel(tr("File Information"), this);
    title->setObjectName(QStringLiteral("lbTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-size: 10pt;"));
    auto* btnWinClose = new QPushButton(this);
    btnWinClose->setObjectName(QStringLiteral("btnWinClose"));
    btnWinClose->setToolTip(tr("Close"));
    btnWinClose->setMinimumSize(30, 21);
    // NoFocus keeps the close button from taking keyboard focus away from the text box.
    btnWinClose->setFocusPolicy(Qt::NoFocus);
    btnWinClose->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/images/common/sys_quit_normal.png);}"
                       "QPushButton:hover{border-image:url(:/images/common/sys_quit_hover.png);}"
                       "QPushButton:pressed{border-image:url(:/images/common/sys_quit_pressed.png);}"));
    auto* header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(btnWinClose, 0, Qt::AlignTop);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget_2"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground. The #widget_2
    // selector keeps the white from reaching its children.
    panel->setStyleSheet(QStringLiteral("#widget_2 { background: white; }"));
    auto* detailLabel = new QLabel(tr("Detailed information"), panel);
    detailLabel->setStyleSheet(QStringLiteral("font-size: 10pt; font-weight: bold;"));
    // Made in the initializer list with the dialog as parent, then moved into the panel, which
    // owns it from here on.
    m_plainTextEdit->setParent(panel);
    m_plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    m_plainTextEdit->setReadOnly(true);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(15, 15, 15, 15);
    panelLayout->addWidget(detailLabel);
    panelLayout->addWidget(m_plainTextEdit);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("buttonsWidget"));
    buttons->setAttribute(Qt::WA_StyledBackground);
    buttons->setStyleSheet(
        QStringLiteral("#buttonsWidget { background-image: url(:/images/20120707180834.png); }"
                       "QPushButton { border-image: url(:/images/bigbutter1.png); }"
                       "QPushButton:hover { border-image: url(:/images/bigbutter2.png); }"
                       "QPushButton:pressed { border-image: url(:/images/bigbutter3.png); }"));
    auto* btnClose = new QPushButton(tr("OK"), buttons);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setMinimumSize(100, 30);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch();
    buttonRow->addWidget(btnClose);
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    // Stretch 1 gives the panel all extra height; the header and the button bar keep their size.
    layout->addWidget(panel, 1);
    layout->addWidget(buttons);

    // OK rejects as well, so callers cannot tell the two buttons apart by the result.
    connect(btnWinClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void FileInfoDialog::showEvent(QShowEvent* event)
{
    // Copied on every showing, so text given to setInfoText while hidden appears on the next show.
    // Text set while the dialog is open waits for the next show.
    m_plainTextEdit->setPlainText(m_infoText);
    QDialog::showEvent(event);
}
