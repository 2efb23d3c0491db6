/*
 * Sizes one textured sprite from the screen when the background is set, then moves and scales it
 * with the map's zoom on each update.
 */
#include "map/drawables/map_box.h"

#include "base/system.h"
#include "graphics/sprite_texture.h"
#include "map/iso_map.h"

CMapBox::CMapBox() : CMapDrawable(KIND_OTHER) {}

void CMapBox::SetBackground(Quorvane::CSpriteTexture* texture) {
  Quorvane::SSpriteData data(texture);
  if (texture) texture->Release();
  const float width = Quorvane::g_System.GetScreenWidthF(), height = Quorvane::g_System.GetScreenHeightF();
  const float span[2] = {kSpan * width, kSpan * height};
  m_MapPosition = {kStart * width, kStart * height};
  // Texture coordinates beyond 1 repeat the picture once per its own size.
  if (texture && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
    // On a screen 1024 wide the span is 31744, so a picture 512 wide gets 62 and repeats 62 times
    // across.
    data.m_Right = span[0] / float(texture->GetWidth());
    data.m_Bottom = span[1] / float(texture->GetHeight());
  }
  m_Background.SetData(data);
  m_Background.SetAutoSize(false);
  m_Background.SetSize(span[0], span[1]);
}

void CMapBox::Update(CIsoMap& map) {
  const Vec2f at = map.ToScreen(m_MapPosition);
  m_Background.SetPosition(at.x, at.y);
  m_Background.SetScale(map.GetZoom(), map.GetZoom());
}

void CMapBox::Draw() {
  m_Background.Draw();
}
