#pragma once
// The item catalogue: for every buyable kind of object, whether the shop offers it now (its lock:
// popularity, a yearly date window, the tutorial, or an unlock handed out by quests, daily rewards
// and friends) and how many the player keeps in the inventory, with the stored objects themselves.
// It is saved with the own park as the chunk "catalog".
#include <cstdint>
#include <ctime>
#include <list>
#include <map>
#include <memory>

#include "map/zoo_map_hooks.h"
#include "shop/shop_item_rsc.h"
#include "sim/sim_hooks.h"

class CGpObject;
class CLogicRsc;
class ICatalogPark;

class CItemCatalog : public IZooCatalog, public IParkSaveSection, public ISimCatalog {
 public:
  static constexpr const char* kChunkName = "catalog";
  static constexpr uint32_t kVersion = 3;
  // Record flags.
  static constexpr uint32_t FLAG_AVAILABLE = 0x1;
  static constexpr uint32_t FLAG_COLLECTED = 0x2;
  // The quest flag of the tutorial: while set, free items wait for the tutorial to offer them.
  static constexpr uint32_t kTutorialFlag = 0x1;
  // More records or stored objects than this in a chunk are damage, not a park.
  static constexpr uint32_t kMaxRecords = 4096;
  static constexpr uint32_t kMaxStoredPerRecord = 4096;
  // The inventory count a record is held to (the save keeps it as u32, money math as s32).
  static constexpr uint32_t kMaxCount = 99999;

  struct SItemData {
    EItemType m_Type = ITEM_UNKNOWN;
    CLogicRsc* m_Logic = nullptr;  // not owned: the resource manager keeps it
    uint32_t m_Flags = 0;
    uint32_t m_Count = 0;
    std::list<std::unique_ptr<CGpObject>> m_Stored;  // oldest first

    SItemData();
    ~SItemData();
    bool IsAvailable() const { return (m_Flags & FLAG_AVAILABLE) != 0; }
    bool IsCollected() const { return (m_Flags & FLAG_COLLECTED) != 0; }
  };
  using Records = std::map<uint32_t, std::unique_ptr<SItemData>>;
  // The wall clock the date windows read (seconds since the epoch).
  using ClockFunc = int64_t (*)();

  CItemCatalog();
  ~CItemCatalog() override;
  CItemCatalog(const CItemCatalog&) = delete;
  CItemCatalog& operator=(const CItemCatalog&) = delete;

  // Not owned; null: popularity 0, no quest flags, no stored objects rebuilt from a save.
  void SetPark(ICatalogPark* park) { m_Park = park; }
  void SetClock(ClockFunc clock) { m_Clock = clock; }

  // The record of that logic's catalogue id, made on first use (its availability at once).
  SItemData* GetItemLock(CLogicRsc& logic);
  // Null for an unknown type prefix; else the record whose logic uid matches (any case), or the
  // record of the logic resource of that uid, or null.
  SItemData* GetItemLock(const char* uid);
  // The existing record or null; never makes one.
  SItemData* GetItemLock(uint32_t catalogId) const;

  // One more in the inventory (the object, if any, is the catalogue's from now on); null, and
  // nothing changed, for an unknown uid (the object is then still the caller's).
  SItemData* Store(const char* uid, CGpObject* object);
  bool StoreItem(const char* uid, CGpObject* object) override { return Store(uid, object) != nullptr; }
  // One out of the inventory, with its oldest stored object.
  void DumpItem(CLogicRsc& logic) override;
  void MarkCollected(CLogicRsc& logic) override;
  // The oldest object the record stores; null when it keeps only a count.
  static CGpObject* GetOldestStored(const SItemData& record);
  uint32_t GetInventorySize() const;
  // Records with a count above 0, in the order they entered the inventory.
  const std::list<SItemData*>& GetInventory() const { return m_Inventory; }
  const Records& GetRecords() const { return m_Records; }
  uint32_t GetDefaultFlags() const { return m_DefaultFlags; }

  // Availability of every record by its lock; the running simulator calls it every frame.
  void UpdateAvailability() override;
  bool IsItemLocked(const CLogicRsc& logic) const override;
  // The locked record of that type whose popularity threshold comes next above popularity
  // (0: the park's popularity now); null when none is left.
  SItemData* GetNextPopularityItem(EItemType type, int32_t popularity);
  // Records for every loaded resource of exactly that class.
  void ParseItemsRsc(const char* className);

  void NewGame() override;
  void Reset();
  void Serialize(Quorvane::CSave& save) override;
  // Nothing without the chunk; a damaged chunk keeps the whole records read before the damage.
  void Deserialize(Quorvane::CSave& save) override;

  // True when now falls inside the yearly window of the two local times: the start moved into
  // now's year and the stop by as many years.
  static bool IsInYearlyWindow(int64_t start, int64_t stop, int64_t now);

 private:
  void Evaluate(SItemData& record) const;
  void JoinInventory(SItemData& record);
  void LeaveInventory(SItemData& record);
  int32_t Popularity() const;
  uint32_t QuestFlags() const;

  Records m_Records;
  std::list<SItemData*> m_Inventory;
  uint32_t m_DefaultFlags = 0;
  ICatalogPark* m_Park = nullptr;
  ClockFunc m_Clock;
};
