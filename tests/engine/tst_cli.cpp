#include "tests/common/mediafixtures.h"
#include "tests/common/testenv.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace MediaFixtures;

class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listsEveryProfile();
    void probesAsJson();
    void convertsSectionsWithoutOverwriting();
    void exitCodes_data();
    void exitCodes();

private:
    int run(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr);
    QTemporaryDir m_dir;
    QString m_clip;
};

void TestCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ClipSpec clipShape;
    clipShape.seconds = 3;
    m_clip = makeClip(m_dir.path(), QStringLiteral("clip.mkv"), clipShape);
    QVERIFY(!m_clip.isEmpty());
}

int TestCli::run(const QStringList& args, QByteArray* out, QByteArray* err)
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(TestEnv::binDir() + QStringLiteral("/quillbeam-convert"), args);
    if (!process.waitForFinished(240000))
        return -1;
    if (out)
        *out = process.readAllStandardOutput();
    if (err)
        *err = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestCli::listsEveryProfile()
{
    QByteArray out;
    QCOMPARE(run({QStringLiteral("--list-profiles")}, &out), 0);
    const QList<QByteArray> lines = out.trimmed().split('\n');
    QCOMPARE(lines.size(), 214);
    QVERIFY(lines.contains("1004\tMP4 Video\t.mp4\tlibx264\tlibvo_aacenc"));
}

void TestCli::probesAsJson()
{
    QByteArray out;
    QCOMPARE(run({QStringLiteral("--probe"), m_clip}, &out), 0);
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    QCOMPARE(o.value(QStringLiteral("width")).toInt(), 320);
    QCOMPARE(o.value(QStringLiteral("height")).toInt(), 240);
    QCOMPARE(o.value(QStringLiteral("frameRate")).toDouble(), 25.0);
    QVERIFY(qAbs(o.value(QStringLiteral("duration")).toDouble() - 3000) < 60);
    QCOMPARE(o.value(QStringLiteral("sampleRate")).toInt(), 44100);
    QCOMPARE(o.value(QStringLiteral("channels")).toInt(), 2);
    QVERIFY(o.value(QStringLiteral("videoBitrate")).toInt() > 0);
    QVERIFY(o.value(QStringLiteral("audioBitrate")).toInt() > 0);
    QCOMPARE(o.value(QStringLiteral("audioOnly")).toBool(), false);
}

void TestCli::convertsSectionsWithoutOverwriting()
{
    const QString outDir = m_dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(outDir));
    QByteArray out;
    QByteArray err;
    const QStringList args = {QStringLiteral("--profile"), QStringLiteral("1004"), QStringLiteral("--start"), QStringLiteral("1000"),
                              QStringLiteral("--end"), QStringLiteral("2000"), QStringLiteral("--output-dir"), outDir, m_clip, m_clip};
    QCOMPARE(run(args, &out, &err), 0);
    const QList<QByteArray> paths = out.trimmed().split('\n');
    QCOMPARE(paths, (QList<QByteArray>{QFile::encodeName(outDir + QStringLiteral("/clip.mp4")), QFile::encodeName(outDir + QStringLiteral("/clip(1).mp4"))}));
    QVERIFY(err.contains("100%"));
    for (const QByteArray& path : paths) {
        const Probed probed = probe(QFile::decodeName(path));
        QVERIFY(probed.video() && probed.audio());
        QCOMPARE(probed.video()->codec, QStringLiteral("h264"));
        QCOMPARE(probed.video()->width, 640);       // the profile's size
        QVERIFY(qAbs(probed.duration - 1.0) < 0.15);
    }
}

void TestCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("nothing") << QStringList{} << 2;
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2;
    QTest::newRow("no inputs") << QStringList{"--profile", "1004"} << 2;
    QTest::newRow("unknown profile") << QStringList{"--profile", "nope", "x.mp4"} << 2;
    QTest::newRow("end before start") << QStringList{"--profile", "1004", "--start", "2000", "--end", "1000", "x.mp4"} << 2;
    QTest::newRow("bad size") << QStringList{"--profile", "1004", "--size", "640", "x.mp4"} << 2;
    QTest::newRow("missing input") << QStringList{"--profile", "1004", "missing.mp4"} << 1;
    QTest::newRow("probe missing") << QStringList{"--probe", "missing.mp4"} << 1;
    QTest::newRow("profile without encoder") << QStringList{"--profile", "1208", "clip.mkv"} << 1;
}

void TestCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QByteArray out;
    QByteArray err;
    QCOMPARE(run(args, &out, &err), code);
    QVERIFY(out.isEmpty());
    QVERIFY(!err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
