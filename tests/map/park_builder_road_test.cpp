/*
 * Checks how roads are laid, joined, split and drawn. A road goes through BeginRoad, ExtendRoad
 * and EndRoad, and its tiles reach the grid only at the end. EndRoad can fold touching roads into
 * one and RebuildRoads regroups them from the tile types, so a road pointer taken earlier may be
 * out of date. Pieces keep their connection flags between updates, and the last tests compare
 * these with a fresh computation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "map/drawables/map_road.h"
#include "map/park_builder_fixture.h"
#include "objects/road_rsc.h"

namespace {

using park_test::ParkFixture;

class ParkBuilderRoad : public ParkFixture {
 protected:
  // "x,y x,y ..." of the road's tiles in order.
  static std::string TilesOf(const CGpObject& object) {
    std::string out;
    for (const CGridElement* tile : object.GetTiles())
      out += (out.empty() ? "" : " ") + std::to_string(tile->m_X) + "," + std::to_string(tile->m_Y);
    return out;
  }

  // The cast is unchecked, so this suits maps whose ground drawables are road pieces alone. Gives
  // null when no piece stands on the tile.
  CMapRoad* PieceAt(int x, int y) {
    for (CMapDrawable* drawable : m_Map.GetGroundDrawables()) {
      auto* road = static_cast<CMapRoad*>(drawable);
      if (road->GetTile() == At(x, y)) return road;
    }
    return nullptr;
  }

  // A finished road over the tiles.
  CGpRoad* Road(std::initializer_list<std::pair<int, int>> tiles) {
    // The list needs at least one tile, and the first must be free and unlocked or BeginRoad
    // returns null. Later entries are targets, not neighbours: {2, 5} and {4, 5} make three tiles.
    // The result can include roads it touched.
    auto begin = tiles.begin();
    CGpRoad* road = m_Builder.BeginRoad(*At(begin->first, begin->second));
    for (auto it = std::next(begin); it != tiles.end(); ++it)
      m_Builder.ExtendRoad(road, *At(it->first, it->second));
    return m_Builder.EndRoad(road, nullptr);
  }
};

TEST_F(ParkBuilderRoad, LaysTheShortestFreePathAroundABuilding) {
  CGpBuilding* stand = Placed<CGpBuilding>("buildings/stand", 5, 5, "CBuildingLogicRsc", "CBuilding");
  uint32_t x0, y0, x1, y1;
  stand->GetBounds(x0, y0, x1, y1);
  // The expected length rests on a stand two tiles wide: three steps across plus two for leaving
  // and re-entering the row make five steps, so six tiles with the start.
  ASSERT_EQ(x1 - x0, 1u);
  CGpRoad* road = m_Builder.BeginRoad(*At(int(x0) - 1, int(y0)));
  ASSERT_NE(road, nullptr);
  EXPECT_TRUE(road->IsBeingPlaced());
  ASSERT_TRUE(m_Builder.ExtendRoad(road, *At(int(x1) + 1, int(y0))));
  EXPECT_EQ(road->GetTileCount(), 6u);  // three steps along x, one around each way
  for (const CGridElement* tile : road->GetTiles()) EXPECT_NE(tile->m_Type, CGrid::TILE_BUILDING);
  EXPECT_EQ(CountKind(m_Map.GetGroundDrawables(), CMapDrawable::KIND_ROAD), 6);
  EXPECT_EQ(TypeAt(int(x1) + 1, int(y0)), CGrid::TILE_FREE) << "nothing is written before the road ends";

  // Tapping an earlier tile cuts the road back to it.
  const CGridElement* second = *std::next(road->GetTiles().begin());
  ASSERT_TRUE(m_Builder.ExtendRoad(road, *At(second->m_X, second->m_Y)));
  EXPECT_EQ(road->GetTileCount(), 2u);
  EXPECT_EQ(CountKind(m_Map.GetGroundDrawables(), CMapDrawable::KIND_ROAD), 2);
  for (const CMapDrawable* drawable : m_Map.GetGroundDrawables()) EXPECT_EQ(drawable->GetOwner(), road);
  // The road never went to EndRoad, so the test still has to delete it.
  delete road;
}

TEST_F(ParkBuilderRoad, ARoadStartsOnlyOnAFreeUnlockedTile) {
  At(3, 3)->m_Unlocked = false;
  At(4, 4)->m_Type = CGrid::TILE_ROAD;
  EXPECT_EQ(m_Builder.BeginRoad(*At(3, 3)), nullptr);
  EXPECT_EQ(m_Builder.BeginRoad(*At(4, 4)), nullptr);
  CGpRoad* road = m_Builder.BeginRoad(*At(5, 5));
  ASSERT_NE(road, nullptr);
  EXPECT_FALSE(m_Builder.ExtendRoad(road, *At(3, 3)));
  delete road;
}

TEST_F(ParkBuilderRoad, EndingJoinsEveryTouchedRoad) {
  CGpRoad* west = Road({{2, 5}, {4, 5}});
  CGpRoad* east = Road({{8, 5}, {10, 5}});
  ASSERT_EQ(CountObjects(CGpObject::GP_ROAD), 2);
  // Read before the third road is laid, since joining leaves a single road and this one may not
  // survive.
  EXPECT_EQ(west->GetTileCount(), 3u);
  CGpRoad* joined = Road({{5, 5}, {7, 5}});
  EXPECT_EQ(CountObjects(CGpObject::GP_ROAD), 1);
  EXPECT_EQ(joined->GetTileCount(), 9u);
  EXPECT_EQ(CountKind(m_Map.GetGroundDrawables(), CMapDrawable::KIND_ROAD), 9);
  for (int x = 2; x <= 10; ++x) EXPECT_EQ(TypeAt(x, 5), CGrid::TILE_ROAD);
  (void)east;
}

TEST_F(ParkBuilderRoad, SellingTheMiddleTileLeavesTwoRoads) {
  Road({{2, 5}, {8, 5}});
  // The road still lists this tile until RebuildRoads regroups from the grid. Of the seven tiles,
  // two runs of three remain.
  At(5, 5)->m_Type = CGrid::TILE_FREE;
  m_Builder.RebuildRoads();
  ASSERT_EQ(CountObjects(CGpObject::GP_ROAD), 2);
  std::vector<std::string> roads;
  for (const CGpObject* object : m_Map.GetObjects()) roads.push_back(TilesOf(*object));
  EXPECT_THAT(roads, ::testing::UnorderedElementsAre("2,5 3,5 4,5", "6,5 7,5 8,5"));
  EXPECT_EQ(CountKind(m_Map.GetGroundDrawables(), CMapDrawable::KIND_ROAD), 6);
}

TEST_F(ParkBuilderRoad, TheRoadOnTheSpawnTileIsTheMapsRoad) {
  CGpRoad* road = Road({{1, 10}, {4, 10}});
  EXPECT_EQ(m_Map.GetRoad(), road);
  m_Builder.RebuildRoads();
  ASSERT_NE(m_Map.GetRoad(), nullptr);
  // A rebuild may replace the road object, so this asks whether the spawn tile is covered instead
  // of comparing pointers.
  EXPECT_TRUE(m_Map.GetRoad()->Collide(At(1, 10), false));
}

TEST_F(ParkBuilderRoad, PiecesFollowTheirConnections) {
  Road({{1, 10}, {3, 10}});  // the spawn tile, then along x
  Road({{8, 4}, {8, 6}});    // along y
  Road({{14, 14}, {14, 14}});
  const auto pieceAt = [&](int x, int y) -> const CMapRoad* {
    for (const CMapDrawable* drawable : m_Map.GetGroundDrawables()) {
      const auto* road = static_cast<const CMapRoad*>(drawable);
      if (road->GetTile() == At(x, y)) return road;
    }
    return nullptr;
  };
  m_Map.SetCameraPosition(*At(5, 8));
  // Pieces work out their flags during an update, so a frame must run before they are read. It
  // also supplies the drawn records searched below.
  Frame();
  constexpr uint8_t kWE = CRoad::ROAD_W | CRoad::ROAD_E, kNS = CRoad::ROAD_N | CRoad::ROAD_S;
  struct Case {
    int x, y;
    uint8_t flags;
  } cases[] = {
      {1, 10, kWE},                             // the entrance lies to the left of the spawn tile
      {2, 10, kWE}, {3, 10, kWE},               // dead end: straight
      {8, 4, kNS},  {8, 5, kNS},  {14, 14, 0},  // lone: the first picture
  };
  for (const Case& c : cases) {
    const CMapRoad* piece = pieceAt(c.x, c.y);
    ASSERT_NE(piece, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(piece->GetFlags(), c.flags) << c.x << "," << c.y;
  }
  const auto& frame = m_Fake.Renderer().Frames().back();
  EXPECT_GE(testing_support::FindByTexture(frame, "notc/480/roads/road/ns.png"), 0);
  EXPECT_GE(testing_support::FindByTexture(frame, "notc/480/roads/road/we.png"), 0);
  // A lone tile shows the first element of the resource.
  EXPECT_EQ(m_Map.GetGrid().GetElementAt(14, 14)->m_Type, CGrid::TILE_ROAD);
}

TEST_F(ParkBuilderRoad, PreviewFlagsMatchTilesOfTheSameType) {
  for (int x = 3; x <= 5; ++x) At(x, 3)->m_Type = CGrid::TILE_ROAD;
  At(4, 4)->m_Type = CGrid::TILE_ROAD;
  // Neighbours at x - 1, x + 1, y - 1 and y + 1 give W, E, N and S. A dead end also gets the
  // opposite side: (3, 3) has a neighbour only to the east, yet yields E and W.
  EXPECT_EQ(m_Builder.ComputeRoadFlags(*At(4, 3)), CRoad::ROAD_W | CRoad::ROAD_E | CRoad::ROAD_S);
  EXPECT_EQ(m_Builder.ComputeRoadFlags(*At(3, 3)), CRoad::ROAD_E | CRoad::ROAD_W);
  EXPECT_EQ(m_Builder.ComputeRoadFlags(*At(4, 4)), CRoad::ROAD_N | CRoad::ROAD_S);
}

TEST_F(ParkBuilderRoad, APieceLooksAgainAfterEachEditThatCanChangeIt) {
  constexpr uint8_t kNS = CRoad::ROAD_N | CRoad::ROAD_S;
  // Each case on a road of its own along y at column x, far from the others'.
  struct Case {
    const char* edit;
    int x;
    std::function<void(CGpRoad&, CMapRoad&, int x)> apply;
  } cases[] = {
      {"a road tile written beside it", 2,
       [&](CGpRoad&, CMapRoad&, int x) { m_Map.GetGrid().SetType(*At(x + 1, 5), CGrid::TILE_ROAD); }},
      {"a tile beside it joins its road", 6,
       [&](CGpRoad& road, CMapRoad&, int x) { road.AddGridElement(At(x - 1, 5)); }},
      {"the piece stands on another tile", 10,
       [&](CGpRoad&, CMapRoad& piece, int x) { piece.SetTile(At(x + 1, 5)); }},
      {"its road loses the tiles beside it", 14,
       [&](CGpRoad& road, CMapRoad&, int x) {
         // The caller deletes what SplitRoad returns. After both calls the middle tile has lost
         // its neighbours at y = 4 and y = 6.
         delete road.SplitRoad(At(x, 4));
         delete road.SplitRoad(At(x, 6));
       }},
  };
  for (const Case& c : cases) {
    CGpRoad* road = Road({{c.x, 4}, {c.x, 6}});
    CMapRoad* piece = PieceAt(c.x, 5);
    ASSERT_NE(piece, nullptr) << c.edit;
    m_Map.SetCameraPosition(*At(c.x, 5));
    Frame();
    // Settles the straight shape first, so that a different value after the edit proves the piece
    // looked again.
    ASSERT_EQ(piece->GetFlags(), kNS) << c.edit;
    c.apply(*road, *piece, c.x);
    Frame();
    EXPECT_NE(piece->GetFlags(), kNS) << c.edit;
    EXPECT_EQ(piece->GetFlags(), piece->ComputeFlags(m_Map)) << c.edit;
  }
}

TEST_F(ParkBuilderRoad, AnUpdateWithoutAnEditKeepsThePiecesShape) {
  constexpr uint8_t kNS = CRoad::ROAD_N | CRoad::ROAD_S;
  Road({{8, 4}, {8, 6}});
  CMapRoad* piece = PieceAt(8, 5);
  ASSERT_NE(piece, nullptr);
  m_Map.SetCameraPosition(*At(8, 5));
  Frame();
  // Written past the grid, the neighbour's new type is no edit: the shape is not worked out again.
  At(9, 5)->m_Type = CGrid::TILE_ROAD;
  // A fresh computation already differs, yet the piece keeps its flags. Code that changes tile
  // types has to go through the grid's SetType for nearby pieces to follow.
  ASSERT_NE(piece->ComputeFlags(m_Map), kNS);
  Frame();
  EXPECT_EQ(piece->GetFlags(), kNS);
  // A preview picture lasts until the next update, which works the shape out again.
  piece->ShowFlags(0);
  EXPECT_EQ(piece->GetFlags(), 0);
  // After ShowFlags the piece computes afresh, so this frame takes in the tile at (9, 5) that the
  // previous one passed over.
  Frame();
  EXPECT_EQ(piece->GetFlags(), piece->ComputeFlags(m_Map));
}

}  // namespace
