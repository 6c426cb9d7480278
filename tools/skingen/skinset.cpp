/*
 * Collects generated images and text drawings under relative paths in two sorted maps, then writes
 * them all beneath a root folder in one pass. Pictures are stored as lists, so one entry can hold
 * every size of an icon, while a PNG entry holds a single image. writeAll stops at the first
 * folder or file it cannot write, and files already written stay on disk.
 */
#include "tools/skingen/skinset.h"

#include "tools/skingen/icowriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

void SkinSet::addPng(const QString& relPath, const QImage& image)
{
    // A repeated path is only warned about, and the later image replaces the earlier one.
    if (m_files.contains(relPath))
        qWarning("image drawn twice = [%s]", qPrintable(relPath));
    m_files.insert(relPath, {image});
}

void SkinSet::addIco(const QString& relPath, const QList<QImage>& sizes)
{
    m_files.insert(relPath, sizes);
}

void SkinSet::addText(const QString& relPath, const QByteArray& text)
{
    m_texts.insert(relPath, text);
}

QStringList SkinSet::paths() const
{
    return m_files.keys();
}

QStringList SkinSet::textPaths() const
{
    return m_texts.keys();
}

bool SkinSet::contains(const QString& relPath) const
{
    return m_files.contains(relPath);
}

QImage SkinSet::image(const QString& relPath) const
{
    const QList<QImage> images = m_files.value(relPath);
    // For an icon this is the last size added. A path that is not held gives a null image.
    return images.isEmpty() ? QImage() : images.last();
}

bool SkinSet::writeAll(const QString& root) const
{
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            qWarning("cannot create folder for = [%s]", qPrintable(path));
            return false;
        }
        bool ok = false;
        // The file extension picks the writer, not the add method that stored the entry.
        if (path.endsWith(QLatin1String(".ico"))) {
            ok = IcoWriter::write(path, it.value());
        } else {
            QImageWriter writer(path, "png");
            // Quality 0 is the PNG writer's strongest compression; it keeps the
            // committed files small and the bytes the same for the same pixels.
            writer.setQuality(0);
            // Only the first image of a PNG entry is written, converted to 32-bit ARGB so every
            // file has the same pixel layout.
            ok = writer.write(it.value().first().convertToFormat(QImage::Format_ARGB32));
            if (!ok)
                qWarning("cannot write = [%s] [%s]", qPrintable(path), qPrintable(writer.errorString()));
        }
        if (!ok)
            return false;
    }
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        QFile file(path);
        // The folder is made before the file is opened. A short write counts as a failure.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
            file.write(it.value()) != it.value().size()) {
            qWarning("cannot write = [%s] [%s]", qPrintable(path), qPrintable(file.errorString()));
            return false;
        }
    }
    return true;
}
