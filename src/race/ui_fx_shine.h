#pragma once
// A sparkle of the won-prize panel: "fx/fx_shine", a 2 x 2 sheet shown a quarter after another
// over its period. Each starts at a random point of the period so that they do not blink together.
#include "ui/ui_sprite.h"

class CUIFXShine : public Quorvane::CUISprite {
 public:
  static constexpr float kPeriod = 0.9f;

  CUIFXShine();
  void UpdateBeforeChildren() override;
  void SetVisible(bool visible) override;
  float GetTimer() const { return m_Timer; }
  // The quarter shown for a time into the period: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
  static int QuarterAt(float timer, float period);

 protected:
  ~CUIFXShine() override = default;

 private:
  void ShowQuarter(int quarter);

  float m_Timer = 0;
  float m_Period = kPeriod;
  int m_Quarter = -1;
};
