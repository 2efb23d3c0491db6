/*
 * Passes the shop's questions on to the map and its simulators, and starts placements only from
 * the map's normal mode. It holds a reference to the map, so the map must outlive it.
 */
#include "shop/zoo_shop_host.h"

#include "map/zoo_map.h"
#include "map/zoo_map_hooks.h"
#include "sim/simulator.h"

int32_t CZooShopHost::GetCash() const {
  return m_Map.GetSimulator().GetCash();
}

int32_t CZooShopHost::GetStrongCurrency() const {
  return m_Map.GetSimulator().GetStrongCurrency();
}

uint32_t CZooShopHost::GetQuestFlags() const {
  return m_Map.GetParkSimulator().GetQuestFlags();
}

int CZooShopHost::GetNbObjects(const CLogicRsc& logic) const {
  return m_Map.GetNbObjects(&logic);
}

bool CZooShopHost::ShopItemInput(CShopItemRsc& item, uint32_t method) {
  // A second tap while a placement runs starts no second one.
  if (m_Map.GetMode() != CZooMap::MODE_NORMAL) return false;
  m_Map.ShopItemInput(&item, method, nullptr);
  // The mode tells the outcome: true only if the call above left the map placing the item.
  return m_Map.GetMode() == CZooMap::MODE_PLACING;
}

bool CZooShopHost::InventoryItemInput(CShopItemRsc& item, CGpObject* stored) {
  if (m_Map.GetMode() != CZooMap::MODE_NORMAL) return false;
  m_Map.InventoryItemInput(&item, stored);
  return m_Map.GetMode() == CZooMap::MODE_PLACING;
}

void CZooShopHost::PlaySFX(const char* name) {
  // Without a HUD the sound is dropped.
  if (m_Hud) m_Hud->PlaySFX(name);
}
