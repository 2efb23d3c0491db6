/*
 * Asks the player to accept or refuse a loan: the constructor builds the hidden panel, Setup fills
 * it in for one request, and Show puts it up. A release on either button ends in OnReleaseCB,
 * which hides the panel and passes the request and the choice to the answer callback. The panel
 * holds one reference to the request from Setup until it is answered, replaced or the panel is
 * destroyed.
 */
#include "online/ui/ui_loan_response.h"

#include <string>

#include "base/json/json_value.h"
#include "objects/gp_object.h"
#include "online/ui/mail_panel_style.h"
#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"

using mail_panel::Grid;

namespace {

Quorvane::CUIButton* AddAnswer(CUILoanResponse& panel, const char* name, const char* picture, float x) {
  auto* button = Quorvane::AddNamedChild<Quorvane::CUIButton>(panel, name);
  button->SetTexture(Quorvane::CUIButton::STATE_ON,
                     g_RscManager.GetRscPath((std::string("ui/dialog/") + picture + "_on").c_str()).c_str());
  button->SetTexture(Quorvane::CUIButton::STATE_PRESSED,
                     g_RscManager.GetRscPath((std::string("ui/dialog/") + picture + "_p").c_str()).c_str());
  button->AddDisplayParam(Grid(x, 270, 48, 48));
  return button;
}

}  // namespace

CUILoanResponse::CUILoanResponse() {
  SetName("loanpanel");
  mail_panel::Dress(*this);
  m_From = mail_panel::AddLine(*this, "fromlbl", 1, Grid(37, 90, 488, 16));
  m_Object = mail_panel::AddLine(*this, "objectlbl", 1, Grid(37, 110, 488, 16));
  m_Icon = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "objecticon");
  m_Icon->AddDisplayParam(Grid(175, 130, 200, 200));
  m_Accept = AddAnswer(*this, "acceptbtn", "bt_accept", 482);
  m_Refuse = AddAnswer(*this, "refusebtn", "bt_refuse", 33);
  // Both buttons share one handler, which tells them apart by the node it is given.
  for (Quorvane::CUIButton* button : {m_Accept, m_Refuse}) button->RegisterOnRelease(this, &OnReleaseCB);
  RegisterOnTouch(this, &OnTouchCB);
  // Releases get the touch handler too, so a tap beside the buttons neither answers nor closes the
  // panel.
  RegisterOnRelease(this, &OnTouchCB);
  SetVisible(false);
}

CUILoanResponse::~CUILoanResponse() {
  if (m_Request) m_Request->Release();
}

void CUILoanResponse::Setup(CJSONObject* request, const CGpObject& animal, const char* senderLine,
                            const char* objectLine) {
  // The new reference is taken before the old one is dropped, so setting up the same request again
  // cannot destroy it in between.
  if (request) request->AddRef();
  if (m_Request) m_Request->Release();
  m_Request = request;
  m_From->SetText(senderLine ? senderLine : "");
  m_Object->SetText(objectLine ? objectLine : "");
  const std::string icon = CRscManager::UID2CatalogPath(animal.GetLogicName()) + "/shopicon";
  m_Icon->SetTexture(g_RscManager.GetRscPath(icon.c_str()).c_str());
}

void CUILoanResponse::Show() {
  SetVisible(true);
  Invalidate(true);
}

void CUILoanResponse::Hide() {
  SetVisible(false);
}

bool CUILoanResponse::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;  // modal: nothing under the panel is touched while it shows
}

bool CUILoanResponse::OnReleaseCB(void* data, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* panel = static_cast<CUILoanResponse*>(data);
  CJSONObject* request = panel->m_Request;
  if (!request) return true;
  // The panel lets go of the pointer and hides before the callback runs, so the callback may set
  // up and show the next request. The local pointer keeps the reference until the release below,
  // and a second tap finds null and answers nothing.
  panel->m_Request = nullptr;
  panel->Hide();
  if (panel->m_Answer) panel->m_Answer(panel->m_AnswerUser, request, node == panel->m_Accept);
  request->Release();
  return true;
}
