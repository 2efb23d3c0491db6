/*
 * Updates a building as a placed drawable, then stands its emoticon, if it has one, over the
 * resulting position.
 */
#include "map/drawables/map_building.h"

#include "base/system.h"
#include "map/iso_map.h"

CMapBuilding::CMapBuilding() : CMapPlacedDrawable(KIND_BUILDING, kHiddenAlpha, LAYER_BUILDINGS) {}

void CMapBuilding::Update(CIsoMap& map) {
  UpdatePlaced(map, false);
  if (!m_Effect) return;
  // The emoticon stands centred above the picture, a little overlapping its top.
  const Vec2f at = GetDrawablePosition(), size = GetDrawableSize();
  const float height = m_Effect->GetHeight();
  // With a height of 50 and the top at 100, the centre is 80 and the emoticon spans 55 to 105.
  m_Effect->Place({at.x + size.x / 2, at.y - 0.9f * height + height / 2}, m_Sprite.GetScale().x);
  m_Effect->Update(Quorvane::g_System.GetGameStep());
}

bool CMapBuilding::Contains(const Vec2f& point) const {
  return AcceptsTaps() && InDiamond(point);
}
