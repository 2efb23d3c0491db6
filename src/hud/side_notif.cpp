/*
 * Keeps a list of notifications, each paired with a button in a sliding column, and runs the
 * owner's call-back when that button is released. AddNotif and the removal methods change the list
 * and then call PlaceButtons, which decides what is visible and where. Show only sets the wanted
 * state; Update moves m_Slide between -1 (closed) and 0 (open), enables the buttons at the end of
 * the opening and runs the auto-close timer. The buttons belong to the column and the entries to
 * m_Notifs, so a removal has to deal with both.
 */
#include "hud/side_notif.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "base/system.h"
#include "base/touch_manager.h"
#include "graphics/sprite.h"
#include "hud/hud_sound.h"
#include "hud/hud_text.h"
#include "ui/ui_adapt.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

using Quorvane::CUIButton;
using Quorvane::CUIDisplayParam;

// Indexed by ENotifType, so the order must follow the enum.
const char* const CUISideNotif::s_NotifTextures[NOTIF_TYPE_COUNT] = {
    "ui/bt_log",      "ui/bt_quest_02", "ui/bt_quest_04", "ui/bt_quest_01",
    "ui/bt_quest_03", "ui/bt_token",    "ui/bt_mail0"};

namespace {

constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;

template <class T>
T* AddOnScreen(Quorvane::CUIObject& parent, T* node, float x, float y, float w, float h) {
  // The bell and the buttons keep their reference shape on every screen.
  node->AddDisplayParam(CUIDisplayParam(kAll, x, y, w, h, false).KeepReferenceShape());
  // Adapting comes after the display parameter is added, as the function is given only the node to
  // work on.
  Quorvane::UIDP_ADAPT_VT_OBJ(node);
  parent.AddChild(node);
  node->Release();
  return node;
}

Quorvane::CUISprite* Picture(const char* name) {
  auto* sprite = new Quorvane::CUISprite();
  sprite->SetTexture(HudPicture(name).c_str());
  return sprite;
}

// The top of slot i. Buttons are 0.15416667 high on a pitch of 0.15, so shifting up by half the
// excess spreads the overlap evenly: slot 0 starts at -0.0021 and slot 1 at 0.1479.
float Step(int i) {
  return float(i) * 0.15f - 0.0020833334f;
}

void SetY(Quorvane::CUIObject& node, float y) {
  if (CUIDisplayParam* param = node.FindDisplayParam()) param->m_PosY = y;
}

}  // namespace

// The tutorial pointer is borrowed and read again at each AddNotif, so the flag must outlive this
// object; null means no tutorial.
CUISideNotif::CUISideNotif(const bool* tutorial) : m_Tutorial(tutorial) {
  SetName("sidenotif");
  m_Column = AddOnScreen(*this, new Quorvane::CUIObject(), 0.0025f, m_Top, 0.09f, 1);
  m_Column->SetVisible(false);
  m_Cap = Picture("ui/bg_notif_bottom");
  m_Cap->AddDisplayParam(CUIDisplayParam(kAll, 0, 0, 1, 0.15f, true));
  m_Column->AddChild(m_Cap);
  m_Cap->Release();
  m_Bell = new CUIButton();
  m_Bell->SetName("bell");
  m_Bell->SetTexture(CUIButton::STATE_ON, HudPicture("ui/bt_notification").c_str());
  m_Bell->RegisterOnRelease(this, &OnNotificationBtn);
  AddOnScreen(*this, m_Bell, 0, 0, 0.09f, 0.15f);
  m_Arrow = AddOnScreen(*this, Picture("ui/tuto_arrow"), 0.09f, 0.15f, 0.09f, 0.15f);
  if (Quorvane::CSprite* sprite = m_Arrow->GetSprite()) sprite->SetAngle(-std::numbers::pi_v<float> / 4);
  m_Arrow->SetVisible(false);
  m_Count = AddOnScreen(*this, new Quorvane::CUILabel(), 0.0585f, 0.0525f, 0.045f, 0.075f);
  SetHudLabelFont(*m_Count, 2);
  m_Count->SetTextAlign(platform::HAlign::Left, platform::VAlign::Top);
  m_Count->m_Color = {192, 64, 0, 255};
  m_Glow = AddOnScreen(*this, Picture("ui/bt_notification_glow"), 0, 0, 0.09f, 0.15f);
  ShowMarkers(false);
  // Taken from the bell after adapting, so the column follows the bell's real place. Unchanged
  // values give 0 + 0.9 * 0.15 = 0.135.
  if (const CUIDisplayParam* bell = m_Bell->FindDisplayParam()) m_Top = bell->m_PosY + 0.9f * bell->m_SizeY;
  // Matches the starting m_Slide of -0.99 for a column of height 1.
  SetY(*m_Column, m_Top - 0.99f);
}

CUISideNotif::~CUISideNotif() = default;

void CUISideNotif::ShowMarkers(bool shown) {
  m_Bell->SetVisible(shown);
  m_Glow->SetVisible(shown);
  m_Count->SetVisible(shown);
}

bool CUISideNotif::AddNotif(int type, NotifCallback callback, void* userData, void* data) {
  if (type < 0 || type >= NOTIF_TYPE_COUNT) return false;
  // The day summary and the mail exist at most once. A repeat keeps the first entry with its
  // call-back and data, and only lights the glow again if the column is closed.
  if ((type == NOTIF_DAY_SUMMARY && m_DaySummary) || (type == NOTIF_MAIL && Count(NOTIF_MAIL) > 0)) {
    if (!m_Shown) m_Glow->SetVisible(true);
    return false;
  }
  auto notif = std::make_unique<SNotif>();
  notif->m_Type = type;
  notif->m_Callback = callback;
  notif->m_UserData = userData;
  notif->m_Data = data;
  auto* button = new CUIButton();
  button->SetTexture(CUIButton::STATE_ON, HudPicture(s_NotifTextures[type]).c_str());
  button->AddDisplayParam(CUIDisplayParam(kAll, 0, 0, 1, kButtonHeight, true));
  button->SetName(s_NotifTextures[type] + 3);  // "bt_log", "bt_quest_02"...
  button->RegisterOnRelease(this, &OnListBtn);
  // While the column is closed or still sliding, the new button starts off like the others, and
  // Update switches them on together.
  button->m_State = m_Slide >= 0 ? CUIButton::STATE_ON : CUIButton::STATE_OFF;
  // The flag is tested only now: a button added outside the tutorial never gets an arrow, so
  // Arrow() finds none on it later.
  if ((type == NOTIF_DAY_SUMMARY || type == NOTIF_TOKEN) && m_Tutorial && *m_Tutorial) {
    auto* arrow = Picture("ui/tuto_arrow");
    arrow->SetName("arrow");
    if (Quorvane::CSprite* sprite = arrow->GetSprite()) sprite->SetAngle(-std::numbers::pi_v<float> / 2);
    arrow->AddDisplayParam(CUIDisplayParam(kAll, 1, 0, 1, 1, true));
    arrow->SetVisible(false);
    button->AddChild(arrow);
    arrow->Release();
  }
  m_Column->AddChild(button);
  button->Release();
  notif->m_Button = button;
  // A borrowed pointer into m_Notifs; each removal has to clear it before PlaceButtons runs.
  if (type == NOTIF_DAY_SUMMARY) m_DaySummary = notif.get();
  m_Notifs.push_back(std::move(notif));
  m_Bell->SetVisible(true);
  m_Count->SetVisible(true);
  // Starting the timer makes the next visible Update open the column by itself for about three
  // seconds. A column that is already open keeps its current timer.
  if (!m_Shown) {
    m_Glow->SetVisible(true);
    m_AutoClose = kAutoCloseSeconds;
  }
  PlaceButtons();
  return true;
}

// Shows the oldest entries that fit, a single animal entry among them, and the day summary last.
// The others stay in the list hidden and move up as earlier ones go. With the day summary and five
// plant entries, three plants take slots 0 to 2, the summary slot 3 and the cap slot 4, and the
// label reads 4: it counts visible buttons, not entries.
void CUISideNotif::PlaceButtons() {
  // Four buttons in all: a fifth would reach over the map-layers button below the column.
  const int capacity = m_DaySummary ? kShownButtons - 1 : kShownButtons;
  int i = 0;
  bool animalListed = false;
  for (const auto& notif : m_Notifs) {
    const bool hidden = notif->m_Type == NOTIF_DAY_SUMMARY || i >= capacity ||
                        (notif->m_Type == NOTIF_ANIMAL && animalListed);
    if (notif->m_Type == NOTIF_ANIMAL) animalListed = true;
    notif->m_Button->SetVisible(!hidden);
    if (hidden) continue;
    SetY(*notif->m_Button, Step(i));
    ++i;
  }
  if (m_DaySummary) {
    m_DaySummary->m_Button->SetVisible(true);
    SetY(*m_DaySummary->m_Button, Step(i));
    ++i;
  }
  m_Count->SetText(std::to_string(i).c_str());
  m_Count->SetVisible(i > 0);
  SetY(*m_Cap, Step(i));
  m_Column->Invalidate(true);
}

// Looks the pointer up by address before using it, so null or an entry not in the list changes
// nothing. The button leaves the column before the erase, which destroys the entry that points to
// it.
void CUISideNotif::RemoveNotif(SNotif* notif) {
  auto it =
      std::find_if(m_Notifs.begin(), m_Notifs.end(), [notif](const auto& n) { return n.get() == notif; });
  if (it == m_Notifs.end()) return;
  if (m_DaySummary == notif) m_DaySummary = nullptr;
  m_Column->RemoveChild(notif->m_Button);
  m_Notifs.erase(it);
  PlaceButtons();
  if (m_Notifs.empty()) ShowMarkers(false);
}

void CUISideNotif::RemoveNotif(int type, NotifCallback callback, void* userData, void* data) {
  for (const auto& notif : m_Notifs)
    if (notif->m_Type == type && notif->m_Callback == callback && notif->m_UserData == userData &&
        notif->m_Data == data) {
      // The erase invalidates the loop's iterator, so the method must return at once; only the
      // first full match is removed.
      RemoveNotif(notif.get());
      return;
    }
}

void CUISideNotif::RemoveAllNotif() {
  for (const auto& notif : m_Notifs) m_Column->RemoveChild(notif->m_Button);
  m_Notifs.clear();
  // PlaceButtons reads through m_DaySummary, which dangles once the list is cleared.
  m_DaySummary = nullptr;
  PlaceButtons();
  ShowMarkers(false);
}

int CUISideNotif::Count(int type) const {
  return int(
      std::count_if(m_Notifs.begin(), m_Notifs.end(), [type](const auto& n) { return n->m_Type == type; }));
}

// Opening needs a visible object and at least one entry; otherwise even Show(true) takes the
// closing path. The buttons stay off until Update completes the slide, and the column is hidden
// only when it has slid back.
void CUISideNotif::Show(bool open) {
  if (m_Visible && open && !m_Notifs.empty()) {
    m_Shown = true;
    m_Column->SetVisible(true);
    m_Column->Invalidate(true);
    HudPlaySFX("sfx_appear");
    return;
  }
  EnableButtons(false);
  if (m_Shown && m_Visible) HudPlaySFX("sfx_vanish");
  m_Shown = false;
}

void CUISideNotif::Blink(bool on) {
  m_Glow->SetVisible(on);
}

void CUISideNotif::Arrow(int type) {
  m_Arrow->SetVisible(true);
  // Only the first entry of the type gets its arrow shown, and only if it was built with one.
  for (const auto& notif : m_Notifs)
    if (notif->m_Type == type) {
      if (Quorvane::CUIObject* arrow = notif->m_Button->FindChild("arrow")) arrow->SetVisible(true);
      return;
    }
}

void CUISideNotif::EnableButtons(bool enabled) {
  for (const auto& notif : m_Notifs)
    notif->m_Button->m_State = enabled ? CUIButton::STATE_ON : CUIButton::STATE_OFF;
}

void CUISideNotif::Update() {
  // While hidden, the slide and the auto-close timer stand still, so a notification added
  // meanwhile opens the column once the object is shown again.
  if (!m_Visible) return;
  const float dt = Quorvane::g_System.GetFrameStep();
  if (m_Glow->GetVisible())
    m_Glow->SetSpriteAlpha(
        std::clamp(0.7f + 0.3f * float(std::sin(10.0 * Quorvane::g_System.GetRealTime())), 0.f, 1.f));
  // An outside touch is ignored while the timer runs. The bell is excluded because its release
  // handler toggles the column: closing on the press would make the release open it again.
  if (m_Shown && m_AutoClose <= 0) {
    const Quorvane::CTouchManager::STouch* touch = Quorvane::g_System.GetTouchManager().GetTouch(0);
    if (touch && touch->down && !m_Bell->IntersectPoint(touch->x, touch->y) &&
        !m_Column->IntersectPoint(touch->x, touch->y))
      Show(false);
  }
  if (m_AutoClose > 0) {
    if (!m_Shown) Show(true);
    m_AutoClose -= dt;
    if (m_AutoClose <= 0) {
      Show(false);
      m_AutoClose = 0;
    }
  }
  // The more entries, the faster the slide: five give 5 slides per second, or 0.2 s, while one
  // gives 1.67, or 0.6 s. Hidden entries count too.
  const float speed = 5.f * float(m_Notifs.size() + 1) / 6.f * dt;
  bool moved = false;
  if (m_Shown && m_Slide < 0) {
    m_Slide += speed;
    moved = true;
    if (m_Slide >= 0) {
      m_Slide = 0;
      EnableButtons(true);
    }
  } else if (!m_Shown && m_Slide > -1) {
    m_Slide -= speed;
    moved = true;
    if (m_Slide < -1) {
      m_Slide = -1;
      m_Column->SetVisible(false);
    }
  }
  if (moved)
    if (CUIDisplayParam* column = m_Column->FindDisplayParam()) {
      column->m_PosY = m_Top + m_Slide * column->m_SizeY;
      m_Column->Invalidate(true);
    }
  CUIObject::Update();
}

void CUISideNotif::SetVisible(bool visible) {
  CUIObject::SetVisible(visible);
  if (m_Notifs.empty())
    ShowMarkers(false);
  else if (visible)
    ShowMarkers(true);
}

bool CUISideNotif::OnNotificationBtn(void* userData, Quorvane::CUIObject*, int32_t, int32_t) {
  auto* self = static_cast<CUISideNotif*>(userData);
  // Stops the timer first; left running, it would make Update reopen a column the player has just
  // closed, or close one just opened.
  self->m_AutoClose = 0;
  if (self->m_Shown) {
    self->Show(false);
  } else {
    self->m_Glow->SetVisible(false);
    self->Show(true);
  }
  self->m_Arrow->SetVisible(false);
  return true;
}

bool CUISideNotif::OnListBtn(void* userData, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* self = static_cast<CUISideNotif*>(userData);
  SNotif* notif = nullptr;
  for (const auto& n : self->m_Notifs)
    if (n->m_Button == node) notif = n.get();
  if (!notif) return false;
  // An entry without a call-back counts as done and is removed on the press.
  const bool done = notif->m_Callback ? notif->m_Callback(notif->m_UserData, notif->m_Data) : true;
  if (Quorvane::CUIObject* arrow = node->FindChild("arrow")) arrow->SetVisible(true);
  if (done) self->RemoveNotif(notif);
  self->m_Glow->SetVisible(false);
  self->Show(false);
  // With time left on the timer, the next Update would open the column again.
  self->m_AutoClose = 0;
  return false;
}
