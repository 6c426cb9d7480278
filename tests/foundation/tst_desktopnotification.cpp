/*
 * Starts its own dbus-daemon and makes it this process's session bus. It then checks that
 * notifyDesktop returns false while no one owns the notification service name, and true once
 * FakeNotifications is registered under it. The fake records each Notify call as one string, so
 * the test can compare the exact icon, summary, body and desktop-entry hint sent. initTestCase
 * must set the bus address before anything opens the session bus, and cleanupTestCase stops the
 * daemon.
 */
#include "util/desktopnotification.h"

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtTest>

// Stands in for the desktop's notification service.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One entry per Notify call: icon, summary, body and the desktop-entry hint joined by '|'; a
    // missing hint leaves the last field empty.
    QStringList received;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(appName);
        Q_UNUSED(replacesId);
        Q_UNUSED(actions);
        Q_UNUSED(timeout);
        received << icon + QLatin1Char('|') + summary + QLatin1Char('|') + body + QLatin1Char('|')
                + hints.value(QStringLiteral("desktop-entry")).toString();
        // Every call answers with id 1.
        return 1;
    }
};

// The real notification call on a private session bus: nothing when no
// service runs, one Notify call when one does.
class TestDesktopNotification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void notifiesOnlyWhenAServiceRuns();

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QString m_address;
};

void TestDesktopNotification::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A bus of its own that starts no services: the machine's never answer.
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The socket name mixes the process id and this object's address, so parallel runs get
    // separate buses. The policy lets any client send to and own any name, which the fake needs to
    // register.
    file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:abstract=%1</listen><auth>EXTERNAL</auth>"
                              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                              "</busconfig>")
                   // The test folder's path is too long for a socket name.
                   .arg(QStringLiteral("quillbeam-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(quintptr(this)))
                   .toUtf8());
    file.close();
    // --print-address=1 writes the bus address to standard output, and --nofork keeps the daemon
    // as this child so terminate stops it.
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1"), QStringLiteral("--nofork")});
    if (!m_bus.waitForStarted(5000))
        QSKIP("dbus-daemon is not installed");
    // Waits up to 10 s for the address line and shows the daemon's errors on failure.
    QTRY_VERIFY2_WITH_TIMEOUT(m_bus.canReadLine(), m_bus.readAllStandardError().constData(), 10000);
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    // Before anything in this process opens the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}

void TestDesktopNotification::cleanupTestCase()
{
    m_bus.terminate();
    m_bus.waitForFinished(5000);
}

void TestDesktopNotification::notifiesOnlyWhenAServiceRuns()
{
    // No one owns the service name yet, so the call must report failure.
    QVERIFY(!notifyDesktop(QStringLiteral("Conversion finished"), QStringLiteral("3 converted.")));

    // A second, named connection plays the service side, separate from the one notifyDesktop uses.
    QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("service"));
    QVERIFY(service.isConnected());
    FakeNotifications fake;
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));

    QVERIFY(notifyDesktop(QStringLiteral("Conversion finished"), QStringLiteral("2 converted, 1 failed.")));
    // Both the icon and the desktop-entry hint must be the application id.
    QTRY_COMPARE(fake.received, QStringList{QStringLiteral("com.vantorelsoftware.Quillbeam|Conversion finished|"
                                                           "2 converted, 1 failed.|com.vantorelsoftware.Quillbeam")});
    // Drops the service connection before cleanupTestCase stops the daemon.
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
}

QTEST_GUILESS_MAIN(TestDesktopNotification)
#include "tst_desktopnotification.moc"
