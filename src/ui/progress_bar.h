#pragma once
// A bar whose foreground picture covers the share of the background that the progression gives.
#include "platform/types.h"
#include "ui/ui_sprite.h"

namespace Quorvane {

class CUIProgressBar : public CUISprite {
 public:
  // Picture names inside the data set, such as "ui/ingame/bg_gauge".
  CUIProgressBar(const char* background, const char* foreground);

  // Clamped to 0..1; the owner invalidates the bar for the next layout to show it.
  void SetProgression(float fraction);
  void SetFgColor(platform::Color4B color);
  CUISprite* GetForeground() const { return m_Foreground; }

 protected:
  ~CUIProgressBar() override;

 private:
  CUISprite* m_Foreground;  // one reference besides the child link
};

}  // namespace Quorvane
