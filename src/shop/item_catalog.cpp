/*
 * Keeps one record per logic resource, keyed by folder key and made on first lookup, and works out
 * from its lock, the park and the clock whether the item is available. Records own their stored
 * objects, while the inventory list only points into the records, so a record joins the list when
 * something is stored and leaves when its count returns to 0. UpdateAvailability repeats the
 * evaluation each record gets when a lookup makes it.
 */
#include "shop/item_catalog.h"

#include <strings.h>

#include <algorithm>

#include "objects/gp_object.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "resources/rsc_manager.h"
#include "shop/item_catalog_hooks.h"
#include "sim/logic_rsc.h"

namespace {

int64_t WallClock() {
  return platform::P().clock ? platform::P().clock->WallSeconds() : int64_t(std::time(nullptr));
}

bool LocalDate(int64_t time, std::tm& out) {
  const std::time_t t = std::time_t(time);
  return localtime_r(&t, &out) != nullptr;
}

}  // namespace

CItemCatalog::SItemData::SItemData() = default;
CItemCatalog::SItemData::~SItemData() = default;

CItemCatalog::CItemCatalog() : m_Clock(&WallClock) {}

CItemCatalog::~CItemCatalog() {
  Reset();
}

int32_t CItemCatalog::Popularity() const {
  return m_Park ? m_Park->GetPopularity() : 0;
}

uint32_t CItemCatalog::QuestFlags() const {
  return m_Park ? m_Park->GetQuestFlags() : 0;
}

// Shifts both dates by the years between start and now, then compares in seconds, both ends
// included. A window of 10 to 28 December 2012 checked in 2015 gives years = 3 and becomes 10 to
// 28 December 2015.
bool CItemCatalog::IsInYearlyWindow(int64_t start, int64_t stop, int64_t now) {
  std::tm startDate{}, stopDate{}, nowDate{};
  if (!LocalDate(start, startDate) || !LocalDate(stop, stopDate) || !LocalDate(now, nowDate)) return false;
  const int years = nowDate.tm_year - startDate.tm_year;
  startDate.tm_year += years;
  stopDate.tm_year += years;
  // -1 makes mktime work out daylight saving for the moved dates; a flag carried over from the old
  // year could shift a bound by an hour.
  startDate.tm_isdst = stopDate.tm_isdst = -1;
  const int64_t from = int64_t(std::mktime(&startDate)), to = int64_t(std::mktime(&stopDate));
  return from <= now && now <= to;
}

void CItemCatalog::Evaluate(SItemData& record) const {
  if (!record.m_Logic) return;
  const bool tutorial = (QuestFlags() & kTutorialFlag) != 0;
  // Touches only the availability bit, so a collected mark survives every evaluation.
  auto set = [&record](bool available) {
    record.m_Flags = available ? record.m_Flags | FLAG_AVAILABLE : record.m_Flags & ~FLAG_AVAILABLE;
  };
  switch (record.m_Logic->GetLockType()) {
    case LOCK_NONE:
      set(!tutorial);
      break;
    case LOCK_POPULARITY:
      // Once reached, a threshold stays reached even if the popularity falls again.
      if (int64_t(Popularity()) >= record.m_Logic->GetLockStart()) set(true);
      break;
    case LOCK_DATE:
      set(!tutorial &&
          IsInYearlyWindow(record.m_Logic->GetLockStart(), record.m_Logic->GetLockStop(), m_Clock()));
      break;
    default:
      // Quests, daily rewards and friends unlock these themselves.
      break;
  }
}

CItemCatalog::SItemData* CItemCatalog::GetItemLock(CLogicRsc& logic) {
  // operator[] leaves an empty slot for a new key, filled just below. The record sits on the heap,
  // so pointers to it hold until Reset, whatever else is added.
  std::unique_ptr<SItemData>& slot = m_Records[logic.GetFolderKey()];
  if (!slot) {
    slot = std::make_unique<SItemData>();
    slot->m_Type = GetItemTypeFromUID(logic.GetUID());
    slot->m_Logic = &logic;
    // Goes in before Evaluate, which leaves the flags alone for locks it does not handle.
    slot->m_Flags = m_DefaultFlags;
    Evaluate(*slot);
  }
  return slot.get();
}

CItemCatalog::SItemData* CItemCatalog::GetItemLock(const char* uid) {
  // Also turns away a null uid, which strcasecmp below must not get.
  if (GetItemTypeFromUID(uid) == ITEM_UNKNOWN) return nullptr;
  for (auto& [key, record] : m_Records)
    if (record->m_Logic && strcasecmp(record->m_Logic->GetUID(), uid) == 0) return record.get();
  auto* logic = dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(uid));
  return logic ? GetItemLock(*logic) : nullptr;
}

CItemCatalog::SItemData* CItemCatalog::GetItemLock(uint32_t catalogId) const {
  auto found = m_Records.find(catalogId);
  return found == m_Records.end() ? nullptr : found->second.get();
}

void CItemCatalog::JoinInventory(SItemData& record) {
  if (std::find(m_Inventory.begin(), m_Inventory.end(), &record) == m_Inventory.end())
    m_Inventory.push_back(&record);
}

void CItemCatalog::LeaveInventory(SItemData& record) {
  m_Inventory.remove(&record);
}

CItemCatalog::SItemData* CItemCatalog::Store(const char* uid, CGpObject* object) {
  SItemData* record = GetItemLock(uid);
  if (!record) return nullptr;
  if (record->m_Count < kMaxCount) ++record->m_Count;
  if (object) {
    // The park it came from may be unloaded (a race, the main menu) while the inventory is saved.
    object->Unplace();
    record->m_Stored.emplace_back(object);
  }
  JoinInventory(*record);
  return record;
}

void CItemCatalog::DumpItem(CLogicRsc& logic) {
  SItemData* record = GetItemLock(logic.GetFolderKey());
  if (!record || record->m_Count == 0) return;
  --record->m_Count;
  // Destroys the object, so a pointer to it from GetOldestStored is dead afterwards. With a count
  // of 3 and one stored object, the first call drops that object and the next two only lower the
  // count.
  if (!record->m_Stored.empty()) record->m_Stored.pop_front();
  if (record->m_Count == 0) LeaveInventory(*record);
}

void CItemCatalog::MarkCollected(CLogicRsc& logic) {
  GetItemLock(logic)->m_Flags |= FLAG_COLLECTED;
}

CGpObject* CItemCatalog::GetOldestStored(const SItemData& record) {
  return record.m_Stored.empty() ? nullptr : record.m_Stored.front().get();
}

uint32_t CItemCatalog::GetInventorySize() const {
  uint64_t sum = 0;
  for (const SItemData* record : m_Inventory) sum += record->m_Count;
  return uint32_t(std::min<uint64_t>(sum, UINT32_MAX));
}

void CItemCatalog::UpdateAvailability() {
  for (auto& [key, record] : m_Records) Evaluate(*record);
}

bool CItemCatalog::IsItemLocked(const CLogicRsc& logic) const {
  const SItemData* record = GetItemLock(logic.GetFolderKey());
  return !record || !record->IsAvailable();
}

CItemCatalog::SItemData* CItemCatalog::GetNextPopularityItem(EItemType type, int32_t popularity) {
  // Thresholds must lie strictly above this. With locked thresholds 50, 120 and 200, popularity
  // 120 yields the 200 record.
  const int64_t above = popularity == 0 ? std::max<int32_t>(Popularity(), 0) : popularity;
  SItemData* next = nullptr;
  for (auto& [key, record] : m_Records) {
    const CLogicRsc* logic = record->m_Logic;
    if (record->m_Type != type || record->IsAvailable() || !logic ||
        logic->GetLockType() != LOCK_POPULARITY || logic->GetLockStart() <= above)
      continue;
    if (!next || logic->GetLockStart() < next->m_Logic->GetLockStart()) next = record.get();
  }
  return next;
}

void CItemCatalog::ParseItemsRsc(const char* className) {
  for (Quorvane::CITXResource* resource : g_RscManager.GetRscFromClass(nullptr, className, true))
    if (auto* logic = dynamic_cast<CLogicRsc*>(resource)) GetItemLock(*logic);
}

void CItemCatalog::NewGame() {
  Reset();
  m_DefaultFlags = 0;
  // ParseItemsRsc finds this record already made and does not evaluate it again, so the flag
  // survives the parsing; a later UpdateAvailability applies the lock as usual.
  if (SItemData* plain = GetItemLock("pens_plain")) plain->m_Flags |= FLAG_AVAILABLE;
  ParseItemsRsc("CLogicRsc");
  ParseItemsRsc("CAnimalLogicRsc");
}

void CItemCatalog::Reset() {
  // The list goes first because it points into the records; clearing those also destroys their
  // stored objects.
  m_Inventory.clear();
  m_Records.clear();
}
