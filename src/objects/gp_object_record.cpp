// The record of a placed object in park saves and in the inventory. Records come from saves that
// may be damaged or from other players, so every count is capped and every coordinate checked.
#include <algorithm>
#include <string>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "map/iso_map.h"
#include "objects/gp_object.h"
#include "objects/map_object_rsc.h"
#include "resources/itx_resource.h"
#include "resources/rsc_manager.h"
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

void CGpObject::Serialize(Quorvane::CChunkFastParser& parser) const {
  uint8_t type[4];
  Quorvane::WriteU32LE(type, m_Type);
  parser.Object(type, sizeof type);
  parser.U64(m_InstanceId);
  parser.U32(m_LoanState);
  parser.F32(m_LoanStart);
  parser.U32(m_Acquisition);
  const char* name = GetLogicName();
  parser.String(name, static_cast<uint32_t>(std::char_traits<char>::length(name) + 1));
  parser.U32(static_cast<uint32_t>(m_Tiles.size()));
  for (const CGridElement* tile : m_Tiles) {
    parser.U32(tile->m_X);
    parser.U32(tile->m_Y);
  }
  parser.Bool(m_Flipped);
}

bool CGpObject::Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  if (s_DeserializeFunc) return s_DeserializeFunc(*this, parser, skipTiles);
  return ReadBaseRecord(parser, skipTiles);
}

bool CGpObject::ReadBaseRecord(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  // The type block opens every record: without it there is no record here. The class already
  // knows its own type.
  uint32_t length = 0;
  if (!parser.Object(&length) || length != 4) return false;
  m_InstanceId = parser.U64();
  m_LoanState = parser.U32();
  m_LoanStart = parser.F32();
  const uint32_t acquisition = parser.U32();
  m_Acquisition = acquisition == ACQUIRED_UNPAID ? ACQUIRED_CASH : acquisition;
  const std::string name = parser.String();
  LoadResources(name.c_str());
  const bool tilesRead = ReadTiles(parser, skipTiles);
  m_Flipped = parser.Bool();
  return tilesRead;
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
