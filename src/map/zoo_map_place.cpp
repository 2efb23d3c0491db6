// Starting a placement and the input of each item type while the player places it.
#include <strings.h>

#include <algorithm>

#include "map/map_drawable.h"
#include "map/zoo_map.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/map_object_rsc.h"
#include "resources/rsc_manager.h"
#include "shop/shop_item_rsc.h"
#include "sim/employee_logic_rsc.h"

// An item from the shop or the inventory becomes an object that the player positions before it is
// final. ShopItemInput locks the simulator, notes item and payment method and enters MODE_PLACING;
// an animal, decoration or employee can get its object right there, while pens and buildings wait
// for a tap. UpdateInput then refreshes the placement menu, creates the object through the input
// method of its type and, once m_EditObject is set, lets UpdateMove shift it. The last methods
// work out the screen rectangles around which the HUD places its menus.
void CZooMap::ShopItemInput(CShopItemRsc* item, uint32_t method, const CGridElement* tile) {
  if (m_Mode == MODE_NO_PARK) return;
  // A stored object is only ever copied by the placement that InventoryItemInput starts.
  m_InventorySource = nullptr;
  m_EditCost = 0;
  m_EditPopularity = 0;
  m_EditCheck = SPlaceCheck::Done();
  GetSimulator().Lock();
  if (item) item->Setup();
  m_ShopItem = item;
  m_InputMethod = method;
  if (m_Hud) m_Hud->OpenEditMode(true);
  m_Mode = MODE_PLACING;

  switch (item ? item->GetItemType() : ITEM_UNKNOWN) {
    case ITEM_PEN:
    case ITEM_BUILDING:
      DeselectObject();
      break;
    case ITEM_DECORATION:
      DeselectObject();
      if (tile) InputDecoration(tile);
      break;
    case ITEM_ANIMAL:
      if (m_SelectedObject && m_SelectedObject->GetType() == CGpObject::GP_ENCLOSURE) {
        // Held in a local, because the selection is dropped before the animal is made.
        CGpEnclosure* enclosure = static_cast<CGpEnclosure*>(m_SelectedObject);
        DeselectObject();
        InputAnimal(enclosure);
      }
      break;
    case ITEM_EMPLOYEE:
      // An employee is created here or not at all, as UpdateInput has no tap input for this type.
      StartEmployeeInput();
      DeselectObject();
      break;
    default:
      // An unknown item takes back the lock, the edit mode and the mode set above, so the park
      // does not stay locked with nothing to place.
      m_InputMethod = INPUT_NONE;
      m_ShopItem = nullptr;
      GetSimulator().Unlock();
      if (m_Hud) m_Hud->OpenEditMode(false);
      m_Mode = MODE_NORMAL;
      DeselectObject();
      break;
  }
}

void CZooMap::InventoryItemInput(CShopItemRsc* item, CGpObject* stored) {
  ShopItemInput(item, INPUT_INVENTORY, nullptr);
  // The mode tells whether the item was accepted: after an unknown one it is MODE_NORMAL, and no
  // stored object may wait for a later placement.
  if (m_Mode == MODE_PLACING) m_InventorySource = stored;
}

void CZooMap::UpdateInput() {
  // Price, refusal and menu position are refreshed before the held check, so they stay current
  // while input is held.
  if (m_InputMethod == INPUT_INVENTORY) m_EditCost = 0;
  if (m_Hud && m_EditObject) {
    // A cost of 0 for a shop item being placed means it is paid in strong currency, so that price
    // is shown instead. Inventory items and moves show their cost in cash even when it is 0.
    if (m_EditCost != 0 || m_InputMethod == INPUT_INVENTORY || m_Mode == MODE_MOVING)
      m_Hud->SetPlacementPrice(m_EditCost, true);
    else if (m_EditObject->GetLogic())
      m_Hud->SetPlacementPrice(int32_t(m_EditObject->GetLogic()->GetPriceStrong()), false);
    m_Hud->SetPlacementRefusal(m_EditCheck.GetTextKey());
    PlaceEditMenu();
  }
  if (IsInputHeld()) {
    if (m_Mode == MODE_MOVING && m_EditObject) CheckEditObject();
    return;
  }
  if (m_Mode == MODE_MOVING) {
    if (m_EditObject) {
      UpdateMove(m_EditObject);
      CheckEditObject();
    }
    return;
  }
  // A road being laid keeps taking taps: each one extends or cuts it back.
  if (m_EditObject && !(m_ShopItem && m_ShopItem->IsRoad())) {
    // Once the object exists, later taps and drags move it, so the switch below sees just the tap
    // that creates it, or a road.
    UpdateMove(m_EditObject);
    return;
  }
  switch (m_ShopItem ? m_ShopItem->GetItemType() : ITEM_UNKNOWN) {
    case ITEM_PEN:
      InputEnclosure();
      break;
    case ITEM_ANIMAL:
      InputAnimal(nullptr);
      break;
    case ITEM_BUILDING:
      InputBuilding();
      break;
    case ITEM_DECORATION:
      InputDecoration(TappedTile());
      break;
    default:
      break;
  }
}

// Null without an item, or when the resource found is not a CMapObject.
CMapObject* CZooMap::ItemDrawable(const char* className) const {
  if (!m_ShopItem) return nullptr;
  return dynamic_cast<CMapObject*>(g_RscManager.GetRsc(m_ShopItem->GetFolderKey(), "drawable", className));
}

bool CZooMap::HasSquareFootprint(const CGpObject& object) const {
  return object.GetFootprintWidth() == object.GetFootprintHeight();
}

void CZooMap::ShowPlacement(bool flip) {
  if (m_Hud) m_Hud->ShowPlacementMenu(flip);
}

// Takes ownership on failure: the object is deleted, and the caller must return without touching
// it. The tile is the far corner, so a 3 x 2 footprint tapped at (10, 6) covers (8, 5) to (10, 6).
// An empty footprint is refused, as its last index would be -1.
bool CZooMap::PlaceFootprint(CGpObject* object, const CGridElement& tile) {
  const int w = object->GetFootprintWidth(), h = object->GetFootprintHeight();
  const int x0 = std::max(int(tile.m_X) - w + 1, 0), y0 = std::max(int(tile.m_Y) - h + 1, 0);
  if (w == 0 || h == 0 || !object->SetBounds(x0, y0, x0 + w - 1, y0 + h - 1, w - 1, h - 1)) {
    delete object;
    return false;
  }
  return true;
}

void CZooMap::InputAnimal(CGpEnclosure* enclosure) {
  // With a pen given, the animal gets a random place in it; otherwise the player must tap a tile.
  const CGridElement* tile = enclosure ? enclosure->GetRandomPlace() : TappedTile();
  if (!tile || !m_Characters || !m_ShopItem) return;
  CGpObject* animal =
      m_Characters->CreateAnimal(*this, enclosure, ItemDrawable("CAnimal"), m_ShopItem->GetLogic());
  if (!animal) return;
  if (m_InventorySource) animal->Copy(*m_InventorySource);
  // Cleared after the copy, so one stored object is never copied into two placements.
  m_InventorySource = nullptr;
  m_Characters->SetCurrentPlace(*animal, tile);
  animal->SetBeingPlaced(true);
  m_EditObject = animal;
  if (m_InputMethod == INPUT_CASH) m_EditCost += int32_t(m_ShopItem->GetPriceWeak());
  m_EditPopularity += int32_t(m_ShopItem->GetPopularity());
  ShowPlacement(false);
  CheckAnimal(*animal);
}

void CZooMap::InputBuilding() {
  if (m_ShopItem->IsRoad()) {
    InputRoad();
    return;
  }
  const CGridElement* tile = TappedTile();
  if (!tile) return;
  CGpBuilding* building = new CGpBuilding(this);
  building->SetResources(m_ShopItem->GetLogic(), ItemDrawable("CBuilding"));
  building->SetBeingPlaced(true);
  if (!PlaceFootprint(building, *tile)) return;
  // Reached only with valid bounds; until here m_EditObject stays unset and the next tap can try
  // again.
  m_EditObject = building;
  RefreshDrawables(*building);
  ShowPlacement(HasSquareFootprint(*building));
  // The cash price counts whatever the method: an AP building still needs the cash.
  m_EditCost += int32_t(m_ShopItem->GetPriceWeak());
  m_EditPopularity += int32_t(m_ShopItem->GetPopularity());
  Play("sfx_build");
  CheckBuilding(*building);
}

void CZooMap::InputDecoration(const CGridElement* tile) {
  if (!tile || !m_ShopItem) return;
  CGpDecoration* decoration = new CGpDecoration(this);
  decoration->SetResources(m_ShopItem->GetLogic(), ItemDrawable("CDecoration"));
  decoration->SetBeingPlaced(true);
  if (!PlaceFootprint(decoration, *tile)) return;
  if (m_InventorySource && m_InventorySource->GetType() == CGpObject::GP_DECORATION)
    decoration->Copy(*m_InventorySource);
  m_InventorySource = nullptr;
  m_EditObject = decoration;
  RefreshDrawables(*decoration);
  ShowPlacement(HasSquareFootprint(*decoration));
  if (m_InputMethod == INPUT_CASH) m_EditCost += int32_t(m_ShopItem->GetPriceWeak());
  m_EditPopularity += int32_t(m_ShopItem->GetPopularity());
  Play("sfx_decoration");
  CheckDecoration(*decoration);
}

void CZooMap::StartEmployeeInput() {
  const CEmployeeLogicRsc* logic = dynamic_cast<const CEmployeeLogicRsc*>(m_ShopItem->GetLogic());
  CGridElement* spawn = GetSpawnTile(false);
  if (!logic || !m_Characters || !spawn) return;
  const int32_t type = logic->GetGpType();
  if (type != CGpObject::GP_GUIDE && type != CGpObject::GP_GUARDIAN && type != CGpObject::GP_GARDENER) return;
  CGpObject* employee =
      m_Characters->CreateEmployee(*this, type, m_ShopItem->GetLogic(), ItemDrawable("CEmployee"));
  if (!employee) return;
  // No tap chooses the place: the employee starts on the spawn tile, and the camera goes there so
  // that the player sees it.
  SetCameraPosition(*spawn);
  m_Characters->SetCurrentPlace(*employee, spawn);
  employee->SetBeingPlaced(true);
  // No place check follows for an employee, so it is marked valid directly.
  employee->SetValid(true);
  m_EditObject = employee;
  m_EditCost = int32_t(m_ShopItem->GetPriceWeak());
  m_EditPopularity = int32_t(m_ShopItem->GetPopularity());
  ShowPlacement(false);
}

// Returns false and leaves the rectangle untouched when the object has nothing to cover.
bool CZooMap::ObjectScreenRect(const CGpObject& object, SScreenRect& rect) const {
  bool found = false;
  float left = 0, top = 0, right = 0, bottom = 0;
  auto cover = [&](float x, float y, float w, float h) {
    // The first box sets the edges itself; compared with the initial zeros, the rectangle would
    // stretch to the screen's origin.
    if (!found) {
      left = x, top = y, right = x + w, bottom = y + h;
      found = true;
      return;
    }
    // Boxes of 40 x 30 at (100, 50) and 60 x 40 at (120, 20) join to 80 x 60 at (100, 20).
    left = std::min(left, x), top = std::min(top, y);
    right = std::max(right, x + w), bottom = std::max(bottom, y + h);
  };
  if (object.GetType() == CGpObject::GP_ROAD) {
    // A road is as tall as the diamond of the tile laid last.
    if (object.GetTiles().empty()) return false;
    const Vec2f corner = ToScreen(MapToScreen(*object.GetTiles().back()));
    const Vec2f step = GetTileSize();
    cover(corner.x, corner.y, 2 * step.x * GetZoom(), 2 * step.y * GetZoom());
  } else {
    for (const CMapDrawable* drawable : const_cast<CZooMap*>(this)->GetDrawables(&object)) {
      // A pen's ground, and any kind numbered below it, does not widen the rectangle; with no
      // other picture the result is false.
      if (drawable->GetKind() <= CMapDrawable::KIND_ENCLOSURE_GROUND) continue;
      const Vec2f at = drawable->GetDrawablePosition(), size = drawable->GetDrawableSize();
      cover(at.x, at.y, size.x, size.y);
    }
  }
  if (found) rect = {left, top, right - left, bottom - top};
  return found;
}

void CZooMap::PlaceEditMenu() {
  // Needs both the HUD and the edit object, which UpdateInput has tested before the call.
  if (SScreenRect rect; ObjectScreenRect(*m_EditObject, rect)) m_Hud->PlacePlacementMenu(rect);
}

void CZooMap::PlaceObjectMenu() {
  // Update calls this after CIsoMap::Update, so the menu follows the camera's position of the same
  // frame.
  if (!m_Hud || !m_SelectedObject || !m_Hud->IsObjectMenuVisible()) return;
  SScreenRect rect;
  if (m_SelectedDrawable) {
    // A road tile or a locked zone: the tapped ground tile.
    const Vec2f at = m_SelectedDrawable->GetDrawablePosition(), size = m_SelectedDrawable->GetDrawableSize();
    rect = {at.x, at.y, size.x, size.y};
  } else if (!ObjectScreenRect(*m_SelectedObject, rect)) {
    return;
  }
  m_Hud->PlaceObjectMenu(rect);
}
