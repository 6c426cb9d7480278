#pragma once

#include <QString>

// Hand-held console video (.dpg): a small header, then the MP2 audio stream,
// then the MPEG-1 video stream, each stored whole. FFmpeg has no muxer for it,
// so the streams are encoded into an intermediate file first and copied here.
bool writeDpgFile(const QString& intermediatePath, const QString& targetPath, QString* error);
