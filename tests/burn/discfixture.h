#pragma once

#include <QString>
#include <QStringList>

// Sources for disc tests and what an ISO image holds.
namespace DiscFixture {

// A short clip converted with the program's disc profile, as the conversion
// panel leaves it for burning; empty on failure.
QString makeDiscSource(const QString& dir, const QString& name, double seconds = 2.0);

// Paths of all files and folders in the image ("/VIDEO_TS/VTS_01_1.VOB").
QStringList isoListing(const QString& iso);
QString isoVolumeId(const QString& iso);
// Copies one file out of the image; true on success.
bool extractFromIso(const QString& iso, const QString& inside, const QString& target);

} // namespace DiscFixture
