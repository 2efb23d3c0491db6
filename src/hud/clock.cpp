/*
 * Shows the day's progress as a hand on a dial. The object is itself the dial sprite, with the
 * hand and the time-left box as children. Before the children update, the day fraction is turned
 * into an hourly hand angle; after them, the box's timer and the pulse run down; Draw then paints
 * dial and hand itself from angle and pulse. A tap fills the box and restarts its timer.
 */
#include "hud/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/system.h"
#include "graphics/sprite.h"
#include "hud/hud_text.h"
#include "ui/ui_label.h"

CUIClock::CUIClock() {
  SetName("clock");
  SetTexture(HudPicture("ui/ingame/clock").c_str());
  m_Hand = new Quorvane::CUISprite();
  m_Hand->SetName("clockhand");
  m_Hand->SetTexture(HudPicture("ui/ingame/clockhand").c_str());
  m_Hand->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(Quorvane::CUIDisplayParam::ALL_FLAGS));
  AddChild(m_Hand);
  m_Hand->Release();
  // Under the dial on a price tag's paper, as wide as three dials.
  m_TimeLeftBox = new Quorvane::CUISprite();
  m_TimeLeftBox->SetName("timeleft");
  m_TimeLeftBox->SetTexture(HudPicture("ui/ingame/bg_price").c_str());
  m_TimeLeftBox->AddDisplayParam(
      Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, 1.05f, 3, 0.5f, true));
  m_TimeLeftBox->SetVisible(false);
  AddChild(m_TimeLeftBox);
  m_TimeLeftBox->Release();
  m_TimeLeft = new Quorvane::CUILabel();
  SetHudLabelFont(*m_TimeLeft, 1);
  m_TimeLeft->m_ShrinkToFit = true;
  m_TimeLeft->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(Quorvane::CUIDisplayParam::ALL_FLAGS));
  m_TimeLeftBox->AddChild(m_TimeLeft);
  m_TimeLeft->Release();
  RegisterOnTouch(this, [](void*, Quorvane::CUIObject*, int32_t, int32_t) { return true; });
  RegisterOnRelease(this, &OnReleaseCB);
}

bool CUIClock::OnReleaseCB(void* clock, Quorvane::CUIObject*, int32_t, int32_t) {
  auto& self = *static_cast<CUIClock*>(clock);
  ++self.m_Taps;
  self.ShowTimeLeft();
  return true;
}

void CUIClock::ShowTimeLeft() {
  // Rounded up, so that 0:00 appears only when nothing is left. At 0.75 of a 300 s day, 75 s
  // remain and the label gets 1:15.
  const int seconds = int(std::ceil(std::max(0.f, (1.f - m_DayFraction) * m_DayDuration)));
  char left[16];
  std::snprintf(left, sizeof left, "%d:%02d", seconds / 60, seconds % 60);
  m_TimeLeft->SetText(HudTextWithValue("clock_time_left", left).GetData());
  m_TimeLeftBox->SetVisible(true);
  m_TimeLeftTimer = kTimeLeftSeconds;
}

void CUIClock::UpdateBeforeChildren() {
  CUISprite::UpdateBeforeChildren();
  const float d = m_DayFraction;
  // A new day began: the last hour shown belongs to the day before.
  if (d < m_LastShown) m_LastShown -= 1.f;
  if (d - m_LastShown > kHour) {
    m_LastShown = d;
    const float hour = std::round(d * 24.f);
    m_HandAngle = hour / 24.f * 2.f * std::numbers::pi_v<float> + 0.01f;
    // Only hour 0 passes this test: its angle is 0.01, while hour 1 is already at about 0.27.
    if (m_HandAngle < 0.1f) m_Pulse = 1.1f;
  }
}

void CUIClock::UpdateAfterChildren() {
  if (m_TimeLeftTimer > 0 && (m_TimeLeftTimer -= Quorvane::g_System.GetFrameStep()) <= 0)
    m_TimeLeftBox->SetVisible(false);
  // From 1.1 the pulse is back at 1 after half a second.
  if (m_Pulse > 1.f) m_Pulse = std::max(1.f, m_Pulse - 0.2f * Quorvane::g_System.GetFrameStep());
}

void CUIClock::Draw() {
  if (!m_Visible) return;
  // Both pictures are drawn at the pulse's size about the dial's centre, the hand turned.
  const float w = float(m_Width) * m_Pulse, h = float(m_Height) * m_Pulse;
  // Half the growth is taken off each side: a dial 100 wide at pulse 1.1 is drawn 110 wide,
  // starting 5 pixels further left.
  const float x = float(m_X) + (float(m_Width) - w) / 2, y = float(m_Y) + (float(m_Height) - h) / 2;
  for (Quorvane::CUISprite* part : {static_cast<Quorvane::CUISprite*>(this), m_Hand}) {
    Quorvane::CSprite* sprite = part->GetSprite();
    if (!sprite) continue;
    sprite->SetPosition(x, y);
    sprite->SetSize(w, h);
    sprite->SetAngle(part == m_Hand ? m_HandAngle : 0.f);
    sprite->Draw();
  }
  m_TimeLeftBox->Draw();
}
