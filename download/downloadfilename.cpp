#include "download/downloadfilename.h"

#include "convert/outputfilename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace DownloadFileName {

QString sanitize(const QString& suggested, const QString& extension)
{
    QString name;
    name.reserve(suggested.size());
    for (const QChar c : suggested) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*')
            || c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char('|'))
            name += QLatin1Char('_');
        else
            name += c;
    }
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    name.replace(dots, QStringLiteral("."));
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);

    const QString ending = QLatin1Char('.') + extension;
    // Room for the counter a collision adds, "(99)".
    const int budget = MaxBytes - int(ending.toUtf8().size()) - 4;
    while (name.toUtf8().size() > budget) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("video");
    return name + ending;
}

QString fromContentDisposition(const QByteArray& header)
{
    static const QRegularExpression extended(QStringLiteral("filename\\*\\s*=\\s*([^']*)'[^']*'([^;]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(header);
    const auto ext = extended.match(text);
    if (ext.hasMatch()) {
        const QByteArray raw = QByteArray::fromPercentEncoding(ext.captured(2).trimmed().toLatin1());
        return ext.captured(1).compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0 ? QString::fromUtf8(raw)
                                                                                          : QString::fromLatin1(raw);
    }
    static const QRegularExpression plain(QStringLiteral("filename\\s*=\\s*(?:\"([^\"]*)\"|([^;]+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto match = plain.match(QString::fromUtf8(header));
    if (!match.hasMatch())
        return {};
    return (match.capturedStart(1) >= 0 ? match.captured(1) : match.captured(2)).trimmed();
}

QString fromUrl(const QUrl& url)
{
    QString name = url.fileName(QUrl::FullyDecoded);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return name;
}

QString moveIntoFolder(const QString& tempPath, const QString& folder, const QString& fileName)
{
    const QString root = QDir(folder).absolutePath();
    const QString ending = QLatin1Char('.') + QFileInfo(fileName).suffix();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = outputFilePathFor(root + QLatin1Char('/') + fileName, root, ending);
        if (target.isEmpty() || QFileInfo(target).absolutePath() != root)
            return {};
        // rename() refuses an existing target, so a file that appears meanwhile is kept.
        if (QFile::rename(tempPath, target)) {
            // Temporary files are private; the saved video is an ordinary file.
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ReadOther);
            return target;
        }
        if (!QFileInfo::exists(target))
            break;
    }
    qDebug("captured file not moved = [%s] into [%s]", qPrintable(tempPath), qPrintable(root));
    return {};
}

} // namespace DownloadFileName
