/*
 * Builds the frameless about box: a title row with a close button, a larger subtitle, a read-only
 * text box that starts with the version, a rich-text licence notice, and OK and update buttons. OK
 * accepts and the close button rejects. The update button opens the download page and leaves the
 * dialog open. The dialog is passed to TextFit::fitDialog with a 500 by 400 size only after every
 * widget is in the layout.
 */
#include "app/aboutdialog.h"

#include "app/ceventhandler.h"
#include "util/programversion.h"
#include "window/textfit.h"
#include "window/widgetenhancer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    // With no system frame, the title row and the btnExit button below stand in for the title bar
    // and its close control.
    setWindowFlags(Qt::FramelessWindowHint);
    WidgetEnhancer::attach(this, true, false);
    setObjectName(QStringLiteral("AboutDialog"));
    // No frame draws this title; it is the name the window system gives the window.
    setWindowTitle(tr("Quillbeam"));
    setStyleSheet(QStringLiteral(
        "QWidget{ font-family: Arial; color: white; }"
        "#AboutDialog{ border-image: url(:/images/dialogs/about_dlg_bkgnd.png); }"
        "QPlainTextEdit{ background: transparent; border: 1px solid rgba(255, 255, 255, 80); }"
        "QPushButton{ border-image: url(:/images/bigbutter1.png); min-height: 23px; padding: 0px 12px;"
        " color: #1b3550; }"
        "QPushButton:hover{ border-image: url(:/images/bigbutter2.png); }"
        "QPushButton:pressed{ border-image: url(:/images/bigbutter3.png); }"
        "#btnExit{ min-height: 0px; padding: 0px; border-image: url(:/images/common/sys_quit_normal.png); }"
        "#btnExit:hover{ border-image: url(:/images/common/sys_quit_hover.png); }"
        "#btnExit:pressed{ border-image: url(:/images/common/sys_quit_pressed.png); }"));

    // The product name is a literal and not passed through tr(), so it stays the same in every
    // language, unlike the other texts.
    m_label = new QLabel(QStringLiteral("Quillbeam"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setStyleSheet(QStringLiteral("font-weight: bold; color: #E9f3ff;"));
    m_label2 = new QLabel(tr("Video Converter"), this);
    m_label2->setObjectName(QStringLiteral("label_2"));
    // The subtitle is 1.6 times the application font's point size, written with one decimal place:
    // a 10 pt font gives "16.0pt".
    m_label2->setStyleSheet(QStringLiteral("font-size: %1pt; font-weight: bold; color: white;")
                                .arg(QApplication::font().pointSizeF() * 1.6, 0, 'f', 1));
    m_label4 = new QLabel(tr("Video Converter Information:"), this);
    m_label4->setObjectName(QStringLiteral("label_4"));
    m_label4->setStyleSheet(QStringLiteral("font-weight: bold; color: white;"));
    m_plainTextEdit = new QPlainTextEdit(this);
    m_plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    m_plainTextEdit->setReadOnly(true);
    // The text box starts with the product name, the version and a dashed rule; a caller can add
    // more through informationText().
    m_plainTextEdit->setPlainText(QStringLiteral("Quillbeam ") + programVersion() + QStringLiteral("\n------------------\n"));
    m_label5 = new QLabel(tr("Quillbeam is free software: you can redistribute it and/or modify it under the terms "
                             "of the GNU General Public License, version 3 or (at your option) any later version. "
                             "It comes with ABSOLUTELY NO WARRANTY. The licence text is in the LICENSE file that "
                             "comes with the program and at <a style=\"color: #d6e8ff;\" href=\"%1\">%1</a>.")
                              .arg(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")),
                          this);
    // Rich text is forced so the anchor tag is drawn as a link and not shown as markup.
    m_label5->setTextFormat(Qt::RichText);
    // Clicks on the link open the browser directly, with no slot involved.
    m_label5->setOpenExternalLinks(true);
    m_label5->setObjectName(QStringLiteral("label_5"));
    m_label5->setWordWrap(true);

    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCheckForUpdates = new QPushButton(tr("Check for Updates"), this);
    m_btnCheckForUpdates->setObjectName(QStringLiteral("btnCheckForUpdates"));
    m_btnExit = new QPushButton(this);
    m_btnExit->setObjectName(QStringLiteral("btnExit"));
    m_btnExit->setToolTip(tr("Close"));
    // The #btnExit style rule clears the shared min-height and padding, so the fixed 30 by 21 size
    // and the quit images alone shape this button.
    m_btnExit->setFixedSize(30, 21);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_label, 1);
    titleRow->addWidget(m_btnExit, 0, Qt::AlignTop);
    auto* buttonRow = new QHBoxLayout;
    // The leading stretch pushes the two buttons against the right edge.
    buttonRow->addStretch();
    buttonRow->addWidget(m_btnCheckForUpdates);
    buttonRow->addWidget(m_btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 4, 8, 14);
    layout->addLayout(titleRow);
    // The 20 pixel gap sets the subtitle apart from the title row.
    layout->addSpacing(20);
    layout->addWidget(m_label2);
    layout->addWidget(m_label4);
    // Only the text box has a stretch factor, so any extra height given to the dialog goes to it.
    layout->addWidget(m_plainTextEdit, 1);
    layout->addWidget(m_label5);
    layout->addLayout(buttonRow);

    TextFit::fitDialog(this, {500, 400});

    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Unlike OK and the close button, the update check leaves the dialog open.
    connect(m_btnCheckForUpdates, &QPushButton::clicked, this, &AboutDialog::onCheckForUpdate);
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void AboutDialog::onCheckForUpdate()
{
    // The page is built from the configured interface language.
    CEventHandler::openDownloadPage();
}
