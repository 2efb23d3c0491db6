#pragma once
// The park's clock: a dial whose hand turns once per in-game day in whole-hour steps and pulses
// at midnight.
#include "ui/ui_sprite.h"

class CUIClock : public Quorvane::CUISprite {
 public:
  static constexpr float kHour = 1.f / 24.f;

  CUIClock();
  // The part of the day gone by, 0 to 1; the HUD hands it over every frame.
  void SetDayFraction(float fraction) { m_DayFraction = fraction; }
  void UpdateBeforeChildren() override;
  void UpdateAfterChildren() override;
  void Draw() override;

  float GetHandAngle() const { return m_HandAngle; }
  float GetPulse() const { return m_Pulse; }
  Quorvane::CUISprite* GetHand() const { return m_Hand; }

 protected:
  ~CUIClock() override = default;

 private:
  Quorvane::CUISprite* m_Hand = nullptr;  // held by the child link
  float m_DayFraction = 0;
  float m_LastShown = 0;
  float m_HandAngle = 0;
  float m_Pulse = 1.f;
};
