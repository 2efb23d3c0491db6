/*
 * Keeps a ground piece on its tile, or on its scenery coordinates when it has no tile, and colours
 * it by its owner. Update only forwards to UpdateGround, which roads also call before choosing
 * their picture. Culling looks at the tile's type before the screen, so covered ground is not
 * drawn.
 */
#include "map/drawables/map_ground.h"

#include "map/iso_map.h"
#include "objects/gp_object.h"

CMapGround::CMapGround(int32_t kind, int32_t layer) : CMapSpriteDrawable(kind), m_Layer(layer) {}

void CMapGround::Update(CIsoMap& map) {
  UpdateGround(map);
}

void CMapGround::UpdateGround(CIsoMap& map) {
  if (m_Tile)
    m_MapPosition = map.MapToScreen(*m_Tile);
  else if (m_Coord)
    m_MapPosition = map.CoordToScreen(m_Coord->m_X, m_Coord->m_Y);
  if (LeaveOutOfView(map)) return;
  Place(map, false);

  if (!m_Owner) {
    ApplyLook(false, false, false, 1.f);
    return;
  }
  const CGpObject::GpType type = m_Owner->GetType();
  const bool placing = m_Owner->IsBeingPlaced();
  if (type == CGpObject::GP_ROAD || type == CGpObject::GP_LOCKED_ZONE) {
    // A road or locked zone piece without a tile counts as locked and gets the grey tint.
    const bool locked = !m_Tile || !m_Tile->m_Unlocked;
    ApplyLook(placing, m_Owner->IsValid(), IsLit(), 1.f, locked ? kLockedTint : kWhite);
    return;
  }
  // Other owners pass false for selected, so their ground shows no selection copy.
  ApplyLook(placing, m_Owner->IsValid(), false, 1.f);
}

bool CMapGround::IsLit() const {
  return m_Owner && m_Owner->IsSelected();
}

bool CMapGround::IsCulling() const {
  if (m_Tile) {
    const CGrid::Type type = m_Tile->m_Type;
    if (type == CGrid::TILE_ROAD) return true;
    if (m_Kind == KIND_GROUND && (type == CGrid::TILE_FENCE || type == CGrid::TILE_ENCLOSURE)) return true;
  }
  return IsOffScreen();
}

bool CMapGround::Contains(const Vec2f& point) const {
  return InDiamond(point);
}

void CMapGround::Draw() {
  DrawSprite();
}
