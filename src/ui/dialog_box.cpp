#include "ui/dialog_box.h"

#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"

namespace Quorvane {

namespace {

// A call-back that answers every replacement with yet another message would never let the new
// one show: after this many the open message is simply replaced.
constexpr int MAX_REPLACED = 8;

const char* const BUTTON_NAMES[] = {"btleft", "btmiddle", "btright"};
const char* const LABEL_NAMES[] = {"lbleft", "lbmiddle", "lbright"};

}  // namespace

CUIDialogBox::CUIDialogBox() {
  SetVisible(false);
  AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));
}

void CUIDialogBox::BuildUI() {
  ReleaseUI();
  MakeDialogVeil(*this);

  CUILayout layout(800, 480);
  const uint32_t all = CUIDisplayParam::ALL_FLAGS;
  layout.Add("dialbox", all, 220, 100, 360, 290, true);
  layout.Add("title", all, 240, 125, 320, 30, true);
  layout.Add("mess", all, 248, 155, 310, 140, true);
  layout.Add("btleft", all, 245, 300, 90, 35, true);
  layout.Add("lbleft", all, 247, 302, 86, 30, true);
  layout.Add("btmiddle", all, 340, 300, 110, 35, true);
  layout.Add("lbmiddle", all, 342, 302, 106, 30, true);
  layout.Add("btright", all, 470, 300, 90, 35, true);
  layout.Add("lbright", all, 472, 302, 86, 30, true);

  AddNamedChild<CUISprite>(*this, "dialbox")
      ->SetTexture(g_RscManager.GetRscPath("ui/dialog/bg_dialbox").c_str());
  m_Title = AddNamedChild<CUILabel>(*this, "title");
  m_Message = AddNamedChild<CUILabel>(*this, "mess");
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    m_Buttons[i] = AddNamedChild<CUIButton>(*this, BUTTON_NAMES[i]);
    m_Buttons[i]->SetTexture(CUIButton::STATE_ON,
                             g_RscManager.GetRscPath("ui/onlineshop/bt_freecoins").c_str());
    m_Buttons[i]->RegisterOnRelease(this, &OnReleaseCB);
    m_ButtonLabels[i] = AddNamedChild<CUILabel>(*this, LABEL_NAMES[i]);
  }
  // Long texts shrink into their frames rather than run past the panel.
  for (CUILabel* label : {m_Title, m_Message}) {
    label->m_ShrinkToFit = true;
    SetWidgetLabelFont(*label);
  }
  for (CUILabel* label : m_ButtonLabels) {
    label->m_ShrinkToFit = true;
    SetButtonLabelFont(*label);
  }
  m_BuiltFont = GetWidgetFont();

  layout.Apply(this);
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnReleaseCB);
  Invalidate(true);
}

void CUIDialogBox::ReleaseUI() {
  RemoveAllChildren();
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    m_Buttons[i] = nullptr;
    m_ButtonLabels[i] = nullptr;
  }
  m_Title = m_Message = nullptr;
}

void CUIDialogBox::Show(const SDialogInfo& info) {
  // The box is marked closed before the replaced message hears of it, so that a message shown
  // from that call-back is itself replaced in turn instead of recursing.
  for (int replaced = 0; m_Visible && m_Info.m_Callback && replaced < MAX_REPLACED; ++replaced) {
    const SDialogInfo open = m_Info;
    SetVisible(false);
    open.m_Callback(open.m_UserData, open, NO_BUTTON);
  }

  if (!m_Title || !SameFont(m_BuiltFont, GetWidgetFont())) BuildUI();

  m_Info = info;
  m_Title->SetText(m_Info.m_Title.GetData());
  m_Message->SetText(m_Info.m_Message.GetData());

  const size_t count = m_Info.m_ButtonLabels.size();
  const auto label = [this](size_t i) { return m_Info.m_ButtonLabels[i].GetData(); };
  ShowButton(LEFT, count >= 2, count >= 2 ? label(0) : "");
  ShowButton(RIGHT, count >= 2, count >= 2 ? label(1) : "");
  ShowButton(MIDDLE, count == 1 || count == 3, count == 1 ? label(0) : count == 3 ? label(2) : "");
  SetVisible(true);
}

void CUIDialogBox::ShowButton(int which, bool shown, const char* label) {
  m_Buttons[which]->SetVisible(shown);
  m_Buttons[which]->m_State = CUIButton::STATE_ON;
  m_ButtonLabels[which]->SetVisible(shown);
  m_ButtonLabels[which]->SetText(label);
}

CUIButton* CUIDialogBox::GetButton(int index) const {
  return index >= 0 && index < BUTTON_COUNT ? m_Buttons[index] : nullptr;
}

CUILabel* CUIDialogBox::GetButtonLabel(int index) const {
  return index >= 0 && index < BUTTON_COUNT ? m_ButtonLabels[index] : nullptr;
}

bool CUIDialogBox::OnTouchCB(void*, CUIObject*, int32_t, int32_t) {
  return true;
}

bool CUIDialogBox::OnReleaseCB(void* userData, CUIObject* node, int32_t, int32_t) {
  return static_cast<CUIDialogBox*>(userData)->OnRelease(node);
}

bool CUIDialogBox::ButtonIndexOf(CUIObject* node, int32_t& index) const {
  if (node && node == m_Buttons[LEFT]) {
    index = 0;
  } else if (node && node == m_Buttons[RIGHT]) {
    index = 1;
  } else if (node && node == m_Buttons[MIDDLE]) {
    index = m_Info.m_ButtonLabels.size() == 1 ? 0 : 2;
  } else {
    // The veil or the panel: a message with buttons waits for one of them.
    if (!m_Info.m_ButtonLabels.empty()) return false;
    index = NO_BUTTON;
  }
  return true;
}

bool CUIDialogBox::OnRelease(CUIObject* node) {
  if (!m_Visible) return false;
  if (!m_Info.m_Callback) {
    Close();
    return false;
  }
  int32_t index = NO_BUTTON;
  if (!ButtonIndexOf(node, index)) return true;
  // Closed before the call-back runs, so that a message it shows (a retry question) stays open.
  const SDialogInfo answered = m_Info;
  Close();
  answered.m_Callback(answered.m_UserData, answered, index);
  return false;
}

void CUIDialogBox::Close() {
  RunDialogCloseHook();
  SetVisible(false);
}

}  // namespace Quorvane
