#pragma once

#include "engine/transcodejob.h"

// Runs the job; with a target file size (RateMode::TargetSize) the video rate
// comes from the section's length less the sound, two passes are made where
// the encoder has them, and the encode is repeated at a corrected rate until
// the file lands within 3 % under the target. It is never placed when over.
// Same results and output rules as runTranscodeJob(). Other rate modes than
// the bit rate stay on the software encoder.
int runSizedTranscodeJob(const TranscodeJob& job, TranscodeMonitor& monitor, QString* error,
                         QString* writtenPath);

// The share of the target the first try aims at, and the lowest accepted.
constexpr double SizeAim = 0.985;
constexpr double SizeFloor = 0.97;
