#pragma once

#include <QImage>
#include <QList>

class SkinSet;

// One picture showing every generated image on a checkerboard (so transparent
// parts show) with its file name, for checking the look at a glance.
class ContactSheet
{
public:
    static QImage render(const SkinSet& set);
    // The sheet cut into pages no taller than maxHeight, at row boundaries.
    static QList<QImage> pages(const SkinSet& set, int maxHeight);
    // The window skins stretched by their slices to the sizes the windows
    // have, with the title bar and transport buttons placed, as the program
    // would paint them.
    static QImage windowPreview(const SkinSet& set);
};
