#pragma once

#include <QString>

class SkinSet;

// Each family draws one group of images into the set, under the paths the
// program loads them from ("images/..." is compiled in as ":/images/...",
// "share/..." is installed beside the program).
namespace Families {

void frames(SkinSet& set);     // nine-slice window skins, dialog and panel backgrounds
void controls(SkinSet& set);   // push buttons, tabs, radios, drop arrows, sliders, progress bars
void mainWindow(SkinSet& set); // title bar, menus, tool bar, welcome panel, conversion panel
void player(SkinSet& set);     // preview player, editor and trim controls
void brand(SkinSet& set);      // logo, window and tray icons, hardware badges, audio thumbnail
// Category and profile pictures named after the icon attributes of the
// catalogue files. Returns false when a file is missing or unreadable.
bool catalogue(SkinSet& set, const QString& formatDat, const QString& profileDat);

} // namespace Families
