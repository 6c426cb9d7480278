#pragma once

// Adding files to a media library: there is no such library on this platform,
// so the call reports failure without side effects.
class CConItunes
{
public:
    int AddToItunes(const char* path);
};
