#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes a multi-size .ico file. Small sizes are stored as 32-bit bitmaps
// (read by every loader); 128 px and larger as embedded PNG to keep the file small.
class IcoWriter
{
public:
    static bool write(const QString& path, const QList<QImage>& sizes);
    static QByteArray encode(const QList<QImage>& sizes);

private:
    static QByteArray bitmapEntry(const QImage& image);
    static QByteArray pngEntry(const QImage& image);
};
