/*
 * Turns a picture name into a sprite, cutting its texture region down when a part is asked for.
 */
#include "ui/ui_picture.h"

#include "ui/ui_textures.h"

namespace Quorvane {

void NarrowRegion(SSpriteData& data, const SUISubRect& sub) {
  const float width = data.m_Right - data.m_Left, height = data.m_Bottom - data.m_Top;
  data.m_Left += width * sub.a;
  data.m_Top += height * sub.b;
  // Left has already moved, so c is a size: 0.5 to 1 with a = 0.5, c = 0.25 becomes 0.75 to 0.875.
  data.m_Right = data.m_Left + width * sub.c;
  data.m_Bottom = data.m_Top + height * sub.d;
}

std::unique_ptr<CSprite> MakeUISprite(const char* name, const std::optional<SUISubRect>& sub) {
  auto sprite = std::make_unique<CSprite>();
  sprite->SetAutoSize(false);
  SSpriteData data;
  GetUISpriteData(name, data);
  if (sub) NarrowRegion(data, *sub);
  sprite->SetData(data);
  return sprite;
}

}  // namespace Quorvane
