#include <gtest/gtest.h>

#include "map/iso_map_fixture.h"
#include "map/iso_triangle.h"

namespace {

using iso_test::IsoMapFixture;
using Quorvane::Vec2f;

class IsoMapProjection : public IsoMapFixture {
 protected:
  void SetUp() override {
    IsoMapFixture::SetUp();
    m_Map.GetGrid().Initialize(4, 3);
  }

  // (x, y) of the tile hit, or (-1, -1) for none.
  std::pair<int, int> Hit(float x, float y) {
    const CGridElement* tile = m_Map.ScreenToMap({x, y});
    return tile ? std::pair<int, int>{tile->m_X, tile->m_Y} : std::pair<int, int>{-1, -1};
  }
};

TEST_F(IsoMapProjection, TilesStepAlongTheTwoDiagonalsAndScaleWithTheScreen) {
  const Vec2f size = m_Map.GetTileSize(), step = m_Map.GetLogicTileSize();
  EXPECT_FLOAT_EQ(size.x, 100);
  EXPECT_FLOAT_EQ(size.y, 50);
  EXPECT_FLOAT_EQ(step.x, 49);
  EXPECT_FLOAT_EQ(step.y, 24);

  const Vec2f tile = m_Map.MapToScreen(*m_Map.GetGrid().GetElementAt(3, 1));
  EXPECT_FLOAT_EQ(tile.x, 98);
  EXPECT_FLOAT_EQ(tile.y, 96);
  // Outside the grid too, negative coordinates included (the scenery).
  const Vec2f outside = m_Map.CoordToScreen(-2, 5);
  EXPECT_FLOAT_EQ(outside.x, -343);
  EXPECT_FLOAT_EQ(outside.y, 72);

  CScreen::DetectScreenType(1920, 1080);  // resize ratio 2.25
  EXPECT_FLOAT_EQ(m_Map.GetTileSize().x, 225);
  EXPECT_FLOAT_EQ(m_Map.GetLogicTileSize().y, 54);
  EXPECT_FLOAT_EQ(m_Map.CoordToScreen(1, 0).x, 110.25f);
}

TEST_F(IsoMapProjection, CameraPutsATileAtTheScreenCentreAndZoomKeepsTheCentre) {
  const CGridElement& tile = *m_Map.GetGrid().GetElementAt(2, 1);
  m_Map.SetCameraPosition(tile);
  for (float zoom : {1.f, 0.5f, 1.5f}) {
    m_Map.SetZoom(zoom);
    m_Map.ComputeZoomOffset();
    const Vec2f at = m_Map.ToScreen(m_Map.MapToScreen(tile));
    EXPECT_FLOAT_EQ(at.x, 400) << zoom;
    EXPECT_FLOAT_EQ(at.y, 240) << zoom;
  }
  // One tile to the right lies a zoomed step away from the centre.
  const Vec2f next = m_Map.ToScreen(m_Map.MapToScreen(*m_Map.GetGrid().GetElementAt(3, 1)));
  EXPECT_FLOAT_EQ(next.x, 400 + 1.5f * 49);
  EXPECT_FLOAT_EQ(next.y, 240 + 1.5f * 24);
}

TEST_F(IsoMapProjection, ScreenToMapFindsTheDiamondUnderThePoint) {
  struct Case {
    float x, y;
    int tileX, tileY;
  } cases[] = {
      {50, 20, 0, 0},      // upper half of tile (0, 0)
      {50, 30, 0, 0},      // lower half
      {99, 97.5f, 2, 1},   // near the middle of (2, 1) at (49, 72)
      {99, 150, 3, 2},     // the last tile
      {75, 37.2f, 0, 0},   // where (0, 0) and (1, 0) overlap, the first in row order wins
      {75, 38, 1, 0},      // just past the edge of (0, 0)
      {2, 2, -1, -1},      // the corner of the bounding box, outside the diamond
      {400, 400, -1, -1},  // below the map
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hit(c.x, c.y), std::make_pair(c.tileX, c.tileY)) << c.x << ", " << c.y;
  }
}

TEST_F(IsoMapProjection, ScreenToMapFollowsCameraAndZoom) {
  m_Map.SetCameraPosition(Vec2f{200, 120});
  EXPECT_EQ(Hit(250, 140), std::make_pair(0, 0));
  EXPECT_EQ(Hit(100, 60), std::make_pair(-1, -1));
  // At zoom 2 about the screen centre, tile (0, 0) spans (0, 0) to (200, 100).
  m_Map.SetZoom(2);
  m_Map.ComputeZoomOffset();
  EXPECT_EQ(Hit(100, 60), std::make_pair(0, 0));
  EXPECT_EQ(Hit(190, 50.5f), std::make_pair(0, 0));
}

TEST_F(IsoMapProjection, AnEmptyGridIsNeverHit) {
  m_Map.GetGrid().Shut();
  EXPECT_EQ(m_Map.ScreenToMap({50, 25}), nullptr);
  EXPECT_EQ(m_Map.GetPriority(0, 0), 5);
}

TEST_F(IsoMapProjection, DepthKeysGrowTowardTheViewer) {
  struct Case {
    int x, y, key;
  } cases[] = {
      {0, 0, 5 * 5 * 4}, {3, 2, 5 * 8 * 6},  {1, 0, 5 * 6 * 4}, {-4, 0, 5 * 1 * 4},
      {-5, 0, 0},        {0, -3, 5 * 5 * 1}, {0, -4, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(m_Map.GetPriority(c.x, c.y), c.key) << c.x << ", " << c.y;
  EXPECT_EQ(m_Map.GetPriority(*m_Map.GetGrid().GetElementAt(3, 2)), 240);
  // Neighbours along either axis differ by at least 5, the room a drawable has on its tile.
  EXPECT_GE(m_Map.GetPriority(1, 1) - m_Map.GetPriority(0, 1), 5);
  EXPECT_GE(m_Map.GetPriority(1, 1) - m_Map.GetPriority(1, 0), 5);
}

TEST(IsoTriangle, EdgeBCAndDegenerateTrianglesAreOutside) {
  const MathUtils::Triangle t{{0, 0}, {10, 0}, {0, 10}};
  EXPECT_TRUE(t.Contains({1, 1}));
  EXPECT_TRUE(t.Contains({0, 0}));   // corner a
  EXPECT_FALSE(t.Contains({5, 5}));  // on the edge b-c
  EXPECT_FALSE(t.Contains({-1, 1}));
  EXPECT_FALSE(t.Contains({6, 6}));
  const MathUtils::Triangle flat{{0, 0}, {5, 5}, {10, 10}};
  EXPECT_FALSE(flat.Contains({5, 5}));
  const MathUtils::Triangle point{{3, 3}, {3, 3}, {3, 3}};
  EXPECT_FALSE(point.Contains({3, 3}));
}

}  // namespace
