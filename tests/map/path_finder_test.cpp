/*
 * Checks CPathFinder against a second, written search and against paths worked out by hand. Grids
 * are drawn as rows of characters, which Fill turns into tile types and locks.
 * ExpectSamePathsAsWritten then runs both searches on many pairs of tiles, once in fixed order,
 * where the paths must be identical, and once randomised, where length, walkability and
 * repeatability count. The other tests pin single rules: the order of directions, what may be an
 * origin or a destination, locked and off-grid tiles, and the size the finder was built for.
 * Random draws come from the fake platform, so it is created first and seeded before a search that
 * is compared.
 */
#include "map/path_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "support/fake_platform.h"
#include "support/written_path_finder.h"

namespace {

using Coords = std::vector<std::pair<int, int>>;

using testing_support::CWrittenPathFinder;

// One character per tile: '.' free, 'F' fence, 'E' enclosure, 'R' road, 'D' decoration, 'B'
// building, 'r' a locked road, '0' and '7' the unassigned types.
void Fill(CGrid& grid, const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row and all rows must be equally
  // long. Neither side may exceed 255.
  grid.Initialize(static_cast<uint8_t>(rows[0].size()), static_cast<uint8_t>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      CGridElement* tile = grid.GetElementAt(int(x), int(y));
      switch (rows[y][x]) {
        case 'F':
          tile->m_Type = CGrid::TILE_FENCE;
          break;
        case 'E':
          tile->m_Type = CGrid::TILE_ENCLOSURE;
          break;
        case 'R':
          tile->m_Type = CGrid::TILE_ROAD;
          break;
        case 'r':
          // The only character that also locks its tile; the others leave m_Unlocked as Initialize
          // set it.
          tile->m_Type = CGrid::TILE_ROAD, tile->m_Unlocked = false;
          break;
        case 'D':
          tile->m_Type = CGrid::TILE_DECORATION;
          break;
        case 'B':
          tile->m_Type = CGrid::TILE_BUILDING;
          break;
        case '0':
          tile->m_Type = static_cast<CGrid::Type>(0);
          break;
        case '7':
          tile->m_Type = static_cast<CGrid::Type>(7);
          break;
        // Covers '.', which leaves the tile free as Initialize made it.
        default:
          break;
      }
    }
  }
}

// Coordinates instead of pointers make a failed comparison readable.
Coords CoordsOf(const std::list<CGridElement*>& path) {
  Coords out;
  for (const CGridElement* tile : path) out.emplace_back(tile->m_X, tile->m_Y);
  return out;
}

const std::vector<CGrid::Type> kRoads = {CGrid::TILE_ROAD};
const std::vector<CGrid::Type> kFreeAndRoads = {CGrid::TILE_FREE, CGrid::TILE_ROAD};
const std::vector<CGrid::Type> kEnclosure = {CGrid::TILE_ENCLOSURE};
// Holds type 0 and the six named types above, but not 7, so tiles of type 7 still block a path
// here.
const std::vector<CGrid::Type> kLockedZoneTest = {
    static_cast<CGrid::Type>(0), CGrid::TILE_FREE, CGrid::TILE_FENCE,
    CGrid::TILE_ENCLOSURE,       CGrid::TILE_ROAD, CGrid::TILE_DECORATION,
    CGrid::TILE_BUILDING};

// allowed only points to one of the lists above; these live as long as the program.
struct SGridCase {
  const char* name;
  std::vector<std::string> rows;
  const std::vector<CGrid::Type>* allowed;
};

// Each grid needs at least one pair with a path, or the check at the end of
// ExpectSamePathsAsWritten fails. Even the grid of two separate networks has some, within each
// ring.
const SGridCase kGrids[] = {
    {"open park", {"......", "......", "......", "......", "......"}, &kFreeAndRoads},
    {"maze",
     {"RRRRRRRRR", "BBBBBBBBR", "RRRRRRRRR", "RBBBBBBBB", "RRRRBRRRR", "BBBRBRBBR", "RRRRRRBRR"},
     &kRoads},
    {"no path between two road networks", {"RRRBRRR", "RBRBRBR", "RRRBRRR"}, &kRoads},
    {"roads around buildings, decorations and a locked stretch",
     {"RRRRRRR", "RBBDBBR", "RBRrRBR", "RRRRRRR", "..BBB.."},
     &kRoads},
    {"enclosure inside its fence", {"FFFFFF", "FEEEEF", "FEFEEF", "FEEEEF", "FFFFFF"}, &kEnclosure},
    {"every type but locked tiles, with 0 and 7 in the park",
     {"..R7..", ".FFF0.", ".FEF.r", "BBDRRr", "..7..."},
     &kLockedZoneTest},
    {"a single row", {"RRRBRRRRRR"}, &kRoads},
};

// Whether the path walks from `from` to `to` one adjacent tile at a time over tiles it may use.
std::string WalkProblem(const std::list<CGridElement*>& path, const CGridElement* from,
                        const CGridElement* to, const std::vector<CGrid::Type>& allowed) {
  // The empty list is tested first, since front() and back() may not be called on it. An empty
  // result string means that no problem was found, and any other text names the rule that was
  // broken.
  if (path.empty() || path.front() != from || path.back() != to)
    return "does not run from origin to destination";
  const CGridElement* previous = nullptr;
  for (const CGridElement* tile : path) {
    if (previous && !previous->IsAdjacentTo(*tile)) return "jumps between tiles that do not touch";
    // The destination is exempt, as it may be of any type and even locked. The origin is not, so a
    // path that starts on a forbidden tile is a problem.
    const bool walkable =
        tile->m_Unlocked && std::find(allowed.begin(), allowed.end(), tile->m_Type) != allowed.end();
    if (tile != to && !walkable) return "crosses a tile it may not walk";
    previous = tile;
  }
  return "";
}

// Origins against destinations, compared with the written search: every pair on the smallest
// grids, an even sample (shifted by the seed) of about 400 pairs on the others. In fixed order the
// paths are the written search's own; randomised, they are as short as its paths, walkable, and
// the same again for the same seed.
void ExpectSamePathsAsWritten(testing_support::FakePlatform& fake, const SGridCase& c, bool randomise,
                              uint32_t seed) {
  CGrid grid;
  Fill(grid, c.rows);
  CPathFinder finder(&grid);
  CWrittenPathFinder written(&grid);
  int found = 0;
  const int tiles = grid.GetWidth() * grid.GetHeight();
  // Every stride-th pair is kept. The open park has 30 tiles and 900 pairs, so its stride is 2 and
  // 450 pairs remain; the single row has only 100 pairs, and max keeps the stride at 1.
  const int stride = std::max(1, tiles * tiles / 400);
  int pair = 0;
  for (int ty = 0; ty < grid.GetHeight(); ++ty) {
    for (int tx = 0; tx < grid.GetWidth(); ++tx) {
      for (int fy = 0; fy < grid.GetHeight(); ++fy) {
        for (int fx = 0; fx < grid.GetWidth(); ++fx) {
          // pair counts the skipped pairs too. On the maze, with 63 tiles and a stride of 9, seed
          // 7 keeps the pairs 7, 16, 25 and so on, while seed 12345 starts at 6.
          if (pair++ % stride != int(seed % stride)) continue;
          CGridElement* from = grid.GetElementAt(fx, fy);
          CGridElement* to = grid.GetElementAt(tx, ty);
          const std::string query = std::string(c.name) + ": (" + std::to_string(fx) + "," +
                                    std::to_string(fy) + ") to (" + std::to_string(tx) + "," +
                                    std::to_string(ty) + ")";
          // Each coordinate takes a byte of its own, so no two pairs share a seed. From (1, 0) to
          // (2, 0) adds 2 * 65536 + 1 = 131073.
          uint32_t querySeed = seed + uint32_t(((ty * 256 + tx) * 256 + fy) * 256 + fx);
          std::list<CGridElement*> ours, again, theirs;
          fake.Random().Seed(querySeed);
          bool oursFound = finder.FindPath(from, to, &ours, *c.allowed, randomise);
          // The reference always runs in fixed order. For a randomised search it supplies only the
          // answer and the length.
          bool theirsFound = written.FindPath(from, to, &theirs, *c.allowed, false);
          // Chance may change the route but not whether there is one, so this holds in both modes.
          ASSERT_EQ(oursFound, theirsFound) << query;
          found += oursFound;
          if (!randomise) {
            ASSERT_EQ(CoordsOf(ours), CoordsOf(theirs)) << query;
            continue;
          }
          // Without a path there is nothing to measure or to repeat.
          if (!oursFound) continue;
          ASSERT_EQ(ours.size(), theirs.size()) << query << ": a randomised path must be as short as any";
          ASSERT_EQ(WalkProblem(ours, from, to, *c.allowed), "") << query;
          // Puts the generator back to where it was before the first search, so the second one
          // makes the same draws.
          fake.Random().Seed(querySeed);
          finder.FindPath(from, to, &again, *c.allowed, randomise);
          ASSERT_EQ(CoordsOf(again), CoordsOf(ours)) << query << ": the same seed must give the same path";
        }
      }
    }
  }
  // Without this, a grid on which both searches found nothing at all would pass.
  EXPECT_GT(found, 0) << c.name;
}

TEST(PathFinderTest, GivesTheWrittenSearchsPathsInFixedOrder) {
  testing_support::FakePlatform fake;
  for (const SGridCase& c : kGrids) ExpectSamePathsAsWritten(fake, c, false, 1);
}

TEST(PathFinderTest, RandomisedPathsAreShortestWalkableAndRepeatable) {
  testing_support::FakePlatform fake;
  // Two seeds give other draws and, where the stride is above 1, other pairs as well.
  for (uint32_t seed : {7u, 12345u}) {
    for (const SGridCase& c : kGrids) ExpectSamePathsAsWritten(fake, c, true, seed);
  }
}

TEST(PathFinderTest, RandomisedPathsSpreadOverTheEquallyShortOnes) {
  // Round a wall, over it and under it are equally short: walkers should take both ways, where
  // the fixed order always takes the same one.
  testing_support::FakePlatform fake;
  CGrid grid;
  // The wall fills column 3 from row 1 to 3. From (0, 2) to (6, 2) both ways take 6 steps across
  // and 4 up and down, 10 in all.
  Fill(grid, {".......", "...B...", "...B...", "...B...", "......."});
  CPathFinder finder(&grid);
  auto wayRound = [&](bool randomise, uint32_t seed) {
    fake.Random().Seed(seed);
    std::list<CGridElement*> path;
    EXPECT_TRUE(
        finder.FindPath(grid.GetElementAt(0, 2), grid.GetElementAt(6, 2), &path, kFreeAndRoads, randomise));
    // Any path has to cross column 3, where only rows 0 and 4 are free, so the first tile there
    // tells the way.
    for (const CGridElement* tile : path)
      if (tile->m_X == 3) return tile->m_Y == 0 ? "over" : "under";
    return "through";
  };
  int over = 0, under = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const std::string way = wayRound(true, seed);
    over += way == "over";
    under += way == "under";
  }
  // The bound is loose on purpose of the spread: both ways must be common, but no even split is
  // required.
  EXPECT_GT(over, 5) << "randomised walkers went over the wall " << over << " times in 40";
  EXPECT_GT(under, 5) << "randomised walkers went under the wall " << under << " times in 40";
  // One side is made a std::string so that the texts are compared and not the addresses of two
  // literals.
  EXPECT_EQ(std::string(wayRound(false, 1)), wayRound(false, 2)) << "the fixed order must not vary";
}

TEST(PathFinderTest, FixedOrderPrefersUpThenDownThenLeftThenRightFromTheDestination) {
  testing_support::FakePlatform fake;
  CGrid grid;
  grid.Initialize(3, 3);
  CPathFinder finder(&grid);
  const std::vector<CGrid::Type> free = {CGrid::TILE_FREE};
  // Read it from the end: from (2, 2) the path goes up to (2, 1) and (2, 0), and only when up is
  // no longer possible does it go left to (1, 0) and (0, 0).
  Coords expected = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
  // The second round uses the same finder, so nothing kept from the first search may alter the
  // result.
  for (int repeat = 0; repeat < 2; ++repeat) {
    std::list<CGridElement*> path;
    ASSERT_TRUE(finder.FindPath(grid.GetElementAt(0, 0), grid.GetElementAt(2, 2), &path, free, false));
    EXPECT_EQ(CoordsOf(path), expected);
  }
}

TEST(PathFinderTest, EndsAndStartsAsTheTypesAllow) {
  testing_support::FakePlatform fake;
  CGrid grid;
  Fill(grid, {"RRB", "RrR", "FRR"});
  CPathFinder finder(&grid);
  // Shared by the calls below: a search that succeeds replaces the contents rather than adding to
  // them.
  std::list<CGridElement*> path;

  // Origin equal to destination: one tile, even of a type not allowed, and no random draw.
  uint32_t before = platform::SharedRandom(fake.Random()).U32();
  ASSERT_TRUE(finder.FindPath(grid.GetElementAt(2, 0), grid.GetElementAt(2, 0), &path, kRoads, true));
  EXPECT_EQ(CoordsOf(path), (Coords{{2, 0}}));
  EXPECT_EQ(fake.Random().U32(), before);

  // Any destination type, even a locked tile: only the tiles before it must be walkable.
  ASSERT_TRUE(finder.FindPath(grid.GetElementAt(0, 1), grid.GetElementAt(2, 0), &path, kRoads, false));
  // The only way: (1, 1) is locked and (0, 2) is a fence, so the path must go up and along row 0
  // to the building.
  EXPECT_EQ(CoordsOf(path), (Coords{{0, 1}, {0, 0}, {1, 0}, {2, 0}}));
  ASSERT_TRUE(finder.FindPath(grid.GetElementAt(1, 2), grid.GetElementAt(1, 1), &path, kRoads, false));
  EXPECT_EQ(CoordsOf(path), (Coords{{1, 2}, {1, 1}}));
  // The fence at (0, 2) serves as a destination here, and as a forbidden origin further down.
  ASSERT_TRUE(finder.FindPath(grid.GetElementAt(2, 2), grid.GetElementAt(0, 2), &path, kRoads, false));
  EXPECT_EQ(CoordsOf(path), (Coords{{2, 2}, {1, 2}, {0, 2}}));

  // An origin of a type not allowed, or locked, is never reached; the path is left as it was.
  Coords last = CoordsOf(path);
  EXPECT_FALSE(finder.FindPath(grid.GetElementAt(0, 2), grid.GetElementAt(2, 2), &path, kRoads, false));
  EXPECT_FALSE(finder.FindPath(grid.GetElementAt(1, 1), grid.GetElementAt(2, 2), &path, kRoads, false));
  EXPECT_EQ(CoordsOf(path), last);

  // Without a path list the answer alone.
  EXPECT_TRUE(finder.FindPath(grid.GetElementAt(2, 1), grid.GetElementAt(1, 2), nullptr, kRoads, true));
}

TEST(PathFinderTest, LockedTilesBlockEveryType) {
  testing_support::FakePlatform fake;
  CGrid grid;
  Fill(grid, {"RRrRR"});
  // Overwrites the type but not the lock that 'r' set. The type is now allowed, so only the lock
  // can stop the path, and in a single row there is no way round.
  grid.GetElementAt(2, 0)->m_Type = CGrid::TILE_FREE;
  CPathFinder finder(&grid);
  EXPECT_FALSE(
      finder.FindPath(grid.GetElementAt(0, 0), grid.GetElementAt(4, 0), nullptr, kLockedZoneTest, false));
  // Nothing but the lock changes between the two searches.
  grid.GetElementAt(2, 0)->m_Unlocked = true;
  EXPECT_TRUE(
      finder.FindPath(grid.GetElementAt(0, 0), grid.GetElementAt(4, 0), nullptr, kLockedZoneTest, false));
}

TEST(PathFinderTest, OffGridTilesAreNeverFoundOrWalked) {
  testing_support::FakePlatform fake;
  CGrid grid;
  Fill(grid, {"BB.", ".BB"});
  CGrid other;
  // The same size as grid, so its tile (2, 0) has the same coordinates as the one below and
  // differs only in belonging to another grid.
  other.Initialize(3, 2);
  CPathFinder finder(&grid);
  const std::vector<CGrid::Type> free = {CGrid::TILE_FREE};
  CGridElement* empty = &CGrid::s_EmptyElement;
  CGridElement* tile = grid.GetElementAt(2, 0);
  // Starts with one entry, so the size checks show that failed searches leave the list alone.
  std::list<CGridElement*> path = {tile};

  EXPECT_FALSE(finder.FindPath(nullptr, tile, &path, free, false));
  EXPECT_FALSE(finder.FindPath(tile, nullptr, &path, free, false));
  EXPECT_FALSE(finder.FindPath(empty, tile, &path, free, false));
  EXPECT_FALSE(finder.FindPath(tile, empty, &path, free, false));
  EXPECT_FALSE(finder.FindPath(empty, empty, &path, free, false));
  EXPECT_FALSE(finder.FindPath(other.GetElementAt(2, 0), tile, &path, free, false));
  EXPECT_EQ(path.size(), 1u);

  // Allowing the empty element's type does not make the outside walkable: the two free corners
  // stay apart rather than meeting through a phantom tile at (0, 0).
  const std::vector<CGrid::Type> withEmpty = {CGrid::TILE_FREE, CGrid::TILE_EMPTY};
  EXPECT_FALSE(finder.FindPath(grid.GetElementAt(0, 1), tile, &path, withEmpty, true));
  EXPECT_EQ(path.size(), 1u);
}

TEST(PathFinderTest, StaysWithinTheSizeItWasBuiltFor) {
  testing_support::FakePlatform fake;
  CGrid grid;
  // Built while the grid has no size yet. Initialising the grid afterwards does not help this
  // finder, which is why a new size calls for a new finder.
  CPathFinder unsized(&grid);
  grid.Initialize(4, 4);
  EXPECT_FALSE(
      unsized.FindPath(grid.GetElementAt(0, 0), grid.GetElementAt(1, 0), nullptr, kFreeAndRoads, false));

  grid.Shut();
  grid.Initialize(3, 3);
  // Sized for 3 x 3 and then used on a 6 x 6 grid. It still finds paths among the tiles with x and
  // y up to 2, but (5, 5) is out of its range as origin and as destination.
  CPathFinder small(&grid);
  grid.Shut();
  grid.Initialize(6, 6);
  std::list<CGridElement*> path;
  EXPECT_TRUE(small.FindPath(grid.GetElementAt(0, 0), grid.GetElementAt(2, 2), &path, kFreeAndRoads, false));
  // Two steps each way and the origin: 2 + 2 + 1 = 5.
  EXPECT_EQ(path.size(), 5u);
  EXPECT_FALSE(small.FindPath(grid.GetElementAt(0, 0), grid.GetElementAt(5, 5), &path, kFreeAndRoads, false));
  EXPECT_FALSE(small.FindPath(grid.GetElementAt(5, 5), grid.GetElementAt(0, 0), &path, kFreeAndRoads, false));

  CPathFinder none(nullptr);
  // Without a grid even an origin equal to its destination is not found.
  EXPECT_FALSE(none.FindPath(grid.GetElementAt(0, 0), grid.GetElementAt(0, 0), &path, kFreeAndRoads, false));
}

TEST(PathFinderTest, CrossesTheLargestParkCornerToCorner) {
  testing_support::FakePlatform fake;
  CGrid grid;
  // 255 is the largest side a uint8_t can hold and gives 65025 tiles.
  grid.Initialize(255, 255);
  CPathFinder finder(&grid);
  std::list<CGridElement*> path;
  for (bool randomise : {false, true}) {
    ASSERT_TRUE(finder.FindPath(grid.GetElementAt(0, 0), grid.GetElementAt(254, 254), &path, kFreeAndRoads,
                                randomise));
    // 254 steps each way and the origin: 254 + 254 + 1 = 509. Randomising may not make the path
    // longer.
    ASSERT_EQ(path.size(), 509u);
    EXPECT_EQ(path.front(), grid.GetElementAt(0, 0));
    EXPECT_EQ(path.back(), grid.GetElementAt(254, 254));
    const CGridElement* previous = nullptr;
    for (const CGridElement* step : path) {
      // The first tile has no predecessor to compare with.
      if (previous) {
        EXPECT_TRUE(step->IsAdjacentTo(*previous));
      }
      previous = step;
    }
  }
  // Unreachable: the far corner walled off.
  grid.GetElementAt(253, 254)->m_Type = CGrid::TILE_BUILDING;
  // With (253, 254), this closes both neighbours that the corner has. The corner itself stays
  // free, so the search fails for want of a way out and not because of its origin.
  grid.GetElementAt(254, 253)->m_Type = CGrid::TILE_BUILDING;
  EXPECT_FALSE(
      finder.FindPath(grid.GetElementAt(254, 254), grid.GetElementAt(0, 0), &path, kFreeAndRoads, true));
}

}  // namespace
