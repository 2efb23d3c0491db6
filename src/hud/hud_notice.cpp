/*
 * Shows one line of text on a pill for a limited time. Show restarts the countdown and full
 * opacity, and each update takes the frame's time off it, fading picture and text together near
 * the end and then hiding the notice.
 */
#include "hud/hud_notice.h"

#include <algorithm>

#include "base/system.h"
#include "hud/hud_text.h"
#include "ui/ui_label.h"

using Quorvane::CUIDisplayParam;

namespace {
constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;
constexpr platform::Color4B kTextColor{0x4a, 0x2f, 0x1f, 255};
}  // namespace

CUIHudNotice::CUIHudNotice() {
  SetName("hudnotice");
  // A cream pill under the info bar's counters, dark brown text on it: readable on any ground.
  SetTexture(HudPicture("ui/ingame/warningbar").c_str());
  m_Label = new Quorvane::CUILabel();
  SetHudLabelFont(*m_Label, 1);
  m_Label->m_ShrinkToFit = true;
  m_Label->m_Color = kTextColor;
  m_Label->AddDisplayParam(CUIDisplayParam(kAll, 0.04f, 0.1f, 0.92f, 0.8f, true));
  AddChild(m_Label);
  m_Label->Release();
  SetVisible(false);
}

void CUIHudNotice::Show(const char* text) {
  if (!text || !*text) {
    SetVisible(false);
    m_Left = 0;
    return;
  }
  m_Label->SetText(text);
  m_Left = kShowSeconds;
  SetAlpha(1);
  SetVisible(true);
  Invalidate(true);
}

const char* CUIHudNotice::GetText() const {
  return m_Label->GetText().GetData();
}

// The picture and the label hold separate alphas, so both are set here. Clamping comes before the
// cast, which could not hold values outside 0 to 255.
void CUIHudNotice::SetAlpha(float alpha) {
  SetSpriteAlpha(alpha);
  m_Label->m_Color.a = uint8_t(std::clamp(alpha, 0.f, 1.f) * 255.f);
}

void CUIHudNotice::UpdateBeforeChildren() {
  CUISprite::UpdateBeforeChildren();
  if (!GetVisible()) return;
  m_Left -= Quorvane::g_System.GetFrameStep();
  if (m_Left <= 0) {
    SetVisible(false);
    return;
  }
  // Stays at 1 until kFadeSeconds are left, then falls evenly: 0.25 s left gives 0.5.
  SetAlpha(std::min(1.f, m_Left / kFadeSeconds));
}
