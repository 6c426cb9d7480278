/*
 * Keeps one job-list entry: its source path and range, what a single probe of the file found, its
 * display name and its thumbnail. The constructor either probes at once or leaves probe() to be
 * called later. probe() runs once, caches its verdict and fills in range ends that were left at
 * -1. name() and outputBaseName() both hinge on isSection(), which compares the range with the
 * probed duration. The thumbnail is stored as an image set from outside and turned into a pixmap
 * only when first asked for.
 */
#include "joblist/videoinfo.h"

#include "engine/fileinfo.h"
#include "engine/mediainput.h"
#include "engine/mediaprobe.h"
#include "engine/trackplan.h"

#include <QFile>
#include <QFileInfo>

VideoInfo::VideoInfo(const VideoBasicInfo& head, Probe when)
    : filename(head.filename), msStart(head.msStart), msEnd(head.msEnd)
{
    if (when == Probe::Now)
        probe();
}

// Deep copy: the FileInfo is cloned, so each copy owns its own and destroying one leaves the
// other's pointer valid.
VideoInfo::VideoInfo(const VideoInfo& other)
    : filename(other.filename), msStart(other.msStart), msEnd(other.msEnd), editInfo(other.editInfo),
      trackChoice(other.trackChoice), serial(other.serial), convertState(other.convertState),
      m_thumbnailImage(other.m_thumbnailImage), m_thumbnail(other.m_thumbnail),
      m_width(other.m_width), m_height(other.m_height),
      m_fileInfo(other.m_fileInfo ? std::make_unique<FileInfo>(*other.m_fileInfo) : nullptr), m_tracks(other.m_tracks),
      m_probed(other.m_probed), m_valid(other.m_valid), m_audioOnly(other.m_audioOnly), m_hasCover(other.m_hasCover), m_name(other.m_name)
{
}

VideoInfo& VideoInfo::operator=(const VideoInfo& other)
{
    if (this != &other) {
        // Every member is taken from a full copy, so the FileInfo is cloned once by the copy
        // constructor and then moved in rather than shared with other.
        VideoInfo copy(other);
        filename = copy.filename;
        msStart = copy.msStart;
        msEnd = copy.msEnd;
        editInfo = copy.editInfo;
        trackChoice = copy.trackChoice;
        serial = copy.serial;
        convertState = copy.convertState;
        m_thumbnailImage = copy.m_thumbnailImage;
        m_thumbnail = copy.m_thumbnail;
        m_width = copy.m_width;
        m_height = copy.m_height;
        m_fileInfo = std::move(copy.m_fileInfo);
        m_tracks = copy.m_tracks;
        m_probed = copy.m_probed;
        m_valid = copy.m_valid;
        m_audioOnly = copy.m_audioOnly;
        m_hasCover = copy.m_hasCover;
        m_name = copy.m_name;
    }
    return *this;
}

VideoInfo::~VideoInfo() = default;

QList<MediaTrack> VideoInfo::tracksOf(MediaTrack::Kind kind) const
{
    QList<MediaTrack> found;
    for (const MediaTrack& track : m_tracks) {
        if (track.kind == kind)
            found << track;
    }
    return found;
}

int VideoInfo::firstSoundTrack() const
{
    // Only an explicit, non-empty list of chosen tracks names a track; any other mode or an empty
    // list gives 0.
    if (trackChoice.sound == TrackChoice::List && !trackChoice.soundTracks.isEmpty())
        return trackChoice.soundTracks.first();
    return 0;
}

bool VideoInfo::isValid()
{
    // For an entry made with Probe::Later this probes on first call; later calls return the cached
    // result.
    return probe();
}

const QPixmap& VideoInfo::thumbnail() const
{
    // The pixmap is built lazily from the stored image (m_thumbnail is mutable for this), so
    // setThumbnail only ever stores a QImage.
    if (m_thumbnail.isNull() && !m_thumbnailImage.isNull())
        m_thumbnail = QPixmap::fromImage(m_thumbnailImage);
    return m_thumbnail;
}

void VideoInfo::setThumbnail(const QImage& image)
{
    m_thumbnailImage = image;
    // A null image falls back to the audio icon from the resources.
    if (m_thumbnailImage.isNull())
        m_thumbnailImage.load(QStringLiteral(":/images/icon_audio.png"));
    // Clearing the pixmap makes the next thumbnail() rebuild it from the new image.
    m_thumbnail = QPixmap();
}

namespace {

// "01:05", "1:02:03", with tenths when the time is not on a whole second.
QString sectionTime(qint64 ms)
{
    // Example: 65300 ms gives 65 s, written "01:05", and the 300 ms left over add ".3" for
    // "01:05.3"; 3723000 ms reaches an hour and gives "1:02:03". A remainder under 100 ms adds no
    // tenths.
    const qint64 seconds = ms / 1000;
    QString text = seconds >= 3600 ? QStringLiteral("%1:%2:%3")
                                         .arg(seconds / 3600)
                                         .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                         .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                                   : QStringLiteral("%1:%2")
                                         .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                                         .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (ms % 1000 >= 100)
        text += QStringLiteral(".%1").arg(ms % 1000 / 100);
    return text;
}

} // namespace

bool VideoInfo::isSection() const
{
    // Any start after 0 makes a section; a start of 0 or -1 falls through to the end test.
    if (msStart > 0)
        return true;
    // Before the probe an end is given only for a section; after it every entry has one.
    return msEnd >= 0 && (!m_fileInfo || msEnd < qint32(m_fileInfo->duration));
}

QString VideoInfo::name() const
{
    if (!m_name.isEmpty())
        return m_name;
    // A backslash is an ordinary character in a file name here.
    const QString fileName = filename.mid(filename.lastIndexOf(QLatin1Char('/')) + 1);
    if (!isSection())
        return fileName;
    // Sections of one file tell apart by their range.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Example: "clip.mp4" from 2000 to 5000 ms gives "clip [00:02–00:05]"; a negative start is
    // shown as 0.
    return QStringLiteral("%1 [%2\u2013%3]")
        .arg(dot > 0 ? fileName.left(dot) : fileName, sectionTime(qMax(0, msStart)), sectionTime(msEnd));
}

QString VideoInfo::outputBaseName() const
{
    if (!isSection())
        return QString();
    QString base = name();
    // A name given with the source's extension ("intro.mp4") does not keep it.
    const QString suffix = QLatin1Char('.') + QFileInfo(filename).suffix();
    // A source without an extension gives a suffix of just ".", which the size test rules out, so
    // nothing is chopped.
    if (suffix.size() > 1 && base.endsWith(suffix, Qt::CaseInsensitive))
        base.chop(suffix.size());
    // Characters some disks do not take in a file name ("00:02" becomes "00.02").
    base.replace(QLatin1Char(':'), QLatin1Char('.'));
    for (const QChar c : {u'/', u'\\', u'*', u'?', u'"', u'<', u'>', u'|'})
        base.replace(c, QLatin1Char('_'));
    return base.trimmed();
}

bool VideoInfo::probe()
{
    // m_probed is set before any check, so a failed probe is not retried and every later call
    // returns the stored verdict.
    if (m_probed)
        return m_valid;
    m_probed = true;
    m_valid = false;

    if (!QFileInfo(filename).isFile()) {
        qDebug("probe: no such file = [%s]", qPrintable(filename));
        return false;
    }

    // An input of its own: the preview's player goes on undisturbed.
    MediaInput input;
    QString error;
    if (!openMediaInput(filename, input, &error)) {
        qDebug("probe: cannot open = [%s], reason = [%s]", qPrintable(filename), qPrintable(error));
        return false;
    }
    auto info = std::make_unique<FileInfo>();
    probeMediaInput(filename, input, info.get());
    m_fileInfo = std::move(info);
    m_audioOnly = input.videoIndex < 0;
    m_hasCover = m_audioOnly && coverStream(input.format.get()) >= 0;
    m_tracks = listTracks(input.format.get());
    m_valid = true;

    const qint32 duration = qint32(m_fileInfo->duration);
    // Open ends are filled from the probe: a start of -1 becomes 0 and an end of -1 becomes the
    // duration, so a probed entry has a concrete range.
    if (msStart < 0)
        msStart = 0;
    if (msEnd < 0)
        msEnd = duration;

    m_width = m_fileInfo->width;
    m_height = m_fileInfo->height;
    qDebug("size = (%d,%d)", m_width, m_height);

    // The picture is made when the row is seen, so probing stays quick and a
    // long list holds no pictures nobody looked at.
    if (m_audioOnly && !m_hasCover)
        setThumbnail({});

    // A range past the file's end marks the entry invalid, although the file info, tracks and size
    // found stay set.
    if (msEnd > duration) {
        qDebug("probe: section ends after the file = [%s] [%d > %d]", qPrintable(filename), msEnd, duration);
        m_valid = false;
    }
    return m_valid;
}
