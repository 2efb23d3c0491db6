/*
 * Creates the catalogue and connects it to the map and its simulator, then builds the two pages on
 * request. The destructor undoes this in a fixed order.
 */
#include "shop/shop_parts.h"

#include "map/zoo_map.h"
#include "shop/ui_inventory.h"
#include "shop/ui_shop.h"
#include "sim/simulator.h"

namespace {

void SetSimCatalog(CZooMap& map, ISimCatalog* catalog) {
  // Works on a copy of the current hooks, so the simulator's other hooks survive the change.
  SSimHooks hooks = map.GetParkSimulator().GetHooks();
  hooks.m_Catalog = catalog;
  map.GetParkSimulator().SetHooks(hooks);
}

}  // namespace

CShopParts::CShopParts(CZooMap& map) : m_Map(map), m_Park(map), m_Host(map) {
  m_Catalog.SetPark(&m_Park);
  m_Map.SetCatalog(&m_Catalog);
  m_Map.SetCatalogSave(&m_Catalog);
  SetSimCatalog(m_Map, &m_Catalog);
}

CShopParts::~CShopParts() {
  // The pages go first because they were given pointers to the host and catalogue members.
  if (m_ShopPage) m_ShopPage->Release();
  if (m_InventoryPage) m_InventoryPage->Release();
  m_Map.SetCatalog(nullptr);
  m_Map.SetCatalogSave(nullptr);
  SetSimCatalog(m_Map, nullptr);
  m_Catalog.Reset();
}

void CShopParts::BuildPages(const SShopLook& look, IShopAdvisor* advisor) {
  if (m_ShopPage) return;
  m_ShopPage = new CUIShop(&m_Host, &m_Catalog, look, advisor);
  m_InventoryPage = new CUIInventory(&m_Host, &m_Catalog, look);
}
