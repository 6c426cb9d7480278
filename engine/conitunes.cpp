/*
 * Logs the path and returns -1, as no media library exists.
 */
#include "engine/conitunes.h"

#include <QtGlobal>

int CConItunes::AddToItunes(const char* path)
{
    qDebug("no media library to add to = [%s]", path ? path : "");
    return -1;
}
