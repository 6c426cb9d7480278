/*
 * Builds the placeholder shown over an empty job list: a centred caption above a sentence that
 * holds two image buttons, whose clicks leave as the widget's own signals. The widget hides itself
 * whenever the job list's count rises above zero and shows itself again when the count falls back
 * to zero. Any drop onto it is handed to the list commands as files to add.
 */
#include "joblist/welcomewidget.h"

#include "joblist/videoinfomanager.h"
#include "joblist/videolistcommands.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both add buttons share this shape: a fixed 48×30 size, no keyboard focus, and a look drawn
// wholly by the style sheet passed in.
QPushButton* makeAddButton(const QString& toolTip, const QString& styleSheet, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(48, 30);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    button->setStyleSheet(styleSheet);
    return button;
}

// Each skin holds three border images, for the normal, hover and pressed looks.
const char kAddFileSkin[] =
    "QPushButton{border-image:url(:/images/mainwindow/add_file_normal.png);}"
    "QPushButton:hover{border-image:url(:/images/mainwindow/add_file_hover.png);}"
    "QPushButton:pressed{border-image:url(:/images/mainwindow/add_file_pressed.png);}";
const char kAddFolderSkin[] =
    "QPushButton{border-image:url(:/images/mainwindow/add_folder_normal.png);}"
    "QPushButton:hover{border-image:url(:/images/mainwindow/add_folder_hover.png);}"
    "QPushButton:pressed{border-image:url(:/images/mainwindow/add_folder_pressed.png);}";

} // namespace

WelcomeWidget::WelcomeWidget(QWidget* parent)
    : QWidget(parent, Qt::SubWindow),
      m_btnAddFiles(makeAddButton(tr("Add Files"), QString::fromLatin1(kAddFileSkin), this)),
      m_btnAddFolder(makeAddButton(tr("Add Folder"), QString::fromLatin1(kAddFolderSkin), this))
{
    setObjectName(QStringLiteral("welcomeWidget"));
    // Without this, the drag and drop handlers below are never called.
    setAcceptDrops(true);
    setStyleSheet(QStringLiteral("#welcomeWidget {background:transparent;}"
                                 "QWidget {font-size:16px; font-family:arial;}"));

    // The buttons sit inside one sentence, so the row has no spacing, and the stretches on both
    // sides keep the sentence centred.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch();
    //: One sentence with the add-files and add-folder buttons in it: "Click [files] or [folder] to start."
    row->addWidget(new QLabel(tr("Click "), this));
    row->addWidget(m_btnAddFiles);
    //: Between the add-files and the add-folder button.
    row->addWidget(new QLabel(tr(" or "), this));
    row->addWidget(m_btnAddFolder);
    //: After the add-folder button; ends the sentence.
    row->addWidget(new QLabel(tr(" to start. "), this));
    row->addStretch();

    auto* title = new QHBoxLayout;
    title->addStretch();
    title->addWidget(new QLabel(tr("Drag and drop your file here or"), this));
    title->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(title);
    layout->addLayout(row);
    layout->addStretch();

    // Button clicks are forwarded as the widget's own signals, so the owner connects to those and
    // never to the buttons.
    connect(m_btnAddFiles, &QPushButton::clicked, this, &WelcomeWidget::addFilesClicked);
    connect(m_btnAddFolder, &QPushButton::clicked, this, &WelcomeWidget::addFolderClicked);
    connect(VideoInfoManager::instance(), &VideoInfoManager::videoCountChanged, this,
            &WelcomeWidget::onVideoCountChanged);
}

void WelcomeWidget::onVideoCountChanged(int count)
{
    // Shown only while the list is empty: a count of 0 shows the widget, and a count of 1 or more
    // hides it.
    setVisible(count <= 0);
}

void WelcomeWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Every drag is accepted whatever its MIME data, so the cursor shows a drop is possible
    // anywhere over the widget.
    event->acceptProposedAction();
}

void WelcomeWidget::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void WelcomeWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void WelcomeWidget::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    VideoListCommands::addDroppedFiles(event->mimeData());
}
