/*
 * Slides a dialog picture in and out with two prepared animations, driven by a small state
 * machine. BuildPanel must run first, since it creates the slides; Show and Hide only set the
 * state and start one, and Update advances it and moves on to shown or hidden when it stops.
 * Derived panels read m_PanelState and hook in through OnHidden.
 */
#include "race/ui_race_panel.h"

#include "graphics/animation_ui.h"
#include "race/race_ui_common.h"
#include "ui/ui_adapt.h"

namespace {

// Fractions of the screen; the slides take them in 800 x 480 reference pixels.
constexpr float kPanelX = 0.15625f, kHiddenY = 1.0208334f, kShownY = 0.19791667f;
constexpr float kPanelWidth = 0.6875f, kPanelHeight = 0.8125f;
constexpr float kReferenceWidth = 800, kReferenceHeight = 480;

// Both the resting parameter and the ends of the slides come from here, so they get the same
// adaptation to the screen and the panel does not jump when a slide begins.
Quorvane::CUIDisplayParam Adapted(float y) {
  Quorvane::CUIDisplayParam param(Quorvane::CUIDisplayParam::ALL_FLAGS, kPanelX, y, kPanelWidth, kPanelHeight,
                                  false);
  Quorvane::UIDP_ADAPT_VB(param);
  return param;
}

std::unique_ptr<Quorvane::CUIAnim> Slide(Quorvane::CUIObject* panel, float fromY, float toY) {
  auto anim =
      std::make_unique<Quorvane::CUIAnim>(panel, Quorvane::Vec2f{kReferenceWidth, kReferenceHeight}, true);
  const Quorvane::CUIDisplayParam from = Adapted(fromY), to = Adapted(toY);
  // Before adaptation the hidden place is (125, 490), just below the 480 high reference screen,
  // and the shown place is (125, 95).
  anim->GetPositionChannel().AddFrame(0, {from.m_PosX * kReferenceWidth, from.m_PosY * kReferenceHeight});
  anim->GetPositionChannel().AddFrame(CUIRacePanel::kSlideSeconds,
                                      {to.m_PosX * kReferenceWidth, to.m_PosY * kReferenceHeight});
  anim->SetDuration(CUIRacePanel::kSlideSeconds);
  return anim;
}

}  // namespace

CUIRacePanel::CUIRacePanel() = default;
CUIRacePanel::~CUIRacePanel() = default;

void CUIRacePanel::BuildPanel() {
  SetTexture(RaceUI::Picture("ui/dialog/bg_dialbox").c_str());
  // Clears the parameter of an earlier build, so that building again does not pile up a second
  // one.
  ResetDisplayParam();
  AddDisplayParam(Adapted(kHiddenY));
  m_ShowAnim = Slide(this, kHiddenY, kShownY);
  m_HideAnim = Slide(this, kShownY, kHiddenY);
  m_PanelState = PANEL_HIDDEN;
  SetVisible(false);
}

void CUIRacePanel::ReleasePanel() {
  m_ShowAnim.reset();
  m_HideAnim.reset();
  RemoveAllChildren();
}

void CUIRacePanel::Show() {
  // Without BuildPanel there is no slide, and the state would stay at PANEL_SHOWING.
  m_PanelState = PANEL_SHOWING;
  if (m_ShowAnim) m_ShowAnim->Start();
  SetVisible(true);
}

void CUIRacePanel::Hide() {
  m_PanelState = PANEL_HIDING;
  if (m_HideAnim) m_HideAnim->Start();
}

void CUIRacePanel::Update() {
  CUISprite::Update();
  if (m_PanelState == PANEL_SHOWING && m_ShowAnim) {
    m_ShowAnim->Update();
    if (m_ShowAnim->GetPlayState() == Quorvane::CAnimation::PLAY_STOPPED) m_PanelState = PANEL_SHOWN;
  } else if (m_PanelState == PANEL_HIDING && m_HideAnim) {
    m_HideAnim->Update();
    if (m_HideAnim->GetPlayState() == Quorvane::CAnimation::PLAY_STOPPED) {
      // Set before OnHidden, so that an override can replace it with a state of its own.
      m_PanelState = PANEL_HIDDEN;
      SetVisible(false);
      OnHidden();
    }
  }
}
