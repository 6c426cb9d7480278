/*
 * Shows a frameless rename dialog with one name field, laid out by fixed pixel geometry on a
 * 330×130 window. showEvent copies m_name into the field each time the dialog opens. OK, or
 * Return/Enter in the field, stores the field's text in m_newName and accepts. Cancel and the
 * close button reject and leave m_newName as it was.
 */
#include "joblist/videorenamedlg.h"

#include "window/widgetenhancer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VideoRenameDlg::VideoRenameDlg(QWidget* parent)
    : QDialog(parent), m_editName(new QLineEdit(this)), m_btnClose(new QPushButton(this)),
      m_btnOk(new QPushButton(tr("OK"), this)), m_btnCancel(new QPushButton(tr("Cancel"), this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    WidgetEnhancer* enhancer = WidgetEnhancer::attach(this, true, false);
    enhancer->setBorderImage(QStringLiteral(":/images/dialogs/dlg_bkgnd.png"), 35, 7, 54, 7);
    resize(330, 130);
    setWindowTitle(tr("Rename"));
    auto* title = new QLabel(tr("Rename"), this);
    title->setObjectName(QStringLiteral("lbTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-size: 10pt;"));
    title->setGeometry(10, 6, 200, 20);

    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setToolTip(tr("Close"));
    // This needs the resize above: with a width of 330, the button sits at x 296, 3 px from the
    // right edge.
    m_btnClose->setGeometry(width() - 31 - 3, 3, 31, 20);
    // The button takes no focus, so keyboard focus stays in the name field.
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/images/common/sys_quit_normal.png);}"
                       "QPushButton:hover{border-image:url(:/images/common/sys_quit_hover.png);}"
                       "QPushButton:pressed{border-image:url(:/images/common/sys_quit_pressed.png);}"));

    auto* label = new QLabel(tr("new name:"), this);
    label->setGeometry(12, 46, 90, 22);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_editName->setObjectName(QStringLiteral("editName"));
    label->setBuddy(m_editName);
    m_editName->setGeometry(108, 46, 206, 22);
    // The filter lets Return and Enter in the field act as OK.
    m_editName->installEventFilter(this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setGeometry(150, 90, 76, 28);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setGeometry(236, 90, 76, 28);

    connect(m_btnOk, &QPushButton::clicked, this, &VideoRenameDlg::onBtnOkClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void VideoRenameDlg::onBtnOkClicked()
{
    m_newName = m_editName->text();
    accept();
}

void VideoRenameDlg::showEvent(QShowEvent* event)
{
    // The field is reset on every showing, so text typed in an earlier, cancelled opening does not
    // carry over.
    m_editName->setText(m_name);
    QDialog::showEvent(event);
}

bool VideoRenameDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onBtnOkClicked();
            // Consumed, so the key goes no further once the dialog has accepted.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
