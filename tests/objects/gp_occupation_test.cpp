/*
 * Checks what map objects write into the grid's tile types and lock flags as they take and give up
 * tiles. Buildings, decorations and enclosures write their types through AcquireOccupation and
 * AddGridElement and undo it with ReleaseOccupation, while a locked zone works on the unlocked
 * flag of its tiles. Tiles of a grid other than the map's own are left alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_fixture.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_road.h"

namespace {

class GpOccupation : public gp_test::GpFixture {
 protected:
  void SetUp() override {
    GpFixture::SetUp();
    m_Map.GetGrid().Initialize(10, 8);
  }

  // One letter per tile of the rows y0..y1, columns x0..x1: F free, P fence, E enclosure, R road,
  // D decoration, B building.
  std::string Types(int x0, int y0, int x1, int y1) {
    std::string out;
    for (int y = y0; y <= y1; ++y) {
      if (!out.empty()) out += '/';
      // The tile type is the index into the letters, so 1 gives F and 6 gives B; min turns 7 and
      // above into the question mark and keeps the index inside the string.
      for (int x = x0; x <= x1; ++x) out += " FPERDB?"[std::min<uint32_t>(TypeAt(x, y), 7)];
    }
    return out;
  }
};

TEST_F(GpOccupation, BuildingsAndDecorationsWriteTheirTypeAndReleaseFreesIt) {
  auto* stand = Make<CGpBuilding>(nullptr, Footprint(2, 2));
  stand->Place(At(1, 1));
  EXPECT_EQ(Types(1, 1, 2, 2), "FF/FF");
  stand->AcquireOccupation();
  EXPECT_EQ(Types(1, 1, 2, 2), "BB/BB");
  stand->ReleaseOccupation();
  EXPECT_EQ(Types(1, 1, 2, 2), "FF/FF");
  stand->AddGridElement(At(3, 1));
  EXPECT_EQ(TypeAt(3, 1), CGrid::TILE_BUILDING) << "added tiles are taken at once";

  auto* palm = Make<CGpDecoration>(nullptr, Footprint(1, 1, "CDecoration"));
  palm->AddGridElement(At(5, 5));
  EXPECT_EQ(TypeAt(5, 5), CGrid::TILE_DECORATION);
  palm->ReleaseOccupation();
  palm->AcquireOccupation();
  EXPECT_EQ(TypeAt(5, 5), CGrid::TILE_DECORATION);

  // Roads and zones leave the types to the park.
  auto* road = Make<CGpRoad>();
  road->AddGridElement(At(0, 0));
  road->AcquireOccupation();
  EXPECT_EQ(TypeAt(0, 0), CGrid::TILE_FREE);
}

TEST_F(GpOccupation, AnEnclosureFencesItsEdgeAndKeepsItsInnerTiles) {
  auto* pen = Make<CGpEnclosure>();
  // Fence and inner tiles are worked out as tiles arrive, so a tile first fenced turns into an
  // inner one once it no longer lies on the edge. Of these 16 tiles, x and y 2 to 3 end up inside.
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 4; ++y) pen->AddGridElement(At(x, y));
  EXPECT_EQ(Types(0, 0, 5, 5), "FFFFFF/FPPPPF/FPEEPF/FPEEPF/FPPPPF/FFFFFF");
  ASSERT_EQ(pen->GetInnerTiles().size(), 4u);
  EXPECT_EQ(pen->GetInnerTiles().front(), At(2, 2));
  const CGridElement* place = pen->GetRandomPlace();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->m_Type, CGrid::TILE_ENCLOSURE);

  // A pen one tile wide is all fence and has nowhere for animals.
  auto* strip = Make<CGpEnclosure>();
  for (int x = 6; x <= 9; ++x) strip->AddGridElement(At(x, 7));
  EXPECT_EQ(Types(6, 7, 9, 7), "PPPP");
  EXPECT_EQ(strip->GetRandomPlace(), nullptr);

  pen->ReleaseOccupation();
  EXPECT_EQ(Types(1, 1, 4, 4), "FFFF/FFFF/FFFF/FFFF");
}

TEST_F(GpOccupation, ALockedZoneLocksItsTilesAndSkipsWhatLiesOutsideTheGrid) {
  auto* zone = Make<CGpLockedZone>();
  // The arguments are x, width, y, height: columns 8 to 11 and rows 6 to 9, of which only 8 to 9
  // and 6 to 7 exist.
  zone->Lock(8, 4, 6, 4);
  EXPECT_EQ(TilesOf(*zone), "8,6 8,7 9,6 9,7");
  EXPECT_FALSE(At(9, 7)->m_Unlocked);
  EXPECT_TRUE(At(7, 7)->m_Unlocked);
  EXPECT_TRUE(zone->IsLocked());
  zone->Unlock();
  EXPECT_FALSE(zone->IsLocked());
  EXPECT_EQ(zone->GetTileCount(), 0u);
  EXPECT_TRUE(At(9, 7)->m_Unlocked);

  // Coordinates wrap at 256.
  auto* wrapped = Make<CGpLockedZone>();
  // Columns 254 to 257 become 254, 255, 0 and 1; the first two lie outside the grid and are
  // skipped.
  wrapped->Lock(254, 4, 0, 1);
  EXPECT_EQ(TilesOf(*wrapped), "0,0 1,0");

  m_Map.GetGrid().Shut();
  auto* nowhere = Make<CGpLockedZone>();
  nowhere->Lock(0, 3, 0, 3);
  EXPECT_EQ(nowhere->GetTileCount(), 0u);
  EXPECT_TRUE(nowhere->IsLocked());
}

TEST_F(GpOccupation, TilesOfAnotherGridAreNeverWritten) {
  // This grid is a local, gone before the fixture's TearDown runs, yet the objects hold pointers
  // to its tiles.
  CGrid elsewhere;
  elsewhere.Initialize(3, 3);
  auto* stand = Make<CGpBuilding>();
  stand->AddGridElement(elsewhere.GetElementAt(1, 1));
  auto* pen = Make<CGpEnclosure>();
  pen->AddGridElement(elsewhere.GetElementAt(2, 2));
  pen->ReleaseOccupation();
  EXPECT_EQ(elsewhere.GetElementAt(1, 1)->m_Type, CGrid::TILE_FREE);
  EXPECT_EQ(elsewhere.GetElementAt(2, 2)->m_Type, CGrid::TILE_FREE);
  EXPECT_EQ(TypeAt(1, 1), CGrid::TILE_FREE);
  m_Map.Shut();  // the objects go before the other grid does
}

}  // namespace
