/*
 * Places one fence piece from its tile and its owner's fence resource, tints or fades it, then
 * draws and hit-tests the sprite that the last update left.
 */
#include "map/drawables/map_fence.h"

#include "map/iso_map.h"
#include "objects/fence_rsc.h"
#include "objects/gp_object.h"
#include "ui/screen.h"

CMapFence::CMapFence() : CMapSpriteDrawable(KIND_FENCE) {}

void CMapFence::Update(CIsoMap& map) {
  if (m_Tile) m_MapPosition = map.MapToScreen(*m_Tile);
  if (const auto* fence = m_Owner ? dynamic_cast<const CFence*>(m_Owner->GetMapObject()) : nullptr) {
    const float ratio = CScreen::GetResizeRatio();
    m_DrawingOffset = {fence->GetOffsetX() * ratio, fence->GetOffsetY() * ratio};
  }
  // Out of view, the sprite keeps its old position and look; the mark set here is what makes
  // IsOffScreen cull it and InMiddleHalf reject taps.
  if (LeaveOutOfView(map)) return;
  Place(map, false);
  const float alpha = IsLayerHidden(LAYER_ENCLOSURES) ? kHiddenAlpha : 1.f;
  if (m_Owner)
    ApplyLook(m_Owner->IsBeingPlaced(), m_Owner->IsValid(), m_Owner->IsSelected(), alpha);
  else
    ApplyLook(false, false, false, alpha);
}

void CMapFence::Draw() {
  DrawSprite();
}

bool CMapFence::IsCulling() const {
  return IsOffScreen();
}

bool CMapFence::Contains(const Vec2f& point) const {
  if (IsLayerHidden(LAYER_ENCLOSURES) && !(m_Owner && m_Owner->IsBeingPlaced())) return false;
  return InMiddleHalf(point);
}
