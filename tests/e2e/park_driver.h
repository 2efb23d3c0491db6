#pragma once
// Driving the real game headless from an end-to-end test: a plan of actions and scripted touches
// at chosen frames, run by the game's own delegate in front of its scene, with checks that stop
// the run at the first failure naming its step, and screenshots checked at the end.
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/system.h"
#include "driver_timeline.h"
#include "hud/main_ui.h"
#include "map/grid.h"
#include "map/zoo_map.h"
#include "objects/gp_object.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_app.h"
#include "quests/quest_manager.h"
#include "shell/app_delegate.h"
#include "shell/game.h"
#include "shell/player.h"

namespace park_driver {

namespace fs = std::filesystem;
using Vec2f = CIsoMap::Vec2f;
using Kind = platform::ScriptEvent::Kind;

inline constexpr int kWidth = 1280, kHeight = 720;
// Every tap lands here; the camera brings the tile under it first.
inline constexpr float kTapX = kWidth / 2.f, kTapY = kHeight / 2.f;

inline std::string g_Step = "start";
inline bool g_Failed = false;

// Reports the first failure and ends the run after this frame.
inline bool Check(bool ok, const std::string& what) {
  if (ok || g_Failed) return ok && !g_Failed;
  g_Failed = true;
  std::fprintf(stderr, "FAIL [%s]: %s\n", g_Step.c_str(), what.c_str());
  if (platform::P().app) platform::P().app->End();
  return false;
}

inline CZooMap& Map() {
  return *g_GamePtr->GetZooMap();
}
inline CGridElement* Tile(int x, int y) {
  return Map().GetGrid().GetElementAt(x, y);
}
inline std::string At(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

inline const char* TypeName(uint32_t type) {
  switch (type) {
    case CGrid::TILE_FREE:
      return "free";
    case CGrid::TILE_FENCE:
      return "fence";
    case CGrid::TILE_ENCLOSURE:
      return "enclosure";
    case CGrid::TILE_ROAD:
      return "road";
    case CGrid::TILE_DECORATION:
      return "decoration";
    case CGrid::TILE_BUILDING:
      return "building";
    case CGrid::TILE_EMPTY:
      return "empty";
    default:
      return "unknown";
  }
}

inline bool ExpectType(int x, int y, CGrid::Type type) {
  const CGridElement* tile = Tile(x, y);
  if (!Check(tile != nullptr, "no tile at " + At(x, y))) return false;
  return Check(tile->m_Type == type,
               "tile " + At(x, y) + " is " + TypeName(tile->m_Type) + ", expected " + TypeName(type));
}

inline int Count(CGpObject::GpType type) {
  int count = 0;
  for (const CGpObject* object : Map().GetObjects()) count += object->GetType() == type;
  return count;
}

inline bool ExpectCount(CGpObject::GpType type, int expected, const char* what) {
  const int count = Count(type);
  return Check(count == expected,
               std::to_string(count) + " " + what + " in the park, expected " + std::to_string(expected));
}

// Moves the camera so that the middle of the tile's diamond lies under the tap point.
inline bool Aim(int x, int y) {
  CGridElement* tile = Tile(x, y);
  if (!Check(tile != nullptr, "no tile at " + At(x, y) + " to aim at")) return false;
  CZooMap& map = Map();
  map.SetCameraPosition(*tile);
  map.ComputeZoomOffset();
  const Vec2f corner = map.ToScreen(map.MapToScreen(*tile));
  const Vec2f size = map.GetTileSize();
  const float zoom = map.GetZoom();
  const Vec2f middle{corner.x + size.x * zoom / 2, corner.y + size.y * zoom * 0.6f};
  const Vec2f camera = map.GetCameraPosition();
  map.SetCameraPosition(Vec2f{camera.x + (kTapX - middle.x) / zoom, camera.y + (kTapY - middle.y) / zoom});
  return Check(map.ScreenToMap({kTapX, kTapY}) == tile, "the tap point is not over " + At(x, y));
}

// Every tile of the rectangle is of that type.
inline bool ExpectRect(int x0, int y0, int x1, int y1, CGrid::Type type) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!ExpectType(x, y, type)) return false;
  return true;
}

// These runs build the park through the map, not by following the tutorial: its quests go, and
// the advisor's dialog already up closes, so that nothing covers the taps.
inline void SilenceAdvisors() {
  if (CQuestManager* quests = g_GamePtr->GetQuests()) quests->DropQuests();
  if (CMainUI* hud = g_GamePtr->GetHud()) hud->CloseActorDialog();
}

inline int32_t Cash() {
  return g_GamePtr->GetPlayer()->GetCash();
}

// The run as a timeline: actions of the park at frames, and the script of touches and screenshots
// the engine plays at frames. Script frames count from 1, as the engine's.
class CPlan : public e2e::CTimeline {
 public:
  using CTimeline::CTimeline;

  void Step(const std::string& name) {
    Do([name] { g_Step = name; });
  }
  void Touch(Kind kind, float x, float y) {
    platform::ScriptEvent e;
    e.frame = m_Now, e.kind = kind, e.x = x, e.y = y;
    m_Script.push_back(e);
    m_Now += 2;
  }
  void TapTile(int x, int y) {
    Do([x, y] { Aim(x, y); });
    Touch(Kind::Down, kTapX, kTapY);
    Touch(Kind::Up, kTapX, kTapY);
    m_Now += 2;
  }
  // A screenshot with the tile in the middle of it.
  void Shot(const std::string& name, int x, int y) {
    Shot(name, [x, y] { return std::pair{x, y}; });
  }
  // The tile known only once the steps before have run.
  void Shot(const std::string& name, std::function<std::pair<int, int>()> tile) {
    Do([tile] {
      const auto [x, y] = tile();
      Aim(x, y);
    });
    Screenshot(name);
  }
};

// The game's scene with the plan's actions run before each of its frames.
class CDriverScene : public platform::IScene {
 public:
  explicit CDriverScene(CPlan& plan) : m_Plan(plan) {}
  void OnUpdate(float elapsed) override {
    ++m_Frame;
    for (auto& action : m_Plan.Due(m_Frame))
      if (!g_Failed) action();
    if (g_GamePtr) g_GamePtr->OnUpdate(elapsed);
  }
  void OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t flags) override {
    if (g_GamePtr) g_GamePtr->OnRender(renderer, parent, flags);
  }
  void OnCleanup() override {
    if (g_GamePtr) g_GamePtr->OnCleanup();
  }

 private:
  CPlan& m_Plan;
  int64_t m_Frame = 0;  // as the engine counts: the first frame is 1
};

// The game's delegate, with the driver scene standing in front of the game.
class CDriverDelegate : public platform::IAppDelegate {
 public:
  explicit CDriverDelegate(CPlan& plan) : m_Game(CGame::kParkState), m_Scene(plan) {}
  bool OnLaunch() override {
    if (!m_Game.OnLaunch()) return false;
    platform::P().app->RunScene(m_Scene);
    return true;
  }
  void OnEnterBackground() override { m_Game.OnEnterBackground(); }
  void OnEnterForeground() override { m_Game.OnEnterForeground(); }
  void OnDestroy() override { m_Game.OnDestroy(); }

 private:
  CAppDelegate m_Game;
  CDriverScene m_Scene;
};

// The steps, each checked where it ends.
// Every screenshot is there, of the window's size, and not of one colour.
inline bool CheckShots(const std::vector<std::string>& files) {
  g_Step = "screenshots";
  for (const std::string& file : files) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!Check(loaded != nullptr, file + " is missing: " + IMG_GetError())) return false;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!Check(image != nullptr, file + " does not convert")) return false;
    const bool sized = image->w == kWidth && image->h == kHeight;
    std::set<uint32_t> colours;
    for (int y = 0; y < image->h && colours.size() < 16; y += 7)
      for (int x = 0; x < image->w; x += 7)
        colours.insert(*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                          y * image->pitch + x * 4));
    SDL_FreeSurface(image);
    if (!Check(sized, file + " is not " + std::to_string(kWidth) + " x " + std::to_string(kHeight)))
      return false;
    if (!Check(colours.size() >= 16, file + " is nearly blank")) return false;
  }
  return true;
}

// Runs the plan in the real game, headless, on a fresh home; checks every screenshot. name
// names the run in its messages ("park building"); exits as main should.
inline int RunPlan(int argc, char** argv, const char* name, void (*build)(CPlan&)) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR [SHOT_DIR]\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  fs::path work;
  if (argc == 3) {
    work = argv[2];
  } else {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/menagerie-park.XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "FAIL: can't make a temporary directory\n");
      return 1;
    }
    work = pattern;
  }
  fs::create_directories(work / "home", ec);
  if (ec) {
    std::fprintf(stderr, "FAIL: can't make %s: %s\n", (work / "home").c_str(), ec.message().c_str());
    return 1;
  }
  // A fresh profile every run: the park starts new.
  fs::remove_all(work / "home", ec);
  fs::create_directories(work / "home", ec);

  CPlan plan(fs::absolute(work, ec));
  build(plan);

  platform::RunOptions options;
  options.dataDir = argv[1];
  options.homeDir = (work / "home").string();
  options.headless = true;
  options.fixedStep = true;
  options.seed = 1;
  options.width = kWidth, options.height = kHeight;
  options.park = true;
  options.script = plan.Script();
  options.frames = plan.Now() + 10;

  int code = 1;
  {
    platform::SdlApp app(options);
    if (!app.Start()) {
      std::fprintf(stderr, "FAIL: the engine did not start\n");
      return 1;
    }
    platform::SetPlatform(app.Services());
    CDriverDelegate delegate(plan);
    code = app.Run(delegate);
    platform::SetPlatform({});
    if (code != 0) Check(false, "the game did not launch");
    if (!g_Failed && !plan.Done()) Check(false, "the run ended before the last step");
    if (!g_Failed) CheckShots(plan.Files());
  }
  if (g_Failed) {
    std::fprintf(stderr, "screenshots in %s\n", work.c_str());
    return 1;
  }
  std::printf("ok: %s, %zu screenshots in %s\n", name, plan.Files().size(),
              argc == 3 ? work.c_str() : "a temporary directory (removed)");
  if (argc == 2) fs::remove_all(work, ec);
  return 0;
}

}  // namespace park_driver
