#pragma once

#include <QString>
#include <QStringList>
#include <atomic>

// Joins the intermediate parts of a merge (MPEG-1 video and MP2 sound in
// MPEG program streams, all at one picture size) into one program stream at
// `output`, without decoding the pictures. Every part starts where the one
// before it ended, so timestamps run on across the boundaries instead of
// jumping back as they do when the files are simply put one after the other.
// A part without sound, or whose sound ends before its picture, is padded with
// silence, so the joined file keeps one audio track in step with the picture.
// Returns false with the reason when a part cannot be read or the output not
// written (and then leaves no output), or when `stop` becomes true.
bool joinParts(const QStringList& parts, const QString& output, const std::atomic<bool>& stop, QString* error);
