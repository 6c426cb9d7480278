#pragma once

#include <QString>

// Shows `folder` in the desktop's file manager; when none answers, says so
// in a message and returns false.
bool openFolder(const QString& folder);
