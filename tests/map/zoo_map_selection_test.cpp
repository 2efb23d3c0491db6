// Tapping a road tile: the road is selected through that one tile, which alone lights up, and
// selling sells that tile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/drawables/map_road.h"
#include "map/park_builder.h"
#include "map/zoo_map_fixture.h"

namespace {

// Both tests work on the same straight road, which is one road object drawn as a separate piece
// per tile. A tap therefore has to record the piece that was hit as well as the object, or a sale
// could not tell which tile to take.
class ZooMapRoadSelection : public zoo_test::ZooMapFixture {
 protected:
  // A confirmed road along row 10 from (5, 10) to (7, 10).
  void LayRoad() {
    // The two taps mark the ends of the road and EndEdit buys and places it. A failed assertion
    // below returns from this helper alone, so the calling test would still run on.
    m_Map.ShopItemInput(Item("roads/road"), CZooMap::INPUT_CASH, nullptr);
    TapTile(kFirst, kRow);
    TapTile(kLast, kRow);
    m_Map.EndEdit();
    ASSERT_EQ(Count(CGpObject::GP_ROAD), 1);
    ASSERT_EQ(m_Map.GetMode(), CZooMap::MODE_NORMAL);
  }

  // Ground drawables are of mixed kinds, so the cast picks out the road pieces, and the tile is
  // matched by its address in the grid. The result is null when no road piece lies there, which
  // the sale test uses to show that the piece is gone.
  CMapRoad* PieceAt(int x, int y) {
    for (CMapDrawable* drawable : m_Map.GetGroundDrawables())
      if (auto* piece = dynamic_cast<CMapRoad*>(drawable))
        if (piece->GetTile() == m_Map.GetGrid().GetElementAt(x, y)) return piece;
    return nullptr;
  }

  static std::string TypeName(CGrid::Type type) {
    return type == CGrid::TILE_FREE ? "free" : type == CGrid::TILE_ROAD ? "a road" : std::to_string(type);
  }

  static constexpr int kFirst = 5, kLast = 7, kRow = 10;
};

// Selling the middle tile (6, 10) leaves (5, 10) and (7, 10) apart, hence two road objects.
// Selling either end leaves two joined tiles, hence one.
TEST_F(ZooMapRoadSelection, SellingATappedTileSellsThatTile) {
  const struct {
    int tapped;
    int roads;  // what is left
  } cases[] = {{6, 2}, {5, 1}, {7, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("tapped (" + std::to_string(c.tapped) + ", 10)");
    LayRoad();
    TapTile(c.tapped, kRow);
    ASSERT_NE(m_Map.GetSelectedObject(), nullptr) << "the tap should select the road";
    ASSERT_EQ(m_Map.GetSelectedObject()->GetType(), CGpObject::GP_ROAD);
    ASSERT_EQ(m_Map.GetSelectedDrawable(), PieceAt(c.tapped, kRow))
        << "the road should be selected through the piece on the tapped tile";
    EXPECT_EQ(m_Map.GetMenuFlags(), CZooMap::MENU_SELL | CZooMap::MENU_VALUE);

    const int32_t cash = m_Player.GetCash();
    // Read before the sale, because the selection is null afterwards.
    const int32_t value = m_Map.GetSelectedObject()->GetArgus();
    m_Map.HandleContextMenuClick(CZooMap::MENU_SELL);

    for (int x = kFirst; x <= kLast; ++x) {
      const CGrid::Type expected = x == c.tapped ? CGrid::TILE_FREE : CGrid::TILE_ROAD;
      EXPECT_EQ(TypeAt(x, kRow), expected)
          << "tile (" << x << ", 10) should be " << TypeName(expected) << " after selling (" << c.tapped
          << ", 10), but is " << TypeName(TypeAt(x, kRow)) << ": the sale took another tile";
    }
    EXPECT_EQ(Count(CGpObject::GP_ROAD), c.roads) << "one road object per piece of road that is left";
    EXPECT_EQ(PieceAt(c.tapped, kRow), nullptr) << "the sold tile should have no road piece left";
    EXPECT_EQ(m_Player.GetCash(), cash + value) << "the sale should pay the road's value once";
    EXPECT_EQ(m_Map.GetSelectedObject(), nullptr);
    EXPECT_EQ(m_Map.GetSelectedDrawable(), nullptr);
    EXPECT_FALSE(m_Hud.m_MenuVisible) << "the object menu should close after the sale";
    EXPECT_TRUE(m_Map.IsScrollEnabled());

    // The next case starts from free tiles again.
    for (int x = kFirst; x <= kLast; ++x) m_Map.GetGrid().GetElementAt(x, kRow)->m_Type = CGrid::TILE_FREE;
    // The tile types were just written directly, so the road objects must be derived from the grid
    // again. Leftover roads would break the count of one in the next LayRoad.
    m_Map.GetBuilder().RebuildRoads();
  }
  // The cases share one fixture, so the totals run on through all three: 3 x 3 tiles bought and 3
  // x 1 sold.
  EXPECT_EQ(m_Stats.m_Counters[IZooStats::kSales], 3) << "three sales of one coin each";
  EXPECT_EQ(m_Economy.GetPopularity(), 9 - 3) << "nine tiles bought and three sold, at one point each";
}

TEST_F(ZooMapRoadSelection, OnlyTheTappedTileLightsUp) {
  LayRoad();
  TapTile(6, kRow);
  Frame();
  for (int x = kFirst; x <= kLast; ++x) {
    CMapRoad* piece = PieceAt(x, kRow);
    ASSERT_NE(piece, nullptr);
    const std::string what =
        x == 6 ? "the tapped tile (6, 10) should be lit"
               : "only the tapped tile (6, 10) should be lit, not (" + std::to_string(x) + ", 10)";
    EXPECT_EQ(piece->IsHighlighted(), x == 6) << what;
    EXPECT_EQ(piece->GetSelectionCopy() != nullptr, x == 6) << what;
  }

  // Tapping away deselects: back in view, nothing is lit.
  TapTile(20, 20);
  EXPECT_EQ(m_Map.GetSelectedObject(), nullptr);
  m_Map.SetCameraPosition(*m_Map.GetGrid().GetElementAt(6, kRow));
  Frame();
  for (int x = kFirst; x <= kLast; ++x) {
    EXPECT_FALSE(PieceAt(x, kRow)->IsHighlighted()) << "road piece (" << x << ", 10) after deselecting";
    EXPECT_EQ(PieceAt(x, kRow)->GetSelectionCopy(), nullptr) << "road piece (" << x << ", 10)";
  }
}

}  // namespace
