/*
 * Decides which of a source's sound and subtitle streams go into an output, and lists, copies and
 * clips tracks, tags and chapters. planTracks runs planSound and planSubtitles into one TrackPlan
 * whose outcome counts what was asked for but not kept, with a reason. planEveryTrack plans each
 * input of a join; when their own several-track plans agree (soundTracksAgree), those sound
 * choices replace the one-track merge plans. The remaining functions copy container tags, track
 * tags and chapters into an output and find a cover picture, each working only on the contexts it
 * is given.
 */
#include "engine/trackplan.h"

#include "engine/mediainput.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

extern "C" {
#include <libavutil/mem.h>
}

namespace {

// Without AV_DICT_MATCH_CASE the key matches in any case; a missing key gives an empty string.
QString tag(const AVDictionary* metadata, const char* key)
{
    const AVDictionaryEntry* entry = av_dict_get(metadata, key, nullptr, 0);
    return entry ? QString::fromUtf8(entry->value) : QString();
}

// An unknown codec id has no descriptor and counts as text.
bool picturesOnly(AVCodecID id)
{
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(id);
    return descriptor && (descriptor->props & AV_CODEC_PROP_BITMAP_SUB);
}

bool isMp4Family(const QString& muxer)
{
    return muxer == QLatin1String("mp4") || muxer == QLatin1String("mov");
}

// Where several sound tracks are usual and players let one choose.
bool holdsSeveralSounds(const QString& muxer, AVCodecID codec)
{
    // In AVI only MP3 and AC3 sound is taken as a several-track case.
    if (muxer == QLatin1String("avi"))
        return codec == AV_CODEC_ID_MP3 || codec == AV_CODEC_ID_AC3;
    return muxer == QLatin1String("matroska") || muxer == QLatin1String("webm") || isMp4Family(muxer) ||
           muxer == QLatin1String("mpegts");
}

// How a subtitle codec goes into the container: NONE copies it, another id
// converts it; false when the container cannot hold it.
bool subtitleRoute(const QString& muxer, AVCodecID codec, AVCodecID* convertTo, TrackOutcome::Reason* reason)
{
    const bool pictures = picturesOnly(codec);
    *convertTo = AV_CODEC_ID_NONE;
    AVCodecID text = AV_CODEC_ID_NONE;
    if (muxer == QLatin1String("matroska")) {
        if (pictures)
            return true;
        static const AVCodecID asIs[] = {AV_CODEC_ID_SUBRIP, AV_CODEC_ID_ASS, AV_CODEC_ID_SSA,
                                         AV_CODEC_ID_WEBVTT};
        text =
            std::find(std::begin(asIs), std::end(asIs), codec) != std::end(asIs) ? codec : AV_CODEC_ID_SUBRIP;
    } else if (muxer == QLatin1String("webm")) {
        text = AV_CODEC_ID_WEBVTT;
    } else if (isMp4Family(muxer)) {
        text = AV_CODEC_ID_MOV_TEXT;
    } else {
        *reason = TrackOutcome::FormatHoldsNoSubtitles;
        return false;
    }
    if (pictures) {
        *reason = TrackOutcome::FormatHoldsTextSubtitles;
        return false;
    }
    if (text != codec) {
        if (!avcodec_find_decoder(codec) || !avcodec_find_encoder(text)) {
            *reason = TrackOutcome::CannotConvert;
            return false;
        }
        *convertTo = text;
    }
    return true;
}

// Stream indices in source order, so track number n is at position n - 1.
QList<int> streamsOf(const AVFormatContext* input, AVMediaType type)
{
    QList<int> streams;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type == type)
            streams << int(i);
    }
    return streams;
}

// A track needs a known sample rate and a decoder to be kept.
bool usableSound(const AVStream* stream)
{
    return stream->codecpar->sample_rate > 0 && avcodec_find_decoder(stream->codecpar->codec_id);
}

// The numbers asked for, in order, each once and within range.
QList<int> chosenNumbers(TrackChoice::Mode mode, const QList<int>& listed, int count)
{
    QList<int> numbers;
    if (mode == TrackChoice::List) {
        for (int n : listed) {
            if (n >= 1 && n <= count && !numbers.contains(n))
                numbers << n;
        }
    } else if (mode != TrackChoice::None) {
        for (int n = 1; n <= count; ++n)
            numbers << n;
    }
    return numbers;
}

// Order of choice: the first usable listed track, then the first usable one in the preferred
// language, then the first usable default one, then bestSound, which may be -1.
int oneSound(const AVFormatContext* input, const TrackChoice& choice, const QList<int>& streams,
             int bestSound)
{
    if (choice.sound == TrackChoice::List) {
        const QList<int> numbers = chosenNumbers(TrackChoice::List, choice.soundTracks, int(streams.size()));
        for (int n : numbers) {
            if (usableSound(input->streams[streams.at(n - 1)]))
                return streams.at(n - 1);
        }
    }
    if (!choice.preferredLanguage.isEmpty()) {
        for (int index : streams) {
            const AVStream* stream = input->streams[index];
            if (usableSound(stream) &&
                sameLanguage(tag(stream->metadata, "language"), choice.preferredLanguage))
                return index;
        }
    }
    for (int index : streams) {
        const AVStream* stream = input->streams[index];
        if (usableSound(stream) && (stream->disposition & AV_DISPOSITION_DEFAULT))
            return index;
    }
    return bestSound;
}

// Only these role flags pass to the output; others, such as the attached-picture flag, are
// dropped.
constexpr int KeptDisposition = AV_DISPOSITION_DEFAULT | AV_DISPOSITION_FORCED |
                                AV_DISPOSITION_HEARING_IMPAIRED | AV_DISPOSITION_VISUAL_IMPAIRED |
                                AV_DISPOSITION_COMMENT | AV_DISPOSITION_ORIGINAL | AV_DISPOSITION_DUB;

void planSound(const AVFormatContext* input, const TrackChoice& choice, const TrackTarget& target,
               int bestSound, TrackPlan* plan)
{
    const QList<int> streams = streamsOf(input, AVMEDIA_TYPE_AUDIO);
    TrackOutcome& outcome = plan->outcome;
    // Counts every sound track of the source, even when none is planned.
    outcome.soundTracks = int(streams.size());
    if (!target.sound || streams.isEmpty())
        return;
    // "Default" (or "None", which a picture output does not take) asks for the one track.
    const bool one = choice.sound == TrackChoice::Default || choice.sound == TrackChoice::None;
    const QList<int> numbers =
        one ? QList<int>() : chosenNumbers(choice.sound, choice.soundTracks, int(streams.size()));
    // Several tracks are kept only for a picture output that is neither for a device nor a join,
    // in a container that holds them.
    const bool several =
        !target.device && !target.merged && target.picture && holdsSeveralSounds(target.muxer, target.soundCodec);
    if (one || !several) {
        const int index = oneSound(input, choice, streams, bestSound);
        if (index >= 0)
            plan->sound.push_back({index, AV_DISPOSITION_DEFAULT});
        // Example: Auto with 3 tracks into a one-track output asks for 3, keeps 1 and leaves 2; if
        // no track could be chosen, all 3 are left.
        outcome.soundLeft = std::max(0, int(numbers.size()) - int(plan->sound.size()));
        if (outcome.soundLeft > 0)
            outcome.soundReason = target.merged   ? TrackOutcome::MergeHoldsOneSound
                                  : target.device ? TrackOutcome::DeviceHoldsOneSound
                                                  : TrackOutcome::FormatHoldsOneSound;
        return;
    }
    for (int n : numbers) {
        const AVStream* stream = input->streams[streams.at(n - 1)];
        // An unusable track counts as left and marks the sound reason CannotConvert.
        if (!usableSound(stream)) {
            ++outcome.soundLeft;
            outcome.soundReason = TrackOutcome::CannotConvert;
            continue;
        }
        plan->sound.push_back({stream->index, stream->disposition & KeptDisposition});
    }
    if (plan->sound.empty())
        return;
    // A chosen order puts the track meant to play first; players start with the default one.
    const bool ordered = choice.sound == TrackChoice::List;
    const bool anyDefault =
        std::any_of(plan->sound.begin(), plan->sound.end(),
                    [](const TrackPlan::Sound& s) { return s.disposition & AV_DISPOSITION_DEFAULT; });
    // Example: List [2, 1] makes track 2 the only default even if track 1 had the flag; kept
    // tracks without any default flag give it to the first.
    if (ordered || !anyDefault) {
        for (TrackPlan::Sound& s : plan->sound)
            s.disposition &= ~AV_DISPOSITION_DEFAULT;
        plan->sound.front().disposition |= AV_DISPOSITION_DEFAULT;
    }
}

void planSubtitles(const AVFormatContext* input, const TrackChoice& choice, const TrackTarget& target,
                   TrackPlan* plan)
{
    const QList<int> streams = streamsOf(input, AVMEDIA_TYPE_SUBTITLE);
    TrackOutcome& outcome = plan->outcome;
    outcome.subtitleTracks = int(streams.size());
    QList<int> numbers = chosenNumbers(choice.subtitles, choice.subtitleTracks, int(streams.size()));
    // Drawn into the picture already: a second, switchable copy would show it twice.
    if (choice.subtitles == TrackChoice::Auto)
        numbers.removeAll(choice.burnSubtitle);
    for (int n : numbers) {
        const AVStream* stream = input->streams[streams.at(n - 1)];
        AVCodecID convertTo = AV_CODEC_ID_NONE;
        TrackOutcome::Reason reason =
            target.merged ? TrackOutcome::MergeHoldsNoSubtitles : TrackOutcome::FormatHoldsNoSubtitles;
        // A sound-only output or a join keeps no subtitles, with the reason preset above.
        if (!target.picture || target.merged ||
            !subtitleRoute(target.muxer, stream->codecpar->codec_id, &convertTo, &reason)) {
            ++outcome.subtitlesLeft;
            // The broadest reason tells the most.
            if (outcome.subtitleReason == TrackOutcome::NoReason ||
                reason == TrackOutcome::FormatHoldsNoSubtitles)
                outcome.subtitleReason = reason;
            continue;
        }
        plan->subtitles.push_back({stream->index, convertTo, stream->disposition & KeptDisposition});
    }
}

// Matched in any case; `key` is the tag name as the source wrote it.
bool isLocationKey(const QString& key)
{
    const QString k = key.toLower();
    return k == QLatin1String("location") || k.startsWith(QLatin1String("location-")) ||
           k.startsWith(QLatin1String("com.apple.")) || k.startsWith(QLatin1String("com.android."));
}

// Whether the entries with several sound tracks name the same ones: as many
// and no two languages that differ in one place. Entries with one track (a
// song, a clip) fit any: their sound goes into every track.
bool soundTracksAgree(const std::vector<const MediaInput*>& inputs, const std::vector<TrackPlan>& plans)
{
    const auto language = [](const MediaInput* input, int stream) {
        const QString name = tag(input->format->streams[stream]->metadata, "language");
        return name == QLatin1String("und") ? QString() : name;
    };
    int model = -1;
    for (size_t i = 0; i < plans.size(); ++i) {
        if (plans[i].sound.size() < 2)
            continue;
        if (model < 0) {
            model = int(i);
            continue;
        }
        const TrackPlan& first = plans[size_t(model)];
        if (plans[i].sound.size() != first.sound.size())
            return false;
        for (size_t t = 0; t < first.sound.size(); ++t) {
            const QString a = language(inputs[size_t(model)], first.sound[t].streamIndex);
            const QString b = language(inputs[i], plans[i].sound[t].streamIndex);
            if (!a.isEmpty() && !b.isEmpty() && a != b)
                return false;
        }
    }
    return model >= 0;
}

} // namespace

// Numbers count separately per kind; video and other streams are skipped without taking a number,
// and "und" becomes an empty language.
QList<MediaTrack> listTracks(const AVFormatContext* input)
{
    QList<MediaTrack> tracks;
    int sounds = 0;
    int subtitles = 0;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream* stream = input->streams[i];
        const AVCodecParameters* par = stream->codecpar;
        MediaTrack track;
        if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            track.kind = MediaTrack::Sound;
            track.number = ++sounds;
            track.channels = par->ch_layout.nb_channels;
        } else if (par->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            track.kind = MediaTrack::Subtitle;
            track.number = ++subtitles;
            track.pictures = picturesOnly(par->codec_id);
        } else {
            continue;
        }
        track.streamIndex = int(i);
        track.codec = QString::fromLatin1(avcodec_get_name(par->codec_id));
        track.language = tag(stream->metadata, "language");
        if (track.language == QLatin1String("und"))
            track.language.clear();
        track.title = tag(stream->metadata, "title");
        track.isDefault = stream->disposition & AV_DISPOSITION_DEFAULT;
        track.forced = stream->disposition & AV_DISPOSITION_FORCED;
        tracks << track;
    }
    return tracks;
}

// Times count from the container's start time, truncated to whole ms; a chapter before that start
// gives negative values.
QList<MediaChapter> listChapters(const AVFormatContext* input)
{
    QList<MediaChapter> chapters;
    const int64_t origin = input->start_time == AV_NOPTS_VALUE ? 0 : input->start_time;
    for (unsigned i = 0; i < input->nb_chapters; ++i) {
        const AVChapter* chapter = input->chapters[i];
        MediaChapter c;
        c.startMs = (av_rescale_q(chapter->start, chapter->time_base, AV_TIME_BASE_Q) - origin) / 1000;
        c.endMs = (av_rescale_q(chapter->end, chapter->time_base, AV_TIME_BASE_Q) - origin) / 1000;
        c.title = tag(chapter->metadata, "title");
        chapters << c;
    }
    return chapters;
}

// Either output pointer may be null to skip that list.
bool readTracks(const QString& path, QList<MediaTrack>* tracks, QList<MediaChapter>* chapters, QString* error)
{
    MediaInput input;
    if (!openMediaInput(path, input, error))
        return false;
    if (tracks)
        *tracks = listTracks(input.format.get());
    if (chapters)
        *chapters = listChapters(input.format.get());
    return true;
}

// Empty codes never match, not even each other. Example: "de" and "ger" name the same QLocale
// language; "zh_CN" compares as "zh".
bool sameLanguage(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    // "zh_CN" names the language by its first part.
    const auto language = [](const QString& code) {
        return QLocale::codeToLanguage(
            code.toLower().section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0));
    };
    const QLocale::Language x = language(a);
    return x != QLocale::AnyLanguage && x == language(b);
}

TrackPlan planTracks(const AVFormatContext* input, const TrackChoice& choice, const TrackTarget& target,
                     int bestSound)
{
    TrackPlan plan;
    planSound(input, choice, target, bestSound, &plan);
    planSubtitles(input, choice, target, &plan);
    return plan;
}

// Iterating with an empty key and AV_DICT_IGNORE_SUFFIX visits every entry. Known keys are written
// in the lowered, underscored form, so "ALBUM ARTIST" becomes "album_artist"; location keys keep
// their own spelling; everything else is dropped.
void copyTags(const AVDictionary* from, AVDictionary** to, bool keepLocation)
{
    static const QStringList seen = {QStringLiteral("title"),   QStringLiteral("artist"),
                                     QStringLiteral("album"),   QStringLiteral("album_artist"),
                                     QStringLiteral("track"),   QStringLiteral("disc"),
                                     QStringLiteral("date"),    QStringLiteral("genre"),
                                     QStringLiteral("comment"), QStringLiteral("language")};
    const AVDictionaryEntry* entry = nullptr;
    while ((entry = av_dict_get(from, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        const QString key = QString::fromUtf8(entry->key);
        // Matroska writes "ALBUM_ARTIST", ID3 readers give "album artist".
        const QString plain = key.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
        if (seen.contains(plain))
            av_dict_set(to, plain.toUtf8().constData(), entry->value, 0);
        else if (keepLocation && isLocationKey(key))
            av_dict_set(to, entry->key, entry->value, 0);
    }
}

void copyTrackTags(const AVStream* from, AVStream* to)
{
    for (const char* key : {"language", "title"}) {
        if (const AVDictionaryEntry* entry = av_dict_get(from->metadata, key, nullptr, 0))
            av_dict_set(&to->metadata, key, entry->value, 0);
    }
}

// Each chapter is clipped to the section and moved to its start, in ms. Example: a chapter 5 to 15
// s with the section 10 to 20 s becomes 0 to 5000 ms; one wholly outside is skipped. On an
// allocation failure the remaining chapters are not copied.
void copyChapters(const AVFormatContext* from, AVFormatContext* to, int64_t originUs, int64_t startUs,
                  int64_t endUs)
{
    for (unsigned i = 0; i < from->nb_chapters; ++i) {
        const AVChapter* in = from->chapters[i];
        int64_t begin = av_rescale_q(in->start, in->time_base, AV_TIME_BASE_Q) - originUs;
        int64_t end = av_rescale_q(in->end, in->time_base, AV_TIME_BASE_Q) - originUs;
        begin = std::max(begin, startUs);
        if (endUs >= 0)
            end = std::min(end, endUs);
        if (end <= begin)
            continue;
        auto* out = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        auto** grown =
            static_cast<AVChapter**>(av_realloc_array(to->chapters, to->nb_chapters + 1, sizeof(AVChapter*)));
        if (!out || !grown) {
            av_free(out);
            return;
        }
        to->chapters = grown;
        out->id = in->id;
        out->time_base = AVRational{1, 1000};
        out->start = (begin - startUs) / 1000;
        out->end = (end - startUs) / 1000;
        av_dict_copy(&out->metadata, in->metadata, 0);
        to->chapters[to->nb_chapters++] = out;
    }
}

// The first attached picture that has data and is JPEG or PNG; -1 when there is none.
int coverStream(const AVFormatContext* input)
{
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream* stream = input->streams[i];
        if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) && stream->attached_pic.size > 0 &&
            (stream->codecpar->codec_id == AV_CODEC_ID_MJPEG ||
             stream->codecpar->codec_id == AV_CODEC_ID_PNG))
            return int(i);
    }
    return -1;
}

bool muxerTakesCover(const QString& muxer)
{
    return muxer == QLatin1String("mp3") || muxer == QLatin1String("ipod") || muxer == QLatin1String("flac");
}

// Plans every input against the target as given; for a join that means one sound track each and no
// subtitles. For a join of two or more, each input is also planned as a single output; if those
// plans agree, their sound tracks and sound outcome replace the merged ones, while the merged
// subtitle plan stays.
std::vector<TrackPlan> planEveryTrack(const std::vector<const MediaInput*>& inputs, const TrackChoice& choice,
                                      const TrackTarget& target)
{
    const auto planAll = [&](const TrackTarget& as) {
        std::vector<TrackPlan> plans;
        for (const MediaInput* input : inputs)
            plans.push_back(planTracks(input->format.get(), choice, as, input->audioIndex));
        return plans;
    };
    std::vector<TrackPlan> plans = planAll(target);
    if (!target.merged || inputs.size() < 2)
        return plans;
    TrackTarget each = target;
    each.merged = false;
    const std::vector<TrackPlan> own = planAll(each);
    if (!soundTracksAgree(inputs, own))
        return plans;
    for (size_t i = 0; i < plans.size(); ++i) {
        plans[i].sound = own[i].sound;
        plans[i].outcome.soundLeft = own[i].outcome.soundLeft;
        plans[i].outcome.soundReason = own[i].outcome.soundReason;
    }
    return plans;
}
