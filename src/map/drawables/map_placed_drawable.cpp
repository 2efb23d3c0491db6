/*
 * Updates the single picture of a building or decoration: anchor position, resource offset,
 * mirroring, screen placement, then look. An attached effect or a placement in progress withholds
 * the map bounds, and an effect also turns off the early exit for pictures out of view. Taps
 * depend on the layer's visibility, with an exception for an owner being placed.
 */
#include "map/drawables/map_placed_drawable.h"

#include <cmath>
#include <cstdlib>

#include "map/iso_map.h"
#include "objects/gp_object.h"
#include "objects/sprite_object_rsc.h"
#include "ui/screen.h"

CMapPlacedDrawable::CMapPlacedDrawable(int32_t kind, float hiddenAlpha, uint32_t layer)
    : CMapSpriteDrawable(kind), m_HiddenAlpha(hiddenAlpha), m_Layer(layer) {}

void CMapPlacedDrawable::UpdatePlaced(CIsoMap& map, bool decoration) {
  // Cleared here because LeaveOutOfView is skipped while an effect is attached, and an old mark
  // would go on culling the picture.
  m_OutOfView = false;
  if (!m_Owner) {
    Place(map, true);
    return;
  }
  if (const CGridElement* anchor = m_Owner->GetAnchorTile()) m_MapPosition = map.MapToScreen(*anchor);

  const auto* resource = dynamic_cast<const CSpriteMapObject*>(m_Owner->GetMapObject());
  const bool flipped = m_Owner->IsFlipped();
  if (resource) {
    const float ratio = CScreen::GetResizeRatio();
    m_DrawingOffset = {resource->GetOffsetX() * ratio, resource->GetOffsetY() * ratio};
    const int across = resource->GetGridWidth(), down = resource->GetGridHeight();
    if (flipped && across != down) {
      // A flipped footprint turns about its anchor: the mirrored picture is shifted back onto it.
      const platform::Vec2 scale = m_Sprite.GetScale();
      // Dividing by the sprite's scale removes the last zoom, so the shift does not change with
      // the camera.
      const float width = scale.x != 0 ? m_Sprite.GetSize().w / scale.x : 0.f;
      const float s = width * CScreen::GetScaleRatio();
      const float tile = map.GetTileSize().x;
      const auto steps = unsigned(std::fabs(m_DrawingOffset.x)) / unsigned(map.GetLogicTileSize().x);
      // A decoration whose offset is under one logic tile counts a quarter step. With a 2x1
      // footprint k is 1.25; for s 200, tile 100 and offset -30 the result is 200 - 62.5 - 30 -
      // 125 = -17.5.
      const float floorSteps = decoration && steps == 0 ? 0.25f : float(steps);
      const float k = floorSteps + float(std::abs(across - down));
      m_DrawingOffset.x = s - k * tile * 0.5f + m_DrawingOffset.x - k * tile;
    }
  }
  const bool mirrored = (m_Sprite.GetFlags() & Quorvane::CSprite::FLAG_MIRROR_X) != 0;
  if (mirrored != flipped) m_Sprite.SetMirrorX(flipped);
  // An effect goes on following its picture, seen or not.
  if (!m_Effect && LeaveOutOfView(map)) return;
  Place(map, true);
  const float alpha = IsLayerHidden(m_Layer) ? m_HiddenAlpha : 1.f;
  ApplyLook(m_Owner->IsBeingPlaced(), m_Owner->IsValid(), m_Owner->IsSelected(), alpha);
}

bool CMapPlacedDrawable::AcceptsTaps() const {
  return !IsLayerHidden(m_Layer) || (m_Owner && m_Owner->IsBeingPlaced());
}

void CMapPlacedDrawable::Draw() {
  DrawSprite();
  if (m_Effect) m_Effect->Draw();
}

bool CMapPlacedDrawable::IsCulling() const {
  return IsOffScreen();
}

bool CMapPlacedDrawable::GetMapBounds(SMapBounds& bounds) const {
  if (m_Effect || (m_Owner && m_Owner->IsBeingPlaced())) return false;
  return CMapSpriteDrawable::GetMapBounds(bounds);
}
