#include "platform/sdl/sdl_engine.h"

#include "platform/sdl/sdl_app.h"

namespace platform {

int RunSdl(const RunOptions& options, IAppDelegate& delegate) {
  SdlApp app(options);
  if (!app.Start()) return 1;
  SetPlatform(app.Services());
  const int code = app.Run(delegate);
  // Nothing may reach the services once they are gone.
  SetPlatform({});
  return code;
}

}  // namespace platform
