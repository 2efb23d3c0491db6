#pragma once
// The item catalogue as the quests see it: the locks their rewards open, the items they store in
// the inventory, and the animals the park's popularity brings next.
#include "quests/quest_hooks.h"

class CItemCatalog;

class CQuestCatalog : public IQuestCatalog {
 public:
  explicit CQuestCatalog(CItemCatalog& catalog) : m_Catalog(catalog) {}

  bool ItemExists(const char* uid) const override;
  bool IsItemLocked(const char* uid) const override;
  void MakeAvailable(const char* uid) override;
  bool StoreItem(const char* uid) override;
  bool IsInventoryEmpty() const override;
  const char* GetNextPopularityAnimal(int32_t popularity, int32_t& threshold) const override;

 private:
  CItemCatalog& m_Catalog;
};
