/*
 * Shows three counters, each a label and an icon with a pulse, kept in parallel arrays indexed by
 * EFigure. SetFigures only stores numbers; UpdateBeforeChildren writes the changed ones into the
 * labels and advances the pulses that are running. The Blink calls restart a pulse and can also
 * start the trail, which is updated and drawn along with the bar. The trail is not owned: it may
 * be null, and must otherwise stay valid while it is set.
 */
#include "hud/info_bar.h"

#include <algorithm>
#include <string>

#include "graphics/animation_ui.h"
#include "hud/hud_text.h"
#include "ui/screen.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"
#include "ui/ui_picture.h"

using Quorvane::CUIDisplayParam;
using Quorvane::Vec2f;

namespace {

constexpr const char* kLabelNames[] = {"lbcash", "lbap", "lbpop"};
constexpr const char* kIconNames[] = {"icash", "iap", "ipop"};
constexpr const char* kIconPictures[] = {"ui/shop/ico_money", "ui/shop/ico_points", "ui/shop/ico_pop"};
// Where each icon rests and where it jumps to at the top of its pulse (512 x 128 reference).
constexpr float kRest[3][2] = {{15, 7}, {186, 7}, {356, 7}};
constexpr float kPeak[3][2] = {{5, -2}, {175, -2}, {345, -2}};

}  // namespace

CUIInfoBar::CUIInfoBar() {
  SetTexture(HudPicture("ui/shop/bg_infos").c_str(), Quorvane::SUISubRect{0, 0, 1, 0.99f});
  Quorvane::CUILayout layout(512, 128);
  const uint32_t all = CUIDisplayParam::ALL_FLAGS;
  layout.Add("lbcash", all, 48, 14, 110, 27, true);
  layout.Add("lbap", all, 222, 14, 110, 27, true);
  layout.Add("lbpop", all, 397, 14, 96, 27, true);
  layout.Add("icash", all, 10, 6, 64, 64, true);
  layout.Add("iap", all, 174, 6, 64, 64, true);
  layout.Add("ipop", all, 336, 6, 64, 64, true);
  for (int i = 0; i < 3; ++i) {
    auto* label = new Quorvane::CUILabel();
    label->SetName(kLabelNames[i]);
    SetHudLabelFont(*label, 4);
    label->m_ShrinkToFit = true;
    AddChild(label);
    // The bar's child list keeps the label alive from here; m_Labels and m_Icons are plain
    // pointers.
    label->Release();
    m_Labels[i] = label;
    auto* icon = new Quorvane::CUISprite();
    icon->SetName(kIconNames[i]);
    icon->SetTexture(HudPicture(kIconPictures[i]).c_str());
    AddChild(icon);
    icon->Release();
    m_Icons[i] = icon;
    auto pulse = std::make_unique<Quorvane::CUIAnim>(icon, Vec2f{512, 128}, true);
    pulse->SetDuration(kPulseSeconds);
    // The icon grows from 42 to 64 and back while its corner moves up and left, so its middle
    // hardly shifts: for AP, 186 + 21 and 175 + 32 both give 207. The last key's time must match
    // kPulseSeconds.
    pulse->GetSizeChannel().AddFrame(0, Vec2f{42, 42});
    pulse->GetSizeChannel().AddFrame(0.15f, Vec2f{64, 64});
    pulse->GetSizeChannel().AddFrame(0.3f, Vec2f{42, 42});
    pulse->GetPositionChannel().AddFrame(0, Vec2f{kRest[i][0], kRest[i][1]});
    pulse->GetPositionChannel().AddFrame(0.15f, Vec2f{kPeak[i][0], kPeak[i][1]});
    pulse->GetPositionChannel().AddFrame(0.3f, Vec2f{kRest[i][0], kRest[i][1]});
    m_Pulses[i] = std::move(pulse);
  }
  // Applied last, because the entries refer by name to children that exist only after the loop.
  layout.Apply(this);
}

CUIInfoBar::~CUIInfoBar() = default;

void CUIInfoBar::SetFigures(int32_t cash, int32_t ap, int32_t popularity) {
  m_Figures = {cash, ap, std::max(popularity, 0)};
}

bool CUIInfoBar::IsPulsing(EFigure figure) const {
  return m_Pulses[figure]->GetPlayState() == Quorvane::CAnimation::PLAY_PLAYING;
}

void CUIInfoBar::Blink(EFigure figure, bool withTrail, float seconds) {
  if (withTrail && m_Trail) {
    const Quorvane::CUISprite* icon = m_Icons[figure];
    const float W = CScreen::s_ScreenSizeF.width, H = CScreen::s_ScreenSizeF.height;
    // Guards the divisions below before the screen has a size.
    if (W > 0 && H > 0) {
      // Pixels become screen fractions: an icon 80 wide at x = 100 on a screen of 800 gives a
      // radius of 0.1 * 0.6 = 0.06 and a centre of 0.125 + 0.03 = 0.155.
      const float rx = float(icon->GetWidth()) / W * 0.6f, ry = float(icon->GetHeight()) / H * 0.6f;
      m_Trail->Start(kIconNames[figure], float(icon->GetX()) / W + rx * 0.5f,
                     float(icon->GetY()) / H + ry * 0.5f, rx, ry, seconds);
    }
  }
  // Stopped first so that a blink during a running pulse begins again from the first key.
  m_Pulses[figure]->Stop();
  m_Pulses[figure]->Start();
}

void CUIInfoBar::BlinkCash(bool withTrail) {
  Blink(FIGURE_CASH, withTrail, 2.f);
}

void CUIInfoBar::BlinkAP(bool withTrail) {
  Blink(FIGURE_AP, withTrail, 3.f);
}

void CUIInfoBar::BlinkPop() {
  Blink(FIGURE_POP, false, 0);
}

void CUIInfoBar::UpdateBeforeChildren() {
  CUISprite::UpdateBeforeChildren();
  // m_Shown starts at -1 and m_Figures at 0, so the first update writes "0" even before SetFigures
  // is called.
  for (int i = 0; i < 3; ++i) {
    // The label is laid out again only when its figure changed.
    if (m_Shown[i] != m_Figures[i]) {
      m_Shown[i] = m_Figures[i];
      m_Labels[i]->SetText(std::to_string(m_Figures[i]).c_str());
    }
    if (IsPulsing(EFigure(i))) m_Pulses[i]->Update();
  }
  if (m_Trail) m_Trail->Update();
}

void CUIInfoBar::DrawAfterChildren() {
  if (m_Trail) m_Trail->Draw();
  CUISprite::DrawAfterChildren();
}
