#pragma once
// The shop's parts of the game, made once by the game scene: the item catalogue of the own park
// (its locks, inventory and save chunk, wired into the park map and its simulator), the park as the
// catalogue and the pages see it, and the shop and inventory pages the HUD shows.
#include <memory>

#include "shop/item_catalog.h"
#include "shop/item_tile_look.h"
#include "shop/quest_catalog.h"
#include "shop/zoo_catalog_park.h"
#include "shop/zoo_shop_host.h"

class CUIInventory;
class CUIShop;
class CZooMap;
class IShopAdvisor;

class CShopParts {
 public:
  // Hands the catalogue to the map and to its simulator; call after the map has its player.
  explicit CShopParts(CZooMap& map);
  // Takes the catalogue back from the map and the simulator first.
  ~CShopParts();
  CShopParts(const CShopParts&) = delete;
  CShopParts& operator=(const CShopParts&) = delete;

  // The pages, once the data set is loaded and the fonts are known; a second call does nothing.
  void BuildPages(const SShopLook& look, IShopAdvisor* advisor = nullptr);

  CItemCatalog& GetCatalog() { return m_Catalog; }
  // For the quests' hooks (SQuestHooks::m_Catalog): their rewards unlock and store items.
  CQuestCatalog& GetQuestCatalog() { return m_QuestCatalog; }
  CZooShopHost& GetHost() { return m_Host; }
  // Null before BuildPages.
  CUIShop* GetShopPage() const { return m_ShopPage; }
  CUIInventory* GetInventoryPage() const { return m_InventoryPage; }

 private:
  CZooMap& m_Map;
  CZooCatalogPark m_Park;
  CZooShopHost m_Host;
  CItemCatalog m_Catalog;
  CQuestCatalog m_QuestCatalog{m_Catalog};
  CUIShop* m_ShopPage = nullptr;  // one reference each
  CUIInventory* m_InventoryPage = nullptr;
};
