#pragma once

#include "engine/encodeinfo.h"

#include <QString>
#include <functional>

class CFFmpegTranscode;

EncodeInfo makeEncodeInfo(const char* videoEncoder, const char* audioEncoder, int width = 0, int height = 0,
                          int frameRateMilli = 0, int sampleRate = 0, int channels = 0);

// Runs one conversion; `setup` makes the filter calls. Returns the status.
int convertFile(const QString& input, const QString& output, const EncodeInfo& info,
                const std::function<void(CFFmpegTranscode&)>& setup = {}, QString* error = nullptr);

// True when the folder holds no half-written (".part") file.
bool noPartialFiles(const QString& dir);
