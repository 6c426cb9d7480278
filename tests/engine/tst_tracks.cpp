/*
 * Checks how conversions carry a source's extra content: sound and subtitle tracks with their
 * languages and flags, chapters, global tags, location, burnt-in subtitles and cover pictures.
 * initTestCase makes two fixtures once: a Matroska film with two sound and two text subtitle
 * tracks, and an MP3 song with an attached picture. Most tests call convert, which drives one
 * CFFmpegTranscode and returns the status, error, track outcome and copy flag. The output is then
 * read back through ffprobe's JSON by layoutOf. planningByFormat instead calls planTracks directly
 * on an opened input against a chosen target.
 */
#include "engine/ffmpegtranscode.h"
#include "engine/mediainput.h"
#include "engine/trackplan.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"
#include "tests/engine/transcodehelpers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace MediaFixtures;

namespace {

// What ffprobe says of a file: its streams, chapters and global tags.
struct Layout
{
    // Every stream in the order ffprobe lists it, all types together.
    QJsonArray streams;
    QJsonArray chapters;
    QJsonObject tags;
    // The format's start_time, which ffprobe's JSON gives as a string. It is 0 when missing or
    // when ffprobe fails.
    double start = 0;

    // Keeps file order, so index 0 is the first track of that type; an unknown type gives an empty
    // array.
    QJsonArray ofType(const QString& type) const
    {
        QJsonArray found;
        for (const QJsonValue& s : streams) {
            if (s[QStringLiteral("codec_type")].toString() == type)
                found.append(s);
        }
        return found;
    }
    // The global tag, whatever case the container writes its key in.
    QString tag(const QString& key) const
    {
        for (auto it = tags.begin(); it != tags.end(); ++it) {
            if (it.key().compare(key, Qt::CaseInsensitive) == 0)
                return it.value().toString();
        }
        return {};
    }
    // True if any global tag key begins with prefix, ignoring case.
    bool hasTagStarting(const QString& prefix) const
    {
        for (auto it = tags.begin(); it != tags.end(); ++it) {
            if (it.key().startsWith(prefix, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
};

// If ffprobe fails, an empty Layout comes back: counts are 0 and tags are empty, so the checks on
// it fail.
Layout layoutOf(const QString& file)
{
    QByteArray out;
    Layout layout;
    if (!TestEnv::runTool(
            QStringLiteral("ffprobe"),
            {"-v", "error", "-show_streams", "-show_chapters", "-show_format", "-of", "json", file}, &out))
        return layout;
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    layout.streams = root[QStringLiteral("streams")].toArray();
    layout.chapters = root[QStringLiteral("chapters")].toArray();
    // Global tags sit inside the format object; when absent this is an empty object, and tag()
    // returns empty strings.
    layout.tags = root[QStringLiteral("format")][QStringLiteral("tags")].toObject();
    layout.start = root[QStringLiteral("format")][QStringLiteral("start_time")].toString().toDouble();
    return layout;
}

// Gives an empty string when the stream has no language tag.
QString language(const QJsonValue& stream)
{
    return stream[QStringLiteral("tags")][QStringLiteral("language")].toString();
}

// ffprobe writes each disposition as 0 or 1; a missing name counts as not set.
bool flag(const QJsonValue& stream, const char* name)
{
    return stream[QStringLiteral("disposition")][QLatin1String(name)].toInt() == 1;
}

// The cues of a file's subtitle track: start and end in seconds. MP4 fills the
// gaps between cues with empty samples (two bytes), which show nothing.
QList<QPair<double, double>> cues(const QString& file, int track)
{
    QByteArray out;
    // runTool's result is not checked. A failure leaves out empty and gives no cues.
    TestEnv::runTool(QStringLiteral("ffprobe"),
                     {"-v", "error", "-select_streams", QStringLiteral("s:%1").arg(track), "-show_entries",
                      "packet=pts_time,duration_time,size", "-of", "csv=p=0", file},
                     &out);
    QList<QPair<double, double>> found;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        // Skips the two-byte empty samples described above. Each cue is pts to pts plus duration,
        // so pts 0.2 with duration 1.2 gives 0.2 to 1.4.
        if (f.size() >= 3 && f.at(2).toInt() > 2)
            found.append({f.at(0).toDouble(), f.at(0).toDouble() + f.at(1).toDouble()});
    }
    return found;
}

struct Run
{
    int status = 0;
    QString error;
    // What track planning left out and why, as counts and reasons.
    TrackOutcome outcome;
    bool copied = false;
};

// The default choice and an empty device profile leave track selection to the transcoder. Choice
// and profile are set after the input and before Transcode.
Run convert(const QString& input, const QString& output, const EncodeInfo& info,
            const TrackChoice& choice = {}, const char* deviceProfile = "")
{
    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(input).constData());
    transcoder.SetTrackChoice(choice);
    transcoder.SetDeviceProfile(deviceProfile);
    Run run;
    run.status = transcoder.Transcode(QFile::encodeName(output).constData());
    run.error = transcoder.lastError();
    run.outcome = transcoder.trackOutcome();
    run.copied = transcoder.lastRunCopied();
    return run;
}

} // namespace

class TestTracks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsEverythingThePictureFormatHolds_data();
    void keepsEverythingThePictureFormatHolds();
    void sectionMovesChaptersAndSubtitles();
    void chosenTracksInChosenOrder();
    void deviceKeepsThePreferredLanguageAndSaysWhatWasLeft();
    void planningByFormat_data();
    void planningByFormat();
    void streamCopyKeepsEveryTrack();
    void mergeKeepsTheSoundTracksTheEntriesShare_data();
    void mergeKeepsTheSoundTracksTheEntriesShare();
    void locationKeptWhenAsked();
    void burntInTrackShowsInThePicture();
    void coverArtOfSoundFiles_data();
    void coverArtOfSoundFiles();

private:
    QTemporaryDir m_dir;
    QString m_film; // two sound languages, two text subtitle tracks, chapters, tags and a location
    QString m_song; // sound with a cover picture and tags
};

void TestTracks::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString dir = m_dir.path();
    m_film = makeMultiTrackFilm(dir, QStringLiteral("film.mkv"));
    QVERIFY(!m_film.isEmpty());
    // Only the path is set here; the ffmpeg run below writes the file.
    m_song = dir + QStringLiteral("/song.mp3");
    // A song with its cover picture and tags.
    const QString song =
        QStringLiteral("-v error -y -f lavfi -i sine=frequency=440:duration=2 -f lavfi -i "
                       "color=c=red:size=64x64:duration=1 -map 0 -map 1 -frames:v 1 -c:v mjpeg "
                       "-c:a libmp3lame -disposition:v attached_pic -id3v2_version 3 -metadata "
                       "title=Song -metadata album=Album -metadata track=3");
    // The command is split on single spaces, so none of its arguments may contain one. The output
    // path is appended whole after the split, so it may.
    QVERIFY(TestEnv::runTool(QStringLiteral("ffmpeg"), song.split(QLatin1Char(' ')) << m_song));
}

void TestTracks::keepsEverythingThePictureFormatHolds_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("video");
    QTest::addColumn<QByteArray>("audio");
    QTest::addColumn<QString>("subtitleCodec");
    // The last column is the codec expected for the first subtitle track in each container.
    QTest::newRow("mkv") << "mkv" << QByteArray("libx264") << QByteArray("aac") << "subrip";
    QTest::newRow("mp4") << "mp4" << QByteArray("libx264") << QByteArray("aac") << "mov_text";
    QTest::newRow("webm") << "webm" << QByteArray("libvpx") << QByteArray("libvorbis") << "webvtt";
}

void TestTracks::keepsEverythingThePictureFormatHolds()
{
    QFETCH(QString, extension);
    QFETCH(QByteArray, video);
    QFETCH(QByteArray, audio);
    QFETCH(QString, subtitleCodec);
    const QString output = m_dir.path() + QStringLiteral("/all.") + extension;
    // No track choice and no device profile, so everything the container can hold should stay,
    // with nothing reported as left out.
    const Run run = convert(m_film, output, makeEncodeInfo(video.constData(), audio.constData()));
    QCOMPARE(run.status, int(TranscodeFinished));
    QVERIFY(run.outcome.isEmpty());
    const Layout out = layoutOf(output);
    const QJsonArray sound = out.ofType(QStringLiteral("audio"));
    QCOMPARE(sound.size(), 2);
    QCOMPARE(language(sound[0]), QStringLiteral("eng"));
    QCOMPARE(language(sound[1]), QStringLiteral("ger"));
    // Only the first sound track keeps the default flag.
    QVERIFY(flag(sound[0], "default"));
    QVERIFY(!flag(sound[1], "default"));
    const QJsonArray subtitles = out.ofType(QStringLiteral("subtitle"));
    QCOMPARE(subtitles.size(), 2);
    QCOMPARE(subtitles[0][QStringLiteral("codec_name")].toString(), subtitleCodec);
    QCOMPARE(language(subtitles[1]), QStringLiteral("ger"));
    // The second subtitle track keeps both its cues.
    QCOMPARE(cues(output, 1).size(), 2);
    QCOMPARE(out.chapters.size(), 2);
    QCOMPARE(out.chapters[1][QStringLiteral("tags")][QStringLiteral("title")].toString(),
             QStringLiteral("Ending"));
    QCOMPARE(out.tag(QStringLiteral("title")), QStringLiteral("Film Title"));
    QCOMPARE(out.tag(QStringLiteral("artist")), QStringLiteral("Some Artist"));
    // The location tag and com.apple-prefixed keys are dropped unless keepLocation is set;
    // locationKeptWhenAsked shows the other case.
    QVERIFY(out.tag(QStringLiteral("location")).isEmpty());
    QVERIFY(!out.hasTagStarting(QStringLiteral("com.apple")));
    // Track titles and the forced flag are checked only in the Matroska output.
    if (extension == QLatin1String("mkv")) {
        QCOMPARE(sound[1][QStringLiteral("tags")][QStringLiteral("title")].toString(),
                 QStringLiteral("German dub"));
        QVERIFY(flag(subtitles[1], "forced"));
    }
}

void TestTracks::sectionMovesChaptersAndSubtitles()
{
    EncodeInfo info = makeEncodeInfo("libx264", "aac");
    // The section runs from 1.0 s to 2.6 s, 1.6 s in all.
    info.msStart = 1000;
    info.msEnd = 2600;
    const QString output = m_dir.path() + QStringLiteral("/section.mkv");
    QCOMPARE(convert(m_film, output, info).status, int(TranscodeFinished));
    const Layout out = layoutOf(output);
    QCOMPARE(out.chapters.size(), 2);
    const auto at = [&](int i, const char* key) {
        return out.chapters[i][QLatin1String(key)].toString().toDouble();
    };
    // Chapters are shifted back by the 1.0 s start and clipped to the section. An expected
    // boundary at 0.5 means the source's at 1.5 s; the last end of 1.6 is the section's length.
    QCOMPARE(at(0, "start_time"), 0.0);
    QCOMPARE(at(0, "end_time"), 0.5);
    QCOMPARE(at(1, "start_time"), 0.5);
    QCOMPARE(at(1, "end_time"), 1.6);
    // A cue shown across the section's start keeps its part inside; one across
    // its end is cut there. Times count from each file's start; the output's
    // muxer may move every track by the sound encoder's priming delay (23 ms).
    const QList<QPair<double, double>> source = cues(m_film, 0);
    const QList<QPair<double, double>> shown = cues(output, 0);
    QCOMPARE(source.size(), 2);
    QCOMPARE(shown.size(), 2);
    const double sourceZero = layoutOf(m_film).start;
    const double outputZero = out.start;
    for (int i = 0; i < 2; ++i) {
        // The expected times clamp the source cue to the section, then shift it by 1.0 s. A cue
        // from 0.2 s to 1.4 s gives max(0.2, 1.0) - 1.0 = 0.0 to min(1.4, 2.6) - 1.0 = 0.4.
        const double from = std::max(source[i].first - sourceZero, 1.0) - 1.0;
        const double to = std::min(source[i].second - sourceZero, 2.6) - 1.0;
        const double shownFrom = shown[i].first - outputZero;
        const double shownTo = shown[i].second - outputZero;
        // The 0.03 s tolerance covers the 23 ms priming shift mentioned above.
        QVERIFY2(qAbs(shownFrom - from) < 0.03 && qAbs(shownTo - to) < 0.03,
                 qPrintable(QStringLiteral("cue %1 shows %2-%3 s, not %4-%5 s")
                                .arg(i)
                                .arg(shownFrom)
                                .arg(shownTo)
                                .arg(from)
                                .arg(to)));
    }
    // Both sound tracks stay when only a section is converted.
    QCOMPARE(out.ofType(QStringLiteral("audio")).size(), 2);
}

void TestTracks::chosenTracksInChosenOrder()
{
    TrackChoice choice;
    choice.sound = TrackChoice::List;
    // The list order is the output order. {2, 1} puts the source's second sound track, ger, first,
    // and it becomes the default.
    choice.soundTracks = {2, 1};
    choice.subtitles = TrackChoice::List;
    // Only the ger subtitle track is kept.
    choice.subtitleTracks = {2};
    const QString output = m_dir.path() + QStringLiteral("/chosen.mkv");
    const Run run = convert(m_film, output, makeEncodeInfo("libx264", "aac"), choice);
    QCOMPARE(run.status, int(TranscodeFinished));
    QVERIFY(run.outcome.isEmpty());
    const Layout out = layoutOf(output);
    const QJsonArray sound = out.ofType(QStringLiteral("audio"));
    QCOMPARE(sound.size(), 2);
    QCOMPARE(language(sound[0]), QStringLiteral("ger"));
    QVERIFY(flag(sound[0], "default"));
    QVERIFY(!flag(sound[1], "default"));
    const QJsonArray subtitles = out.ofType(QStringLiteral("subtitle"));
    QCOMPARE(subtitles.size(), 1);
    QCOMPARE(language(subtitles[0]), QStringLiteral("ger"));

    // The sound list from above stays; None drops every subtitle track.
    choice.subtitles = TrackChoice::None;
    const QString none = m_dir.path() + QStringLiteral("/nosubs.mkv");
    QCOMPARE(convert(m_film, none, makeEncodeInfo("libx264", "aac"), choice).status, int(TranscodeFinished));
    QCOMPARE(layoutOf(none).ofType(QStringLiteral("subtitle")).size(), 0);
}

void TestTracks::deviceKeepsThePreferredLanguageAndSaysWhatWasLeft()
{
    TrackChoice choice;
    // The film's tag is the three-letter "ger"; the two-letter "de" is expected to match it.
    choice.preferredLanguage = QStringLiteral("de");
    const QString output = m_dir.path() + QStringLiteral("/ipod.mp4");
    // With this device profile and a 320x240 picture, the outcome must report DeviceHoldsOneSound.
    const Run run = convert(m_film, output, makeEncodeInfo("libx264", "aac", 320, 240), choice, "1800");
    QCOMPARE(run.status, int(TranscodeFinished));
    const QJsonArray sound = layoutOf(output).ofType(QStringLiteral("audio"));
    QCOMPARE(sound.size(), 1);
    QCOMPARE(language(sound[0]), QStringLiteral("ger"));
    // The source had two sound tracks; one was left out.
    QCOMPARE(run.outcome.soundTracks, 2);
    QCOMPARE(run.outcome.soundLeft, 1);
    QCOMPARE(run.outcome.soundReason, TrackOutcome::DeviceHoldsOneSound);

    // No track in that language: the source's default one.
    choice.preferredLanguage = QStringLiteral("fr");
    const QString fallback = m_dir.path() + QStringLiteral("/ipod-fr.mp4");
    QCOMPARE(convert(m_film, fallback, makeEncodeInfo("libx264", "aac", 320, 240), choice, "1800").status,
             int(TranscodeFinished));
    // With no French track, the choice falls back to eng, the source's default track.
    QCOMPARE(language(layoutOf(fallback).ofType(QStringLiteral("audio"))[0]), QStringLiteral("eng"));
}

void TestTracks::planningByFormat_data()
{
    QTest::addColumn<QString>("muxer");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("codec");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<int>("subtitles");
    QTest::addColumn<int>("soundReason");
    QTest::addColumn<int>("subtitleReason");
    QTest::newRow("ts") << "mpegts" << true << int(AV_CODEC_ID_AAC) << 2 << 0 << int(TrackOutcome::NoReason)
                        << int(TrackOutcome::FormatHoldsNoSubtitles);
    // AVI keeps both tracks with MP3 but only one with AAC, so the sound codec decides, not the
    // container alone.
    QTest::newRow("avi with mp3") << "avi" << true << int(AV_CODEC_ID_MP3) << 2 << 0
                                  << int(TrackOutcome::NoReason) << int(TrackOutcome::FormatHoldsNoSubtitles);
    QTest::newRow("avi with aac") << "avi" << true << int(AV_CODEC_ID_AAC) << 1 << 0
                                  << int(TrackOutcome::FormatHoldsOneSound)
                                  << int(TrackOutcome::FormatHoldsNoSubtitles);
    // No picture and an mp3 muxer: one sound track, no subtitles.
    QTest::newRow("sound only") << "mp3" << false << int(AV_CODEC_ID_MP3) << 1 << 0
                                << int(TrackOutcome::FormatHoldsOneSound)
                                << int(TrackOutcome::FormatHoldsNoSubtitles);
    QTest::newRow("mov") << "mov" << true << int(AV_CODEC_ID_AAC) << 2 << 2 << int(TrackOutcome::NoReason)
                         << int(TrackOutcome::NoReason);
}

void TestTracks::planningByFormat()
{
    QFETCH(QString, muxer);
    QFETCH(bool, picture);
    QFETCH(int, codec);
    QFETCH(int, sounds);
    QFETCH(int, subtitles);
    QFETCH(int, soundReason);
    QFETCH(int, subtitleReason);
    MediaInput input;
    QString error;
    // openMediaInput fills input with the opened format and the chosen audio index. planTracks
    // reads from these without running a conversion.
    QVERIFY2(openMediaInput(m_film, input, &error), qPrintable(error));
    TrackTarget target;
    target.muxer = muxer;
    target.picture = picture;
    target.soundCodec = AVCodecID(codec);
    const TrackPlan plan = planTracks(input.format.get(), TrackChoice(), target, input.audioIndex);
    QCOMPARE(int(plan.sound.size()), sounds);
    QCOMPARE(int(plan.subtitles.size()), subtitles);
    // The film has two tracks of each kind, so the number left out is 2 minus the number kept.
    QCOMPARE(plan.outcome.soundLeft, 2 - sounds);
    QCOMPARE(int(plan.outcome.soundReason), soundReason);
    QCOMPARE(plan.outcome.subtitlesLeft, 2 - subtitles);
    QCOMPARE(int(plan.outcome.subtitleReason), subtitleReason);
}

void TestTracks::streamCopyKeepsEveryTrack()
{
    EncodeInfo info = makeEncodeInfo("libx264", "aac");
    info.copyStreams = 1;
    const QString output = m_dir.path() + QStringLiteral("/copied.mp4");
    const Run run = convert(m_film, output, info);
    QCOMPARE(run.status, int(TranscodeFinished));
    QVERIFY(run.copied);
    const Layout out = layoutOf(output);
    QCOMPARE(out.ofType(QStringLiteral("audio")).size(), 2);
    QCOMPARE(language(out.ofType(QStringLiteral("audio"))[1]), QStringLiteral("ger"));
    QCOMPARE(out.ofType(QStringLiteral("subtitle")).size(), 2);
    // Even when copying, the MP4's text subtitles are expected as mov_text.
    QCOMPARE(out.ofType(QStringLiteral("subtitle"))[0][QStringLiteral("codec_name")].toString(),
             QStringLiteral("mov_text"));
    QCOMPARE(cues(output, 0).size(), 2);
    QCOMPARE(out.chapters.size(), 2);
    QCOMPARE(out.tag(QStringLiteral("title")), QStringLiteral("Film Title"));
    // The location is dropped in a copy too, since keepLocation is not set.
    QVERIFY(out.tag(QStringLiteral("location")).isEmpty());
}

void TestTracks::mergeKeepsTheSoundTracksTheEntriesShare_data()
{
    QTest::addColumn<bool>("copyStreams");
    QTest::newRow("converted") << false;
    QTest::newRow("joined unconverted") << true;
}

void TestTracks::mergeKeepsTheSoundTracksTheEntriesShare()
{
    QFETCH(bool, copyStreams);
    EncodeInfo info = makeEncodeInfo("libx264", "aac");
    info.copyStreams = copyStreams ? 1 : 0;
    TrackChoice choice;
    // "deu" is preferred, yet both sound tracks stay, because both entries share the same two
    // languages.
    choice.preferredLanguage = QStringLiteral("deu");
    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(m_film).constData());
    // Start and end of 0 append the whole film again.
    transcoder.AppendInputFile(QFile::encodeName(m_film).constData(), 0, 0);
    transcoder.SetTrackChoice(choice);
    const QString output = m_dir.path() + QStringLiteral("/merged-%1.mkv").arg(copyStreams);
    QCOMPARE(transcoder.Transcode(QFile::encodeName(output).constData()), int(TranscodeFinished));
    // Two identical entries can be joined unchanged, so the copy flag follows the row's request.
    QCOMPARE(transcoder.lastRunCopied(), copyStreams);
    const Layout out = layoutOf(output);
    // Both entries have the same two languages: both tracks stay, in the
    // entries' order as a conversion of one keeps them; subtitles do not.
    const QJsonArray sound = out.ofType(QStringLiteral("audio"));
    QCOMPARE(sound.size(), 2);
    QCOMPARE(language(sound[0]), QStringLiteral("eng"));
    QCOMPARE(language(sound[1]), QStringLiteral("ger"));
    QVERIFY(out.ofType(QStringLiteral("subtitle")).isEmpty());
    // Neither entry's chapters nor title describe the joined file.
    QVERIFY(out.chapters.isEmpty());
    QVERIFY(out.tag(QStringLiteral("title")).isEmpty());
    const TrackOutcome left = transcoder.trackOutcome();
    // Counted over both entries: 4 sound tracks with none left out, and all 4 subtitle tracks left
    // out with the merge reason.
    QCOMPARE(left.soundTracks, 4);
    QCOMPARE(left.soundLeft, 0);
    QCOMPARE(left.subtitlesLeft, 4);
    QCOMPARE(left.subtitleReason, TrackOutcome::MergeHoldsNoSubtitles);
}

void TestTracks::locationKeptWhenAsked()
{
    TrackChoice choice;
    choice.keepLocation = true;
    const QString output = m_dir.path() + QStringLiteral("/located.mkv");
    QCOMPARE(convert(m_film, output, makeEncodeInfo("libx264", "aac"), choice).status,
             int(TranscodeFinished));
    const Layout out = layoutOf(output);
    // The source's location comes back unchanged, along with the com.apple keys.
    QCOMPARE(out.tag(QStringLiteral("location")), QStringLiteral("+48.8577+002.2950/"));
    QVERIFY(out.hasTagStarting(QStringLiteral("com.apple")));
}

void TestTracks::burntInTrackShowsInThePicture()
{
    TrackChoice choice;
    // The outcome expects the remaining switchable track to be eng.
    choice.burnSubtitle = 2;
    const QString burnt = m_dir.path() + QStringLiteral("/burnt.mkv");
    const QString plain = m_dir.path() + QStringLiteral("/plain.mkv");
    QCOMPARE(convert(m_film, burnt, makeEncodeInfo("libx264", "aac"), choice).status, int(TranscodeFinished));
    QCOMPARE(convert(m_film, plain, makeEncodeInfo("libx264", "aac")).status, int(TranscodeFinished));
    // Pixels of the lower third that differ clearly between the two outputs.
    const auto changed = [&](double seconds) {
        const Picture a = decodePictureAt(burnt, seconds);
        const Picture b = decodePictureAt(plain, seconds);
        int count = 0;
        // Only the lower third is compared, from row height * 2 / 3 down.
        for (int y = a.height * 2 / 3; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                int d = 0;
                // The summed channel differences must exceed 120. For example, 50 + 40 + 35 = 125
                // counts, while 30 + 30 + 30 = 90 does not.
                for (int c = 0; c < 3; ++c)
                    d += qAbs(a.channel(x, y, c) - b.channel(x, y, c));
                count += d > 120;
            }
        }
        return count;
    };
    // At 0.8 s a cue is shown; at 1.5 s, between cues, the two pictures should nearly match.
    QVERIFY2(changed(0.8) > 200, "the cue shown from 0.2 s to 1.4 s is not in the picture");
    QVERIFY2(changed(1.5) < 20, "something is drawn between the cues");
    // The track drawn in is not written a second time as a switchable one.
    const QJsonArray subtitles = layoutOf(burnt).ofType(QStringLiteral("subtitle"));
    QCOMPARE(subtitles.size(), 1);
    QCOMPARE(language(subtitles[0]), QStringLiteral("eng"));
}

void TestTracks::coverArtOfSoundFiles_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("audio");
    QTest::newRow("mp3") << "mp3" << QByteArray("libmp3lame");
    QTest::newRow("m4a") << "m4a" << QByteArray("aac");
    QTest::newRow("flac") << "flac" << QByteArray("flac");
}

void TestTracks::coverArtOfSoundFiles()
{
    QFETCH(QString, extension);
    QFETCH(QByteArray, audio);
    const QString output = m_dir.path() + QStringLiteral("/song-out.") + extension;
    // No video encoder is named. The cover picture must still come through as an attached picture.
    const Run run = convert(m_song, output, makeEncodeInfo("", audio.constData()));
    // run.error is printed on failure to show why the conversion stopped.
    QVERIFY2(run.status == TranscodeFinished, qPrintable(run.error));
    const Layout out = layoutOf(output);
    const QJsonArray pictures = out.ofType(QStringLiteral("video"));
    QCOMPARE(pictures.size(), 1);
    // The picture keeps the attached_pic disposition, so it is a cover and not a video track.
    QVERIFY(flag(pictures[0], "attached_pic"));
    QCOMPARE(out.tag(QStringLiteral("title")), QStringLiteral("Song"));
    QCOMPARE(out.tag(QStringLiteral("album")), QStringLiteral("Album"));
}

QTEST_GUILESS_MAIN(TestTracks)
#include "tst_tracks.moc"
