/*
 * Edits the effect, crop, subtitle and watermark settings of the video entries VideoInfoManager
 * holds, with a live preview. Picking a thumbnail moves the shared player to this dialog's
 * surface, replays that entry with its edits and loads the four tabs. Changes a tab has not
 * applied are kept per entry serial when another entry is picked, applied to every entry on OK and
 * dropped on Cancel. The crop rectangle lives in a VideoSelector over the preview and is mirrored
 * in the crop tab's spin boxes, with m_updating keeping the two from feeding each other. Every way
 * of closing gives the player back through releasePlayer.
 */
#include "edit/editordialog.h"

#include "config/videouserconfig.h"
#include "convert/editfilters.h"
#include "edit/editorscreen.h"
#include "edit/videoeditlistmodel.h"
#include "edit/videoedittabcrop.h"
#include "edit/videoedittabeffect.h"
#include "edit/videoedittabsubtitle.h"
#include "edit/videoedittabwatermark.h"
#include "edit/videoselector.h"
#include "engine/ffmpegplayer.h"
#include "joblist/filesummary.h"
#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "preview/playerskin.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/messagebox.h"
#include "window/textfit.h"
#include "window/widgetenhancer.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The three images are the normal, hover and pressed looks of the button's border image.
QString buttonSkin(const QString& normal, const QString& hover, const QString& pressed)
{
    return QStringLiteral("QPushButton{border:none;border-image:url(%1);}"
                          "QPushButton:hover{border-image:url(%2);}"
                          "QPushButton:pressed{border-image:url(%3);}")
        .arg(normal, hover, pressed);
}

QPushButton* barButton(QWidget* parent, const QString& objectName, const QSize& size, const QString& styleSheet)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(styleSheet);
    return button;
}

// Height of the skin's footer band; the bottom row's strut is this less the layout's bottom
// margin, 62 px.
const int kFooterBand = 72;
const int kBottomMargin = 10;

const char* const kTabSkin =
    "QTabWidget::pane{border:1px solid #A4C6E6;background-color:white;}"
    "QTabWidget::tab-bar{left:30px;}"
    "QTabBar::tab{min-width:80px;min-height:27px;padding:0 10px;color:#1d3b5a;"
    "border-image:url(:/images/dialogs/dlg_edit_tab_normal.png);}"
    "QTabBar::tab:hover{border-image:url(:/images/dialogs/dlg_edit_tab_hover.png);}"
    "QTabBar::tab:selected{border-image:url(:/images/dialogs/dlg_edit_tab_selected.png);}"
    "QPushButton{min-height:20px;border-image:url(:/images/bigbutter1.png);}"
    "QPushButton:hover{border-image:url(:/images/bigbutter2.png);}"
    "QPushButton:pressed{border-image:url(:/images/bigbutter3.png);}"
    "QRadioButton::indicator{width:12px;height:12px;}"
    "QRadioButton::indicator:unchecked{image:url(:/images/yuandian.png);}"
    "QRadioButton::indicator:checked{image:url(:/images/lanseyuandian.png);}"
    "QComboBox{border:1px solid #A4C6E6;padding-left:3px;background:white;"
    "selection-background-color:#2f6db5;selection-color:white;}"
    "QComboBox::drop-down{width:20px;border:none;border-image:url(:/images/xiala1.png);}"
    "QComboBox::drop-down:hover{border-image:url(:/images/xiala2.png);}"
    "QComboBox::drop-down:pressed{border-image:url(:/images/xiala3.png);}"
    "QComboBox::down-arrow{image:none;}"
    "QSlider::groove:horizontal{height:4px;background:#A4C6E6;border-radius:2px;}"
    "QSlider::handle:horizontal{width:8px;margin:-4px 0;background:#3a7bd5;border-radius:3px;}"
    "QSlider::handle:horizontal:disabled{background:#b8c4d0;}"
    "QLabel{font-weight:normal;}"
    "QCheckBox{font-weight:normal;}QRadioButton{font-weight:normal;}";

} // namespace

EditorDialog::EditorDialog(QWidget* parent)
    : QDialog(parent)
{
    // Frameless, so the heading label and m_btnWinClose drawn on the skin stand in for the window
    // frame.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(tr("Video Edit"));
    setObjectName(QStringLiteral("EditorDialog"));
    setStyleSheet(QStringLiteral("QDialog#EditorDialog{font-weight:75;font-family:Arial;}"
                                 "QWidget{font-family:Arial;}"));

    m_label25 = new QLabel(tr("Edit Video"), this);
    m_label25->setObjectName(QStringLiteral("label_25"));
    m_label25->setStyleSheet(QStringLiteral("color:#e9f3ff;font-weight:bold;"));

    m_btnWinClose = new QPushButton(this);
    m_btnWinClose->setObjectName(QStringLiteral("btnWinClose"));
    m_btnWinClose->setToolTip(tr("Close"));
    m_btnWinClose->setFixedSize(30, 21);
    m_btnWinClose->setFocusPolicy(Qt::NoFocus);
    m_btnWinClose->setStyleSheet(buttonSkin(QStringLiteral(":/images/common/sys_quit_normal.png"),
                                            QStringLiteral(":/images/common/sys_quit_hover.png"),
                                            QStringLiteral(":/images/common/sys_quit_pressed.png")));

    m_listWidget = new QListView(this);
    m_listWidget->setObjectName(QStringLiteral("listWidget"));
    m_listWidget->setAccessibleName(tr("Videos"));
    // A single scrolling row of thumbnails: no wrapping, no dragging, one selected at a time.
    m_listWidget->setFixedHeight(81);
    m_listWidget->setViewMode(QListView::IconMode);
    m_listWidget->setIconSize(QSize(100, 100));
    m_listWidget->setFlow(QListView::LeftToRight);
    m_listWidget->setWrapping(false);
    m_listWidget->setMovement(QListView::Static);
    m_listWidget->setResizeMode(QListView::Adjust);
    m_listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listWidget->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listWidget->setAutoScroll(false);
    m_listWidget->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listWidget->setSpacing(2);
    m_listWidget->setStyleSheet(QStringLiteral("QListView{background:transparent;border:none;}"
                                               "QListView::item:selected{background:rgba(255,255,255,90);"
                                               "border:2px solid #ffd24a;}"));

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_tabWidget->setStyleSheet(QString::fromLatin1(kTabSkin));
    // The designed height; a larger font or a longer translation makes the pages taller.
    m_tabWidget->setMinimumHeight(171);

    m_widgetPlayer = new EditorScreen(this);
    m_widgetPlayer->setObjectName(QStringLiteral("widgetPlayer"));
    // The crop tab's figures are worked out at this size of the picture.
    m_widgetPlayer->setFixedSize(471, 221);

    m_selector = new VideoSelector(this);
    // An empty picture rectangle for now; onVideoSelectionChanged sets the real one once an entry
    // plays.
    m_selector->bindScreen(m_widgetPlayer, QRect());

    m_tabEffect = new VideoEditTabEffect(this);
    m_tabCrop = new VideoEditTabCrop(this);
    m_tabSubtitle = new VideoEditTabSubtitle(this);
    m_tabWatermark = new VideoEditTabWatermark(this);
    // The crop tab reads and moves the same selector the preview shows.
    m_tabCrop->setSelector(m_selector);
    const QList<QPair<VideoEditTab*, QString>> tabs{{m_tabEffect, tr("Effect")},
                                                    {m_tabCrop, tr("Crop")},
                                                    {m_tabSubtitle, tr("Subtitle")},
                                                    {m_tabWatermark, tr("Watermark")}};
    for (const auto& [tab, title] : tabs) {
        tab->setAutoFillBackground(true);
        tab->setStyleSheet(QStringLiteral("background-color:white;"));
        m_tabWidget->addTab(tab, title);
    }
    m_tabWidget->setCurrentIndex(0);

    m_model = new VideoEditListModel(this);
    m_listWidget->setModel(m_model);

    WidgetEnhancer* enhancer = WidgetEnhancer::attach(this, true, false);
    // The footer band (the bottom 72 px of the skin) keeps its height however tall the dialog grows.
    enhancer->setBorderImage(QStringLiteral(":/images/dialogs/video_edit_bkgnd.png"), 30, 8, kFooterBand, 8);

    buildButtonBar();
    m_btnRotate->hide();

    const QString dialogButton =
        QStringLiteral("QPushButton{color:#1d3b5a;padding:3px 12px;"
                       "border-image:url(:/images/bigbutter1.png);}"
                       "QPushButton:hover{border-image:url(:/images/bigbutter2.png);}"
                       "QPushButton:pressed{border-image:url(:/images/bigbutter3.png);}");
    m_btnOk = new QPushButton(tr("OK"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setMinimumSize(90, 26);
    m_btnOk->setStyleSheet(dialogButton);
    m_btnOk->setToolTip(tr("Apply the changes of every tab and close"));
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setMinimumSize(90, 26);
    m_btnCancel->setStyleSheet(dialogButton);
    m_btnCancel->setToolTip(tr("Close without the changes not applied"));

    // The skin's heading band is 30 px high. The preview sits centred, with
    // the player's controls and the dialog's buttons under it.
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(5, 3, 0, 0);
    heading->addStrut(24);
    heading->addWidget(m_label25, 1, Qt::AlignVCenter);
    heading->addWidget(m_btnWinClose, 0, Qt::AlignTop);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    // The player's controls and the buttons fill the footer band, the preview stays above it.
    bottom->addStrut(kFooterBand - kBottomMargin);
    bottom->addWidget(m_buttonBar, 1);
    bottom->addWidget(m_btnOk);
    bottom->addSpacing(6);
    bottom->addWidget(m_btnCancel);
    bottom->addSpacing(4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 6, kBottomMargin);
    layout->setSpacing(0);
    layout->addLayout(heading);
    layout->addSpacing(5);
    layout->addWidget(m_listWidget);
    layout->addSpacing(13);
    layout->addWidget(m_tabWidget);
    layout->addSpacing(12);
    layout->addWidget(m_widgetPlayer, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addLayout(bottom);
    TextFit::fitDialog(this, {709, 619});

    m_playTimer = new QTimer(this);
    // Every half second the timer moves the position slider, follows the picture's place and
    // restarts playback that has ended.
    m_playTimer->setInterval(500);

    connect(m_btnStart, &QPushButton::clicked, this, &EditorDialog::onBtnStartClicked);
    connect(m_btnStop, &QPushButton::clicked, this, &EditorDialog::onBtnStopClicked);
    connect(m_btnSound, &QPushButton::clicked, this, &EditorDialog::onBtnSoundClicked);
    // Seeking follows sliderMoved only, so the timer's setValue calls never seek.
    connect(m_sliderPlayer, &QSlider::sliderMoved, this, &EditorDialog::onSliderPlayProgressMoved);
    // Volume follows valueChanged, so a value set in code reaches the player too.
    connect(m_sliderSound, &QSlider::valueChanged, this, &EditorDialog::onSliderVolumeMoved);
    connect(m_btnRotate, &QPushButton::clicked, this, &EditorDialog::onBtnRotateClicked);
    connect(m_btnMirrorHor, &QPushButton::clicked, this, &EditorDialog::onBtnMirrorHorClicked);
    connect(m_btnMirrorVertical, &QPushButton::clicked, this, &EditorDialog::onBtnMirrorVerClicked);
    connect(m_playTimer, &QTimer::timeout, this, &EditorDialog::onPlayTimerTimeout);
    connect(m_selector, &VideoSelector::selectionChanged, this, &EditorDialog::onCropSelectionChanged);
    connect(m_selector, &VideoSelector::screenRectRequired, this, &EditorDialog::onSelectorScreenRectRequired);
    connect(m_selector, &VideoSelector::selectionRefitted, this, &EditorDialog::showSelectorInSpins);
    connect(m_selector, &VideoSelector::selectionPlaced, this, &EditorDialog::showCropOnPreview);
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &EditorDialog::showCropOnPreview);
    // The overlay is redrawn whenever the tab, the result box or the selector's place changes.
    connect(m_tabCrop->showResultBox(), &QCheckBox::toggled, this, &EditorDialog::showCropOnPreview);
    connect(this, &EditorDialog::playStatusChanged, this, &EditorDialog::onPlayStatusChanged);
    // selectionModel() is read after setModel, which replaces the view's selection model; one
    // taken earlier would never report.
    connect(m_listWidget->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditorDialog::onVideoSelectionChanged);
    connect(m_btnWinClose, &QPushButton::clicked, this, &EditorDialog::onBtnWinCloseClicked);
    connect(m_btnOk, &QPushButton::clicked, this, &EditorDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &EditorDialog::onBtnCancelClicked);
    // Spin box edits go to the selector; onCropSelectionChanged writes back under m_updating so
    // neither side loops.
    connect(m_tabCrop->spinLeft(), &QSpinBox::valueChanged, this, &EditorDialog::onSpinLeftChanged);
    connect(m_tabCrop->spinTop(), &QSpinBox::valueChanged, this, &EditorDialog::onSpinTopChanged);
    connect(m_tabCrop->spinWidth(), &QSpinBox::valueChanged, this, &EditorDialog::onSpinWidthChanged);
    connect(m_tabCrop->spinHeight(), &QSpinBox::valueChanged, this, &EditorDialog::onSpinHeightChanged);
    createCropShortcuts();
    // Run once so the selector and overlay start hidden: the first tab shown is Effect.
    showCropOnPreview();
}

EditorDialog::~EditorDialog()
{
    releasePlayer();
}

void EditorDialog::buildButtonBar()
{
    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("buttonBar"));
    m_buttonBar->setMinimumHeight(45);
    m_buttonBar->setStyleSheet(QStringLiteral("#buttonBar{background:transparent;}"));
    auto* row = new QHBoxLayout(m_buttonBar);
    row->setContentsMargins(6, 11, 11, 11);

    const QString edit = QStringLiteral(":/images/dialogs/video_edit_%1_%2.png");
    const QString player = QStringLiteral(":/images/mainwindow/videoplayer/player_btn_%1_%2.png");
    m_btnStart = barButton(m_buttonBar, QStringLiteral("btnStart"), QSize(20, 16),
                           buttonSkin(edit.arg(QStringLiteral("play"), QStringLiteral("normal")),
                                      edit.arg(QStringLiteral("play"), QStringLiteral("hover")),
                                      edit.arg(QStringLiteral("play"), QStringLiteral("pressed")))
                               + QStringLiteral("QPushButton:checked{border-image:url(%1);}"
                                                "QPushButton:checked:hover{border-image:url(%2);}"
                                                "QPushButton:checked:pressed{border-image:url(%3);}")
                                     .arg(edit.arg(QStringLiteral("pause"), QStringLiteral("normal")),
                                          edit.arg(QStringLiteral("pause"), QStringLiteral("hover")),
                                          edit.arg(QStringLiteral("pause"), QStringLiteral("pressed"))));
    m_btnStart->setCheckable(true);
    m_btnStart->setToolTip(tr("Play"));
    m_btnStop = barButton(m_buttonBar, QStringLiteral("btnStop"), QSize(20, 16),
                          buttonSkin(edit.arg(QStringLiteral("stop"), QStringLiteral("normal")),
                                     edit.arg(QStringLiteral("stop"), QStringLiteral("hover")),
                                     edit.arg(QStringLiteral("stop"), QStringLiteral("pressed"))));
    m_btnStop->setToolTip(tr("Stop"));
    m_sliderPlayer = new QSlider(Qt::Horizontal, m_buttonBar);
    m_sliderPlayer->setObjectName(QStringLiteral("sliderPlayer"));
    m_sliderPlayer->setAccessibleName(tr("Position"));
    m_sliderPlayer->setStyleSheet(PlayerSkin::progressSlider());
    m_btnSound = barButton(m_buttonBar, QStringLiteral("btnSound"), QSize(19, 19),
                           buttonSkin(player.arg(QStringLiteral("sound"), QStringLiteral("normal")),
                                      player.arg(QStringLiteral("sound"), QStringLiteral("hover")),
                                      player.arg(QStringLiteral("sound"), QStringLiteral("pressed")))
                               + QStringLiteral("QPushButton:checked{border-image:url(%1);}"
                                                "QPushButton:checked:hover{border-image:url(%2);}")
                                     .arg(player.arg(QStringLiteral("sound_disabled"), QStringLiteral("normal")),
                                          player.arg(QStringLiteral("sound_disabled"), QStringLiteral("hover"))));
    m_btnSound->setCheckable(true);
    m_btnSound->setToolTip(tr("Mute"));
    m_sliderSound = new QSlider(Qt::Horizontal, m_buttonBar);
    m_sliderSound->setObjectName(QStringLiteral("sliderSound"));
    m_sliderSound->setAccessibleName(tr("Volume"));
    // The full volume plays the sound as loud as the conversion writes it.
    m_sliderSound->setRange(0, 128);
    m_sliderSound->setMaximumWidth(90);
    m_sliderSound->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{height:4px;background:#7fa6cc;border-radius:2px;}"
        "QSlider::handle:horizontal{width:8px;margin:-4px 0;background:#e9f3ff;border-radius:3px;}"));
    m_btnRotate = barButton(m_buttonBar, QStringLiteral("btnRotate"), QSize(20, 16), QString());
    m_btnMirrorVertical = barButton(m_buttonBar, QStringLiteral("btnMirrorVertical"), QSize(20, 16),
                              buttonSkin(player.arg(QStringLiteral("ver"), QStringLiteral("normal")),
                                         player.arg(QStringLiteral("ver"), QStringLiteral("hover")),
                                         player.arg(QStringLiteral("ver"), QStringLiteral("pressed"))));
    m_btnMirrorVertical->setToolTip(tr("Mirror top to bottom"));
    m_btnMirrorHor = barButton(m_buttonBar, QStringLiteral("btnMirrorHor"), QSize(20, 16),
                               buttonSkin(player.arg(QStringLiteral("hor"), QStringLiteral("normal")),
                                          player.arg(QStringLiteral("hor"), QStringLiteral("hover")),
                                          player.arg(QStringLiteral("hor"), QStringLiteral("pressed"))));
    m_btnMirrorHor->setToolTip(tr("Mirror left to right"));

    row->addWidget(m_btnStart);
    row->addWidget(m_btnStop);
    row->addWidget(m_sliderPlayer, 1);
    row->addWidget(m_btnSound);
    row->addWidget(m_sliderSound);
    row->addSpacing(40);
    row->addWidget(m_btnRotate);
    row->addWidget(m_btnMirrorVertical);
    row->addWidget(m_btnMirrorHor);
}

void EditorDialog::createCropShortcuts()
{
    // Ctrl+Arrow moves and Shift+Arrow resizes the crop area while the Crop tab is shown.
    const struct { int key; int dx; int dy; } arrows[] = {
        {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    // arrow is captured by value because the array is gone by the time a shortcut fires.
    for (const auto& arrow : arrows) {
        auto* move = new QShortcut(QKeySequence(Qt::CTRL | arrow.key), this);
        connect(move, &QShortcut::activated, this, [this, arrow] {
            // The shortcuts do nothing away from the crop tab or with no entry to crop.
            if (m_tabWidget->currentWidget() == m_tabCrop && currentEntry())
                m_selector->moveBy(arrow.dx, arrow.dy);
        });
        auto* resize = new QShortcut(QKeySequence(Qt::SHIFT | arrow.key), this);
        connect(resize, &QShortcut::activated, this, [this, arrow] {
            if (m_tabWidget->currentWidget() == m_tabCrop && currentEntry())
                m_selector->resizeBy(arrow.dx, arrow.dy);
        });
    }
}

QWidget* EditorDialog::previewSurface() const
{
    return m_widgetPlayer;
}

quint64 EditorDialog::surfaceId() const
{
    // The native window the player draws into; releasePlayer compares the player's window with
    // this id.
    return m_widgetPlayer->windowId();
}

void EditorDialog::selectVideo(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    if (index.isValid())
        m_listWidget->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Current);
    // An invalid row selects nothing and clears the current index.
    m_listWidget->setCurrentIndex(index);
}

int EditorDialog::currentVideoIndex() const
{
    const QModelIndexList rows = m_listWidget->selectionModel()->selectedIndexes();
    // Only the first selected row counts; the list allows one anyway.
    if (!rows.isEmpty())
        return rows.first().row();
    // With nothing selected the entry the tabs show stays the current one.
    const VideoInfoManager* manager = VideoInfoManager::instance();
    // The serial finds the shown entry's current row; a serial of 0 is treated as nothing shown.
    const int row = m_shownSerial != 0 ? manager->rowOfSerial(m_shownSerial) : -1;
    const int index = row >= 0 ? manager->videoIndexOf(row) : -1;
    // Falls back to the first entry when nothing was shown or the shown entry is gone.
    return index >= 0 ? index : 0;
}

VideoInfo* EditorDialog::currentEntry() const
{
    return VideoInfoManager::instance()->videoEntryAt(currentVideoIndex());
}

QRect EditorDialog::playerShowRect() const
{
    int x = 0, y = 0, width = 0, height = 0;
    FFP_GetPlayer()->GetShowRect(x, y, width, height);
    return QRect(x, y, width, height);
}

void EditorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts at full volume; the direct call below also reaches the player when the
    // value was already at maximum and valueChanged doesn't fire.
    m_sliderSound->setValue(m_sliderSound->maximum());
    onSliderVolumeMoved(m_sliderSound->value());
}

void EditorDialog::onVideoSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    QItemSelectionModel* selection = m_listWidget->selectionModel();
    if (!selection->hasSelection()) {
        // Ctrl+click on the selected thumbnail: the shown entry is selected again.
        const QModelIndex shown = m_model->index(currentVideoIndex(), 0);
        if (shown.isValid())
            selection->select(shown, QItemSelectionModel::Select | QItemSelectionModel::Current);
        return;
    }
    if (selected.isEmpty() || selected.indexes().isEmpty())
        return;
    const int row = selected.indexes().first().row();
    VideoInfoManager* manager = VideoInfoManager::instance();
    VideoInfo* entry = manager->videoEntryAt(row);
    // Picking the entry already shown and loaded changes nothing, so values typed in the tabs
    // stay.
    if (entry && entry->serial == m_shownSerial && m_tabEffect->entry() == entry)
        return;
    // Must run before the tabs load the new entry, while they still hold the old one's values.
    keepUnappliedOfShownEntry();
    FileSummary summary;
    if (manager->videoSummaryAt(row, summary)) {
        QSize size(summary.width, summary.height);
        m_selector->setVideoSize(size);
    }
    // Taking the window first lets a window still playing (the main window's
    // preview) hear that the player left it.
    CffmpegPlayer::setWndID(surfaceId());
    CffmpegPlayer* player = FFP_GetPlayer();
    player->Stop();
    m_playTimer->stop();
    emit playStatusChanged(PlayStatusStopped);
    // The first pictures carry this entry's edits, not those of the entry
    // shown before (here or in the main window's preview).
    player->ClearPreviewFilters();
    // The entry's stored edits go to the player here; the tabs send their own when playing starts,
    // through onPlayStatusChanged.
    if (entry)
        applyEditFilters(*player, entry->editInfo, VideoUserConfig::instance()->tempFolder());
    // The player belongs to this dialog again, so a later releasePlayer must run in full.
    m_released = false;
    // The player was stopped above, so this opens and plays the new entry.
    onBtnStartClicked();
    QRect shown = playerShowRect();
    qDebug("show rect = (%d,%d,%d,%d)", shown.x(), shown.y(), shown.width(), shown.height());
    m_selector->setScreenRect(shown);
    sendMirror(entry);
    if (!entry)
        return;
    m_shownSerial = entry->serial;
    // The tabs load this entry's kept unapplied values when it has any, otherwise its stored ones.
    const auto tried = m_unapplied.constFind(entry->serial);
    for (VideoEditTab* tab : tabs()) {
        if (tried != m_unapplied.constEnd())
            tab->loadSettings(entry, *tried);
        else
            tab->loadSettings(entry);
    }
}

QList<VideoEditTab*> EditorDialog::tabs() const
{
    return {m_tabEffect, m_tabCrop, m_tabSubtitle, m_tabWatermark};
}

bool EditorDialog::tabsHaveUnapplied() const
{
    const QList<VideoEditTab*> all = tabs();
    return std::any_of(all.begin(), all.end(), [](const VideoEditTab* tab) { return tab->hasUnappliedChanges(); });
}

void EditorDialog::keepUnappliedOfShownEntry()
{
    VideoInfo* shown = m_tabEffect->entry();
    // Only while the tabs still show the entry m_shownSerial names; otherwise there is nothing of
    // it to keep.
    if (!shown || m_shownSerial != shown->serial)
        return;
    if (!tabsHaveUnapplied()) {
        // No pending change: a copy kept earlier is out of date and goes.
        m_unapplied.remove(shown->serial);
        return;
    }
    // Starts from the stored edits so fields no tab writes keep their values.
    VideoEditInfo tried = shown->editInfo;
    for (const VideoEditTab* tab : tabs())
        tab->storeInto(tried);
    m_unapplied.insert(shown->serial, tried);
}

int EditorDialog::unappliedEntryCount() const
{
    const VideoInfoManager* manager = VideoInfoManager::instance();
    // The shown entry counts by its tabs, not by m_unapplied, and kept entries no longer in the
    // manager don't count. Example: shown entry changed, two others kept, one of them since
    // removed: 2.
    int count = tabsHaveUnapplied() ? 1 : 0;
    for (auto it = m_unapplied.constBegin(); it != m_unapplied.constEnd(); ++it) {
        if (it.key() != m_shownSerial && manager->rowOfSerial(it.key()) >= 0)
            ++count;
    }
    return count;
}

void EditorDialog::applyAll()
{
    // The shown entry applies through its tabs' own Apply.
    if (m_tabEffect->entry() && m_tabEffect->entry()->serial == m_shownSerial) {
        for (VideoEditTab* tab : tabs())
            tab->onBtnApplyClicked();
    }
    VideoInfoManager* manager = VideoInfoManager::instance();
    for (auto it = m_unapplied.constBegin(); it != m_unapplied.constEnd(); ++it) {
        const int row = manager->rowOfSerial(it.key());
        // The shown entry was applied above from its tabs, which are newer than its kept copy.
        if (it.key() == m_shownSerial || row < 0)
            continue;
        // The tabs' groups only: the mirror flags were stored at once.
        VideoEditInfo& stored = manager->entryAt(row)->editInfo;
        stored.effect = it->effect;
        stored.crop = it->crop;
        stored.subtitle = it->subtitle;
        stored.watermark = it->watermark;
        // Each entry written here is reported to the manager as edited.
        manager->entryEdited(manager->entryAt(row));
    }
    m_unapplied.clear();
}

void EditorDialog::sendMirror(const VideoInfo* entry)
{
    // The conversion writes each entry's mirroring, so the preview shows the entry's own.
    if (!entry)
        return;
    // Both flips are sent, set or not, so the preview shows this entry's own and not the previous
    // one's.
    FFP_GetPlayer()->AddHorizontalFlipFilter(entry->editInfo.mirrorHorizontal ? 0 : 1);
    FFP_GetPlayer()->AddVerticalFlipFilter(entry->editInfo.mirrorVertical ? 0 : 1);
}

void EditorDialog::onBtnStartClicked()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    switch (player->GetPlayStatus()) {
    case PlayStatusPlaying:
        player->Pause();
        // The signal is sent only when the player reports the pause took; the button shows play
        // either way.
        if (player->GetPlayStatus() == PlayStatusPaused)
            emit playStatusChanged(PlayStatusPaused);
        m_btnStart->setChecked(false);
        break;
    case PlayStatusPaused:
        player->Play();
        if (player->GetPlayStatus() == PlayStatusPlaying)
            emit playStatusChanged(PlayStatusPlaying);
        m_btnStart->setChecked(true);
        break;
    case PlayStatusNone:
    case PlayStatusStopped: {
        VideoBasicInfo head;
        // No entry to play: the button is left unchecked.
        if (!VideoInfoManager::instance()->videoHeadAt(currentVideoIndex(), head)) {
            m_btnStart->setChecked(false);
            return;
        }
        startPlayFile(head);
        // The preview is scaled to the current profile's resolution when it has one; a profile
        // without a positive size sends mode 1 with no size.
        const QSize resolution = VideoProfileUserConfig::instance()->currentProfile().resolution();
        if (resolution.width() > 0 && resolution.height() > 0)
            player->SetZoomFilter(0, resolution.width(), resolution.height());
        else
            player->SetZoomFilter(1, 0, 0);
        m_btnStart->setChecked(true);
        break;
    }
    default:
        break;
    }
}

void EditorDialog::startPlayFile(VideoBasicInfo& fileInfo)
{
    CffmpegPlayer* player = FFP_GetPlayer();
    const QByteArray name = QFile::encodeName(fileInfo.filename);
    if (name != QByteArray(player->GetOpenedFileName()))
        player->CloseFile();
    CffmpegPlayer::setWndID(surfaceId());
    // A player still playing or paused the same file is left as it is.
    if (player->GetPlayStatus() != PlayStatusStopped && player->GetPlayStatus() != PlayStatusNone)
        return;
    // Opens only when the player doesn't already hold this file; a failed open leaves the slider
    // and timer untouched.
    if ((name != QByteArray(player->GetOpenedFileName()) && !player->OpenFile(name.constData()))) {
        MessageBox::information(tr("warnning"), tr("selected video file is not a valid video file."));
        return;
    }
    // Example: msStart 5000 and msEnd 20000 give a 15000 ms slider range; with msEnd -1 and a
    // 60000 ms file, 60000 - 5000 = 55000.
    qint64 length = qint64(fileInfo.msEnd) - fileInfo.msStart;
    if (fileInfo.msEnd < 0 || fileInfo.msStart < 0) {
        FileInfo info;
        if (player->GetFileInfo(&info))
            length = qint64(info.duration) - std::max<qint64>(0, fileInfo.msStart);
    }
    // A negative length, when the file's duration can't be read, gives an empty range.
    m_sliderPlayer->setRange(0, int(std::max<qint64>(0, length)));
    m_playTimer->start();
    player->SetInitSize(m_widgetPlayer->width(), m_widgetPlayer->height());
    player->SetStartEndPos(fileInfo.msStart, fileInfo.msEnd);
    player->Play();
    // Volume and mute come from the controls, so a restart keeps what the user set.
    player->SetVolume(m_sliderSound->value());
    player->SetMuted(m_btnSound->isChecked());
    emit playStatusChanged(PlayStatusPlaying);
}

void EditorDialog::onBtnStopClicked()
{
    stopPlay();
}

void EditorDialog::stopPlay()
{
    FFP_GetPlayer()->Stop();
    m_playTimer->stop();
    emit playStatusChanged(PlayStatusStopped);
}

void EditorDialog::pausePlay()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    if (player->GetPlayStatus() == PlayStatusPlaying) {
        player->Pause();
        emit playStatusChanged(PlayStatusPaused);
    }
}

void EditorDialog::resumePlay()
{
    CffmpegPlayer* player = FFP_GetPlayer();
    if (player->GetPlayStatus() == PlayStatusPaused) {
        player->Play();
        emit playStatusChanged(PlayStatusPlaying);
    }
}

void EditorDialog::showCropOnPreview()
{
    // Guards against re-entry: selectionPlaced, raised by the selector, is connected back to this
    // slot.
    if (m_placingCrop)
        return;
    m_placingCrop = true;
    // The selector shows only on the crop tab, with an entry, while the cropped result isn't
    // shown.
    const bool shown = m_tabWidget->currentWidget() == m_tabCrop && !m_tabCrop->showsResult() && currentEntry();
    if (shown) {
        if (m_selector->handle(VideoSelector::Left)->isHidden())
            m_selector->showSelector();
        const QRect picture = m_selector->screenRect();
        // The selection is relative to the picture; moving it by the picture's corner puts it in
        // surface coordinates. Example: picture at (20,0), selection (10,10,100,50) becomes
        // (30,10,100,50).
        m_widgetPlayer->setCropOverlay(picture, m_selector->selection().translated(picture.topLeft()));
    } else {
        m_selector->hideSelector();
        m_widgetPlayer->setCropOverlay(QRect(), QRect());
    }
    m_placingCrop = false;
}

void EditorDialog::followPictureRect()
{
    // While the cropped result shows, the picture's place is the result's, not the selector's.
    if (m_tabCrop->showsResult())
        return;
    QRect shown = playerShowRect();
    // Nothing to do while no picture shows or while it hasn't moved.
    if (shown.isEmpty() || shown == m_selector->screenRect())
        return;
    m_selector->setScreenRect(shown);
    const VideoInfo* entry = m_tabCrop->entry();
    if (!entry)
        return;
    // The spin boxes hold the crop in video pixels, so setting them again puts the same area over
    // the picture's new place.
    m_selector->setSelectedArea(QRect(m_tabCrop->spinLeft()->value(), m_tabCrop->spinTop()->value(),
                                      m_tabCrop->spinWidth()->value(), m_tabCrop->spinHeight()->value()));
}

void EditorDialog::onPlayTimerTimeout()
{
    followPictureRect();
    CffmpegPlayer* player = FFP_GetPlayer();
    // Left alone while the user drags it.
    if (!m_sliderPlayer->isSliderDown())
        m_sliderPlayer->setValue(int(player->GetCurrentPosition()));
    const int status = player->GetPlayStatus();
    if (status == PlayStatusStopped || status == PlayStatusNone) {
        emit playStatusChanged(PlayStatusStopped);
        // Playback that ended starts again from the beginning, so the preview loops.
        onBtnStartClicked();
    }
}

void EditorDialog::onSliderPlayProgressMoved(int val)
{
    FFP_GetPlayer()->Seek(val);
}

void EditorDialog::onSliderVolumeMoved(int val)
{
    FFP_GetPlayer()->SetVolume(val);
}

void EditorDialog::onBtnSoundClicked()
{
    // The volume slider can't be moved while the sound is muted.
    m_sliderSound->setEnabled(!m_btnSound->isChecked());
    FFP_GetPlayer()->SetMuted(m_btnSound->isChecked());
}

void EditorDialog::onPlayStatusChanged(int status)
{
    if (status == PlayStatusPlaying) {
        QRect shown = playerShowRect();
        // With the cropped result shown the selector keeps its rectangle.
        if (!m_tabCrop->showsResult())
            m_selector->setScreenRect(shown);
        // Each tab sends its filters again to the player that has just started.
        m_tabCrop->SetFilter();
        m_tabEffect->SetFilter();
        m_tabSubtitle->SetFilter();
        m_tabWatermark->SetFilter();
        m_btnStart->setChecked(true);
    } else if (status == PlayStatusStopped) {
        m_btnStart->setChecked(false);
        m_playTimer->stop();
        // Back to the start, matching a stopped player.
        m_sliderPlayer->setValue(0);
    } else {
        m_btnStart->setChecked(false);
    }
}

void EditorDialog::onSelectorScreenRectRequired()
{
    QRect shown = playerShowRect();
    if (!m_tabCrop->showsResult())
        m_selector->setScreenRect(shown);
}

void EditorDialog::onCropSelectionChanged(QRect& rect)
{
    // m_updating keeps the spin boxes' valueChanged from being sent back into the selector.
    m_updating = true;
    m_tabCrop->spinLeft()->setValue(rect.left());
    m_tabCrop->spinTop()->setValue(rect.top());
    m_tabCrop->spinWidth()->setValue(rect.width());
    m_tabCrop->spinHeight()->setValue(rect.height());
    m_updating = false;
}

void EditorDialog::onSpinLeftChanged(int value)
{
    if (m_updating)
        return;
    m_selector->setLeft(value);
    showSelectorInSpins();
}

void EditorDialog::onSpinTopChanged(int value)
{
    if (m_updating)
        return;
    m_selector->setTop(value);
    showSelectorInSpins();
}

void EditorDialog::onSpinWidthChanged(int value)
{
    if (m_updating)
        return;
    m_selector->setWidth(value);
    showSelectorInSpins();
}

void EditorDialog::onSpinHeightChanged(int value)
{
    if (m_updating)
        return;
    m_selector->setHeight(value);
    showSelectorInSpins();
}

void EditorDialog::showSelectorInSpins()
{
    // A typed value can move other edges (the ratio, the picture's border):
    // the boxes show what the handles enclose, so Apply stores what the
    // preview shows. Differences within one screen pixel are rounding and stay.
    const QSize video = m_selector->videoSize();
    const QRect screen = m_selector->screenRect();
    if (!video.isValid() || screen.width() <= 0 || screen.height() <= 0)
        return;
    const QRect shown = m_selector->videoSelection();
    // How many video pixels one screen pixel covers, plus one. Example: 1920 px of video on 471 px
    // of screen gives 1920 / 471 + 1 = 5, so a box 5 off is left and one 6 off is reset.
    const int slackX = video.width() / screen.width() + 1;
    const int slackY = video.height() / screen.height() + 1;
    m_updating = true;
    const auto follow = [](QSpinBox* spin, int value, int slack) {
        if (qAbs(spin->value() - value) > slack)
            spin->setValue(value);
    };
    follow(m_tabCrop->spinLeft(), shown.left(), slackX);
    follow(m_tabCrop->spinTop(), shown.top(), slackY);
    follow(m_tabCrop->spinWidth(), shown.width(), slackX);
    follow(m_tabCrop->spinHeight(), shown.height(), slackY);
    m_updating = false;
}

void EditorDialog::onBtnRotateClicked()
{
    // Turns the preview only; the entry's settings don't change.
    FFP_GetPlayer()->AddTransposeFilter(0);
    m_widgetPlayer->update();
    QRect shown = playerShowRect();
    m_selector->setScreenRect(shown);
}

void EditorDialog::onBtnMirrorVerClicked()
{
    VideoInfo* entry = currentEntry();
    if (!entry)
        return;
    // Mirroring is stored in the entry at once, not through the tabs' Apply, and the preview
    // follows.
    entry->editInfo.mirrorVertical = !entry->editInfo.mirrorVertical;
    entry->editInfo.mirrorChanged = true;
    VideoInfoManager::instance()->entryEdited(entry);
    FFP_GetPlayer()->AddVerticalFlipFilter(entry->editInfo.mirrorVertical ? 0 : 1);
}

void EditorDialog::onBtnMirrorHorClicked()
{
    VideoInfo* entry = currentEntry();
    if (!entry)
        return;
    entry->editInfo.mirrorHorizontal = !entry->editInfo.mirrorHorizontal;
    entry->editInfo.mirrorChanged = true;
    VideoInfoManager::instance()->entryEdited(entry);
    FFP_GetPlayer()->AddHorizontalFlipFilter(entry->editInfo.mirrorHorizontal ? 0 : 1);
}

void EditorDialog::releasePlayer()
{
    // Runs once each time the dialog takes the player; onVideoSelectionChanged clears m_released.
    if (m_released)
        return;
    m_released = true;
    CffmpegPlayer* player = FFP_GetPlayer();
    player->Stop();
    m_playTimer->stop();
    emit playStatusChanged(PlayStatusStopped);
    // The main window's preview starts from the plain picture and its own sound again.
    player->ClearPreviewFilters();
    player->SetMuted(false);
    // The window id is cleared only if the player still draws here; another window that took it
    // keeps it.
    if (CffmpegPlayer::getWndID() == surfaceId())
        CffmpegPlayer::setWndID(0);
}

void EditorDialog::finish(int result)
{
    releasePlayer();
    // OK, Cancel, the close button and Escape all end here, so the player is released before the
    // dialog closes.
    QDialog::done(result);
}

void EditorDialog::onBtnWinCloseClicked()
{
    const int count = unappliedEntryCount();
    // Nothing pending: closes like Cancel.
    if (count == 0) {
        finish(QDialog::Rejected);
        return;
    }
    const QString text = count == 1 ? tr("Apply your changes to 1 entry?")
                                    : tr("Apply your changes to %n entries?", nullptr, count);
    // Enter keeps the work.
    switch (MessageBox::ask(tr("Edit Video"), text, QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel,
                            QMessageBox::Apply)) {
    case QMessageBox::Apply:
        accept();
        break;
    case QMessageBox::Discard:
        onBtnCancelClicked();
        break;
    // Cancel, or dismissing the question, leaves the dialog open.
    default:
        break;
    }
}

void EditorDialog::reject()
{
    // Escape asks the same question as the close button.
    onBtnWinCloseClicked();
}

void EditorDialog::accept()
{
    // Applying comes first, while the tabs still show the entry.
    applyAll();
    finish(QDialog::Accepted);
}

void EditorDialog::onBtnCancelClicked()
{
    // Kept changes of other entries are dropped and the shown entry's tab values are never
    // applied; mirror flips, stored at once, stay.
    m_unapplied.clear();
    finish(QDialog::Rejected);
}
