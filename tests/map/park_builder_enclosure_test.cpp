/*
 * Checks how the park builder fences, draws, validates and merges enclosures. A pen from Pen is
 * already written to the grid, while one from NewPen leaves its tiles free and is deleted by the
 * test unless it goes to EndEnclosure. The merge cases build the placed pen's drawables with
 * RefreshEnclosure first, so the later counts of drawables, owners and tile types show whether
 * anything was left over or doubled.
 */
#include <gtest/gtest.h>

#include "map/drawables/map_fence.h"
#include "map/drawables/map_ground.h"
#include "map/park_builder_fixture.h"
#include "objects/fence_rsc.h"

namespace {

using park_test::ParkFixture;

class ParkBuilderEnclosure : public ParkFixture {};

TEST_F(ParkBuilderEnclosure, FenceShapeAndSoftEdgeOfEveryEdgeTile) {
  CGpEnclosure* pen = Pen("savanna", 2, 2, 6, 6);
  struct Case {
    int x, y;
    uint32_t orientation, mask;
  } cases[] = {
      {2, 4, CFence::FENCE_W, 3},    // side x = min: the outside lies at x - 1
      {6, 4, CFence::FENCE_W, 1},    // side x = max: the pen lies at x - 1
      {4, 2, CFence::FENCE_S, 4},    // side y = min: the pen lies at y + 1
      {4, 6, CFence::FENCE_S, 2},    // side y = max: the outside at y + 1
      {2, 2, CFence::FENCE_WN, 12},  // the four corners, the pen inside each
      {6, 2, CFence::FENCE_EN, 9},  {2, 6, CFence::FENCE_WS, 11},
      {6, 6, CFence::FENCE_ES, 10}, {4, 4, CFence::FENCE_NONE, 0},  // an inner tile has no fenced neighbour
  };
  // The mask depends on the shape and on the side where the pen lies: (2, 4) and (6, 4) share
  // FENCE_W, yet need masks 3 and 1.
  for (const Case& c : cases) {
    const uint32_t orientation = m_Builder.ComputeFenceAround(*At(c.x, c.y), *pen);
    EXPECT_EQ(orientation, c.orientation) << c.x << "," << c.y;
    EXPECT_EQ(m_Builder.ComputeFenceFaderTextureId(orientation, *At(c.x, c.y), *pen), c.mask)
        << c.x << "," << c.y;
  }
  // Outside masks of the corner shapes, probed on a free tile.
  const uint32_t outside[][2] = {{4, 5}, {5, 6}, {6, 8}, {7, 7}};
  // This one-tile pen is neither written to the grid nor marked as being placed, so (12, 12) still
  // reads as free and each shape gets its outside mask.
  for (const auto& [orientation, mask] : outside) {
    CGpEnclosure* lone = NewPen("savanna", 12, 12, 12, 12);
    EXPECT_EQ(m_Builder.ComputeFenceFaderTextureId(orientation, *At(12, 12), *lone), mask);
    delete lone;
  }
}

// With the flag set, both lookups work from the pen's bounds: (2, 2) is a corner and (6, 4) lies
// on the side x = max, which gives the results of a finished pen while the grid still shows free
// tiles.
TEST_F(ParkBuilderEnclosure, ABeingPlacedPenReadsItsBoundsNotTheGrid) {
  CGpEnclosure* pen = NewPen("savanna", 2, 2, 6, 6);
  pen->SetBeingPlaced(true);
  EXPECT_EQ(m_Builder.ComputeFenceAround(*At(2, 2), *pen), CFence::FENCE_WN);
  EXPECT_EQ(m_Builder.ComputeFenceFaderTextureId(CFence::FENCE_W, *At(6, 4), *pen), 1u);
  EXPECT_EQ(TypeAt(2, 2), CGrid::TILE_FREE);
  delete pen;
}

TEST_F(ParkBuilderEnclosure, RefreshEnclosureBuildsFencesEdgesAndGround) {
  CGpEnclosure* pen = Pen("savanna", 2, 2, 6, 6);
  // The inner 3 x 3 tiles carry no fence, which leaves 25 - 9 = 16.
  EXPECT_EQ(CountKind(m_Map.GetObjectDrawables(), CMapDrawable::KIND_FENCE), 16);
  // A ground per tile and a soft edge per fence tile.
  EXPECT_EQ(CountKind(m_Map.GetGroundDrawables(), CMapDrawable::KIND_ENCLOSURE_GROUND), 25 + 16);
  int edges = 0, cells = 0;
  for (CMapDrawable* drawable : m_Map.GetGroundDrawables()) {
    auto* ground = static_cast<CMapGround*>(drawable);
    EXPECT_EQ(ground->GetOwner(), pen);
    const uint32_t priority = uint32_t(m_Map.GetPriority(*ground->GetTile()));
    // Layer -1 marks a soft edge. It shares its tile with a ground cell, so its priority is one
    // higher.
    if (ground->GetLayer() == -1) {
      ++edges;
      EXPECT_EQ(ground->GetPriority(), priority + 1);
      continue;
    }
    ++cells;
    const Quorvane::SSpriteData& data = ground->GetSprite().GetData();
    const bool edge = ground->GetTile()->m_Type == CGrid::TILE_FENCE;
    EXPECT_EQ(data.m_Left == 0 && data.m_Top == 0, edge) << "edge tiles take cell 0, inner tiles 1..3";
    EXPECT_EQ(ground->GetPriority(), priority);
  }
  EXPECT_EQ(edges, 16);
  EXPECT_EQ(cells, 25);
  EXPECT_STREQ(pen->GetLogicName(), "pens_savanna");
}

TEST_F(ParkBuilderEnclosure, MinContiguousRuns) {
  struct Case {
    std::vector<std::pair<int, int>> tiles;
    int across, down;
  } cases[] = {
      {{}, 0, 0},
      {{{3, 3}}, 1, 1},
      {{{0, 0}, {1, 0}, {2, 0}, {0, 1}}, 3, 2},
      {{{0, 0}, {2, 0}, {4, 0}}, 1, 1},  // gaps break the run
      {{{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 1}}, 2, 5},
  };
  // The pair holds the longest unbroken run along a row and the longest down a column, found
  // separately. In the third case row 0 gives 3 and column 0 gives 2.
  for (const Case& c : cases) {
    CGpObject::TileList tiles;
    for (auto [x, y] : c.tiles) tiles.push_back(At(x, y));
    EXPECT_EQ(CParkBuilder::MinContiguous(tiles), std::make_pair(c.across, c.down));
  }
}

TEST_F(ParkBuilderEnclosure, OverlapRules) {
  Pen("savanna", 0, 0, 4, 4);
  struct Case {
    const char* kind;
    int x0, y0, x1, y1;
    bool valid;
    int shared;
  } cases[] = {
      {"savanna", 2, 2, 6, 6, true, 9},   // a 3 x 3 corner
      {"savanna", 3, 0, 7, 4, true, 10},  // 2 x 5: a column run of 5
      {"savanna", 3, 3, 7, 7, false, 4},  // a 2 x 2 corner
      {"polar", 2, 2, 6, 6, false, 9},    // another kind
      {"savanna", 5, 0, 9, 4, true, 0},   // touching only
      {"savanna", 10, 10, 14, 14, true, 0},
  };
  // Pens of one kind may overlap if they share enough: 2..4 by 2..4 is 9 tiles and passes, 3..4 by
  // 3..4 is 4 and fails. The count is reported for a refused pen too.
  for (const Case& c : cases) {
    CGpEnclosure* pen = NewPen(c.kind, c.x0, c.y0, c.x1, c.y1);
    pen->SetBeingPlaced(true);
    // Starting at -1 shows that the check writes the count even when nothing is shared.
    int shared = -1;
    EXPECT_EQ(m_Builder.CheckEnclosure(*pen, shared).IsDone(), c.valid)
        << c.kind << " " << c.x0 << "," << c.y0;
    EXPECT_EQ(shared, c.shared) << c.x0 << "," << c.y0;
    delete pen;
  }
  // Any other object under it makes it invalid.
  Placed<CGpBuilding>("buildings/stand", 12, 12, "CBuildingLogicRsc", "CBuilding");
  CGpEnclosure* pen = NewPen("savanna", 10, 10, 14, 14);
  int shared = 0;
  EXPECT_FALSE(m_Builder.CheckEnclosure(*pen, shared).IsDone());
  delete pen;
}

TEST_F(ParkBuilderEnclosure, OverlappingPensOfOneKindMergeIntoOne) {
  CGpEnclosure* old = Pen("savanna", 0, 0, 4, 4);
  Pen("polar", 10, 10, 14, 14);
  CGpEnclosure* placed = NewPen("savanna", 2, 2, 6, 6);
  placed->SetBeingPlaced(true);
  m_Builder.RefreshEnclosure(*placed, nullptr);

  CGpEnclosure* merged = m_Builder.EndEnclosure(placed, nullptr);
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, old);
  // The merged pen and the polar one remain.
  EXPECT_EQ(CountObjects(CGpObject::GP_ENCLOSURE), 2);
  EXPECT_EQ(merged->GetTileCount(), 25u + 25u - 9u);
  EXPECT_EQ(merged->GetAcquisition(), CGpObject::ACQUIRED_CASH);
  EXPECT_FALSE(merged->IsBeingPlaced());
  // The old pens' drawables are gone; each tile of the merged pen has exactly one ground cell.
  int cells = 0;
  for (const CMapDrawable* drawable : m_Map.GetGroundDrawables()) {
    const CGpObject* owner = drawable->GetOwner();
    EXPECT_TRUE(owner == merged || owner->GetType() == CGpObject::GP_ENCLOSURE);
    if (owner == merged && static_cast<const CMapGround*>(drawable)->GetLayer() != -1) ++cells;
  }
  EXPECT_EQ(cells, 41);
  // The old fences inside the merged pen went.
  EXPECT_EQ(TypeAt(4, 4), CGrid::TILE_ENCLOSURE);
  // (4, 3) was on the old pen's side x = max. It now lies inside the placed pen's 2..6 square, so
  // its fence gives way to inner ground.
  EXPECT_EQ(TypeAt(4, 3), CGrid::TILE_ENCLOSURE);
  EXPECT_EQ(TypeAt(0, 0), CGrid::TILE_FENCE);
  EXPECT_EQ(TypeAt(6, 6), CGrid::TILE_FENCE);
  for (const CMapDrawable* drawable : m_Map.GetObjectDrawables()) {
    if (drawable->GetOwner() != merged) continue;
    EXPECT_EQ(static_cast<const CMapFence*>(drawable)->GetTile()->m_Type, CGrid::TILE_FENCE);
  }
}

// With nothing to merge, EndEnclosure returns the pen it was given, now listed by the map, so the
// test does not delete it. The 41 grounds are 25 cells and 16 soft edges, with none doubled by the
// earlier refresh.
TEST_F(ParkBuilderEnclosure, APenAloneEndsAsItself) {
  CGpEnclosure* placed = NewPen("savanna", 2, 2, 6, 6);
  placed->SetBeingPlaced(true);
  m_Builder.RefreshEnclosure(*placed, nullptr);
  EXPECT_EQ(m_Builder.EndEnclosure(placed, nullptr), placed);
  EXPECT_EQ(m_Map.GetObjects().size(), 1u);
  EXPECT_EQ(CountKind(m_Map.GetObjectDrawables(), CMapDrawable::KIND_FENCE), 16);
  EXPECT_EQ(CountKind(m_Map.GetGroundDrawables(), CMapDrawable::KIND_ENCLOSURE_GROUND), 41);
}

}  // namespace
