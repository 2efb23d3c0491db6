#pragma once
// What the online end-to-end runs share: a headless, fixed-step run of the real game on the SDL
// backend in a home of its own, and the save file it leaves there.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/platform.h"
#include "platform/sdl/sdl_app.h"

namespace e2e {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The save file of a home, wherever the file layer put it.
inline std::filesystem::path FindSave(const std::filesystem::path& home) {
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(home, ec);
       it != std::filesystem::recursive_directory_iterator(); ++it)
    if (it->path().filename() == "savegame.dat") return it->path();
  return {};
}

// Straight into the park of that home, 1280 x 720, seed 1, for that many frames.
inline platform::RunOptions Options(const char* data, const std::filesystem::path& home, int frames) {
  platform::RunOptions options;
  options.dataDir = data;
  options.homeDir = home.string();
  options.headless = true;
  options.fixedStep = true;
  options.seed = 1;
  options.width = 1280, options.height = 720;
  options.park = true;
  options.frames = frames;
  return options;
}

inline int Run(const platform::RunOptions& options, platform::IAppDelegate& delegate) {
  platform::SdlApp app(options);
  if (!app.Start()) return -1;
  platform::SetPlatform(app.Services());
  const int code = app.Run(delegate);
  platform::SetPlatform({});
  return code;
}

}  // namespace e2e
