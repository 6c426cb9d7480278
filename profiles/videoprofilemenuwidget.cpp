/*
 * Builds the pop-up for picking an output profile: a left column of category buttons from the
 * store's own, disc and format groups, a scrollable list of device categories, and a grid of the
 * profiles in whichever category the pointer rests on. Hovering a button or device row, or
 * clicking a button, goes through changeCategory, which refills the grid from the singleton store.
 * Clicking a grid item makes it the store's current profile, records it as recent and hides the
 * pop-up. updateList runs at construction and on every show, deciding which categories appear;
 * paintEvent then colours bands behind the groups, using rectangles that bandRects computes from
 * the laid-out widgets.
 */
#include "profiles/videoprofilemenuwidget.h"

#include "engine/codecnames.h"
#include "engine/encoderoptions.h"
#include "profiles/formatinfo.h"
#include "profiles/profilevaluetext.h"
#include "profiles/videobitraterule.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "profiles/videoprofileuserconfig.h"
#include "util/programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width in pixels of the coloured strip at the left edge. It is also the height of the rotated box
// that each band caption is drawn into.
const int BandWidth = 20;
// Category buttons, separators, the device list and its rows all share this width, so the left
// column lines up.
const int CategoryWidth = 188;
const int CategoryHeight = 25;
const QSize CategoryIconSize(18, 18);
// Three or more format categories leave room for the band's caption.
const int FormatCaptionMinCount = 3;

// Category icons are read from "icons/<name>.png" under the program's data folder.
QString categoryIconPath(const QString& icon)
{
    return ProgramFolders::dataPath(QLatin1String("icons/") + icon + QLatin1String(".png"));
}

// Profile icons come from the formats subfolder and are named after the profile's icon name.
QString profileIconPath(const QString& iconName)
{
    return ProgramFolders::dataPath(QLatin1String("icons/formats/") + iconName + QLatin1String(".png"));
}

QFrame* makeVerticalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color:black;"));
    return line;
}

// Moves the origin to the band's centre (one pixel to the right) and turns it by -90 degrees, so
// the caption reads bottom to top. The text box then runs along the band's height. For a band 200
// pixels high the box is QRect(-100, -10, 200, 20), centred on the new origin.
void drawBandCaption(QPainter& painter, const QRect& band, const QString& text)
{
    painter.save();
    painter.translate(band.center().x() + 1, band.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-band.height() / 2, -BandWidth / 2, band.height(), BandWidth), Qt::AlignCenter, text);
    painter.restore();
}

} // namespace

// The three button groups are read once here with every category included, so a button exists for
// each category in the file. updateList hides the ones the store does not list. Everything
// updateList touches has to exist before the final call to it.
VideoProfileMenuWidget::VideoProfileMenuWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MenuWidget"));
    // The width is fixed. The leading stretch in the top row takes up whatever the column and the
    // 275-pixel grid leave over.
    setFixedWidth(490);
    setContentsMargins(1, 1, 1, 1);
    setStyleSheet(QStringLiteral(
        "#MenuWidget { background: white; }"
        "QListView { color: black; background: white; }"
        "QToolButton { background: transparent; border: none; color: black; padding-left: 4px; }"
        "QToolButton:hover { border-image: url(:/images/linehover.png); }"));

    VideoProfileUserConfig* store = VideoProfileUserConfig::instance();
    // The groups are read with includeAll set to true. Filtering happens only through visibility
    // in updateList.
    m_userGroup = store->categoryList(QStringLiteral("UserProfiles"), true);
    m_formatGroup = store->categoryList(QStringLiteral("FormatsProfiles"), true);
    m_discGroup = store->categoryList(QStringLiteral("DVDProfiles"), true);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(makeButtonGroup(m_userGroup));
    // updateList never hides this separator. bandRects uses its top edge as the bottom of the own
    // band.
    m_sepUser = makeSeparator();
    column->addWidget(m_sepUser);
    column->addLayout(makeButtonGroup(m_discGroup));
    m_sepDisc = makeSeparator();
    column->addWidget(m_sepDisc);
    column->addLayout(makeButtonGroup(m_formatGroup));
    m_sepFormat = makeSeparator();
    column->addWidget(m_sepFormat);

    setupDeviceList();
    column->addWidget(m_deviceList);
    column->addSpacing(15);

    m_btnCustomize = new QPushButton(tr("Customize"), this);
    m_btnCustomize->setObjectName(QStringLiteral("btnCustomize"));
    m_btnCustomize->setFixedSize(70, 19);
    m_btnCustomize->setFocusPolicy(Qt::NoFocus);
    m_btnCustomize->setStyleSheet(QStringLiteral(
        "QPushButton { color: black; border-image: url(:/images/button1.png); }"
        "QPushButton:hover { border-image: url(:/images/button2.png); }"
        "QPushButton:pressed { border-image: url(:/images/button3.png); }"));
    m_btnUp = new QPushButton(this);
    m_btnUp->setObjectName(QStringLiteral("btnUp"));
    m_btnUp->setFixedSize(15, 15);
    m_btnUp->setFocusPolicy(Qt::NoFocus);
    m_btnUp->setStyleSheet(QStringLiteral(
        "QPushButton { border-image: url(:/images/profilemenu/up_normal.png); }"
        "QPushButton:hover { border-image: url(:/images/profilemenu/up_hover.png); }"
        "QPushButton:pressed { border-image: url(:/images/profilemenu/up_press.png); }"));
    m_btnDown = new QPushButton(this);
    m_btnDown->setObjectName(QStringLiteral("btnDown"));
    m_btnDown->setFixedSize(15, 15);
    m_btnDown->setFocusPolicy(Qt::NoFocus);
    m_btnDown->setStyleSheet(QStringLiteral(
        "QPushButton { border-image: url(:/images/profilemenu/down_normal.png); }"
        "QPushButton:hover { border-image: url(:/images/profilemenu/down_hover.png); }"
        "QPushButton:pressed { border-image: url(:/images/profilemenu/down_press.png); }"));
    // Customize does no work of its own; it only re-emits clickedCustemized for the owner to
    // handle.
    connect(m_btnCustomize, &QPushButton::clicked, this, &VideoProfileMenuWidget::clickedCustemized);
    // The device list has no visible scroll bar, so these two buttons are the only way to move it,
    // one row per click.
    connect(m_btnUp, &QPushButton::clicked, this, &VideoProfileMenuWidget::deviceScrollUp);
    connect(m_btnDown, &QPushButton::clicked, this, &VideoProfileMenuWidget::deviceScrollDown);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(3);
    buttonRow->addStretch();
    buttonRow->addWidget(m_btnCustomize);
    buttonRow->addWidget(m_btnUp);
    buttonRow->addWidget(m_btnDown);
    column->addLayout(buttonRow);
    column->addStretch();
    column->addSpacing(5);

    // Created before the top layout because the layout adds this grid, and changeCategory fills
    // it.
    setupProfileList();

    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addStretch();
    top->addWidget(makeVerticalLine(this));
    top->addLayout(column);
    top->addWidget(makeVerticalLine(this));
    top->addWidget(m_profileList);

    updateList();
}

// One tool button per category. The untranslated title is stored as its object name, and the
// widget filters its events so that hovering over it switches the grid. Buttons are appended to
// m_categoryButtons in the order the groups are built: own, then disc, then format.
QVBoxLayout* VideoProfileMenuWidget::makeButtonGroup(const CategoryList& categories)
{
    auto* group = new QVBoxLayout;
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(0);
    for (const CategoryInfo& category : categories) {
        auto* button = new QToolButton(this);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedSize(CategoryWidth, CategoryHeight);
        button->setIconSize(CategoryIconSize);
        button->setFocusPolicy(Qt::NoFocus);
        // The untranslated title is the key; the caption is only shown.
        button->setObjectName(category.title);
        button->setText(category.caption);
        button->setIcon(QIcon(categoryIconPath(category.icon)));
        // Routes the button's Enter events to eventFilter, which is what makes hovering change the
        // category.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, &VideoProfileMenuWidget::onToolButtonClicked);
        group->addWidget(button);
        m_categoryButtons << button;
    }
    return group;
}

QFrame* VideoProfileMenuWidget::makeSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(CategoryWidth);
    return line;
}

// The device list shows at most 165 pixels of 25-pixel rows, which is six whole rows. Its scroll
// bars are off, and per-item scrolling makes one scroll-bar step equal to one row.
void VideoProfileMenuWidget::setupDeviceList()
{
    m_deviceList = new QListWidget(this);
    m_deviceList->setObjectName(QStringLiteral("deviceList"));
    m_deviceList->setFixedWidth(CategoryWidth);
    m_deviceList->setIconSize(CategoryIconSize);
    m_deviceList->setMaximumHeight(165);
    m_deviceList->setFocusPolicy(Qt::NoFocus);
    m_deviceList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_deviceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_deviceList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_deviceList->setDragEnabled(false);
    // Mouse tracking is needed so that itemEntered fires on plain hovering, without a button being
    // held down.
    m_deviceList->setMouseTracking(true);
    m_deviceList->setFrameShape(QFrame::NoFrame);
    m_deviceList->setStyleSheet(QStringLiteral(
        "QListWidget { border: none; }"
        "QListWidget::item { height: 25px; padding-left: 4px; }"
        "QListWidget::item:hover { border-image: url(:/images/linehover.png); }"
        "QListWidget::item:selected { background: transparent; color: black; }"));
    connect(m_deviceList, &QListWidget::itemEntered, this, &VideoProfileMenuWidget::onDeviceCategoryItemEntered);
}

// A static icon grid of fixed-size items. Only a click selects a profile; hovering shows the tool
// tip.
void VideoProfileMenuWidget::setupProfileList()
{
    m_profileList = new QListWidget(this);
    m_profileList->setObjectName(QStringLiteral("profileList"));
    m_profileList->setFixedWidth(275);
    m_profileList->setViewMode(QListView::IconMode);
    m_profileList->setMovement(QListView::Static);
    m_profileList->setResizeMode(QListView::Adjust);
    m_profileList->setIconSize(QSize(60, 60));
    m_profileList->setSpacing(12);
    m_profileList->setWordWrap(true);
    m_profileList->setDragEnabled(false);
    m_profileList->setFocusPolicy(Qt::NoFocus);
    m_profileList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_profileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_profileList->setStyleSheet(QStringLiteral(
        "QListWidget { border: none; color: black; background: white; }"
        "QListWidget::item:hover { border-image: url(:/images/profilemenu/item_bkgnd.png); }"
        "QListWidget::item:selected { color: black; background: transparent; }"));
    connect(m_profileList, &QListWidget::itemClicked, this, &VideoProfileMenuWidget::onProfileSelected);
}

// Hides everything first, then shows again only what the store lists now. Edits to upc.xml made
// while the pop-up was hidden therefore appear on the next show. The device list is rebuilt from
// scratch each time.
void VideoProfileMenuWidget::updateList()
{
    for (QToolButton* button : std::as_const(m_categoryButtons))
        button->hide();
    m_sepDisc->hide();
    m_sepFormat->hide();
    m_deviceList->hide();
    m_deviceList->clear();

    VideoProfileUserConfig* store = VideoProfileUserConfig::instance();
    const CategoryList discs = store->dvdCategories();
    const CategoryList formats = store->formatCategories();
    const CategoryList devices = store->deviceCategories();
    qDebug("dvdCount = [%d], formatCount = [%d], deviceCount = [%d]", int(discs.size()), int(formats.size()),
           int(devices.size()));
    // These counts are of listed categories, not of buttons. They drive the separators, the band
    // rectangles and whether the Format caption is drawn.
    m_discCount = int(discs.size());
    m_formatCount = int(formats.size());

    m_sepDisc->setVisible(m_discCount > 0);
    m_sepFormat->setVisible(m_formatCount > 0);
    m_deviceList->setVisible(!devices.isEmpty());

    // A button stays visible only while the store still lists a category whose title or caption
    // matches the button's object name.
    for (QToolButton* button : std::as_const(m_categoryButtons))
        button->setVisible(!store->isCategoryHidden(button->objectName()));

    for (const CategoryInfo& device : devices) {
        const QString iconPath = categoryIconPath(device.icon);
        qDebug("device category, title = [%s], iconPath = [%s]", qPrintable(device.title), qPrintable(iconPath));
        auto* item = new QListWidgetItem(QIcon(iconPath), device.caption, m_deviceList);
        // The untranslated title travels in Qt::UserRole so that onDeviceCategoryItemEntered can
        // pass it to the store. The caption may be translated.
        item->setData(Qt::UserRole, device.title);
        item->setSizeHint(QSize(CategoryWidth, CategoryHeight));
    }
    // Resizes the widget to the new set of visible rows, and repaints so the bands follow the new
    // geometry.
    adjustSize();
    update();
}

// sender() is the button that was clicked; its object name is the category title.
void VideoProfileMenuWidget::onToolButtonClicked()
{
    if (auto* button = qobject_cast<QToolButton*>(sender()))
        changeCategory(button->objectName());
}

void VideoProfileMenuWidget::onDeviceCategoryItemEntered(QListWidgetItem* item)
{
    if (item)
        changeCategory(item->data(Qt::UserRole).toString());
}

// Remembers the category so setSource and onProfileSelected can rebuild the grid. Skipped entries
// are left out, and so are entries the store finds invalid. An unknown title leaves the grid
// empty.
void VideoProfileMenuWidget::changeCategory(const QString& category)
{
    m_currentCategory = category;
    m_profileList->clear();
    const QList<VideoProfileFormatUserConfig> profiles =
        VideoProfileUserConfig::instance()->profilesOfCategory(category, false);
    for (const VideoProfileFormatUserConfig& profile : profiles) {
        auto* item = new QListWidgetItem(QIcon(profileIconPath(profile.iconName())), profile.name(), m_profileList);
        // The item carries the profile value itself. onProfileSelected reads it back from
        // Qt::UserRole, and the value points to the same XML entry as the store's copy.
        item->setData(Qt::UserRole, QVariant::fromValue(profile));
        item->setSizeHint(QSize(68, 90));
        // The tool tip is worked out for the last source given to setSource, so it goes stale
        // until the grid is rebuilt.
        item->setToolTip(profileToolTip(profile, m_sourceSize, m_sourceFrameRate));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

// Rebuilds the grid so its tool tips describe the new source. Before any category has been shown
// there is nothing to rebuild.
void VideoProfileMenuWidget::setSource(QSize size, double frameRate)
{
    m_sourceSize = size;
    m_sourceFrameRate = frameRate;
    if (!m_currentCategory.isEmpty())
        changeCategory(m_currentCategory);
}

// Builds HTML lines joined with <br>. The first line is the escaped name and the extension. A
// Video line follows only when there is a video encoder, and an Audio line only when there is an
// audio encoder. The catalogue row's description comes last, in italics, when it is not empty.
QString VideoProfileMenuWidget::profileToolTip(const VideoProfileFormatUserConfig& profile, QSize sourceSize,
                                               double sourceFrameRate)
{
    using namespace ProfileValueText;
    QStringList lines;
    lines << QStringLiteral("<b>%1</b> (%2)").arg(profile.name().toHtmlEscaped(), profile.formatExtension());
    const QString videoEncoder = profile.videoEncoder().trimmed();
    if (!videoEncoder.isEmpty()) {
        const QSize size = profile.resolution();
        // A null size, 0 x 0, means the source's own size. Otherwise any '*' in the text becomes a
        // multiplication sign, so "1280*720" shows as 1280×720.
        const QString sizeText = size.isNull() ? tr("size of the source") : resolutionText(size).replace(QLatin1Char('*'), QChar(0x00D7));
        // A frame rate string of "0" means the source's own rate.
        const QString rate = profile.frameRate() == QLatin1String("0") ? tr("frame rate of the source")
                                                                        : frameRateText(profile.frameRate());
        QString bitrate;
        switch (profile.rateMode()) {
        case RateMode::Quality:
            bitrate = tr("constant quality %1 (%2 %3)")
                          .arg(profile.quality())
                          .arg(encoderQualityName(videoEncoder))
                          .arg(encoderQualityNumber(videoEncoder, profile.quality()));
            break;
        case RateMode::TargetSize:
            // targetKB counts thousands of bytes, so 2500 is shown as "file size 2.5 MB".
            bitrate = tr("file size %1 MB").arg(profile.targetKB() / 1000.0);
            break;
        case RateMode::Bitrate:
            // In bit-rate mode the figure is the one videoBitrateFor works out for this source
            // size and rate. A second argument tells the text whether that rate was chosen
            // automatically.
            bitrate = videoBitrateShown(videoBitrateFor(profile, sourceSize, sourceFrameRate).bitsPerSecond,
                                        hasAutomaticVideoBitrate(profile));
            break;
        }
        lines << tr("Video: %1, %2, %3, %4").arg(codecDisplayName(videoEncoder), sizeText, rate, bitrate);
    }
    const QString audioEncoder = profile.audioEncoder().trimmed();
    if (!audioEncoder.isEmpty()) {
        // Lossless audio encoders have no meaningful bit rate, so the word "lossless" is shown
        // instead.
        const QString bitrate =
            isLosslessAudioEncoder(audioEncoder) ? tr("lossless") : bitrateText(profile.audioBitrate());
        lines << tr("Audio: %1, %2, %3, %4")
                     .arg(codecDisplayName(audioEncoder), sampleRateText(profile.sampleRate()),
                          channelText(profile.channels()), bitrate);
    }
    if (profile.catalogueEntry() && !profile.catalogueEntry()->description().isEmpty())
        lines << QStringLiteral("<i>%1</i>").arg(profile.catalogueEntry()->description().toHtmlEscaped());
    return lines.join(QStringLiteral("<br>"));
}

// Ignores items whose data does not hold a valid profile. Otherwise it makes the profile current,
// records it in Recent, rebuilds the grid and closes the pop-up.
void VideoProfileMenuWidget::onProfileSelected(QListWidgetItem* item)
{
    if (!item)
        return;
    const VideoProfileFormatUserConfig profile = item->data(Qt::UserRole).value<VideoProfileFormatUserConfig>();
    if (!profile.isValid())
        return;
    VideoProfileUserConfig::instance()->setCurrentProfile(profile);
    // The store moves an entry picked again to the front as the same element,
    // so the current profile stays valid; entries that fall off the end of
    // "Recent" may still sit in this list, so it is built afresh.
    VideoProfileUserConfig::instance()->addRecent(profile.id());
    changeCategory(m_currentCategory);
    hide();
}

// Moves the device list up by one scroll-bar step. With per-item scrolling that is one row; the
// value stops at the scroll bar's minimum.
void VideoProfileMenuWidget::deviceScrollUp()
{
    QScrollBar* bar = m_deviceList->verticalScrollBar();
    bar->setValue(bar->value() - 1);
}

// Moves the device list down by one row, stopping at the scroll bar's maximum.
void VideoProfileMenuWidget::deviceScrollDown()
{
    QScrollBar* bar = m_deviceList->verticalScrollBar();
    bar->setValue(bar->value() + 1);
}

// Reacts only to Enter events on this widget's own category buttons. Every event is still passed
// on to the base class, so hovering never swallows the button's normal handling.
bool VideoProfileMenuWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        if (auto* button = qobject_cast<QToolButton*>(watched); button && m_categoryButtons.contains(button))
            changeCategory(button->objectName());
    }
    return QWidget::eventFilter(watched, event);
}

// Refreshes the categories before the base class shows the widget, so the first paint already has
// the current layout.
void VideoProfileMenuWidget::showEvent(QShowEvent* event)
{
    updateList();
    QWidget::showEvent(event);
}

// The own band runs from y=1 to one pixel above the own separator. For example, with m_sepUser's
// top at 101, it covers 1 to 100. When no disc categories are listed, discBottom falls back to
// 100, the disc band is empty, and the format band starts at 101.
QList<QRect> VideoProfileMenuWidget::bandRects() const
{
    const int userBottom = m_sepUser->geometry().top() - 1;
    const QRect user(QPoint(1, 1), QPoint(BandWidth, userBottom));

    const int discTop = userBottom + 1;
    const int discBottom = m_discCount > 0 ? m_sepDisc->geometry().bottom() : discTop - 1;
    const QRect disc = m_discCount > 0 ? QRect(QPoint(1, discTop), QPoint(BandWidth, discBottom)) : QRect();

    const bool devicesShown = !m_deviceList->isHidden();
    QRect format;
    if (m_formatCount > 0) {
        // When the device list is showing, the format band stops two pixels above it. The device
        // band starts one pixel above the list, leaving a one-pixel gap between the two bands.
        const int bottom = devicesShown ? m_deviceList->geometry().top() - 2 : m_sepFormat->geometry().bottom();
        format = QRect(QPoint(1, discBottom + 1), QPoint(BandWidth, bottom));
    }
    QRect device;
    if (devicesShown) {
        const QRect list = m_deviceList->geometry();
        device = QRect(QPoint(1, list.top() - 1), QPoint(BandWidth, list.bottom()));
    }
    return {user, disc, format, device};
}

// With fewer than three format categories the band is too short for its rotated caption.
bool VideoProfileMenuWidget::isFormatCaptionShown() const
{
    return m_formatCount >= FormatCaptionMinCount;
}

// Draws the style's widget primitive so that the style sheet's white background applies to this
// plain QWidget subclass. It then draws the outline, fills each non-empty band with its colour,
// and writes the captions in white.
void VideoProfileMenuWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    QFont font = painter.font();
    font.setPixelSize(15);
    font.setWeight(QFont::Bold);
    painter.setFont(font);

    painter.setPen(QColor(QStringLiteral("#425A8A")));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)).adjusted(0, 0, -1, -1));

    const QList<QRect> bands = bandRects();
    // The colours are indexed in bandRects' order: own, disc, format, device.
    const QColor colours[] = {QColor(QStringLiteral("#5b87c9")), QColor(QStringLiteral("#2d4778")),
                              QColor(QStringLiteral("#314d8c")), QColor(QStringLiteral("#4e75b8"))};
    for (int i = 0; i < bands.size(); ++i) {
        if (bands[i].isValid())
            painter.fillRect(bands[i], colours[i]);
    }

    painter.setPen(Qt::white);
    // Index 2 is the format band and index 3 the device band. The own and disc bands never get a
    // caption.
    if (isFormatCaptionShown() && bands[2].isValid())
        drawBandCaption(painter, bands[2], tr("Format"));
    if (bands[3].isValid())
        drawBandCaption(painter, bands[3], tr("Device"));
}
