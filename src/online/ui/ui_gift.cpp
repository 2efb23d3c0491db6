/*
 * Lays out a modal panel offering the amounts in kAmounts and passes the chosen one to the m_Send
 * callback. The constructor builds the child nodes once; later calls change only texts, colours,
 * visibility and the stamp's place. SetRecipient has to come before an accepted gift, since the
 * stored id is what m_Send receives. Show takes the cash that decides which amounts can be chosen,
 * and the panel itself deducts nothing.
 */
#include "online/ui/ui_gift.h"

#include <cstdio>

#include "online/ui/mail_panel_style.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "ui/dialog_style.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"

using mail_panel::Grid;

namespace {

constexpr float kIconWidth = 64, kStampSize = 48, kStampY = 200;
constexpr platform::Color4B kAffordable{59, 42, 30, 255};
constexpr platform::Color4B kTooDear{255, 0, 0, 255};

std::string Picture(const std::string& name) {
  return g_RscManager.GetRscPath(name.c_str());
}

// Left edge of a gift's column on the panel's grid: 97, 234, 371 for indexes 0 to 2. Frame, icon,
// label and stamp all derive from it, so they move together.
float GiftX(int index) {
  return 97.f + 137.f * float(index);
}

Quorvane::CUIButton* AddAnswer(CUIGift& panel, const char* name, const char* picture, float x) {
  auto* button = Quorvane::AddNamedChild<Quorvane::CUIButton>(panel, name);
  button->SetTexture(Quorvane::CUIButton::STATE_ON,
                     Picture(std::string("ui/dialog/") + picture + "_on").c_str());
  button->SetTexture(Quorvane::CUIButton::STATE_PRESSED,
                     Picture(std::string("ui/dialog/") + picture + "_p").c_str());
  button->AddDisplayParam(Grid(x, 270, 48, 48));
  return button;
}

}  // namespace

CUIGift::CUIGift() {
  SetName("giftpanel");
  mail_panel::Dress(*this);
  m_To = mail_panel::AddLine(*this, "tolbl", 1, Grid(37, 90, 488, 16));
  m_Object = mail_panel::AddLine(*this, "objectlbl", 1, Grid(37, 110, 488, 16));
  // k is both the column and the position in m_Gifts, so an index given to SelectGift finds the
  // right amount and place.
  for (int k = 0; k < int(std::size(kAmounts)); ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "gift_frame_%d", k);
    auto* frame = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, name);
    frame->SetTexture(Picture("ui/dialog/bg_gift").c_str());
    frame->AddDisplayParam(Grid(GiftX(k), 150, 80, 120));
    SGift gift;
    gift.amount = kAmounts[k];
    std::snprintf(name, sizeof name, "gift_icon_%d", k);
    gift.icon = Quorvane::AddNamedChild<Quorvane::CUIButton>(*this, name);
    char picture[40];
    // The pictures are numbered from 01, hence k + 1: the first gift uses ico_coins01.
    std::snprintf(picture, sizeof picture, "ui/onlineshop/ico_coins%02d", k + 1);
    gift.icon->SetTexture(Quorvane::CUIButton::STATE_ON, Picture(picture).c_str());
    gift.icon->AddDisplayParam(Grid(GiftX(k) + 8, 170, kIconWidth, 64));
    gift.icon->RegisterOnRelease(this, &OnGiftCB);
    std::snprintf(name, sizeof name, "gift_lbl_%d", k);
    gift.label = mail_panel::AddLine(*this, name, 1, Grid(GiftX(k) + 2, 250, 76, 16));
    gift.label->SetTextAlign(platform::HAlign::Right, platform::VAlign::Center);
    gift.label->SetText(std::to_string(gift.amount).c_str());
    m_Gifts.push_back(gift);
  }
  m_Stamp = Quorvane::AddNamedChild<Quorvane::CUISprite>(*this, "stamp");
  m_Stamp->SetTexture(Picture("ui/dialog/stamp").c_str());
  // The x of 0 is provisional; SelectGift replaces it before it makes a chosen gift's stamp
  // visible on the panel.
  m_Stamp->AddDisplayParam(Grid(0, kStampY, kStampSize, kStampSize));
  m_Accept = AddAnswer(*this, "acceptbtn", "bt_accept", 482);
  m_Refuse = AddAnswer(*this, "refusebtn", "bt_refuse", 33);
  for (Quorvane::CUIButton* button : {m_Accept, m_Refuse}) button->RegisterOnRelease(this, &OnAnswerCB);
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnRelease(this, &OnTouchCB);
  SetVisible(false);
}

void CUIGift::SetRecipient(const char* toLine, const std::string& recipientId) {
  // An empty id leaves the former recipient and its line in place together.
  if (recipientId.empty()) return;
  m_Recipient = recipientId;
  m_To->SetText(toLine ? toLine : "");
}

void CUIGift::SetObject(const char* objectLine) {
  m_Object->SetText(objectLine ? objectLine : "");
}

void CUIGift::Show(int64_t cash) {
  m_Cash = cash;
  // An amount equal to the cash still counts as affordable, matching the test in SelectGift.
  for (SGift& gift : m_Gifts) gift.label->m_Color = cash < int64_t(gift.amount) ? kTooDear : kAffordable;
  SetVisible(true);
  // Needs m_Cash set above. It also drops the choice left from an earlier showing, which Hide
  // keeps; if the first gift is too dear, nothing is selected.
  SelectGift(0);
  Invalidate(true);
}

void CUIGift::Hide() {
  SetVisible(false);
}

// Keeps m_Selected either kNone or the index of an affordable gift, which lets OnAnswerCB use it
// without a range check. A bad index or a gift that is too dear clears the former choice and hides
// the stamp.
void CUIGift::SelectGift(int index) {
  const bool affordable =
      index >= 0 && size_t(index) < m_Gifts.size() && m_Cash >= int64_t(m_Gifts[size_t(index)].amount);
  m_Selected = affordable ? index : kNone;
  m_Stamp->SetVisible(affordable);
  if (!affordable) return;
  // The stamp's centre on the right edge of the chosen gift's icon.
  m_Stamp->ResetDisplayParam();
  // For index 1 the stamp starts at 234 + 8 + 64 - 24 = 282, so its centre is at 306, where the
  // icon ends.
  m_Stamp->AddDisplayParam(
      Grid(GiftX(index) + 8 + kIconWidth - kStampSize / 2, kStampY, kStampSize, kStampSize));
  m_Stamp->Invalidate(true);
}

Quorvane::CUIButton* CUIGift::GetGiftIcon(int index) const {
  return index >= 0 && size_t(index) < m_Gifts.size() ? m_Gifts[size_t(index)].icon : nullptr;
}

Quorvane::CUILabel* CUIGift::GetGiftLabel(int index) const {
  return index >= 0 && size_t(index) < m_Gifts.size() ? m_Gifts[size_t(index)].label : nullptr;
}

bool CUIGift::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;  // modal: nothing under the panel is touched while it shows
}

bool CUIGift::OnGiftCB(void* data, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* panel = static_cast<CUIGift*>(data);
  // One handler serves all the icons, so the tapped one is found by comparing node pointers.
  for (size_t i = 0; i < panel->m_Gifts.size(); ++i)
    if (panel->m_Gifts[i].icon == node) panel->SelectGift(int(i));
  return true;
}

bool CUIGift::OnAnswerCB(void* data, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* panel = static_cast<CUIGift*>(data);
  if (node == panel->m_Accept) {
    // Without a gift the player can afford, accepting does nothing.
    if (panel->m_Selected == kNone) return true;
    const uint32_t amount = panel->m_Gifts[size_t(panel->m_Selected)].amount;
    // Hiding comes before the callback, so a callback that shows the panel again is not undone
    // here.
    panel->Hide();
    if (panel->m_Send) panel->m_Send(panel->m_SendUser, panel->m_Recipient, amount);
    return true;
  }
  // Any node other than the accept button counts as a refusal: the panel closes and m_Send is not
  // called.
  panel->Hide();
  return true;
}
