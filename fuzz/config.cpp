// The configuration the game reads at start-up: the input holds "customize.dat" of the package
// and, after kFileSeparator, "config.dat" of the save folder as it lies on disk (enciphered); a
// missing part is a missing file. Both are read by the start-up's own steps, in its order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/config/config_script.h"
#include "shell/config/game_config.h"
#include "shell/version.h"
#include "support/config_checks.h"
#include "support/fuzz_engine.h"

using fuzz_support::Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = fuzz_support::SplitFiles(data, size);
  fuzz_support::PutFile(Engine().Files().PackageDir() + "customize.dat", parts[0]);
  fuzz_support::PutFile(Engine().Files().WritableDir() + "config.dat",
                        parts.size() > 1 ? std::optional(parts[1]) : std::nullopt);
  Engine().UI().ClearLog();

  const SVersion version = ParseVersion(MENAGERIE_VERSION);
  SGameConfig config;
  ReadConfigFile(config);
  InitConfig(config);
  CConfigScript::Get()->Deserialize();
  CConfigScript::Get()->Apply(config, version);
  CConfigScript::Destroy();
  fuzz_support::CheckStoreLink(config);
  return 0;
}
