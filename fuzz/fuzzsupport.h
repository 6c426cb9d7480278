#pragma once

// A folder of the run's own for the files the fuzz targets write.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <unistd.h>

// A fresh folder under the temporary folder, made once per run.
inline QString fuzzWorkFolder()
{
    static const QString folder = [] {
        QByteArray pattern = QDir::tempPath().toUtf8() + "/quillbeam-fuzz.XXXXXX";
        return QString::fromUtf8(::mkdtemp(pattern.data()));
    }();
    return folder;
}
