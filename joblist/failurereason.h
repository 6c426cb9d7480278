#pragma once

#include <QString>
#include <QStringList>

struct ConvertState;
struct TrackOutcome;

// Turns the engine's reason for a failed run ("cannot open [x]: Permission
// denied") into a sentence a user can act on. Unknown reasons are passed on.
QString conversionFailureReason(const QString& engineError);
// The engine's reason says the output's disk (or the user's quota) is full.
bool isDiskFullError(const QString& engineError);

// The finished message's note on an output whose frame rate a format or
// device limit brought down from `askedFps` to `writtenFps`.
QString loweredFrameRateNote(double askedFps, double writtenFps);

// What a conversion could not keep of the source's tracks, and why; empty when all was kept.
QStringList tracksLeftNotes(const TrackOutcome& left);

// One sentence for each way a written output differs from what was asked
// (shorter, begun early, tracks left out); empty when it is as asked.
QStringList conversionWarnings(const ConvertState& state);
