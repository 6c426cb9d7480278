#pragma once

// Routes FFmpeg's own messages into the Qt debug log, quiet by default (errors
// only). QB_FFMPEG_LOGLEVEL (an FFmpeg level number, e.g. 40) raises it for
// diagnosis. Safe to call any number of times from any thread.
void installEngineLog();
