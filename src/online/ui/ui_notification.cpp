#include "online/ui/ui_notification.h"

#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "ui/dialog_style.h"
#include "ui/ui_adapt.h"
#include "ui/ui_label.h"

using Quorvane::CUIDisplayParam;

namespace {

// A child placed in the panel's 550 x 390 picture.
CUIDisplayParam Grid(float x, float y, float width, float height) {
  return CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, x / 550, y / 390, width / 550, height / 390, true);
}

Quorvane::CUILabel* AddLine(CUINotification& panel, const char* name, int font, const CUIDisplayParam& place) {
  auto* label = Quorvane::AddNamedChild<Quorvane::CUILabel>(panel, name);
  if (g_GamePtr) label->SetFont(g_GamePtr->GetFonts()[size_t(font)]);
  label->m_ShrinkToFit = true;
  label->m_Color = {59, 42, 30, 255};
  label->SetTextAlign(platform::HAlign::Left, platform::VAlign::Center);
  label->AddDisplayParam(place);
  return label;
}

}  // namespace

CUINotification::CUINotification() {
  SetName("mailpanel");
  SetTexture(g_RscManager.GetRscPath("ui/dialog/bg_dialbox").c_str());
  CUIDisplayParam place(CUIDisplayParam::ALL_FLAGS, 0.15625f, 0.09375f, 0.6875f, 0.8125f, false);
  Quorvane::UIDP_ADAPT_VB(place);
  AddDisplayParam(place);
  auto* icon = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "iconspr");
  icon->SetTexture(g_RscManager.GetRscPath("ui/ingame/ico_mail").c_str());
  icon->AddDisplayParam(Grid(251, 30, 48, 48));
  m_From = AddLine(*this, "tolbl", 1, Grid(37, 90, 488, 16));
  m_Object = AddLine(*this, "objectlbl", 1, Grid(37, 110, 488, 16));
  m_Message = AddLine(*this, "msglbl", 3, Grid(37, 140, 488, 64));
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnReleaseCB);
  SetVisible(false);
}

void CUINotification::Show() {
  m_PanelState = PANEL_SHOWN;
  SetVisible(true);
  Invalidate(true);
}

void CUINotification::Hide() {
  if (m_PanelState == PANEL_CLOSED) return;
  SetVisible(false);
  m_PanelState = PANEL_CLOSED;
  if (m_Closed) m_Closed(m_ClosedUser);
}

void CUINotification::SetFrom(const char* text) {
  m_From->SetText(text ? text : "");
}

void CUINotification::SetObject(const char* text) {
  m_Object->SetText(text ? text : "");
}

void CUINotification::SetMessage(const char* text) {
  m_Message->SetText(text ? text : "");
}

bool CUINotification::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

bool CUINotification::OnReleaseCB(void* panel, Quorvane::CUIObject*, int32_t, int32_t) {
  static_cast<CUINotification*>(panel)->Hide();
  return true;
}
