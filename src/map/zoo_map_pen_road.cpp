// Placing enclosures (a 5 x 5 pen that may join pens of its kind) and laying roads tile by tile.
#include <algorithm>

#include "map/park_builder.h"
#include "map/zoo_map.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_road.h"
#include "objects/map_object_rsc.h"
#include "resources/rsc_manager.h"
#include "shop/shop_item_rsc.h"

namespace {

// Taps become a new pen or the tiles of a road, and the result is priced and checked.
// InputEnclosure keeps its pen as the edit object only if the bounds are accepted; InputRoad
// begins a road with the first tap and passes later taps to the same one. Both end in their
// validate method, which sets m_EditCost and m_EditPopularity for the tiles that are really new
// and reports through SetCheck whether the object may stand.
constexpr int kPenSide = 5;
constexpr int kPenTiles = kPenSide * kPenSide;

}  // namespace

void CZooMap::InputEnclosure() {
  const CGridElement* tile = TappedTile();
  if (!tile) return;
  CGpEnclosure* enclosure = new CGpEnclosure(this);
  enclosure->SetResources(m_ShopItem->GetLogic(), ItemDrawable("CFence"));
  enclosure->SetBeingPlaced(true);
  // The tapped tile is the pen's far corner: (12, 9) gives (8, 5) to (12, 9). Near the edge the
  // start is held at 0, so a tap at x = 2 covers 0 to 4.
  const int x0 = std::max(int(tile->m_X) - (kPenSide - 1), 0),
            y0 = std::max(int(tile->m_Y) - (kPenSide - 1), 0);
  if (!enclosure->SetBounds(x0, y0, x0 + kPenSide - 1, y0 + kPenSide - 1, kPenSide - 1, kPenSide - 1)) {
    delete enclosure;
    return;
  }
  m_EditObject = enclosure;
  RefreshDrawables(*enclosure);
  ShowPlacement(false);
  Play("sfx_build");
  ValidateEnclosure(*enclosure);
}

void CZooMap::ValidateEnclosure(CGpEnclosure& pen) {
  // The full price is set first, so a pen that the builder refuses still shows one.
  if (m_ShopItem)
    m_EditCost = int32_t(std::min<int64_t>(int64_t(m_ShopItem->GetPriceWeak()) * kPenTiles, INT32_MAX));
  int shared = 0;
  if (const SPlaceCheck fits = m_Builder->CheckEnclosure(pen, shared); !fits.IsDone()) {
    SetCheck(pen, fits);
    return;
  }
  // Tiles shared with a pen of the same kind are not paid for again.
  if (m_Mode == MODE_PLACING && pen.GetLogic()) {
    // With 5 shared tiles and a price of 40, 20 tiles are paid: 800 instead of 1000.
    const int64_t fresh = std::max(0, kPenTiles - shared);
    m_EditCost = int32_t(std::min<int64_t>(int64_t(pen.GetLogic()->GetPriceWeak()) * fresh, INT32_MAX));
    m_EditPopularity =
        int32_t(std::min<int64_t>(int64_t(pen.GetLogic()->GetPopularity()) * fresh, INT32_MAX));
  }
  // One reason is reported: locked land goes before the entrance, and the entrance before missing
  // cash.
  EPlaceRefusal why = EPlaceRefusal::NONE;
  for (const CGridElement* tile : pen.GetTiles())
    if (!tile->m_Unlocked) why = EPlaceRefusal::LOCKED_LAND;
  if (why == EPlaceRefusal::NONE && CoversSpawnTile(pen)) why = EPlaceRefusal::ON_ENTRANCE;
  if (why == EPlaceRefusal::NONE && m_InputMethod != INPUT_INVENTORY && !CanPayCash(m_EditCost))
    why = EPlaceRefusal::NO_CASH;
  SetCheck(pen, SPlaceCheck::Refused(why));
}

void CZooMap::InputRoad() {
  CGridElement* tile = TappedTile();
  if (!tile) return;
  CGpRoad* road = m_EditObject && m_EditObject->GetType() == CGpObject::GP_ROAD
                      ? static_cast<CGpRoad*>(m_EditObject)
                      : nullptr;
  if (!road) {
    road = m_Builder->BeginRoad(*tile);
    if (!road) return;
    m_EditObject = road;
  } else if (!m_Builder->ExtendRoad(road, *tile)) {
    // A tap the road cannot use leaves its tiles, price and check as they were.
    return;
  } else {
    m_EditObject = road;
  }
  ShowPlacement(false);
  Play("sfx_road");
  ValidateRoad(*road);
}

void CZooMap::ValidateRoad(CGpRoad& road) {
  // Tiles that are road already cost nothing: 8 tiles, 3 of them road, at a price of 10 make 50.
  int64_t fresh = 0;
  for (const CGridElement* tile : road.GetTiles())
    if (tile->m_Type != CGrid::TILE_ROAD) ++fresh;
  if (m_ShopItem && m_Mode == MODE_PLACING) {
    m_EditCost = int32_t(std::min<int64_t>(fresh * m_ShopItem->GetPriceWeak(), INT32_MAX));
    m_EditPopularity = int32_t(std::min<int64_t>(fresh * m_ShopItem->GetPopularity(), INT32_MAX));
  }
  SetCheck(road, m_InputMethod == INPUT_INVENTORY || CanPayCash(m_EditCost)
                     ? SPlaceCheck::Done()
                     : SPlaceCheck::Refused(EPlaceRefusal::NO_CASH));
}
