#include "download/downloadfilename.h"

#include "convert/outputfilename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace DownloadFileName {

QString sanitize(const QString& suggested, const QString& extension)
{
    const QString ending = QLatin1Char('.') + extension;
    // Room for the counter a collision adds, "(99)".
    const qsizetype budget = MaxBytes - ending.toUtf8().size() - 4;
    // Names come from pages: only as much is read as a name can hold, so a
    // huge title costs no more than a short one.
    QString name;
    qsizetype bytes = 0;
    QChar last;
    for (qsizetype i = 0; i < suggested.size() && bytes < budget + 8; ++i) {
        QChar c = suggested.at(i);
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"') ||
            c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|'))
            c = QLatin1Char('_');
        else if (c.isSpace())
            c = QLatin1Char(' ');
        // Runs of dots and of spaces shrink to one; leading dots, spaces and dashes go.
        if ((c == QLatin1Char('.') || c == QLatin1Char(' ')) && c == last)
            continue;
        if (name.isEmpty() && (c == QLatin1Char('.') || c == QLatin1Char(' ') || c == QLatin1Char('-')))
            continue;
        name += c;
        last = c;
        bytes += c.isSurrogate() ? 2 : c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
    }
    // Cut on a character boundary to the byte budget.
    while (bytes > budget && !name.isEmpty()) {
        const QChar c = name.back();
        name.chop(1);
        bytes -= c.isSurrogate() ? 2 : c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
    }
    if (!name.isEmpty() && name.back().isHighSurrogate()) {
        name.chop(1);
        bytes -= 2;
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
    // Servers send the plain form in UTF-8 or in Latin-1; bytes that are not UTF-8 are read as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(header);
    if (utf8.hasError())
        decoded = QString::fromLatin1(header);
    const auto match = plain.match(decoded);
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
