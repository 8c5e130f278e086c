#pragma once

#include <functional>

// Turns the ways a session ends a program (SIGTERM, SIGHUP, SIGINT, the
// desktop session closing) into one call on the GUI thread, so that the
// program ends through its normal path.
namespace ShutdownSignals
{

void install(std::function<void()> onShutdown);

// From now on these signals end the program at once, the way they would
// without install(): for when the program is ending and waits on the user.
void endOnNextSignal();

} // namespace ShutdownSignals
