// Every placement that stays red says why: the check answers done or the reason, and the
// placement menu is handed that reason's text key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "map/zoo_map_fixture.h"
#include "objects/gp_locked_zone.h"

namespace {

// Adds a known park with one obstacle of each kind, placed at coordinates the cases below rely on.
// Moving an obstacle changes which refusal a case meets.
class ZooMapRefusal : public zoo_test::ZooMapFixture {
 protected:
  // The park every case starts from: a road (1, 25)-(6, 25), a plain pen (8, 8)-(12, 12), a stand
  // (16, 30)-(17, 31) and a locked zone over (20, 5)-(24, 9). Visitors come in at (1, 21).
  void BuildPark() {
    // A road takes two taps, its two ends. The pen and the stand take one tap, which becomes their
    // highest corner: a 5 x 5 pen tapped at (12, 12) reaches back to (8, 8).
    Place("roads/road", {{1, 25}, {6, 25}});
    Place("pens/plain", {{12, 12}});
    Place("buildings/stand", {{17, 31}});
    // The zone isn't bought through the shop, so it is made directly and handed to the map.
    auto* zone = new CGpLockedZone(&m_Map);
    zone->Lock(20, 5, 5, 5);
    m_Map.AddObject(zone);
  }
  // Buys the item for cash and finishes the edit. Checking the mode afterwards keeps a placement
  // that is still open from leaking into the next one. The assertion returns from here alone,
  // which is why the tests look at HasFatalFailure after BuildPark.
  void Place(const char* item, std::initializer_list<std::pair<int, int>> taps) {
    m_Map.ShopItemInput(Item(item), CZooMap::INPUT_CASH, nullptr);
    for (auto [x, y] : taps) TapTile(x, y);
    m_Map.EndEdit();
    ASSERT_EQ(m_Map.GetMode(), CZooMap::MODE_NORMAL) << item;
  }
};

TEST_F(ZooMapRefusal, EachRefusedPlacementNamesItsReason) {
  BuildPark();
  if (HasFatalFailure()) return;
  // A stand tapped at (4, 26) covers (3, 25)-(4, 26) and so meets the road in row 25. A pen tapped
  // at (14, 14) covers (10, 10)-(14, 14) and shares 3 x 3 tiles with the plain pen, while one at
  // (15, 15) shares just (11, 11)-(12, 12).
  const struct {
    const char* what;
    const char* item;
    uint32_t method;
    std::pair<int, int> tap;
    // Changes the player's money for this case; null leaves the 1000 cash and 0 AP set by the
    // loop. The amounts sit one below the price: 119 against 120, 2 against 3, and 1 against 2.
    std::function<void(CPlayer&)> before;
    EPlaceRefusal why;
    // Null when the placement is allowed, as GetTextKey is then expected to return null too.
    const char* key;
  } cases[] = {
      {"a stand on free land",
       "buildings/stand",
       CZooMap::INPUT_CASH,
       {30, 30},
       nullptr,
       EPlaceRefusal::NONE,
       nullptr},
      {"a stand over the road",
       "buildings/stand",
       CZooMap::INPUT_CASH,
       {4, 26},
       nullptr,
       EPlaceRefusal::ON_ROAD,
       "place_refused_road"},
      {"a stand over the pen's fence",
       "buildings/stand",
       CZooMap::INPUT_CASH,
       {9, 9},
       nullptr,
       EPlaceRefusal::ON_PEN,
       "place_refused_pen"},
      {"a stand over the other stand",
       "buildings/stand",
       CZooMap::INPUT_CASH,
       {18, 32},
       nullptr,
       EPlaceRefusal::ON_OBJECT,
       "place_refused_taken"},
      {"a stand on locked land",
       "buildings/stand",
       CZooMap::INPUT_CASH,
       {21, 6},
       nullptr,
       EPlaceRefusal::LOCKED_LAND,
       "place_refused_locked"},
      {"a stand where visitors come in",
       "buildings/stand",
       CZooMap::INPUT_CASH,
       {2, 22},
       nullptr,
       EPlaceRefusal::ON_ENTRANCE,
       "place_refused_entrance"},
      {"a stand beyond the cash",
       "buildings/stand",
       CZooMap::INPUT_CASH,
       {30, 30},
       [](CPlayer& player) { player.SetCash(119); },
       EPlaceRefusal::NO_CASH,
       "place_refused_cash"},
      {"a stand from the inventory with no cash",
       "buildings/stand",
       CZooMap::INPUT_INVENTORY,
       {30, 30},
       [](CPlayer& player) { player.SetCash(0); },
       EPlaceRefusal::NONE,
       nullptr},
      {"a palm for gems the player lacks",
       "decorations/palm",
       CZooMap::INPUT_STRONG,
       {30, 30},
       [](CPlayer& player) { player.SetAP(2); },
       EPlaceRefusal::NO_STRONG,
       "place_refused_strong"},
      {"a palm on the road",
       "decorations/palm",
       CZooMap::INPUT_CASH,
       {3, 25},
       nullptr,
       EPlaceRefusal::ON_ROAD,
       "place_refused_road"},
      {"a goat outside every pen",
       "animals/goat",
       CZooMap::INPUT_CASH,
       {30, 30},
       nullptr,
       EPlaceRefusal::OUTSIDE_PEN,
       "place_refused_outside_pen"},
      {"a goat inside the pen",
       "animals/goat",
       CZooMap::INPUT_CASH,
       {10, 10},
       nullptr,
       EPlaceRefusal::NONE,
       nullptr},
      {"a savanna pen over the plain one",
       "pens/savanna",
       CZooMap::INPUT_CASH,
       {14, 14},
       nullptr,
       EPlaceRefusal::PEN_OTHER_KIND,
       "place_refused_pen_kind"},
      {"a plain pen sharing only a 2 x 2 corner",
       "pens/plain",
       CZooMap::INPUT_CASH,
       {15, 15},
       nullptr,
       EPlaceRefusal::PEN_JOIN_NARROW,
       "place_refused_pen_join"},
      {"a pen over the road",
       "pens/plain",
       CZooMap::INPUT_CASH,
       {5, 27},
       nullptr,
       EPlaceRefusal::ON_ROAD,
       "place_refused_road"},
      {"a pen over the stand",
       "pens/plain",
       CZooMap::INPUT_CASH,
       {19, 33},
       nullptr,
       EPlaceRefusal::ON_OBJECT,
       "place_refused_taken"},
      {"a pen reaching into locked land",
       "pens/plain",
       CZooMap::INPUT_CASH,
       {21, 12},
       nullptr,
       EPlaceRefusal::LOCKED_LAND,
       "place_refused_locked"},
      {"a road beyond the cash",
       "roads/road",
       CZooMap::INPUT_CASH,
       {6, 22},
       [](CPlayer& player) { player.SetCash(1); },
       EPlaceRefusal::NO_CASH,
       "place_refused_cash"},
  };
  for (const auto& c : cases) {
    // Restores the money first, since an earlier case may have lowered the cash or raised the AP.
    m_Player.SetCash(1000);
    m_Player.SetAP(0);
    if (c.before) c.before(m_Player);
    m_Map.ShopItemInput(Item(c.item), c.method, nullptr);
    TapTile(c.tap.first, c.tap.second);
    // Without an object being edited the lines below would dereference null, so this check is
    // fatal.
    ASSERT_NE(m_Map.GetEditObject(), nullptr) << c.what;
    const SPlaceCheck check = m_Map.GetEditCheck();
    EXPECT_EQ(check.m_Refusal, c.why) << c.what;
    // The object's own validity and the check's answer must agree, whichever reason is given.
    EXPECT_EQ(m_Map.GetEditObject()->IsValid(), check.IsDone()) << c.what;
    // EXPECT_STREQ accepts two null pointers as equal, which covers the allowed cases.
    EXPECT_STREQ(check.GetTextKey(), c.key) << c.what;
    // The HUD is told during a frame, so one has to run before its copy of the reason is compared.
    Frame();
    EXPECT_EQ(m_Hud.m_Refusal, c.key ? c.key : "") << c.what << ": the placement menu shows another reason";
    // Cancelling leaves the park as BuildPark made it. Several cases tap (30, 30) and would
    // otherwise collide with one another.
    m_Map.CancelEdit();
  }
}

// Uses one edit for two taps: the stand is first put over the road and then moved to free land, so
// the refusal has to be recomputed and not remembered.
TEST_F(ZooMapRefusal, TheReasonFollowsTheObjectAsItMoves) {
  BuildPark();
  if (HasFatalFailure()) return;
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(4, 26);
  EXPECT_EQ(m_Map.GetEditCheck().m_Refusal, EPlaceRefusal::ON_ROAD);
  TapTile(30, 30);
  EXPECT_TRUE(m_Map.GetEditCheck().IsDone());
  EXPECT_TRUE(m_Map.GetEditObject()->IsValid());
  Frame();
  EXPECT_EQ(m_Hud.m_Refusal, "") << "a valid spot should clear the reason";
  // Completes the purchase at (30, 30), so the next placement begins after a finished one and not
  // after a cancelled one.
  m_Map.EndEdit();
  EXPECT_EQ(m_Map.GetMode(), CZooMap::MODE_NORMAL);

  // A new placement starts without the last one's reason.
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  // Checked before any tap, so a reason left over from an earlier placement would show here.
  EXPECT_TRUE(m_Map.GetEditCheck().IsDone());
  m_Map.CancelEdit();
}

}  // namespace
