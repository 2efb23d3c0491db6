// The locked zones of a new park: their price rule, which of them the player can reach, and
// buying one with a tap and the object menu's buy button.
#include <set>
#include <utility>

#include "base/save.h"
#include "map/map_drawable.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_park_hooks.h"
#include "sim/simulator.h"
#include "zoo_map_fixture.h"

namespace zoo_test {
namespace {

// A park at rest whose quests hold these flags.
class CQuestFlags : public IGpParkHooks {
 public:
  explicit CQuestFlags(uint32_t flags) : m_Flags(flags) {}
  float GetCurrentDate() const override { return 0; }
  bool IsSimulating() const override { return false; }
  float GetDayLength() const override { return 150; }
  // The zone tests vary only this value; the constant date and resting simulation keep the rest
  // out of play.
  uint32_t GetQuestFlags() const override { return m_Flags; }

 private:
  uint32_t m_Flags;
};

// Starts each test from a new park, loaded without a save, with its locked zones in place and an
// empty HUD log.
class ZooMapZones : public ZooMapFixture {
 protected:
  void SetUp() override {
    ZooMapFixture::SetUp();
    // A failed assertion in the base SetUp returns only from that function. Without this check the
    // park would be loaded on a fixture that is not fully set up.
    if (HasFatalFailure()) return;
    m_Map.LoadGame(nullptr, nullptr, false);
    m_Hud.m_Log.clear();  // the new entrance's gift
  }

  // The cast relies on the lookup being limited to GP_LOCKED_ZONE. On open land the result is
  // null, which the framing test uses as its sign that no zone covers a tile.
  CGpLockedZone* ZoneAt(int x, int y) {
    return static_cast<CGpLockedZone*>(
        m_Map.GetGpFromElem(m_Map.GetGrid().GetElementAt(x, y), CGpObject::GP_LOCKED_ZONE));
  }

  // The top-left tiles of the zones the player may buy now.
  std::set<std::pair<int, int>> Available() {
    // The sorted set makes comparisons independent of the order in which the map keeps its
    // objects.
    std::set<std::pair<int, int>> corners;
    for (const CGpObject* object : m_Map.GetObjects()) {
      if (object->GetType() != CGpObject::GP_LOCKED_ZONE) continue;
      if (!m_Map.CanUnlockZone(static_cast<const CGpLockedZone*>(object))) continue;
      uint32_t x0, y0, x1, y1;
      object->GetBounds(x0, y0, x1, y1);
      // A zone is known by its top-left tile. Zones are 7 tiles wide and high, so tile (3, 10)
      // belongs to zone (0, 7).
      corners.insert({int(x0), int(y0)});
    }
    return corners;
  }
};

// Each price is the previous one times 1.2, cut down to a whole hundred: 4300 x 1.2 = 5160 gives
// 5100. The cut carries on into later prices: 5100 x 1.2 = 6120 gives 6100, while 2500 x 1.2^5,
// about 6220, would give 6200.
TEST(ZonePrice, FollowsTheRuleAndStaysWithinTheZonesThatExist) {
  const int32_t expected[] = {2500, 3000, 3600, 4300, 5100, 6100, 7300, 8700, 10400, 12400, 14800, 17700};
  for (int32_t n = 0; n < 12; ++n) EXPECT_EQ(CZooMap::ZonePrice(n), expected[n]) << n << " zones bought";
  // A save may claim any count.
  EXPECT_EQ(CZooMap::ZonePrice(-7), 2500);
  // Counts outside the range are clamped: below zero to no zones bought, above the number of zones
  // to that number.
  EXPECT_EQ(CZooMap::ZonePrice(1'000'000), CZooMap::ZonePrice(CZooMap::kLockedZoneCount));
  // A price grown past the range of int32_t could turn negative, so the largest count is checked
  // for its sign too.
  EXPECT_GT(CZooMap::ZonePrice(CZooMap::kLockedZoneCount), 0);
}

TEST_F(ZooMapZones, ANewParkIsFramedByThirtyZonesAroundTheOpenArea) {
  EXPECT_EQ(Count(CGpObject::GP_LOCKED_ZONE), CZooMap::kLockedZoneCount);
  for (int y = 0; y < CZooMap::kNewParkSide; ++y)
    for (int x = 0; x < CZooMap::kNewParkSide; ++x) {
      // The open area is 21 x 14 = 294 tiles, the room of six zones. With thirty zones of 49
      // tiles, 1470 in all, that makes a park of 42 x 42 = 1764 tiles.
      const bool open = x <= 20 && y >= 14 && y <= 27;
      EXPECT_EQ(m_Map.GetGrid().GetElementAt(x, y)->m_Unlocked, open) << x << "," << y;
      // The tile's flag and the zone object must agree: a locked tile without a zone could never
      // be bought, and an open tile must not be covered by one.
      EXPECT_EQ(ZoneAt(x, y) == nullptr, open) << x << "," << y;
    }
  // The locked look: every ground tile of a zone is drawn as the zone's.
  int owned = 0;
  for (const CMapDrawable* drawable : m_Map.GetGroundDrawables())
    if (drawable->GetOwner() && drawable->GetOwner()->GetType() == CGpObject::GP_LOCKED_ZONE) ++owned;
  EXPECT_EQ(owned, CZooMap::kLockedZoneCount * 49);
}

TEST_F(ZooMapZones, OnlyZonesTouchingTheWalkableAreaCanBeBought) {
  // Three zones lie above the open area, three below and two to its right; its left side is the
  // park's edge. Zones (21, 7) and (21, 28) meet it only at a corner and are left out.
  const std::set<std::pair<int, int>> touching = {{0, 7},   {7, 7},  {14, 7}, {21, 14},
                                                  {21, 21}, {0, 28}, {7, 28}, {14, 28}};
  EXPECT_EQ(Available(), touching) << "a zone meeting the open area only at a corner tile's diagonal "
                                      "is not reachable";
  EXPECT_FALSE(m_Map.CanUnlockZone(nullptr));

  CQuestFlags closed(CZooMap::kZonesClosedFlag);
  // The test's hooks are a local object, so the former ones are put back before it goes out of
  // scope; otherwise the map would be left with a dangling pointer.
  IGpParkHooks* running = m_Map.GetParkHooks();
  m_Map.SetParkHooks(&closed);
  EXPECT_TRUE(Available().empty()) << "the quests keep every zone closed";
  m_Map.SetParkHooks(running);
}

TEST_F(ZooMapZones, ATapSelectsAReachableZoneAndItsPurchaseOpensItsTiles) {
  m_Player.SetCash(10'000);
  TapTile(38, 38);  // the far corner: no way there, and the player is told so
  EXPECT_EQ(m_Map.GetSelectedObject(), nullptr);
  EXPECT_EQ(m_Hud.m_Log, "notice:zone_needs_path ");
  // The log accumulates, so it is emptied before each step whose output is compared as a whole.
  m_Hud.m_Log.clear();

  TapTile(3, 10);  // zone (0, 7), just above the entrance's area
  CGpLockedZone* zone = ZoneAt(3, 10);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(m_Map.GetSelectedObject(), zone);
  EXPECT_EQ(m_Hud.m_Log, "menu1024:2500 ");
  EXPECT_FALSE(m_Map.CanUnlockZone(ZoneAt(3, 3))) << "zone (0, 0) lies behind it";

  // The menu's buy button.
  m_Map.HandleContextMenuClick(CZooMap::MENU_BUY);
  // The price leaves the cash, 10000 - 2500 = 7500, and the same amount is counted as construction
  // spending. The land extension count goes to 1, which moves the next price to 3000.
  EXPECT_EQ(m_Player.GetCash(), 7'500);
  EXPECT_EQ(m_Stats.m_Counters[IZooStats::kConstruction], 2'500);
  EXPECT_EQ(m_Map.GetParkSimulator().GetLandExtensions(), 1);
  EXPECT_EQ(m_Map.GetUnlockZonePrice(), 3'000);
  EXPECT_EQ(m_Map.GetSelectedObject(), nullptr);
  EXPECT_NE(m_Hud.m_Log.find("hide"), std::string::npos);
  // The pointer was taken before the purchase, so this check relies on the zone object outliving
  // its sale.
  EXPECT_FALSE(zone->IsLocked());
  for (int y = 7; y <= 13; ++y)
    for (int x = 0; x <= 6; ++x) EXPECT_TRUE(m_Map.GetGrid().GetElementAt(x, y)->m_Unlocked) << x << "," << y;
  EXPECT_TRUE(m_Map.GetDrawables(zone).empty()) << "the bought zone's ground still looks locked";
  EXPECT_TRUE(m_Map.CanUnlockZone(ZoneAt(3, 3))) << "after buying its neighbour, zone (0, 0) can be bought";

  // The opened tiles are buildable.
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  // Only the validity of the placement matters here; the edit is cancelled and no stand is built.
  TapTile(4, 10);
  ASSERT_NE(m_Map.GetEditObject(), nullptr);
  EXPECT_TRUE(m_Map.GetEditObject()->IsValid());
  m_Map.CancelEdit();
}

TEST_F(ZooMapZones, ATapOnAZoneThatCannotBeBoughtSaysWhy) {
  CQuestFlags closed(CZooMap::kZonesClosedFlag);
  IGpParkHooks* running = m_Map.GetParkHooks();
  const struct {
    IGpParkHooks* hooks;
    int x, y;
    const char* log;
  } cases[] = {
      {running, 38, 38, "notice:zone_needs_path "},  // locked land all around it
      {running, 3, 3, "notice:zone_needs_path "},    // behind zone (0, 7)
      {&closed, 3, 10, "notice:zone_closed "},       // next to the park, but the quests hold it
      {running, 3, 10, "menu1024:2500 "},            // next to the park: for sale
      {running, 10, 20, ""},                         // open land: nothing to say
  };
  for (const auto& c : cases) {
    m_Map.SetParkHooks(c.hooks);
    m_Map.DeselectObject();
    m_Hud.HideObjectMenu();
    // The log is cleared last because deselecting and hiding the menu can write to it themselves.
    m_Hud.m_Log.clear();
    TapTile(c.x, c.y);
    EXPECT_EQ(m_Hud.m_Log, c.log) << c.x << "," << c.y;
  }
  m_Map.SetParkHooks(running);
}

TEST_F(ZooMapZones, EveryLockedZoneShowsASignWithThePriceOfTheNext) {
  auto forSale = [this] {
    int count = 0;
    for (const CZoneSigns::SSign& sign : m_Map.GetZoneSigns()->GetSigns()) count += sign.m_ForSale;
    return count;
  };
  // Signs are read after a frame, here and after each change below, since the frame brings them up
  // to date with the park.
  Frame();
  ASSERT_NE(m_Map.GetZoneSigns(), nullptr);
  ASSERT_EQ(m_Map.GetZoneSigns()->GetSigns().size(), size_t(CZooMap::kLockedZoneCount));
  EXPECT_EQ(forSale(), 8) << "the eight zones touching the open area are for sale now";
  for (const CZoneSigns::SSign& sign : m_Map.GetZoneSigns()->GetSigns()) EXPECT_EQ(sign.m_Price, 2'500);

  m_Player.SetCash(10'000);
  TapTile(3, 10);
  // Buying works on the selection, so the tap must come first.
  ASSERT_TRUE(m_Map.BuySelectedZone());
  Frame();
  ASSERT_EQ(m_Map.GetZoneSigns()->GetSigns().size(), size_t(CZooMap::kLockedZoneCount - 1));
  EXPECT_EQ(forSale(), 8) << "zone (0, 7) bought: zone (0, 0) behind it is now for sale instead";
  for (const CZoneSigns::SSign& sign : m_Map.GetZoneSigns()->GetSigns()) {
    EXPECT_EQ(sign.m_Price, 3'000);
    EXPECT_NE(sign.m_Zone, ZoneAt(3, 10)) << "the bought zone still has its sign";
  }

  CQuestFlags closed(CZooMap::kZonesClosedFlag);
  IGpParkHooks* running = m_Map.GetParkHooks();
  m_Map.SetParkHooks(&closed);
  Frame();
  EXPECT_EQ(forSale(), 0) << "while the quests keep the land closed, no sign says it is for sale";
  m_Map.SetParkHooks(running);
}

TEST_F(ZooMapZones, AZoneThePlayerCannotPayForStaysLocked) {
  // One short of the first price of 2500. The tap still selects the zone; it is the purchase that
  // is refused, and it must leave cash, lock, extension count and tiles untouched.
  m_Player.SetCash(2'499);
  TapTile(3, 10);
  CGpLockedZone* zone = ZoneAt(3, 10);
  ASSERT_EQ(m_Map.GetSelectedObject(), zone);
  EXPECT_FALSE(m_Map.BuySelectedZone());
  EXPECT_EQ(m_Player.GetCash(), 2'499);
  EXPECT_TRUE(zone->IsLocked());
  EXPECT_EQ(m_Map.GetParkSimulator().GetLandExtensions(), 0);
  EXPECT_FALSE(m_Map.GetGrid().GetElementAt(3, 10)->m_Unlocked);
}

TEST_F(ZooMapZones, ZonesComeBackFromTheSaveAsTheyWere) {
  m_Player.SetCash(10'000);
  TapTile(3, 10);
  ASSERT_TRUE(m_Map.BuySelectedZone());
  Quorvane::CSave save(false, 3);
  m_Map.Serialize(save);
  CZooMap loaded;
  loaded.SetPlayer(&m_Player);
  loaded.Initialize();
  loaded.LoadGame(&save, nullptr, false);
  int locked = 0;
  for (const CGpObject* object : loaded.GetObjects())
    if (object->GetType() == CGpObject::GP_LOCKED_ZONE &&
        static_cast<const CGpLockedZone*>(object)->IsLocked())
      ++locked;
  EXPECT_EQ(locked, CZooMap::kLockedZoneCount - 1);
  EXPECT_TRUE(loaded.GetGrid().GetElementAt(3, 10)->m_Unlocked);
  EXPECT_FALSE(loaded.GetGrid().GetElementAt(3, 3)->m_Unlocked);
  // The fixture does not know this second map, so it is shut here while the player it points to
  // still exists.
  loaded.Shut();
}

}  // namespace
}  // namespace zoo_test
