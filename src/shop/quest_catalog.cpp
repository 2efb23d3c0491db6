/*
 * Answers the quests' questions by looking the uid up in the item catalogue on each call, keeping
 * no state of its own. A null uid is handled before the catalogue is asked.
 */
#include "shop/quest_catalog.h"

#include "shop/item_catalog.h"
#include "sim/logic_rsc.h"

bool CQuestCatalog::ItemExists(const char* uid) const {
  return uid && m_Catalog.GetItemLock(uid) != nullptr;
}

bool CQuestCatalog::IsItemLocked(const char* uid) const {
  const CItemCatalog::SItemData* record = uid ? m_Catalog.GetItemLock(uid) : nullptr;
  // An item without a record counts as locked, so ask ItemExists to tell the two apart.
  return !record || !record->IsAvailable();
}

void CQuestCatalog::MakeAvailable(const char* uid) {
  if (CItemCatalog::SItemData* record = uid ? m_Catalog.GetItemLock(uid) : nullptr)
    record->m_Flags |= CItemCatalog::FLAG_AVAILABLE;
}

bool CQuestCatalog::StoreItem(const char* uid) {
  return uid && m_Catalog.Store(uid, nullptr) != nullptr;
}

bool CQuestCatalog::IsInventoryEmpty() const {
  return m_Catalog.GetInventorySize() == 0;
}

const char* CQuestCatalog::GetNextPopularityAnimal(int32_t popularity, int32_t& threshold) const {
  const CItemCatalog::SItemData* next = m_Catalog.GetNextPopularityItem(ITEM_ANIMAL, popularity);
  // On null the threshold is left untouched, so callers must test the result before reading it.
  if (!next || !next->m_Logic) return nullptr;
  threshold = int32_t(next->m_Logic->GetLockStart());
  return next->m_Logic->GetUID();
}
