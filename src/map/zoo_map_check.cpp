// Whether the object being placed or moved may stand where it is (its valid flag).
#include "map/zoo_map.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_pen_animals.h"
#include "objects/gp_road.h"
#include "sim/logic_rsc.h"

// Refreshes the valid flag that EndEdit and EndMove test before confirming. Types without a case
// keep the flag they have, which is why EndEdit does not ask for it when the item is an employee.
void CZooMap::CheckEditObject() {
  if (!m_EditObject) return;
  switch (m_EditObject->GetType()) {
    case CGpObject::GP_BUILDING:
      CheckBuilding(*m_EditObject);
      break;
    case CGpObject::GP_DECORATION:
      CheckDecoration(*m_EditObject);
      break;
    case CGpObject::GP_ANIMAL:
      CheckAnimal(*m_EditObject);
      break;
    case CGpObject::GP_ENCLOSURE:
      ValidateEnclosure(*static_cast<CGpEnclosure*>(m_EditObject));
      break;
    case CGpObject::GP_ROAD:
      ValidateRoad(*static_cast<CGpRoad*>(m_EditObject));
      break;
    default:
      break;
  }
}

// The cast is needed because GetSimulator is not const. Cash equal to the amount is enough.
bool CZooMap::CanPayCash(int64_t amount) const {
  return int64_t(const_cast<CZooMap*>(this)->GetSimulator().GetCash()) >= amount;
}

bool CZooMap::OwnTilesFree(const CGpObject& object) const {
  // Without this test an object with no tiles would pass the loop below and count as fitting.
  if (object.GetTiles().empty()) return false;
  for (const CGridElement* tile : object.GetTiles())
    if (tile->m_Type != CGrid::TILE_FREE || !tile->m_Unlocked) return false;
  return true;
}

bool CZooMap::CoversSpawnTile(const CGpObject& object) {
  // Passing false asks for the tile even when no road lies on it, so a building cannot block the
  // entrance before the road is built.
  const CGridElement* spawn = GetSpawnTile(false);
  return spawn && object.Collide(spawn, false);
}

void CZooMap::CheckBuilding(CGpObject& building) {
  building.SetValid(OwnTilesFree(building) && !CoversSpawnTile(building) &&
                    (m_InputMethod == INPUT_INVENTORY || CanPayCash(m_EditCost)));
}

void CZooMap::CheckDecoration(CGpObject& decoration) {
  // Stays true for an inventory item, which costs nothing to place.
  bool affordable = true;
  if (m_InputMethod == INPUT_CASH)
    affordable = CanPayCash(m_EditCost);
  else if (m_InputMethod == INPUT_STRONG)
    affordable = decoration.GetLogic() && int64_t(GetSimulator().GetStrongCurrency()) >=
                                              int64_t(decoration.GetLogic()->GetPriceStrong());
  decoration.SetValid(OwnTilesFree(decoration) && affordable);
}

void CZooMap::CheckAnimal(CGpObject& animal) {
  const CGridElement* tile = m_Characters ? m_Characters->GetCurrentPlace(animal) : nullptr;
  CGpEnclosure* enclosure =
      tile && m_Grid.Contains(tile) && tile->m_Type == CGrid::TILE_ENCLOSURE ? GetEnclosureAt(tile) : nullptr;
  animal.SetValid(enclosure != nullptr);
  // The check also assigns the pen under the animal. Off a pen the last assignment stays and only
  // the flag turns false; CancelEdit clears the link.
  if (enclosure && CGpEnclosure::GetPenAnimals())
    CGpEnclosure::GetPenAnimals()->SetEnclosure(animal, enclosure);
}
