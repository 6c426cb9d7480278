/*
 * Runs this test program again as a child, with HOME set to an empty temporary folder and the XDG
 * and TMPDIR variables removed, and tells it to run only writesUserFiles. writesUserFiles saves
 * the profile config and creates a file in the generic data location. The parent then walks the
 * temporary HOME and fails if anything at all appeared there, listing what it found.
 */
#include "profiles/videoprofileuserconfig.h"
#include "tests/common/testenv.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// A test program started by hand, with the real user's environment, must
// leave that user's folders alone.
class TestIsolation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesUserFiles();
    void startedByHandLeavesUserFoldersAlone();
};

// What many tests do: save the user's profile file and a file of their own.
void TestIsolation::writesUserFiles()
{
    VideoProfileUserConfig::instance()->addRecent(QStringLiteral("1004"));
    VideoProfileUserConfig::instance()->save();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QVERIFY(QDir().mkpath(data));
    QFile file(data + QStringLiteral("/written-by-a-test"));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestIsolation::startedByHandLeavesUserFoldersAlone()
{
    QTemporaryDir user;
    QVERIFY(user.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), user.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
        env.remove(QString::fromLatin1(name));
    QProcess child;
    child.setProcessEnvironment(env);
    // Passing the function name makes QTest run only that test in the child.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writesUserFiles")});
    QVERIFY(child.waitForFinished(60000));
    // On failure, the child's output is shown.
    QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
    QDirIterator it(user.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext())
        found << it.next();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestIsolation)
#include "tst_isolation.moc"
