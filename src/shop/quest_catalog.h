#pragma once
// The item catalogue as the quests see it: a quest's reward unlocks an item or puts one in the
// inventory, and the animal hints ask which animal popularity unlocks next.
#include "quests/quest_hooks.h"

class CItemCatalog;

class CQuestCatalog : public IQuestCatalog {
 public:
  explicit CQuestCatalog(CItemCatalog& catalog) : m_Catalog(catalog) {}

  bool ItemExists(const char* uid) const override;
  bool IsItemLocked(const char* uid) const override;
  // Stays available: only popularity, dates and the tutorial are evaluated again.
  void MakeAvailable(const char* uid) override;
  bool StoreItem(const char* uid) override;
  bool IsInventoryEmpty() const override;
  const char* GetNextPopularityAnimal(int32_t popularity, int32_t& threshold) const override;

 private:
  CItemCatalog& m_Catalog;
};
