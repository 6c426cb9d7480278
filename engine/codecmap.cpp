/*
 * Turns catalogue codec names and output paths into FFmpeg encoder and muxer names, and checks
 * each against the linked FFmpeg build before handing it back. A codec name is looked up in a
 * video or audio alias table, and the table's encoder, or the name itself when no alias matches,
 * must exist as an encoder. The muxer comes from a DVD flag, the file extension or FFmpeg's own
 * guess, in that order, and also gets muxer options. Numeric device profile ids map to fixed limit
 * rows, and muxerTakesVideo tells audio-only containers apart.
 */
#include "engine/codecmap.h"

#include <QFileInfo>
#include <QHash>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// One alias row: the FFmpeg encoder name to use, an optional four-character tag, and an optional
// message that resolve passes on as the choice's note.
struct Mapping
{
    const char* encoder;
    const char* tag;      // FourCC forced in AVI files only
    const char* note;
};

// Built once on first use. Every key is lower case because resolve lowercases the name before it
// looks it up, so a key with capitals would never match.
const QHash<QString, Mapping>& videoTable()
{
    static const QHash<QString, Mapping> table = {
        {QStringLiteral("h264"), {"libx264", nullptr, nullptr}},
        {QStringLiteral("x264"), {"libx264", nullptr, nullptr}},
        {QStringLiteral("avc1"), {"libx264", nullptr, nullptr}},
        {QStringLiteral("havc"), {"libx264", nullptr, nullptr}},
        {QStringLiteral("m264"), {"libx264", nullptr, nullptr}},
        {QStringLiteral("libx264"), {"libx264", nullptr, nullptr}},
        {QStringLiteral("hvc1"), {"libx265", nullptr, nullptr}},
        {QStringLiteral("hevc"), {"libx265", nullptr, nullptr}},
        {QStringLiteral("h265"), {"libx265", nullptr, nullptr}},
        {QStringLiteral("x265"), {"libx265", nullptr, nullptr}},
        {QStringLiteral("libx265"), {"libx265", nullptr, nullptr}},
        {QStringLiteral("m4v"), {"mpeg4", nullptr, nullptr}},
        {QStringLiteral("mp4v"), {"mpeg4", nullptr, nullptr}},
        {QStringLiteral("mpeg4"), {"mpeg4", nullptr, nullptr}},
        {QStringLiteral("fmp4"), {"mpeg4", "FMP4", nullptr}},
        {QStringLiteral("divx"), {"mpeg4", "DIVX", nullptr}},
        {QStringLiteral("dx50"), {"mpeg4", "DX50", nullptr}},
        {QStringLiteral("xvid"), {"mpeg4", "XVID", nullptr}},
        {QStringLiteral("mp43"), {"msmpeg4", nullptr, nullptr}},
        {QStringLiteral("div3"), {"msmpeg4", nullptr, nullptr}},
        {QStringLiteral("msmpeg4"), {"msmpeg4", nullptr, nullptr}},
        {QStringLiteral("mp42"), {"msmpeg4v2", nullptr, nullptr}},
        {QStringLiteral("mp2v"), {"mpeg2video", nullptr, nullptr}},
        {QStringLiteral("mpg2"), {"mpeg2video", nullptr, nullptr}},
        {QStringLiteral("mpeg2"), {"mpeg2video", nullptr, nullptr}},
        {QStringLiteral("mpeg2video"), {"mpeg2video", nullptr, nullptr}},
        {QStringLiteral("mp1v"), {"mpeg1video", nullptr, nullptr}},
        {QStringLiteral("mpg1"), {"mpeg1video", nullptr, nullptr}},
        {QStringLiteral("mpeg1"), {"mpeg1video", nullptr, nullptr}},
        {QStringLiteral("mpeg1video"), {"mpeg1video", nullptr, nullptr}},
        {QStringLiteral("flv1"), {"flv", nullptr, nullptr}},
        {QStringLiteral("flv"), {"flv", nullptr, nullptr}},
        {QStringLiteral("vp8"), {"libvpx", nullptr, nullptr}},
        {QStringLiteral("vp80"), {"libvpx", nullptr, nullptr}},
        {QStringLiteral("libvpx"), {"libvpx", nullptr, nullptr}},
        {QStringLiteral("vp9"), {"libvpx-vp9", nullptr, nullptr}},
        {QStringLiteral("vp09"), {"libvpx-vp9", nullptr, nullptr}},
        {QStringLiteral("av1"), {"libsvtav1", nullptr, nullptr}},
        {QStringLiteral("av01"), {"libsvtav1", nullptr, nullptr}},
        {QStringLiteral("wmv1"), {"wmv1", nullptr, nullptr}},
        {QStringLiteral("wmv2"), {"wmv2", nullptr, nullptr}},
        {QStringLiteral("wmv3"), {"wmv2", nullptr, "no WMV9 encoder available, writing WMV8"}},
        {QStringLiteral("vc1"), {"wmv2", nullptr, "no VC-1 encoder available, writing WMV8"}},
        {QStringLiteral("wvc1"), {"wmv2", nullptr, "no VC-1 encoder available, writing WMV8"}},
        {QStringLiteral("h263"), {"h263", nullptr, nullptr}},
        {QStringLiteral("s263"), {"h263", nullptr, nullptr}},
        {QStringLiteral("h263p"), {"h263p", nullptr, nullptr}},
        {QStringLiteral("theora"), {"libtheora", nullptr, nullptr}},
        {QStringLiteral("mjpeg"), {"mjpeg", nullptr, nullptr}},
        {QStringLiteral("mjpg"), {"mjpeg", nullptr, nullptr}},
        {QStringLiteral("dvsd"), {"dvvideo", nullptr, nullptr}},
        {QStringLiteral("dv"), {"dvvideo", nullptr, nullptr}},
        {QStringLiteral("dvvideo"), {"dvvideo", nullptr, nullptr}},
        {QStringLiteral("rv10"), {"rv10", nullptr, nullptr}},
        {QStringLiteral("rv20"), {"rv20", nullptr, nullptr}},
        {QStringLiteral("svq1"), {"svq1", nullptr, nullptr}},
        {QStringLiteral("png"), {"png", nullptr, nullptr}},
        {QStringLiteral("gif"), {"gif", nullptr, nullptr}},
    };
    return table;
}

// Same layout as the video table; no row here sets a tag, so audio choices never get a codec tag
// from this table.
const QHash<QString, Mapping>& audioTable()
{
    static const QHash<QString, Mapping> table = {
        {QStringLiteral("libvo_aacenc"), {"aac", nullptr, nullptr}},
        {QStringLiteral("libfaac"), {"aac", nullptr, nullptr}},
        {QStringLiteral("libfdk_aac"), {"aac", nullptr, nullptr}},
        {QStringLiteral("aac"), {"aac", nullptr, nullptr}},
        {QStringLiteral("mp4a"), {"aac", nullptr, nullptr}},
        {QStringLiteral("mp3"), {"libmp3lame", nullptr, nullptr}},
        {QStringLiteral("libmp3lame"), {"libmp3lame", nullptr, nullptr}},
        {QStringLiteral("mp2"), {"mp2", nullptr, nullptr}},
        {QStringLiteral("ac3"), {"ac3", nullptr, nullptr}},
        {QStringLiteral("ac-3"), {"ac3", nullptr, nullptr}},
        {QStringLiteral("wma8"), {"wmav2", nullptr, nullptr}},
        {QStringLiteral("wma9"), {"wmav2", nullptr, "no WMA9 encoder available, writing WMA8"}},
        {QStringLiteral("wmav2"), {"wmav2", nullptr, nullptr}},
        {QStringLiteral("wmav1"), {"wmav1", nullptr, nullptr}},
        {QStringLiteral("vorbis"), {"libvorbis", nullptr, nullptr}},
        {QStringLiteral("libvorbis"), {"libvorbis", nullptr, nullptr}},
        {QStringLiteral("opus"), {"libopus", nullptr, nullptr}},
        {QStringLiteral("flac"), {"flac", nullptr, nullptr}},
        {QStringLiteral("alac"), {"alac", nullptr, nullptr}},
        {QStringLiteral("pcm"), {"pcm_s16le", nullptr, nullptr}},
        {QStringLiteral("pcm_s16le"), {"pcm_s16le", nullptr, nullptr}},
        {QStringLiteral("pcm_s16be"), {"pcm_s16be", nullptr, nullptr}},
        {QStringLiteral("pcm_mulaw"), {"pcm_mulaw", nullptr, nullptr}},
        {QStringLiteral("pcm_alaw"), {"pcm_alaw", nullptr, nullptr}},
        {QStringLiteral("adpcm_ima_wav"), {"adpcm_ima_wav", nullptr, nullptr}},
        {QStringLiteral("adpcm_swf"), {"adpcm_swf", nullptr, nullptr}},
        {QStringLiteral("amr_nb"), {"libopencore_amrnb", nullptr, nullptr}},
        {QStringLiteral("amrnb"), {"libopencore_amrnb", nullptr, nullptr}},
        {QStringLiteral("samr"), {"libopencore_amrnb", nullptr, nullptr}},
        {QStringLiteral("libopencore_amrnb"), {"libopencore_amrnb", nullptr, nullptr}},
        {QStringLiteral("amr_wb"), {"libvo_amrwbenc", nullptr, nullptr}},
        {QStringLiteral("libvo_amrwbenc"), {"libvo_amrwbenc", nullptr, nullptr}},
        {QStringLiteral("nellymoser"), {"nellymoser", nullptr, nullptr}},
    };
    return table;
}

// Catalogue ids of the device rows, first and last of each run.
struct DeviceRows
{
    // Inclusive id range: a row covers every id from first to last, so first == last is a single
    // profile.
    int first;
    int last;
    DeviceLimits limits;
};

// Searched from the top by deviceLimitsFor, so the first row whose range holds an id wins; the
// ranges shown do not overlap, and ids between them, such as 2400 to 2599, match no row.
const DeviceRows kDeviceRows[] = {
    // iPod classic and nano, the first iPod touch, iPhone, 3G and 3GS.
    {1800, 1805, {"iPod, iPhone 3GS and older", "baseline", 30, 640, 480, 30000, 2500000, false}},
    // iPhone 4 and 4S, iPad and iPad 2, Apple TV, iPod touch 4: 720p, and the
    // iPad's own 1024x768 screen (both within level 3.1's frame size).
    {1806, 1813, {"iPhone 4, iPad 2, Apple TV, iPod touch 4", "main", 31, 1280, 768, 30000, 14000000, true}},
    {1814, 1814, {"iPad (3rd generation)", "high", 41, 1920, 1080, 30000, 25000000, true}},
    {1300, 1300, {"PSP", "main", 30, 480, 272, 30000, 10000000, true}},
    // Phones: Motorola, Google, Palm, HTC, BlackBerry, Nokia, LG, Samsung, Sony Ericsson.
    {1900, 1999, {"phone", "baseline", 31, 1280, 720, 30000, 14000000, false}},
    {2000, 2099, {"phone", "baseline", 31, 1280, 720, 30000, 14000000, false}},
    {2100, 2299, {"phone", "baseline", 31, 1280, 720, 30000, 14000000, false}},
    {2300, 2399, {"phone", "baseline", 31, 1280, 720, 30000, 14000000, false}},
    {2600, 2899, {"phone", "baseline", 31, 1280, 720, 30000, 14000000, false}},
    // iPhone 8 and later, iPads from 2017 on: HEVC Main/Main 10 level 5.1 and
    // H.264 High 5.2, 4K at 60 frames a second.
    {3007,
     3007,
     {"iPhone 8 and later, iPad (2017 and later)", "high", 52, 3840, 2160, 60000, 40000000, true, 51}},
    // Every Android phone of the last years: H.264 High 4.2 and HEVC Main level 4.1, 1080p60.
    {3008, 3008, {"Android phone", "high", 42, 1920, 1080, 60000, 20000000, true, 41}},
    // 4K television sets: HEVC Main/Main 10 level 5.1 (main tier, 40 Mbit/s), H.264 High 5.2.
    {3009, 3009, {"4K smart TV", "high", 52, 3840, 2160, 60000, 40000000, true, 51}},
    // The upload site's recommendations: H.264 High, up to 4K60 at 68 Mbit/s.
    {3010, 3010, {"YouTube upload", "high", 52, 3840, 2160, 60000, 68000000, true, 0}},
    // Messengers show 720p30 and convert anything larger again: H.264 Main 3.1.
    {3011, 3011, {"messaging", "main", 31, 1280, 720, 30000, 10000000, true, 0}},
};

// Packs four characters with MKTAG, the first one in the lowest byte. A null tag gives 0, which
// leaves the codec tag unset; a non-null tag must have at least four characters.
uint32_t fourcc(const char* tag)
{
    return tag ? MKTAG(tag[0], tag[1], tag[2], tag[3]) : 0;
}

// Example: " XviD " becomes "xvid", maps to "mpeg4", and gets the XVID tag only when the muxer is
// "avi". A name with no alias row, such as "libx264", is tried as an encoder name as it stands. On
// any error, only error is set on the returned choice.
EncoderChoice resolve(const QString& catalogueName, const QString& muxer, const QHash<QString, Mapping>& table)
{
    EncoderChoice choice;
    const QString key = catalogueName.trimmed().toLower();
    if (key.isEmpty()) {
        choice.error = QStringLiteral("no encoder name given");
        return choice;
    }
    const auto it = table.constFind(key);
    // The alias's encoder when there is a row, otherwise the normalised name itself.
    const QString wanted = it != table.constEnd() ? QString::fromLatin1(it->encoder) : key;
    if (!avcodec_find_encoder_by_name(wanted.toLatin1().constData())) {
        // The message quotes the name as the caller gave it, untrimmed and in its original case.
        choice.error = QStringLiteral("no encoder for [%1] in this FFmpeg build").arg(catalogueName);
        return choice;
    }
    choice.encoder = wanted;
    if (it != table.constEnd()) {
        // Tags are forced only in AVI; in every other muxer the tag stays at the EncoderChoice
        // default.
        if (it->tag && muxer == QLatin1String("avi"))
            choice.codecTag = fourcc(it->tag);
        if (it->note)
            choice.note = QString::fromLatin1(it->note);
    }
    return choice;
}

} // namespace

// The id is the profile string trimmed and parsed as a decimal integer. A non-numeric string or an
// id outside every row gives nullptr. Example: " 1810 " parses to 1810 and falls in 1806 to 1813,
// so it returns the iPhone 4 row's limits. The pointer refers to the static table and stays valid
// for the program's life.
const DeviceLimits* deviceLimitsFor(const QString& profileId)
{
    bool ok = false;
    const int id = profileId.trimmed().toInt(&ok);
    if (!ok)
        return nullptr;
    for (const DeviceRows& rows : kDeviceRows) {
        if (id >= rows.first && id <= rows.last)
            return &rows.limits;
    }
    return nullptr;
}

// Runs after resolve has checked the encoder, so the hvc1 tag is only set when libx265 exists. An
// error leaves encoder empty, so the check below fails and no tag is set.
EncoderChoice mapVideoEncoder(const QString& catalogueName, const QString& muxer)
{
    EncoderChoice choice = resolve(catalogueName, muxer, videoTable());
    // Many players accept HEVC in MP4/MOV only when tagged hvc1 rather than hev1.
    if (choice.encoder == QLatin1String("libx265") && (muxer == QLatin1String("mp4") || muxer == QLatin1String("mov") || muxer == QLatin1String("ipod")))
        choice.codecTag = MKTAG('h', 'v', 'c', '1');
    return choice;
}

EncoderChoice mapAudioEncoder(const QString& catalogueName, const QString& muxer)
{
    return resolve(catalogueName, muxer, audioTable());
}

// Example: "Clip.MKV" gives the extension "mkv" and the muxer "matroska"; "movie.mp4" gives "mp4"
// plus the faststart option. A DVD request ignores the extension entirely.
ContainerChoice containerForPath(const QString& outputPath, bool dvd)
{
    ContainerChoice choice;
    const QString ext = QFileInfo(outputPath).suffix().toLower();
    static const QHash<QString, QString> byExtension = {
        {QStringLiteral("m4a"), QStringLiteral("ipod")},
        {QStringLiteral("m4b"), QStringLiteral("ipod")},
        {QStringLiteral("m4r"), QStringLiteral("ipod")},
        {QStringLiteral("trp"), QStringLiteral("mpegts")},
        {QStringLiteral("ts"), QStringLiteral("mpegts")},
        {QStringLiteral("mts"), QStringLiteral("mpegts")},
        {QStringLiteral("m2ts"), QStringLiteral("mpegts")},
        {QStringLiteral("tp"), QStringLiteral("mpegts")},
        {QStringLiteral("vob"), QStringLiteral("vob")},
        {QStringLiteral("mpg"), QStringLiteral("mpeg")},
        {QStringLiteral("mpeg"), QStringLiteral("mpeg")},
        {QStringLiteral("m4v"), QStringLiteral("mp4")},
        {QStringLiteral("mp4"), QStringLiteral("mp4")},
        {QStringLiteral("mov"), QStringLiteral("mov")},
        {QStringLiteral("qt"), QStringLiteral("mov")},
        {QStringLiteral("3gp"), QStringLiteral("3gp")},
        {QStringLiteral("3g2"), QStringLiteral("3g2")},
        {QStringLiteral("mkv"), QStringLiteral("matroska")},
        {QStringLiteral("mka"), QStringLiteral("matroska")},
        {QStringLiteral("webm"), QStringLiteral("webm")},
        {QStringLiteral("wmv"), QStringLiteral("asf")},
        {QStringLiteral("wma"), QStringLiteral("asf")},
        {QStringLiteral("asf"), QStringLiteral("asf")},
        {QStringLiteral("rm"), QStringLiteral("rm")},
        {QStringLiteral("rmvb"), QStringLiteral("rm")},
        {QStringLiteral("ra"), QStringLiteral("rm")},
        {QStringLiteral("aac"), QStringLiteral("adts")},
        {QStringLiteral("ogg"), QStringLiteral("ogg")},
        {QStringLiteral("ogv"), QStringLiteral("ogg")},
        {QStringLiteral("oga"), QStringLiteral("ogg")},
        {QStringLiteral("aif"), QStringLiteral("aiff")},
        {QStringLiteral("aiff"), QStringLiteral("aiff")},
        {QStringLiteral("m2v"), QStringLiteral("mpeg2video")},
        {QStringLiteral("mpv"), QStringLiteral("mpeg2video")},
        {QStringLiteral("m1v"), QStringLiteral("mpeg1video")},
        {QStringLiteral("264"), QStringLiteral("h264")},
    };
    // The DVD flag takes precedence over any extension, including dpg.
    if (dvd) {
        choice.muxer = QStringLiteral("dvd");
    } else if (ext == QLatin1String("dpg")) {
        // Encoded into Matroska first, then copied into the DPG layout.
        choice.ownDpgWriter = true;
        // Returns early: the Matroska muxer is not checked against the build here, and no options
        // are added.
        choice.muxer = QStringLiteral("matroska");
        return choice;
    } else if (byExtension.contains(ext)) {
        choice.muxer = byExtension.value(ext);
    } else {
        // Unlisted extensions fall back to FFmpeg's guess from the whole file name; a name with no
        // extension FFmpeg knows ends in the error below.
        const AVOutputFormat* guessed = av_guess_format(nullptr, QFileInfo(outputPath).fileName().toUtf8().constData(), nullptr);
        if (!guessed) {
            choice.error = QStringLiteral("no container for the extension [%1]").arg(ext);
            return choice;
        }
        choice.muxer = QString::fromLatin1(guessed->name);
    }
    // Any muxer chosen above, including a guessed one or a table value, must exist under that
    // short name in this build; on failure the muxer is cleared so callers see only the error.
    if (!av_guess_format(choice.muxer.toLatin1().constData(), nullptr, nullptr)) {
        choice.error = QStringLiteral("no [%1] muxer in this FFmpeg build").arg(choice.muxer);
        choice.muxer.clear();
        return choice;
    }
    // Every MP4-family muxer gets faststart, which moves the index to the front of the file after
    // writing.
    if (choice.muxer == QLatin1String("mp4") || choice.muxer == QLatin1String("mov") || choice.muxer == QLatin1String("ipod")
        || choice.muxer == QLatin1String("3gp") || choice.muxer == QLatin1String("3g2"))
        choice.options << QStringLiteral("movflags=+faststart");
    if (choice.muxer == QLatin1String("dvd"))
        choice.options << QStringLiteral("muxrate=10080000") << QStringLiteral("packetsize=2048");
    return choice;
}

// False when the muxer name is unknown to this build, when FFmpeg reports no default video codec
// for it, or when it is in the list below. A listed name counts as audio-only whatever FFmpeg
// reports for it; "ipod" is listed, so it counts as audio-only too.
bool muxerTakesVideo(const QString& muxer)
{
    static const QStringList audioOnlyMuxers = {
        QStringLiteral("mp3"), QStringLiteral("adts"), QStringLiteral("wav"), QStringLiteral("flac"), QStringLiteral("ac3"),
        QStringLiteral("mp2"), QStringLiteral("aiff"), QStringLiteral("au"), QStringLiteral("amr"), QStringLiteral("ipod"),
        QStringLiteral("oga"), QStringLiteral("opus"), QStringLiteral("wv")};
    const AVOutputFormat* format = av_guess_format(muxer.toLatin1().constData(), nullptr, nullptr);
    return format && format->video_codec != AV_CODEC_ID_NONE && !audioOnlyMuxers.contains(muxer);
}
