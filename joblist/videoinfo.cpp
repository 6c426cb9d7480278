#include "joblist/videoinfo.h"

#include "engine/ffmpegplayer.h"
#include "engine/fileinfo.h"

#include <QFile>
#include <QFileInfo>

VideoInfo::VideoInfo(const VideoBasicInfo& head)
    : filename(head.filename), msStart(head.msStart), msEnd(head.msEnd)
{
    probe();
}

VideoInfo::VideoInfo(const VideoInfo& other)
    : filename(other.filename), msStart(other.msStart), msEnd(other.msEnd), editInfo(other.editInfo),
      serial(other.serial), convertState(other.convertState), m_thumbnail(other.m_thumbnail),
      m_width(other.m_width), m_height(other.m_height),
      m_fileInfo(other.m_fileInfo ? std::make_unique<FileInfo>(*other.m_fileInfo) : nullptr),
      m_probed(other.m_probed), m_valid(other.m_valid), m_audioOnly(other.m_audioOnly), m_name(other.m_name)
{
}

VideoInfo& VideoInfo::operator=(const VideoInfo& other)
{
    if (this != &other) {
        VideoInfo copy(other);
        filename = copy.filename;
        msStart = copy.msStart;
        msEnd = copy.msEnd;
        editInfo = copy.editInfo;
        serial = copy.serial;
        convertState = copy.convertState;
        m_thumbnail = copy.m_thumbnail;
        m_width = copy.m_width;
        m_height = copy.m_height;
        m_fileInfo = std::move(copy.m_fileInfo);
        m_probed = copy.m_probed;
        m_valid = copy.m_valid;
        m_audioOnly = copy.m_audioOnly;
        m_name = copy.m_name;
    }
    return *this;
}

VideoInfo::~VideoInfo() = default;

bool VideoInfo::isValid()
{
    return probe();
}

QString VideoInfo::name()
{
    if (m_name.isEmpty()) {
        // A backslash is an ordinary character in a file name here.
        m_name = filename.mid(filename.lastIndexOf(QLatin1Char('/')) + 1);
    }
    return m_name;
}

bool VideoInfo::probe()
{
    if (m_probed)
        return m_valid;
    m_probed = true;
    m_valid = false;

    if (!QFileInfo(filename).isFile()) {
        qDebug("probe: no such file = [%s]", qPrintable(filename));
        return false;
    }

    // The probe shares the one player with the preview; it must not draw anywhere.
    CffmpegPlayer* player = FFP_GetPlayer();
    CffmpegPlayer::setWndID(0);
    const QByteArray path = QFile::encodeName(filename);
    if (!player->OpenFile(path.constData())) {
        qDebug("probe: cannot open = [%s]", qPrintable(filename));
        return false;
    }

    auto info = std::make_unique<FileInfo>();
    if (!player->GetFileInfo(info.get())) {
        qDebug("probe: no file information = [%s]", qPrintable(filename));
        player->CloseFile();
        return false;
    }
    m_fileInfo = std::move(info);
    m_audioOnly = player->IsAudioFile() != 0;
    m_valid = true;

    const qint32 duration = qint32(m_fileInfo->duration);
    if (msStart < 0)
        msStart = 0;
    if (msEnd < 0)
        msEnd = duration;

    m_width = m_fileInfo->width;
    m_height = m_fileInfo->height;
    qDebug("size = (%d,%d)", m_width, m_height);

    unsigned char* jpeg = nullptr;
    const int bytes = player->GetThumbImage(jpeg, msStart);
    if (bytes <= 0 || !jpeg || !m_thumbnail.loadFromData(jpeg, uint(bytes), "JPG"))
        m_thumbnail.load(QStringLiteral(":/images/icon_audio.png"));

    if (msEnd > duration) {
        qDebug("probe: section ends after the file = [%s] [%d > %d]", qPrintable(filename), msEnd, duration);
        m_valid = false;
    }

    player->CloseFile();
    return m_valid;
}
