// Confirming and cancelling an edit: payment, the objects joining the park, and the next
// decoration offered next to the one just placed.
#include <cmath>

#include "map/zoo_map.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_pen_animals.h"
#include "objects/gp_road.h"
#include "shop/shop_item_rsc.h"
#include "sim/logic_rsc.h"

// Confirms the open edit. A move goes to EndMove; a placement is paid by PayEdit, joined to the
// park by EndItem and then closed. An invalid object or a refused payment returns early with the
// mode and the edit object unchanged, so the player can try again or cancel.
void CZooMap::EndEdit() {
  SetScrollEnabled(true);
  SetZoomEnabled(true);
  if (m_Mode == MODE_MOVING) {
    EndMove();
    return;
  }
  if (m_Mode != MODE_PLACING || !m_EditObject || !m_ShopItem) return;
  const int32_t type = m_ShopItem->GetItemType();
  if (type != ITEM_EMPLOYEE && !m_EditObject->IsValid()) return;
  // The money is taken before anything joins the park: a refused payment leaves the edit open.
  if (!PayEdit()) return;
  EndItem();
  // For a pen or a road, EndItem has replaced m_EditObject with what the builder returned, so the
  // acquisition is set on that object and not on the piece first laid.
  if (m_EditObject) {
    if (m_InputMethod == INPUT_STRONG)
      m_EditObject->SetAcquisition(CGpObject::ACQUIRED_STRONG);
    else if (m_InputMethod == INPUT_CASH)
      m_EditObject->SetAcquisition(CGpObject::ACQUIRED_CASH);
    else if (m_InputMethod == INPUT_INVENTORY && m_EditObject->GetAcquisition() == CGpObject::ACQUIRED_UNPAID)
      m_EditObject->SetAcquisition(CGpObject::ACQUIRED_INVENTORY);
  }
  GetSimulator().AddPopularity(m_EditPopularity);
  Blink(IZooHud::BLINK_POPULARITY);
  m_Dragging = false;
  m_Mode = MODE_NORMAL;
  GetSimulator().Unlock();
  m_InventorySource = nullptr;

  // Copied before the fields are cleared, because the next decoration is started below with the
  // same item and method.
  CGpObject* placed = m_EditObject;
  CShopItemRsc* item = m_ShopItem;
  const uint32_t method = m_InputMethod;
  m_ShopItem = nullptr;
  m_EditObject = nullptr;
  // A bought decoration opens another edit at once, so the placement menu is not hidden on this
  // path. An inventory item is placed once.
  if (type == ITEM_DECORATION && method != INPUT_INVENTORY && placed) {
    OfferNextDecoration(*placed);
    ShopItemInput(item, method, m_OfferedTile);
    return;
  }
  if (m_Hud) m_Hud->HidePlacementMenu();
}

// Returns false only when the simulator refuses the amount; blinking and statistics follow a
// successful payment. Any other input method, such as INPUT_NONE, costs nothing.
bool CZooMap::PayEdit() {
  IZooSimulator& simulator = GetSimulator();
  switch (m_InputMethod) {
    case INPUT_STRONG: {
      const int32_t price = int32_t(m_ShopItem->GetPriceStrong());
      if (!simulator.SpendStrongCurrency(price)) return false;
      Blink(IZooHud::BLINK_STRONG);
      AddStat(IZooStats::kStrongSpent, price);
      return true;
    }
    case INPUT_INVENTORY:
      if (m_Catalog && m_ShopItem->GetLogic()) m_Catalog->DumpItem(*m_ShopItem->GetLogic());
      return true;
    case INPUT_CASH:
      if (!simulator.AddExpenses(m_EditCost)) return false;
      Blink(IZooHud::BLINK_CASH);
      return true;
    default:
      return true;
  }
}

void CZooMap::EndItem() {
  CGpObject* object = m_EditObject;
  switch (m_ShopItem->GetItemType()) {
    case ITEM_PEN:
      EndEnclosureInput(*static_cast<CGpEnclosure*>(object));
      AddStat(IZooStats::kConstruction, m_EditCost);
      break;
    case ITEM_ANIMAL:
      // An animal is handed to the simulator but not to the map's AddObject. Its pen was already
      // assigned by CheckAnimal.
      GetSimulator().AddObject(*object);
      object->SetSelected(false);
      EndAnimalInput(*object);
      AddStat(IZooStats::kAnimals, m_EditCost);
      break;
    case ITEM_BUILDING:
      // Roads are sold under the building type, so they must be told apart before the cast. They
      // end in the builder and add no construction statistic here.
      if (m_ShopItem->IsRoad()) {
        EndRoadInput(*static_cast<CGpRoad*>(object));
        break;
      }
      GetSimulator().AddObject(*object);
      object->AcquireOccupation();
      object->SetBeingPlaced(false);
      AddObject(object);
      AddStat(IZooStats::kConstruction, m_EditCost);
      break;
    case ITEM_DECORATION:
      GetSimulator().AddObject(*object);
      object->AcquireOccupation();
      object->SetBeingPlaced(false);
      AddObject(object);
      AddStat(IZooStats::kDecorations, m_EditCost);
      break;
    case ITEM_EMPLOYEE:
      AddObject(object);
      object->SetBeingPlaced(false);
      GetSimulator().AddObject(*object);
      AddStat(IZooStats::kEmployees, m_EditCost);
      break;
    default:
      break;
  }
  RefreshDrawables(*m_EditObject);
}

void CZooMap::EndAnimalInput(CGpObject& animal) {
  animal.SetBeingPlaced(false);
  // The collection (and its reward once every animal is collected) is the catalogue's.
  if (m_Catalog && animal.GetLogic()) m_Catalog->MarkCollected(*animal.GetLogic());
}

void CZooMap::EndMove() {
  CGpObject* object = m_EditObject;
  if (!object || !object->IsValid()) return;
  // Paid before the object settles: a refusal leaves it being placed and the mode still moving.
  if (m_EditCost != 0 && !GetSimulator().AddExpenses(m_EditCost)) return;
  object->SetBeingPlaced(false);
  switch (object->GetType()) {
    case CGpObject::GP_DECORATION:
    case CGpObject::GP_BUILDING:
      object->AcquireOccupation();
      break;
    case CGpObject::GP_ENCLOSURE:
      // A moved pen is taken off the map and ended like a new one, so it can join pens at its new
      // place. m_EditObject may then be another object, which is why the code below no longer uses
      // the local pointer.
      CIsoMap::RemoveObject(object);
      EndEnclosureInput(*static_cast<CGpEnclosure*>(object));
      break;
    default:
      break;
  }
  if (m_EditObject) RefreshDrawables(*m_EditObject);
  if (m_EditCost != 0) {
    Blink(IZooHud::BLINK_CASH);
    AddStat(IZooStats::kConstruction, m_EditCost);
    m_EditCost = 0;
  }
  m_Mode = MODE_NORMAL;
  if (m_Hud) m_Hud->HidePlacementMenu();
  GetSimulator().Unlock();
  m_EditObject = nullptr;
}

void CZooMap::OfferNextDecoration(const CGpObject& placed) {
  const CGridElement* first = placed.GetTiles().empty() ? nullptr : placed.GetTiles().front();
  m_OfferedTile = nullptr;
  if (!first) return;
  const Vec2f l{float(first->m_X), float(first->m_Y)};
  auto zero = [](const Vec2f& v) { return v.x == 0 && v.y == 0; };
  // Tries +x, +y, -x, then -y and takes the first tile the grid has, whether or not it is free.
  auto neighbour = [&]() -> const CGridElement* {
    const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& step : steps)
      if (const CGridElement* tile = m_Grid.GetElementAt(first->m_X + step[0], first->m_Y + step[1]))
        return tile;
    return nullptr;
  };
  if (!zero(m_AutoPlaceStep) && !zero(m_AutoPlaceLastTile)) {
    m_AutoPlaceLastTile = l;
    m_OfferedTile = neighbour();
    return;
  }
  Vec2f step{l.x - m_AutoPlaceLastTile.x, l.y - m_AutoPlaceLastTile.y};
  const float length = std::sqrt(step.x * step.x + step.y * step.y);
  // Scales the step to length 1, skipping a near-zero one to avoid dividing by zero. A difference
  // of (3, 4) has length 5 and becomes (0.6, 0.8).
  if (length > 1e-8f) step = {step.x / length, step.y / length};
  m_AutoPlaceStep = step;
  m_AutoPlaceLastTile = l;
  // Adding 0.5 before truncating rounds to the nearest tile: from x = 3 with a step of 0.6, 4.1
  // gives column 4.
  m_OfferedTile =
      m_Grid.GetElementAt(int(std::trunc(l.x + step.x + 0.5f)), int(std::trunc(l.y + step.y + 0.5f)));
  if (!m_OfferedTile) m_OfferedTile = neighbour();
}

void CZooMap::CancelEdit() {
  // Does nothing in the other modes, so Shut and OnOpenShop can call it without checking for an
  // open edit.
  if (m_Mode != MODE_PLACING && m_Mode != MODE_MOVING) return;
  SetScrollEnabled(true);
  SetZoomEnabled(true);
  m_Dragging = false;
  m_EditCost = 0;
  m_EditPopularity = 0;
  GetSimulator().Unlock();
  m_InventorySource = nullptr;
  if (m_Mode == MODE_MOVING) {
    if (CGpObject* object = m_EditObject) {
      object->SetFlip(object->GetSavedFlip());
      // The negated offset undoes the whole move: an object shifted by (3, -2) is moved by (-3,
      // 2). It was in the park before the edit, so it is put back and not deleted.
      MoveObject(object, -object->GetMoveOffsetX(), -object->GetMoveOffsetY());
      object->SetBeingPlaced(false);
      object->AcquireOccupation();
    }
    if (m_Hud) m_Hud->HidePlacementMenu();
    m_EditObject = nullptr;
    m_Mode = MODE_NORMAL;
    return;
  }
  if (CGpObject* object = m_EditObject) {
    // CheckAnimal may have assigned a pen during the placement; the link is undone while the
    // animal still exists.
    if (object->GetType() == CGpObject::GP_ANIMAL && CGpEnclosure::GetPenAnimals())
      CGpEnclosure::GetPenAnimals()->SetEnclosure(*object, nullptr);
    // Must come before the delete, since the drawables are looked up by their object and ground
    // tiles have to forget it.
    DeleteDrawables(*object);
    delete object;
  }
  m_EditObject = nullptr;
  m_ShopItem = nullptr;
  if (m_Hud) m_Hud->HidePlacementMenu();
  m_Mode = MODE_NORMAL;
  // Forgets the direction of the last run of decorations. EndEdit leaves both values alone so that
  // a run can go on.
  m_AutoPlaceLastTile = {};
  m_AutoPlaceStep = {};
}

void CZooMap::OnOpenShop() {
  // Comes first so that an unconfirmed object is deleted, or a moved one returned, before the
  // selection is dropped.
  CancelEdit();
  if (m_Hud) m_Hud->HideObjectMenu();
  DeselectObject();
}
