// The entrance of the player's park: a new park is given one with a gift of AP, and a park found
// without one is repaired by selling what stands where it goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "map/park_builder.h"
#include "map/zoo_map_fixture.h"
#include "sim/building_logic_rsc.h"

namespace {

class ZooMapEntrance : public zoo_test::ZooMapFixture {
 protected:
  bool HasEntrance() const {
    return std::any_of(m_Map.GetObjects().begin(), m_Map.GetObjects().end(), [](const CGpObject* object) {
      const auto* logic = dynamic_cast<const CBuildingLogicRsc*>(object->GetLogic());
      return logic && logic->GetBuildingType() == BUILDING_ENTRANCE;
    });
  }
  bool Listed(const CGpObject* object) const {
    return std::find(m_Map.GetObjects().begin(), m_Map.GetObjects().end(), object) !=
           m_Map.GetObjects().end();
  }
};

TEST_F(ZooMapEntrance, ANewParkIsGivenItsEntranceWithOneGiftOfAP) {
  m_Map.Shut();
  m_Map.Start();
  ASSERT_TRUE(HasEntrance()) << "a new park should open with its entrance";
  EXPECT_EQ(m_Player.GetAP(), 100) << "a new park should give the entrance's gift of 100 AP";
  EXPECT_EQ(m_Stats.m_Counters[IZooStats::kStrongReceived], 100) << "the gift should count as AP received";
  EXPECT_EQ(m_Hud.m_Log, "bonus3:100 ") << "the bonus display should show the gift";

  // Entering the park again gives nothing more.
  m_Map.Start();
  EXPECT_EQ(m_Player.GetAP(), 100) << "the gift should come once, with the new park";

  // A visited park is never made new: without its save there is no park, and no gift.
  m_Map.Shut();
  m_Map.SetParkMode(CZooMap::PARK_FRIEND, "friend");
  m_Map.Start();
  EXPECT_EQ(m_Map.GetMode(), uint32_t(CZooMap::MODE_NO_PARK)) << "a visited park was made new";
  EXPECT_EQ(m_Player.GetAP(), 100) << "a visited park should give no gift";
}

TEST_F(ZooMapEntrance, RepairingSellsWhatStandsWhereTheEntranceGoes) {
  // A palm bought with AP on (0, 20) and a stand bought in cash on (0, 18)-(1, 19).
  m_Player.SetAP(3);
  m_Map.ShopItemInput(Item("decorations/palm"), CZooMap::INPUT_STRONG, m_Map.GetGrid().GetElementAt(0, 20));
  m_Map.EndEdit();
  m_Map.CancelEdit();  // the next palm offered
  CGpObject* palm = m_Map.GetGpFromElem(m_Map.GetGrid().GetElementAt(0, 20), CGpObject::GP_DECORATION);
  ASSERT_NE(palm, nullptr);
  ASSERT_EQ(palm->GetAcquisition(), CGpObject::ACQUIRED_STRONG);
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(1, 19);
  m_Map.EndEdit();
  CGpObject* stand = m_Map.GetGpFromElem(m_Map.GetGrid().GetElementAt(0, 19), CGpObject::GP_BUILDING);
  ASSERT_NE(stand, nullptr);
  const int32_t cash = m_Player.GetCash();
  const int32_t standValue = stand->GetArgus();
  ASSERT_EQ(m_Player.GetAP(), 0);

  EXPECT_TRUE(m_Map.GetBuilder().CheckEntrance(false));
  ASSERT_TRUE(HasEntrance());
  for (int y = 19; y <= 22; ++y)
    EXPECT_EQ(TypeAt(0, y), CGrid::TILE_BUILDING) << "entrance tile (0, " << y << ")";
  EXPECT_FALSE(Listed(palm)) << "the palm should have left the park";
  EXPECT_NE(std::find(m_Catalog.m_Stored.begin(), m_Catalog.m_Stored.end(), palm), m_Catalog.m_Stored.end())
      << "the palm bought with AP should be sold back into the inventory, not destroyed";
  EXPECT_EQ(m_Catalog.m_Uids, std::vector<std::string>{"decorations_palm"}) << "only the palm is stored";
  EXPECT_EQ(Count(CGpObject::GP_BUILDING), 1)
      << "the stand should have left the park, the entrance alone stays";
  EXPECT_EQ(m_Player.GetCash(), cash + standValue) << "the stand bought in cash should be paid for";
  EXPECT_EQ(TypeAt(1, 18), CGrid::TILE_FREE) << "the stand's other tiles should be free";
  EXPECT_EQ(m_Player.GetAP(), 100) << "the repaired entrance should bring its gift";
}

}  // namespace

// The entrance's menu sets the park's ticket price, never below 0, and shows the new price.
TEST_F(ZooMapEntrance, TheEntranceMenuSetsTheParksTicketPrice) {
  m_Map.SetSimulator(nullptr);
  m_Map.LoadGame(nullptr, nullptr, false);
  CGpObject* entrance = m_Map.GetGpFromElem(m_Map.GetGrid().GetElementAt(0, 21), CGpObject::GP_BUILDING);
  ASSERT_NE(entrance, nullptr);
  m_Map.SelectObject(entrance, nullptr);
  m_Hud.m_Log.clear();
  m_Map.HandleContextMenuClick(CZooMap::MENU_TICKET_UP);
  EXPECT_EQ(m_Map.GetSimulator().GetTicketPrice(), 4) << "the ticket should rise from the new park's 3";
  EXPECT_NE(m_Hud.m_Log.find(":4 "), std::string::npos)
      << "the menu should show the new price: " << m_Hud.m_Log;
  for (int i = 0; i < 6; ++i) m_Map.HandleContextMenuClick(CZooMap::MENU_TICKET_DOWN);
  EXPECT_EQ(m_Map.GetSimulator().GetTicketPrice(), 0) << "the ticket went below 0";
}
