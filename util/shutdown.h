#pragma once

#include <functional>

// Asks the login manager to power the machine off. Returns false when the
// request could not be made or was refused.
bool shutdownComputer();

// The call that really powers off; tests replace it so that no test can ever
// shut a machine down. Passing an empty function restores the real one.
using PowerOffCall = std::function<bool()>;
void setPowerOffCall(PowerOffCall call);
