#pragma once

#include <QString>

// The folder for the files the program writes for itself (the user profile
// file, the disc authoring files). Spelled out rather than taken from the
// application's names, so the command-line converter shares it with the program.
QString appDataFolder();
