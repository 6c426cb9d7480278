/*
 * Wraps the QB_VERSION macro, set at build time, in a QString.
 */
#include "util/programversion.h"

QString programVersion()
{
    return QStringLiteral(QB_VERSION);
}
