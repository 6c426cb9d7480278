#pragma once

#include <QString>

// The release this build was made from ("0.1.0"), as the build system knows
// it: the About box, both programs' --version and the package all show it.
QString programVersion();
