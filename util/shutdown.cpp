/*
 * Powers the machine off through the logind manager on the system D-Bus. shutdownComputer runs
 * whatever function setPowerOffCall last stored in a single static. By default that function is
 * the logind path, which gives up on an unreachable manager, a refusal or an error reply.
 */
#include "util/shutdown.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QtDebug>

namespace {

bool powerOffThroughLogind()
{
    QDBusInterface manager(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                           QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
    if (!manager.isValid()) {
        qDebug("shutdown unavailable = [%s]", qPrintable(manager.lastError().message()));
        return false;
    }
    // An invalid reply, where the check itself failed, does not stop the attempt; only a valid
    // answer other than yes or challenge does.
    const QDBusReply<QString> allowed = manager.call(QStringLiteral("CanPowerOff"));
    if (allowed.isValid() && allowed.value() != QLatin1String("yes")
        && allowed.value() != QLatin1String("challenge")) {
        qDebug("shutdown refused = [%s]", qPrintable(allowed.value()));
        return false;
    }
    // Not interactive: nobody is at the machine to answer a password prompt
    // when a long conversion finishes.
    const QDBusMessage reply = manager.call(QStringLiteral("PowerOff"), false);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qDebug("shutdown failed = [%s]", qPrintable(reply.errorMessage()));
        return false;
    }
    return true;
}

// A function-local static, so the default is in place before the first call, whichever translation
// unit makes it.
PowerOffCall& powerOffCall()
{
    static PowerOffCall call = powerOffThroughLogind;
    return call;
}

} // namespace

void setPowerOffCall(PowerOffCall call)
{
    powerOffCall() = call ? std::move(call) : PowerOffCall(powerOffThroughLogind);
}

bool shutdownComputer()
{
    return powerOffCall()();
}
