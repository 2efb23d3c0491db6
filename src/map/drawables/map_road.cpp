/*
 * Turns the four sides of a road tile into connection flags, and the flags into a texture. Update
 * builds a key from what the flags depend on and runs ComputeFlags and Show only when it differs
 * from the stored one. SetResource and ShowFlags reset that key, so the next Update works the
 * flags out again.
 */
#include "map/drawables/map_road.h"

#include "map/drawables/map_textures.h"
#include "map/iso_map.h"
#include "objects/gp_object.h"
#include "objects/road_rsc.h"

CMapRoad::CMapRoad() : CMapGround(KIND_ROAD, kRoadLayer) {}

CMapRoad::~CMapRoad() {
  if (m_Resource) m_Resource->Release();
}

void CMapRoad::SetResource(CRoad* road) {
  // The new reference is taken before the old one is dropped, so passing the road already held
  // cannot free it in between.
  if (road) road->AddRef();
  if (m_Resource) m_Resource->Release();
  m_Resource = road;
  m_Flags = 0xFF;
  m_ShapeKey = SShapeKey{};
}

uint8_t CMapRoad::ComputeFlags(CIsoMap& map) const {
  if (!m_Tile) return 0;
  CGrid& grid = map.GetGrid();
  const auto connected = [&](const CGridElement* next) {
    return next->m_Type == CGrid::TILE_ROAD || (m_Owner && m_Owner->Collide(next, false));
  };
  // The spawn tile counts as joined on its left, whatever lies there.
  const bool left = connected(grid.Left(m_Tile)) || m_Tile == map.GetSpawnTile(false);
  const bool up = connected(grid.Up(m_Tile));
  const bool right = connected(grid.Right(m_Tile));
  const bool down = connected(grid.Down(m_Tile));
  return CRoad::PieceFlags(left, up, right, down);
}

void CMapRoad::ShowFlags(uint8_t flags) {
  m_ShapeKey = SShapeKey{};
  Show(flags);
}

void CMapRoad::Show(uint8_t flags) {
  if (flags == m_Flags || !m_Resource) return;
  m_Flags = flags;
  const char* picture = m_Resource->GetTexture(flags);
  if (m_Picture == picture) return;
  m_Picture = picture;
  SetTexture(MapTextures::FromFolder(m_Resource->GetFolderKey(), picture));
}

void CMapRoad::Update(CIsoMap& map) {
  UpdateGround(map);
  const SShapeKey key{map.GetGrid().GetTypesRevision(), m_Owner, m_Owner ? m_Owner->GetTilesVersion() : 0,
                      m_Tile, map.GetSpawnTile(false)};
  if (key == m_ShapeKey) return;
  Show(ComputeFlags(map));
  m_ShapeKey = key;
}

bool CMapRoad::IsCulling() const {
  return IsOffScreen();
}
