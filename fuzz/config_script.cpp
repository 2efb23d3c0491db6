// A configuration script as the game server sends it: kept only when it parses, written to
// "config.dat" through the file's cipher, read back through it as the next start-up does, and
// applied, for the builds and markets the game knows. What is read back must be what was kept.
#include "shell/config/config_script.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "shell/config/game_config.h"
#include "shell/version.h"
#include "support/config_checks.h"
#include "support/fuzz_engine.h"

using fuzz_support::Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);  // c_str() adds the NUL
  fuzz_support::PutFile(Engine().Files().WritableDir() + "config.dat", std::nullopt);
  Engine().UI().ClearLog();
  SVersion version;
  version.major = 2, version.minor = 0, version.patch = size % 4;
  SGameConfig config;
  SetConfigText(config.m_Market, size % 2 ? "googleplay" : "ws");

  if (CConfigScript::Get()->LoadFromString(text.c_str(), config, version)) {
    if (!CConfigScript::Get()->Serialize()) fuzz_support::Fail("a kept script could not be written");
    CConfigScript::Destroy();
    CConfigScript::Get()->Deserialize();
    if (std::strcmp(CConfigScript::Get()->GetScript().GetData(), text.c_str()) != 0)
      fuzz_support::Fail("config.dat read back another script than the one written");
  }
  CConfigScript::Get()->Apply(config, version);
  CConfigScript::Destroy();
  fuzz_support::CheckStoreLink(config);
  return 0;
}
