#pragma once
// The full-screen frame of the menu pages: a picture panel on the left, a wooden divider and a
// paper panel; the menus that derive from it put their picture into "img".
#include "ui/ui_sprite.h"

namespace Quorvane {

class CUIMenuFrame : public CUIObject {
 public:
  struct SBannerRect {
    float x = 0, y = 0, width = 0, height = 0;
  };
  static constexpr int PLANK_COUNT = 5;

  // A frame with the banner flag leaves room for an advertising banner.
  explicit CUIMenuFrame(bool banner);

  CUISprite* GetPicture() const { return m_Picture; }
  bool HasBanner() const { return m_Banner; }
  // Screen pixels, from the screen size at construction.
  const SBannerRect& GetBannerRect() const { return m_BannerRect; }

  static bool OnTouchCB(void* userData, CUIObject* node, int32_t x, int32_t y);

 protected:
  ~CUIMenuFrame() override;

 private:
  SBannerRect m_BannerRect;
  CUISprite* m_Picture = nullptr;  // one reference besides the child link
  bool m_Banner;
};

// The banner rectangle of a screen of that size (the inventory page uses it too).
CUIMenuFrame::SBannerRect MenuBannerRect(float screenWidth, float screenHeight);

}  // namespace Quorvane
