/*
 * Keeps the job list in a JSON file between runs. The manager's signals schedule saves, save
 * writes every entry through entryToJson into a QSaveFile, and restore reads the file back through
 * entryFromJson and hands the entries to the manager in one batch. Edit groups go through tables
 * of member pointers, so reading and writing share one set of keys, and values equal to a group's
 * defaults are left out. A file that cannot be read is set aside; if that fails, m_keepFile stops
 * all later saves. m_restoring keeps the manager's signals from saving during a restore.
 */
#include "joblist/jobliststore.h"

#include "joblist/videoinfo.h"
#include "joblist/videoinfomanager.h"
#include "util/keptfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace {

// One table of fields per edit group, read and written the same way.
template <class Group>
struct Field
{
    // Readers try number, then flag, then text, and take a row with none of these set as a colour.
    // So each row sets one pointer; for example, {"changed", nullptr, &EffectInfo::changed} is a
    // flag row.
    const char* key;
    qint32 Group::*number = nullptr;
    bool Group::*flag = nullptr;
    QString Group::*text = nullptr;
    quint32 Group::*colour = nullptr;
};

// Writes every field, defaults included; groupToJson compares this output with the same output for
// a default-built group.
template <class Group>
QJsonObject allFieldsToJson(const Group& group, std::initializer_list<Field<Group>> fields)
{
    QJsonObject object;
    for (const Field<Group>& f : fields) {
        const QString key = QLatin1String(f.key);
        if (f.number)
            object.insert(key, group.*f.number);
        else if (f.flag)
            object.insert(key, group.*f.flag);
        else if (f.text)
            object.insert(key, group.*f.text);
        else
            object.insert(key, qint64(group.*f.colour));
    }
    return object;
}

// The static defaults exist once per Group type, built on the first call from that call's table,
// so each type must always be passed the same table.
template <class Group> QJsonObject groupToJson(const Group& group, std::initializer_list<Field<Group>> fields)
{
    // Untouched settings are left out: they read back as their defaults.
    static const QJsonObject defaults = allFieldsToJson(Group(), fields);
    QJsonObject object;
    const QJsonObject all = allFieldsToJson(group, fields);
    for (auto it = all.begin(); it != all.end(); ++it) {
        // Only keys whose value differs from the default are kept, so an untouched group gives an
        // empty object and the caller leaves the group out.
        if (defaults.value(it.key()) != it.value())
            object.insert(it.key(), it.value());
    }
    return object;
}

// A key missing from the object leaves the field as it is. A value of the wrong JSON type also
// keeps the current value, passed as the fallback to toInteger, toBool or toString.
template <class Group>
void groupFromJson(const QJsonObject& object, Group& group, std::initializer_list<Field<Group>> fields)
{
    for (const Field<Group>& f : fields) {
        const QJsonValue value = object.value(QLatin1String(f.key));
        if (value.isUndefined())
            continue;
        if (f.number)
            group.*f.number = qint32(value.toInteger(group.*f.number));
        else if (f.flag)
            group.*f.flag = value.toBool(group.*f.flag);
        else if (f.text)
            group.*f.text = value.toString(group.*f.text);
        else
            group.*f.colour = quint32(value.toInteger(group.*f.colour));
    }
}

// These key strings are what the file holds; renaming one makes earlier files lose that setting.
const std::initializer_list<Field<EffectInfo>> kEffect = {
    {"brightness", &EffectInfo::brightness}, {"contrast", &EffectInfo::contrast},
    {"saturation", &EffectInfo::saturation}, {"amplifier", &EffectInfo::amplifier},
    {"effectOption", &EffectInfo::effectOption}, {"deinterlaceOption", &EffectInfo::deinterlaceOption},
    {"changed", nullptr, &EffectInfo::changed}};
const std::initializer_list<Field<CropInfo>> kCrop = {
    {"zoomOption", &CropInfo::zoomOption}, {"left", &CropInfo::left}, {"top", &CropInfo::top},
    {"width", &CropInfo::width}, {"height", &CropInfo::height},
    {"keepRatio", nullptr, &CropInfo::keepRatio}, {"changed", nullptr, &CropInfo::changed}};
const std::initializer_list<Field<SubtitleInfo>> kSubtitle = {
    {"enabled", nullptr, &SubtitleInfo::enabled}, {"fileName", nullptr, nullptr, &SubtitleInfo::fileName},
    {"customStyle", nullptr, &SubtitleInfo::customStyle}, {"fontName", nullptr, nullptr, &SubtitleInfo::fontName},
    {"color", nullptr, nullptr, nullptr, &SubtitleInfo::color}, {"colorName", nullptr, nullptr, &SubtitleInfo::colorName},
    {"fontSize", &SubtitleInfo::fontSize}, {"fontStyle", &SubtitleInfo::fontStyle},
    {"transparency", &SubtitleInfo::transparency}, {"verticalSpace", &SubtitleInfo::verticalSpace},
    {"horizontalSpace", &SubtitleInfo::horizontalSpace}, {"track", &SubtitleInfo::track},
    {"changed", nullptr, &SubtitleInfo::changed}};
const std::initializer_list<Field<WatermarkInfo>> kWatermark = {
    {"enabled", nullptr, &WatermarkInfo::enabled}, {"textMode", nullptr, &WatermarkInfo::textMode},
    {"fontName", nullptr, nullptr, &WatermarkInfo::fontName}, {"color", nullptr, nullptr, nullptr, &WatermarkInfo::color},
    {"colorName", nullptr, nullptr, &WatermarkInfo::colorName}, {"fontSize", &WatermarkInfo::fontSize},
    {"fontStyle", &WatermarkInfo::fontStyle}, {"transparency", &WatermarkInfo::transparency},
    {"verticalSpace", &WatermarkInfo::verticalSpace}, {"horizontalSpace", &WatermarkInfo::horizontalSpace},
    {"imagePath", nullptr, nullptr, &WatermarkInfo::imagePath}, {"text", nullptr, nullptr, &WatermarkInfo::text},
    {"imageWidth", &WatermarkInfo::imageWidth}, {"imageHeight", &WatermarkInfo::imageHeight},
    {"changed", nullptr, &WatermarkInfo::changed}};
// Mirroring has no group of its own: its three flags sit on VideoEditInfo and are stored under
// "mirror".
const std::initializer_list<Field<VideoEditInfo>> kMirror = {
    {"mirrorHorizontal", nullptr, &VideoEditInfo::mirrorHorizontal},
    {"mirrorVertical", nullptr, &VideoEditInfo::mirrorVertical},
    {"mirrorChanged", nullptr, &VideoEditInfo::mirrorChanged}};

// What of a queue state outlives the program: written, or being written to a
// named output; empty for the rest.
QString keptStatus(const ConvertState& state)
{
    if (state.kind == ConvertState::Done)
        return QStringLiteral("done");
    if (state.kind == ConvertState::Warned)
        return QStringLiteral("warned");
    // A conversion with no output name is not kept, since the next start would have no file to
    // check for.
    if (state.kind == ConvertState::Converting && !state.detail.isEmpty())
        return QStringLiteral("converting");
    return {};
}

// A name's position is the TrackChoice::Mode value written and read, so reordering changes what
// stored files mean.
const char* const kModes[] = {"auto", "all", "none", "list", "default"};

QJsonObject tracksToJson(const TrackChoice& choice)
{
    const auto numbers = [](const QList<int>& list) {
        QJsonArray array;
        for (int n : list)
            array.append(n);
        return array;
    };
    // Both modes are always written; the track lists and burnSubtitle only when they hold
    // something.
    QJsonObject object{{QStringLiteral("sound"), QLatin1String(kModes[choice.sound])},
                       {QStringLiteral("subtitles"), QLatin1String(kModes[choice.subtitles])}};
    if (!choice.soundTracks.isEmpty())
        object.insert(QStringLiteral("soundTracks"), numbers(choice.soundTracks));
    if (!choice.subtitleTracks.isEmpty())
        object.insert(QStringLiteral("subtitleTracks"), numbers(choice.subtitleTracks));
    if (choice.burnSubtitle > 0)
        object.insert(QStringLiteral("burnSubtitle"), choice.burnSubtitle);
    return object;
}

TrackChoice tracksFromJson(const QJsonObject& object)
{
    // A missing or unknown mode name reads as Auto.
    const auto mode = [&](const char* key) {
        const QString text = object.value(QLatin1String(key)).toString();
        for (int m = 0; m < int(std::size(kModes)); ++m) {
            if (text == QLatin1String(kModes[m]))
                return TrackChoice::Mode(m);
        }
        return TrackChoice::Auto;
    };
    const auto numbers = [&](const char* key) {
        QList<int> list;
        for (const QJsonValue& value : object.value(QLatin1String(key)).toArray()) {
            // toInt gives 0 for a non-number, so such values are dropped along with zero and
            // negative ones.
            if (value.toInt() > 0)
                list << value.toInt();
        }
        return list;
    };
    TrackChoice choice;
    choice.sound = mode("sound");
    choice.subtitles = mode("subtitles");
    choice.soundTracks = numbers("soundTracks");
    choice.subtitleTracks = numbers("subtitleTracks");
    // A missing or negative burnSubtitle reads as 0.
    choice.burnSubtitle = std::max(0, object.value(QStringLiteral("burnSubtitle")).toInt());
    return choice;
}

} // namespace

QString JobListStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/joblist.json");
}

JobListStore::JobListStore(VideoInfoManager* list, const QString& fileName, QObject* parent)
    : QObject(parent), m_list(list), m_fileName(fileName)
{
    // Every change of entries, order, names or edits ends in one of these.
    connect(m_list, &VideoInfoManager::videoInserted, this, &JobListStore::scheduleSave);
    // videoRemoved is overloaded, so the int version is chosen explicitly.
    connect(m_list, qOverload<int>(&VideoInfoManager::videoRemoved), this, &JobListStore::scheduleSave);
    connect(m_list, &VideoInfoManager::videoUpdated, this, &JobListStore::scheduleSave);
    // A finished entry stays finished after a crash. A conversion is written
    // down as it starts, at once: the queue reports it before its worker
    // runs, so the output it names can never be complete without the record.
    connect(m_list, &VideoInfoManager::convertStateChanged, this, [this](int row) {
        // entryAt gives null for a row it does not hold, and then nothing is saved.
        const VideoInfo* entry = m_list->entryAt(row);
        if (!entry)
            return;
        // Only the 0 percent report of a conversion is saved, at once rather than by the timer.
        // Later progress reports write nothing, and every other state goes through the timer.
        if (entry->convertState.kind != ConvertState::Converting)
            scheduleSave();
        else if (entry->convertState.percent == 0 && !m_restoring)
            save();
    });
}

JobListStore::~JobListStore()
{
    // A save still waiting on the timer is done now, because the timer's callback dies with this
    // object.
    if (m_savePending)
        save();
}

void JobListStore::scheduleSave()
{
    // A burst of changes (a folder added, a list cleared) is written once.
    if (m_restoring || m_savePending)
        return;
    // The flag is cleared inside the timer before save runs, so a change made after that schedules
    // a new save.
    m_savePending = true;
    // While a long list comes in batch by batch, it is written once a second,
    // not once a batch (each writing grows with the list).
    const int delayMs = m_list->isLoading() ? 1000 : 0;
    // Even a 0 ms timer waits for the event loop, so every change made in the same pass goes into
    // one save.
    QTimer::singleShot(delayMs, this, [this] {
        m_savePending = false;
        save();
    });
}

QJsonObject JobListStore::entryToJson(const VideoInfo& entry)
{
    const VideoEditInfo& edit = entry.editInfo;
    QJsonObject object{{QStringLiteral("file"), entry.filename},
                       {QStringLiteral("msStart"), entry.msStart},
                       {QStringLiteral("msEnd"), entry.msEnd},
                       {QStringLiteral("name"), entry.name()}};
    // Each group is written only when something in it differs from its defaults.
    const std::pair<const char*, QJsonObject> groups[] = {
        {"effect", groupToJson(edit.effect, kEffect)},
        {"crop", groupToJson(edit.crop, kCrop)},
        {"subtitle", groupToJson(edit.subtitle, kSubtitle)},
        {"watermark", groupToJson(edit.watermark, kWatermark)},
        {"mirror", groupToJson(edit, kMirror)}};
    for (const auto& [key, group] : groups) {
        if (!group.isEmpty())
            object.insert(QLatin1String(key), group);
    }
    const QString status = keptStatus(entry.convertState);
    if (!status.isEmpty()) {
        object.insert(QStringLiteral("status"), status);
        // The output path goes with the status, so the next start can check that the file is
        // there.
        object.insert(QStringLiteral("output"), entry.convertState.detail);
    }
    // A default choice is not written. An absent "tracks" key reads back as an empty object, which
    // gives the default choice again.
    if (entry.trackChoice != TrackChoice())
        object.insert(QStringLiteral("tracks"), tracksToJson(entry.trackChoice));
    return object;
}

std::unique_ptr<VideoInfo> JobListStore::entryFromJson(const QJsonObject& object)
{
    const QString fileName = object.value(QStringLiteral("file")).toString();
    // An entry without a file name is dropped by restore.
    if (fileName.isEmpty())
        return nullptr;
    // A missing msStart or msEnd reads as -1 and is passed to VideoBasicInfo as it is.
    const VideoBasicInfo head(fileName, qint32(object.value(QStringLiteral("msStart")).toInt(-1)),
                              qint32(object.value(QStringLiteral("msEnd")).toInt(-1)));
    auto entry = std::make_unique<VideoInfo>(head, VideoInfo::Probe::Later);
    const QString name = object.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        entry->setName(name);
    VideoEditInfo& edit = entry->editInfo;
    groupFromJson(object.value(QStringLiteral("effect")).toObject(), edit.effect, kEffect);
    groupFromJson(object.value(QStringLiteral("crop")).toObject(), edit.crop, kCrop);
    groupFromJson(object.value(QStringLiteral("subtitle")).toObject(), edit.subtitle, kSubtitle);
    groupFromJson(object.value(QStringLiteral("watermark")).toObject(), edit.watermark, kWatermark);
    groupFromJson(object.value(QStringLiteral("mirror")).toObject(), edit, kMirror);
    // Finished only while its output is there to show it. A conversion cut
    // off by a crash finished if its output is there: the output was a
    // free name when it started, and is only put in place once complete.
    const QString status = object.value(QStringLiteral("status")).toString();
    const QString output = object.value(QStringLiteral("output")).toString();
    // Any of the three kept statuses whose output file exists becomes Done, or Warned for
    // "warned". Otherwise the entry comes back in its default state.
    if ((status == QLatin1String("done") || status == QLatin1String("warned") ||
         status == QLatin1String("converting")) &&
        QFileInfo(output).isFile()) {
        entry->convertState.kind = status == QLatin1String("warned") ? ConvertState::Warned : ConvertState::Done;
        entry->convertState.detail = output;
    }
    entry->trackChoice = tracksFromJson(object.value(QStringLiteral("tracks")).toObject());
    return entry;
}

bool JobListStore::save()
{
    // A list that could not be read and could not be set aside is never overwritten.
    if (m_keepFile) {
        qDebug("job list not saved = [%s], reason = [the unread list is kept]", qPrintable(m_fileName));
        return false;
    }
    QJsonArray entries;
    for (int row = 0; row < m_list->count(); ++row)
        entries.append(entryToJson(*m_list->entryAt(row)));
    // Compact JSON with a version number; the size check below is against this exact text.
    const QByteArray text =
        QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("entries"), entries}})
            .toJson(QJsonDocument::Compact);
    // What the next start would refuse to read is not written: the last
    // readable list stays.
    if (text.size() > MaxFileBytes) {
        qDebug("job list not saved = [%s], reason = [%lld bytes, more than can be read back]",
               qPrintable(m_fileName), qlonglong(text.size()));
        return false;
    }
    // The folder is made first, because QSaveFile cannot open a file in a folder that does not
    // exist.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old list only on commit, so a failed
    // write leaves the last list whole.
    QSaveFile file(m_fileName);
    // A short write is caught before commit; the uncommitted temporary file is then thrown away
    // when the QSaveFile goes out of scope.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        qDebug("job list not saved = [%s], reason = [%s]", qPrintable(m_fileName), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

void JobListStore::setAside(const char* reason)
{
    qDebug("job list refused = [%s], reason = [%s]", qPrintable(m_fileName), reason);
    // An empty result from KeptFile::setAside sets m_keepFile. From then on save refuses to write,
    // and nothing here clears the flag.
    m_keepFile = KeptFile::setAside(m_fileName).isEmpty();
}

bool JobListStore::restore()
{
    const QFileInfo info(m_fileName);
    // No file at all is a first start: nothing is set aside and the list is left as it is.
    if (!info.exists())
        return false;
    // A list that is not read is set aside, so the next save cannot replace it.
    if (!info.isFile() || info.size() > MaxFileBytes) {
        // For example, a folder at that path is set aside as "not a regular file".
        setAside(info.isFile() ? "too large" : "not a regular file");
        return false;
    }
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug("job list not readable = [%s], reason = [%s]", qPrintable(m_fileName),
               qPrintable(file.errorString()));
        setAside("not readable");
        return false;
    }
    QJsonParseError parseError{};
    // Reads no more than MaxFileBytes, the same bound the size check used.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(MaxFileBytes), &parseError);
    file.close();
    // Broken JSON and a top level that is not an object are handled alike: the file is set aside
    // and the current list is kept.
    if (!document.isObject()) {
        qDebug("job list not parsed = [%s], reason = [%s]", qPrintable(m_fileName),
               qPrintable(parseError.errorString()));
        setAside("not a job list");
        return false;
    }
    std::vector<std::unique_ptr<VideoInfo>> restored;
    // A missing or non-array "entries" gives nothing to add, and restore still returns true.
    for (const QJsonValue& value : document.object().value(QStringLiteral("entries")).toArray()) {
        auto entry = entryFromJson(value.toObject());
        if (!entry)
            continue;
        // Entries whose source file is gone are kept and only logged.
        if (!QFileInfo::exists(entry->filename))
            qDebug("job list file missing = [%s]", qPrintable(entry->filename));
        restored.push_back(std::move(entry));
    }
    // Probed off the GUI thread: the window is painted and answers meanwhile.
    const int expected = m_list->count() + int(restored.size());
    // expected is counted before loading. While m_restoring is set, the manager's signals neither
    // schedule nor start a save, so the list is saved only when the count afterwards shows that
    // other files came in.
    m_restoring = true;
    m_list->loadPrepared(std::move(restored));
    m_restoring = false;
    // Files added while the list was coming back are kept too.
    if (m_list->count() != expected)
        scheduleSave();
    // True means the file was read, even if it held no entries.
    return true;
}
