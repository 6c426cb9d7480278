#pragma once

// A folder of the run's own for the files the fuzz targets write, and the
// writing of an input there.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdlib>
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

// The fuzzer's input as the file at `path`; a target that cannot write it stops.
inline void writeFuzzInput(const QString& path, const void* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(static_cast<const char*>(data), qint64(size));
}
