/*
 * Checks the tile grid: building it, looking tiles up, stepping to neighbours, and storing and
 * loading tile types. Two answers for "no tile" run through the tests: looking up coordinates
 * outside the grid gives null, while stepping from a tile gives the shared empty element, so
 * callers of the step queries can read its type without a null check. Loading builds a grid of the
 * given size first and then fills in as many types as the block covers.
 */
#include "map/grid.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Coords = std::vector<std::pair<int, int>>;

// Coordinates of each tile, with (-1, -1) for the empty element.
Coords CoordsOf(const std::vector<CGridElement*>& tiles) {
  Coords out;
  for (const CGridElement* tile : tiles) {
    // Compared by address, because the empty element's own coordinates are (0, 0) and would look
    // like a real tile.
    if (tile == &CGrid::s_EmptyElement) {
      out.emplace_back(-1, -1);
    } else {
      out.emplace_back(tile->m_X, tile->m_Y);
    }
  }
  return out;
}

TEST(GridTest, InitializeMakesFreeUnlockedTilesAtTheirCoordinates) {
  CGrid grid;
  grid.Initialize(5, 3);
  EXPECT_EQ(grid.GetWidth(), 5);
  EXPECT_EQ(grid.GetHeight(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      CGridElement* tile = grid.GetElementAt(x, y);
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->m_X, x);
      EXPECT_EQ(tile->m_Y, y);
      EXPECT_EQ(tile->m_Type, CGrid::TILE_FREE);
      EXPECT_TRUE(tile->m_Unlocked);
    }
  }
  // Width and height are exclusive bounds: with 5 columns the last valid x is 4.
  EXPECT_EQ(grid.GetElementAt(5, 0), nullptr);
  EXPECT_EQ(grid.GetElementAt(0, 3), nullptr);
  EXPECT_EQ(grid.GetElementAt(-1, 0), nullptr);
  EXPECT_EQ(grid.GetElementAt(0, -1), nullptr);

  // After shutting, the grid answers like one that was never initialized.
  grid.Shut();
  EXPECT_EQ(grid.GetWidth(), 0);
  EXPECT_EQ(grid.GetHeight(), 0);
  EXPECT_EQ(grid.GetElementAt(0, 0), nullptr);
}

// 255 is the longest side, so the last coordinate is 254. The steps to 255 must be recognised as
// off the grid even though that number still fits in 8 bits.
TEST(GridTest, FullSizeGridReachesItsLastTile) {
  CGrid grid;
  grid.Initialize(255, 255);
  CGridElement* last = grid.GetElementAt(254, 254);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->m_X, 254);
  EXPECT_EQ(last->m_Y, 254);
  EXPECT_EQ(grid.Right(last), &CGrid::s_EmptyElement);
  EXPECT_EQ(grid.Down(last), &CGrid::s_EmptyElement);
}

TEST(GridTest, EmptyElementIsOffGridAndUnlocked) {
  EXPECT_EQ(CGrid::s_EmptyElement.m_Type, CGrid::TILE_EMPTY);
  EXPECT_EQ(CGrid::s_EmptyElement.m_X, 0);
  EXPECT_EQ(CGrid::s_EmptyElement.m_Y, 0);
  EXPECT_TRUE(CGrid::s_EmptyElement.m_Unlocked);
}

// Steps from a middle tile in all four directions, then across each edge.
TEST(GridTest, StepQueriesAnswerTheEmptyElementOffTheGrid) {
  CGrid grid;
  grid.Initialize(4, 3);
  CGridElement* middle = grid.GetElementAt(1, 1);
  EXPECT_EQ(grid.Left(middle), grid.GetElementAt(0, 1));
  EXPECT_EQ(grid.Up(middle), grid.GetElementAt(1, 0));
  EXPECT_EQ(grid.Right(middle), grid.GetElementAt(2, 1));
  EXPECT_EQ(grid.Down(middle), grid.GetElementAt(1, 2));

  CGridElement* empty = &CGrid::s_EmptyElement;
  EXPECT_EQ(grid.Left(grid.GetElementAt(0, 1)), empty);
  EXPECT_EQ(grid.Up(grid.GetElementAt(2, 0)), empty);
  EXPECT_EQ(grid.Right(grid.GetElementAt(3, 1)), empty);
  EXPECT_EQ(grid.Right(grid.GetElementAt(3, 1))->m_Type, CGrid::TILE_EMPTY);
  EXPECT_EQ(grid.Down(grid.GetElementAt(1, 2)), empty);

  // The empty element shares (0, 0) with a real tile but has no neighbours of its own; nor does a
  // null tile or a tile of another grid.
  CGrid other;
  // The same size on purpose: tile (1, 1) has valid coordinates in both grids, so only the
  // identity of the tile can show that it belongs elsewhere.
  other.Initialize(4, 3);
  for (const CGridElement* tile :
       {static_cast<const CGridElement*>(empty), static_cast<const CGridElement*>(nullptr),
        static_cast<const CGridElement*>(other.GetElementAt(1, 1))}) {
    EXPECT_EQ(grid.Left(tile), empty);
    EXPECT_EQ(grid.Up(tile), empty);
    EXPECT_EQ(grid.Right(tile), empty);
    EXPECT_EQ(grid.Down(tile), empty);
  }
}

// The list keeps its eight places even at edges and corners, so an index stands for the same
// direction whatever the tile. For (0, 1) in a 4 x 3 grid, the three places to the left are empty:
// indices 0, 1 and 7.
TEST(GridTest, NeighboursComeInTheirFixedOrderWithEmptyOffTheGrid) {
  CGrid grid;
  grid.Initialize(4, 3);
  struct SCase {
    int x, y;
    Coords expected;  // left, up-left, up, up-right, right, down-right, down, down-left
  };
  const SCase cases[] = {
      {1, 1, {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}},
      {0, 1, {{-1, -1}, {-1, -1}, {0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}, {-1, -1}}},
      {3, 1, {{2, 1}, {2, 0}, {3, 0}, {-1, -1}, {-1, -1}, {-1, -1}, {3, 2}, {2, 2}}},
      {0, 0, {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, -1}}},
      {3, 2, {{2, 2}, {2, 1}, {3, 1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CoordsOf(grid.GetNeighbors(grid.GetElementAt(c.x, c.y))), c.expected)
        << "tile (" << c.x << ", " << c.y << ")";
  }
  // One column: every left and right neighbour is off the grid.
  CGrid column;
  column.Initialize(1, 3);
  Coords expected = {{-1, -1}, {-1, -1}, {0, 0}, {-1, -1}, {-1, -1}, {-1, -1}, {0, 2}, {-1, -1}};
  EXPECT_EQ(CoordsOf(column.GetNeighbors(column.GetElementAt(0, 1))), expected);
}

// Tiles are adjacent when they differ by one step along a single axis. The types differ in these
// cases and must not matter. The pairs with 0 and 255 catch a difference taken in 8 bits, where 0
// - 255 would wrap round to 1.
TEST(GridTest, AdjacencyIsFourConnected) {
  struct SCase {
    uint8_t ax, ay, bx, by;
    bool adjacent;
  };
  const SCase cases[] = {
      {3, 3, 2, 3, true},    {3, 3, 4, 3, true},     {3, 3, 3, 2, true},    {3, 3, 3, 4, true},
      {3, 3, 3, 3, false},   {3, 3, 4, 4, false},    {3, 3, 2, 2, false},   {3, 3, 5, 3, false},
      {0, 0, 255, 0, false}, {255, 0, 254, 0, true}, {0, 0, 0, 255, false},
  };
  for (const SCase& c : cases) {
    CGridElement a(c.ax, c.ay, CGrid::TILE_FREE);
    CGridElement b(c.bx, c.by, CGrid::TILE_ROAD);
    // The coordinates are widened to int for the message, since a uint8_t would be printed as a
    // character.
    EXPECT_EQ(a.IsAdjacentTo(b), c.adjacent)
        << int{c.ax} << "," << int{c.ay} << " " << int{c.bx} << "," << int{c.by};
    EXPECT_EQ(b.IsAdjacentTo(a), c.adjacent);
  }
}

// Covers a grid that was never initialized and one with a zero side; neither has a tile to hand
// out.
TEST(GridTest, ZeroSizeGridAnswersSafely) {
  CGrid grid;
  EXPECT_EQ(grid.GetWidth(), 0);
  EXPECT_EQ(grid.GetElementAt(0, 0), nullptr);
  EXPECT_EQ(grid.Left(nullptr), &CGrid::s_EmptyElement);
  for (CGridElement* neighbour : grid.GetNeighbors(&CGrid::s_EmptyElement)) {
    EXPECT_EQ(neighbour, &CGrid::s_EmptyElement);
  }
  EXPECT_EQ(grid.GetNeighbors(nullptr).size(), 8u);
  EXPECT_TRUE(grid.WriteTypes().empty());

  grid.Initialize(0, 7);
  EXPECT_EQ(grid.GetElementAt(0, 0), nullptr);
  // No tiles need no bytes, so a null block of length zero counts as a complete read.
  EXPECT_TRUE(grid.ReadTypes(0, 0, nullptr, 0));
  EXPECT_EQ(grid.GetWidth(), 0);
}

TEST(GridTest, StoredTypesRoundTripAndKeepUnassignedValues) {
  CGrid grid;
  grid.Initialize(3, 2);
  grid.GetElementAt(0, 0)->m_Type = CGrid::TILE_ROAD;
  // 0 and 7 are cast in as values without a name in the type, to show that they are stored and
  // loaded unchanged.
  grid.GetElementAt(2, 0)->m_Type = static_cast<CGrid::Type>(0);
  grid.GetElementAt(1, 1)->m_Type = static_cast<CGrid::Type>(7);
  grid.GetElementAt(2, 1)->m_Type = CGrid::TILE_BUILDING;
  std::vector<uint8_t> block = grid.WriteTypes();
  // Four bytes for each tile: 3 * 2 * 4 = 24.
  ASSERT_EQ(block.size(), 3u * 2u * 4u);
  EXPECT_EQ(block[0], 4);  // little-endian, row by row
  // Tile (2, 1) has index 1 * 3 + 2 = 5, so its type starts at byte 5 * 4 = 20.
  EXPECT_EQ(block[20], 6);

  CGrid loaded;
  EXPECT_TRUE(loaded.ReadTypes(3, 2, block.data(), block.size()));
  ASSERT_EQ(loaded.GetWidth(), 3);
  ASSERT_EQ(loaded.GetHeight(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(loaded.GetElementAt(x, y)->m_Type, grid.GetElementAt(x, y)->m_Type) << x << "," << y;
      EXPECT_EQ(loaded.GetElementAt(x, y)->m_X, x);
      EXPECT_TRUE(loaded.GetElementAt(x, y)->m_Unlocked);
    }
  }
}

// The return value tells whether the whole grid was covered; a false result can still leave a
// usable grid behind, as the short block shows.
TEST(GridTest, StoredFormIsReadWithinBounds) {
  // Room for four tiles, each given the road type in its lowest byte.
  std::vector<uint8_t> block(4 * 4, 0);
  for (size_t i = 0; i < 4; ++i) block[i * 4] = CGrid::TILE_ROAD;

  CGrid grid;
  // A side above 255 would not fit the 8-bit coordinates: nothing is built.
  EXPECT_FALSE(grid.ReadTypes(256, 1, block.data(), block.size()));
  EXPECT_EQ(grid.GetWidth(), 0);
  EXPECT_FALSE(grid.ReadTypes(1, 70000, block.data(), block.size()));
  EXPECT_EQ(grid.GetHeight(), 0);

  // A short block: the tiles it covers get their types, the rest stay free.
  EXPECT_FALSE(grid.ReadTypes(3, 2, block.data(), 4 * 4 + 2));
  ASSERT_EQ(grid.GetWidth(), 3);
  // Tile (0, 1) has index 3 and is the last one covered, by bytes 12 to 15; (1, 1) with index 4 is
  // not.
  EXPECT_EQ(grid.GetElementAt(0, 1)->m_Type, CGrid::TILE_ROAD);
  EXPECT_EQ(grid.GetElementAt(1, 1)->m_Type, CGrid::TILE_FREE);
  EXPECT_EQ(grid.GetElementAt(2, 1)->m_Type, CGrid::TILE_FREE);

  // A null block fails whatever length comes with it, and the tiles read as free.
  EXPECT_FALSE(grid.ReadTypes(2, 2, nullptr, 16));
  EXPECT_EQ(grid.GetElementAt(1, 1)->m_Type, CGrid::TILE_FREE);

  // A longer block than the grid is read only as far as the grid goes.
  EXPECT_TRUE(grid.ReadTypes(1, 2, block.data(), block.size()));
  EXPECT_EQ(grid.GetElementAt(0, 1)->m_Type, CGrid::TILE_ROAD);
}

}  // namespace
