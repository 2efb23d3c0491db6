/*
 * Holds the sprite work shared by the map's drawables: picture, placement through the camera,
 * visibility, hit tests and look. In an update, a derived class sets the map position and offset,
 * may call LeaveOutOfView, then calls Place and ApplyLook. ApplyLook must come after Place because
 * the selection copy takes its position and scale from the sprite. The out-of-view mark stands in
 * for a sprite position that was not refreshed, so the screen and hit tests check it first.
 */
#include "map/drawables/map_sprite_drawable.h"

#include <cmath>

#include "base/system.h"
#include "graphics/sprite_texture.h"
#include "map/iso_map.h"
#include "map/iso_triangle.h"
#include "objects/ground_rsc.h"
#include "ui/screen.h"

CMapSpriteDrawable::CMapSpriteDrawable(int32_t kind) : CMapDrawable(kind) {
  m_Sprite.SetAutoSize(true);
}

void CMapSpriteDrawable::SetTexture(Quorvane::CSpriteTexture* texture) {
  // The sprite takes its own reference before the caller's is released, so the texture stays alive
  // through the handover.
  ShareTexture(texture);
  if (texture) texture->Release();
}

void CMapSpriteDrawable::ShareTexture(Quorvane::CSpriteTexture* texture) {
  Quorvane::SSpriteData data = m_Sprite.GetData();
  data.SetTexture(texture);
  // Blending is needed only for a texture with alpha; a null texture also gets opaque.
  data.m_BlendMode = texture && texture->HasAlpha() ? Quorvane::BLEND_ALPHA : Quorvane::BLEND_OPAQUE;
  m_Sprite.SetData(data);
  Changed();
}

void CMapSpriteDrawable::SetRect(const SUVRect& rect) {
  Quorvane::SSpriteData data = m_Sprite.GetData();
  data.m_Left = rect.m_MinU;
  data.m_Top = rect.m_MinV;
  data.m_Right = rect.m_MaxU;
  data.m_Bottom = rect.m_MaxV;
  m_Sprite.SetData(data);
  Changed();
}

CMapDrawable::Vec2f CMapSpriteDrawable::GetDrawablePosition() const {
  const platform::Vec2 at = m_Sprite.GetPosition();
  return {at.x, at.y};
}

CMapDrawable::Vec2f CMapSpriteDrawable::GetDrawableSize() const {
  const platform::Size size = m_Sprite.GetSize();
  return {size.w, size.h};
}

bool CMapSpriteDrawable::GetMapBounds(SMapBounds& bounds) const {
  const platform::Vec2 scale = m_Sprite.GetScale();
  // The size is divided by the scale below, so a sprite with no positive scale has no bounds to
  // give.
  if (scale.x <= 0 || scale.y <= 0) return false;
  const platform::Size size = m_Sprite.GetSize();
  const float ratio = CScreen::GetScaleRatio();
  const float x = m_MapPosition.x + m_DrawingOffset.x, y = m_MapPosition.y + m_DrawingOffset.y;
  // A sprite 120 wide at scale 0.5 is 240 wide unscaled; with a scale ratio of 2 it covers 480 map
  // units, whatever the zoom.
  bounds = {x, y, x + size.w / scale.x * ratio, y + size.h / scale.y * ratio};
  return true;
}

void CMapSpriteDrawable::Place(const CIsoMap& map, bool round) {
  Vec2f at = map.ToScreen({m_MapPosition.x + m_DrawingOffset.x, m_MapPosition.y + m_DrawingOffset.y});
  if (round) at = {std::round(at.x), std::round(at.y)};
  const float scale = map.GetZoom() * CScreen::GetScaleRatio();
  const platform::Vec2 old = m_Sprite.GetPosition();
  // Position and scale are written only when they differ, so a still picture under a still camera
  // costs no sprite update.
  if (old.x != at.x || old.y != at.y) m_Sprite.SetPosition(at.x, at.y);
  const platform::Vec2 oldScale = m_Sprite.GetScale();
  if (oldScale.x != scale || oldScale.y != scale) m_Sprite.SetScale(scale, scale);
}

bool CMapSpriteDrawable::LeaveOutOfView(const CIsoMap& map) {
  // Wider than the half pixel of rounding and the float error of rescaling the size.
  constexpr float kMargin = 4.f;
  const platform::Vec2 oldScale = m_Sprite.GetScale();
  const float scale = map.GetZoom() * CScreen::GetScaleRatio();
  // Without a usable old scale the new size cannot be worked out, so the picture counts as in view
  // and the caller goes on to place it.
  if (oldScale.x <= 0 || oldScale.y <= 0 || scale <= 0) return m_OutOfView = false;
  const platform::Size size = m_Sprite.GetSize();
  // The sprite still has the size of its last placement, so it is rescaled to this frame's zoom:
  // 120 wide at scale 0.5 becomes 240 at scale 1.
  const float w = size.w / oldScale.x * scale, h = size.h / oldScale.y * scale;
  const Vec2f at = map.ToScreen({m_MapPosition.x + m_DrawingOffset.x, m_MapPosition.y + m_DrawingOffset.y});
  const float width = Quorvane::g_System.GetScreenWidthF(), height = Quorvane::g_System.GetScreenHeightF();
  // On a screen 1000 wide, a left edge at 1003 still counts as in view and one at 1004 does not.
  m_OutOfView =
      at.x >= width + kMargin || at.x + w <= -kMargin || at.y >= height + kMargin || at.y + h <= -kMargin;
  return m_OutOfView;
}

bool CMapSpriteDrawable::IsOffScreen() const {
  if (m_OutOfView) return true;
  const Vec2f at = GetDrawablePosition(), size = GetDrawableSize();
  const float width = Quorvane::g_System.GetScreenWidthF(), height = Quorvane::g_System.GetScreenHeightF();
  return !(at.x < width && at.x + size.x > 0 && at.y < height && at.y + size.y > 0);
}

bool CMapSpriteDrawable::InMiddleHalf(const Vec2f& point) const {
  if (m_OutOfView) return false;
  const Vec2f at = GetDrawablePosition(), size = GetDrawableSize();
  // A picture at x 100 and 80 wide accepts x between 120 and 160, both ends excluded.
  const float x0 = at.x + size.x / 4, y0 = at.y + size.y / 4;
  return point.x > x0 && point.x < x0 + size.x / 2 && point.y > y0 && point.y < y0 + size.y / 2;
}

bool CMapSpriteDrawable::InDiamond(const Vec2f& point) const {
  if (m_OutOfView) return false;
  const Vec2f p = GetDrawablePosition(), size = GetDrawableSize();
  const float w = size.x, h = size.y;
  const Vec2f left{p.x, p.y + h / 2}, right{p.x + w, p.y + h / 2};
  // The two triangles share the horizontal line through the middle, so points near the corners of
  // the sprite's rectangle miss.
  const MathUtils::Triangle upper{{p.x + w / 2, p.y}, left, right};
  const MathUtils::Triangle lower{{p.x + w / 2, p.y + h}, left, right};
  return upper.Contains(point) || lower.Contains(point);
}

void CMapSpriteDrawable::ApplyLook(bool placing, bool valid, bool selected, float alpha,
                                   platform::Color4B base) {
  const platform::Color4B tint = placing ? (valid ? kValidTint : kInvalidTint) : base;
  // Placement replaces both the base colour and the alpha, so a piece being placed on a hidden
  // layer still shows at 0.7.
  const float shown = placing ? kPlacementAlpha : alpha;
  const platform::Color4B old = m_Sprite.GetColor();
  if (old.r != tint.r || old.g != tint.g || old.b != tint.b || old.a != tint.a) m_Sprite.SetColor(tint);
  m_Sprite.SetAlpha(shown);

  if (!selected) {
    m_SelectionCopy.reset();
    return;
  }
  if (!m_SelectionCopy) {
    // The copy exists only while selected and is then kept from update to update.
    m_SelectionCopy = m_Sprite.Clone();
    m_SelectionCopy->SetBlending(Quorvane::BLEND_ADDITIVE);
  }
  // The copy follows the sprite's picture and geometry, white and additive.
  Quorvane::SSpriteData data = m_Sprite.GetData();
  // The sprite's data carries its own blend mode, so additive must be set again each time the data
  // is copied.
  data.m_BlendMode = Quorvane::BLEND_ADDITIVE;
  m_SelectionCopy->SetData(data);
  const platform::Vec2 at = m_Sprite.GetPosition(), scale = m_Sprite.GetScale();
  m_SelectionCopy->SetPosition(at.x, at.y);
  m_SelectionCopy->SetScale(scale.x, scale.y);
  m_SelectionCopy->SetMirrorX((m_Sprite.GetFlags() & Quorvane::CSprite::FLAG_MIRROR_X) != 0);
  m_SelectionCopy->SetColor(kWhite);
  // The copy fades with the sprite: on a layer hidden at 0.25 it gets 0.7 x 0.25 = 0.175.
  m_SelectionCopy->SetAlpha(kSelectionAlpha * shown);
}

void CMapSpriteDrawable::DrawSprite() {
  m_Sprite.Draw();
  if (m_SelectionCopy) m_SelectionCopy->Draw();
}
