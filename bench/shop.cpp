// One frame of the shop page with every item of the roster on sale: the update that lays out the
// carousel and the tab strip, and its drawing into a renderer that only counts the commands. The
// data directory is $MENAGERIE_DATA (default build/data). Aim: under 1 ms a frame; the figure is
// printed beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/system.h"
#include "graphics/sprite_texture_manager.h"
#include "null_platform.h"
#include "objects/map_object_resources.h"
#include "platform/common/posix_file_system.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "shop/item_catalog.h"
#include "shop/shop_hooks.h"
#include "shop/shop_item_rsc.h"
#include "shop/ui_shop.h"
#include "sim/logic_resources.h"
#include "ui/carousel.h"
#include "ui/ui_resources.h"
#include "ui/ui_textures.h"

namespace {

namespace fs = std::filesystem;
constexpr float kWidth = 1280, kHeight = 720;
constexpr double kAimMs = 1.0;

// Every answer is a constant, so money, quest flags and object counts stay the same from frame to
// frame.
class CRichHost : public IShopHost {
 public:
  int32_t GetCash() const override { return 1000000; }
  int32_t GetStrongCurrency() const override { return 1000; }
  uint32_t GetQuestFlags() const override { return 0; }
  int GetNbObjects(const CLogicRsc&) const override { return 3; }
  bool ShopItemInput(CShopItemRsc&, uint32_t) override { return false; }
  bool InventoryItemInput(CShopItemRsc&, CGpObject*) override { return false; }
  void PlaySFX(const char*) override {}
};

// The platform services and the engine are given pointers to these members, so the destructor has
// to unregister them before the members go.
struct Fixture {
  bench::NullApp app{kWidth, kHeight};
  bench::NullTextures textures{64, 64};
  bench::NullText text;
  bench::NullRenderer renderer;
  std::unique_ptr<platform::PosixFileSystem> files;
  Quorvane::CSpriteTextureManager manager;
  CRichHost host;
  CItemCatalog catalog;
  TFontSettings fonts{};
  CUIShop* shop = nullptr;
  std::string scratch;

  Fixture() {
    const char* data = std::getenv("MENAGERIE_DATA");
    // An empty variable counts as unset.
    const std::string root = data && *data ? data : "build/data";
    // The process id keeps two runs at the same time from sharing, and deleting, one directory.
    scratch = (fs::temp_directory_path() / ("menagerie-bench-shop-" + std::to_string(getpid()))).string();
    files = std::make_unique<platform::PosixFileSystem>(platform::PosixFileSystem::HomeLayout(root, scratch),
                                                        "bench");
    platform::Platform services;
    services.app = &app;
    services.textures = &textures;
    services.text = &text;
    services.files = files.get();
    // Installed before the engine calls below, so that they run with this app, these textures,
    // this text service and these files.
    platform::SetPlatform(services);
    Quorvane::g_System.ComputeScreenSize();
    Quorvane::g_System.SetRenderer(&renderer);
    Quorvane::SetUITextureManager(&manager);
    RegisterMapObjectResources();
    RegisterLogicResources();
    Quorvane::RegisterUIResources();
    RegisterShopResources();
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    if (!g_RscManager.GetCatalog())
      std::fprintf(stderr, "no catalog.dat in %s: set MENAGERIE_DATA\n", root.c_str());
    // Every slot gets the same font. With NullFonts only the size matters: 16 makes each byte of
    // text 8 wide.
    for (auto& font : fonts) font = {"fonts/game.ttf", 16};
    shop = new CUIShop(&host, &catalog, SShopLook{nullptr, &fonts});
    // Every item on sale: the whole roster is in the carousel.
    for (Quorvane::CITXResource* resource : g_RscManager.GetRscFromClass(nullptr, "CShopItemRsc", true))
      if (auto* item = dynamic_cast<CShopItemRsc*>(resource))
        if (item->GetLogic()) catalog.GetItemLock(*item->GetLogic())->m_Flags |= CItemCatalog::FLAG_AVAILABLE;
    // Opened only after the loop has set the flags, so the page opens with the items already
    // available.
    shop->OnPageOpen(0);
  }

  ~Fixture() {
    // The shop goes first, while the host, catalog, resources and services it was built on still
    // exist. The platform is cleared only once the resource manager has shut.
    shop->Release();
    catalog.Reset();
    g_RscManager.Shut();
    Quorvane::SetUITextureManager(nullptr);
    Quorvane::g_System.SetRenderer(nullptr);
    platform::SetPlatform({});
    // With an error code remove_all reports a failed removal instead of throwing, which in a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }
};

void BM_ShopFrame(benchmark::State& state) {
  // Loading happens here, outside the timed loop. The library may call this function several times
  // while it settles the iteration count, and each call builds a new fixture.
  Fixture f;
  Quorvane::CUICarousel& carousel = f.shop->GetCarousel();
  // Raised before it is tested, so the row first moves on frame 30. The modulo brings it from the
  // last tile back to the first.
  int step = 0;
  for (auto _ : state) {
    // The row moves one tile every 30 frames, as a player browsing it.
    if (++step % 30 == 0) carousel.SetCurrentItem((carousel.GetCurrentIndex() + 1) % carousel.GetItemCount());
    f.shop->Update();
    f.shop->Draw();
  }
  state.counters["tiles"] = carousel.GetItemCount();
  state.counters["aim_ms"] = kAimMs;
  // The total is divided by the iterations: 300 commands over 100 frames show as 3. Text commands
  // are counted apart and are not included.
  state.counters["sprites/frame"] =
      benchmark::Counter(static_cast<double>(f.renderer.m_Triangles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
