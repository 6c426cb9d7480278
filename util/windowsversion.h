#pragma once

#include <QString>

// Classification of the host system kept for callers written against the
// version codes; on this platform it always answers code 0 with
// "unknown Windows version".
bool windowsVersion(QString& name, int& code);
