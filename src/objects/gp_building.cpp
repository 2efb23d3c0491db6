/*
 * Marks tiles added to a building as TILE_BUILDING and values it at 80% of its price.
 */
#include "objects/gp_building.h"

#include "map/grid.h"
#include "map/iso_map.h"

CGpBuilding::CGpBuilding(CIsoMap* map) : CGpObject(map) {
  m_Type = GP_BUILDING;
}

bool CGpBuilding::AddGridElement(const CGridElement* tile) {
  const bool present = CGpObject::AddGridElement(tile);
  if (CGridElement* writable = GridTile(tile)) m_Map->GetGrid().SetType(*writable, CGrid::TILE_BUILDING);
  return present;
}

void CGpBuilding::AcquireOccupation() {
  SetTileTypes(CGrid::TILE_BUILDING);
}

int CGpBuilding::GetArgus() const {
  // The cast drops the fraction: a price of 99 gives 79.
  return static_cast<int>(GetPrice() * 0.8);
}
