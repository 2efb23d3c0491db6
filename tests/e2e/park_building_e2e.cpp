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
#include "park_driver.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_app.h"
#include "resources/rsc_manager.h"
#include "shell/app_delegate.h"
#include "shell/game.h"
#include "shell/player.h"
#include "shop/shop_item_rsc.h"

namespace {

using namespace park_driver;
namespace fs = std::filesystem;
using Vec2f = CIsoMap::Vec2f;
using Kind = platform::ScriptEvent::Kind;

// The shop's item of a uid ("pens_plain" lives in /pens/plain).
CShopItemRsc* Item(const char* uid) {
  auto* item = dynamic_cast<CShopItemRsc*>(
      g_RscManager.GetRsc(CRscManager::UID2CatalogPath(uid).c_str(), "shopitem", "CShopItemRsc"));
  Check(item != nullptr, std::string("no shop item for ") + uid);
  return item;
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
    SilenceAdvisors();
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

}  // namespace

int main(int argc, char** argv) {
  return RunPlan(argc, argv, "park building", PlanPark);
}
