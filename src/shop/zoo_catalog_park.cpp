/*
 * Answers the catalogue's questions by passing them on to the map and its park simulator, keeping
 * no state but a reference to the map, which must outlive it.
 */
#include "shop/zoo_catalog_park.h"

#include "map/zoo_map.h"
#include "objects/gp_object.h"
#include "objects/park_characters.h"
#include "sim/simulator.h"

int32_t CZooCatalogPark::GetPopularity() const {
  return m_Map.GetParkSimulator().GetPopularity();
}

uint32_t CZooCatalogPark::GetQuestFlags() const {
  return m_Map.GetParkSimulator().GetQuestFlags();
}

CGpObject* CZooCatalogPark::CreateStoredObject(uint32_t gpType) {
  // Animals are made by the map's character collection, other types by the map itself.
  if (gpType == CGpObject::GP_ANIMAL) return m_Map.GetCharacters().CreateAnimal(&m_Map);
  return m_Map.CreateStoredObject(gpType);
}

float CZooCatalogPark::GetCurrentDate() const {
  return m_Map.GetParkSimulator().GetCurrentDate();
}
