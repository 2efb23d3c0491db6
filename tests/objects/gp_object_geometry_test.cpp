#include <gtest/gtest.h>

#include "objects/gp_building.h"
#include "objects/gp_fixture.h"
#include "objects/gp_road.h"

namespace {

class GpGeometry : public gp_test::GpFixture {
 protected:
  void SetUp() override {
    // The grid is sized after the base set-up: valid x runs from 0 to 9 and valid y from 0 to 7.
    GpFixture::SetUp();
    m_Map.GetGrid().Initialize(10, 8);
  }

  // A building covering the rectangle, its tiles added in x-outer order.
  CGpBuilding* Rect(int x0, int y0, int x1, int y1) {
    auto* building = Make<CGpBuilding>();
    EXPECT_TRUE(building->SetBounds(x0, y0, x1, y1, 0, 0));
    return building;
  }
};

TEST_F(GpGeometry, PlaceTakesTheFootprintPulledBackInsideTheGrid) {
  auto* stand = Make<CGpBuilding>(nullptr, Footprint(2, 3));
  EXPECT_EQ(stand->GetFootprintWidth(), 2);
  // Two columns from x 9 would need x 10, so the footprint starts at 8 instead; rows 2 to 4 fit as
  // they are.
  stand->Place(At(9, 2));
  EXPECT_EQ(TilesOf(*stand), "8,2 8,3 8,4 9,2 9,3 9,4");
  EXPECT_EQ(TypeAt(8, 2), CGrid::TILE_FREE) << "placing writes no types";
  stand->Place(At(0, 7));
  EXPECT_EQ(TilesOf(*stand), "0,5 0,6 0,7 1,5 1,6 1,7");

  // Neither the empty element nor an object without a resource moves anything.
  stand->Place(&CGrid::s_EmptyElement);
  auto* bare = Make<CGpBuilding>();
  bare->Place(At(3, 3));
  EXPECT_EQ(TilesOf(*stand), "0,5 0,6 0,7 1,5 1,6 1,7");
  EXPECT_EQ(bare->GetTileCount(), 0u);
}

TEST_F(GpGeometry, AFootprintLargerThanTheGridIsNotPlaced) {
  auto* wide = Make<CGpBuilding>(nullptr, Footprint(11, 1));
  wide->Place(At(5, 0));
  EXPECT_EQ(wide->GetTileCount(), 0u);
  auto* tall = Make<CGpBuilding>(nullptr, Footprint(1, 9));
  tall->Place(At(0, 0));
  EXPECT_EQ(tall->GetTileCount(), 0u);
  auto* exact = Make<CGpBuilding>(nullptr, Footprint(10, 1));
  exact->Place(At(5, 0));
  EXPECT_EQ(exact->GetTileCount(), 10u);
  EXPECT_EQ(exact->GetTiles().front(), At(0, 0));

  m_Map.GetGrid().Shut();  // a grid without tiles has room for nothing
  auto* one = Make<CGpBuilding>(nullptr, Footprint(1, 1));
  one->Place(&CGrid::s_EmptyElement);
  EXPECT_FALSE(one->SetBounds(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(one->GetTileCount(), 0u);
}

TEST_F(GpGeometry, SetBoundsRefusesReversedSmallOrOutsideRectangles) {
  auto* pen = Make<CGpBuilding>();
  struct Case {
    int x0, y0, x1, y1, minX, minY;
    bool ok;
  } cases[] = {
      {1, 1, 3, 2, 0, 0, true},  {3, 1, 1, 2, 0, 0, false},  {1, 2, 3, 1, 0, 0, false},
      {1, 1, 3, 2, 3, 0, false}, {1, 1, 3, 2, 0, 2, false},  {1, 1, 10, 2, 0, 0, false},
      {1, 1, 3, 8, 0, 0, false}, {-1, 0, 3, 2, 0, 0, false}, {0, 0, 9, 7, 9, 7, true},
  };
  // The minimums are compared with x1 - x0 and y1 - y0, not with the number of tiles: columns 1 to
  // 3 differ by 2, so a minX of 3 is refused though three columns are covered. In the last row 9 -
  // 0 equals minX and passes.
  for (const Case& c : cases) {
    EXPECT_EQ(pen->SetBounds(c.x0, c.y0, c.x1, c.y1, c.minX, c.minY), c.ok)
        << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
  }
  EXPECT_EQ(pen->GetTileCount(), 80u);
  ASSERT_TRUE(pen->SetBounds(1, 1, 2, 2, 0, 0));
  EXPECT_EQ(TilesOf(*pen), "1,1 1,2 2,1 2,2");
  uint32_t minX, minY, maxX, maxY;
  pen->GetBounds(minX, minY, maxX, maxY);
  EXPECT_EQ(std::vector<uint32_t>({minX, minY, maxX, maxY}), std::vector<uint32_t>({1, 1, 2, 2}));
  // With no tiles the minimums stay at the largest value and the maximums at 0, so a minX greater
  // than maxX marks an empty object.
  Make<CGpBuilding>()->GetBounds(minX, minY, maxX, maxY);
  EXPECT_EQ(std::vector<uint32_t>({minX, minY, maxX, maxY}),
            std::vector<uint32_t>({0xFFFFFFFF, 0xFFFFFFFF, 0, 0}));
}

TEST_F(GpGeometry, FlippingTurnsAboutTheFarCornerAndIsAnchoredAtTheEdge) {
  // One tile wide, three deep, with maxX 1: turned it would start at x = -1, so it starts at 0.
  CGpBuilding* stand = Rect(1, 2, 1, 4);
  stand->BackupOccupation();
  stand->SetFlip(true);
  EXPECT_TRUE(stand->IsFlipped());
  EXPECT_EQ(TilesOf(*stand), "0,4 1,4 2,4");
  EXPECT_EQ(stand->GetMoveOffsetX(), 1);
  EXPECT_EQ(stand->GetMoveOffsetY(), 0);
  EXPECT_FALSE(stand->GetSavedFlip());
  stand->SetFlip(true);  // unchanged: nothing happens
  EXPECT_EQ(TilesOf(*stand), "0,4 1,4 2,4");

  // Turned, a nine-wide row would need nine rows of an eight-row grid: refused, the shift kept.
  CGpBuilding* row = Rect(0, 0, 8, 0);
  // Turned about (8, 0) the row would start at y 0 - 9 + 1 = -8; the shift of 8 brings that to 0,
  // but the row would then end at y 8, past the last one.
  row->SetFlip(true);
  EXPECT_FALSE(row->IsFlipped());
  EXPECT_EQ(row->GetTileCount(), 9u);
  EXPECT_EQ(row->GetMoveOffsetY(), 8);
}

TEST_F(GpGeometry, MoveIsHeldInsideTheGridAndReportsWhatItDid) {
  CGpBuilding* stand = Rect(2, 2, 3, 4);
  int32_t dx = -5, dy = 0;
  // Move takes the wanted shift and writes back the one it made: the leftmost column is 2, so -5
  // becomes -2.
  stand->Move(dx, dy);
  EXPECT_EQ(dx, -2);
  EXPECT_EQ(dy, 0);
  EXPECT_EQ(TilesOf(*stand), "0,2 0,3 0,4 1,2 1,3 1,4");
  dx = 20, dy = 10;
  // From columns 0 to 1 and rows 2 to 4 there is room for 8 and 3. The offsets add up over both
  // moves, -2 + 8 = 6 and 0 + 3 = 3, until the next backup clears them.
  stand->Move(dx, dy);
  EXPECT_EQ(dx, 8);
  EXPECT_EQ(dy, 3);
  EXPECT_EQ(TilesOf(*stand), "8,5 8,6 8,7 9,5 9,6 9,7");
  EXPECT_EQ(stand->GetMoveOffsetX(), 6);
  EXPECT_EQ(stand->GetMoveOffsetY(), 3);
  EXPECT_EQ(TypeAt(8, 5), CGrid::TILE_FREE) << "moving writes no types";
  stand->BackupOccupation();
  EXPECT_EQ(stand->GetMoveOffsetX(), 0);
}

TEST_F(GpGeometry, CollisionsNeighboursAndEdges) {
  CGpBuilding* block = Rect(2, 2, 4, 4);
  EXPECT_TRUE(block->Collide(At(3, 3), false));
  EXPECT_FALSE(block->Collide(At(5, 3), false));
  EXPECT_TRUE(block->Collide(At(5, 3), true));
  EXPECT_FALSE(block->Collide(At(5, 5), true)) << "diagonals are not adjacent";
  EXPECT_FALSE(block->Collide(static_cast<const CGridElement*>(nullptr), true));
  EXPECT_FALSE(block->Collide(*block, true));
  EXPECT_TRUE(block->IsBound(*At(2, 3)));
  EXPECT_TRUE(block->IsBound(*At(3, 4)));
  EXPECT_FALSE(block->IsBound(*At(3, 3)));

  // The eight slots start at the left neighbour and go up, right, down and round to the lower
  // left. A slot whose tile is not the object's own holds null, so an index keeps its direction.
  const std::vector<CGridElement*> middle = block->GetNeighbors(At(3, 3));
  EXPECT_EQ(middle, (std::vector<CGridElement*>{At(2, 3), At(2, 2), At(3, 2), At(4, 2), At(4, 3), At(4, 4),
                                                At(3, 4), At(2, 4)}));
  const std::vector<CGridElement*> corner = block->GetNeighbors(At(2, 2));
  EXPECT_EQ(corner, (std::vector<CGridElement*>{nullptr, nullptr, nullptr, nullptr, At(3, 2), At(3, 3),
                                                At(2, 3), nullptr}));
  EXPECT_EQ(block->Up(nullptr), nullptr);

  // The first tile with nothing of its own above and to the right, and below and to the right.
  EXPECT_EQ(block->GetPrioTile(), At(4, 2));
  EXPECT_EQ(block->GetAnchorTile(), At(4, 4));
  EXPECT_EQ(Make<CGpBuilding>()->GetPrioTile(), nullptr);
}

TEST_F(GpGeometry, CountsOfOverlapsAndAdjacency) {
  CGpBuilding* one = Rect(2, 2, 2, 2);
  auto* other = Make<CGpBuilding>();
  for (const CGridElement* tile : {At(3, 3), At(3, 2), At(2, 2)}) other->AddGridElement(tile);
  // Seen from (2, 2), (3, 3) touches by a corner and (3, 2) by a side: both count as adjacent,
  // only the second as directly adjacent, and the shared tile as neither.
  EXPECT_EQ(one->CountOverlaps(*other), 1);
  EXPECT_EQ(one->CountAdjacent(*other), 2);
  EXPECT_EQ(one->CountDirectAdjacent(*other), 1);
  CGpObject::TileList tiles;
  // Both calls append to the list without clearing it and give tiles of the object they are called
  // on, which is why (2, 2) comes twice.
  one->GetDirectAdjacentTiles(*other, tiles);
  one->GetOverlappingTiles(*other, tiles);
  EXPECT_EQ(tiles, (CGpObject::TileList{At(2, 2), At(2, 2)}));
  EXPECT_TRUE(one->Collide(*other, false));
  EXPECT_FALSE(Rect(6, 6, 7, 7)->Collide(*one, true));
}

TEST_F(GpGeometry, AnObjectIsConnectedWhenAnyNeighbourIsOnTheParksRoad) {
  CGpBuilding* stand = Rect(3, 3, 4, 4);
  EXPECT_FALSE(stand->IsConnectedToRoad()) << "no road yet";
  auto* road = Make<CGpRoad>();
  // A park's road always lies on road tiles.
  for (auto [x, y] : {std::pair{6, 6}, std::pair{5, 5}}) At(x, y)->m_Type = CGrid::TILE_ROAD;
  road->AddGridElement(At(6, 6));
  m_Map.SetRoad(road);
  EXPECT_FALSE(stand->IsConnectedToRoad());
  road->AddGridElement(At(5, 5));  // diagonal to (4, 4)
  EXPECT_TRUE(stand->IsConnectedToRoad());
  // A road tile of another network is no connection.
  At(5, 2)->m_Type = CGrid::TILE_ROAD;
  EXPECT_FALSE(Rect(6, 1, 6, 1)->IsConnectedToRoad()) << "a road tile outside the park's road connects";
}

TEST_F(GpGeometry, AddingATileTwiceKeepsOneAndObjectsWithoutAMapStayInert) {
  auto* stand = Make<CGpBuilding>();
  // The result tells whether the tile was already held, so false comes back both for a new tile
  // and for null; the count tells those apart.
  EXPECT_FALSE(stand->AddGridElement(At(1, 1)));
  EXPECT_TRUE(stand->AddGridElement(At(1, 1)));
  EXPECT_FALSE(stand->AddGridElement(nullptr));
  EXPECT_EQ(stand->GetTileCount(), 1u);

  // Without a map there is no grid to place on or stay within: Place and SetBounds take no tiles,
  // and Move reports a shift of 0.
  CGpBuilding loose(nullptr);
  loose.SetResources(nullptr, Footprint(1, 1));
  loose.Place(At(1, 1));
  EXPECT_EQ(loose.GetTileCount(), 0u);
  EXPECT_FALSE(loose.SetBounds(0, 0, 1, 1, 0, 0));
  loose.AddGridElement(At(2, 2));
  int32_t dx = 1, dy = 1;
  loose.Move(dx, dy);
  EXPECT_EQ(dx, 0);
  loose.AcquireOccupation();
  EXPECT_EQ(TypeAt(2, 2), CGrid::TILE_FREE) << "a tile of another map is not written";
  EXPECT_FALSE(loose.IsConnectedToRoad());
}

}  // namespace

namespace {

// What the tile questions answer by walking the whole list: the index of a long road must agree.
bool WalkedOwns(const CGpObject& object, const CGridElement* tile, bool adjacent) {
  for (const CGridElement* own : object.GetTiles())
    if (own == tile || (adjacent && own->IsAdjacentTo(*tile))) return true;
  return false;
}

class GpLongRoad : public gp_test::GpFixture {
 protected:
  void SetUp() override {
    GpFixture::SetUp();
    m_Map.GetGrid().Initialize(40, 40);
  }
  // Every grid tile, and a tile outside the grid, asked both ways, and every position of the list.
  void ExpectAgreement(const CGpRoad& road) {
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const CGridElement* tile = At(x, y);
        ASSERT_EQ(road.Collide(tile, false), WalkedOwns(road, tile, false)) << x << "," << y;
        ASSERT_EQ(road.Collide(tile, true), WalkedOwns(road, tile, true)) << x << "," << y;
      }
    }
    ASSERT_EQ(road.Collide(&m_Stray, false), WalkedOwns(road, &m_Stray, false));
    ASSERT_EQ(road.Collide(&m_Stray, true), WalkedOwns(road, &m_Stray, true));
    size_t i = 0;
    for (const CGridElement* tile : road.GetTiles()) ASSERT_EQ(road.GetTileAt(i++), tile) << i;
    EXPECT_EQ(road.GetTileAt(road.GetTileCount()), nullptr);
  }
  CGridElement m_Stray{5, 6, CGrid::TILE_ROAD};  // same coordinates as a grid tile, not one of them
};

// A road of hundreds of tiles answers from an index of the grid: the same answers as a walk over
// its tiles, as it grows, is cut, moves, and holds a tile from outside the grid.
TEST_F(GpLongRoad, IndexedAnswersAgreeWithAWalkOverTheTiles) {
  auto* road = Make<CGpRoad>();
  // A serpentine over the even rows, 20 rows of 40 tiles with their links.
  for (int y = 0; y < 40; y += 2) {
    for (int x = 0; x < 40; ++x) road->AddGridElement(At(y % 4 == 0 ? x : 39 - x, y));
    if (y + 1 < 40) road->AddGridElement(At(y % 4 == 0 ? 39 : 0, y + 1));
  }
  ASSERT_GT(road->GetTileCount(), 700u);
  ExpectAgreement(*road);
  EXPECT_TRUE(road->HasTile(At(0, 0)));
  EXPECT_FALSE(road->HasTile(At(20, 1)));

  // Cut in the middle of a row: the tiles beyond go to a new road.
  for (const CGridElement* tile : road->GetTiles()) At(tile->m_X, tile->m_Y)->m_Type = CGrid::TILE_ROAD;
  CGpRoad* cut = road->SplitRoad(At(20, 20));
  ASSERT_NE(cut, nullptr);
  m_Map.AddObject(cut);
  EXPECT_FALSE(road->Collide(At(20, 20), false));
  ExpectAgreement(*road);
  ExpectAgreement(*cut);

  int32_t dx = 0, dy = 1;
  cut->Move(dx, dy);
  ExpectAgreement(*cut);
  road->AddGridElement(&m_Stray);
  ExpectAgreement(*road);
  EXPECT_TRUE(road->Collide(&m_Stray, false));
}

// The road under a tile: with one road object the map asks it alone; with two, the first in the
// list that holds the tile, as before.
TEST_F(GpLongRoad, TheRoadUnderATileIsFoundWithOneRoadOrMany) {
  auto* first = Make<CGpRoad>();
  for (int x = 0; x < 10; ++x) first->AddGridElement(At(x, 0));
  EXPECT_EQ(m_Map.GetGpFromElem(At(3, 0), CGpObject::GP_ROAD), first);
  EXPECT_EQ(m_Map.GetGpFromElem(At(3, 1), CGpObject::GP_ROAD), nullptr);
  auto* second = Make<CGpRoad>();
  for (int x = 0; x < 10; ++x) second->AddGridElement(At(x, 1));
  EXPECT_EQ(m_Map.GetGpFromElem(At(3, 1), CGpObject::GP_ROAD), second);
  EXPECT_EQ(m_Map.GetGpFromElem(At(3, 0), CGpObject::GP_ROAD), first);
  ASSERT_TRUE(m_Map.RemoveObject(first));
  EXPECT_EQ(m_Map.GetGpFromElem(At(3, 0), CGpObject::GP_ROAD), nullptr);
  EXPECT_EQ(m_Map.GetGpFromElem(At(3, 1), CGpObject::GP_ROAD), second);
  delete first;
  ASSERT_TRUE(m_Map.RemoveObject(second));
  EXPECT_EQ(m_Map.GetGpFromElem(At(3, 1), CGpObject::GP_ROAD), nullptr);
  delete second;
}

}  // namespace
