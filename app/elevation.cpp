/*
 * Reports that no elevation is needed, so the relaunch check always lets the process go on.
 */
#include "app/elevation.h"

bool needsElevation()
{
    return false;
}

bool relaunchElevated()
{
    return !needsElevation();
}
