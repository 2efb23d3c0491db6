// The record of a placed object in park saves and in the inventory. Records come from saves that
// may be damaged or from other players, so every count is capped and every coordinate checked.
#include <algorithm>
#include <string>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "base/save_record.h"
#include "map/iso_map.h"
#include "objects/gp_object.h"
#include "objects/map_object_rsc.h"
#include "resources/itx_resource.h"
#include "resources/rsc_manager.h"
#include "sim/legacy_keys.h"
#include "sim/logic_rsc.h"

const char* CGpObject::GetMapObjectClass(GpType type) {
  switch (type) {
    case GP_ENCLOSURE:
      return "CFence";
    case GP_ANIMAL:
      return "CAnimal";
    case GP_VISITOR:
      return "CVisitor";
    case GP_ROAD:
      return "CRoad";
    case GP_DECORATION:
      return "CDecoration";
    case GP_BUILDING:
      return "CBuilding";
    case GP_GUIDE:
    case GP_GUARDIAN:
    case GP_GARDENER:
      return "CEmployee";
    default:
      return nullptr;
  }
}

void CGpObject::LoadResources(const char* uid) {
  CLogicRsc* logic = nullptr;
  CMapObject* mapObject = nullptr;
  if (uid && *uid) {
    logic = dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(uid));
    if (const char* className = GetMapObjectClass(m_Type)) {
      const std::string folder = CRscManager::UID2CatalogPath(uid);
      mapObject = dynamic_cast<CMapObject*>(g_RscManager.GetRsc(folder.c_str(), "drawable", className));
    }
  }
  SetResources(logic, mapObject);
}

// The fields of the base record that are more than one stored value.
struct CGpObject::SRecordFields {
  using Parser = Quorvane::CChunkFastParser;
  using Read = Quorvane::EFieldRead;

  // The type block opens every record: without it there is no record here. The class already
  // knows its own type.
  static void WriteType(const CGpObject& object, Parser& parser) {
    uint8_t type[4];
    Quorvane::WriteU32LE(type, object.m_Type);
    parser.Object(type, sizeof type);
  }
  static Read ReadType(CGpObject&, Parser& parser, bool) {
    uint32_t length = 0;
    return parser.Object(&length) && length == 4 ? Read::Whole : Read::Missing;
  }
  // An object still being placed when the park was saved counts as paid in cash.
  static void WritePaid(const CGpObject& object, Parser& parser) { parser.U32(object.m_Acquisition); }
  static Read ReadPaid(CGpObject& object, Parser& parser, bool) {
    const uint32_t paid = parser.U32();
    object.m_Acquisition = paid == ACQUIRED_UNPAID ? ACQUIRED_CASH : paid;
    return Read::Whole;
  }
  static void WriteUid(const CGpObject& object, Parser& parser) {
    const char* name = object.GetLogicName();
    parser.String(name, static_cast<uint32_t>(std::char_traits<char>::length(name) + 1));
  }
  static Read ReadUid(CGpObject& object, Parser& parser, bool) {
    const std::string name = parser.String();
    object.LoadResources(name.c_str());
    return Read::Whole;
  }
  static void WriteTiles(const CGpObject& object, Parser& parser) {
    parser.U32(static_cast<uint32_t>(object.m_Tiles.size()));
    for (const CGridElement* tile : object.m_Tiles) {
      parser.U32(tile->m_X);
      parser.U32(tile->m_Y);
    }
  }
  static Read ReadTiles(CGpObject& object, Parser& parser, bool skipTiles) {
    return object.ReadTiles(parser, skipTiles) ? Read::Whole : Read::Damaged;
  }
  // The first two formats keyed the logic resource by a hash of its old uid. A key that is not
  // known leaves the object without resources, and the park's loader drops it.
  static void WriteLegacyKey(const CGpObject& object, Parser& parser) {
    parser.U32(LegacyKeyOfUid(object.GetLogicName()));
  }
  static Read ReadLegacyKey(CGpObject& object, Parser& parser, bool) {
    const uint32_t key = parser.U32();
    object.LoadResources(key ? LegacyKeyToUid(key) : nullptr);
    return Read::Whole;
  }
  // Those formats always placed the stored tiles.
  static Read ReadLegacyTiles(CGpObject& object, Parser& parser, bool) {
    return object.ReadTiles(parser, false) ? Read::Whole : Read::Damaged;
  }

  // The rows that every version of the record opens with, then the version's own.
  static std::vector<Quorvane::TFastRecord<CGpObject, bool>::CField> Rows(
      std::initializer_list<Quorvane::TFastRecord<CGpObject, bool>::CField> tail);
};

using Record = Quorvane::TFastRecord<CGpObject, bool>;

std::vector<Record::CField> CGpObject::SRecordFields::Rows(std::initializer_list<Record::CField> tail) {
  std::vector<Record::CField> rows = {
      {"type", Record::SCustom{&WriteType, &ReadType}},
      {"id", &CGpObject::m_InstanceId},
      {"loan", &CGpObject::m_LoanState},
      {"loanstart", &CGpObject::m_LoanStart},
      {"paid", Record::SCustom{&WritePaid, &ReadPaid}},
  };
  rows.insert(rows.end(), tail);
  return rows;
}

const Quorvane::TFastRecord<CGpObject, bool>& CGpObject::BaseRecord() {
  using Fields = SRecordFields;
  static const Record record(Fields::Rows({
      {"uid", Record::SCustom{&Fields::WriteUid, &Fields::ReadUid}},
      {"tiles", Record::SCustom{&Fields::WriteTiles, &Fields::ReadTiles}},
      {"flip", &CGpObject::m_Flipped},
  }));
  return record;
}

const Quorvane::TFastRecord<CGpObject, bool>& CGpObject::LegacyRecord(uint32_t version) {
  using Fields = SRecordFields;
  static const Record first(Fields::Rows({
      {"key", Record::SCustom{&Fields::WriteLegacyKey, &Fields::ReadLegacyKey}},
      {"tiles", Record::SCustom{&Fields::WriteTiles, &Fields::ReadLegacyTiles}},
  }));
  static const Record second(Fields::Rows({
      {"key", Record::SCustom{&Fields::WriteLegacyKey, &Fields::ReadLegacyKey}},
      {"tiles", Record::SCustom{&Fields::WriteTiles, &Fields::ReadLegacyTiles}},
      {"flip", &CGpObject::m_Flipped},
  }));
  return version == 1 ? first : second;
}

bool CGpObject::Deserialize_V1(CGpObject& object, Quorvane::CChunkFastParser& parser, bool skipTiles) {
  // The first format had no flip: its objects stand as drawn.
  object.m_Flipped = false;
  return LegacyRecord(1).Read(object, parser, skipTiles);
}

bool CGpObject::Deserialize_V2(CGpObject& object, Quorvane::CChunkFastParser& parser, bool skipTiles) {
  return LegacyRecord(2).Read(object, parser, skipTiles);
}

void CGpObject::Serialize(Quorvane::CChunkFastParser& parser) const {
  BaseRecord().Write(*this, parser);
}

bool CGpObject::Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  if (s_DeserializeFunc) return s_DeserializeFunc(*this, parser, skipTiles);
  return ReadBaseRecord(parser, skipTiles);
}

bool CGpObject::ReadBaseRecord(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  return BaseRecord().Read(*this, parser, skipTiles);
}

bool CGpObject::ReadTiles(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  const uint32_t count = parser.U32();
  CGrid* grid = m_Map ? &m_Map->GetGrid() : nullptr;
  const uint32_t gridTiles = grid ? uint32_t{grid->GetWidth()} * grid->GetHeight() : 0;
  const uint32_t limit = skipTiles ? kMaxRecordTiles : gridTiles;
  const uint32_t kept = std::min(count, limit);
  for (uint32_t i = 0; i < kept; ++i) {
    const uint32_t x = parser.U32(), y = parser.U32();
    if (skipTiles || !grid || x > CGrid::kMaxSide || y > CGrid::kMaxSide) continue;
    AddGridElement(grid->GetElementAt(static_cast<int>(x), static_cast<int>(y)));
  }
  return count <= limit;
}
