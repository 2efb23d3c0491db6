/*
 * Drives a map through whole edits, from choosing an item to confirming or cancelling, and checks
 * the tiles, the balances and the mode that result. An edit starts with a shop, inventory or move
 * call, takes its position from a tap or a given tile, and ends with EndEdit or CancelEdit. A
 * refused EndEdit leaves the edit open, so such tests cancel before they go on. The balances are
 * running sums from a start of 1000 cash, so the order of the steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map/drawables/map_sprite_drawable.h"
#include "map/zoo_map_fixture.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_locked_zone.h"
#include "sim/logic_rsc.h"

namespace {

using zoo_test::ZooMapFixture;

class ZooMapPlacement : public ZooMapFixture {};

TEST_F(ZooMapPlacement, ShopItemReadsItsTypeAndPricesFromTheLogic) {
  CShopItemRsc* palm = Item("decorations/palm");
  palm->Setup();
  EXPECT_EQ(palm->GetItemType(), ITEM_DECORATION);
  EXPECT_EQ(palm->GetPriceWeak(), 10u);
  EXPECT_EQ(palm->GetPriceStrong(), 3u);
  EXPECT_EQ(palm->GetPopularity(), 2u);
  EXPECT_FALSE(palm->IsRoad());
  EXPECT_TRUE(Item("roads/road")->IsRoad());
  // The type comes from the part before the underscore, and a capital first letter is accepted. A
  // uid with no such part, like "palm", or with a strange one, like "trees", gives ITEM_UNKNOWN.
  EXPECT_EQ(GetItemTypeFromUID("Decorations_palm"), ITEM_DECORATION);
  EXPECT_EQ(GetItemTypeFromUID("roads_road"), ITEM_ROAD);
  EXPECT_EQ(GetItemTypeFromUID("palm"), ITEM_UNKNOWN);
  EXPECT_EQ(GetItemTypeFromUID("trees_palm"), ITEM_UNKNOWN);
}

// The stand covers 2 x 2 tiles, so a tap on (5, 5) gives (4, 4)-(5, 5). A tap on (0, 0) would
// reach (-1, -1), so the stand is pushed back inside to (0, 0)-(1, 1). The tile (41, 41) is the
// last one of the 42 x 42 grid and needs no push.
TEST_F(ZooMapPlacement, BuildingTakesTheTappedTileAsItsFarCorner) {
  const struct {
    int x, y;
    const char* bounds;
  } cases[] = {{0, 0, "0,0-1,1"}, {5, 5, "4,4-5,5"}, {41, 41, "40,40-41,41"}};
  for (const auto& c : cases) {
    m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
    TapTile(c.x, c.y);
    ASSERT_NE(m_Map.GetEditObject(), nullptr) << c.bounds;
    EXPECT_EQ(Bounds(*m_Map.GetEditObject()), c.bounds);
    EXPECT_TRUE(m_Map.GetEditObject()->IsValid());
    EXPECT_EQ(m_Map.GetEditCost(), 120);
    // Cancelling ends the placing mode, so the next case starts from a map with no edit open.
    m_Map.CancelEdit();
    EXPECT_EQ(m_Map.GetMode(), CZooMap::MODE_NORMAL);
  }
}

TEST_F(ZooMapPlacement, ConfirmedBuildingPaysAndTakesItsTiles) {
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  // The economy is locked from the choice of the item until the edit ends, and the check after
  // EndEdit shows that confirming releases it.
  EXPECT_TRUE(m_Economy.IsLocked());
  TapTile(10, 10);
  m_Map.EndEdit();
  EXPECT_EQ(m_Map.GetMode(), CZooMap::MODE_NORMAL);
  EXPECT_FALSE(m_Economy.IsLocked());
  // 1000 - 120 = 880: the price is taken once, on confirming.
  EXPECT_EQ(m_Player.GetCash(), 880);
  EXPECT_EQ(m_Economy.GetPopularity(), 5);
  EXPECT_EQ(Count(CGpObject::GP_BUILDING), 1);
  for (int x = 9; x <= 10; ++x)
    for (int y = 9; y <= 10; ++y) EXPECT_EQ(TypeAt(x, y), CGrid::TILE_BUILDING);
  EXPECT_EQ(m_Map.GetObjects().back()->GetAcquisition(), CGpObject::ACQUIRED_CASH);
}

TEST_F(ZooMapPlacement, InvalidPlacesAreRefused) {
  // A stand already at (9,9)-(10,10), and a locked zone over (20,5)-(24,9).
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(10, 10);
  m_Map.EndEdit();
  auto* zone = new CGpLockedZone(&m_Map);
  zone->Lock(20, 5, 5, 5);
  m_Map.AddObject(zone);
  const struct {
    int x, y;
    const char* why;
  } cases[] = {
      {11, 11, "over another building"}, {2, 22, "over the spawn tile (1, 21)"}, {21, 6, "on a locked zone"}};
  // Each tap reaches one forbidden tile by the far-corner rule. (11, 11) gives (10, 10)-(11, 11),
  // which shares (10, 10) with the stand. (2, 22) gives (1, 21)-(2, 22), which covers the spawn
  // tile. (21, 6) gives (20, 5)-(21, 6), inside the zone.
  for (const auto& c : cases) {
    m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
    TapTile(c.x, c.y);
    ASSERT_NE(m_Map.GetEditObject(), nullptr) << c.why;
    EXPECT_FALSE(m_Map.GetEditObject()->IsValid()) << c.why;
    // Confirming an invalid object is not an error and does not drop it. The map stays in placing
    // mode so that the player can tap elsewhere, and only the cancel ends the edit.
    m_Map.EndEdit();
    EXPECT_EQ(m_Map.GetMode(), CZooMap::MODE_PLACING) << c.why;
    m_Map.CancelEdit();
  }
  // The 880 is what the first stand left over, so the three refused ones cost nothing.
  EXPECT_EQ(m_Player.GetCash(), 880);
  EXPECT_EQ(Count(CGpObject::GP_BUILDING), 1);
  // A locked tile still has the type TILE_FREE. The lock is held apart from the tile type, so code
  // that looks for free ground can't rely on the type alone.
  EXPECT_EQ(TypeAt(21, 6), CGrid::TILE_FREE);
}

TEST_F(ZooMapPlacement, ShortCashIsRefusedEvenWhenItRanOutAfterTheCheck) {
  // 100 is below the price of 120, so the stand is already invalid when it is placed.
  m_Player.SetCash(100);
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(10, 10);
  EXPECT_FALSE(m_Map.GetEditObject()->IsValid());
  m_Map.CancelEdit();

  // Valid when placed; the cash goes elsewhere before the player confirms.
  m_Player.SetCash(200);
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(10, 10);
  ASSERT_TRUE(m_Map.GetEditObject()->IsValid());
  // The cash drops after the tap has found the place valid. EndEdit must therefore compare the
  // price with the balance again and not rely on the earlier result, or the player could go below
  // zero.
  m_Player.SetCash(50);
  m_Map.EndEdit();
  EXPECT_EQ(m_Map.GetMode(), CZooMap::MODE_PLACING);
  EXPECT_EQ(m_Player.GetCash(), 50);
  EXPECT_EQ(Count(CGpObject::GP_BUILDING), 0);
  EXPECT_EQ(TypeAt(10, 10), CGrid::TILE_FREE);
}

TEST_F(ZooMapPlacement, DecorationInStrongCurrencyNeedsTheAPPrice) {
  // A given tile positions the object at once, so no tap is needed. The first try is invalid
  // because the player does not yet have the 3 AP that the palm costs.
  m_Map.ShopItemInput(Item("decorations/palm"), CZooMap::INPUT_STRONG, m_Map.GetGrid().GetElementAt(8, 8));
  ASSERT_NE(m_Map.GetEditObject(), nullptr);
  EXPECT_FALSE(m_Map.GetEditObject()->IsValid());
  m_Map.CancelEdit();
  m_Player.SetAP(3);
  m_Map.ShopItemInput(Item("decorations/palm"), CZooMap::INPUT_STRONG, m_Map.GetGrid().GetElementAt(8, 8));
  EXPECT_TRUE(m_Map.GetEditObject()->IsValid());
  m_Map.EndEdit();
  // 3 - 3 = 0 AP, while the cash stays at 1000: a purchase draws on one currency only.
  EXPECT_EQ(m_Player.GetAP(), 0);
  EXPECT_EQ(m_Player.GetCash(), 1000);
  EXPECT_EQ(TypeAt(8, 8), CGrid::TILE_DECORATION);
  EXPECT_EQ(m_Map.GetObjects().back()->GetAcquisition(), CGpObject::ACQUIRED_STRONG);
}

TEST_F(ZooMapPlacement, ConfirmingACashDecorationOffersTheNextBesideIt) {
  // After a decoration is paid in cash, the map opens a new edit for another of the same item, so
  // the mode is still placing after EndEdit. Code that expects the normal mode here has to cancel
  // first.
  m_Map.ShopItemInput(Item("decorations/palm"), CZooMap::INPUT_CASH, m_Map.GetGrid().GetElementAt(8, 8));
  m_Map.EndEdit();
  ASSERT_EQ(m_Map.GetMode(), CZooMap::MODE_PLACING);
  ASSERT_NE(m_Map.GetEditObject(), nullptr);
  EXPECT_EQ(Bounds(*m_Map.GetEditObject()), "9,9-9,9");  // one step further along (8,8) normalised
  m_Map.CancelEdit();
  EXPECT_EQ(Count(CGpObject::GP_DECORATION), 1);
  EXPECT_EQ(TypeAt(8, 8), CGrid::TILE_DECORATION);
  // Only the confirmed palm is paid: 1000 - 10 = 990. The one on offer costs nothing when it is
  // cancelled.
  EXPECT_EQ(m_Player.GetCash(), 990);
}

TEST_F(ZooMapPlacement, SellingPaysCashObjectsAndStoresTheOthers) {
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(10, 10);
  m_Map.EndEdit();
  CGpObject* bought = m_Map.GetObjects().back();
  m_Map.SellObject(bought);
  EXPECT_EQ(m_Player.GetCash(), 880 + 96);  // 80 % of 120
  EXPECT_EQ(TypeAt(10, 10), CGrid::TILE_FREE);
  EXPECT_EQ(Count(CGpObject::GP_BUILDING), 0);

  m_Player.SetAP(3);
  m_Map.ShopItemInput(Item("decorations/palm"), CZooMap::INPUT_STRONG, m_Map.GetGrid().GetElementAt(8, 8));
  m_Map.EndEdit();
  m_Map.SellObject(m_Map.GetObjects().back());
  // The palm was acquired with strong currency, so its sale adds no cash: 880 + 96 = 976 stands,
  // and its uid goes to the catalog instead.
  EXPECT_EQ(m_Player.GetCash(), 976);
  ASSERT_EQ(m_Catalog.m_Uids.size(), 1u);
  EXPECT_EQ(m_Catalog.m_Uids[0], "decorations_palm");
  EXPECT_EQ(TypeAt(8, 8), CGrid::TILE_FREE);
}

TEST_F(ZooMapPlacement, CancelledMoveRestoresTheObject) {
  m_Map.ShopItemInput(Item("buildings/stand"), CZooMap::INPUT_CASH, nullptr);
  TapTile(10, 10);
  m_Map.EndEdit();
  CGpObject* stand = m_Map.GetObjects().back();
  m_Map.StartMoving(stand);
  EXPECT_EQ(m_Map.GetMode(), CZooMap::MODE_MOVING);
  // A move costs a tenth of the price: 120 / 10 = 12.
  EXPECT_EQ(m_Map.GetEditCost(), 12);
  // The old tiles are freed as soon as the move starts, before a new place is chosen.
  EXPECT_EQ(TypeAt(10, 10), CGrid::TILE_FREE);
  // In a move the tapped tile becomes the near corner: (20, 20) gives (20, 20)-(21, 21). The same
  // tap on a new stand would give (19, 19)-(20, 20).
  TapTile(20, 20);
  EXPECT_EQ(Bounds(*stand), "20,20-21,21");
  m_Map.CancelEdit();
  EXPECT_EQ(Bounds(*stand), "9,9-10,10");
  EXPECT_EQ(TypeAt(10, 10), CGrid::TILE_BUILDING);
  EXPECT_EQ(TypeAt(20, 20), CGrid::TILE_FREE);
  // A cancelled move charges nothing. The confirmed one below takes its fee: 880 - 12 = 868.
  EXPECT_EQ(m_Player.GetCash(), 880);

  m_Map.StartMoving(stand);
  TapTile(20, 20);
  m_Map.EndEdit();
  EXPECT_EQ(Bounds(*stand), "20,20-21,21");
  EXPECT_EQ(TypeAt(21, 21), CGrid::TILE_BUILDING);
  EXPECT_EQ(TypeAt(10, 10), CGrid::TILE_FREE);
  EXPECT_EQ(m_Player.GetCash(), 868);
}

// Each fence and ground piece of the pen as "kind x,y +key offset u,v", its tile shifted by (dx, dy).
std::vector<std::string> PenPieces(const CZooMap& map, const CGpObject& pen, int dx = 0, int dy = 0) {
  std::vector<std::string> pieces;
  for (const CMapDrawable* drawable : map.GetDrawables(&pen)) {
    const auto* piece = dynamic_cast<const CMapSpriteDrawable*>(drawable);
    // Drawables that are not sprites, or have no tile, are left out, since they have no position
    // to compare.
    if (!piece || !piece->GetTile()) continue;
    const CGridElement& tile = *piece->GetTile();
    const Quorvane::SSpriteData& data = piece->GetSprite().GetData();
    // The drawing priority is written as its distance from the priority of the piece's own tile.
    // It therefore reads the same before and after a move, as long as the piece keeps its place in
    // the drawing order.
    pieces.push_back(std::to_string(drawable->GetKind()) + " " + std::to_string(tile.m_X + dx) + "," +
                     std::to_string(tile.m_Y + dy) + " +" +
                     std::to_string(int64_t(drawable->GetPriority()) - map.GetPriority(tile)) + " " +
                     std::to_string(data.m_Left) + "," + std::to_string(data.m_Top));
  }
  // Sorted, so that two lists are equal when they hold the same pieces, in whatever order the map
  // keeps them.
  std::sort(pieces.begin(), pieces.end());
  return pieces;
}

TEST_F(ZooMapPlacement, AMergedPenMovesWithItsOwnFencesAndGround) {
  // Two plain pens sharing a 3 x 3 corner, (8, 8)-(12, 12) and (10, 10)-(14, 14): one pen with two
  // concave corners.
  for (int corner : {12, 14}) {
    m_Map.ShopItemInput(Item("pens/plain"), CZooMap::INPUT_CASH, nullptr);
    TapTile(corner, corner);
    m_Map.EndEdit();
  }
  ASSERT_EQ(m_Map.GetEnclosureCount(), 1);
  CGpObject* pen = m_Map.GetEnclosureAt(m_Map.GetGrid().GetElementAt(8, 8));
  ASSERT_NE(pen, nullptr);
  // Two pens of 5 x 5 less the shared 3 x 3: 25 + 25 - 9 = 41. The bounding square has 7 x 7 = 49
  // tiles, so a pen rebuilt from its bounds would not match.
  ASSERT_EQ(pen->GetTileCount(), 41u);
  const std::vector<std::string> placed = PenPieces(m_Map, *pen);

  // Taken by its corner to (11, 10): every piece moves along, none is rebuilt from the bounds.
  m_Map.StartMoving(pen);
  TapTile(11, 10);
  ASSERT_EQ(Bounds(*pen), "11,10-17,16");
  // The near corner went from (8, 8) to (11, 10), a shift of (3, 2). Shifting the pieces back by
  // (-3, -2) makes them comparable with the list taken before the move.
  const std::vector<std::string> moving = PenPieces(m_Map, *pen, -3, -2);
  EXPECT_EQ(moving, placed) << "while it moves, the pen should show its own fences and ground shifted by "
                               "(3, 2), not fences rebuilt around its bounding rectangle";
  // A frame is run before the screen positions are read, so that they are checked as they would be
  // drawn.
  Frame();
  for (const CMapDrawable* drawable : m_Map.GetDrawables(pen)) {
    const CGridElement* tile = static_cast<const CMapSpriteDrawable*>(drawable)->GetTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(drawable->GetMapPosition().x, m_Map.MapToScreen(*tile).x)
        << "a piece should stand on its new tile (" << tile->m_X << ", " << tile->m_Y << ")";
    EXPECT_EQ(drawable->GetMapPosition().y, m_Map.MapToScreen(*tile).y);
  }

  m_Map.CancelEdit();
  EXPECT_EQ(Bounds(*pen), "8,8-14,14");
  EXPECT_EQ(PenPieces(m_Map, *pen), placed) << "cancelling should bring every piece back where it was";
  EXPECT_EQ(TypeAt(10, 12), CGrid::TILE_FENCE) << "the concave corner should be fenced again";
  // (11, 11) has pen tiles on all sides and is plain ground. (10, 12) touches the outside only at
  // its diagonal neighbour (9, 13), which a check of the four sides alone would miss.
  EXPECT_EQ(TypeAt(11, 11), CGrid::TILE_ENCLOSURE);
}

TEST_F(ZooMapPlacement, CancelledInventoryPlacementLeavesNoStoredObjectBehind) {
  auto* stored = new CGpDecoration(&m_Map);
  stored->SetInstanceId(777);
  stored->SetAcquisition(CGpObject::ACQUIRED_STRONG);
  m_Catalog.m_Stored.push_back(stored);
  // A stored palm is offered together with a different item and then cancelled. The map must
  // forget it, or the palm bought next would come up with the id 777.
  m_Map.InventoryItemInput(Item("buildings/stand"), stored);
  m_Map.CancelEdit();
  m_Map.ShopItemInput(Item("decorations/palm"), CZooMap::INPUT_CASH, m_Map.GetGrid().GetElementAt(8, 8));
  ASSERT_NE(m_Map.GetEditObject(), nullptr);
  EXPECT_NE(m_Map.GetEditObject()->GetInstanceId(), 777u);
  m_Map.CancelEdit();

  m_Map.InventoryItemInput(Item("decorations/palm"), stored);
  TapTile(6, 6);
  ASSERT_NE(m_Map.GetEditObject(), nullptr);
  EXPECT_EQ(m_Map.GetEditObject()->GetInstanceId(), 777u);
  m_Map.EndEdit();
  // The catalog is told once that the object was taken out. Nothing is paid, and the map returns
  // to normal mode instead of offering another palm as it does after a cash purchase.
  EXPECT_EQ(m_Catalog.m_Dumped, 1);
  EXPECT_EQ(m_Player.GetCash(), 1000);
  EXPECT_EQ(m_Map.GetMode(), CZooMap::MODE_NORMAL);
}

}  // namespace
