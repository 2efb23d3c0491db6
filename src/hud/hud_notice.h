#pragma once
// A short line under the info bar that tells the player why something did not happen or what
// needs doing ("Build a path to this land first"); it fades out by itself after a few seconds.
#include "ui/ui_sprite.h"

namespace Quorvane {
class CUILabel;
}

class CUIHudNotice : public Quorvane::CUISprite {
 public:
  static constexpr float kShowSeconds = 3.5f;
  static constexpr float kFadeSeconds = 0.5f;

  CUIHudNotice();
  // Shows the text (already localised) from the start of its time; null or empty hides it.
  void Show(const char* text);
  const char* GetText() const;
  bool IsShown() const { return GetVisible(); }
  void UpdateBeforeChildren() override;

 protected:
  ~CUIHudNotice() override = default;

 private:
  void SetAlpha(float alpha);

  Quorvane::CUILabel* m_Label = nullptr;  // held by the child link
  float m_Left = 0;
};
