#pragma once
// The park's clock: a dial whose hand turns once per in-game day in whole-hour steps and pulses
// at midnight. A tap on it shows for a few seconds how long the day still lasts.
#include "ui/ui_sprite.h"

namespace Quorvane {
class CUILabel;
}

class CUIClock : public Quorvane::CUISprite {
 public:
  static constexpr float kHour = 1.f / 24.f;
  static constexpr float kTimeLeftSeconds = 4.f;

  CUIClock();
  // The part of the day gone by, 0 to 1; the HUD hands it over every frame.
  void SetDayFraction(float fraction) { m_DayFraction = fraction; }
  // The day's length in seconds, for the time left a tap shows.
  void SetDayDuration(float seconds) { m_DayDuration = seconds; }
  void UpdateBeforeChildren() override;
  void UpdateAfterChildren() override;
  void Draw() override;

  float GetHandAngle() const { return m_HandAngle; }
  float GetPulse() const { return m_Pulse; }
  Quorvane::CUISprite* GetHand() const { return m_Hand; }
  // Taps so far, for the quest that asks for one; the label with the time left.
  int GetTaps() const { return m_Taps; }
  Quorvane::CUILabel* GetTimeLeft() const { return m_TimeLeft; }
  Quorvane::CUISprite* GetTimeLeftBox() const { return m_TimeLeftBox; }
  static bool OnReleaseCB(void* clock, Quorvane::CUIObject* node, int32_t x, int32_t y);

 protected:
  ~CUIClock() override = default;

 private:
  void ShowTimeLeft();

  Quorvane::CUISprite* m_Hand = nullptr;         // held by the child link
  Quorvane::CUISprite* m_TimeLeftBox = nullptr;  // likewise
  Quorvane::CUILabel* m_TimeLeft = nullptr;      // the box's child
  float m_TimeLeftTimer = 0;
  float m_DayDuration = 0;
  int m_Taps = 0;
  float m_DayFraction = 0;
  float m_LastShown = 0;
  float m_HandAngle = 0;
  float m_Pulse = 1.f;
};
