/*
 * Test helpers that make a disc-ready source clip and inspect ISO images through external tools.
 * makeDiscSource writes a raw clip, converts it with the program's own transcoder using a disc
 * profile taken from the user config, and then deletes the raw clip. The ISO helpers run xorriso
 * or isoinfo through TestEnv::runTool and read what those tools print.
 */
#include "tests/burn/discfixture.h"

#include "convert/encodesettings.h"
#include "engine/ffmpegtranscode.h"
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/videoprofileuserconfig.h"
#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace DiscFixture {

QString makeDiscSource(const QString& dir, const QString& name, double seconds)
{
    MediaFixtures::ClipSpec shape;
    shape.seconds = seconds;
    const QString clip = MediaFixtures::makeClip(dir, QStringLiteral("raw-") + name + QStringLiteral(".mkv"), shape);
    if (clip.isEmpty())
        return {};
    VideoProfileFormatUserConfig disc;
    // Every catalogue id is tried and the last one whose profile is a disc profile is kept, so
    // with several disc profiles the one listed last wins; with none, disc stays invalid and the
    // function returns empty.
    for (const QString& id : CVideoProfileInfoManager::instance()->ids()) {
        const VideoProfileFormatUserConfig profile = VideoProfileUserConfig::instance()->profileForId(id);
        if (profile.isDiscProfile())
            disc = profile;
    }
    if (!disc.isValid())
        return {};
    // Rate and size are copied from the spec the clip was made with rather than probed from the
    // file, so they hold only while makeClip honours that spec.
    EncodeSource source;
    source.frameRate = shape.fps;
    source.size = QSize(shape.width, shape.height);
    EncodeInfo info;
    buildEncodeInfo(disc, source, &info);
    const QString output = QDir(dir).filePath(name);
    CFFmpegTranscode transcoder;
    transcoder.SetEncodeInfo(&info);
    transcoder.AddInputFile(QFile::encodeName(clip).constData());
    // Only a Transcode result of 2 counts as done; any other value returns empty and leaves the
    // raw clip on disk, because it is removed only after success.
    if (transcoder.Transcode(QFile::encodeName(output).constData()) != 2)
        return {};
    QFile::remove(clip);
    return output;
}

QStringList isoListing(const QString& iso)
{
    QByteArray out;
    if (!TestEnv::runTool(QStringLiteral("xorriso"), {QStringLiteral("-indev"), iso, QStringLiteral("-find"), QStringLiteral("/")}, &out))
        return {};
    QStringList paths;
    for (const QByteArray& line : out.split('\n')) {
        const QString path = QString::fromUtf8(line.trimmed());
        // xorriso prints each path in single quotes, so the first and last characters are cut:
        // "'/VIDEO_TS'" becomes "/VIDEO_TS". Lines of two characters or fewer, blank ones
        // included, are dropped.
        if (path.size() > 2)
            paths << path.mid(1, path.size() - 2);     // written in single quotes
    }
    return paths;
}

QString isoVolumeId(const QString& iso)
{
    QByteArray out;
    if (!TestEnv::runTool(QStringLiteral("isoinfo"), {QStringLiteral("-d"), QStringLiteral("-i"), iso}, &out))
        return {};
    // MultilineOption lets ^ and $ match at each line of isoinfo's report, so the first "Volume
    // id: " line gives the label even though the report has many lines.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Volume id: (.*)$"), QRegularExpression::MultilineOption)
                                              .match(QString::fromUtf8(out));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool extractFromIso(const QString& iso, const QString& inside, const QString& target)
{
    // "-osirrox on" lets xorriso copy files out of the image; the result is whatever
    // TestEnv::runTool reports for the run.
    return TestEnv::runTool(QStringLiteral("xorriso"), {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"), iso,
                                                         QStringLiteral("-extract"), inside, target});
}

} // namespace DiscFixture
