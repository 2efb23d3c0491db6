#pragma once
// The own park as the item catalogue sees it: the popularity and quest flags of its simulator, the
// objects the inventory rebuilds made for its map, and its simulator's day.
#include "shop/item_catalog_hooks.h"

class CZooMap;

class CZooCatalogPark : public ICatalogPark {
 public:
  explicit CZooCatalogPark(CZooMap& map) : m_Map(map) {}

  int32_t GetPopularity() const override;
  uint32_t GetQuestFlags() const override;
  CGpObject* CreateStoredObject(uint32_t gpType) override;
  float GetCurrentDate() const override;

 private:
  CZooMap& m_Map;
};
