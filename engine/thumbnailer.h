#pragma once

#include <QByteArray>
#include <QString>

struct MediaInput;

// A JPEG of the frame shown at `ms` (from the file's start): seeks to the key
// frame before it and decodes forward. At most `maxWidth` pixels wide, upright,
// with the displayed aspect. Empty with `error` set on failure.
QByteArray grabThumbnailJpeg(MediaInput& input, qint64 ms, int maxWidth, QString* error);
