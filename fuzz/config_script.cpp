// Parses arbitrary bytes as a configuration script, checking and applying, for the builds and
// markets the game knows; every run must end and stay in bounds, and every text stay terminated.
#include "shell/config/config_script.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "shell/config/game_config.h"
#include "shell/version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);  // c_str() adds the NUL
  SVersion version;
  version.major = 2, version.minor = 0, version.patch = size % 4;
  SGameConfig config;
  SetConfigText(config.m_Market, size % 2 ? "googleplay" : "ws");
  CConfigScript::ParseScript(text.c_str(), false, config, version);
  CConfigScript::ParseScript(text.c_str(), true, config, version);
  if (strnlen(config.m_StoreUrl, sizeof config.m_StoreUrl) == sizeof config.m_StoreUrl ||
      strnlen(config.m_GaTracker, sizeof config.m_GaTracker) == sizeof config.m_GaTracker)
    __builtin_trap();
  if (CConfigScript::Get()->LoadFromString(text.c_str(), config, version))
    CConfigScript::Get()->Apply(config, version);
  CConfigScript::Destroy();
  return 0;
}
