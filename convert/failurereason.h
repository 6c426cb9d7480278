#pragma once

#include <QString>

// Turns the engine's reason for a failed run ("cannot open [x]: Permission
// denied") into a sentence a user can act on. Unknown reasons are passed on.
QString conversionFailureReason(const QString& engineError);

// The finished message's note on an output whose frame rate a format or
// device limit brought down from `askedFps` to `writtenFps`.
QString loweredFrameRateNote(double askedFps, double writtenFps);
