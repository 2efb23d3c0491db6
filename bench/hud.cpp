// One frame of the park HUD with everything it can show at once: the info bar, the open side
// menu and map layers, five notifications, the object menu with all fifteen buttons, the
// information panel with six gauges, the clock and a bonus line; updated, then drawn.
#include <benchmark/benchmark.h>

#include "base/system.h"
#include "graphics/sprite_texture_manager.h"
#include "hud/bonus.h"
#include "hud/context_menu.h"
#include "hud/hud_text.h"
#include "hud/info_panel.h"
#include "hud/main_ui.h"
#include "hud/map_layers.h"
#include "hud/side_menu.h"
#include "hud/side_notif.h"
#include "null_platform.h"
#include "platform/platform.h"
#include "ui/ui_textures.h"

namespace {

constexpr float kWidth = 1280, kHeight = 720;

// A clock that moves one 60th of a second each time it is read, so that the menus open.
class TickingClock : public platform::IClock {
 public:
  int64_t MonotonicNanos() override { return m_Nanos += 16666667; }
  int64_t WallSeconds() override { return 0; }

 private:
  int64_t m_Nanos = 0;
};

struct Fixture {
  bench::NullApp app{kWidth, kHeight};
  bench::NullTextures textures{64, 64};
  bench::NullText text;
  bench::NullRenderer renderer;
  TickingClock clock;
  Quorvane::CSpriteTextureManager manager;
  CMainUI* hud = nullptr;
  TFontSettings fonts;

  Fixture() {
    platform::Platform services;
    services.app = &app;
    services.textures = &textures;
    services.text = &text;
    services.clock = &clock;
    platform::SetPlatform(services);
    Quorvane::g_System.Initialize();
    Quorvane::g_System.ComputeScreenSize();
    for (platform::TtfConfig& font : fonts) font = {"fonts/game.ttf", 16};
    SetHudText(nullptr, &fonts);
    Quorvane::g_System.SetRenderer(&renderer);
    Quorvane::SetUITextureManager(&manager);

    hud = new CMainUI();
    hud->BuildUI();
    hud->Show(true, false);
    hud->GetSideMenu()->Show(true);
    hud->GetMapLayers()->Show(true);
    for (int type = 0; type < 5; ++type) hud->GetSideNotif()->AddNotif(type, nullptr, nullptr, nullptr);
    hud->ShowObjectMenu(0xFFFFFFFFu, 1200);
    SZooInfo info;
    info.m_Title = "visitor";
    for (const char* icon : {"ui/ingame/ico_burger", "ui/ingame/ico_icecream", "ui/ingame/ico_animals",
                             "ui/ingame/ico_plants", "ui/ingame/ico_wc", "ui/ingame/ico_price"})
      info.m_Rows.push_back({icon, 0.6f, true, false});
    info.m_Icons = {"ui/ingame/ico_road", "ui/ingame/ico_animalafraid"};
    hud->ShowInfoPanel(info);
    hud->GetBonus()->ShowBonus(CUIBonus::BONUS_QUEST_CASH, 500);
    // Past the openings: the menus stand open.
    for (int frame = 0; frame < 30; ++frame) {
      Quorvane::g_System.Update();
      hud->Update();
    }
  }

  ~Fixture() {
    hud->ReleaseUI();
    hud->Release();
    SetHudText(nullptr, nullptr);
    Quorvane::g_System.Shut();
    Quorvane::SetUITextureManager(nullptr);
    Quorvane::g_System.SetRenderer(nullptr);
    platform::SetPlatform({});
  }
};

void BM_HudFrame(benchmark::State& state) {
  Fixture f;
  f.renderer = {};
  for (auto _ : state) {
    f.hud->Update();
    f.hud->Draw();
  }
  state.counters["sprites/frame"] =
      benchmark::Counter(double(f.renderer.m_Triangles), benchmark::Counter::kAvgIterations);
  state.counters["labels/frame"] =
      benchmark::Counter(double(f.renderer.m_Texts), benchmark::Counter::kAvgIterations);
  state.SetLabel("aim: under 1000 us per frame");
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
