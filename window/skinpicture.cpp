#include "window/skinpicture.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace SkinPicture {

QString fileFor(const QString& path, qreal devicePixelRatio)
{
    // A ratio of 1.5 takes the twin too: scaled down it is sharper than name.png scaled up.
    if (devicePixelRatio <= 1.0)
        return path;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= path.lastIndexOf(QLatin1Char('/')))
        return path;
    const QString twin = path.left(dot) + QLatin1String("@2x") + path.mid(dot);
    return QFileInfo::exists(twin) ? twin : path;
}

QPixmap load(const QString& path, qreal devicePixelRatio)
{
    // The image reader gives a name@2x.png file the pixel ratio 2.
    return QPixmap(fileFor(path, devicePixelRatio));
}

QPixmap load(const QString& path)
{
    return load(path, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

} // namespace SkinPicture
