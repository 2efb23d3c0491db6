// The object menu follows what it is about: the park hands the HUD the screen rectangle of the
// selection every frame, so the ring opens at the object instead of the screen's middle.
#include <gtest/gtest.h>

#include "map/map_drawable.h"
#include "map/zoo_map_fixture.h"

namespace {

class ZooMapMenuPlace : public zoo_test::ZooMapFixture {};

TEST_F(ZooMapMenuPlace, TheObjectMenuIsPlacedOverTheTappedRoadTile) {
  m_Map.ShopItemInput(Item("roads/road"), CZooMap::INPUT_CASH, nullptr);
  TapTile(5, 10);
  TapTile(7, 10);
  m_Map.EndEdit();
  ASSERT_EQ(m_Map.GetMode(), CZooMap::MODE_NORMAL);
  TapTile(6, 10);
  ASSERT_NE(m_Map.GetSelectedDrawable(), nullptr);
  ASSERT_TRUE(m_Hud.m_MenuVisible);
  const SScreenRect placed = m_Hud.m_ObjectMenuRect;
  const CIsoMap::Vec2f at = ScreenOf(6, 10);
  EXPECT_GT(placed.m_Width, 0.f);
  EXPECT_TRUE(at.x >= placed.m_X && at.x <= placed.m_X + placed.m_Width)
      << at.x << " not in the menu's rectangle";
  EXPECT_TRUE(at.y >= placed.m_Y && at.y <= placed.m_Y + placed.m_Height)
      << at.y << " not in the menu's rectangle";

  // Closed, it is left alone.
  m_Map.DeselectObject();
  m_Hud.HideObjectMenu();
  m_Hud.m_ObjectMenuRect = {};
  Frame();
  EXPECT_EQ(m_Hud.m_ObjectMenuRect.m_Width, 0.f);
}

}  // namespace
