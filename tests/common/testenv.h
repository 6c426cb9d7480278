#pragma once

#include <QString>
#include <QStringList>

namespace TestEnv {

// Folder holding the built programs and the data installed beside them.
QString binDir();
QString sourceDir();

// Runs a helper program (ffmpeg, ffprobe) and returns its standard output;
// fails the running test with the program's error text when it does not succeed.
bool runTool(const QString& program, const QStringList& args, QByteArray* out = nullptr, int timeoutMs = 120000);

} // namespace TestEnv
