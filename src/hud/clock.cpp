/*
 * Turns the day fraction into a stepped hand angle and draws dial and hand itself. In each frame
 * UpdateBeforeChildren picks the angle and may start a pulse, UpdateAfterChildren lets the pulse
 * shrink, and Draw applies both to the two sprites.
 */
#include "hud/clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/system.h"
#include "graphics/sprite.h"
#include "hud/hud_text.h"

CUIClock::CUIClock() {
  SetName("clock");
  SetTexture(HudPicture("ui/ingame/clock").c_str());
  m_Hand = new Quorvane::CUISprite();
  m_Hand->SetName("clockhand");
  m_Hand->SetTexture(HudPicture("ui/ingame/clockhand").c_str());
  m_Hand->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(Quorvane::CUIDisplayParam::ALL_FLAGS));
  AddChild(m_Hand);
  m_Hand->Release();
}

void CUIClock::UpdateBeforeChildren() {
  CUISprite::UpdateBeforeChildren();
  const float d = m_DayFraction;
  // A new day began: the last hour shown belongs to the day before.
  if (d < m_LastShown) m_LastShown -= 1.f;
  // Just after midnight 0.98 has become -0.02, so the hand waits until the fraction passes about
  // 0.022.
  if (d - m_LastShown > kHour) {
    m_LastShown = d;
    const float hour = std::round(d * 24.f);
    m_HandAngle = hour / 24.f * 2.f * std::numbers::pi_v<float> + 0.01f;
    // Hour 0 gives 0.01 and hour 1 about 0.27, so only hour 0 starts the pulse.
    if (m_HandAngle < 0.1f) m_Pulse = 1.1f;
  }
}

void CUIClock::UpdateAfterChildren() {
  // From 1.1 back to 1 in half a second.
  if (m_Pulse > 1.f) m_Pulse = std::max(1.f, m_Pulse - 0.2f * Quorvane::g_System.GetFrameStep());
}

void CUIClock::Draw() {
  if (!m_Visible) return;
  // Both pictures are drawn at the pulse's size about the dial's centre, the hand turned.
  const float w = float(m_Width) * m_Pulse, h = float(m_Height) * m_Pulse;
  const float x = float(m_X) + (float(m_Width) - w) / 2, y = float(m_Y) + (float(m_Height) - h) / 2;
  for (Quorvane::CUISprite* part : {static_cast<Quorvane::CUISprite*>(this), m_Hand}) {
    Quorvane::CSprite* sprite = part->GetSprite();
    if (!sprite) continue;
    sprite->SetPosition(x, y);
    sprite->SetSize(w, h);
    sprite->SetAngle(part == m_Hand ? m_HandAngle : 0.f);
    sprite->Draw();
  }
}
