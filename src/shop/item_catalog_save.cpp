// The catalogue in the save: the chunk "catalog" of records and the objects the inventory keeps.
// The chunk comes from the player's own save, older formats and restored cloud saves, so every
// count is checked against what the chunk still holds: the whole records read before a damage are
// kept, and the damage is logged once.
#include <algorithm>
#include <cstring>

#include "base/chunk_fast_parser.h"
#include "base/save.h"
#include "objects/gp_object.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "resources/rsc_manager.h"
#include "shop/item_catalog.h"
#include "shop/item_catalog_hooks.h"
#include "sim/legacy_keys.h"
#include "sim/logic_rsc.h"
#include "sim/sim_config_rsc.h"

namespace {

template <class... Args>
void Log(const char* format, Args... args) {
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log(format, args...);
}

// The smallest record: an empty uid and four counters.
constexpr uint32_t kMinRecordBytes = 4 + 4 * 4;

bool IsInventoryType(uint32_t gpType) {
  switch (gpType) {
    case CGpObject::GP_ENCLOSURE:
    case CGpObject::GP_ANIMAL:
    case CGpObject::GP_DECORATION:
    case CGpObject::GP_BUILDING:
    case CGpObject::GP_GUIDE:
    case CGpObject::GP_GUARDIAN:
    case CGpObject::GP_GARDENER:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CItemCatalog::Serialize(Quorvane::CSave& save) {
  Quorvane::CChunkFastParser parser(kChunkName);
  parser.U32(kVersion);
  parser.U32(m_DefaultFlags);
  parser.U32(uint32_t(m_Records.size()));
  for (const auto& [key, record] : m_Records) {
    const char* uid = record->m_Logic ? record->m_Logic->GetUID() : "";
    parser.String(uid, uint32_t(std::strlen(uid) + 1));
    parser.U32(uint32_t(record->m_Type));
    parser.U32(record->m_Flags);
    parser.U32(record->m_Count);
    parser.U32(uint32_t(record->m_Stored.size()));
    for (const std::unique_ptr<CGpObject>& object : record->m_Stored) {
      parser.U32(object->GetType());
      object->Serialize(parser);
    }
  }
  save.AddChunk(parser.GetChunk(), true);
}

void CItemCatalog::Deserialize(Quorvane::CSave& save) {
  const Quorvane::SSaveChunk* chunk = save.FindChunk(kChunkName);
  if (!chunk) return;
  Reset();
  Quorvane::CChunkFastParser parser(chunk);
  const uint32_t version = parser.U32();
  if (version == 0) return;
  if (version > kVersion) {
    Log("catalog: version %u is newer than this game reads (%u); the inventory starts empty", version,
        kVersion);
    return;
  }
  m_DefaultFlags = parser.U32();
  uint32_t records = parser.U32();
  if (records > kMaxRecords || uint64_t(records) * kMinRecordBytes > parser.Remaining()) {
    Log("catalog: %u records do not fit the chunk; reading what it holds", records);
    records = std::min(kMaxRecords, parser.Remaining() / kMinRecordBytes);
  }
  const float today = m_Park ? m_Park->GetCurrentDate() : 0.f;
  bool damaged = false;
  for (uint32_t i = 0; i < records && !damaged && !parser.WasCut(); ++i) {
    const char* uid = nullptr;
    if (version < 3) {
      const uint32_t key = parser.U32();
      uint32_t skipped = 0;
      if (!parser.Object(&skipped) && parser.WasCut()) break;
      uid = LegacyKeyToUid(key);
    } else {
      uid = parser.String();
    }
    auto* logic = uid && *uid ? dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(uid)) : nullptr;
    auto record = std::make_unique<SItemData>();
    const uint32_t storedType = parser.U32();
    record->m_Type = logic ? GetItemTypeFromUID(logic->GetUID()) : EItemType(storedType);
    record->m_Logic = logic;
    record->m_Flags = parser.U32();
    record->m_Count = parser.U32();
    uint32_t objects = parser.U32();
    if (parser.WasCut()) break;
    if (record->m_Count > kMaxCount) {
      Log("catalog: %s keeps %u in the inventory; held to %u", uid ? uid : "?", record->m_Count, kMaxCount);
      record->m_Count = kMaxCount;
    }
    if (objects > kMaxStoredPerRecord) {
      Log("catalog: %s stores %u objects; the chunk is damaged from here", uid ? uid : "?", objects);
      objects = 0;
      damaged = true;
    }
    for (uint32_t o = 0; o < objects && parser.Remaining() >= 4; ++o) {
      const uint32_t gpType = parser.U32();
      // An animal's list holds animals only, and an unknown type has no length to skip.
      if ((record->m_Type == ITEM_ANIMAL && gpType != CGpObject::GP_ANIMAL) || !IsInventoryType(gpType)) {
        Log("catalog: %s stores an object of type %u; the rest of the chunk is skipped", uid ? uid : "?",
            gpType);
        damaged = true;
        break;
      }
      std::unique_ptr<CGpObject> object(m_Park ? m_Park->CreateStoredObject(gpType) : nullptr);
      if (!object) {
        damaged = true;
        break;
      }
      if (!object->Deserialize(parser, true) || parser.WasCut()) {
        Log("catalog: a stored object of %s is damaged; the rest of the chunk is skipped", uid ? uid : "?");
        damaged = true;
        break;
      }
      object->ReleaseOccupation();
      object->Unplace();
      if (object->IsBorrowDone(today, CSimConfigRsc::m_LoanLength)) {
        // The friend's animal went home while it waited in the inventory.
        if (record->m_Count > 0) --record->m_Count;
        continue;
      }
      record->m_Stored.push_back(std::move(object));
    }
    // Every stored object is one of the count.
    record->m_Count = std::max<uint32_t>(record->m_Count, uint32_t(record->m_Stored.size()));
    if (!logic || m_Records.count(logic->GetFolderKey())) continue;
    SItemData& kept = *record;
    m_Records[logic->GetFolderKey()] = std::move(record);
    if (kept.m_Count > 0) m_Inventory.push_back(&kept);
  }
}
