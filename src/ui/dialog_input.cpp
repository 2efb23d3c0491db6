/*
 * Asks the player for a text: a veil, a panel, a title and an OK button from the UI tree, with the
 * platform's own edit box laid over them. The first show builds all of it, and later ones reuse it
 * unless the font has changed. The OK button and the edit box's return both end in one submit
 * step, which closes the prompt only when the text is long enough and the owner's call-back
 * accepts it.
 */
#include "ui/dialog_input.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/system.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"

namespace Quorvane {

namespace {

constexpr platform::Color4B TEXT_COLOR{255, 255, 255, 255};
constexpr platform::Color4B PLACEHOLDER_COLOR{128, 128, 128, 255};
// Holds only until Show sets the request's own limit.
constexpr int DEFAULT_MAX_LENGTH = 20;

// Values outside the engine's ranges fall back to one line of any text, capitalised words.
platform::InputMode ToInputMode(int32_t mode) {
  return mode >= 0 && mode <= static_cast<int32_t>(platform::InputMode::SingleLine)
             ? static_cast<platform::InputMode>(mode)
             : platform::InputMode::SingleLine;
}

platform::InputFlag ToInputFlag(int32_t flag) {
  return flag >= 0 && flag <= static_cast<int32_t>(platform::InputFlag::LowercaseAllCharacters)
             ? static_cast<platform::InputFlag>(flag)
             : platform::InputFlag::InitialCapsWord;
}

}  // namespace

CUIDialogInput::CUIDialogInput() {
  CUISprite::SetVisible(false);
  AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));
}

CUIDialogInput::~CUIDialogInput() {
  // The edit box has this object as its delegate, so it must be let go before the object ends.
  ReleaseUI();
}

void CUIDialogInput::BuildUI() {
  ReleaseUI();
  MakeDialogVeil(*this);

  CUILayout layout(800, 480);
  const uint32_t all = CUIDisplayParam::ALL_FLAGS;
  layout.Add("dialbox", all, 220, 20, 360, 200, true);
  layout.Add("title", all, 240, 50, 320, 30, true);
  layout.Add("input", all, 248, 90, 310, 80, true);
  layout.Add("btmiddle", all, 340, 210, 110, 30, true);
  layout.Add("lbmiddle", all, 342, 212, 106, 26, true);

  AddNamedChild<CUISprite>(*this, "dialbox")
      ->SetTexture(g_RscManager.GetRscPath("ui/dialog/bg_dialbox").c_str());
  m_Title = AddNamedChild<CUILabel>(*this, "title");
  m_Title->m_ShrinkToFit = true;
  SetWidgetLabelFont(*m_Title);
  CUIButton* ok = AddNamedChild<CUIButton>(*this, "btmiddle");
  ok->SetTexture(CUIButton::STATE_ON, g_RscManager.GetRscPath("ui/onlineshop/bt_freecoins").c_str());
  ok->RegisterOnRelease(this, &OnReleaseCB);
  CUILabel* okLabel = AddNamedChild<CUILabel>(*this, "lbmiddle");
  okLabel->m_ShrinkToFit = true;
  SetButtonLabelFont(*okLabel);
  okLabel->SetText("OK");
  layout.Apply(this);

  // The engine's box covers the "input" rectangle; the engine's space has y going up.
  const platform::TtfConfig& font = GetWidgetFont();
  m_BuiltFont = font;
  // No child is called "input": this rectangle only places the edit box, in fractions of the
  // screen.
  const CUIDisplayParam& input = layout.Find("input")->m_DisplayParams.front();
  const float width = g_System.GetScreenWidthF(), height = g_System.GetScreenHeightF();
  const platform::Size size{width * input.m_SizeX, height * input.m_SizeY};
  // Stays null when the platform has no system UI; Show, SetVisible and Submit check for that.
  if (platform::ISystemUI* ui = platform::P().ui) m_EditBox = ui->CreateEditBox(size, "black.png");
  if (m_EditBox) {
    // The top edge is measured from the bottom: m_PosY 0.25 on a screen 480 high gives 360.
    m_EditBox->SetFrame({width * input.m_PosX, height * (1 - input.m_PosY)}, size);
    m_EditBox->SetFont(font.fontSize, TEXT_COLOR);
    m_EditBox->SetPlaceholderFont(font.fontSize, PLACEHOLDER_COLOR);
    m_EditBox->SetMaxLength(DEFAULT_MAX_LENGTH);
    m_EditBox->SetReturnType(platform::ReturnType::Done);
    m_EditBox->SetDelegate(this);
    // Hidden until Show has filled it in.
    m_EditBox->SetVisible(false);
    if (platform::IApplication* app = platform::P().app) app->AddNode(*m_EditBox);
  }

  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnReleaseCB);
  Invalidate(true);
}

void CUIDialogInput::ReleaseUI() {
  RemoveAllChildren();
  m_Title = nullptr;
  if (!m_EditBox) return;
  // The box leaves the application and loses its delegate while it still exists; only then is it
  // dropped.
  if (platform::IApplication* app = platform::P().app) app->RemoveNode(*m_EditBox);
  m_EditBox->SetDelegate(nullptr);
  m_EditBox.reset();
}

void CUIDialogInput::Show(const SInputInfo& info) {
  // An open prompt is not replaced: the second request is dropped and its call-back never runs.
  if (m_Visible) return;
  m_Info = info;
  if (!m_Title || !SameFont(m_BuiltFont, GetWidgetFont())) BuildUI();
  m_Title->SetText(m_Info.m_Title.GetData());
  if (m_EditBox) {
    m_EditBox->SetText(m_Info.m_InitialText.GetData());
    // Capped before the cast, as 4294967295 would otherwise become -1.
    m_EditBox->SetMaxLength(static_cast<int>(std::min<uint32_t>(m_Info.m_MaxLength, INT_MAX)));
    m_EditBox->SetPlaceholder(m_Info.m_Placeholder.GetData());
    m_EditBox->SetInputMode(ToInputMode(m_Info.m_InputMode));
    m_EditBox->SetInputFlag(ToInputFlag(m_Info.m_InputFlag));
  }
  SetVisible(true);
}

void CUIDialogInput::SetVisible(bool visible) {
  CUISprite::SetVisible(visible);
  // The edit box is not a child of this node, so it has to be shown and hidden along with it.
  if (m_EditBox) m_EditBox->SetVisible(visible);
}

void CUIDialogInput::Submit() {
  if (!m_Visible || !m_Info.m_Callback || !m_EditBox) return;
  // The minimum is in bytes, as the server counts names.
  const std::string text = m_EditBox->Text();
  // Too short a text leaves the prompt open: 3 bytes against a minimum of 4 do nothing.
  if (text.size() < m_Info.m_MinLength) return;
  // The call-back runs with the prompt still open, so false lets the player correct the text, and
  // a Show of this same box from inside it is ignored. The text pointer is good only during the
  // call.
  if (!m_Info.m_Callback(m_Info.m_UserData, text.c_str())) return;
  RunDialogCloseHook();
  SetVisible(false);
}

void CUIDialogInput::EditBoxReturn(platform::IEditBox&) {
  Submit();
}

bool CUIDialogInput::OnTouchCB(void*, CUIObject*, int32_t, int32_t) {
  return true;
}

bool CUIDialogInput::OnReleaseCB(void* userData, CUIObject* node, int32_t, int32_t) {
  auto* box = static_cast<CUIDialogInput*>(userData);
  // Registered on both the button and the full-screen box, so the name tells them apart: a release
  // beside the button leaves the prompt open.
  if (node && std::string(node->GetName().GetData()) == "btmiddle") box->Submit();
  return true;
}

}  // namespace Quorvane
