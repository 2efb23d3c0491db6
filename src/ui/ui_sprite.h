#pragma once
// A node that shows one picture stretched over its rectangle.
#include <memory>
#include <optional>

#include "ui/ui_object.h"
#include "ui/ui_picture.h"

namespace Quorvane {

class CUISprite : public CUIObject {
 public:
  // Null removes the picture. A missing picture gives a sprite that draws nothing.
  void SetTexture(const char* name, const std::optional<SUISubRect>& sub = std::nullopt);
  // The texture of data, unblended: the whole texture, or the part of data's region that sub
  // gives as corners (a, b) to (c, d).
  void SetTextureData(const SSpriteData& data, const std::optional<SUISubRect>& sub = std::nullopt);
  void Cleanup() { m_Sprite.reset(); }
  CSprite* GetSprite() const { return m_Sprite.get(); }

  void UpdateBeforeChildren() override;
  void DrawBeforeChildren() override;

  bool HasSprite() override { return m_Sprite != nullptr; }
  void SetSpriteColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) override;
  void SetSpriteAlpha(float alpha) override;

 protected:
  ~CUISprite() override = default;

 private:
  std::unique_ptr<CSprite> m_Sprite;
};

}  // namespace Quorvane
