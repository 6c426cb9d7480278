/*
 * Builds and inspects media files for tests, mostly by running ffmpeg and ffprobe through
 * TestEnv::runTool. makeMultiTrackFilm and makeClip synthesize files from lavfi test sources, and
 * cutInHalf truncates a file. probe turns ffprobe's JSON into a Probed value, which the picture
 * decoder also relies on for frame dimensions. The level and tone helpers measure audio from a
 * chosen span, while splitDpg reads a DPG0 header itself and writes out its audio and video
 * payloads. Failures come back as empty strings, empty structs, 0 or -200 rather than errors, so
 * callers must check these values.
 */
#include "tests/common/mediafixtures.h"

#include "tests/common/testenv.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace MediaFixtures {

QString makeMultiTrackFilm(const QString& dir, const QString& name)
{
    // Returns true only if the file opened and every byte of the text was written.
    const auto write = [&](const QString& file, const QByteArray& text) {
        QFile out(dir + QLatin1Char('/') + file);
        return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
    };
    // Writes two subtitle files with matching cues and an ffmetadata file carrying global tags and
    // two chapters. These become the film's inputs.
    if (!write(QStringLiteral("film-en.srt"), "1\n00:00:00,200 --> 00:00:01,400\nHello "
                                              "there\n\n2\n00:00:01,600 --> 00:00:02,800\nSecond line\n") ||
        !write(
            QStringLiteral("film-de.srt"),
            "1\n00:00:00,200 --> 00:00:01,400\nHallo\n\n2\n00:00:01,600 --> 00:00:02,800\nZweite Zeile\n") ||
        !write(
            QStringLiteral("film-meta.txt"),
            ";FFMETADATA1\ntitle=Film Title\nartist=Some Artist\nlocation=+48.8577+002.2950/\n"
            "com.apple.quicktime.make=Phone\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=Opening\n"
            "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=3000\ntitle=Ending\n"))
        return QString();
    const QString path = dir + QLatin1Char('/') + name;
    // Inputs 0 to 5 are the test picture, sine tones at 440 and 880 Hz, the two subtitle files and
    // the metadata file. Streams are mapped from inputs 0 to 4, and tags and chapters from input
    // 5. Audio track 0 is English and default, audio track 1 is German, titled and not default,
    // and the second subtitle track is forced.
    const bool made = TestEnv::runTool(QStringLiteral("ffmpeg"), {"-v",
                                                                  "error",
                                                                  "-y",
                                                                  "-f",
                                                                  "lavfi",
                                                                  "-i",
                                                                  "testsrc=size=320x240:rate=25:duration=3",
                                                                  "-f",
                                                                  "lavfi",
                                                                  "-i",
                                                                  "sine=frequency=440:duration=3",
                                                                  "-f",
                                                                  "lavfi",
                                                                  "-i",
                                                                  "sine=frequency=880:duration=3",
                                                                  "-i",
                                                                  dir + "/film-en.srt",
                                                                  "-i",
                                                                  dir + "/film-de.srt",
                                                                  "-i",
                                                                  dir + "/film-meta.txt",
                                                                  "-map",
                                                                  "0",
                                                                  "-map",
                                                                  "1",
                                                                  "-map",
                                                                  "2",
                                                                  "-map",
                                                                  "3",
                                                                  "-map",
                                                                  "4",
                                                                  "-map_metadata",
                                                                  "5",
                                                                  "-map_chapters",
                                                                  "5",
                                                                  "-c:v",
                                                                  "libx264",
                                                                  "-preset",
                                                                  "ultrafast",
                                                                  "-pix_fmt",
                                                                  "yuv420p",
                                                                  "-c:a",
                                                                  "aac",
                                                                  "-c:s",
                                                                  "srt",
                                                                  "-metadata:s:a:0",
                                                                  "language=eng",
                                                                  "-metadata:s:a:1",
                                                                  "language=ger",
                                                                  "-metadata:s:a:1",
                                                                  "title=German dub",
                                                                  "-metadata:s:s:0",
                                                                  "language=eng",
                                                                  "-metadata:s:s:1",
                                                                  "language=ger",
                                                                  "-disposition:a:0",
                                                                  "default",
                                                                  "-disposition:a:1",
                                                                  "0",
                                                                  "-disposition:s:1",
                                                                  "forced",
                                                                  path});
    // An ffmpeg failure leaves no usable path, so it is reported as an empty string.
    return made ? path : QString();
}

QString makeClip(const QString& dir, const QString& name, const ClipSpec& clipShape)
{
    const QString path = dir + QLatin1Char('/') + name;
    QStringList args = {QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error")};
    if (clipShape.video) {
        // Without an explicit videoSource, the spec's width, height and fps build a testsrc2
        // source, for example "testsrc2=size=320x240:rate=25".
        const QString source = clipShape.videoSource.isEmpty()
            ? QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(clipShape.width).arg(clipShape.height).arg(clipShape.fps)
            : clipShape.videoSource;
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i") << source;
    }
    if (clipShape.audio) {
        // The output channel count is set with -ac, placed after the sine input.
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=%1").arg(clipShape.sampleRate);
        args << QStringLiteral("-ac") << QString::number(clipShape.channels);
    }
    // The rotation tag survives only a stream copy, so it is added in a second pass.
    const QString encoded = clipShape.rotation ? path + QStringLiteral(".unrotated.") + name.section(QLatin1Char('.'), -1) : path;
    // The -t limit and extraArgs come just before the output, so they apply to the output rather
    // than to an input.
    args << QStringLiteral("-t") << QString::number(clipShape.seconds) << clipShape.extraArgs << encoded;
    if (!TestEnv::runTool(QStringLiteral("ffmpeg"), args))
        return {};
    if (clipShape.rotation) {
        const bool ok = TestEnv::runTool(QStringLiteral("ffmpeg"), {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"),
                                                                  QStringLiteral("-i"), encoded, QStringLiteral("-c"), QStringLiteral("copy"),
                                                                  QStringLiteral("-metadata:s:v"), QStringLiteral("rotate=%1").arg(clipShape.rotation), path});
        // The intermediate file is removed whether or not the copy pass succeeded.
        QFile::remove(encoded);
        if (!ok)
            return {};
    }
    return path;
}

QString cutInHalf(const QString& file, const QString& path)
{
    QFile in(file);
    QFile out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return {};
    // Keeps the first size/2 bytes, rounded down. A 1001-byte file gives 500 bytes.
    const QByteArray half = in.read(in.size() / 2);
    return out.write(half) == half.size() ? path : QString();
}

const ProbedStream* Probed::video() const
{
    // Returns a pointer into streams, so it is valid only while this Probed lives unchanged. probe
    // already drops cover-art streams, so they are never returned.
    for (const ProbedStream& s : streams) {
        if (s.type == QLatin1String("video"))
            return &s;
    }
    return nullptr;
}

const ProbedStream* Probed::audio() const
{
    for (const ProbedStream& s : streams) {
        if (s.type == QLatin1String("audio"))
            return &s;
    }
    return nullptr;
}

Probed probe(const QString& file)
{
    Probed result;
    QByteArray out;
    if (!TestEnv::runTool(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-of"),
                                                     QStringLiteral("json"), QStringLiteral("-show_format"),
                                                     QStringLiteral("-show_streams"), file}, &out))
        return result;
    // Output that does not parse yields an empty object. That leaves no streams, and ok stays
    // false.
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    const QJsonObject format = root.value(QStringLiteral("format")).toObject();
    result.format = format.value(QStringLiteral("format_name")).toString();
    // ffprobe writes durations as strings. A missing or non-numeric one becomes 0.
    result.duration = format.value(QStringLiteral("duration")).toString().toDouble();
    for (const QJsonValue v : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject o = v.toObject();
        ProbedStream s;
        s.type = o.value(QStringLiteral("codec_type")).toString();
        // A video stream marked as an attached picture is cover art, so it is skipped entirely.
        if (s.type == QLatin1String("video") && o.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt())
            continue;
        s.codec = o.value(QStringLiteral("codec_name")).toString();
        s.tag = o.value(QStringLiteral("codec_tag_string")).toString();
        s.width = o.value(QStringLiteral("width")).toInt();
        s.height = o.value(QStringLiteral("height")).toInt();
        // For example, "25/1" gives 25. "0/0" has a zero denominator and is ignored.
        const QStringList rate = o.value(QStringLiteral("avg_frame_rate")).toString().split(QLatin1Char('/'));
        if (rate.size() == 2 && rate[1].toDouble() > 0)
            s.fps = rate[0].toDouble() / rate[1].toDouble();
        // When the average rate gave no positive value, the nominal r_frame_rate is tried the same
        // way.
        if (s.fps <= 0) {
            const QStringList r = o.value(QStringLiteral("r_frame_rate")).toString().split(QLatin1Char('/'));
            if (r.size() == 2 && r[1].toDouble() > 0)
                s.fps = r[0].toDouble() / r[1].toDouble();
        }
        // Sample rate and bit rate come from strings, and their absence gives 0.
        s.sampleRate = o.value(QStringLiteral("sample_rate")).toString().toInt();
        s.channels = o.value(QStringLiteral("channels")).toInt();
        s.sampleAspect = o.value(QStringLiteral("sample_aspect_ratio")).toString();
        s.displayAspect = o.value(QStringLiteral("display_aspect_ratio")).toString();
        s.language = o.value(QStringLiteral("tags")).toObject().value(QStringLiteral("language")).toString();
        s.startTime = o.value(QStringLiteral("start_time")).toString().toDouble();
        s.duration = o.value(QStringLiteral("duration")).toString().toDouble();
        s.profile = o.value(QStringLiteral("profile")).toString();
        s.level = o.value(QStringLiteral("level")).toInt();
        s.bFrames = o.value(QStringLiteral("has_b_frames")).toInt();
        s.bitRate = o.value(QStringLiteral("bit_rate")).toString().toLongLong();
        s.pixelFormat = o.value(QStringLiteral("pix_fmt")).toString();
        s.primaries = o.value(QStringLiteral("color_primaries")).toString();
        s.transfer = o.value(QStringLiteral("color_transfer")).toString();
        s.matrix = o.value(QStringLiteral("color_space")).toString();
        s.range = o.value(QStringLiteral("color_range")).toString();
        result.streams << s;
    }
    // ok needs at least one kept stream, so a file whose only stream is cover art gives false.
    result.ok = !result.streams.isEmpty();
    return result;
}

int Picture::channel(int x, int y, int c) const
{
    // Pixels are packed as RGB, 3 bytes each, row after row. With width 320, (2, 1, 1) reads index
    // (320+2)*3+1 = 967. Any index outside rgb, including every index when rgb is empty, gives -1.
    const qsizetype at = (qsizetype(y) * width + x) * 3 + c;
    return at >= 0 && at < rgb.size() ? quint8(rgb.at(at)) : -1;
}

namespace {

Picture decodePicture(const QString& file, double seconds, bool fromStart)
{
    Picture picture;
    const Probed probed = probe(file);
    // Without a video stream, the picture is returned with no size and no pixels.
    if (!probed.video())
        return picture;
    QStringList args = {QStringLiteral("-v"), QStringLiteral("error")};
    const QStringList at = {QStringLiteral("-ss"), QString::number(seconds)};
    // With fromStart false, -ss comes before -i, which seeks the input. With true, it follows -i,
    // so ffmpeg decodes from the start and discards frames up to the time.
    if (!fromStart)
        args << at;
    args << QStringLiteral("-i") << file;
    if (fromStart)
        args << at;
    // Writes one frame as raw rgb24 to stdout, which runTool captures in out.
    args << QStringLiteral("-frames:v") << QStringLiteral("1") << QStringLiteral("-f") << QStringLiteral("rawvideo")
         << QStringLiteral("-pix_fmt") << QStringLiteral("rgb24") << QStringLiteral("-");
    QByteArray out;
    if (!TestEnv::runTool(QStringLiteral("ffmpeg"), args, &out))
        return picture;
    // Size is taken from the probe. Pixels are kept only when the byte count fits that size
    // exactly, for example 230400 bytes for 320x240. Otherwise the size is set but rgb stays
    // empty.
    picture.width = probed.video()->width;
    picture.height = probed.video()->height;
    if (out.size() == qsizetype(picture.width) * picture.height * 3)
        picture.rgb = out;
    return picture;
}

} // namespace

Picture grabPicture(const QString& file, double seconds)
{
    return decodePicture(file, seconds, false);
}

Picture decodePictureAt(const QString& file, double seconds)
{
    return decodePicture(file, seconds, true);
}

DpgStreams splitDpg(const QString& file, const QString& dir)
{
    DpgStreams streams;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return streams;
    const QByteArray data = f.readAll();
    // Needs the "DPG0" magic and at least 36 bytes, enough to cover every header field read below.
    if (data.size() < 36 || !data.startsWith("DPG0"))
        return streams;
    // Reads a little-endian 32-bit value at a byte offset in the header.
    const auto u32 = [&](int offset) { return qFromLittleEndian<quint32>(data.constData() + offset); };
    streams.frames = int(u32(4));
    streams.fps = quint8(data.at(9));
    streams.sampleRate = int(u32(12));
    const QString base = dir + QLatin1Char('/') + QFileInfo(file).completeBaseName();
    // Each payload's offset and size sit at fixed header positions: 20 and 24 for audio, 28 and 32
    // for video.
    const struct { QString* path; QString suffix; quint32 start; quint32 size; } parts[] = {
        {&streams.audio, QStringLiteral(".dpg-audio.mp2"), u32(20), u32(24)},
        {&streams.video, QStringLiteral(".dpg-video.m1v"), u32(28), u32(32)},
    };
    for (const auto& part : parts) {
        QFile out(base + part.suffix);
        // Adds in 64 bits, so start plus size cannot wrap. Any payload that runs past the data, or
        // an output that cannot be opened, discards the whole result, but files already written
        // stay on disk.
        if (qint64(part.start) + part.size > data.size() || !out.open(QIODevice::WriteOnly))
            return DpgStreams();
        out.write(data.mid(part.start, part.size));
        *part.path = out.fileName();
    }
    return streams;
}

double peakLevel(const QString& file)
{
    // 0 and -1 skip the -ss and -t options, so the whole file is measured.
    return peakLevelOf(file, 0, -1);
}

double peakLevelOf(const QString& file, double from, double seconds)
{
    QStringList args = {QStringLiteral("-hide_banner")};
    if (from > 0)
        args << QStringLiteral("-ss") << QString::number(from);
    if (seconds > 0)
        args << QStringLiteral("-t") << QString::number(seconds);
    args << QStringLiteral("-i") << file << QStringLiteral("-af") << QStringLiteral("volumedetect") << QStringLiteral("-f")
         << QStringLiteral("null") << QStringLiteral("-");
    // Uses QProcess directly because volumedetect reports on stderr, and only that stream is read.
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), args);
    process.waitForFinished(60000);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // Silence reports "-inf". That case, and output with no max_volume line, both give -200.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("max_volume: (-?[0-9.]+|-inf) dB")).match(err);
    if (!m.hasMatch())
        return -200;
    return m.captured(1) == QLatin1String("-inf") ? -200 : m.captured(1).toDouble();
}

int toneAt(const QString& file, double from, double seconds, const QList<int>& candidates, int track)
{
    // Decodes the chosen audio track, a 0-based index, to mono 16-bit little-endian PCM at 16 kHz
    // on stdout.
    constexpr int rate = 16000;
    QByteArray pcm;
    if (!TestEnv::runTool(QStringLiteral("ffmpeg"),
                          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"),
                           QString::number(from), QStringLiteral("-t"), QString::number(seconds),
                           QStringLiteral("-i"), file, QStringLiteral("-map"),
                           QStringLiteral("0:a:%1").arg(track), QStringLiteral("-ac"),
                           QStringLiteral("1"), QStringLiteral("-ar"), QString::number(rate),
                           QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")},
                          &pcm))
        return 0;
    // Two bytes per sample. No decoded audio gives 0.
    const int count = int(pcm.size() / 2);
    if (count == 0)
        return 0;
    QList<double> samples;
    double energy = 0;
    for (int i = 0; i < count; ++i) {
        // Scales each sample into [-1, 1).
        const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
        samples << v;
        energy += v * v;
    }
    // When the RMS of the span falls below 0.00316, it counts as no tone and gives 0.
    if (std::sqrt(energy / count) < 0.00316)
        return 0;
    // Goertzel: the power of each candidate frequency.
    int best = 0;
    double bestPower = -1;
    for (const int frequency : candidates) {
        // Goertzel coefficient 2cos(2πf/rate). For 440 Hz this is 2cos(0.1728), about 1.970.
        const double coefficient = 2 * std::cos(2 * M_PI * frequency / rate);
        double s1 = 0;
        double s2 = 0;
        for (const double v : samples) {
            const double s0 = v + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The squared magnitude at that frequency, taken from the last two filter states.
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        // The strict comparison keeps the earlier candidate on a tie. An empty candidate list
        // returns 0.
        if (power > bestPower) {
            bestPower = power;
            best = frequency;
        }
    }
    return best;
}

} // namespace MediaFixtures
