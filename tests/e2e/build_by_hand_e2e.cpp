// A park built by hand on the real engine, headless, from a new park: every input is a mouse
// press, a drag, a key or a wheel notch handed to SDL's event queue, so it takes the game's own
// way in. The driver only looks at the game to know where to press (a button's rectangle, an
// object's picture, a tile's diamond) and checks what each step did. Every step leaves a
// screenshot at the window's size.
//
//   build_by_hand_e2e DATA_DIR WIDTH HEIGHT WORK_DIR
//
// The park is saved in WORK_DIR/home when the run ends; build_by_hand.sh reads that save.
// Exits 1 with a "FAIL" line naming the step on the first failed check.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/system.h"
#include "driver_timeline.h"
#include "hud/context_menu.h"
#include "hud/info_panel.h"
#include "hud/main_ui.h"
#include "hud/side_menu.h"
#include "map/grid.h"
#include "map/map_drawable.h"
#include "map/zoo_map.h"
#include "objects/gp_employee.h"
#include "objects/gp_object.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_app.h"
#include "quests/quest_flags.h"
#include "quests/quest_manager.h"
#include "shell/app_delegate.h"
#include "shell/game.h"
#include "shell/player.h"
#include "shop/daily_reward.h"
#include "shop/item_catalog.h"
#include "shop/shop_item_rsc.h"
#include "shop/shop_parts.h"
#include "shop/ui_inventory.h"
#include "shop/ui_shop.h"
#include "shop/ui_shop_item.h"
#include "sim/logic_rsc.h"
#include "ui/carousel.h"
#include "ui/ui_button.h"

namespace {

namespace fs = std::filesystem;
using Vec2f = CIsoMap::Vec2f;
using Kind = platform::ScriptEvent::Kind;

int g_Width = 1280, g_Height = 720;
std::string g_Step = "start";
bool g_Failed = false;
int g_Gifts = 0;  // daily gifts taken: each one adds to the cash

bool Check(bool ok, const std::string& what) {
  if (ok || g_Failed) return ok && !g_Failed;
  g_Failed = true;
  std::fprintf(stderr, "FAIL [%s]: %s\n", g_Step.c_str(), what.c_str());
  if (platform::P().app) platform::P().app->End();
  return false;
}

CZooMap& Map() {
  return *g_GamePtr->GetZooMap();
}
CMainUI& Hud() {
  return *g_GamePtr->GetHud();
}
CShopParts& Shop() {
  return *g_GamePtr->GetShop();
}
int32_t Cash() {
  return g_GamePtr->GetPlayer()->GetCash();
}
std::string At(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The park's objects of the type, the walkers (animals, workers) found by their pictures.
std::vector<CGpObject*> All(CGpObject::GpType type) {
  std::vector<CGpObject*> found;
  auto add = [&found, type](CGpObject* object) {
    if (object && object->GetType() == type && std::find(found.begin(), found.end(), object) == found.end())
      found.push_back(object);
  };
  for (CGpObject* object : Map().GetObjects()) add(object);
  for (CMapDrawable* drawable : Map().GetObjectDrawables())
    if (drawable->GetKind() == CMapDrawable::KIND_ANIMAL ||
        drawable->GetKind() == CMapDrawable::KIND_CHARACTER)
      add(drawable->GetOwner());
  return found;
}
int Count(CGpObject::GpType type) {
  return int(All(type).size());
}
// The newest object of the type in the park, or null.
CGpObject* Newest(CGpObject::GpType type) {
  const std::vector<CGpObject*> all = All(type);
  return all.empty() ? nullptr : all.back();
}

// Real input: events in SDL's queue, read by the engine at the start of the next frame.
void PushMouse(Uint32 type, Vec2f at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = 0, e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = int(at.x), e.motion.y = int(at.y);
  } else {
    e.button.which = 0, e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = int(at.x), e.button.y = int(at.y);
  }
  SDL_PushEvent(&e);
}
void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}
void PushWheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = 0, e.wheel.y = notches, e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

bool OnScreen(Vec2f p) {
  return p.x >= 0 && p.y >= 0 && p.x < g_Width && p.y < g_Height;
}

// The middle of a shown UI node, or a failed check.
bool NodeCentre(Quorvane::CUIObject* node, const std::string& what, Vec2f& out) {
  if (!Check(node && node->IsVisible(), what + " is not on screen")) return false;
  out = {node->GetX() + node->GetWidth() / 2.f, node->GetY() + node->GetHeight() / 2.f};
  return Check(OnScreen(out), what + " lies outside the window");
}

// The middle of the tile's diamond on screen, checked to pick that tile.
bool TileCentre(int x, int y, Vec2f& out) {
  CGridElement* tile = Map().GetGrid().GetElementAt(x, y);
  if (!Check(tile != nullptr, "no tile at " + At(x, y))) return false;
  const Vec2f corner = Map().ToScreen(Map().MapToScreen(*tile));
  const Vec2f size = Map().GetTileSize();
  const float zoom = Map().GetZoom();
  out = {corner.x + size.x * zoom / 2, corner.y + size.y * zoom * 0.6f};
  return Check(OnScreen(out), "tile " + At(x, y) + " is off screen, at " + At(int(out.x), int(out.y))) &&
         Check(Map().ScreenToMap(out) == tile, "the middle of tile " + At(x, y) + " picks another tile");
}

// A drag of the park that brings the tile towards the middle of the window; false when the tile
// is well inside already.
bool PanTowards(int x, int y, Vec2f& from, Vec2f& to) {
  CGridElement* tile = Map().GetGrid().GetElementAt(x, y);
  if (!Check(tile != nullptr, "no tile at " + At(x, y))) return false;
  const Vec2f p = Map().ToScreen(Map().MapToScreen(*tile));
  const float w = float(g_Width), h = float(g_Height);
  if (p.x > w * 0.2f && p.x < w * 0.8f && p.y > h * 0.25f && p.y < h * 0.75f) return false;
  const Vec2f delta{std::clamp(w / 2 - p.x, -w * 0.6f, w * 0.6f),
                    std::clamp(h / 2 - p.y, -h * 0.5f, h * 0.5f)};
  from = {w / 2 - delta.x / 2, h / 2 - delta.y / 2};
  to = {w / 2 + delta.x / 2, h / 2 + delta.y / 2};
  return true;
}

// A point of the object's picture that a tap there selects: the topmost picture under it is its.
bool ObjectPoint(const CGpObject* object, const std::string& what, Vec2f& out) {
  if (!Check(object != nullptr, "no " + what + " in the park")) return false;
  const auto& drawables = Map().GetObjectDrawables();
  for (auto it = drawables.rbegin(); it != drawables.rend(); ++it) {
    const CMapDrawable* drawable = *it;
    if (drawable->GetOwner() != object || drawable->IsCulling()) continue;
    const Vec2f pos = drawable->GetDrawablePosition(), size = drawable->GetDrawableSize();
    for (float fy : {0.6f, 0.5f, 0.75f, 0.35f})
      for (float fx : {0.5f, 0.35f, 0.65f}) {
        const Vec2f p{pos.x + size.x * fx, pos.y + size.y * fy};
        if (!OnScreen(p) || !drawable->Contains(p)) continue;
        const CMapDrawable* top = nullptr;
        for (auto above = drawables.rbegin(); above != drawables.rend() && !top; ++above)
          if (!(*above)->IsCulling() && (*above)->GetOwner() && (*above)->Contains(p)) top = *above;
        if (top && top->GetOwner() == object) {
          out = p;
          return true;
        }
      }
  }
  return Check(false, "no visible point of " + what + " to tap");
}

// The run as a timeline of actions at frames; each action may hand SDL its input.
class CPlan : public e2e::CTimeline {
 public:
  using CTimeline::CTimeline;
  void Step(const std::string& name) {
    Do([name] { g_Step = name; });
  }
  // A press and release where the finder points, when the finder finds the place.
  void Tap(std::function<bool(Vec2f&)> where, int settle = 30) {
    DismissGift();
    auto point = std::make_shared<Vec2f>();
    auto found = std::make_shared<bool>(false);
    Do([where, point, found] {
      *found = where(*point);
      if (*found) PushMouse(SDL_MOUSEBUTTONDOWN, *point);
    });
    Do([point, found] {
      if (*found) PushMouse(SDL_MOUSEBUTTONUP, *point);
    });
    Wait(settle);
  }
  // The daily gift shows itself when the day it waits for comes; a tap on it takes it, as a
  // player's would.
  void DismissGift() {
    Do([] {
      CDailyReward* gift = CDailyReward::Get();
      if (gift && gift->IsWindowVisible()) {
        PushMouse(SDL_MOUSEBUTTONDOWN, {g_Width / 2.f, g_Height / 2.f});
        ++g_Gifts;
      }
    });
    Do(
        [] {
          CDailyReward* gift = CDailyReward::Get();
          if (gift && gift->IsWindowVisible()) PushMouse(SDL_MOUSEBUTTONUP, {g_Width / 2.f, g_Height / 2.f});
        },
        10);
  }
  // A trackpad's tap-to-click: the press and the release both in SDL's queue before one frame.
  void QuickClick(std::function<Quorvane::CUIObject*()> node, const std::string& what) {
    DismissGift();
    Do([node, what] {
      Vec2f p;
      if (!NodeCentre(node(), what, p)) return;
      PushMouse(SDL_MOUSEBUTTONDOWN, p);
      PushMouse(SDL_MOUSEBUTTONUP, p);
    });
    Wait(30);
  }
  void QuickKey(SDL_Keycode key) {
    DismissGift();
    Do([key] {
      PushKey(SDL_KEYDOWN, key);
      PushKey(SDL_KEYUP, key);
    });
    Wait(20);
  }
  void TapNode(std::function<Quorvane::CUIObject*()> node, const std::string& what, int settle = 30) {
    Tap([node, what](Vec2f& p) { return NodeCentre(node(), what, p); }, settle);
  }
  // As a player does, the park is dragged first when the tile lies near an edge or beyond.
  void TapTile(int x, int y, int settle = 20) {
    for (int pass = 0; pass < 2; ++pass)
      Drag([x, y](Vec2f& from, Vec2f& to) { return PanTowards(x, y, from, to); });
    Tap([x, y](Vec2f& p) { return TileCentre(x, y, p); }, settle);
  }
  // The park is dragged first when the object's first tile lies near an edge or beyond.
  void TapObject(std::function<CGpObject*()> object, const std::string& what) {
    for (int pass = 0; pass < 2; ++pass)
      Drag([object](Vec2f& from, Vec2f& to) {
        const CGpObject* found = object();
        if (!found) return false;
        uint32_t x0, y0, x1, y1;
        found->GetBounds(x0, y0, x1, y1);
        return PanTowards(int(x0 + x1) / 2, int(y0 + y1) / 2, from, to);
      });
    Tap([object, what](Vec2f& p) { return ObjectPoint(object(), what, p); });
  }
  // The object's menu button (a flag of CUIContextMenu).
  void TapMenu(uint32_t flag, const std::string& what) {
    TapNode(
        [flag]() -> Quorvane::CUIObject* {
          CUIContextMenu* menu = Hud().GetObjectMenu();
          return menu->GetState() == CUIContextMenu::STATE_OPEN && (menu->GetEnabledFlags() & flag)
                     ? menu->GetButton(flag)
                     : nullptr;
        },
        "the menu's " + what + " button");
  }
  void Key(SDL_Keycode key, int settle = 20) {
    DismissGift();
    Do([key] { PushKey(SDL_KEYDOWN, key); });
    Do([key] { PushKey(SDL_KEYUP, key); });
    Wait(settle);
  }
  // A press at the first point, four moves to the second, a release there.
  void Drag(std::function<bool(Vec2f&, Vec2f&)> where) {
    DismissGift();
    auto from = std::make_shared<Vec2f>(), to = std::make_shared<Vec2f>();
    auto found = std::make_shared<bool>(false);
    Do([where, from, to, found] {
      *found = where(*from, *to);
      if (*found) PushMouse(SDL_MOUSEBUTTONDOWN, *from);
    });
    for (int i = 1; i <= 4; ++i)
      Do([from, to, found, i] {
        if (*found)
          PushMouse(SDL_MOUSEMOTION,
                    {from->x + (to->x - from->x) * i / 4, from->y + (to->y - from->y) * i / 4});
      });
    Do([to, found] {
      if (*found) PushMouse(SDL_MOUSEBUTTONUP, *to);
    });
    Wait(40);
  }
  // Wheel notches, one every few frames, until the shop's centred tile is the item.
  void ShopPick(const std::string& uid) {
    for (int i = 0; i < 48; ++i)
      Do(
          [uid] {
            auto* page = Shop().GetShopPage();
            Quorvane::CUICarousel& carousel = page->GetCarousel();
            int want = -1;
            const auto& tiles = carousel.GetChildren();
            for (size_t t = 0; t < tiles.size(); ++t) {
              auto* tile = dynamic_cast<CUIShopItem*>(tiles[t]);
              if (tile && tile->GetShopItem() && tile->GetShopItem()->GetLogic() &&
                  uid == tile->GetShopItem()->GetLogic()->GetUID())
                want = int(t);
            }
            if (!Check(want >= 0, "the shop lists no " + uid)) return;
            if (want != carousel.GetCurrentIndex()) PushWheel(want < carousel.GetCurrentIndex() ? 1 : -1);
          },
          4);
    Wait(30);
    Do([uid] {
      auto* tile = dynamic_cast<CUIShopItem*>(Shop().GetShopPage()->GetCarousel().GetCurrentItem());
      Check(tile && tile->GetShopItem() && uid == tile->GetShopItem()->GetLogic()->GetUID(),
            "the wheel did not bring " + uid + " to the middle of the shop");
    });
  }
  // Taps the shop's centred tile: the park starts placing it.
  void ShopBuy(const std::string& uid) {
    ShopPick(uid);
    Shot("shop_" + uid);
    TapNode([] { return Shop().GetShopPage()->GetCarousel().GetCurrentItem(); }, "the centred shop tile");
    Do([uid] {
      Check(Hud().GetCurrentPage() == CMainUI::PAGE_PARK, "the shop stayed open after a tap on " + uid);
      Check(Map().GetMode() == CZooMap::MODE_PLACING, "the park is not placing " + uid);
    });
  }
  void Shot(const std::string& name) { Screenshot(name + ".png"); }
};

class CDriverScene : public platform::IScene {
 public:
  explicit CDriverScene(CPlan& plan) : m_Plan(plan) {}
  void OnUpdate(float elapsed) override {
    ++m_Frame;
    if (g_GamePtr)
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
  int64_t m_Frame = 0;
};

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

// Checks after a placement was confirmed: one more of the type, and the cash went down.
// Checks after a placement was confirmed: one more of the type, and the cash went down (unless a
// daily gift came in meanwhile).
struct SLedger {
  int32_t cash = 0;
  int count = 0;
  int gifts = 0;
};
SLedger g_Before;

void Remember(CGpObject::GpType type) {
  g_Before = {Cash(), Count(type), g_Gifts};
}
bool Paid() {
  return Cash() < g_Before.cash || g_Gifts != g_Before.gifts;
}
void ExpectBought(CGpObject::GpType type, const std::string& what) {
  Check(Map().GetMode() == CZooMap::MODE_NORMAL,
        what + ": the placement did not end" +
            (Map().GetEditObject() && !Map().GetEditObject()->IsValid() ? " (refused where it stands)" : ""));
  Check(Count(type) == g_Before.count + 1, what + ": " + std::to_string(Count(type)) +
                                               " in the park, expected " +
                                               std::to_string(g_Before.count + 1));
  Check(Paid(), what + " cost nothing: the cash stayed " + std::to_string(Cash()));
}

void Plan(CPlan& plan) {
  using O = CGpObject;
  using M = CUIContextMenu;
  static CGpObject* s_Stand = nullptr;
  static CGpObject* s_Toilets = nullptr;
  static uint32_t s_MovedX = 0, s_MovedY = 0;

  plan.Wait(60);
  plan.Step("new park");
  plan.Do([] {
    // The tutorial is over (its own run is the tutorial's test): the advisors are silent, its flags
    // cleared as its last quest clears them, and the items its quests hand out unlocked as their
    // rewards unlock them.
    if (CQuestManager* quests = g_GamePtr->GetQuests()) {
      quests->DropQuests();
      quests->ClearQuestFlags(~0u);
      // The new-animal hints pay a reward of their own as the popularity grows: kept quiet, so
      // that the cash tells only what the purchases cost.
      quests->SetQuestFlags(QUEST_FLAG_ALAN);
    }
    if (CMainUI* hud = g_GamePtr->GetHud()) hud->CloseActorDialog();
    Shop().GetCatalog().NewGame();
    for (const char* uid : {"roads_road", "animals_goat", "buildings_frenchfries", "buildings_toilets",
                            "decorations_palm", "employees_guardian"})
      Shop().GetQuestCatalog().MakeAvailable(uid);
    Shop().GetQuestCatalog().StoreItem("decorations_statue");
    Check(Map().GetMode() == CZooMap::MODE_NORMAL, "the park is not open");
    Check(Count(O::GP_ENCLOSURE) == 0 && Count(O::GP_ANIMAL) == 0, "the new park is not empty");
  });
  plan.Wait(20);
  plan.Shot("01_new_park");

  // The first daily gift comes a minute into a new game: taken first, it does not break into a
  // placement later.
  plan.Step("daily gift");
  plan.Wait(3300);
  for (int i = 0; i < 60; ++i) plan.DismissGift();
  plan.Do([] {
    Check(g_Gifts == 1, std::to_string(g_Gifts) + " daily gifts taken in the first minute, expected 1");
    Check(!CDailyReward::Get()->IsWindowVisible(), "a tap did not close the daily gift");
  });

  plan.Step("the side menu's shop button");
  plan.TapNode([] { return Hud().GetSideMenu()->GetToggle(); }, "the side menu toggle");
  plan.TapNode([] { return Hud().GetSideMenu()->GetButton(CUISideMenu::BT_SHOP); },
               "the side menu's shop button");
  plan.Do(
      [] { Check(Hud().GetCurrentPage() == CMainUI::PAGE_SHOP, "the shop button did not open the shop"); });
  plan.Shot("02_shop_button");
  plan.Key(SDLK_ESCAPE);
  plan.Do([] { Check(Hud().GetCurrentPage() == CMainUI::PAGE_PARK, "Escape did not close the shop"); });

  // Clicks and keys whose press and release reach the same frame count all the same.
  plan.Step("quick clicks");
  plan.QuickClick([] { return Hud().GetSideMenu()->GetToggle(); }, "the side menu toggle");
  plan.QuickClick([] { return Hud().GetSideMenu()->GetButton(CUISideMenu::BT_SHOP); },
                  "the side menu's shop button");
  plan.Do([] {
    Check(Hud().GetCurrentPage() == CMainUI::PAGE_SHOP, "a quick click on the shop button was lost");
  });
  plan.QuickKey(SDLK_ESCAPE);
  plan.Do([] { Check(Hud().GetCurrentPage() == CMainUI::PAGE_PARK, "a quick Escape was lost"); });

  plan.Step("road");
  plan.Key(SDLK_s);
  plan.Do([] { Check(Hud().GetCurrentPage() == CMainUI::PAGE_SHOP, "S did not open the shop"); });
  plan.Do([] { Remember(O::GP_ROAD); });
  plan.ShopBuy("roads_road");
  plan.TapTile(1, 21);
  plan.TapTile(10, 21);
  plan.Shot("03_road_placing");
  plan.TapNode(
      [] { return static_cast<Quorvane::CUIObject*>(Hud().GetPlacementMenu()->GetButton(M::VALID)); },
      "the placement menu's tick");
  plan.Do([] { ExpectBought(O::GP_ROAD, "the road"); });
  plan.Shot("04_road");

  plan.Step("pen");
  plan.Key(SDLK_s);
  plan.Do([] { Remember(O::GP_ENCLOSURE); });
  plan.ShopBuy("pens_plain");
  plan.TapTile(14, 19);
  plan.Shot("05_pen_placing");
  plan.Key(SDLK_RETURN);
  plan.Do([] { ExpectBought(O::GP_ENCLOSURE, "the pen"); });
  plan.Shot("06_pen");

  plan.Step("animal");
  plan.TapObject([] { return Newest(O::GP_ENCLOSURE); }, "the pen");
  plan.TapMenu(M::ADD_ANIMAL, "add animal");
  plan.Do([] {
    Check(Hud().GetCurrentPage() == CMainUI::PAGE_SHOP, "the add-animal button did not open the shop");
  });
  plan.Do([] { Remember(O::GP_ANIMAL); });
  plan.ShopBuy("animals_goat");
  // The pen was selected: the goat waits at a free place inside it.
  plan.Shot("07_goat_placing");
  plan.Key(SDLK_RETURN);
  plan.Do([] { ExpectBought(O::GP_ANIMAL, "the goat"); });
  plan.Shot("08_goat");

  plan.Step("stand");
  plan.Key(SDLK_s);
  plan.Do([] { Remember(O::GP_BUILDING); });
  plan.ShopBuy("buildings_frenchfries");
  plan.TapTile(6, 20);
  plan.Key(SDLK_RETURN);
  plan.Do([] {
    ExpectBought(O::GP_BUILDING, "the stand");
    s_Stand = Newest(O::GP_BUILDING);
  });
  plan.Step("toilets");
  plan.Key(SDLK_s);
  plan.Do([] { Remember(O::GP_BUILDING); });
  plan.ShopBuy("buildings_toilets");
  plan.TapTile(4, 22);
  plan.Key(SDLK_RETURN);
  plan.Do([] {
    ExpectBought(O::GP_BUILDING, "the toilets");
    s_Toilets = Newest(O::GP_BUILDING);
  });
  plan.Shot("09_stand_toilets");

  plan.Step("palms");
  plan.Key(SDLK_s);
  plan.Do([] { Remember(O::GP_DECORATION); });
  plan.ShopBuy("decorations_palm");
  plan.TapTile(3, 19);
  plan.Key(SDLK_RETURN);
  plan.Do([] {
    Check(Count(O::GP_DECORATION) == 1, "the palm is not in the park");
    Check(Map().GetMode() == CZooMap::MODE_PLACING, "no second palm offered");
    Remember(O::GP_DECORATION);
  });
  // The next palm, offered beside the first, goes where the player taps.
  plan.TapTile(8, 19);
  plan.Key(SDLK_RETURN);
  plan.Key(SDLK_ESCAPE);
  plan.Do([] {
    Check(Count(O::GP_DECORATION) == 2, std::to_string(Count(O::GP_DECORATION)) + " palms, expected 2");
    Check(Map().GetMode() == CZooMap::MODE_NORMAL, "Escape did not stop the next palm");
  });
  plan.Shot("10_palms");

  plan.Step("guardian");
  plan.Key(SDLK_s);
  plan.Do([] { Remember(O::GP_GUARDIAN); });
  plan.ShopBuy("employees_guardian");
  plan.TapTile(7, 21);
  plan.Key(SDLK_RETURN);
  plan.Do([] { ExpectBought(O::GP_GUARDIAN, "the guardian"); });
  plan.Shot("11_guardian");

  plan.Step("move and flip the toilets");
  plan.TapObject([] { return s_Toilets; }, "the toilets");
  plan.Shot("12_toilets_menu");
  plan.TapMenu(M::MOVE, "move");
  plan.Do([] {
    Check(Map().GetMode() == CZooMap::MODE_MOVING, "the move button did not start moving");
    uint32_t x1, y1;
    s_Toilets->GetBounds(s_MovedX, s_MovedY, x1, y1);
  });
  // The toilets go where the player taps next.
  plan.TapTile(2, 22);
  plan.Shot("13_moving");
  static bool s_Flipped = false;
  plan.Do([] { s_Flipped = s_Toilets->IsFlipped(); });
  plan.Key(SDLK_r);
  plan.Do([] { Check(s_Toilets->IsFlipped() != s_Flipped, "R did not flip the toilets being moved"); });
  plan.Key(SDLK_RETURN);
  plan.Do([] {
    Check(Map().GetMode() == CZooMap::MODE_NORMAL, "Enter did not end the move");
    uint32_t x0, y0, x1, y1;
    s_Toilets->GetBounds(x0, y0, x1, y1);
    Check(x0 != s_MovedX || y0 != s_MovedY, "the toilets did not move from " + At(int(x0), int(y0)));
  });
  plan.Shot("14_moved");

  plan.Step("sell with Delete");
  plan.Do([] { Remember(O::GP_DECORATION); });
  plan.TapObject([] { return Newest(O::GP_DECORATION); }, "a palm");
  // The palm counts for popularity: the first Delete asks, the second sells.
  plan.Key(SDLK_DELETE);
  plan.Do([] { Check(Count(O::GP_DECORATION) == g_Before.count, "the first Delete sold without asking"); });
  plan.Key(SDLK_DELETE);
  plan.Do([] {
    Check(Count(O::GP_DECORATION) == g_Before.count - 1, "Delete did not take the palm away");
    Check(Cash() > g_Before.cash, "selling brought no money");
  });
  plan.Step("sell with the menu");
  plan.TapObject([] { return Newest(O::GP_DECORATION); }, "the other palm");
  plan.Shot("15_palms_menu");
  plan.TapMenu(M::SELL, "sell");
  plan.Do([] { Check(Count(O::GP_DECORATION) == 0, "the sell button left the palm"); });
  plan.Shot("16_sold");

  // The statue the tutorial's last quest gave, out of the inventory; stored again; out again.
  plan.Step("the inventory");
  plan.Key(SDLK_i);
  plan.Do([] { Check(Hud().GetCurrentPage() == CMainUI::PAGE_INVENTORY, "I did not open the inventory"); });
  plan.Shot("17_inventory");
  plan.TapNode([] { return Shop().GetInventoryPage()->GetCarousel().GetCurrentItem(); },
               "the inventory tile");
  plan.Do([] {
    Check(Map().GetMode() == CZooMap::MODE_PLACING, "the inventory tile did not start placing");
    Remember(O::GP_DECORATION);
  });
  plan.TapTile(3, 19);
  plan.Shot("18_statue_placing");
  plan.Key(SDLK_RETURN);
  plan.Do([] {
    Check(Count(O::GP_DECORATION) == g_Before.count + 1, "the statue did not come out of the inventory");
    Check(Cash() >= g_Before.cash, "placing from the inventory cost money");
    Check(Shop().GetCatalog().GetInventorySize() == 0, "the inventory still holds the statue");
  });
  plan.Shot("19_statue_out");
  plan.Step("store the statue");
  plan.TapObject([] { return Newest(O::GP_DECORATION); }, "the statue");
  plan.Shot("20_statue_menu");
  plan.TapMenu(M::STORE, "store");
  plan.Do([] {
    Check(Count(O::GP_DECORATION) == g_Before.count, "the store button left the statue");
    Check(Shop().GetCatalog().GetInventorySize() == 1, "the inventory does not hold the statue");
  });
  plan.Key(SDLK_i);
  plan.TapNode([] { return Shop().GetInventoryPage()->GetCarousel().GetCurrentItem(); },
               "the inventory tile");
  plan.TapTile(8, 19);
  plan.Key(SDLK_RETURN);
  plan.Do([] {
    Check(Count(O::GP_DECORATION) == g_Before.count + 1, "the statue did not come back");
    Check(Shop().GetCatalog().GetInventorySize() == 0, "the inventory still holds the statue");
  });
  plan.Shot("21_statue_back");

  plan.Step("information panel");
  plan.TapObject([] { return s_Stand; }, "the stand");
  plan.TapMenu(M::INFO, "information");
  plan.Do([] { Check(Hud().GetInfoPanel()->IsOpen(), "the information button did not open the panel"); });
  plan.Shot("22_stand_info");
  plan.Key(SDLK_ESCAPE);
  plan.Do([] { Check(!Hud().GetInfoPanel()->IsOpen(), "Escape left the panel open"); });

  plan.Step("feed and heal the goat");
  plan.Do([] { Remember(O::GP_ANIMAL); });
  plan.TapObject([] { return Newest(O::GP_ANIMAL); }, "the goat");
  plan.Shot("23_goat_menu");
  plan.TapMenu(M::FEED, "feed");
  plan.Do([] { Check(Paid(), "the meal cost nothing"); });
  // Healing costs three days of keep, whatever the goat's health.
  plan.Do([] { Remember(O::GP_ANIMAL); });
  plan.TapObject([] { return Newest(O::GP_ANIMAL); }, "the goat");
  plan.TapMenu(M::HEAL, "heal");
  plan.Do([] {
    Check(Paid(), "healing cost nothing");
    Check(Hud().GetObjectMenu()->GetState() != CUIContextMenu::STATE_OPEN,
          "the menu stayed open after healing");
  });
  plan.Shot("24_goat_cared_for");

  plan.Step("ticket price");
  plan.TapObject([] { return Newest(O::GP_BUILDING) ? Map().GetObjects().front() : nullptr; },
                 "the entrance");
  plan.Shot("25_entrance_menu");
  plan.TapMenu(M::PRICE_UP, "price up");
  plan.TapMenu(M::PRICE_UP, "price up");
  plan.TapMenu(M::PRICE_DOWN, "price down");
  plan.Shot("26_ticket");
  plan.Key(SDLK_ESCAPE);

  plan.Step("fire the guardian");
  plan.Do([] { Remember(O::GP_GUARDIAN); });
  plan.TapObject([] { return Newest(O::GP_GUARDIAN); }, "the guardian");
  plan.Shot("27_guardian_menu");
  plan.TapMenu(M::FIRE, "fire");
  // A fired worker walks out of the park before leaving it.
  plan.Do([] {
    auto* guardian = dynamic_cast<CGpEmployee*>(Newest(O::GP_GUARDIAN));
    Check(!guardian || guardian->IsFired(), "the fire button kept the guardian on");
  });
  plan.Wait(900);
  plan.Do(
      [] { Check(Count(O::GP_GUARDIAN) == g_Before.count - 1, "the fired guardian never left the park"); });
  plan.Shot("28_fired");
  plan.Do([] { std::printf("cash %d\n", int(Cash())); });
  plan.Wait(10);
  plan.Quit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: build_by_hand_e2e DATA_DIR WIDTH HEIGHT WORK_DIR\n");
    return 2;
  }
  g_Width = std::atoi(argv[2]);
  g_Height = std::atoi(argv[3]);
  const fs::path work = fs::absolute(argv[4]);
  std::error_code ec;
  fs::remove_all(work / "home", ec);
  fs::create_directories(work / "home", ec);
  if (ec) {
    std::fprintf(stderr, "FAIL: can't make %s: %s\n", (work / "home").c_str(), ec.message().c_str());
    return 1;
  }
  CPlan plan(work);
  Plan(plan);

  platform::RunOptions options;
  options.dataDir = argv[1];
  options.homeDir = (work / "home").string();
  options.headless = true;
  options.fixedStep = true;
  options.seed = 1;
  options.width = g_Width, options.height = g_Height;
  options.park = true;
  options.script = plan.Script();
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
    platform::SetPlatform({});
    if (code != 0) Check(false, "the game did not launch");
    if (!g_Failed && !plan.Done()) Check(false, "the run ended before the last step");
    for (const std::string& file : plan.Files())
      if (!g_Failed) Check(fs::exists(file), file + " was not written");
  }
  if (g_Failed) return 1;
  std::printf("ok: a park built by hand at %dx%d, %zu screenshots in %s\n", g_Width, g_Height,
              plan.Files().size(), work.c_str());
  return 0;
}
