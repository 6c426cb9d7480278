/*
 * Appends a fixed vendor and program subfolder to the platform's generic data location.
 */
#include "util/appdatafolder.h"

#include <QStandardPaths>

QString appDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base + QStringLiteral("/Vantorel Software/Quillbeam");
}
