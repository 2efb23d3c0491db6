/*
 * Keeps a sprite in step with its node's rectangle. Setting a picture replaces the sprite and
 * invalidates the node, the next update copies the new rectangle into the sprite, and drawing uses
 * it from then on.
 */
#include "ui/ui_sprite.h"

namespace Quorvane {

void CUISprite::SetTexture(const char* name, const std::optional<SUISubRect>& sub) {
  m_Sprite.reset();
  if (name) {
    m_Sprite = MakeUISprite(name, std::nullopt);
    if (sub) {
      SSpriteData data = m_Sprite->GetData();
      // On a whole picture the part is given by its corners; any other region (an atlas element,
      // even one in the texture's far corner) is narrowed to the part.
      const bool whole = data.m_Left <= 0 && data.m_Top <= 0 && data.m_Right >= 1 && data.m_Bottom >= 1;
      // The same four numbers are read in two ways. With a = 0.25 and c = 0.75 a whole picture
      // gives 0.25 to 0.75, but a region from 0 to 0.5 gives 0.125 to 0.5, as c is then a size.
      if (whole) {
        data.m_Left = sub->a, data.m_Top = sub->b, data.m_Right = sub->c, data.m_Bottom = sub->d;
      } else {
        NarrowRegion(data, *sub);
      }
      m_Sprite->SetData(data);
    }
  }
  // The new sprite has no rectangle yet, and UpdateBeforeChildren sets one only while the node is
  // not laid out.
  Invalidate(true);
}

void CUISprite::SetTextureData(const SSpriteData& data, const std::optional<SUISubRect>& sub) {
  SSpriteData region;
  region.SetTexture(data.m_Texture);
  region.m_BlendMode = BLEND_OPAQUE;
  if (sub) {
    const float width = data.m_Right - data.m_Left, height = data.m_Bottom - data.m_Top;
    region.m_Left = data.m_Left + width * sub->a;
    // Measured from the region's original left edge, because c is a corner here, unlike in
    // NarrowRegion.
    region.m_Top = data.m_Top + height * sub->b;
    region.m_Right = data.m_Left + width * sub->c;
    region.m_Bottom = data.m_Top + height * sub->d;
  }
  m_Sprite = std::make_unique<CSprite>();
  m_Sprite->SetAutoSize(false);
  m_Sprite->SetData(region);
  Invalidate(true);
}

void CUISprite::UpdateBeforeChildren() {
  if (m_LaidOut || !m_Sprite) return;
  m_Sprite->SetPosition(static_cast<float>(m_X), static_cast<float>(m_Y));
  m_Sprite->SetSize(static_cast<float>(m_Width), static_cast<float>(m_Height));
  m_Sprite->SetDirty();
}

void CUISprite::DrawBeforeChildren() {
  if (!m_Visible || !m_Sprite || !IntersectScreen() || m_Width == 0 || m_Height == 0) return;
  m_Sprite->Draw();
}

void CUISprite::SetSpriteColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  // Colour lives in the sprite, so without a picture it is dropped.
  if (m_Sprite) m_Sprite->SetColor({red, green, blue, alpha});
}

void CUISprite::SetSpriteAlpha(float alpha) {
  if (m_Sprite) m_Sprite->SetAlpha(alpha);
}

}  // namespace Quorvane
