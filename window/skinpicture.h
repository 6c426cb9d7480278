#pragma once

#include <QPixmap>
#include <QString>

// Every skin picture name.png has a twin name@2x.png at twice the pixels.
// Style sheets and QIcon choose between them by themselves; pictures loaded
// by hand go through here to get the same choice.
namespace SkinPicture {

// The file to read for a screen of `devicePixelRatio`: the twin above 1, when there is one.
QString fileFor(const QString& path, qreal devicePixelRatio);

// The picture for `devicePixelRatio`, with its own pixel ratio set, so it
// paints at the size of name.png.
QPixmap load(const QString& path, qreal devicePixelRatio);
// The same for the sharpest screen there is, for pictures that are loaded
// once and may be shown on any screen.
QPixmap load(const QString& path);

} // namespace SkinPicture
