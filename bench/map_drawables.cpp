// One frame of a full 255 x 255 park: every tile's grass and a decoration on every other tile, each
// with its depth key and sprite, updated, sorted and drawn into a renderer that only counts. The
// "drawn" counter is how many sprites a frame submits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/system.h"
#include "graphics/sprite_texture_manager.h"
#include "map/draw_order.h"
#include "map/drawables/map_decoration.h"
#include "map/drawables/map_ground.h"
#include "map/iso_map.h"
#include "null_platform.h"
#include "objects/gp_decoration.h"
#include "park_plants.h"
#include "platform/platform.h"

namespace {

constexpr float kWidth = 1280, kHeight = 720;
constexpr int kSide = 255;

class BenchMap : public CIsoMap {
 public:
  using CIsoMap::End;
  void End(const char*) override {}
};

struct Fixture {
  bench::NullApp app{kWidth, kHeight};
  bench::NullTextures textures{100, 50};
  bench::NullRenderer renderer;
  Quorvane::CSpriteTextureManager manager;
  BenchMap map;

  explicit Fixture(float zoom) {
    platform::Platform services;
    services.app = &app;
    services.textures = &textures;
    platform::SetPlatform(services);
    Quorvane::g_System.ComputeScreenSize();
    Quorvane::g_System.SetRenderer(&renderer);

    map.Initialize();
    map.SetScrollEnabled(false);
    map.SetZoomEnabled(false);
    map.GetGrid().Initialize(kSide, kSide);
    Quorvane::CSpriteTexture* grass = manager.GetTexture("grass.png", false);
    Quorvane::CSpriteTexture* plant = manager.GetTexture("plant.png", false);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        CGridElement* tile = map.GetGrid().GetElementAt(x, y);
        auto* ground = new CMapGround;
        ground->ShareTexture(grass);
        ground->SetTile(tile);
        ground->SetPriority(uint32_t(map.GetPriority(*tile)));
        map.AddGroundDrawable(ground);
        if ((x + y) % 2) continue;
        bench::AddPlant(map, tile, plant);
      }
    }
    grass->Release();
    plant->Release();
    map.SetZoom(zoom);
    map.SetCameraPosition(*map.GetGrid().GetElementAt(kSide / 2, kSide / 2));
  }
  ~Fixture() {
    map.Shut();
    Quorvane::g_System.SetRenderer(nullptr);
  }
};

// Update (placement, culling state, depth sort) and draw of the whole park.
void BM_ParkFrame(benchmark::State& state) {
  Fixture fixture(float(state.range(0)) / 100.f);
  for (auto _ : state) {
    fixture.map.Update();
    fixture.map.Draw();
  }
  state.counters["drawables"] =
      double(fixture.map.GetGroundDrawables().size() + fixture.map.GetObjectDrawables().size());
  state.counters["drawn"] =
      benchmark::Counter(double(fixture.renderer.m_Triangles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParkFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The depth order of a frame in which every walker stepped onto another tile: the placed drawables
// stay sorted, only the walkers are sorted and walked in among them. Beside it, what such a frame
// cost when the whole list was stable-sorted again.
void BM_DepthOrderWithWalkers(benchmark::State& state) {
  Fixture fixture(1.f);
  CDrawOrder order;
  for (CMapDrawable* ground : fixture.map.GetGroundDrawables()) order.Add(ground);
  std::vector<std::unique_ptr<CMapDrawable>> walkers;
  for (int i = 0; i < state.range(0); ++i) {
    walkers.push_back(std::make_unique<CMapDrawable>(CMapDrawable::KIND_OTHER));
    walkers.back()->SetPriority(uint32_t(fixture.map.GetPriority(i % kSide, (i * 7) % kSide)));
    order.Add(walkers.back().get());
  }
  order.Sort();
  for (auto _ : state) {
    for (const auto& walker : walkers) walker->SetPriority(walker->GetPriority() + 5);
    order.Sort();
    size_t drawn = 0;
    order.ForEachInOrder([&drawn](const CDrawOrder::SEntry& entry) { drawn += entry.m_Shown; });
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["drawables"] = double(order.Size());
}
BENCHMARK(BM_DepthOrderWithWalkers)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_FullStableSort(benchmark::State& state) {
  Fixture fixture(1.f);
  CIsoMap::DrawableList grounds = fixture.map.GetGroundDrawables();
  for (auto _ : state) {
    std::stable_sort(grounds.begin(), grounds.end(), CMapDrawable::CompareStruct);
    benchmark::DoNotOptimize(grounds.front());
  }
}
BENCHMARK(BM_FullStableSort)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
