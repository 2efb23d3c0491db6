// The shop and inventory pages on the real engine, headless, over the player's sample park: the
// pages are opened as the HUD opens them, then only scripted taps, drags and the wheel act on them.
// The shop lists its tabs, the wheel and the tab strip move it, a tap on the centred tile starts
// the placement; the inventory shows what is kept and a tap takes one out. Every step leaves a
// screenshot at the size given.
//
//   shop_pages_e2e DATA_DIR WIDTH HEIGHT [SHOT_DIR]
//
// Without SHOT_DIR the screenshots go to a temporary directory, removed when every check passed.
// Exits 1 with a "FAIL" line naming the step on the first failed check.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/system.h"
#include "driver_timeline.h"
#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_app.h"
#include "quests/quest_manager.h"
#include "shell/app_delegate.h"
#include "shell/game.h"
#include "shell/player.h"
#include "shop/shop_item_rsc.h"
#include "shop/shop_parts.h"
#include "shop/ui_inventory.h"
#include "shop/ui_shop.h"
#include "shop/ui_shop_item.h"
#include "shop/ui_shop_tab.h"
#include "sim/logic_rsc.h"
#include "ui/carousel.h"
#include "ui/ui_handler.h"

namespace {

namespace fs = std::filesystem;
using Kind = platform::ScriptEvent::Kind;

// main sets the size before it builds the plan, and that order matters: taps, drags and screenshot
// names are worked out from it while the plan is built, not while the game runs.
int g_Width = 1280, g_Height = 720;
std::string g_Step = "start";
bool g_Failed = false;
// The page opened last by Open(); null tells Close() that there is nothing to take down.
IHudPage* g_Open = nullptr;

// The first failure latches: later calls print nothing and return false even when their own
// condition holds. The run is ended only while platform services are installed, so main can still
// call this after the engine has stopped.
bool Check(bool ok, const std::string& what) {
  if (ok || g_Failed) return ok && !g_Failed;
  g_Failed = true;
  std::fprintf(stderr, "FAIL [%s]: %s\n", g_Step.c_str(), what.c_str());
  if (platform::P().app) platform::P().app->End();
  return false;
}

CShopParts& Shop() {
  return *g_GamePtr->GetShop();
}

// Opens a page as the HUD does: its tree takes the touches above the park.
// The pages open in the park's HUD, as its shop and inventory buttons open them.
void Open(IHudPage& page, int arg) {
  g_Open = &page;
  CMainUI* hud = g_GamePtr->GetHud();
  // The page's address picks the HUD page; whatever is not the shop page opens as the inventory.
  hud->OpenPage(&page == g_GamePtr->GetHud()->GetPage(CMainUI::PAGE_SHOP) ? CMainUI::PAGE_SHOP
                                                                          : CMainUI::PAGE_INVENTORY,
                arg);
}

// Harmless to call twice or without a page, which OnCleanup relies on. The HUD is switched only if
// it is not already back on the park.
void Close() {
  if (!g_Open || !g_GamePtr || !g_GamePtr->GetHud()) return;
  if (g_GamePtr->GetHud()->GetCurrentPage() != CMainUI::PAGE_PARK)
    g_GamePtr->GetHud()->OpenPage(CMainUI::PAGE_PARK);
  g_Open = nullptr;
}

// Builds the run ahead of time: m_Now is the frame the next entry gets. Touches and the wheel go
// into the engine's script, while checks and page openings are closures that the driver scene runs
// when their frame comes.
class CPlan : public e2e::CTimeline {
 public:
  using CTimeline::CTimeline;
  void Step(const std::string& name) {
    // The name is set when the run gets there. Set while building, it would name the last step in
    // every failure.
    Do([name] { g_Step = name; });
  }
  void Touch(Kind kind, float x, float y) {
    platform::ScriptEvent e;
    e.frame = m_Now, e.kind = kind, e.x = x, e.y = y;
    m_Script.push_back(e);
    // Events stay two frames apart, so a press and its release never share a frame. A tap planned
    // at frame 40 presses at 40, releases at 42 and leaves the plan at 48.
    m_Now += 2;
  }
  // At fractions of the window.
  void Tap(float fx, float fy) {
    Touch(Kind::Down, fx * g_Width, fy * g_Height);
    Touch(Kind::Up, fx * g_Width, fy * g_Height);
    Wait(4);
  }
  // The path is cut into four equal moves: from 0.8 to 0.3 they land at 0.675, 0.55, 0.425 and
  // 0.3, and the release repeats the last point. The long wait lets the carousel move on before
  // its index is checked.
  void Drag(float fx0, float fx1, float fy) {
    Touch(Kind::Down, fx0 * g_Width, fy * g_Height);
    for (int i = 1; i <= 4; ++i) Touch(Kind::Move, (fx0 + (fx1 - fx0) * i / 4) * g_Width, fy * g_Height);
    Touch(Kind::Up, fx1 * g_Width, fy * g_Height);
    Wait(180);
  }
  void Wheel(float notches) {
    platform::ScriptEvent e;
    e.frame = m_Now, e.kind = Kind::Wheel, e.wheel = notches, e.x = g_Width / 2.f, e.y = g_Height / 2.f;
    m_Script.push_back(e);
    Wait(30);
  }
  void Shot(const std::string& name) {
    // The size in the name, as in 02_shop_pens_1280x720.png, keeps runs of different sizes apart
    // in one SHOT_DIR.
    Screenshot(name + "_" + std::to_string(g_Width) + "x" + std::to_string(g_Height) + ".png");
  }
};

// The game's frame, with the open page updated after it and drawn over the park, before the
// engine's text nodes.
class CDriverScene : public platform::IScene {
 public:
  explicit CDriverScene(CPlan& plan) : m_Plan(plan) {}
  // Actions run before the game's own update, so a page opened here is updated in the same frame.
  // The failure flag is tested for each action: one that fails also stops the others due in that
  // frame.
  void OnUpdate(float elapsed) override {
    ++m_Frame;
    for (auto& action : m_Plan.Due(m_Frame))
      if (!g_Failed) action();
    if (!g_GamePtr) return;
    g_GamePtr->OnUpdate(elapsed);
  }
  void OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t) override {
    if (!g_GamePtr) return;
    // The game draws through the renderer held by g_System. It is lent for this frame only and
    // taken back below, so no pointer to it outlives the call.
    Quorvane::g_System.SetRenderer(&renderer);
    g_GamePtr->Draw();
    if (platform::P().app) platform::P().app->RenderNodes(renderer, parent);
    Quorvane::g_System.SetRenderer(nullptr);
  }
  void OnCleanup() override {
    // Closing goes through the HUD, so it comes before the game's own cleanup.
    Close();
    if (g_GamePtr) g_GamePtr->OnCleanup();
  }

 private:
  // Held by reference: the plan must outlive the scene, so main declares it before the delegate.
  CPlan& m_Plan;
  int64_t m_Frame = 0;
};

class CDriverDelegate : public platform::IAppDelegate {
 public:
  explicit CDriverDelegate(CPlan& plan) : m_Game(CGame::kParkState, true), m_Scene(plan) {}
  bool OnLaunch() override {
    if (!m_Game.OnLaunch()) return false;
    // Comes after the game's launch, so that the driver's scene is the one left running.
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

// Never returns null: a centred tile of another type, or one without an item or logic, gives the
// literal instead. Callers can therefore build a std::string from it directly.
const char* CentredUID() {
  auto* tile = dynamic_cast<CUIShopItem*>(Shop().GetShopPage()->GetCarousel().GetCurrentItem());
  const CLogicRsc* logic = tile && tile->GetShopItem() ? tile->GetShopItem()->GetLogic() : nullptr;
  return logic ? logic->GetUID() : "";
}

// The middle of the shop's carousel and of its tab strip, as fractions of the window.
constexpr float kCentreX = 0.56f, kCentreY = 0.5f, kStripX = 0.06f;

void PlanPages(CPlan& plan) {
  static int s_Index = 0;
  plan.Wait(30);
  plan.Step("empty inventory");
  plan.Do([] {
    // The whole shop, as after the tutorial.
    if (CQuestManager* quests = g_GamePtr->GetQuests()) quests->ClearQuestFlags(~0u);
    Shop().GetCatalog().NewGame();
    Open(*Shop().GetInventoryPage(), 0);
  });
  plan.Wait(10);
  plan.Do([] { Check(Shop().GetInventoryPage()->IsEmptyTextVisible(), "the empty text is hidden"); });
  plan.Shot("01_inventory_empty");
  plan.Tap(0.96f, 0.06f);
  plan.Do([] {
    Check(Shop().GetInventoryPage()->WantsClose(), "the back button did not close the inventory");
    Close();
  });

  plan.Step("shop opens on the pens");
  plan.Do([] {
    g_GamePtr->GetPlayer()->SetCash(5000);
    Open(*Shop().GetShopPage(), 0);
  });
  plan.Wait(10);
  plan.Do([] {
    Check(Shop().GetShopPage()->GetCarousel().GetItemCount() > 10, "the shop lists fewer than 10 tiles");
    Check(std::string(CentredUID()).rfind("pens_", 0) == 0, std::string("the first tile is ") + CentredUID());
  });
  plan.Shot("02_shop_pens");

  plan.Step("the tab strip opens the buildings");
  plan.Tap(kStripX, 0.808f);
  plan.Wait(90);
  plan.Do([] {
    CUIShop& shop = *Shop().GetShopPage();
    Check(shop.GetTabStrip().GetCurrentTab() == 2,
          "the strip shows tab " + std::to_string(shop.GetTabStrip().GetCurrentTab()));
    Check(shop.GetCarousel().GetCurrentIndex() == shop.GetTabStart(2),
          "the carousel is not on the buildings");
  });
  plan.Shot("03_shop_buildings");

  plan.Step("the strip's next tab opens the decorations");
  plan.Tap(kStripX, 0.613f);
  plan.Wait(90);
  plan.Do([] { Check(Shop().GetShopPage()->GetTabStrip().GetCurrentTab() == 3, "not on the decorations"); });
  plan.Shot("04_shop_decorations");

  plan.Step("the wheel moves the carousel");
  plan.Do([] { s_Index = Shop().GetShopPage()->GetCarousel().GetCurrentIndex(); });
  plan.Wheel(-1);
  plan.Do([] {
    Check(Shop().GetShopPage()->GetCarousel().GetCurrentIndex() == s_Index + 1,
          "the wheel did not step the carousel");
  });
  plan.Shot("05_shop_wheel");

  plan.Step("a drag moves the carousel");
  plan.Drag(0.8f, 0.3f, kCentreY);
  plan.Do([] {
    Check(Shop().GetShopPage()->GetCarousel().GetCurrentIndex() > s_Index + 1,
          "the drag did not move the carousel");
  });
  plan.Shot("06_shop_dragged");

  plan.Step("a tap on the centred tile starts placing it");
  // The drag ends on a locked item; one step back is the bench, for sale.
  plan.Wheel(1);
  plan.Tap(kCentreX, kCentreY);
  plan.Do([] {
    Check(Shop().GetShopPage()->WantsClose(), "the shop did not ask to close");
    Check(g_GamePtr->GetZooMap()->GetMode() == CZooMap::MODE_PLACING, "the park is not placing");
    Close();
  });
  plan.Wait(20);
  plan.Shot("07_placing_from_shop");
  plan.Do([] { g_GamePtr->GetZooMap()->CancelEdit(); });

  plan.Step("the inventory lists what is kept");
  plan.Do([] {
    CItemCatalog& catalog = Shop().GetCatalog();
    for (const char* uid :
         {"decorations_palm", "decorations_palm", "decorations_palm", "animals_goat", "buildings_icecream"})
      Check(catalog.Store(uid, nullptr) != nullptr, std::string("cannot store ") + uid);
    Open(*Shop().GetInventoryPage(), 0);
  });
  plan.Wait(10);
  plan.Do([] {
    Check(!Shop().GetInventoryPage()->IsEmptyTextVisible(), "the empty text shows");
    Check(Shop().GetInventoryPage()->GetCarousel().GetItemCount() == 3,
          "the inventory does not show 3 tiles");
  });
  plan.Shot("08_inventory");
  plan.Wheel(-1);
  plan.Shot("09_inventory_wheel");

  plan.Step("a tap on the centred tile takes it out");
  plan.Tap(0.5f, kCentreY);
  plan.Do([] {
    Check(Shop().GetInventoryPage()->WantsClose(), "the inventory did not ask to close");
    Check(g_GamePtr->GetZooMap()->GetMode() == CZooMap::MODE_PLACING, "the park is not placing");
    Close();
  });
  plan.Wait(20);
  plan.Shot("10_placing_from_inventory");
  plan.Do([] { g_GamePtr->GetZooMap()->CancelEdit(); });
  plan.Wait(10);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: shop_pages_e2e DATA_DIR WIDTH HEIGHT [SHOT_DIR]\n");
    return 2;
  }
  g_Width = std::atoi(argv[2]);
  g_Height = std::atoi(argv[3]);
  std::error_code ec;
  fs::path work;
  if (argc == 5) {
    work = argv[4];
  } else {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the X's in place, so pattern
    // holds the real directory afterwards.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/menagerie-shop.XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "FAIL: can't make a temporary directory\n");
      return 1;
    }
    work = pattern;
  }
  // Only the profile is wiped, so the run starts fresh while other files in a given SHOT_DIR stay.
  fs::remove_all(work / "home", ec);
  fs::create_directories(work / "home", ec);
  CPlan plan(fs::absolute(work, ec));
  PlanPages(plan);

  platform::RunOptions options;
  options.dataDir = argv[1];
  options.homeDir = (work / "home").string();
  options.headless = true;
  // A fixed step and a fixed seed make a frame number mean the same moment in every run, which the
  // plan's waits depend on.
  options.fixedStep = true;
  options.seed = 1;
  options.width = g_Width, options.height = g_Height;
  options.park = true;
  options.samplePark = true;
  options.script = plan.Script();
  // Ten spare frames past the plan's end leave room for its last entries to run.
  options.frames = plan.Now() + 10;
  {
    platform::SdlApp app(options);
    if (!app.Start()) {
      std::fprintf(stderr, "FAIL: the engine did not start\n");
      return 1;
    }
    platform::SetPlatform(app.Services());
    CDriverDelegate delegate(plan);
    const int code = app.Run(delegate);
    // Uninstalled while the app still exists, so the global services never point at a destroyed
    // engine.
    platform::SetPlatform({});
    if (code != 0) Check(false, "the game did not launch");
    // Catches a run that stopped early without a failed check, which would otherwise pass with
    // steps left undone.
    if (!g_Failed && !plan.Done()) Check(false, "the run ended before the last step");
    for (const std::string& file : plan.Files())
      if (!g_Failed) Check(fs::exists(file), file + " was not written");
  }
  if (g_Failed) {
    std::fprintf(stderr, "screenshots in %s\n", work.c_str());
    return 1;
  }
  std::printf("ok: shop pages, %zu screenshots in %s\n", plan.Files().size(),
              argc == 5 ? work.c_str() : "a temporary directory (removed)");
  // Only the directory made here is removed. A given SHOT_DIR is kept, and a failed check returns
  // earlier, leaving its screenshots to look at.
  if (argc == 4) fs::remove_all(work, ec);
  return 0;
}
