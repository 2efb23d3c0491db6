// Building a park on the real engine, headless: the park state of the real game, driven as the shop
// and the placement menu drive it. Items are handed to the park at chosen frames, scripted touches
// tap and drag them, the edit is confirmed, and the grid and objects are checked after each step;
// each step leaves a screenshot with the camera on it.
//
//   park_building_e2e DATA_DIR [SHOT_DIR]
//
// Without SHOT_DIR the screenshots go to a temporary directory, removed when every check passed.
// Exits 1 with a "FAIL" line naming the step on the first failed check.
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
#include "map/drawables/map_road.h"
#include "map/drawables/map_sprite_drawable.h"
#include "map/grid.h"
#include "map/map_drawable.h"
#include "map/park_builder.h"
#include "map/zoo_map.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_locked_zone.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_app.h"
#include "resources/rsc_manager.h"
#include "shell/app_delegate.h"
#include "shell/game.h"
#include "shell/player.h"
#include "shop/shop_item_rsc.h"

namespace {

namespace fs = std::filesystem;
using Vec2f = CIsoMap::Vec2f;
using Kind = platform::ScriptEvent::Kind;

constexpr int kWidth = 1280, kHeight = 720;
// Every tap lands here; the camera brings the tile under it first.
constexpr float kTapX = kWidth / 2.f, kTapY = kHeight / 2.f;

std::string g_Step = "start";
bool g_Failed = false;

// Reports the first failure and ends the run after this frame.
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
CGridElement* Tile(int x, int y) {
  return Map().GetGrid().GetElementAt(x, y);
}
std::string At(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

const char* TypeName(uint32_t type) {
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

bool ExpectType(int x, int y, CGrid::Type type) {
  const CGridElement* tile = Tile(x, y);
  if (!Check(tile != nullptr, "no tile at " + At(x, y))) return false;
  return Check(tile->m_Type == type,
               "tile " + At(x, y) + " is " + TypeName(tile->m_Type) + ", expected " + TypeName(type));
}

int Count(CGpObject::GpType type) {
  int count = 0;
  for (const CGpObject* object : Map().GetObjects()) count += object->GetType() == type;
  return count;
}

bool ExpectCount(CGpObject::GpType type, int expected, const char* what) {
  const int count = Count(type);
  return Check(count == expected,
               std::to_string(count) + " " + what + " in the park, expected " + std::to_string(expected));
}

// The shop's item of a uid ("pens_plain" lives in /pens/plain).
CShopItemRsc* Item(const char* uid) {
  auto* item = dynamic_cast<CShopItemRsc*>(
      g_RscManager.GetRsc(CRscManager::UID2CatalogPath(uid).c_str(), "shopitem", "CShopItemRsc"));
  Check(item != nullptr, std::string("no shop item for ") + uid);
  return item;
}

// Moves the camera so that the middle of the tile's diamond lies under the tap point.
bool Aim(int x, int y) {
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
bool ExpectRect(int x0, int y0, int x1, int y1, CGrid::Type type) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!ExpectType(x, y, type)) return false;
  return true;
}

// The tiles of a pen made of these rectangles: fence where one of the eight neighbours is outside,
// enclosure inside, and the tiles around it untouched (free).
using Rect = std::pair<std::pair<int, int>, std::pair<int, int>>;
bool ExpectPen(const std::vector<Rect>& rects) {
  std::set<std::pair<int, int>> in;
  int minX = 1000, minY = 1000, maxX = -1, maxY = -1;
  for (const Rect& r : rects)
    for (int y = r.first.second; y <= r.second.second; ++y)
      for (int x = r.first.first; x <= r.second.first; ++x) {
        in.insert({x, y});
        minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x),
        maxY = std::max(maxY, y);
      }
  for (int y = minY - 1; y <= maxY + 1; ++y)
    for (int x = minX - 1; x <= maxX + 1; ++x) {
      if (!in.count({x, y})) {
        const CGridElement* tile = Tile(x, y);
        if (tile && tile->m_Type != CGrid::TILE_FREE && !ExpectType(x, y, CGrid::TILE_FREE)) return false;
        continue;
      }
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || !in.count({x + dx, y + dy});
      if (!ExpectType(x, y, edge ? CGrid::TILE_FENCE : CGrid::TILE_ENCLOSURE)) return false;
    }
  CGpEnclosure* pen = Map().GetEnclosureAt(Tile(rects[0].first.first, rects[0].first.second));
  if (!Check(pen != nullptr, "no enclosure on " + At(rects[0].first.first, rects[0].first.second)))
    return false;
  for (const auto& [x, y] : in)
    if (!Check(Map().GetEnclosureAt(Tile(x, y)) == pen, "tile " + At(x, y) + " is not in the same pen"))
      return false;
  return Check(pen->GetTileCount() == in.size(), "the pen holds " + std::to_string(pen->GetTileCount()) +
                                                     " tiles, expected " + std::to_string(in.size())) &&
         Check(!Map().GetDrawables(pen).empty(), "the pen has no drawables");
}

bool ExpectBounds(const CGpObject* object, int x0, int y0, int x1, int y1, const char* what) {
  if (!Check(object != nullptr, std::string("no ") + what)) return false;
  uint32_t a, b, c, d;
  object->GetBounds(a, b, c, d);
  return Check(int(a) == x0 && int(b) == y0 && int(c) == x1 && int(d) == y1,
               std::string(what) + " covers " + At(int(a), int(b)) + "-" + At(int(c), int(d)) +
                   ", expected " + At(x0, y0) + "-" + At(x1, y1));
}

// The tiles the pen's fence pieces stand on, shifted down by dy rows.
std::set<std::pair<int, int>> FenceTiles(const CGpObject& pen, int dy = 0) {
  std::set<std::pair<int, int>> tiles;
  for (const CMapDrawable* drawable : Map().GetDrawables(&pen))
    if (drawable->GetKind() == CMapDrawable::KIND_FENCE)
      if (const CGridElement* tile = static_cast<const CMapSpriteDrawable*>(drawable)->GetTile())
        tiles.insert({tile->m_X, tile->m_Y + dy});
  return tiles;
}

int32_t Cash() {
  return g_GamePtr->GetPlayer()->GetCash();
}

// The run as a timeline: actions of the park at frames, and the script of touches and screenshots
// the engine plays at frames. Script frames count from 1, as the engine's.
class CPlan {
 public:
  explicit CPlan(fs::path shots) : m_Shots(std::move(shots)) {}

  // An action of this frame, run before the game's frame.
  void Do(std::function<void()> action) {
    m_Actions.emplace(m_Now, std::move(action));
    m_Now += 2;
  }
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
    platform::ScriptEvent e;
    e.frame = m_Now, e.kind = Kind::Screenshot, e.text = (m_Shots / name).string();
    m_Script.push_back(e);
    m_Files.push_back(e.text);
    m_Now += 2;
  }
  void Quit() {
    platform::ScriptEvent e;
    e.frame = m_Now, e.kind = Kind::Quit;
    m_Script.push_back(e);
  }

  int64_t Now() const { return m_Now; }
  const std::vector<platform::ScriptEvent>& Script() const { return m_Script; }
  const std::vector<std::string>& Files() const { return m_Files; }
  // The actions due at the frame, taken from the plan.
  std::vector<std::function<void()>> Due(int64_t frame) {
    std::vector<std::function<void()>> due;
    auto range = m_Actions.equal_range(frame);
    for (auto it = range.first; it != range.second; ++it) due.push_back(std::move(it->second));
    m_Actions.erase(range.first, range.second);
    return due;
  }
  bool Done() const { return m_Actions.empty(); }

 private:
  fs::path m_Shots;
  int64_t m_Now = 10;
  std::multimap<int64_t, std::function<void()>> m_Actions;
  std::vector<platform::ScriptEvent> m_Script;
  std::vector<std::string> m_Files;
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
void PlanPark(CPlan& plan) {
  // Shared between the steps; only the actions touch them, in frame order.
  struct SState {
    int32_t cash = 0, cost = 0;
    CGpObject* fries = nullptr;
    CGpObject* palm = nullptr;
    CGpObject* pen = nullptr;
    std::set<std::pair<int, int>> fences;  // the tiles of the pen's fence pieces
    Vec2f dragFrom, dragTo;
    int moveX = 0, moveY = 0;
    int32_t refund = 0;
    size_t objects = 0;
  };
  static SState s;
  s = SState{};

  // Editing is confirmed as the placement menu's tick does: the cost paid is the one shown.
  auto confirm = [](const char* what) {
    CZooMap& map = Map();
    if (!Check(map.GetEditObject() != nullptr, std::string("nothing being placed for ") + what)) return;
    if (!Check(map.GetEditObject()->IsValid(), std::string(what) + " is refused where it should fit")) return;
    s.cash = Cash();
    s.cost = map.GetEditCost();
    map.EndEdit();
    Check(Cash() == s.cash - s.cost, std::string(what) + ": cash " + std::to_string(Cash()) + ", expected " +
                                         std::to_string(s.cash - s.cost));
  };

  plan.Step("new park");
  plan.Do([] {
    CZooMap& map = Map();
    if (!Check(map.GetMode() == CZooMap::MODE_NORMAL,
               "the park is not open (mode " + std::to_string(map.GetMode()) + ")"))
      return;
    Check(map.GetGrid().GetWidth() == CZooMap::kNewParkSide &&
              map.GetGrid().GetHeight() == CZooMap::kNewParkSide,
          "the new park is not " + std::to_string(CZooMap::kNewParkSide) + " tiles wide");
    Check(Quorvane::g_System.GetScreenWidth() == kWidth && Quorvane::g_System.GetScreenHeight() == kHeight,
          "the screen is not the window's size");
    ExpectCount(CGpObject::GP_BUILDING, 1, "buildings (the entrance)");
    ExpectRect(0, 19, 0, 22, CGrid::TILE_BUILDING);
    const int32_t ap = g_GamePtr->GetPlayer()->GetAP();
    Check(ap == CParkBuilder::kEntranceGift, "the new park's entrance gave " + std::to_string(ap) +
                                                 " AP, expected its gift of " +
                                                 std::to_string(CParkBuilder::kEntranceGift));
    // Building is tried over the whole map: every locked zone is bought first, as the object
    // menu's buy button does.
    g_GamePtr->GetPlayer()->SetCash(INT32_MAX);
    for (CGpObject* object : std::vector<CGpObject*>(map.GetObjects().begin(), map.GetObjects().end())) {
      if (object->GetType() != CGpObject::GP_LOCKED_ZONE) continue;
      map.SelectLockedZone(*static_cast<CGpLockedZone*>(object));
      Check(map.BuySelectedZone(), "a locked zone could not be bought");
    }
    g_GamePtr->GetPlayer()->SetCash(5000);
  });
  plan.Shot("00_new_park.png", 3, 21);

  // A road from the spawn tile in front of the entrance, (1, 21) to (10, 21): two taps.
  plan.Step("road");
  plan.Do([] { Map().ShopItemInput(Item("roads_road"), CZooMap::INPUT_CASH, nullptr); });
  plan.TapTile(1, 21);
  plan.TapTile(10, 21);
  plan.Do([confirm] {
    const int32_t perTile = int32_t(Item("roads_road")->GetPriceWeak());
    Check(perTile > 0 && Map().GetEditCost() == 10 * perTile,
          "the road costs " + std::to_string(Map().GetEditCost()) + ", expected 10 tiles");
    confirm("the road");
    ExpectRect(1, 21, 10, 21, CGrid::TILE_ROAD);
    ExpectType(11, 21, CGrid::TILE_FREE);
    ExpectCount(CGpObject::GP_ROAD, 1, "roads");
    Check(Map().GetSpawnTile(true) == Tile(1, 21), "the spawn tile has no road");
    Check(Map().GetMode() == CZooMap::MODE_NORMAL, "still editing after the road");
  });
  plan.Shot("01_road.png", 5, 21);

  // A plain pen: a tap at (12, 16) fences (8, 12)-(12, 16).
  plan.Step("plain pen");
  plan.Do([] { Map().ShopItemInput(Item("pens_plain"), CZooMap::INPUT_CASH, nullptr); });
  plan.TapTile(12, 16);
  plan.Do([confirm] {
    confirm("the plain pen");
    ExpectPen({{{8, 12}, {12, 16}}});
    Check(Map().GetEnclosureCount() == 1, "not one pen");
  });
  plan.Shot("02_plain_pen.png", 10, 14);

  // A savanna pen overlapping the plain one is refused; apart, at (20, 12)-(24, 16), it is placed.
  plan.Step("savanna pen");
  plan.Do([] { Map().ShopItemInput(Item("pens_savanna"), CZooMap::INPUT_CASH, nullptr); });
  plan.TapTile(14, 16);
  plan.Do([] {
    CZooMap& map = Map();
    if (!Check(map.GetEditObject() != nullptr, "no savanna pen being placed")) return;
    Check(!map.GetEditObject()->IsValid(), "a savanna pen over the plain pen is accepted");
    map.EndEdit();
    Check(map.GetMode() == CZooMap::MODE_PLACING, "a refused pen ended the edit");
    map.CancelEdit();
    ExpectPen({{{8, 12}, {12, 16}}});
    map.ShopItemInput(Item("pens_savanna"), CZooMap::INPUT_CASH, nullptr);
  });
  plan.TapTile(24, 16);
  plan.Do([confirm] {
    confirm("the savanna pen");
    ExpectPen({{{20, 12}, {24, 16}}});
    Check(Map().GetEnclosureCount() == 2, "not two pens");
    Check(Map().GetEnclosureAt(Tile(22, 14)) != Map().GetEnclosureAt(Tile(10, 14)), "the pens are one");
  });
  plan.Shot("03_savanna_pen.png", 22, 14);

  // A second plain pen sharing a 3 x 3 corner, (10, 14)-(14, 18), joins the first: 16 new tiles.
  plan.Step("merged pens");
  plan.Do([] { Map().ShopItemInput(Item("pens_plain"), CZooMap::INPUT_CASH, nullptr); });
  plan.TapTile(14, 18);
  plan.Do([confirm] {
    const int32_t perTile = int32_t(Item("pens_plain")->GetPriceWeak());
    Check(perTile > 0 && Map().GetEditCost() == 16 * perTile,
          "the joining pen costs " + std::to_string(Map().GetEditCost()) + ", expected 16 tiles");
    confirm("the joining plain pen");
    ExpectPen({{{8, 12}, {12, 16}}, {{10, 14}, {14, 18}}});
    ExpectPen({{{20, 12}, {24, 16}}});
    Check(Map().GetEnclosureCount() == 2, std::to_string(Map().GetEnclosureCount()) + " pens, expected 2");
  });
  plan.Shot("04_merged_pens.png", 12, 16);

  // French fries (2 x 1) beside the road, (5, 20)-(6, 20); a palm behind its middle at (5, 19), half hidden;
  // ice cream in front of the pen's fence at (9, 18).
  plan.Step("building and decoration");
  plan.Do([] { Map().ShopItemInput(Item("buildings_frenchfries"), CZooMap::INPUT_CASH, nullptr); });
  plan.TapTile(6, 20);
  plan.Do([confirm] {
    s.objects = Map().GetObjects().size();
    confirm("the french fries");
    s.fries = Map().GetObjects().back();
    ExpectBounds(s.fries, 5, 20, 6, 20, "the french fries");
    ExpectRect(5, 20, 6, 20, CGrid::TILE_BUILDING);
    Check(s.fries && s.fries->IsConnectedToRoad(), "the french fries are not on the road");
    Check(Map().GetObjects().size() == s.objects + 1, "the french fries did not join the park");
    Map().ShopItemInput(Item("decorations_palm"), CZooMap::INPUT_CASH, Tile(5, 19));
  });
  plan.Do([confirm] {
    confirm("the palm");
    // The next palm is offered beside it, as after every decoration bought; no thanks.
    Check(Map().GetMode() == CZooMap::MODE_PLACING, "no next palm offered");
    Map().CancelEdit();
    s.palm = Map().GetObjects().back();
    ExpectBounds(s.palm, 5, 19, 5, 19, "the palm");
    ExpectType(5, 19, CGrid::TILE_DECORATION);
    ExpectCount(CGpObject::GP_DECORATION, 1, "decorations");
    Map().ShopItemInput(Item("buildings_icecream"), CZooMap::INPUT_CASH, nullptr);
  });
  plan.TapTile(9, 18);
  plan.Do([confirm] {
    confirm("the ice cream");
    ExpectType(9, 18, CGrid::TILE_BUILDING);
    ExpectType(10, 18, CGrid::TILE_FENCE);
    ExpectCount(CGpObject::GP_BUILDING, 3, "buildings");
  });
  plan.Shot("05_building_decoration.png", 6, 20);

  // The french fries dragged to the lower right; they keep their shape and leave their tiles.
  plan.Step("move");
  plan.Do([] {
    Map().StartMoving(s.fries);
    Check(Map().GetMode() == CZooMap::MODE_MOVING, "moving did not start");
  });
  plan.Do([] {
    if (!Aim(6, 20)) return;
    const CGridElement* from = Map().ScreenToMap({kTapX, kTapY});
    const CGridElement* to = Map().ScreenToMap({kTapX + 320, kTapY + 160});
    if (!Check(from && to, "the drag leaves the map")) return;
    s.moveX = int(to->m_X) - int(from->m_X), s.moveY = int(to->m_Y) - int(from->m_Y);
  });
  plan.Touch(Kind::Down, kTapX, kTapY);
  plan.Touch(Kind::Move, kTapX, kTapY);
  plan.Touch(Kind::Move, kTapX + 160, kTapY + 80);
  plan.Touch(Kind::Move, kTapX + 320, kTapY + 160);
  plan.Touch(Kind::Up, kTapX + 320, kTapY + 160);
  plan.Do([] {
    CZooMap& map = Map();
    if (!Check(s.moveX != 0 || s.moveY != 0, "the drag crosses no tile")) return;
    const int x0 = 5 + s.moveX, y0 = 20 + s.moveY;
    if (!ExpectBounds(s.fries, x0, y0, x0 + 1, y0, "the dragged french fries")) return;
    if (!Check(map.GetEditObject() == s.fries && s.fries->IsValid(), "the french fries do not fit there"))
      return;
    s.cash = Cash();
    s.cost = map.GetEditCost();
    map.EndEdit();
    Check(map.GetMode() == CZooMap::MODE_NORMAL, "the move did not end");
    Check(Cash() == s.cash - s.cost, "the move was not paid");
    ExpectRect(5, 20, 6, 20, CGrid::TILE_FREE);
    ExpectRect(x0, y0, x0 + 1, y0, CGrid::TILE_BUILDING);
    ExpectCount(CGpObject::GP_BUILDING, 3, "buildings");
  });
  plan.Shot("06_moved.png", [] { return std::pair{6 + s.moveX, 20 + s.moveY}; });
  plan.Step("sell");
  plan.Do([] {
    s.refund = s.palm->GetArgus();
    s.cash = Cash();
    s.objects = Map().GetObjects().size();
    Map().SellObject(s.palm);
    s.palm = nullptr;
    Check(Cash() == s.cash + s.refund,
          "the sale paid " + std::to_string(Cash() - s.cash) + ", expected " + std::to_string(s.refund));
    ExpectType(5, 19, CGrid::TILE_FREE);
    ExpectCount(CGpObject::GP_DECORATION, 0, "decorations");
    Check(Map().GetObjects().size() == s.objects - 1, "the palm is still listed");
  });
  plan.Shot("07_sold.png", 6, 20);

  // Ice cream on the road is refused: confirming does nothing, cancelling leaves the road.
  plan.Step("refused");
  plan.Do([] {
    s.objects = Map().GetObjects().size();
    Map().ShopItemInput(Item("buildings_icecream"), CZooMap::INPUT_CASH, nullptr);
  });
  plan.TapTile(3, 21);
  plan.Do([] {
    CZooMap& map = Map();
    if (!Check(map.GetEditObject() != nullptr, "no ice cream being placed")) return;
    Check(!map.GetEditObject()->IsValid(), "ice cream on the road is accepted");
    s.cash = Cash();
    map.EndEdit();
    Check(map.GetMode() == CZooMap::MODE_PLACING, "a refused building ended the edit");
    Check(Cash() == s.cash, "a refused building was paid");
  });
  plan.Shot("08_refused.png", 3, 21);
  plan.Do([] {
    CZooMap& map = Map();
    map.CancelEdit();
    Check(map.GetMode() == CZooMap::MODE_NORMAL, "cancelling did not end the edit");
    ExpectRect(1, 21, 10, 21, CGrid::TILE_ROAD);
    Check(map.GetObjects().size() == s.objects, "the refused building stayed in the park");
  });
  plan.Shot("09_park.png", 12, 18);

  // The entrance the new park was given stands with its logic and its picture. Checked last, so
  // that the building steps above are checked whatever happens to it.
  plan.Step("entrance");
  plan.Do([] {
    const CGpObject* entrance = Map().GetGpFromElem(Tile(0, 21), CGpObject::GP_BUILDING);
    if (!ExpectBounds(entrance, 0, 19, 0, 22, "the entrance")) return;
    Check(entrance->GetLogic() != nullptr, "the entrance has no logic resource");
    if (!Check(entrance->GetMapObject() != nullptr, "the entrance has no drawable resource (no picture)"))
      return;
    bool drawn = false;
    for (const CMapDrawable* drawable : Map().GetDrawables(entrance))
      drawn = drawn || (drawable->GetDrawableSize().x > 0 && drawable->GetDrawableSize().y > 0);
    Check(drawn, "the entrance has no picture on the map");
  });
  plan.Shot("10_entrance.png", 1, 21);

  // A tap on (8, 21) selects the road through that tile, which alone lights up; selling it leaves
  // (1, 21)-(7, 21) and (9, 21)-(10, 21).
  plan.Step("road tile sale");
  plan.TapTile(8, 21);
  plan.Do([] {
    CZooMap& map = Map();
    const CGpObject* road = map.GetSelectedObject();
    if (!Check(road && road->GetType() == CGpObject::GP_ROAD, "the tap on " + At(8, 21) + " selects no road"))
      return;
    const auto* piece = dynamic_cast<const CMapRoad*>(map.GetSelectedDrawable());
    if (!Check(piece && piece->GetTile() == Tile(8, 21),
               "the road is not selected through its piece on the tapped tile " + At(8, 21)))
      return;
    Check(piece->IsHighlighted() && piece->GetSelectionCopy(),
          "the tapped road tile " + At(8, 21) + " is not lit");
    for (const CMapDrawable* drawable : map.GetDrawables(road))
      if (drawable != piece)
        Check(!static_cast<const CMapRoad*>(drawable)->GetSelectionCopy(),
              "road tile " + At(static_cast<const CMapRoad*>(drawable)->GetTile()->m_X, 21) +
                  " is lit too: only the tapped tile should be");
  });
  plan.Shot("11_road_tile_selected.png", 8, 21);
  plan.Do([] {
    CZooMap& map = Map();
    if (!Check(map.GetSelectedObject() != nullptr, "the road is no longer selected")) return;
    s.refund = map.GetSelectedObject()->GetArgus();
    s.cash = Cash();
    // As the object menu's sell button does.
    map.HandleContextMenuClick(CZooMap::MENU_SELL);
    Check(Cash() == s.cash + s.refund, "the road tile sale paid " + std::to_string(Cash() - s.cash) +
                                           ", expected " + std::to_string(s.refund));
    const CGridElement* sold = Tile(8, 21);
    if (!Check(sold && sold->m_Type == CGrid::TILE_FREE,
               "tile " + At(8, 21) + " should be free after selling it, but is " +
                   TypeName(sold ? sold->m_Type : CGrid::TILE_EMPTY) + ": the sale took another tile"))
      return;
    ExpectRect(1, 21, 7, 21, CGrid::TILE_ROAD);
    ExpectRect(9, 21, 10, 21, CGrid::TILE_ROAD);
    ExpectCount(CGpObject::GP_ROAD, 2, "roads (either side of the sold tile)");
    Check(map.GetSpawnTile(true) == Tile(1, 21), "the spawn tile lost its road");
  });
  plan.Shot("12_road_tile_sold.png", 8, 21);

  // The merged plain pen, not a rectangle, taken up by seven rows: while it moves it shows its own
  // fences moved along; cancelling puts it back.
  plan.Step("pen move");
  plan.Do([] {
    CZooMap& map = Map();
    s.pen = map.GetEnclosureAt(Tile(10, 14));
    if (!Check(s.pen != nullptr, "no merged pen on " + At(10, 14))) return;
    s.fences = FenceTiles(*s.pen);
    map.StartMoving(s.pen);
    Check(map.GetMode() == CZooMap::MODE_MOVING, "moving the pen did not start");
  });
  plan.TapTile(8, 5);
  plan.Do([] {
    if (!ExpectBounds(s.pen, 8, 5, 14, 11, "the moving pen")) return;
    const std::set<std::pair<int, int>> moved = FenceTiles(*s.pen, 7);
    Check(moved == s.fences, "the moving pen shows " + std::to_string(moved.size()) +
                                 " fence pieces that are not its own " + std::to_string(s.fences.size()) +
                                 " moved up by 7 rows: its fences were rebuilt from its bounding rectangle");
  });
  plan.Shot("13_pen_moving.png", 11, 8);
  plan.Do([] {
    CZooMap& map = Map();
    map.CancelEdit();
    Check(map.GetMode() == CZooMap::MODE_NORMAL, "cancelling the move did not end it");
    if (!ExpectBounds(s.pen, 8, 12, 14, 18, "the pen put back")) return;
    const std::set<std::pair<int, int>> back = FenceTiles(*s.pen);
    Check(back == s.fences, "the pen put back does not show its fences where they were");
    for (const auto& [x, y] : s.fences)
      if (!ExpectType(x, y, CGrid::TILE_FENCE)) return;
  });
  plan.Shot("14_pen_back.png", 12, 16);
  plan.Quit();
}

// Every screenshot is there, of the window's size, and not of one colour.
bool CheckShots(const std::vector<std::string>& files) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: park_building_e2e DATA_DIR [SHOT_DIR]\n");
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
  PlanPark(plan);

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
  std::printf("ok: park building, %zu screenshots in %s\n", plan.Files().size(),
              argc == 3 ? work.c_str() : "a temporary directory (removed)");
  if (argc == 2) fs::remove_all(work, ec);
  return 0;
}
