/*
 * Encodes a list of images as an ICO file. The file holds a 6-byte header, one 16-byte directory
 * entry per image, and then the image data in the same order, with every number written
 * little-endian. Images 128 px wide and larger become PNG streams. Smaller ones become a 40-byte
 * bitmap header, bottom-up BGRA rows and a 1-bit transparency mask. encode builds every entry
 * first, so the directory can record each entry's exact size and its offset from the start of the
 * file.
 */
#include "tools/skingen/icowriter.h"

#include <QBuffer>
#include <QFile>

namespace {

// Low byte first, as the ICO and BMP headers require.
void putU16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void putU32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

} // namespace

bool IcoWriter::write(const QString& path, const QList<QImage>& sizes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("cannot write icon = [%s] [%s]", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    // The open file closes when QFile goes out of scope. A negative result from write is reported
    // as failure.
    return file.write(encode(sizes)) >= 0;
}

QByteArray IcoWriter::encode(const QList<QImage>& sizes)
{
    QList<QByteArray> entries;
    for (const QImage& image : sizes)
        entries.append(image.width() >= 128 ? pngEntry(image) : bitmapEntry(image));

    QByteArray out;
    putU16(out, 0);
    putU16(out, 1); // icon, not cursor
    putU16(out, quint16(sizes.size()));
    // The data begins right after the header and the directory: for 3 images that is 6 + 3 × 16 =
    // 54 bytes.
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        const QImage& image = sizes.at(i);
        // 256 is written as 0 in the one-byte size fields.
        out.append(char(image.width() >= 256 ? 0 : image.width()));
        out.append(char(image.height() >= 256 ? 0 : image.height()));
        out.append(char(0)); // no palette
        out.append(char(0));
        putU16(out, 1);  // colour planes
        putU16(out, 32); // bits per pixel
        putU32(out, quint32(entries.at(i).size()));
        putU32(out, offset);
        offset += quint32(entries.at(i).size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}

QByteArray IcoWriter::bitmapEntry(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Each mask row holds one bit per pixel, padded to whole 4-byte words: w = 48 gives ((48 + 31)
    // / 32) × 4 = 8 bytes.
    const int maskStride = ((w + 31) / 32) * 4;

    QByteArray out;
    putU32(out, 40);
    putU32(out, quint32(w));
    // The header height counts the colour rows and the mask rows together, so a 32 px icon is
    // declared as 64 rows.
    putU32(out, quint32(h * 2)); // colour rows plus mask rows
    putU16(out, 1);
    putU16(out, 32);
    putU32(out, 0); // uncompressed
    // For 32 x 32 this is 4096 colour bytes plus 128 mask bytes.
    putU32(out, quint32(w * h * 4 + maskStride * h));
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);

    // Rows are stored bottom-up, pixels as B, G, R, A.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            out.append(char(qAlpha(line[x])));
        }
    }
    // The AND mask marks fully transparent pixels for loaders that ignore alpha.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, char(0));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray IcoWriter::pngEntry(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // For PNG, Qt reads quality 0 as the strongest compression.
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG", 0);
    return data;
}
