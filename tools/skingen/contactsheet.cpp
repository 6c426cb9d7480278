/*
 * Lays out every image of a skin set in a grid of 8 columns, each 200 pixels wide. Each picture is
 * centred on a checkerboard with its trimmed path and real size beneath, and the sheet can be cut
 * into pages. Row heights come from one helper that both render and pages use, so page cuts fall
 * exactly between rows. A second preview assembles the main window and a dialog from named skin
 * images, stretching the backgrounds by their slices.
 */
#include "tools/skingen/contactsheet.h"

#include "tools/skingen/skinset.h"

#include <QFont>
#include <QPainter>
#include <QRegularExpression>

namespace {

const int kCellWidth = 200;
const int kColumns = 8;
const int kLabelHeight = 26;
const int kMaxPicture = 184;

QSize shownSize(const QImage& image)
{
    QSize size = image.size();
    // Small images are shown three times as large so their details can be judged.
    if (size.width() <= 40 && size.height() <= 40)
        size *= 3;
    // Enlarging comes first, then the cap: 32 x 16 becomes 96 x 48, while 300 x 100 is scaled to
    // fit 184 with its aspect kept, about 184 x 61.
    if (size.width() > kMaxPicture || size.height() > kMaxPicture)
        size.scale(kMaxPicture, kMaxPicture, Qt::KeepAspectRatio);
    return size;
}

// Mid-tone squares, so light glyphs meant for dark bands show as well as dark ones.
void checkerboard(QPainter& p, const QRect& r)
{
    p.save();
    // Clipping keeps the last partial squares inside the picture's rectangle; save and restore
    // drop the clip afterwards.
    p.setClipRect(r);
    for (int y = r.top(); y < r.bottom(); y += 8) {
        for (int x = r.left(); x < r.right(); x += 8)
            p.fillRect(QRect(x, y, 8, 8), (((x - r.left()) / 8 + (y - r.top()) / 8) % 2)
                                              ? QColor(0x9D, 0xB0, 0xC8)
                                              : QColor(0x7F, 0x95, 0xB0));
    }
    p.restore();
}

QList<int> rowHeights(const SkinSet& set)
{
    const QStringList paths = set.paths();
    QList<int> heights;
    for (int i = 0; i < paths.size(); i += kColumns) {
        int h = 0;
        for (int j = i; j < qMin(i + kColumns, paths.size()); ++j)
            h = qMax(h, shownSize(set.image(paths.at(j))).height());
        // Each row is its tallest shown picture plus the label band and 8 pixels of padding; a row
        // whose tallest picture is 120 high takes 154.
        heights.append(h + kLabelHeight + 8);
    }
    return heights;
}

} // namespace

QList<QImage> ContactSheet::pages(const SkinSet& set, int maxHeight)
{
    const QImage sheet = render(set);
    QList<QImage> result;
    int top = 0;
    int height = 0;
    for (int h : rowHeights(set)) {
        // Rows are packed greedily, and a page is cut only when it already holds a row, so a
        // single row taller than maxHeight still gets a page of its own. With maxHeight 500 and
        // rows of 154, three rows (462) fit and the fourth starts the next page.
        if (height > 0 && height + h > maxHeight) {
            result.append(sheet.copy(0, top, sheet.width(), height));
            top += height;
            height = 0;
        }
        height += h;
    }
    // An empty set gives no rows and so an empty list.
    if (height > 0)
        result.append(sheet.copy(0, top, sheet.width(), height));
    return result;
}

QImage ContactSheet::render(const SkinSet& set)
{
    const QStringList paths = set.paths();
    const QList<int> heights = rowHeights(set);
    int total = 0;
    for (int h : heights)
        total += h;

    // Height is the sum of the row heights, so an empty set yields a zero-height image.
    QImage sheet(kCellWidth * kColumns, total, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(250, 250, 250));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QFont font;
    font.setPixelSize(10);
    p.setFont(font);
    int y = 0;
    for (int row = 0; row < heights.size(); ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const int index = row * kColumns + col;
            // Only the last row can stop early, when the paths run out.
            if (index >= paths.size())
                break;
            const QImage image = set.image(paths.at(index));
            const QSize size = shownSize(image);
            // The picture sits 4 pixels below the row top, centred in its cell. The label starts 2
            // pixels below the picture and shows the image's real size, not the enlarged one.
            const QRect target(col * kCellWidth + (kCellWidth - size.width()) / 2, y + 4, size.width(),
                               size.height());
            checkerboard(p, target);
            p.drawImage(target, image);
            p.setPen(Qt::black);
            const QString label = QString(paths.at(index)).remove(QRegularExpression("^(images|share)/"));
            p.drawText(QRect(col * kCellWidth + 2, y + 6 + size.height(), kCellWidth - 4, kLabelHeight),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere,
                       label + QString(" %1x%2").arg(image.width()).arg(image.height()));
        }
        y += heights.at(row);
    }
    return sheet;
}

namespace {

// Paints a skin by its slices: corners kept, edges stretched along, centre stretched.
void nineSlice(QPainter& p, const QImage& skin, const QRect& target, int top, int right, int bottom, int left)
{
    const int pw = skin.width();
    const int ph = skin.height();
    const int w = target.width();
    const int h = target.height();
    const QPoint o = target.topLeft();
    auto part = [&](int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
        p.drawImage(QRect(o.x() + dx, o.y() + dy, dw, dh), skin, QRect(sx, sy, sw, sh));
    };
    part(0, 0, left, top, 0, 0, left, top);
    part(pw - right, 0, right, top, w - right, 0, right, top);
    part(0, ph - bottom, left, bottom, 0, h - bottom, left, bottom);
    part(pw - right, ph - bottom, right, bottom, w - right, h - bottom, right, bottom);
    part(left, 0, pw - left - right, top, left, 0, w - left - right, top);
    part(left, ph - bottom, pw - left - right, bottom, left, h - bottom, w - left - right, bottom);
    part(0, top, left, ph - top - bottom, 0, top, left, h - top - bottom);
    part(pw - right, top, right, ph - top - bottom, w - right, top, right, h - top - bottom);
    part(left, top, pw - left - right, ph - top - bottom, left, top, w - left - right, h - top - bottom);
}

void place(QPainter& p, const SkinSet& set, const QString& path, int x, int y)
{
    p.drawImage(QPoint(x, y), set.image(path));
}

} // namespace

QImage ContactSheet::windowPreview(const SkinSet& set)
{
    QImage sheet(1260, 640, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x50, 0x50, 0x50));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // Main window 800 x 600 with the title bar, menu bar item, tool bar,
    // preview panel and conversion panel where the layout puts them.
    const QRect main(20, 20, 800, 600);
    // With top 122 and bottom 130, the 600-pixel window keeps both bands at full height and
    // stretches the skin's middle rows to fill 348 pixels.
    nineSlice(p, set.image("images/mainwindow/mainbkgnd.png"), main, 122, 5, 130, 5);
    place(p, set, "images/logo.png", main.x() + 5, main.y() + 5);
    p.setPen(Qt::white);
    p.drawText(QPoint(main.x() + 40, main.y() + 24), QStringLiteral("Title"));
    // main.right() is 819, so the four 30-pixel buttons with 12-pixel gaps start at 658, 700, 742
    // and 784, ending 5 pixels inside the right edge.
    int bx = main.right() - 5 - 4 * 30 - 3 * 12;
    for (const char* b : {"mainwindow/btn_settings_normal", "mainwindow/icon_minimize_hover",
                          "mainwindow/icon_max_normal", "common/sys_quit_normal"}) {
        place(p, set, QString("images/%1.png").arg(b), bx, main.y() + 5);
        bx += 42;
    }
    place(p, set, "images/mainwindow/menu_bar_bkgnd.png", main.x() + 8, main.y() + 40);
    p.setPen(Qt::black);
    p.drawText(QPoint(main.x() + 18, main.y() + 55), QStringLiteral("File"));
    p.drawText(QPoint(main.x() + 64, main.y() + 55), QStringLiteral("Edit"));
    int tx = main.x() + 10;
    for (const char* b : {"tb_add_normal", "tb_more_normal", "tb_download_hover", "tb_delete_disabled",
                          "tb_effect_normal", "tb_clip_pressed", "tb_merge_checked_normal", "tb_start_normal",
                          "tb_pause_disabled", "tb_stop_disabled"}) {
        const QImage image = set.image(QString("images/mainwindow/toolbar/%1.png").arg(b));
        // Each tool-bar image follows the previous one at its own width plus 2, and those under 60
        // pixels high are dropped 6 pixels.
        p.drawImage(QPoint(tx, main.y() + 72 + (image.height() < 60 ? 6 : 0)), image);
        tx += image.width() + 2;
    }
    const QRect list(main.x() + 5, main.y() + 160, 800 - 10 - 382, 600 - 160 - 130 - 2);
    p.drawImage(list, set.image("images/mainwindow/video_list_bkgnd.png"));
    const QRect player(list.right() + 3, list.y(), 380, list.height());
    nineSlice(p, set.image("images/mainwindow/videoplayer/player_bkgnd.png"), player, 24, 3, 3, 3);
    p.fillRect(player.adjusted(8, 31, -8, -75), Qt::black);
    int px = player.x() + 15;
    for (const char* b : {"start", "stop", "back", "forward"}) {
        place(p, set, QString("images/mainwindow/videoplayer/player_btn_%1_normal.png").arg(b), px,
              player.bottom() - 44);
        px += 39;
    }
    place(p, set, "images/mainwindow/videoplayer/player_btn_shoot_normal.png", px, player.bottom() - 42);
    place(p, set, "images/mainwindow/videoplayer/player_btn_more_normal.png", px + 29, player.bottom() - 42);
    place(p, set, "images/mainwindow/videoplayer/player_btn_sound_normal.png", px + 58, player.bottom() - 39);
    const QRect panel(main.x() + 5, main.bottom() - 129, 790, 115);
    // A brush made from the image tiles it across the whole panel.
    p.fillRect(panel, QBrush(set.image("images/20120707133444.png")));
    p.drawImage(QRect(panel.x() + 360, panel.y() + 6, 120, 23), set.image("images/bigbutter1.png"));
    p.drawImage(QRect(panel.x() + 360, panel.y() + 34, 75, 23), set.image("images/bigbutter2.png"));
    place(p, set, "images/mainwindow/btn_start_convert_normal.png", panel.x() + 560, panel.y() + 30);

    // A common-skin dialog (file information, 400 x 450) and the about box.
    const QRect dialog(840, 20, 400, 450);
    nineSlice(p, set.image("images/dialogs/dlg_bkgnd.png"), dialog, 35, 7, 54, 7);
    p.setPen(Qt::white);
    p.drawText(QPoint(dialog.x() + 12, dialog.y() + 22), QStringLiteral("File Information"));
    place(p, set, "images/common/sys_quit_hover.png", dialog.right() - 34, dialog.y() + 3);
    p.fillRect(dialog.adjusted(15, 45, -15, -70), Qt::white);
    p.drawImage(QRect(dialog.x() + 150, dialog.bottom() - 42, 100, 30), set.image("images/bigbutter1.png"));
    return sheet;
}
