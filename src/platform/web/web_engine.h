#pragma once
// The browser's engine: the SDL backend compiled for a page, whose frame loop the browser drives.
#include "platform/application.h"
#include "platform/common/run_options.h"

namespace platform {

// Starts the game and hands the frame loop to the browser; returns only when the start fails.
int RunWeb(const RunOptions& options, IAppDelegate& delegate);

}  // namespace platform
