// A save as the game server sends it (Base64 text), restored by the running game: checked, written
// over the local save and read into the profile. The game is launched once, on an empty save
// folder, and restores every input in turn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/app_delegate.h"
#include "shell/game.h"
#include "support/fuzz_engine.h"

using fuzz_support::Engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine();
  static CAppDelegate delegate(CGame::kFirstState);
  if (!delegate.OnLaunch()) fuzz_support::Fail("the game did not launch");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  Engine().UI().ClearLog();
  g_GamePtr->LoadGameSaveFromB64(text.c_str());
  return 0;
}
