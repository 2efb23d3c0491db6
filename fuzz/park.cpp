// The player's park as the game finds it in its save at start-up. The input is the body of a save:
// its chunks back to back, as the game writes the profile, the park ("ISOMAP"), its simulator
// ("SIM") and the options. The game's own CSave makes a save file of it (mending a cut chunk as
// the loader does), and the game is launched straight into the park on that folder, with the data
// set the build compiled, as a player's run starts in it. Some frames run the park, then the game
// goes to the background, which saves the park, and is launched again: the second launch must show
// the park the first one saved, every object on the tiles it stood on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "base/save.h"
#include "map/grid.h"
#include "map/zoo_map.h"
#include "objects/gp_object.h"
#include "shell/app_delegate.h"
#include "shell/game.h"
#include "support/fuzz_engine.h"

namespace {

using fuzz_support::Engine;

constexpr int kFrames = 20;
constexpr uint32_t kSeed = 1;
constexpr int64_t kWallSeconds = 1'767'225'600;  // 2026-01-01 00:00:00 UTC

// The package of every run is the data set the build compiled, so that the park's objects find
// their resources as in the game.
void UseTheBuiltDataSet() {
  static const bool linked = [] {
    namespace fs = std::filesystem;
    const fs::path package = fs::path(Engine().Files().PackageDir()).parent_path();
    std::error_code ec;
    fs::remove_all(package, ec);
    fs::create_directory_symlink(MENAGERIE_FUZZ_DATA_DIR, package, ec);
    if (ec || !fs::exists(package / "catalog.dat"))
      fuzz_support::Fail("cannot use the data set %s: build it with `make fuzz` first",
                         MENAGERIE_FUZZ_DATA_DIR);
    return true;
  }();
  (void)linked;
}

// Every run starts as a new process of the game would: the same clock and random numbers, the frame
// loop running, and nothing recorded by the previous run.
void StartLikeANewProcess() {
  testing_support::FakePlatform& engine = Engine();
  engine.SetWall(kWallSeconds);
  engine.Random().Seed(kSeed);
  engine.App().StartFrameLoop();
  engine.Renderer().Clear();
  engine.Audio().ClearCalls();
  engine.Textures() = testing_support::FakeTextureCache();
  engine.UI().ClearLog();
}

void WriteSave(const uint8_t* data, size_t size) {
  const std::string folder = Engine().Files().WritableDir();
  fuzz_support::EmptyDirectory(folder);
  std::vector<uint8_t> image(data, data + size);
  image.resize(size + Quorvane::CSave::kTrailerSize, 0);
  Quorvane::CSave save(false, CGame::kSaveVersion);
  // Written whole or not at all: a body holding no chunk leaves the folder empty, and the game starts
  // a new park.
  save.LoadFromMemory(image.data(), image.size());
  save.SaveToDisk(nullptr, false, false);
}

// What the save keeps of the park's objects that stand on tiles: type, id and the tiles.
using TPark = std::vector<std::tuple<uint32_t, uint64_t, std::vector<std::pair<int, int>>>>;

TPark ParkOf(const CGame& game) {
  TPark park;
  for (const CGpObject* object : game.GetZooMap()->GetObjects()) {
    if (object->GetTileCount() == 0) continue;
    std::vector<std::pair<int, int>> tiles;
    for (const CGridElement* tile : object->GetTiles()) tiles.emplace_back(tile->m_X, tile->m_Y);
    park.emplace_back(object->GetType(), object->GetInstanceId(), std::move(tiles));
  }
  return park;
}

void EnterThePark(CAppDelegate& delegate, const char* launch) {
  if (!delegate.OnLaunch()) fuzz_support::Fail("the game did not launch %s", launch);
  if (g_GamePtr->GetZooMap()->GetMode() == CZooMap::MODE_NO_PARK)
    fuzz_support::Fail("the game launched in the park %s holds no park: neither the saved one nor a new one",
                       launch);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseTheBuiltDataSet();
  StartLikeANewProcess();
  WriteSave(data, size);

  CAppDelegate delegate(CGame::kParkState);
  EnterThePark(delegate, "first");
  Engine().Step(kFrames);
  delegate.OnEnterBackground();
  const TPark saved = ParkOf(*g_GamePtr);
  delegate.OnDestroy();

  StartLikeANewProcess();
  EnterThePark(delegate, "again");
  const TPark loaded = ParkOf(*g_GamePtr);
  delegate.OnDestroy();
  if (loaded != saved)
    fuzz_support::Fail(
        "the park saved on going to the background (%zu objects on tiles) came back with %zu objects on "
        "tiles, or others, at the next launch: the park's save or its reader changed it",
        saved.size(), loaded.size());
  return 0;
}
