/*
 * Runs the open and close slide of a panel of buttons and the hints that point at its toggle. A
 * derived class calls BuildPieces once, sets m_Rest and fills the panel. Show then flips m_Shown,
 * and Update carries m_Slide towards 0 (open) or -1 (closed) and places the panel from it. Buttons
 * are switched off as soon as closing starts and on only when opening ends, so none is on while
 * the panel moves.
 */
#include "hud/slide_bar.h"

#include <algorithm>
#include <cmath>

#include "base/system.h"
#include "base/touch_manager.h"
#include "graphics/sprite.h"
#include "hud/hud_sound.h"
#include "hud/hud_text.h"
#include "ui/ui_button.h"
#include "ui/ui_sprite.h"

using Quorvane::CUIDisplayParam;

namespace {
constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;

// A piece placed on the screen, then kept to its edge on screens of another shape.
// Its shape on the reference screen is kept on every other: the buttons stay round.
void Place(Quorvane::CUIObject& node, CUISlideBar::AdaptFunction adapt, float x, float y, float w, float h) {
  node.AddDisplayParam(CUIDisplayParam(kAll, x, y, w, h, false).KeepReferenceShape());
  // Runs after the display parameter is added, as adapt receives only the node; a null adapt
  // leaves the placement as given.
  if (adapt) adapt(&node);
}
}  // namespace

Quorvane::CUISprite* CUISlideBar::AddArrow(Quorvane::CUIObject& node, float x, float y, float angle) {
  auto* arrow = new Quorvane::CUISprite();
  // BlinkArrow and ForgetArrow find the arrow by this name and cast it to a sprite, so no other
  // kind of child may use it.
  arrow->SetName("arrow");
  arrow->SetTexture(HudPicture("ui/tuto_arrow").c_str());
  if (Quorvane::CSprite* sprite = arrow->GetSprite()) sprite->SetAngle(angle);
  arrow->AddDisplayParam(CUIDisplayParam(kAll, x, y, 1, 1, true));
  arrow->SetVisible(false);
  node.AddChild(arrow);
  arrow->Release();
  return arrow;
}

// m_Panel doubles as the sign that the pieces exist: Update tests it alone before using the glow
// and the toggle.
void CUISlideBar::BuildPieces(const char* togglePicture, AdaptFunction adapt, float panelX, float panelY,
                              float panelW, float panelH, float toggleX, float toggleY, float arrowX,
                              float arrowY, float arrowAngle) {
  m_Panel = new Quorvane::CUIObject();
  m_Panel->SetName("panel");
  Place(*m_Panel, adapt, panelX, panelY, panelW, panelH);
  AddChild(m_Panel);
  m_Panel->Release();
  m_Toggle = new Quorvane::CUIButton();
  m_Toggle->SetName("toggle");
  m_Toggle->SetTexture(Quorvane::CUIButton::STATE_ON, HudPicture(togglePicture).c_str());
  Place(*m_Toggle, adapt, toggleX, toggleY, 0.09f, 0.15f);
  m_Toggle->RegisterOnRelease(this, &OnToggleUp);
  AddChild(m_Toggle);
  m_Toggle->Release();
  m_Glow = new Quorvane::CUISprite();
  m_Glow->SetTexture(HudPicture("ui/bt_shop_glow").c_str());
  Place(*m_Glow, adapt, toggleX, toggleY, 0.09f, 0.15f);
  m_Glow->SetVisible(false);
  AddChild(m_Glow);
  m_Glow->Release();
  m_ToggleArrow = new Quorvane::CUISprite();
  m_ToggleArrow->SetTexture(HudPicture("ui/tuto_arrow").c_str());
  if (Quorvane::CSprite* sprite = m_ToggleArrow->GetSprite()) sprite->SetAngle(arrowAngle);
  Place(*m_ToggleArrow, adapt, arrowX, arrowY, 0.09f, 0.15f);
  m_ToggleArrow->SetVisible(false);
  AddChild(m_ToggleArrow);
  m_ToggleArrow->Release();
}

void CUISlideBar::Show(bool open) {
  // m_Slide is left as it is, so a change in mid-slide reverses from the current position instead
  // of jumping.
  m_Shown = open;
  if (!open) EnableButtons(false);
  HudPlaySFX(open ? "sfx_appear" : "sfx_vanish");
  if (m_Panel) m_Panel->Invalidate(true);
}

void CUISlideBar::Update() {
  if (!m_Visible || !m_Panel) return CUIObject::Update();
  if (m_Glow->GetVisible()) {
    const float alpha =
        std::clamp(0.7f + 0.3f * float(std::sin(10.0 * Quorvane::g_System.GetRealTime())), 0.f, 1.f);
    // The pulse runs from 0.4 to 1. m_LastGlow starts at -1, outside that range, so the first
    // value is always applied.
    if (alpha != m_LastGlow) m_Glow->SetSpriteAlpha(alpha);
    m_LastGlow = alpha;
  }
  if (m_Shown) {
    const Quorvane::CTouchManager::STouch* touch = Quorvane::g_System.GetTouchManager().GetTouch(0);
    // The toggle is excluded because its release already flips the state; closing here on the
    // press would make that release reopen the panel.
    if (touch && touch->down && !m_Toggle->IntersectPoint(touch->x, touch->y) &&
        !m_Panel->IntersectPoint(touch->x, touch->y))
      Show(false);
  }
  // At 60 frames a second a step is 5 / 60 = 0.083, so a full slide takes about 12 frames.
  const float step = kSlideSpeed * Quorvane::g_System.GetFrameStep();
  bool moved = false;
  if (m_Shown && m_Slide < 0) {
    m_Slide += step;
    moved = true;
    if (m_Slide >= 0) {
      m_Slide = 0;
      EnableButtons(true);
    }
  } else if (!m_Shown && m_Slide > -1) {
    m_Slide = std::max(-1.f, m_Slide - step);
    moved = true;
  }
  // The offset is a share of the panel's own size: with m_Rest 0.135, a height of 1 and m_Slide
  // -0.5, the top is at -0.365. The cast allows editing in place, which must not add or remove
  // parameters during the loop.
  if (moved)
    for (CUIDisplayParam& param : const_cast<std::vector<CUIDisplayParam>&>(m_Panel->GetDisplayParams())) {
      if (m_Vertical)
        param.m_PosY = m_Rest + m_Slide * param.m_SizeY;
      else
        param.m_PosX = m_Rest + m_Slide * param.m_SizeX;
      m_Panel->Invalidate(true);
    }
  CUIObject::Update();
}

void CUISlideBar::ToggleReleased() {
  m_Glow->SetVisible(false);
  m_ToggleArrow->SetVisible(false);
  Show(!m_Shown);
}

void CUISlideBar::ShowToggleHint() {
  m_Glow->SetVisible(true);
  m_ToggleArrow->SetVisible(true);
}

// At most one button arrow shows at a time: the previous one is hidden first, and a null button
// just clears it.
void CUISlideBar::BlinkArrow(Quorvane::CUIObject* button) {
  if (m_BlinkingArrow) m_BlinkingArrow->SetVisible(false);
  m_BlinkingArrow = button ? static_cast<Quorvane::CUISprite*>(button->FindChild("arrow")) : nullptr;
  if (m_BlinkingArrow) m_BlinkingArrow->SetVisible(true);
}

void CUISlideBar::ForgetArrow(Quorvane::CUIObject* button) {
  // A press on any other button leaves the current arrow showing. Testing m_BlinkingArrow first
  // keeps a button without an arrow from matching null against null.
  if (!m_BlinkingArrow || !button || button->FindChild("arrow") != m_BlinkingArrow) return;
  m_BlinkingArrow->SetVisible(false);
  m_BlinkingArrow = nullptr;
}

bool CUISlideBar::OnToggleUp(void* bar, Quorvane::CUIObject*, int32_t, int32_t) {
  // The cast matches BuildPieces, which registers this as a CUISlideBar pointer.
  static_cast<CUISlideBar*>(bar)->ToggleReleased();
  return true;
}
