/*
 * Implements the command-line actions: listing profiles, printing a probe as JSON, converting
 * inputs through a ConvertQueue, merging inputs into one file, downloading an address, and making
 * a DVD image from one input. Progress goes to standard error. On a terminal it redraws one line;
 * otherwise it prints a line for each ten percent. Output paths and JSON go to standard output.
 * Each wait loop polls the stop flag set by requestStop and passes it on to the engine. Names and
 * addresses pass through printable or quotedLine before reaching the terminal.
 */
#include "cli/convertcommand.h"

#include "burn/discburnjob.h"
#include "config/videouserconfig.h"
#include "convert/convertqueue.h"
#include "convert/encodesettings.h"
#include "convert/ffmpegmerge.h"
#include "convert/outputfilename.h"
#include "convert/queuepolicy.h"
#include "download/snifferthread.h"
#include "engine/colourplan.h"
#include "engine/encoderoptions.h"
#include "engine/ffmpegplayer.h"
#include "engine/ffmpegtranscode.h"
#include "engine/partfile.h"
#include "engine/trackplan.h"
#include "engine/transcodejob.h"
#include "joblist/failurereason.h"
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/videoprofileuserconfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

extern "C" {
#include <libavutil/pixdesc.h>
}
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace ConvertCommand {

namespace {

// Set only by requestStop and never cleared here, so once set, every later wait loop stops its
// work too.
std::atomic<bool> g_stop{false};

// Names and addresses come from files and pages: a control character (an
// escape sequence, a line break) is shown as its C escape, never passed to the terminal.
QByteArray printable(const QString& text)
{
    QByteArray out;
    // Works on UTF-8 bytes: a byte below 0x20 or DEL becomes a backslash and three octal digits,
    // so the escape byte 27 prints as \033.
    for (const char c : text.toUtf8()) {
        const uchar u = uchar(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (u < 0x20 || u == 0x7f)
            out += QByteArray("\\") + QByteArray::number(u, 8).rightJustified(3, '0');
        else
            out += c;
    }
    // C1 controls (U+0080..U+009F) act as escapes on some terminals too.
    static const QByteArray c1Lead("\xc2");
    for (qsizetype at = out.indexOf(c1Lead); at >= 0 && at + 1 < out.size();
         at = out.indexOf(c1Lead, at + 1)) {
        const uchar next = uchar(out.at(at + 1));
        if (next >= 0x80 && next <= 0x9f)
            out.replace(at, 2, QByteArray("\\u00") + QByteArray::number(next, 16));
    }
    return out;
}

void printErr(const QString& text)
{
    std::fprintf(stderr, "quillbeam-convert: %s\n", printable(text).constData());
}

// Uses the shared player from FFP_GetPlayer and closes the file after reading its info. On failure
// the error tells a missing file from one that cannot be read.
bool probeFile(const QString& file, FileInfo* info, bool* audioOnly, QString* error)
{
    CffmpegPlayer* player = FFP_GetPlayer();
    if (!player->OpenFile(QFile::encodeName(file).constData())) {
        *error = QFileInfo::exists(file) ? QStringLiteral("not a media file that can be read") : QStringLiteral("no such file");
        return false;
    }
    player->GetFileInfo(info);
    *audioOnly = player->IsAudioFile() != 0;
    player->CloseFile();
    return true;
}

// A copied section begins at the key frame before the asked start.
void printCopyLead(const QString& input, qint64 leadMs)
{
    // Example: a lead of 1240 ms prints as 1.240 s.
    printErr(QStringLiteral("%1: streams copied from the key frame %2 s before the section's start")
                 .arg(input, QString::number(leadMs / 1000.0, 'f', 3)));
}

void printRateLowered(const QString& input, double askedFps, double writtenFps)
{
    printErr(
        QStringLiteral("%1: written at %2 fps instead of %3: the output format or the device allows no more")
            .arg(input, QString::number(writtenFps, 'g', 6), QString::number(askedFps, 'g', 6)));
}

void printJsonLine(const QJsonObject& object)
{
    std::printf("%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

QJsonValue secondsOrNull(double seconds)
{
    // Rounds to one decimal, so 12.34 gives 12.3; a negative value becomes null.
    return seconds >= 0 ? QJsonValue(std::round(seconds * 10) / 10) : QJsonValue(QJsonValue::Null);
}

// The line a script reads when an input has ended.
void printJsonResult(const QString& input, const ConvertState& state)
{
    // Any kind not in the table maps to an empty result string.
    static const QHash<int, QString> results{{ConvertState::Done, QStringLiteral("done")},
                                             {ConvertState::Warned, QStringLiteral("warned")},
                                             {ConvertState::Failed, QStringLiteral("failed")},
                                             {ConvertState::Stopped, QStringLiteral("stopped")}};
    // output holds the written path only when the state says a file was written, otherwise null.
    QJsonObject line{{QStringLiteral("input"), input},
                     {QStringLiteral("result"), results.value(state.kind)},
                     {QStringLiteral("output"), state.isWritten() ? QJsonValue(state.detail) : QJsonValue(QJsonValue::Null)}};
    if (state.kind == ConvertState::Warned)
        line.insert(QStringLiteral("warnings"), QJsonArray::fromStringList(conversionWarnings(state)));
    if (state.kind == ConvertState::Failed)
        line.insert(QStringLiteral("error"), state.detail);
    printJsonLine(line);
}

// The tracks a --audio-tracks or --subtitles value picks of one input: numbers
// as given, a language code for each track in that language, in source order.
void chooseTracks(const QString& value, const QList<MediaTrack>& tracks, MediaTrack::Kind kind, TrackChoice::Mode* mode,
                  QList<int>* numbers)
{
    // Lowercasing makes the words and language codes case-insensitive. An empty value leaves mode
    // and numbers as the caller set them.
    const QString v = value.trimmed().toLower();
    if (v.isEmpty())
        return;
    if (v == QLatin1String("all") || v == QLatin1String("none") || v == QLatin1String("default")) {
        *mode = v == QLatin1String("all") ? TrackChoice::All : v == QLatin1String("none") ? TrackChoice::None : TrackChoice::Default;
        return;
    }
    *mode = TrackChoice::List;
    // Example: "2,eng" adds track 2, then every track of the asked kind whose language
    // sameLanguage matches with eng, so 2 appears twice if it is itself such a track.
    for (const QString& item : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int number = item.trimmed().toInt(&isNumber);
        if (isNumber) {
            *numbers << number;
            continue;
        }
        for (const MediaTrack& track : tracks) {
            if (track.kind == kind && sameLanguage(track.language, item.trimmed()))
                *numbers << track.number;
        }
    }
}

void printTracksLeft(const QString& input, const TrackOutcome& outcome)
{
    for (const QString& note : tracksLeftNotes(outcome))
        printErr(QStringLiteral("%1: %2").arg(input, note));
}

// A path as one line: names with control characters (a line break in a
// name would split it) are written in double quotes with C escapes.
QByteArray quotedLine(const QByteArray& path)
{
    // A path with no control bytes is returned unchanged; quotes and backslashes are escaped only
    // once quoting is needed.
    if (std::none_of(path.begin(), path.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7f; }))
        return path;
    QByteArray quoted = "\"";
    for (const char c : path) {
        switch (c) {
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        case '\r': quoted += "\\r"; break;
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        default:
            if (uchar(c) < 0x20 || c == 0x7f)
                quoted += QByteArray("\\") + QByteArray::number(uchar(c), 8).rightJustified(3, '0');
            else
                quoted += c;
        }
    }
    return quoted + '"';
}

void printOutput(const QString& path, bool nulSeparated)
{
    const QByteArray written = QFile::encodeName(path);
    // The +1 also writes the NUL that QByteArray keeps after its data, giving output for readers
    // that split on NUL.
    if (nulSeparated)
        std::fwrite(written.constData(), 1, size_t(written.size()) + 1, stdout);
    else
        std::printf("%s\n", quotedLine(written).constData());
    std::fflush(stdout);
}

bool checkFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    printErr(info.exists() ? QStringLiteral("the output folder [%1] is a file, not a folder").arg(folder)
                           : QStringLiteral("the output folder [%1] does not exist").arg(folder));
    return false;
}

// The profile of the run and its output folder, or the exit code when it cannot run.
int checkProfile(const ConvertOptions& options, VideoProfileFormatUserConfig* profile, QString* outputDir)
{
    // Returns 2 for an unknown profile id, 1 for an unusable output folder and 0 to go on. An
    // empty output folder option means the current directory.
    if (!CVideoProfileInfoManager::instance()->getFormatInfo(options.profileId)) {
        printErr(QStringLiteral("no profile with the id [%1]; --list-profiles shows them").arg(options.profileId));
        return 2;
    }
    *profile = VideoProfileUserConfig::instance()->profileForId(options.profileId);
    *outputDir =
        options.outputDir.isEmpty() ? QDir::currentPath() : QFileInfo(options.outputDir).absoluteFilePath();
    if (!checkFolder(*outputDir))
        return 1;
    return 0;
}

// --quality, --target-size, --speed and --video-bitrate over the profile's rate mode.
void applyRateOptions(const VideoProfileFormatUserConfig& profile, const ConvertOptions& options,
                      EncodeInfo* encode)
{
    // The order sets precedence, since the last assignment wins: a bitrate is overridden by a
    // usable quality, and both by a target size.
    if (options.videoBitrate >= 0)
        encode->rateMode = int32_t(RateMode::Bitrate);
    if (options.quality >= 0) {
        // --quality applies only when the encoder has a quality scale; otherwise it is reported
        // and the earlier mode stays.
        if (encoderHasQualityScale(profile.videoEncoder())) {
            encode->rateMode = int32_t(RateMode::Quality);
            encode->quality = options.quality;
        } else {
            printErr(QStringLiteral("profile %1: its encoder has no quality scale, --quality is not used")
                         .arg(profile.id()));
        }
    }
    if (options.targetKB >= 0) {
        encode->rateMode = int32_t(RateMode::TargetSize);
        encode->targetKB = options.targetKB;
    }
    if (options.speed >= 0)
        encode->speed = options.speed;
}

// The profile's encode settings for `source`, with the values given on the command line.
EncodeInfo encodeFor(const VideoProfileFormatUserConfig& profile, const EncodeSource& source, const ConvertOptions& options)
{
    EncodeInfo encode;
    buildEncodeInfo(profile, source, &encode);
    // Width and height replace the profile's only as a pair; one given alone changes nothing.
    if (options.width >= 0 && options.height >= 0) {
        encode.width = options.width;
        encode.height = options.height;
    }
    if (options.frameRateMilli >= 0)
        encode.frameRate = options.frameRateMilli;
    if (options.videoBitrate >= 0)
        encode.videoBitrate = options.videoBitrate;
    if (options.audioBitrate >= 0)
        encode.audioBitrate = options.audioBitrate;
    if (options.sampleRate >= 0)
        encode.sampleRate = options.sampleRate;
    if (options.channels >= 0)
        encode.channels = options.channels;
    if (options.copyStreams)
        encode.copyStreams = 1;
    // keepHdr has three states: negative keeps the profile's choice, 0 asks for SDR only, and any
    // other value keeps HDR.
    if (options.keepHdr >= 0)
        encode.sdrOnly = options.keepHdr ? 0 : 1;
    applyRateOptions(profile, options, &encode);
    return encode;
}

// Progress of `label` every 250 ms while `running()`, passing a stop request
// on within 10 ms; a run that finished always shows its 100%. The short step
// also lets a quick run (a join of packets) end without waiting.
void watchProgress(const QString& label, const std::function<bool()>& running, const std::function<double()>& progress,
                   const std::function<void()>& stop, const std::function<bool()>& finished)
{
    const bool terminal = isatty(fileno(stderr));
    int shown = -1;
    for (int tick = 1; running(); ++tick) {
        // Each pass sleeps 10 ms, so tick counts 10 ms steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // stop() is called again on every pass once the flag is set.
        if (g_stop.load())
            stop();
        // Progress is read only on every 25th step, that is every 250 ms.
        if (tick % 25)
            continue;
        const int percent = int(progress() * 100);
        // On a terminal each change redraws the same line. Otherwise a line is printed only when
        // the tens digit changes, for example from 38 to 41.
        if (terminal && percent != shown)
            std::fprintf(stderr, "\r%s: %d%%", printable(label).constData(), percent);
        else if (!terminal && percent / 10 != shown / 10)
            std::fprintf(stderr, "%s: %d%%\n", printable(label).constData(), percent);
        shown = percent;
    }
    // A run that ended between two looks still shows its 100% line once.
    if (finished() && shown != 100)
        std::fprintf(stderr, terminal ? "\r%s: 100%%" : "%s: 100%%\n", printable(label).constData());
    if (terminal)
        std::fprintf(stderr, "\n");
}

// The catalogue's profile that feeds disc authoring.
VideoProfileFormatUserConfig discProfile()
{
    // Returns the first catalogue profile for which isDiscProfile holds, or a default one, which
    // dvdImage checks with isValid.
    for (const QString& id : CVideoProfileInfoManager::instance()->ids()) {
        const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(id);
        if (profile.isDiscProfile())
            return profile;
    }
    return {};
}

// Converts one input into a new file in outputDir, showing progress and any
// failure on standard error; returns the engine's end status.
int convertOne(const VideoProfileFormatUserConfig& profile, const ConvertOptions& options, const QByteArray& inputName,
               const QString& outputDir, QString* writtenPath)
{
    const QString input = QFile::decodeName(inputName);
    // No probe: the engine keeps the source's size and rate where these are 0.
    EncodeSource source;
    source.msStart = options.msStart;
    source.msEnd = options.msEnd;
    const EncodeInfo encode = encodeFor(profile, source, options);
    const QString output = outputFilePathFor(QFileInfo(input).absoluteFilePath(), outputDir, profile.formatExtension());

    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&encode);
    transcoder.SetThreadCount(options.threads);
    transcoder.SetDeviceProfile(profile.id().toLatin1().constData());
    // A non-zero return from AddInputFile makes a failed run report no such file instead of the
    // transcoder's error.
    const bool exists = transcoder.AddInputFile(inputName.constData()) == 0;
    // Transcoding runs on a worker while this thread watches; the lambdas capture by reference, so
    // everything here must live until the join below.
    std::thread worker([&] { transcoder.Transcode(QFile::encodeName(output).constData()); });
    // The run counts as going on while the status is at most TranscodeRunning, and as finished
    // only at TranscodeFinished.
    watchProgress(
        QFileInfo(input).fileName(), [&] { return transcoder.GetLastConvertStatus() <= TranscodeRunning; },
        [&] {
            double progress = 0;
            double other = 0;
            transcoder.GetEncodePrg(progress, other);
            return progress;
        },
        [&] { transcoder.StopTranscode(); }, [&] { return transcoder.GetLastConvertStatus() == TranscodeFinished; });
    worker.join();
    const int status = transcoder.GetLastConvertStatus();
    if (status == TranscodeStopped)
        printErr(QStringLiteral("%1: stopped").arg(input));
    else if (status != TranscodeFinished)
        printErr(QStringLiteral("%1: %2").arg(input, exists ? transcoder.lastError() : QStringLiteral("no such file")));
    else if (transcoder.copyLeadMs() > 0)
        printCopyLead(input, transcoder.copyLeadMs());
    double askedFps = 0;
    double writtenFps = 0;
    // Only a finished run reports a lowered frame rate; writtenPath is passed back whatever the
    // status.
    if (status == TranscodeFinished && transcoder.frameRateLowered(&askedFps, &writtenFps))
        printRateLowered(input, askedFps, writtenFps);
    *writtenPath = transcoder.writtenPath();
    return status;
}

} // namespace

void requestStop()
{
    // Only sets the flag; each wait loop picks it up on its next step.
    g_stop.store(true);
}

namespace {

// The video rate as --list-profiles shows it, with the user's settings.
QString rateModeText(const VideoProfileFormatUserConfig& profile)
{
    const QString encoder = profile.videoEncoder().trimmed();
    if (encoder.isEmpty())
        return QStringLiteral("-");
    // Example: a quality-mode profile at 23 shows quality 23, with the encoder's scale name and
    // its value in brackets.
    switch (profile.rateMode()) {
    case RateMode::Quality:
        return QStringLiteral("quality %1 (%2 %3)")
            .arg(profile.quality())
            .arg(encoderQualityName(encoder))
            .arg(encoderQualityNumber(encoder, profile.quality()));
    case RateMode::TargetSize:
        // targetKB is divided by 1000, so 700000 prints as size 700 MB.
        return QStringLiteral("size %1 MB").arg(profile.targetKB() / 1000.0);
    case RateMode::Bitrate:
        break;
    }
    // Bitrate mode, and any value the switch does not return for, ends here.
    return QStringLiteral("bitrate %1").arg(profile.videoBitrate());
}

} // namespace

int listProfiles()
{
    CVideoProfileInfoManager* catalogue = CVideoProfileInfoManager::instance();
    // An empty catalogue is taken as unreadable and gives exit code 1.
    if (catalogue->count() == 0) {
        printErr(QStringLiteral("the profile catalogue could not be read"));
        return 1;
    }
    for (const QString& id : catalogue->ids()) {
        const FormatInfo* format = catalogue->getFormatInfo(id);
        // One tab-separated line per profile: id, name, extension, video encoder, audio encoder,
        // and the rate as rateModeText gives it.
        std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", qPrintable(id), qPrintable(format->name()),
                    qPrintable(format->extension()), qPrintable(format->videoEncoder().trimmed()),
                    qPrintable(format->audioEncoder().trimmed()),
                    qPrintable(rateModeText(VideoProfileUserConfig::instance()->profileForId(id))));
    }
    return 0;
}

namespace {

// The picture's colours as --probe prints them; unstated tags are null.
QJsonObject colourJson(const SourceColour& colour)
{
    // A null name, an empty one, unknown and unspecified all become JSON null.
    const auto tag = [](const char* name) {
        const QString text = QString::fromLatin1(name ? name : "");
        return text.isEmpty() || text == QLatin1String("unknown") || text == QLatin1String("unspecified")
                   ? QJsonValue(QJsonValue::Null)
                   : QJsonValue(text);
    };
    QJsonObject object{
        {QStringLiteral("transfer"), tag(av_color_transfer_name(colour.transfer))},
        {QStringLiteral("primaries"), tag(av_color_primaries_name(colour.primaries))},
        {QStringLiteral("matrix"), tag(av_color_space_name(colour.matrix))},
        {QStringLiteral("range"), tag(av_color_range_name(colour.range))},
        {QStringLiteral("bitDepth"), colour.bitDepth},
        {QStringLiteral("hdr"), colour.isHdr()},
    };
    if (colour.hasMastering) {
        const AVMasteringDisplayMetadata& m = colour.mastering;
        QJsonObject mastering;
        // Luminance and primaries are each written only when the metadata flags them, so
        // masteringDisplay may be an empty object.
        if (m.has_luminance) {
            mastering.insert(QStringLiteral("maxLuminance"), av_q2d(m.max_luminance));
            mastering.insert(QStringLiteral("minLuminance"), av_q2d(m.min_luminance));
        }
        if (m.has_primaries) {
            // Each point is an x, y pair of rationals written as doubles.
            const auto xy = [](const AVRational* c) { return QJsonArray{av_q2d(c[0]), av_q2d(c[1])}; };
            mastering.insert(QStringLiteral("red"), xy(m.display_primaries[0]));
            mastering.insert(QStringLiteral("green"), xy(m.display_primaries[1]));
            mastering.insert(QStringLiteral("blue"), xy(m.display_primaries[2]));
            mastering.insert(QStringLiteral("whitePoint"), xy(m.white_point));
        }
        object.insert(QStringLiteral("masteringDisplay"), mastering);
    }
    if (colour.hasLightLevel) {
        object.insert(QStringLiteral("contentLightLevel"),
                      QJsonObject{{QStringLiteral("maxCll"), int(colour.lightLevel.MaxCLL)},
                                  {QStringLiteral("maxFall"), int(colour.lightLevel.MaxFALL)}});
    }
    return object;
}

} // namespace

int probe(const QString& file)
{
    FileInfo info;
    bool audioOnly = false;
    QString error;
    // A file that cannot be opened as media gives exit code 1 with the reason.
    if (!probeFile(file, &info, &audioOnly, &error)) {
        printErr(QStringLiteral("%1: %2").arg(file, error));
        return 1;
    }
    // 0 is a rate neither stated nor measurable: unknown, not a rate.
    const auto rate = [](int bits) { return bits > 0 ? QJsonValue(bits) : QJsonValue(QJsonValue::Null); };
    QJsonObject object{
        {QStringLiteral("file"), QFileInfo(file).absoluteFilePath()},
        {QStringLiteral("duration"), info.duration},
        {QStringLiteral("frameRate"), info.frameRate},
        {QStringLiteral("width"), info.width},
        {QStringLiteral("height"), info.height},
        {QStringLiteral("videoBitrate"), rate(info.videoBitrate)},
        {QStringLiteral("audioBitrate"), rate(info.audioBitrate)},
        {QStringLiteral("channels"), info.channels},
        {QStringLiteral("sampleRate"), info.sampleRate},
        {QStringLiteral("audioOnly"), audioOnly},
    };
    // Colour is read only for a file with a picture.
    if (!audioOnly) {
        const SourceColour colour = SourceColour::ofFirstPicture(QFile::encodeName(file));
        object.insert(QStringLiteral("colour"), colourJson(colour));
    }
    QList<MediaTrack> tracks;
    QList<MediaChapter> chapters;
    readTracks(file, &tracks, &chapters, &error);
    QJsonArray sound;
    QJsonArray subtitles;
    for (const MediaTrack& track : std::as_const(tracks)) {
        QJsonObject t{{QStringLiteral("index"), track.number},
                      {QStringLiteral("codec"), track.codec},
                      {QStringLiteral("language"), track.language},
                      {QStringLiteral("title"), track.title},
                      {QStringLiteral("default"), track.isDefault},
                      {QStringLiteral("forced"), track.forced}};
        // Every track that is not Sound is listed as a subtitle, with its pictures field.
        if (track.kind == MediaTrack::Sound) {
            t.insert(QStringLiteral("channels"), track.channels);
            sound.append(t);
        } else {
            t.insert(QStringLiteral("pictures"), track.pictures);
            subtitles.append(t);
        }
    }
    QJsonArray chapterList;
    for (const MediaChapter& chapter : std::as_const(chapters))
        chapterList.append(QJsonObject{{QStringLiteral("start"), chapter.startMs},
                                       {QStringLiteral("end"), chapter.endMs},
                                       {QStringLiteral("title"), chapter.title}});
    object.insert(QStringLiteral("audioTracks"), sound);
    object.insert(QStringLiteral("subtitleTracks"), subtitles);
    object.insert(QStringLiteral("chapters"), chapterList);
    // The whole probe is printed as one compact JSON line.
    std::printf("%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
    return 0;
}

// Accepts all, the caller's word for none, or a comma list whose items are each a number from 1 to
// 999 or a two- or three-letter code: "1,eng,3" passes, "0" and "1,,2" do not.
bool isTrackList(const QString& value, const QString& none)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("all") || v == none)
        return true;
    static const QRegularExpression item(QStringLiteral("^([1-9][0-9]{0,2}|[a-z]{2,3})$"));
    const QStringList items = v.split(QLatin1Char(','));
    return std::all_of(items.begin(), items.end(), [](const QString& i) { return item.match(i.trimmed()).hasMatch(); });
}

TrackChoice tracksFor(const QString& input, const ConvertOptions& options)
{
    VideoUserConfig* config = VideoUserConfig::instance();
    TrackChoice choice;
    // The preferred sound language comes from the user's settings, not the command line.
    choice.preferredLanguage = config->preferredSoundLanguage();
    // Location data is kept when either the option or the user's setting asks for it.
    choice.keepLocation = options.keepLocation || config->keepLocationData();
    choice.burnSubtitle = options.burnSubtitles;
    QList<MediaTrack> tracks;
    QString error;
    // Language codes need the input's own tags; numbers do not.
    if (!options.audioTracks.isEmpty() || !options.subtitles.isEmpty())
        readTracks(input, &tracks, nullptr, &error);
    chooseTracks(options.audioTracks, tracks, MediaTrack::Sound, &choice.sound, &choice.soundTracks);
    chooseTracks(options.subtitles, tracks, MediaTrack::Subtitle, &choice.subtitles, &choice.subtitleTracks);
    return choice;
}

int convert(const ConvertOptions& options)
{
    VideoProfileFormatUserConfig profile;
    QString outputDir;
    if (const int code = checkProfile(options, &profile, &outputDir))
        return code;
    // Part files left in the output folder by runs that died are removed before any new one is
    // written.
    PartFile::removeAbandoned(outputDir);

    // Each input's length gives the time left; its picture size decides, for a
    // profile that keeps the source's, whether it may run beside others.
    QList<ConvertQueue::Entry> entries;
    std::vector<ConvertQueueJob> jobs;
    for (int i = 0; i < options.inputs.size(); ++i) {
        const QByteArray& inputName = options.inputs.at(i);
        const QString input = QFile::decodeName(inputName);
        FileInfo info;
        bool audioOnly = false;
        QString error;
        const bool probed = probeFile(input, &info, &audioOnly, &error);
        // The probe's size and rate, as the window gives them: the profile's
        // rules (a bit rate to suit the size) come out the same. Without a
        // probe the engine keeps the source's size and rate where these are 0.
        EncodeSource source;
        source.msStart = options.msStart;
        source.msEnd = options.msEnd;
        if (probed && !audioOnly) {
            source.size = QSize(qMax(0, info.width), qMax(0, info.height));
            source.frameRate = info.frameRate;
        }
        ConvertQueueJob job;
        // Every job's encode settings are built before the queue starts, from the same profile and
        // options.
        job.encode = encodeFor(profile, source, options);
        job.sourcePath = QFileInfo(input).absoluteFilePath();
        job.inputName = inputName;
        // An input that could not be probed is still treated as having video.
        job.sourceHasVideo = !probed || !audioOnly;
        job.tracks = tracksFor(input, options);
        if (probed && !audioOnly)
            job.sourceSize = QSize(info.width, info.height);
        ConvertQueue::Entry entry;
        // The key is the input's index; the state callback and the job factory use it to find the
        // input again.
        entry.key = quint64(i);
        // Example: a duration of 60000 ms with start 10000 and end 90000 caps end at 60000, giving
        // 50 seconds; an input that was not probed counts 0.
        const qint64 end = options.msEnd >= 0 ? std::min<qint64>(options.msEnd, qint64(info.duration)) : qint64(info.duration);
        entry.seconds = probed ? std::max<qint64>(0, end - std::max<qint64>(0, options.msStart)) / 1000.0 : 0;
        entries.append(entry);
        jobs.push_back(job);
    }

    ConvertQueue queue;
    ConvertQueue::Settings settings;
    settings.outputFolder = outputDir;
    settings.extension = profile.formatExtension();
    settings.deviceProfile = profile.id();
    settings.threads = options.threads;
    settings.atOnce = conversionsAtOnce(options.jobs);

    // Output paths are printed in the order of the inputs, whatever order they end in.
    std::vector<std::optional<QString>> written(jobs.size());
    // printed is the index of the first input whose path is not printed yet; an empty optional
    // means that input has not ended.
    size_t printed = 0;
    // Called for each state change of an input, which is named by its key.
    QObject::connect(&queue, &ConvertQueue::stateChanged, [&](quint64 key, const ConvertState& state) {
        const QString input = QFile::decodeName(options.inputs.at(int(key)));
        switch (state.kind) {
        case ConvertState::Done:
        case ConvertState::Warned:
            // A finished input's detail holds its written path.
            written[key] = state.detail;
            // A positive shortfall or copy lead, or a recorded asked rate, each adds a note on
            // standard error.
            if (state.shortfallMs > 0)
                printErr(QStringLiteral("%1: the output is %2 s shorter than the source: the source ends early")
                             .arg(input, QString::number(state.shortfallMs / 1000.0, 'f', 1)));
            if (state.copyLeadMs > 0)
                printCopyLead(input, state.copyLeadMs);
            if (state.askedFps > 0)
                printRateLowered(input, state.askedFps, state.writtenFps);
            printTracksLeft(input, state.tracksLeft);
            break;
        case ConvertState::Failed:
            printErr(QStringLiteral("%1: %2").arg(input, state.detail));
            // An empty string marks an ended input with no output, so in-order printing can move
            // past it.
            written[key] = QString();
            break;
        case ConvertState::Stopped:
            printErr(QStringLiteral("%1: stopped").arg(input));
            written[key] = QString();
            break;
        // Any other kind does not end the input and prints nothing.
        default:
            return;
        }
        // JSON mode prints a result line instead of the path.
        if (options.jsonProgress) {
            printJsonResult(input, state);
            return;
        }
        // Example: with inputs 0, 1 and 2 where 2 ends first, nothing prints; when 0 ends its path
        // prints, and the paths of 1 and 2 follow once 1 ends.
        for (; printed < written.size() && written[printed]; ++printed) {
            if (!written[printed]->isEmpty())
                printOutput(*written[printed], options.nulSeparated);
        }
    });

    // In JSON mode standard error keeps only the messages.
    const bool terminal = !options.jsonProgress && isatty(fileno(stderr));
    int shown = -1;
    const auto showProgress = [&](int percent, const QueueFigures& figures) {
        if (options.jsonProgress)
            return;
        const int ended = queue.succeeded() + queue.failed();
        // On a terminal the line also shows the speed as a multiple of real time.
        if (terminal && percent != shown)
            std::fprintf(stderr, "\r%d of %d files: %d%%, %.1fx real time  ", ended, int(jobs.size()), percent, figures.speed);
        else if (!terminal && percent / 10 != shown / 10)
            std::fprintf(stderr, "%d of %d files: %d%%\n", ended, int(jobs.size()), percent);
        shown = percent;
    };
    // The loop quits on the queue's finished signal; the timer and the state callback run inside
    // it.
    QEventLoop loop;
    QObject::connect(&queue, &ConvertQueue::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    int tick = 0;
    // A stop request is passed on within 50 ms, progress shown every 250 ms.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (g_stop.load())
            queue.stop();
        // tick counts 50 ms timeouts; nothing past this point runs once the queue has stopped
        // running.
        if (++tick % 5 || !queue.isRunning())
            return;
        // Per-input JSON progress goes out every 20th tick, once a second, capped at 99 so that
        // only the result line marks the end.
        if (options.jsonProgress && tick % 20 == 0) {
            for (const EntryFigures& entry : queue.runningEntries()) {
                printJsonLine({{QStringLiteral("input"), QFile::decodeName(options.inputs.at(int(entry.key)))},
                               {QStringLiteral("percent"), std::min(int(entry.progress * 100), 99)},
                               {QStringLiteral("fps"), std::round(entry.framesPerSecond * 10) / 10},
                               {QStringLiteral("secondsLeft"), secondsOrNull(entry.secondsLeft)}});
            }
        }
        queue.tick();
        const QueueFigures figures = queue.figures();
        // The overall percent is capped at 99 here; 100 is shown only after a run with no failure
        // and no stop.
        showProgress(std::min(int(figures.progress * 100), 99), figures);
    });
    timer.start(50);
    // The job factory copies the prepared job for the key and never refuses one.
    queue.start(entries, settings, [&jobs](quint64 key, ConvertQueueJob* job) {
        *job = jobs.at(size_t(key));
        return true;
    });
    // The event loop runs only if the queue started.
    if (queue.isRunning())
        loop.exec();
    timer.stop();
    if (!queue.wasStopped() && queue.failed() == 0)
        showProgress(100, queue.figures());
    if (terminal && shown >= 0)
        std::fprintf(stderr, "\n");
    // The summary line is printed in every mode, JSON included.
    const double seconds = queue.elapsedMs() / 1000.0;
    std::fprintf(stderr, "quillbeam-convert: %d succeeded, %d failed, total time %.1f s (%d at once)\n", queue.succeeded(),
                 queue.failed(), seconds, queue.mostAtOnce());
    // Exit code 0 only when nothing failed and the queue was not stopped.
    return queue.failed() == 0 && !queue.wasStopped() ? 0 : 1;
}

int merge(const ConvertOptions& options)
{
    VideoProfileFormatUserConfig profile;
    QString outputDir;
    if (const int code = checkProfile(options, &profile, &outputDir))
        return code;

    // The probe gives the first entry's values for a profile that keeps the source's.
    CFfmpegMerge merger;
    EncodeSource first;
    // Any input that cannot be probed ends the merge at once with code 1, before anything is
    // written.
    for (int i = 0; i < options.inputs.size(); ++i) {
        const QString input = QFile::decodeName(options.inputs.at(i));
        FileInfo info;
        bool audioOnly = false;
        QString error;
        if (!probeFile(input, &info, &audioOnly, &error)) {
            printErr(QStringLiteral("%1: %2").arg(input, error));
            return 1;
        }
        MergeEntry entry;
        entry.filename = QFileInfo(input).absoluteFilePath();
        // Each input's section is taken by index; a missing entry gives a default InputSection.
        const InputSection section = options.sections.value(i);
        entry.msStart = section.msStart;
        entry.msEnd = section.msEnd;
        // Only the first input gives the source values the encode settings are built from.
        if (i == 0) {
            first.frameRate = info.frameRate;
            if (!audioOnly)
                first.size = QSize(info.width, info.height);
            first.msStart = entry.msStart;
            first.msEnd = entry.msEnd;
        }
        merger.addEntry(entry);
    }
    merger.setEncodeInfo(encodeFor(profile, first, options));
    merger.setThreadCount(options.threads);
    merger.setDeviceProfile(options.profileId);
    TrackChoice tracks;
    // Only the preferred sound language is set; the other track choices keep TrackChoice's
    // defaults.
    tracks.preferredLanguage = VideoUserConfig::instance()->preferredSoundLanguage();
    merger.setTrackChoice(tracks);
    // The subtitle filter's working files go where the program's own merges put them.
    merger.setTemporaryFolder(VideoUserConfig::instance()->tempFolder());
    // The output is named after the first input.
    const QString output = outputFilePathFor(QFileInfo(QFile::decodeName(options.inputs.first())).absoluteFilePath(),
                                             outputDir, profile.formatExtension());
    // done is set after merge returns whatever its status, so the watch loop always ends.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        merger.merge(QFile::encodeName(output).constData());
        done.store(true);
    });
    watchProgress(
        QStringLiteral("merge"), [&] { return !done.load(); }, [&] { return double(merger.progress()); },
        [&] { merger.stop(); }, [&] { return merger.status() == CFfmpegMerge::Finished; });
    worker.join();
    // Only Finished prints the output path; every other status returns 1.
    switch (merger.status()) {
    case CFfmpegMerge::Finished:
        if (merger.shortfallMs() > 0)
            printErr(QStringLiteral("merge: the output is %1 s shorter than the inputs: one of them ends early")
                         .arg(QString::number(merger.shortfallMs() / 1000.0, 'f', 1)));
        printTracksLeft(QStringLiteral("merge"), merger.tracksLeft());
        printOutput(merger.writtenPath(), options.nulSeparated);
        return 0;
    case CFfmpegMerge::Stopped:
        printErr(QStringLiteral("merge: stopped"));
        return 1;
    default:
        printErr(QStringLiteral("merge: %1").arg(merger.lastError()));
        return 1;
    }
}

int download(const QString& address, const QString& outputDir)
{
    // No folder given means the current directory.
    const QString folder =
        outputDir.isEmpty() ? QDir::currentPath() : QFileInfo(outputDir).absoluteFilePath();
    if (!checkFolder(folder))
        return 1;
    // The capture runs on SnifferThread; this thread polls it every 100 ms through wait.
    SnifferThread thread;
    thread.downloadAddress = address;
    thread.downloadFolder = folder;
    thread.start();
    const bool terminal = isatty(fileno(stderr));
    int shown = -1;
    qint64 lastBytes = 0;
    QElapsedTimer sinceShown;
    sinceShown.start();
    while (!thread.wait(100)) {
        // StopListen is called again on each poll once the flag is set.
        if (g_stop.load())
            thread.manager().StopListen();
        double progress = 0;
        thread.manager().GetDownPrg(progress);
        // GetDownPrg gives a percentage, used as is.
        const int percent = int(progress);
        const qint64 bytes = thread.manager().receivedBytes();
        // A transfer of unknown length shows what came and how fast, every few seconds.
        if (percent == 0 && bytes > 0) {
            if (sinceShown.elapsed() >= 2000) {
                // Example: 6 MB more in 2000 ms gives 3.00 MB/s; restart resets the timer, so the
                // next rate covers only the next span.
                const double rate =
                    double(bytes - lastBytes) * 1000 / double(sinceShown.restart()) / (1024 * 1024);
                std::fprintf(
                    stderr, terminal ? "\rdownload: %.1f MB, %.2f MB/s   " : "download: %.1f MB, %.2f MB/s\n",
                    double(bytes) / (1024 * 1024), rate);
                lastBytes = bytes;
            }
            // While the length is unknown, no percentage is printed.
            continue;
        }
        if (terminal && percent != shown)
            std::fprintf(stderr, "\rdownload: %d%%", percent);
        else if (!terminal && percent / 10 != shown / 10)
            std::fprintf(stderr, "download: %d%%\n", percent);
        shown = percent;
    }
    // Success needs both a Saved result and a path; the path is printed quoted when it holds
    // control characters.
    const bool saved = thread.captureResult == CSnifferManager::Saved && !thread.downloadedPath.isEmpty();
    // A quick capture may end between two looks; a saved file always shows its 100%.
    if (saved && shown != 100)
        std::fprintf(stderr, terminal ? "\rdownload: 100%%" : "download: 100%%\n");
    if (terminal)
        std::fprintf(stderr, "\n");
    if (!saved) {
        printErr(QStringLiteral("%1: %2").arg(address, thread.manager().lastError()));
        return 1;
    }
    std::printf("%s\n", quotedLine(QFile::encodeName(thread.downloadedPath)).constData());
    std::fflush(stdout);
    return 0;
}

int dvdImage(const DvdImageOptions& options)
{
    const QFileInfo image(options.imageFile);
    // The image's folder must exist, as the work folder is created inside it.
    if (!QFileInfo(image.absolutePath()).isDir()) {
        printErr(QStringLiteral("the folder of [%1] does not exist").arg(options.imageFile));
        return 1;
    }
    // The image never replaces a file; a name taken while the run goes on gets a counter.
    if (image.exists() || image.isSymLink()) {
        printErr(
            QStringLiteral("[%1] already exists; choose another image file name").arg(options.imageFile));
        return 1;
    }
    const VideoProfileFormatUserConfig profile = discProfile();
    if (!profile.isValid()) {
        printErr(QStringLiteral("the disc profile is missing from the catalogue"));
        return 1;
    }
    // The converted program stream is only a step on the way to the image.
    QTemporaryDir work(image.absolutePath() + QStringLiteral("/.quillbeam-dvd-XXXXXX"));
    // The work folder sits beside the image, and QTemporaryDir removes it when dvdImage returns.
    if (!work.isValid()) {
        printErr(QStringLiteral("cannot create a work folder beside [%1]").arg(options.imageFile));
        return 1;
    }
    // Only the thread count is set; every other convert option keeps its default, so the disc
    // profile decides the encoding.
    ConvertOptions convertOptions;
    convertOptions.threads = options.threads;
    QString converted;
    // convertOne has already printed why it did not finish.
    if (convertOne(profile, convertOptions, options.input, work.path(), &converted) != TranscodeFinished)
        return 1;

    DiscBurnJob job;
    DiscBurnJob::Target target;
    target.imageFile = image.absoluteFilePath();
    // Speed 0: an image target goes to CreateImage, which does not use it.
    if (!job.prepare(converted, target, options.label, 0)) {
        printErr(job.failureReason());
        return 1;
    }
    const bool terminal = isatty(fileno(stderr));
    // run executes on a worker while this loop polls burnDone every 50 ms and prints progress on
    // every tenth pass, every 500 ms.
    std::thread worker([&] { job.run(); });
    int shown = -1;
    for (int tick = 1; job.burnDone() == 0; ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (g_stop.load())
            job.cancel();
        if (tick % 10)
            continue;
        // Authoring is the first half of the work, writing the image the second.
        const int percent = int(job.authoringProgress() * 50 + job.burningProgress() / 2);
        if (percent != shown)
            std::fprintf(stderr, terminal ? "\rDVD image: %d%%" : "DVD image: %d%%\n", percent);
        shown = percent;
    }
    worker.join();
    if (terminal && shown >= 0)
        std::fprintf(stderr, "\n");
    // A cancelled job prints stopped; any other result but success prints the job's reason.
    if (job.burnResult() != DiscBurnJob::Succeeded) {
        printErr(job.burnResult() == DiscBurnJob::Cancelled ? QStringLiteral("stopped") : job.failureReason());
        return 1;
    }
    // The name written can differ from the one asked for when that name was taken during the run.
    std::printf("%s\n", quotedLine(QFile::encodeName(job.writtenImage())).constData());
    return 0;
}

} // namespace ConvertCommand
