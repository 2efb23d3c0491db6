/*
 * Moves a vertical strip of five tabs and draws it from one number, m_Pos, from which the current
 * tab is always worked out. Touch callbacks change m_Pos and m_Speed, and Step then carries on
 * each frame with a slide to m_Target, a fling, or the settling onto the nearest tab. PlaceSprites
 * turns the result into sprite rectangles. A larger m_Pos means the column stands lower and an
 * earlier tab is current.
 */
#include "shop/ui_shop_tab.h"

#include <cmath>

#include "base/system.h"
#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"

namespace {

constexpr const char* kHighlights[CUIShopTab::kTabCount] = {
    "ui/shop/bt_fence_on", "ui/shop/bt_animals_on", "ui/shop/bt_buildings_on", "ui/shop/bt_decorations_on",
    "ui/shop/bt_employees_on"};
// One tab's step, and where in the column picture (512 high) the first tab's icon sits.
constexpr float kTabStep = 100.f / 512;
constexpr float kFirstIcon = 77.f / 512;
// The first tab's icon is at (p + kRestOffset) of the strip's height, the others one step lower each.
constexpr float kRestOffset = 0.05f + 9.f / 512;
constexpr float kIconSize = 90.f / 512;

float Clamp(float value, float low, float high) {
  return value < low ? low : value > high ? high : value;
}

}  // namespace

CUIShopTab::CUIShopTab() {
  // Wood behind the column, where it has slid away from the strip's ends.
  auto* back = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "back");
  back->SetTexture(g_RscManager.GetRscPath("white").c_str());
  back->SetSpriteColor(138, 90, 48, 255);
  back->AddDisplayParam(
      Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0.03f, 0.01f, 0.94f, 0.98f, true));
  m_Column = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "bg_shopbar");
  m_Column->SetTexture(g_RscManager.GetRscPath("ui/shop/bg_shopbar").c_str());
  m_Scroller = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "scroll_shop");
  m_Scroller->SetTexture(g_RscManager.GetRscPath("ui/shop/scroll_shop").c_str());
  for (int t = 0; t < kTabCount; ++t) {
    // Skips the 8 characters of "ui/shop/", so the child is named "bt_fence_on" and so on. Paths
    // in kHighlights must keep that prefix.
    m_Highlights[t] = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, kHighlights[t] + 8);
    m_Highlights[t]->SetTexture(g_RscManager.GetRscPath(kHighlights[t]).c_str());
  }
  Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "fg_shopbar")
      ->SetTexture(g_RscManager.GetRscPath("ui/shop/fg_shopbar").c_str());
  FindChild("fg_shopbar")
      ->AddDisplayParam(Quorvane::CUIDisplayParam::FillParent(Quorvane::CUIDisplayParam::ALL_FLAGS));
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnDrag(this, &OnDragCB);
  RegisterOnRelease(this, &OnReleaseCB);
  PlaceSprites();
}

float CUIShopTab::GetPosFromType(int tab) {
  return 0.35f - float(tab) * 100.f / 512.f;
}

// The inverse of GetPosFromType, with a shift of 9 units that matches the one in kRestOffset. At
// rest on tab 1 it rounds (100 - 9) / 100 = 0.91 to 1. Positions beyond the ends give the first or
// last tab.
int CUIShopTab::GetTypeFromPos(float p) {
  const long tab = lroundf(((0.35f - p) * 512.f - 9.f) / 100.f);
  return int(tab < 0 ? 0 : tab > kTabCount - 1 ? kTabCount - 1 : tab);
}

bool CUIShopTab::IsScrolling() const {
  return m_Touched || m_MovingToTarget || m_Speed != 0;
}

void CUIShopTab::PlaySound() {
  if (m_Sound) m_Sound(m_SoundUser, "sfx_category");
}

void CUIShopTab::ScrollToTab(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  m_Target = tab;
  if (tab == GetCurrentTab() && std::fabs(m_Pos - GetPosFromType(tab)) <= kArrival) return;
  m_MovingToTarget = true;
  // Earlier tabs rest at larger positions, so going back needs a positive speed. At 1 strip height
  // per second one tab takes about 0.2 s.
  m_Speed = tab < GetCurrentTab() ? 1.f : -1.f;
  // Within the same tab the numbers give no direction, so the positions decide it.
  if (tab == GetCurrentTab()) m_Speed = GetPosFromType(tab) > m_Pos ? 1.f : -1.f;
}

void CUIShopTab::Snap() {
  m_Pos = GetPosFromType(GetCurrentTab());
  m_Speed = 0;
  m_MovingToTarget = m_Touched = m_Dragged = false;
  PlaceSprites();
}

void CUIShopTab::JumpToTab(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  m_Pos = GetPosFromType(tab);
  m_Target = tab;
  Snap();
}

void CUIShopTab::SetVisible(bool visible) {
  // Hiding also drops a touch or slide in progress, so the strip stands at rest on a tab when it
  // is shown again.
  if (!visible) Snap();
  CUIObject::SetVisible(visible);
}

void CUIShopTab::Step(float dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  if (m_MovingToTarget) {
    const float target = GetPosFromType(m_Target);
    const float next = m_Pos + m_Speed * dt;
    // Passing the target counts as arriving. From 0.30 at speed 1, a step of 0.1 s gives 0.40,
    // beyond tab 0 at 0.35; without this test the strip would run on.
    if (std::fabs(next - target) <= kArrival || (m_Speed > 0 ? next >= target : next <= target)) {
      m_Pos = target;
      m_Speed = 0;
      m_MovingToTarget = false;
    } else {
      m_Pos = next;
    }
    return;
  }
  if (m_Touched) return;
  if (m_Speed != 0) {
    // A fling slows down until it is slow enough to settle.
    const float slowed = std::fabs(m_Speed) - m_Deceleration * dt;
    m_Speed = slowed <= kFlingSpeed ? 0 : std::copysign(slowed, m_Speed);
    m_Pos = Clamp(m_Pos + m_Speed * dt, -kLimit, kLimit);
    return;
  }
  const float rest = GetPosFromType(GetCurrentTab());
  if (std::fabs(m_Pos - rest) > kArrival) {
    m_Target = GetCurrentTab();
    m_MovingToTarget = true;
    // The speed stays constant during the settle, so it takes about a fifth of a second from any
    // distance: 0.05 away gives 0.25 per second.
    m_Speed = 5 * (rest - m_Pos);
    PlaySound();
  }
}

void CUIShopTab::UpdateBeforeChildren() {
  // Motion comes first, so the sprites show this frame's position.
  Step(Quorvane::g_System.GetFrameStep());
  PlaceSprites();
}

void CUIShopTab::PlaceSprites() {
  // Puts the first icon's centre at m_Pos + kRestOffset. On tab 0 the column's top is 0.35 + 0.05
  // + 9/512 - 77/512, about 0.267.
  const float columnTop = m_Pos + kRestOffset - kFirstIcon;
  m_Column->ResetDisplayParam();
  m_Column->AddDisplayParam(
      Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, columnTop, 1, 1, true));
  // The plate marks where the current tab rests.
  m_Scroller->ResetDisplayParam();
  m_Scroller->AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0.05f,
                                                        GetPosFromType(0) + kRestOffset - kIconSize / 2, 0.9f,
                                                        kIconSize, true));
  const int current = GetCurrentTab();
  for (int t = 0; t < kTabCount; ++t) {
    m_Highlights[t]->SetVisible(t == current);
    m_Highlights[t]->ResetDisplayParam();
    m_Highlights[t]->AddDisplayParam(Quorvane::CUIDisplayParam(
        Quorvane::CUIDisplayParam::ALL_FLAGS, 0.05f, columnTop + kFirstIcon + t * kTabStep - kIconSize / 2,
        0.9f, kIconSize, true));
  }
  Invalidate(true);
}

void CUIShopTab::Drag(int32_t y, int32_t previousY, float dt) {
  // A frame step near zero would turn a small movement into a huge speed.
  if (dt < 1e-4f) dt = 0.33f;
  // Speed is measured against the screen, position against the strip's own height. On a screen
  // 1000 pixels high, 20 pixels in 0.02 s give 20 * 0.7 / 20 = 0.7.
  const float height = Quorvane::g_System.GetScreenHeightF();
  // The column follows the finger: a finger moving down moves it down, towards the first tabs.
  float speed = height > 0 ? float(y - previousY) * 0.7f / (dt * height) : 0.f;
  speed = Clamp(speed, -kMaxSpeed, kMaxSpeed);
  if (std::fabs(speed) < kFlingSpeed) speed = 0;
  m_Dragged = true;
  m_MovingToTarget = false;
  m_Speed = speed;
  // The fastest fling, 1.8, brakes at 2.2 per second; below about 0.82 the minimum of 1 applies.
  m_Deceleration = std::max(1.f, std::fabs(2.2f * speed / kMaxSpeed));
  // The column follows the finger.
  if (GetHeight() > 0) m_Pos = Clamp(m_Pos + float(y - previousY) / float(GetHeight()), -kLimit, kLimit);
}

void CUIShopTab::ReleaseAt(int32_t y) {
  m_Touched = false;
  // Speed left by the last drag makes this a fling, which Step carries on now that m_Touched is
  // cleared.
  if (m_Speed != 0) {
    m_Dragged = false;
    return;
  }
  if (!m_Dragged && GetHeight() > 0) {
    const float finger = float(y - GetY()) / float(GetHeight());
    // 0.4 is the 0.35 of tab 0 plus the 0.05 in kRestOffset, so an icon's centre maps exactly to
    // its tab. With m_Pos 0.35, a tap at 0.61 gives 0.14, which is tab 1.
    ScrollToTab(GetTypeFromPos(m_Pos - finger + 0.4f));
    PlaySound();
  }
  m_Dragged = false;
}

bool CUIShopTab::OnTouchCB(void* userData, Quorvane::CUIObject*, int32_t, int32_t) {
  auto* strip = static_cast<CUIShopTab*>(userData);
  strip->m_Touched = true;
  strip->m_Dragged = false;
  strip->m_Speed = 0;
  return true;
}

bool CUIShopTab::OnDragCB(void* userData, Quorvane::CUIObject*, int32_t, int32_t y, int32_t,
                          int32_t previousY) {
  static_cast<CUIShopTab*>(userData)->Drag(y, previousY, Quorvane::g_System.GetFrameStep());
  return true;
}

bool CUIShopTab::OnReleaseCB(void* userData, Quorvane::CUIObject*, int32_t, int32_t y) {
  static_cast<CUIShopTab*>(userData)->ReleaseAt(y);
  return true;
}
