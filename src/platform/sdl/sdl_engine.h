#pragma once
// The entry main calls to run the game on the SDL engine.
#include "platform/application.h"
#include "platform/common/run_options.h"

namespace platform {

// The whole life of the engine: starts it, installs its services with SetPlatform, runs the
// delegate until the window closes, the script quits or --frames is reached, then shuts down.
// Answers the process exit code (1 when the engine cannot start or the delegate does not launch).
// In the browser build, platform/web/web_engine.cpp gives it: the page runs the frames, and it
// returns only when the game could not start.
int RunSdl(const RunOptions& options, IAppDelegate& delegate);

}  // namespace platform
