/*
 * Sends desktop notifications as a Notify call to the freedesktop notification service on the
 * session bus. notifyDesktop calls whatever function notifyCall currently holds; that starts as
 * the bus sender and is replaced through setNotifyCall.
 */
#include "util/desktopnotification.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QVariantMap>
#include <QtDebug>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
// The desktop entry's name, which is also the program's icon name.
const QString kDesktopEntry = QStringLiteral("com.vantorelsoftware.Quillbeam");

bool notifyThroughService(const QString& summary, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    // A service the bus starts on demand counts as running.
    if (!daemon || (!daemon->isServiceRegistered(kService) && !daemon->activatableServiceNames().value().contains(kService))) {
        qDebug("notification service = [%s]", "not running");
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"), kService,
                                                       QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kDesktopEntry}};
    // The arguments follow the Notify signature: application name, 0 so no earlier notification is
    // replaced, icon name, summary, body, no actions, the hints, and -1 to leave the timeout to
    // the server.
    call << QCoreApplication::applicationName() << 0u << kDesktopEntry << summary << body << QStringList() << hints
         << qint32(-1);
    // Not waited for: a slow notification service never holds up the window.
    if (!bus.send(call)) {
        qDebug("notification failed = [%s]", qPrintable(bus.lastError().message()));
        return false;
    }
    // True only means the call was queued, not that a notification appeared.
    return true;
}

NotifyCall& notifyCall()
{
    // A function-local static, so the default is in place on first use whatever the order of
    // static initialisation.
    static NotifyCall call = notifyThroughService;
    return call;
}

} // namespace

void setNotifyCall(NotifyCall call)
{
    notifyCall() = call ? std::move(call) : NotifyCall(notifyThroughService);
}

bool notifyDesktop(const QString& summary, const QString& body)
{
    return notifyCall()(summary, body);
}
