#pragma once

#include <QString>

// Turns the engine's reason for a failed run ("cannot open [x]: Permission
// denied") into a sentence a user can act on. Unknown reasons are passed on.
QString conversionFailureReason(const QString& engineError);
