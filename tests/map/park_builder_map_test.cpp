/*
 * Checks what the builder does to a whole map: filling a new park, giving drawables to the objects
 * of a loaded one, and making room for the entrance. BuildMap tells the two kinds of park apart by
 * its result, true for a new one and false where objects already stand. CheckEntrance is also
 * called directly, with its flag false for one's own park and true for a visited one. What it
 * sells, pays and gives is read from the hooks' log, so tests that first lay roads or plants clear
 * that log before the call.
 */
#include <gtest/gtest.h>

#include "map/drawables/map_box.h"
#include "map/drawables/map_building.h"
#include "map/park_builder_fixture.h"
#include "sim/building_logic_rsc.h"

namespace {

using park_test::ParkFixture;

class ParkBuilderMap : public ParkFixture {
 protected:
  // Finds the entrance by the building type of its logic, not by its place. The dynamic_cast gives
  // null for pens and plants, whose logic is of another class, so they are skipped. Returns null
  // if the park has no entrance.
  CGpBuilding* Entrance() {
    for (CGpObject* object : m_Map.GetObjects()) {
      const auto* logic = dynamic_cast<const CBuildingLogicRsc*>(object->GetLogic());
      if (logic && logic->GetBuildingType() == BUILDING_ENTRANCE) return static_cast<CGpBuilding*>(object);
    }
    return nullptr;
  }
};

TEST_F(ParkBuilderMap, ANewParkGetsGrassAnEntranceAndScenery) {
  NewGrid(42, 42);
  EXPECT_TRUE(m_Builder.BuildMap());
  EXPECT_EQ(CountKind(m_Map.GetGroundDrawables(), CMapDrawable::KIND_GROUND), 42 * 42);
  CGpBuilding* entrance = Entrance();
  ASSERT_NE(entrance, nullptr);
  uint32_t x0, y0, x1, y1;
  // The bounds are inclusive: rows 19 to 22 are the four rows of the entrance, around the spawn
  // tile's row 42 / 2 = 21.
  entrance->GetBounds(x0, y0, x1, y1);
  EXPECT_EQ(x0, 0u);
  EXPECT_EQ(x1, 0u);
  EXPECT_EQ(y0, 19u);
  EXPECT_EQ(y1, 22u);
  for (int y = 19; y <= 22; ++y) EXPECT_EQ(TypeAt(0, y), CGrid::TILE_BUILDING);
  EXPECT_EQ(CountKind(m_Map.GetObjectDrawables(), CMapDrawable::KIND_BUILDING), 1);
  // The exact log also shows what did not happen: no sale, no road payment and no gift for the
  // entrance of a new park.
  EXPECT_EQ(m_Hooks.m_Log, "zones glow ");
  // The background drawn first, and the border of soft edges around the grid.
  m_Map.Update();
  EXPECT_NE(dynamic_cast<CMapBox*>(m_Map.GetGroundDrawables().front()), nullptr);
  // One for the background, 42 along each of the four sides and 4 more: 1 + 168 + 4 = 173.
  EXPECT_EQ(CountKind(m_Map.GetGroundDrawables(), CMapDrawable::KIND_OTHER), 1 + 4 * 42 + 4);
  EXPECT_GT(CountKind(m_Map.GetObjectDrawables(), CMapDrawable::KIND_OTHER), 0);
  // The camera on the spawn tile.
  const Quorvane::Vec2f spawn = m_Map.ToScreen(m_Map.MapToScreen(*At(1, 21)));
  // The middle of the 800 x 480 screen.
  EXPECT_FLOAT_EQ(spawn.x, 400);
  EXPECT_FLOAT_EQ(spawn.y, 240);
  // A built park needs no entrance.
  EXPECT_FALSE(m_Builder.CheckEntrance(false));
}

TEST_F(ParkBuilderMap, TinyGridsGetNoTrees) {
  for (int side : {1, 2}) {
    // A new grid starts without drawables, so anything counted below comes from BuildOutsideDecor.
    NewGrid(side, side);
    m_Builder.BuildOutsideDecor();
    EXPECT_EQ(CountKind(m_Map.GetObjectDrawables(), CMapDrawable::KIND_OTHER), 0) << side;
  }
}

TEST_F(ParkBuilderMap, LoadedObjectsGetTheirDrawables) {
  Pen("savanna", 4, 4, 8, 8);
  // Start over with the objects only, as a park just read from a save.
  for (CMapDrawable* drawable :
       std::vector<CMapDrawable*>(m_Map.GetGroundDrawables().begin(), m_Map.GetGroundDrawables().end())) {
    // The loop runs over a copy, since removing changes the map's list. Removing does not delete,
    // so that is done here.
    m_Map.RemoveDrawable(drawable);
    delete drawable;
  }
  for (CMapDrawable* drawable :
       std::vector<CMapDrawable*>(m_Map.GetObjectDrawables().begin(), m_Map.GetObjectDrawables().end())) {
    m_Map.RemoveDrawable(drawable);
    delete drawable;
  }
  Placed<CGpBuilding>("buildings/stand", 12, 12, "CBuildingLogicRsc", "CBuilding");
  Placed<CGpDecoration>("decorations/palm", 15, 3, "CLogicRsc", "CDecoration");
  At(16, 16)->m_Type = CGrid::TILE_DECORATION;  // stale: no decoration there
  m_Map.AddObject(new CGpRoad(&m_Map));         // a road without tiles goes
  // False, because the park already has objects. The counts below show one set of drawables per
  // object: 16 fences for the 5 x 5 pen, one stand and one plant.
  EXPECT_FALSE(m_Builder.BuildMap());
  EXPECT_EQ(CountObjects(CGpObject::GP_ROAD), 0);
  EXPECT_EQ(CountKind(m_Map.GetObjectDrawables(), CMapDrawable::KIND_FENCE), 16);
  EXPECT_EQ(CountKind(m_Map.GetObjectDrawables(), CMapDrawable::KIND_BUILDING), 1);
  EXPECT_EQ(CountKind(m_Map.GetObjectDrawables(), CMapDrawable::KIND_DECORATION), 1);
  EXPECT_EQ(TypeAt(16, 16), CGrid::TILE_FREE);
  // The cleaning goes by the objects, so the tile under a real plant keeps its type.
  EXPECT_EQ(TypeAt(15, 3), CGrid::TILE_DECORATION);
  EXPECT_EQ(Entrance(), nullptr) << "only a new park is given its entrance here";
}

TEST_F(ParkBuilderMap, CheckEntranceClearsTheTilesItWillCover) {
  NewGrid(42, 42);
  // Rows 19 to 22 of column 0: a road crossing row 20, a plant on row 22; rows 12 to 15 stay.
  CGpRoad* road = m_Builder.BeginRoad(*At(0, 18));
  // The road runs down column 0 from row 18 to 21 and then along row 21 to x = 3, seven tiles in
  // all.
  m_Builder.ExtendRoad(road, *At(0, 21));
  m_Builder.ExtendRoad(road, *At(3, 21));
  m_Builder.EndRoad(road, nullptr);
  Placed<CGpDecoration>("decorations/palm", 0, 22, "CLogicRsc", "CDecoration");
  CGpDecoration* old = Placed<CGpDecoration>("decorations/palm", 0, 13, "CLogicRsc", "CDecoration");
  // Leaves only what CheckEntrance itself asks for in the log.
  m_Hooks.m_Log.clear();

  EXPECT_TRUE(m_Builder.CheckEntrance(false));
  // The rows are handled from top to bottom: 19, 20 and 21 each pay for a road tile, and 22 sells
  // the plant. Each row is cleared of characters after that, and the gift comes once at the end.
  EXPECT_EQ(m_Hooks.m_Log, "road clear19 road clear20 road clear21 sell4 clear22 gift100 ");
  ASSERT_NE(Entrance(), nullptr);
  for (int y = 19; y <= 22; ++y) EXPECT_EQ(TypeAt(0, y), CGrid::TILE_BUILDING);
  EXPECT_EQ(TypeAt(0, 13), CGrid::TILE_DECORATION);
  // The plant on row 13 is outside the entrance and must be the same object as before, not a copy.
  EXPECT_NE(std::find(m_Map.GetObjects().begin(), m_Map.GetObjects().end(), old), m_Map.GetObjects().end());
  // What is left of the road: (0, 18) alone, and the branch along row 21 from x = 1.
  EXPECT_EQ(CountObjects(CGpObject::GP_ROAD), 2);
  EXPECT_EQ(TypeAt(0, 18), CGrid::TILE_ROAD);
  EXPECT_EQ(TypeAt(1, 21), CGrid::TILE_ROAD);
  EXPECT_EQ(CountObjects(CGpObject::GP_DECORATION), 1);
  for (const CMapDrawable* drawable : m_Map.GetGroundDrawables()) {
    if (drawable->GetKind() != CMapDrawable::KIND_ROAD) continue;
    // The owner is looked up by address and never read, so the check also works for a drawable
    // whose road has been deleted.
    EXPECT_NE(std::find(m_Map.GetObjects().begin(), m_Map.GetObjects().end(), drawable->GetOwner()),
              m_Map.GetObjects().end());
  }
}

TEST_F(ParkBuilderMap, AVisitedParkOnlyShowsTheEntrance) {
  NewGrid(42, 42);
  // On row 20, under the coming entrance, where one's own park would sell it.
  Placed<CGpDecoration>("decorations/palm", 0, 20, "CLogicRsc", "CDecoration");
  m_Hooks.m_Log.clear();
  EXPECT_TRUE(m_Builder.CheckEntrance(true));
  EXPECT_EQ(m_Hooks.m_Log, "") << "no sale, no payment, no gift";
  EXPECT_NE(Entrance(), nullptr);
  EXPECT_EQ(CountObjects(CGpObject::GP_DECORATION), 1);
}

}  // namespace
