/*
 * Starts the real application binary as child processes to check the single-instance rule. While
 * one copy listens on its local socket, a second start exits at once with code -1. A socket file
 * left with no listener does not stop a start. A connection to a running instance's server raises
 * that instance's main window. The helpers poll for the listener and stop children with terminate
 * first, then kill.
 */
#include "app/envchecker.h"
#include "config/videouserconfig.h"
#include "tests/common/testenv.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// serverName derives the socket name from this key, so the tests reach the socket the binary is
// expected to use.
const QString kKey = QStringLiteral("VantorelVideoConverter");

QString program()
{
    return TestEnv::binDir() + QStringLiteral("/quillbeam");
}

bool waitForListener(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Each round opens a new socket and waits up to 100 ms to connect, then waits 100 ms more
    // while processing events, so one round takes up to about 200 ms.
    while (timer.elapsed() < timeoutMs) {
        QLocalSocket probe;
        probe.connectToServer(EnvChecker::serverName(kKey));
        if (probe.waitForConnected(100))
            return true;
        QTest::qWait(100);
    }
    return false;
}

// A socket file with nobody listening, as a crashed instance leaves behind.
void leaveStaleSocket(const QString& path)
{
    // Binding without listen creates the socket file. Closing the descriptor leaves that file
    // behind with no server, so connections to it are refused. qstrncpy cuts the path to fit
    // sun_path and terminates it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
    ::close(fd);
    QVERIFY(QFile::exists(path));
}

void stop(QProcess& process)
{
    // A child still running five seconds after terminate is killed and then waited for without
    // limit.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartEndsWithMinusOne()
    {
        QProcess first;
        first.start(program(), {});
        QVERIFY(first.waitForStarted());
        QVERIFY2(waitForListener(20000), "first instance never listened");

        QProcess second;
        QElapsedTimer timer;
        timer.start();
        second.start(program(), {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        // POSIX keeps only the low eight bits of an exit status.
        QCOMPARE(second.exitCode(), 255); // -1 as seen by the parent
        QCOMPARE(first.state(), QProcess::Running);
        qDebug("second start took = [%lld ms]", timer.elapsed());
        stop(first);
    }

    void staleSocketDoesNotBlockStart()
    {
        // Removes any earlier file first, so bind does not fail on an existing path.
        QFile::remove(EnvChecker::serverName(kKey));
        leaveStaleSocket(EnvChecker::serverName(kKey));

        QProcess first;
        first.start(program(), {});
        QVERIFY(first.waitForStarted());
        QVERIFY2(waitForListener(20000), "stale socket blocked the start");
        QCOMPARE(first.state(), QProcess::Running);

        QProcess second;
        second.start(program(), {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 255);
        stop(first);
    }

    void connectionBringsWindowToFront()
    {
        const QString key = QStringLiteral("QuillbeamInstanceTest");
        EnvChecker checker;
        // The first call claims the key and starts a server in this process, so the second call
        // finds that server answering.
        QVERIFY(checker.isFirstInstance(key));
        QVERIFY(checker.isFirstInstance(key) == false); // its own server answers now

        // No main window yet: the request is ignored.
        VideoUserConfig::instance()->setMainWindow(nullptr);
        QLocalSocket early;
        early.connectToServer(EnvChecker::serverName(key));
        QVERIFY(early.waitForConnected(1000));
        // The wait lets the server handle the early connection before any window is registered.
        QTest::qWait(100);

        QWidget window;
        VideoUserConfig::instance()->setMainWindow(&window);
        QVERIFY(!window.isVisible());
        QLocalSocket late;
        late.connectToServer(EnvChecker::serverName(key));
        QVERIFY(late.waitForConnected(1000));
        // QTRY_VERIFY keeps processing events until the window shows or the default timeout
        // passes.
        QTRY_VERIFY(window.isVisible());

        window.showMinimized();
        QLocalSocket again;
        again.connectToServer(EnvChecker::serverName(key));
        QVERIFY(again.waitForConnected(1000));
        // A minimized window is restored on the next connection, not merely left visible.
        QTRY_VERIFY(!window.isMinimized());
        // Clears the registration before the window goes out of scope.
        VideoUserConfig::instance()->setMainWindow(nullptr);
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
