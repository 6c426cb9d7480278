/*
 * Sets a fixed name and code 0 and reports success on every call.
 */
#include "util/windowsversion.h"

bool windowsVersion(QString& name, int& code)
{
    name = QStringLiteral("unknown Windows version");
    code = 0;
    return true;
}
