// One ITX file of the data set, read the way the game reads its data at start-up: the game is
// launched once (so every resource class is registered by the code that registers it in a real
// run), the input becomes the file that the catalogue lists, and the resource manager preloads it
// into the game's own resource classes and releases it again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "resources/rsc_manager.h"
#include "shell/app_delegate.h"
#include "shell/game.h"
#include "support/fuzz_engine.h"

namespace {

using fuzz_support::Engine;

// The package path of the only file of the catalogue.
std::string g_FilePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine().WritePackageFile(CRscManager::kCatalogPath, R"({"files": [{"file": "fuzz", "type": "itx"}]})");
  static CAppDelegate delegate(CGame::kFirstState);
  if (!delegate.OnLaunch()) fuzz_support::Fail("the game did not launch");
  const CFileCatalog::CCatalogEntry* root =
      g_RscManager.GetCatalog() ? g_RscManager.GetCatalog()->GetRoot() : nullptr;
  if (!root || root->GetFiles().size() != 1)
    fuzz_support::Fail("the game did not read the catalogue of the fuzz file");
  g_FilePath = Engine().Files().PackageDir() + g_RscManager.GetRscPath(*root->GetFiles().front());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz_support::PutFile(g_FilePath, bytes);
  Engine().UI().ClearLog();
  g_RscManager.Preload(nullptr, true);
  g_RscManager.Unload(nullptr, true);
  return 0;
}
