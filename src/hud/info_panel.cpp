/*
 * Builds the panel once, then refills it for every object shown. A caller runs ClearContent, adds
 * the title, rows and icons, and calls Show, which lays out the icons and starts the opening
 * animation. Update moves the state on as the animations end. The rows and the icon strip share
 * one pen, which moves down the panel as they are placed.
 */
#include "hud/info_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/system.h"
#include "base/touch_manager.h"
#include "graphics/animation_ui.h"
#include "hud/hud_text.h"
#include "ui/progress_bar.h"
#include "ui/screen.h"
#include "ui/ui_label.h"

using Quorvane::CUIDisplayParam;
using Quorvane::Vec2f;

namespace {

constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;

// The parent's link keeps the child alive once the creator's reference is released, so the
// returned pointer holds only until the child is removed.
template <class T>
T* AddPanelChild(Quorvane::CUIObject& parent, T* child, float x, float y, float w, float h) {
  child->AddDisplayParam(CUIDisplayParam(kAll, x, y, w, h, true));
  parent.AddChild(child);
  child->Release();
  return child;
}

// Accepts null, because BuildUI calls ReleaseUI before the title and the warning bar first exist.
void RemoveAndRelease(Quorvane::CUIObject& parent, Quorvane::CUIObject* child) {
  if (child) parent.RemoveChild(child);
}

}  // namespace

CUIRentability::~CUIRentability() = default;

// On 4:3 screens the box is a third wider in reference units: its left edge is then 400 - 233.33 =
// 166.67 instead of 225.
float CUIRentability::PanelWidth() const {
  return CScreen::s_ScreenAR == 1 ? 466.6667f : 350.f;
}

void CUIRentability::BuildUI() {
  ReleaseUI();
  const float w = PanelWidth();
  m_PenX = kPenX;
  m_PenY = kPenY;
  ResetDisplayParam();
  AddDisplayParam(CUIDisplayParam(kAll, (400.f - w / 2) / 800.f, 0.23958333f, 0, 0, false));
  SetTexture(HudPicture("ui/ingame/bg_infobox").c_str());

  m_Open = std::make_unique<Quorvane::CUIAnim>(this, Vec2f{800, 480}, false);
  m_Open->SetDuration(kOpenSeconds);
  m_Open->GetSizeChannel().AddFrame(0, Vec2f{0, 0});
  m_Open->GetSizeChannel().AddFrame(kOpenSeconds, Vec2f{w, 350});
  m_Open->GetPositionChannel().AddFrame(0, Vec2f{400, 240});
  m_Open->GetPositionChannel().AddFrame(kOpenSeconds, Vec2f{400 - w / 2, 115});
  // The closing runs the opening's frames backwards. The open end matches the resting position set
  // above, as 0.23958333 of 480 is 115.
  m_Close = std::make_unique<Quorvane::CUIAnim>(this, Vec2f{800, 480}, false);
  m_Close->SetDuration(kOpenSeconds);
  m_Close->GetSizeChannel().AddFrame(0, Vec2f{w, 350});
  m_Close->GetSizeChannel().AddFrame(kOpenSeconds, Vec2f{0, 0});
  m_Close->GetPositionChannel().AddFrame(0, Vec2f{400 - w / 2, 115});
  m_Close->GetPositionChannel().AddFrame(kOpenSeconds, Vec2f{400, 240});

  m_Title = AddPanelChild(*this, new Quorvane::CUILabel(), 0, 0.09765625f, 1, 0.04571429f);
  SetHudLabelFont(*m_Title, 3);
  m_Title->m_ShrinkToFit = true;
  m_WarningBar = new Quorvane::CUISprite();
  m_WarningBar->SetTexture(HudPicture("ui/ingame/warningbar").c_str());
  AddPanelChild(*this, m_WarningBar, m_PenX - 0.0390625f, 0, 0.58203125f, 0.0546875f);
  // The bar's height on the panel is known only after the rows, so LayoutIcons places it and shows
  // it if there are icons.
  m_WarningBar->SetVisible(false);
  RegisterOnTouch(this, &OnTouch);
  RegisterOnRelease(this, &OnRelease);
  SetVisible(false);
  m_State = STATE_BUILT;
}

void CUIRentability::ReleaseUI() {
  ClearContent();
  RemoveAndRelease(*this, m_Title);
  RemoveAndRelease(*this, m_WarningBar);
  m_Title = nullptr;
  m_WarningBar = nullptr;
  m_Open.reset();
  m_Close.reset();
}

// The lists hold plain pointers, so the children are removed before the lists are emptied. The pen
// goes back to the top; without that, the next object's rows would start below the old ones.
void CUIRentability::ClearContent() {
  for (auto& [icon, value] : m_Rows) {
    RemoveAndRelease(*this, icon);
    RemoveAndRelease(*this, value);
  }
  for (Quorvane::CUISprite* icon : m_Icons) RemoveAndRelease(*this, icon);
  m_Rows.clear();
  m_Icons.clear();
  m_PenX = kPenX;
  m_PenY = kPenY;
}

void CUIRentability::SetTitle(const char* title) {
  if (m_Title) m_Title->SetText(title ? title : "");
}

platform::Color4B CUIRentability::GaugeColor(float value, bool inverted) {
  // An overcrowded pen or a loan past its end gives values outside 0..1; no value is red.
  float e = inverted ? 1.f - value : value;
  // The NaN test comes first because clamp would let NaN through, and neither NaN nor a negative
  // number may be converted to unsigned.
  e = std::isnan(e) ? 0.f : std::clamp(e, 0.f, 1.f);
  const unsigned hue = unsigned(e * 120.f);
  // Hue 0..120 at full saturation and brightness: red rises to yellow, then green stays.
  const float x = 1.f - std::abs(std::fmod(float(hue) / 60.f, 2.f) - 1.f);
  float r = 0, g = 0;
  // A value of 0.25 gives hue 30 and x 0.5, so red 255 and green 127; 0.75 gives hue 90, so red
  // 127 and green 255. Hue 60 falls in the second branch, where x is 1 and both are full.
  if (hue < 60) {
    r = 1;
    g = x;
  } else {
    r = x;
    g = 1;
  }
  return {uint8_t(r * 255.f), uint8_t(g * 255.f), 0, 255};
}

// Puts the icon at the pen and the value to its right. Inverting changes only a gauge's colour,
// not its length, and has no effect on a number.
void CUIRentability::AddRentability(const char* picture, float value, ValueType kind, bool inverted) {
  auto* icon = new Quorvane::CUISprite();
  icon->SetTexture(HudPicture(picture).c_str());
  AddPanelChild(*this, icon, m_PenX, m_PenY, kIconSize, kIconSize);
  const float x = m_PenX + 0.140625f, y = m_PenY + 0.03125f, w = 0.34285715f, h = 0.04571429f;
  Quorvane::CUIObject* widget = nullptr;
  if (kind == VALUE_NUMBER) {
    auto* label = new Quorvane::CUILabel();
    SetHudLabelFont(*label, 3);
    label->SetTextAlign(platform::HAlign::Right, platform::VAlign::Center);
    char text[16];
    // The fraction is cut off, not rounded: 12.9 shows as 12.
    std::snprintf(text, sizeof text, "%d", int(value));
    label->SetText(text);
    widget = AddPanelChild(*this, label, x, y, w, h);
  } else {
    auto* bar = new Quorvane::CUIProgressBar("ui/ingame/bg_gauge", "ui/ingame/gauge");
    bar->SetProgression(value);
    bar->SetFgColor(GaugeColor(value, inverted));
    widget = AddPanelChild(*this, bar, x, y, w, h);
  }
  m_Rows.emplace_back(icon, widget);
  m_PenY += kRowStep;
}

void CUIRentability::AddIcon(const char* picture) {
  auto* icon = new Quorvane::CUISprite();
  icon->SetTexture(HudPicture(picture).c_str());
  // Placed at 0, 0 for now, since each icon's place depends on how many there are.
  m_Icons.push_back(AddPanelChild(*this, icon, 0, 0, kIconSize, kIconSize));
}

// Moves the pen past the strip even when there are no icons, so ClearContent has to run between
// two calls or the strip slides further down.
void CUIRentability::LayoutIcons() {
  if (!m_WarningBar) return;
  m_WarningBar->SetVisible(!m_Icons.empty());
  if (CUIDisplayParam* bar = m_WarningBar->FindDisplayParam()) {
    bar->m_PosY = m_PenY;
    const float n = float(m_Icons.size());
    for (size_t b = 0; b < m_Icons.size(); ++b)
      if (CUIDisplayParam* param = m_Icons[b]->FindDisplayParam()) {
        // Centres the row by its steps: three icons start at 0.5 - 3 * 0.1143 / 2 = 0.329, then
        // 0.443 and 0.557.
        param->m_PosX = 0.5f - n * kIconStep * 0.5f + float(b) * kIconStep;
        param->m_PosY = m_PenY;
      }
    m_PenY += bar->m_SizeY + 0.011428571f;
  }
  Invalidate(true);
}

void CUIRentability::Show() {
  if (!m_Open) return;
  LayoutIcons();
  m_State = STATE_OPENING;
  SetVisible(true);
  // The panel may be shown again while it is still closing; only one of the two animations may
  // drive its size.
  m_Close->Stop();
  m_Open->Start();
  m_Open->Update();
}

void CUIRentability::Hide() {
  // A panel already closing or closed is left alone, so the callback is not called twice for one
  // closing.
  if (!m_Close || m_State == STATE_CLOSING || m_State == STATE_CLOSED) return;
  if (m_OnHide) m_OnHide(m_OnHideData);
  m_State = STATE_CLOSING;
  m_Open->Stop();
  m_Close->Start();
}

void CUIRentability::Update() {
  if (m_State == STATE_OPENING && m_Open) {
    m_Open->Update();
    if (m_Open->GetPlayState() != Quorvane::CAnimation::PLAY_PLAYING) m_State = STATE_OPEN;
  } else if (m_State == STATE_CLOSING && m_Close) {
    m_Close->Update();
    if (m_Close->GetPlayState() != Quorvane::CAnimation::PLAY_PLAYING) {
      m_State = STATE_CLOSED;
      // Hidden only when the animation has ended, so that the shrinking is seen.
      SetVisible(false);
    }
  }
  if ((m_State == STATE_OPENING || m_State == STATE_OPEN) && m_Visible) {
    const Quorvane::CTouchManager::STouch* touch = Quorvane::g_System.GetTouchManager().GetTouch(0);
    // A press outside the box closes it at once, read here from the first touch; a tap on the box
    // closes it on release, through OnRelease.
    if (touch && touch->down && !IntersectPoint(int32_t(touch->x), int32_t(touch->y))) Hide();
  }
  CUISprite::Update();
}

// Takes the press without acting on it; the closing waits for the release.
bool CUIRentability::OnTouch(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

bool CUIRentability::OnRelease(void* panel, Quorvane::CUIObject*, int32_t, int32_t) {
  static_cast<CUIRentability*>(panel)->Hide();
  return true;
}
