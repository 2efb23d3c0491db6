/*
 * Loads effect pictures and places or tests sprites by their current size, so picture and scale
 * must be set before Centre or IsOnScreen is called.
 */
#include "map/effects/fx_sprites.h"

#include "base/system.h"
#include "graphics/sprite_texture.h"
#include "map/drawables/map_textures.h"

namespace FXSprites {

Quorvane::SSpriteData Picture(const char* catalogPath) {
  Quorvane::CSpriteTexture* texture = MapTextures::FromPath(catalogPath, false);
  if (!texture) return {};
  Quorvane::SSpriteData data(texture);
  // The region holds its own reference by now, so the one that came from FromPath is given back.
  texture->Release();
  return data;
}

bool IsOnScreen(const Quorvane::CSprite& sprite) {
  const platform::Vec2 at = sprite.GetPosition();
  const platform::Size size = sprite.GetSize();
  return at.x < Quorvane::g_System.GetScreenWidthF() && at.x + size.w > 0 &&
         at.y < Quorvane::g_System.GetScreenHeightF() && at.y + size.h > 0;
}

void Centre(Quorvane::CSprite& sprite, float x, float y) {
  const platform::Size size = sprite.GetSize();
  sprite.SetPosition(x - size.w / 2, y - size.h / 2);
}

}  // namespace FXSprites
