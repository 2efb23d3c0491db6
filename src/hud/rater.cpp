/*
 * Shows the rating prompt as a panel whose children exist only while it is visible: showing builds
 * them, hiding removes them. All three answer buttons share one release callback, which tells them
 * apart by node name. Yes and no are passed to the HUD's host, while later records nothing, and
 * each of the three turns the HUD's pages back on before the prompt hides.
 */
#include "hud/rater.h"

#include <cstring>

#include "hud/hud_text.h"
#include "hud/main_ui.h"
#include "ui/dialog_style.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"

using Quorvane::CUIDisplayParam;

CUIRater::CUIRater(CMainUI& hud) : m_Hud(hud) {
  SetName("rater");
  AddDisplayParam(
      CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0.1375f, 0.17083334f, 0.725f, 0.6666667f, false));
  // The base call only sets the flag; the class's own SetVisible would also run ReleaseUI, with
  // nothing built yet.
  CUISprite::SetVisible(false);
}

void CUIRater::BuildUI() {
  SetTexture(HudPicture("alan/alan_plain").c_str());
  // Rectangles are in units of a 600 by 340 design and are tied to the children by name, so a name
  // here must match the one given to AddNamedChild below. Each button label is inset by 2 units:
  // btyes at 230, 80 wide, holds lbyes at 232, 76 wide.
  Quorvane::CUILayout layout(600, 340);
  const uint32_t all = CUIDisplayParam::ALL_FLAGS;
  layout.Add("dialbox", all, 220, 20, 360, 280, true);
  layout.Add("title", all, 240, 50, 320, 30, true);
  layout.Add("mess", all, 248, 90, 310, 160, true);
  layout.Add("btyes", all, 230, 280, 80, 30, true);
  layout.Add("lbyes", all, 232, 282, 76, 26, true);
  layout.Add("btmaybe", all, 340, 280, 110, 30, true);
  layout.Add("lbmaybe", all, 342, 282, 106, 26, true);
  layout.Add("btno", all, 480, 280, 80, 30, true);
  layout.Add("lbno", all, 482, 282, 76, 26, true);
  Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "dialbox")
      ->SetTexture(HudPicture("ui/dialog/bg_dialbox").c_str());
  auto label = [this](const char* name, const char* key, bool shrink) {
    auto* node = Quorvane::AddNamedChild<Quorvane::CUILabel>(*this, name);
    SetHudLabelFont(*node, 3);
    node->m_ShrinkToFit = shrink;
    node->SetText(HudText(key));
    return node;
  };
  label("title", "rater_title", false);
  label("mess", "rater_desc", false)->SetTextAlign(platform::HAlign::Left, platform::VAlign::Top);
  // Button name, label name, text key. OnReleaseCB compares the button names, so renaming one here
  // means changing it there too.
  const char* const answers[][3] = {{"btyes", "lbyes", "answer_yes"},
                                    {"btmaybe", "lbmaybe", "answer_later"},
                                    {"btno", "lbno", "answer_no"}};
  for (const auto& answer : answers) {
    auto* button = Quorvane::AddNamedChild<Quorvane::CUIButton>(*this, answer[0]);
    button->SetTexture(Quorvane::CUIButton::STATE_ON, HudPicture("ui/onlineshop/bt_freecoins").c_str());
    button->RegisterOnRelease(this, &OnReleaseCB);
    label(answer[1], answer[2], true);
  }
  // Comes after the children are added, since the layout places them by name.
  layout.Apply(this);
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnReleaseCB);
  Invalidate(true);
}

void CUIRater::ReleaseUI() {
  SetTexture(nullptr);
  RemoveAllChildren();
}

// Showing an already built prompt keeps its children, so a repeated call does not double them.
// Hiding drops them, and the next showing fetches pictures and texts afresh.
void CUIRater::SetVisible(bool visible) {
  if (visible && GetChildren().empty()) BuildUI();
  if (!visible) ReleaseUI();
  CUISprite::SetVisible(visible);
}

bool CUIRater::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}

bool CUIRater::OnReleaseCB(void* userData, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* rater = static_cast<CUIRater*>(userData);
  // A release on the panel itself, outside the buttons, is no answer and leaves the prompt open.
  if (node == rater) return true;
  const char* name = node->GetName().GetData();
  // Without a host the answer is recorded nowhere, yet the prompt still closes.
  IHudHost* host = rater->m_Hud.GetHost();
  if (std::strcmp(name, "btyes") == 0) {
    if (host) host->RateGame();
  } else if (std::strcmp(name, "btno") == 0) {
    if (host) host->SetRated();
  } else if (std::strcmp(name, "btmaybe") != 0) {
    return true;
  }
  rater->m_Hud.EnablePages(true);
  // Kept last because it removes the children, the pressed button among them: node and name must
  // not be used after it.
  rater->SetVisible(false);
  return false;
}
