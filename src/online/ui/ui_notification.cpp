/*
 * Shows one mail as three text lines and tells its owner when it is closed. The owner sets the
 * texts and calls Show; a tap released on the panel calls Hide, which runs the closed callback.
 */
#include "online/ui/ui_notification.h"

#include "online/ui/mail_panel_style.h"
#include "ui/ui_label.h"

using mail_panel::AddLine;
using mail_panel::Grid;

CUINotification::CUINotification() {
  SetName("mailpanel");
  mail_panel::Dress(*this);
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
  // A panel that was not shown, or is already closed, reports nothing, so each showing gives at
  // most one callback.
  if (m_PanelState == PANEL_CLOSED) return;
  SetVisible(false);
  // Closed is recorded before the callback, which may therefore call Show for the next mail
  // without its state being overwritten here.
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
