// Whether the object being placed or moved may stand where it is (its valid flag).
#include "map/zoo_map.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_pen_animals.h"
#include "objects/gp_road.h"
#include "sim/logic_rsc.h"

// Sends the edit object to the check for its type. Objects of other types are not judged here and
// keep the valid flag they had.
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

bool CZooMap::CanPayCash(int64_t amount) const {
  return int64_t(const_cast<CZooMap*>(this)->GetSimulator().GetCash()) >= amount;
}

EPlaceRefusal CZooMap::OwnTilesRefusal(const CGpObject& object) const {
  // Without tiles the loop below would find nothing to refuse, so such an object is turned down
  // first.
  if (object.GetTiles().empty()) return EPlaceRefusal::OFF_MAP;
  for (const CGridElement* tile : object.GetTiles())
    if (const EPlaceRefusal why = TileRefusal(tile); why != EPlaceRefusal::NONE) return why;
  return EPlaceRefusal::NONE;
}

bool CZooMap::CoversSpawnTile(const CGpObject& object) {
  const CGridElement* spawn = GetSpawnTile(false);
  return spawn && object.Collide(spawn, false);
}

void CZooMap::SetCheck(CGpObject& object, SPlaceCheck check) {
  object.SetValid(check.IsDone());
  // While something is being edited, a check of another object changes only that object's flag and
  // leaves the stored answer alone.
  if (&object == m_EditObject || !m_EditObject) m_EditCheck = check;
}

void CZooMap::CheckBuilding(CGpObject& building) {
  // The first reason found is kept, in the order tiles, entrance, cash. Cash is tested for every
  // input method except the inventory, and cash equal to the cost is enough.
  EPlaceRefusal why = OwnTilesRefusal(building);
  if (why == EPlaceRefusal::NONE && CoversSpawnTile(building)) why = EPlaceRefusal::ON_ENTRANCE;
  if (why == EPlaceRefusal::NONE && m_InputMethod != INPUT_INVENTORY && !CanPayCash(m_EditCost))
    why = EPlaceRefusal::NO_CASH;
  SetCheck(building, SPlaceCheck::Refused(why));
}

void CZooMap::CheckDecoration(CGpObject& decoration) {
  EPlaceRefusal why = OwnTilesRefusal(decoration);
  // Each currency is tested only under its own input method, so a decoration from the inventory
  // needs neither. The strong price is read from the object's logic resource, and without one the
  // purchase is refused.
  if (why == EPlaceRefusal::NONE && m_InputMethod == INPUT_CASH && !CanPayCash(m_EditCost))
    why = EPlaceRefusal::NO_CASH;
  if (why == EPlaceRefusal::NONE && m_InputMethod == INPUT_STRONG &&
      !(decoration.GetLogic() &&
        int64_t(GetSimulator().GetStrongCurrency()) >= int64_t(decoration.GetLogic()->GetPriceStrong())))
    why = EPlaceRefusal::NO_STRONG;
  SetCheck(decoration, SPlaceCheck::Refused(why));
}

void CZooMap::CheckAnimal(CGpObject& animal) {
  const CGridElement* tile = m_Characters ? m_Characters->GetCurrentPlace(animal) : nullptr;
  CGpEnclosure* enclosure =
      tile && m_Grid.Contains(tile) && tile->m_Type == CGrid::TILE_ENCLOSURE ? GetEnclosureAt(tile) : nullptr;
  SetCheck(animal, enclosure ? SPlaceCheck::Done() : SPlaceCheck::Refused(EPlaceRefusal::OUTSIDE_PEN));
  // The check also assigns the pen: a valid animal is put in the one it stands in, while outside a
  // pen the earlier assignment is left as it was.
  if (enclosure && CGpEnclosure::GetPenAnimals())
    CGpEnclosure::GetPenAnimals()->SetEnclosure(animal, enclosure);
}
