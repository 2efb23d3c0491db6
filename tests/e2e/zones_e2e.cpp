// The locked zones of a new park in the real game, headless: the park opens framed by its zones,
// a tap on a zone nobody can reach selects nothing, a tap on one next to the park selects it with
// its price, the object menu's buy button buys it, and a stand is built on its ground. Each step
// leaves a screenshot; the save the game writes on quitting is read by tests/e2e/zones.sh.
//
//   zones_e2e DATA_DIR [SHOT_DIR]
#include <string>
#include <vector>

#include "map/map_drawable.h"
#include "objects/gp_locked_zone.h"
#include "park_driver.h"
#include "quests/quest_manager.h"
#include "resources/rsc_manager.h"
#include "shop/shop_item_rsc.h"

namespace {

using namespace park_driver;

constexpr int32_t kStartCash = 10'000;

CGpLockedZone* ZoneAt(int x, int y) {
  return static_cast<CGpLockedZone*>(Map().GetGpFromElem(Tile(x, y), CGpObject::GP_LOCKED_ZONE));
}

int LockedZones() {
  int count = 0;
  for (const CGpObject* object : Map().GetObjects())
    count += object->GetType() == CGpObject::GP_LOCKED_ZONE &&
             static_cast<const CGpLockedZone*>(object)->IsLocked();
  return count;
}

// The whole rectangle's tiles are (or are not) open to building.
bool ExpectUnlocked(int x0, int y0, int x1, int y1, bool unlocked) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!Check(
              Tile(x, y)->m_Unlocked == unlocked,
              "tile " + At(x, y) + (unlocked ? " is still locked" : " is open before its zone was bought")))
        return false;
  return true;
}

void PlanZones(CPlan& plan) {
  plan.Step("new park");
  plan.Do([] {
    SilenceAdvisors();
    CZooMap& map = Map();
    if (!Check(map.GetMode() == CZooMap::MODE_NORMAL, "the park is not open")) return;
    Check(LockedZones() == CZooMap::kLockedZoneCount, std::to_string(LockedZones()) +
                                                          " locked zones in a new park, expected " +
                                                          std::to_string(CZooMap::kLockedZoneCount));
    ExpectUnlocked(0, 14, 20, 27, true);
    ExpectUnlocked(0, 7, 6, 13, false);
    g_GamePtr->GetPlayer()->SetCash(kStartCash);
    // A new park keeps its zones closed until the tutorial opens them: opened here as it does.
    if (CQuestManager* quests = g_GamePtr->GetQuests()) quests->ClearQuestFlags(CZooMap::kZonesClosedFlag);
    map.SetZoom(map.GetMinZoom());
  });
  plan.Shot("00_locked_zones.png", 10, 14);

  plan.Step("unreachable zone");
  plan.TapTile(38, 4);   // zone (35, 0): far from the open area
  plan.TapTile(24, 10);  // zone (21, 7): meets the open area only at a corner's diagonal
  plan.Do([] {
    CZooMap& map = Map();
    Check(map.GetSelectedObject() == nullptr, "a tap on a zone that cannot be reached selected it");
    Check(map.GetMenuFlags() == 0, "a tap on a zone that cannot be reached opened a menu");
    Check(g_GamePtr->GetPlayer()->GetCash() == kStartCash, "the refused taps cost money");
  });

  plan.Step("zone selected");
  plan.TapTile(3, 10);  // zone (0, 7), above the entrance
  plan.Do([] {
    CZooMap& map = Map();
    Check(map.GetSelectedObject() == ZoneAt(3, 10) && ZoneAt(3, 10),
          "the tap on " + At(3, 10) + " selects no zone");
    Check(map.GetMenuFlags() == (CZooMap::MENU_BUY | CZooMap::MENU_VALUE),
          "the zone's menu shows flags " + std::to_string(map.GetMenuFlags()) + ", not buy with its price");
    Check(map.GetMenuValue() == 2'500,
          "the first zone costs " + std::to_string(map.GetMenuValue()) + ", not 2500");
  });
  plan.Shot("01_zone_selected.png", 3, 12);

  plan.Step("zone bought");
  plan.Do([] {
    CZooMap& map = Map();
    CGpLockedZone* zone = ZoneAt(3, 10);
    // As the object menu's buy button does.
    if (!Check(map.BuySelectedZone(), "the selected zone could not be bought")) return;
    const int32_t cash = g_GamePtr->GetPlayer()->GetCash();
    Check(cash == kStartCash - 2'500, "cash " + std::to_string(cash) + " after buying the zone, expected " +
                                          std::to_string(kStartCash - 2'500));
    Check(!zone->IsLocked() && LockedZones() == CZooMap::kLockedZoneCount - 1,
          "the bought zone is still locked");
    ExpectUnlocked(0, 7, 6, 13, true);
    Check(map.GetDrawables(zone).empty(), "the bought zone's ground still shows it locked");
    Check(map.GetUnlockZonePrice() == 3'000,
          "the second zone costs " + std::to_string(map.GetUnlockZonePrice()));
  });
  plan.Shot("02_zone_bought.png", 3, 12);

  plan.Step("built on the zone");
  plan.Do([] {
    auto* stand = dynamic_cast<CShopItemRsc*>(g_RscManager.GetRsc(
        CRscManager::UID2CatalogPath("buildings_hamburger").c_str(), "shopitem", "CShopItemRsc"));
    if (!Check(stand != nullptr, "no shop item buildings_hamburger")) return;
    Map().ShopItemInput(stand, CZooMap::INPUT_CASH, nullptr);
  });
  plan.TapTile(3, 10);
  plan.Do([] {
    CZooMap& map = Map();
    CGpObject* stand = map.GetEditObject();
    if (!Check(stand != nullptr, "nothing is being placed on the bought zone")) return;
    if (!Check(stand->IsValid(), "the stand is refused on the bought zone")) return;
    map.EndEdit();
    ExpectType(3, 10, CGrid::TILE_BUILDING);
  });
  plan.Shot("03_built_on_zone.png", 3, 12);
  plan.Quit();
}

}  // namespace

int main(int argc, char** argv) {
  return RunPlan(argc, argv, "zones", PlanZones);
}
