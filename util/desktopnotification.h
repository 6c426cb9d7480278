#pragma once

#include <QString>

#include <functional>

// Shows a notification on the desktop through its notification service.
// Returns false, showing nothing, when no such service runs.
bool notifyDesktop(const QString& summary, const QString& body);

// The call that really notifies; tests replace it. Passing an empty function
// restores the real one.
using NotifyCall = std::function<bool(const QString& summary, const QString& body)>;
void setNotifyCall(NotifyCall call);
