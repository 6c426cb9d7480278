#pragma once

#include <QString>

// The file a snapshot of `openedFile` goes to: "<folder>/<base>_<n>.<format>"
// with the first n from 0 whose file does not exist yet.
QString nextSnapshotPath(const QString& openedFile, const QString& folder, const QString& format);
