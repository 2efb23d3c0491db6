// The park frame of the 255 x 255 park with every effect running, beside the same frame without:
// all eight coin effects and 64 mood icons busy, twelve footprint trails walking, the sun glow, and
// three circle sprays laying particles at their budget. Printed: the frame with and without the
// effects, and the effects' own share beside the aim of 0.5 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/system.h"
#include "graphics/fx_circle_spray.h"
#include "graphics/sprite_texture_manager.h"
#include "graphics/system_services.h"
#include "map/drawables/map_ground.h"
#include "map/effects/emoticon.h"
#include "map/effects/fx_coins.h"
#include "map/effects/fx_ground_trail.h"
#include "map/effects/fx_sun_glow.h"
#include "map/iso_map.h"
#include "null_platform.h"
#include "platform/common/posix_file_system.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"

namespace {

namespace fs = std::filesystem;

constexpr float kWidth = 1280, kHeight = 720;
// An odd side has a true middle tile: kSide / 2 = 127 leaves 127 tiles on either side in the range
// 0 to 254. The camera and the footprint trails both start from that tile.
constexpr int kSide = 255;
constexpr double kAimMs = 0.5;
constexpr int kCoins = 8, kEmoticons = 64, kTrails = 12, kSprays = 3;

// The catalogue of the effects' pictures; the null texture cache makes every ".png" a picture.
constexpr const char* kCatalog = R"({
  "fx": { "files": [ {"file": "fx_coin", "type": "png"}, {"file": "fx_sun", "type": "png"},
                     {"file": "fx_sunglow", "type": "png"}, {"file": "footprint", "type": "png"} ] },
  "ui": { "files": [ {"file": "fx_money_trail", "type": "png"} ],
          "emoticons": { "files": [ {"file": "emoticons", "type": "png"} ] } }
})";

// Overriding one End hides every base function of that name, so the using declaration keeps the
// others callable on this class.
class BenchMap : public CIsoMap {
 public:
  using CIsoMap::End;
  void End(const char*) override {}
};

// The platform and the engine receive plain pointers to the members here, so the fixture has to
// outlive every use of them. The services are declared before the map and the effects, and so are
// destroyed after them.
struct Fixture {
  bench::NullApp app{kWidth, kHeight};
  bench::NullTextures textures{64, 64};
  bench::NullRenderer renderer;
  platform::SharedRandom random{1};
  bench::StepClock clock;
  std::string scratch;
  std::unique_ptr<platform::PosixFileSystem> files;
  BenchMap map;
  std::vector<std::unique_ptr<CFXCoins>> coins;
  std::vector<std::unique_ptr<CEmoticon>> emoticons;
  std::vector<std::unique_ptr<CFXGroundTrail>> trails;
  std::unique_ptr<CFXSunGlow> sun;
  CFXCircleSpray spray;
  // Sum of the game steps so far, in seconds; it sets how far the trails have moved.
  float walked = 0;

  explicit Fixture(bool effects) {
    char pattern[] = "/tmp/menagerie-bench-fx-XXXXXX";
    // mkdtemp fills in the X's of the array itself and returns null on failure, in which case a
    // fixed folder name is used.
    scratch = mkdtemp(pattern) ? pattern : "/tmp/menagerie-bench-fx";
    fs::create_directories(scratch + "/package");
    std::ofstream(scratch + "/package/catalog.dat") << kCatalog;
    files = std::make_unique<platform::PosixFileSystem>(
        platform::PosixFileSystem::HomeLayout(scratch + "/package", scratch), "bench");
    platform::Platform services;
    services.app = &app;
    services.textures = &textures;
    services.random = &random;
    services.clock = &clock;
    services.files = files.get();
    platform::SetPlatform(services);
    Quorvane::InitializeSystem();
    Quorvane::g_System.SetRenderer(&renderer);
    g_RscManager.Initialize(480, "notc");

    map.Initialize();
    map.SetScrollEnabled(false);
    map.SetZoomEnabled(false);
    map.GetGrid().Initialize(kSide, kSide);
    BuildGrass();
    map.SetCameraPosition(*map.GetGrid().GetElementAt(kSide / 2, kSide / 2));
    if (effects) StartEffects();
    // These 120 frames run before any measurement. With effects on they also go through Effects(),
    // so the icons are showing and the trails under way when the timed loop begins.
    for (int frame = 0; frame < 120; ++frame) Frame();
  }

  // The trails hold a pointer to the map and go before it is shut. The platform is cleared only
  // after the resources and the system that were set up on it. The error code keeps a failed
  // folder removal from throwing out of the destructor.
  ~Fixture() {
    trails.clear();
    map.Shut();
    sun.reset();
    coins.clear();
    emoticons.clear();
    spray.Clear();
    g_RscManager.Shut();
    Quorvane::g_System.SetRenderer(nullptr);
    Quorvane::g_System.Shut();
    platform::SetPlatform({});
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }

  void BuildGrass() {
    // One texture serves all 65,025 tiles. The reference obtained here is given back after the
    // loop, once every ground has been handed the texture.
    Quorvane::CSpriteTexture* grass =
        Quorvane::g_System.GetSpriteTextureManager()->GetTexture("grass.png", false);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        CGridElement* tile = map.GetGrid().GetElementAt(x, y);
        auto* ground = new CMapGround;
        ground->ShareTexture(grass);
        ground->SetTile(tile);
        ground->SetMapPosition(map.MapToScreen(*tile));
        ground->SetPriority(uint32_t(map.GetPriority(*tile)));
        map.AddGroundDrawable(ground);
      }
    grass->Release();
  }

  void StartEffects() {
    for (int i = 0; i < kCoins; ++i) {
      coins.push_back(std::make_unique<CFXCoins>(map));
      coins.back()->Place({200.f + 100.f * float(i), 300.f}, 1.f);
      coins.back()->Start();
    }
    for (int i = 0; i < kEmoticons; ++i) {
      emoticons.push_back(std::make_unique<CEmoticon>());
      // The icon numbers cycle through 0 to 18, so icon 20 shows number 1.
      emoticons.back()->SetEmo(uint32_t(i % 19));
      // Sixteen icons to a row: icon 17 is in column 1 of row 1, at (115, 220), and the last one,
      // 63, at (1165, 460), still inside the 1280 x 720 screen.
      emoticons.back()->Place({float(40 + (i % 16) * 75), float(100 + (i / 16) * 120)}, 1.f);
    }
    Quorvane::CSpriteTexture* footprint =
        Quorvane::g_System.GetSpriteTextureManager()->GetTexture("footprint.png", false);
    for (int i = 0; i < kTrails; ++i) {
      trails.push_back(std::make_unique<CFXGroundTrail>());
      trails.back()->SetSpriteAnimation(footprint, nullptr, "");
      trails.back()->SetMap(&map);
    }
    footprint->Release();
    sun = std::make_unique<CFXSunGlow>();
    for (int i = 0; i < kSprays; ++i) {
      // The emitter's name is also the key by which the benchmark finds its particles again, so
      // both places must build it alike.
      CFXCircleSpray::CEmitter* emitter =
          spray.AddEmitter(("counter" + std::to_string(i)).c_str(), "ui/fx_money_trail");
      emitter->m_CenterX = 0.2f + 0.3f * float(i);
      emitter->m_CenterY = 0.1f;
      emitter->m_RadiusX = emitter->m_RadiusY = 0.05f;
      emitter->m_LifeMin = emitter->m_LifeMax = 1.2f;  // every element alive: the budget used
      emitter->Start(0.f);
    }
  }

  // The effects' part of a frame: restarted when done, so that every pool stays busy.
  void Effects() {
    const float dt = Quorvane::g_System.GetGameStep();
    walked += dt;
    const Quorvane::Vec2f centre = map.MapToScreen(*map.GetGrid().GetElementAt(kSide / 2, kSide / 2));
    // With walked at 2, trail 3 stands 100 to the right of the middle tile and 75 below it.
    for (size_t i = 0; i < trails.size(); ++i) {
      // Each trail walks a tile a second along its own row.
      trails[i]->Move({centre.x + 50.f * walked, centre.y + 25.f * float(i)});
      trails[i]->Update();
    }
    for (auto& effect : coins) {
      // The check comes before the update, so a finished effect starts again in the same frame and
      // never sits one out.
      if (effect->IsDone()) effect->Start();
      effect->Update(dt);
      effect->Draw();
    }
    for (auto& icon : emoticons) {
      // Nothing shows the icons at set-up, so the first pass through here does, and later passes
      // renew those that have run out.
      if (!icon->IsVisible()) icon->Show(3.f);
      icon->Update(dt);
      icon->Draw();
    }
    sun->Update();
    sun->Draw();
    spray.Update();
    spray.Draw();
  }

  // Returns the effects' share in milliseconds (0 without effects).
  double Frame() {
    // The clock moves first, so that the system update sees a new time, and Effects() reads the
    // game step only after that. The effects are drawn after the map and therefore over it.
    clock.Advance();
    Quorvane::g_System.Update();
    map.Update();
    map.Draw();
    // Only StartEffects() creates the sun, so a null pointer marks the fixture without effects.
    if (!sun) return 0;
    const auto start = std::chrono::steady_clock::now();
    Effects();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

void BM_EffectsParkFrameWithout(benchmark::State& state) {
  Fixture fixture(false);
  int64_t frames = 0;
  // Read after the fixture is built, so the triangles of its 120 warm-up frames stay out of the
  // count.
  const int64_t before = fixture.renderer.m_Triangles;
  for (auto _ : state) {
    fixture.Frame();
    ++frames;
  }
  state.counters["sprites_per_frame"] =
      frames ? double(fixture.renderer.m_Triangles - before) / double(frames) : 0;
}
BENCHMARK(BM_EffectsParkFrameWithout)->Unit(benchmark::kMillisecond);

void BM_EffectsParkFrameWith(benchmark::State& state) {
  // Built outside the timed loop, so setting up the park does not count towards the frame time.
  Fixture fixture(true);
  double effects = 0;
  int64_t frames = 0;
  const int64_t before = fixture.renderer.m_Triangles;
  for (auto _ : state) {
    effects += fixture.Frame();
    ++frames;
  }
  state.counters["sprites_per_frame"] =
      frames ? double(fixture.renderer.m_Triangles - before) / double(frames) : 0;
  // The mean over the measured frames: 30 ms of effects in 100 frames gives 0.3, to be held
  // against the aim of 0.5.
  state.counters["effects_ms"] = frames ? effects / double(frames) : 0;
  state.counters["aim_effects_ms"] = kAimMs;
  size_t particles = 0;
  // A snapshot after the last frame, not a mean: each element with life left adds one.
  for (int i = 0; i < kSprays; ++i)
    for (const auto& element :
         fixture.spray.GetParticles(("counter" + std::to_string(i)).c_str())->GetElements())
      particles += element.m_LifeLeft > 0;
  state.counters["live_particles"] = double(particles);
}
BENCHMARK(BM_EffectsParkFrameWith)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
