// A session of building as the shop will drive it: frames run, items handed to the park, taps on
// tiles, and the grid and objects checked after each step.
#include <gtest/gtest.h>

#include "map/zoo_map_fixture.h"
#include "objects/gp_enclosure.h"

namespace {

class ZooMapScenario : public zoo_test::ZooMapFixture {};

TEST_F(ZooMapScenario, RoadPensBuildingDecorationMoveAndSale) {
  // A road from the spawn tile in front of the entrance, (1, 21) to (6, 21).
  m_Map.ShopItemInput(Item("roads/road"), CZooMap::INPUT_CASH, nullptr);
  TapTile(1, 21);
  TapTile(6, 21);
  ASSERT_NE(m_Map.GetEditObject(), nullptr);
  EXPECT_EQ(m_Map.GetEditCost(), 12);
  m_Map.EndEdit();
  EXPECT_EQ(m_Player.GetCash(), 988);
  for (int x = 1; x <= 6; ++x) EXPECT_EQ(TypeAt(x, 21), CGrid::TILE_ROAD) << x;
  EXPECT_EQ(m_Map.GetSpawnTile(true), m_Map.GetGrid().GetElementAt(1, 21));
  EXPECT_EQ(Count(CGpObject::GP_ROAD), 1);

  // A plain pen tapped at (12, 12) covers (8, 8)-(12, 12): 25 tiles at 10.
  m_Map.ShopItemInput(Item("pens/plain"), CZooMap::INPUT_CASH, nullptr);
  TapTile(12, 12);
  EXPECT_EQ(m_Map.GetEditCost(), 250);
  m_Map.EndEdit();
  EXPECT_EQ(m_Player.GetCash(), 738);
  EXPECT_EQ(TypeAt(8, 8), CGrid::TILE_FENCE);
  EXPECT_EQ(TypeAt(10, 10), CGrid::TILE_ENCLOSURE);

  // A savanna pen overlapping it is refused; one apart is placed.
  m_Map.ShopItemInput(Item("pens/savanna"), CZooMap::INPUT_CASH, nullptr);
  TapTile(14, 14);
  EXPECT_FALSE(m_Map.GetEditObject()->IsValid());
  m_Map.EndEdit();
  EXPECT_EQ(m_Map.GetMode(), CZooMap::MODE_PLACING);
  m_Map.CancelEdit();
  m_Map.ShopItemInput(Item("pens/savanna"), CZooMap::INPUT_CASH, nullptr);
  TapTile(30, 12);
  m_Map.EndEdit();
  EXPECT_EQ(m_Map.GetEnclosureCount(), 2);

  // A second plain pen sharing a 3 x 3 corner merges and pays only its 16 new tiles.
  m_Map.ShopItemInput(Item("pens/plain"), CZooMap::INPUT_CASH, nullptr);
  TapTile(14, 14);
  ASSERT_TRUE(m_Map.GetEditObject()->IsValid());
  EXPECT_EQ(m_Map.GetEditCost(), 160);
  const int32_t cash = m_Player.GetCash();
  m_Map.EndEdit();
  EXPECT_EQ(m_Player.GetCash(), cash - 160);
  EXPECT_EQ(m_Map.GetEnclosureCount(), 2);
  EXPECT_EQ(m_Map.GetEnclosureAt(m_Map.GetGrid().GetElementAt(8, 8)),
            m_Map.GetEnclosureAt(m_Map.GetGrid().GetElementAt(14, 14)));

  // A stand beside the road, a palm, the stand moved and the palm sold.
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(4, 20);
  m_Map.EndEdit();
  CGpObject* stand = m_Map.GetObjects().back();
  EXPECT_TRUE(stand->IsConnectedToRoad());
  m_Map.ShopItemInput(Item("decorations/palm"), CZooMap::INPUT_CASH, m_Map.GetGrid().GetElementAt(5, 24));
  m_Map.EndEdit();
  m_Map.CancelEdit();  // the next palm offered
  CGpObject* palm = m_Map.GetObjects().back();
  EXPECT_EQ(TypeAt(5, 24), CGrid::TILE_DECORATION);

  m_Map.StartMoving(stand);
  TapTile(20, 30);
  m_Map.EndEdit();
  EXPECT_EQ(TypeAt(20, 30), CGrid::TILE_BUILDING);
  EXPECT_EQ(TypeAt(4, 20), CGrid::TILE_FREE);

  const int32_t beforeSale = m_Player.GetCash();
  m_Map.SellObject(palm);
  EXPECT_EQ(m_Player.GetCash(), beforeSale + 8);  // (0.1 + 0.7) x 10
  EXPECT_EQ(TypeAt(5, 24), CGrid::TILE_FREE);

  // A stand over the road is refused.
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(3, 21);
  EXPECT_FALSE(m_Map.GetEditObject()->IsValid());
  m_Map.CancelEdit();
  EXPECT_EQ(TypeAt(3, 21), CGrid::TILE_ROAD);
  EXPECT_EQ(m_Map.GetMode(), CZooMap::MODE_NORMAL);
  EXPECT_FALSE(m_Economy.IsLocked());
}

}  // namespace
