/*
 * Lets the quests ask about the park HUD and act on it without knowing its parts. Most calls pass
 * straight to the HUD or to one of its parts, and where a part is fetched by pointer it is checked
 * first, so a request to a part that is not there does nothing. The quest buttons are the one
 * thing with state here: m_NotifUids owns the uid strings whose addresses the side buttons carry
 * as callback data.
 */
#include "hud/hud_quest_bridge.h"

#include <algorithm>

#include "hud/bonus.h"
#include "hud/clock.h"
#include "hud/context_menu.h"
#include "hud/main_ui.h"
#include "hud/side_menu.h"
#include "hud/side_notif.h"
#include "quests/quest_log.h"
#include "quests/quest_manager.h"

// The type of each button is not stored beside its uid, so every type is tried for every uid.
CHudQuestBridge::~CHudQuestBridge() {
  // The buttons still up would call back into a bridge that is gone.
  if (CUISideNotif* notif = m_Hud.GetSideNotif())
    for (auto& uid : m_NotifUids)
      for (int type = 0; type < NOTIF_TYPE_COUNT; ++type) notif->RemoveNotif(type, &OnQuestNotif, this, &uid);
}

bool CHudQuestBridge::IsAnnouncementVisible() const {
  return m_Hud.IsAnnouncementVisible();
}

bool CHudQuestBridge::IsActorDialogOpened() const {
  return m_Hud.IsActorDialogOpened();
}

// A menu that is closing is still visible but no longer counts as placing; one that is still
// opening does.
bool CHudQuestBridge::IsPlacing() const {
  const CUIContextMenuFlat* menu = m_Hud.GetPlacementMenu();
  return menu && menu->GetVisible() && menu->GetState() != CUIContextMenu::STATE_CLOSING;
}

void CHudQuestBridge::HideContextMenu() {
  m_Hud.HideObjectMenu();
}

int CHudQuestBridge::GetCurrentPage() const {
  return m_Hud.GetCurrentPage();
}

// A HUD that is not built yet counts as hidden.
bool CHudQuestBridge::IsHidden() const {
  return !m_Hud.IsBuilt() || !m_Hud.GetVisible();
}

bool CHudQuestBridge::OpenActorDialog(int actor, const char* text) {
  return m_Hud.OpenActorDialog(actor, text);
}

bool CHudQuestBridge::OpenAlanDialog(const char* uid, const char* text) {
  return m_Hud.OpenAlanDialog(uid, text);
}

bool CHudQuestBridge::ShowRater() {
  return m_Hud.ShowRater();
}

bool CHudQuestBridge::HasSideMenu() const {
  return m_Hud.GetSideMenu() != nullptr;
}

void CHudQuestBridge::ShowSideMenuButton(int button, bool shown) {
  if (CUISideMenu* menu = m_Hud.GetSideMenu()) menu->SetButtonVisible(button, shown);
}

void CHudQuestBridge::BlinkSideMenuButton(int button) {
  CUISideMenu* menu = m_Hud.GetSideMenu();
  if (!menu) return;
  // The closed menu's toggle shows the way to the button inside.
  menu->Blink(CUISideMenu::BT_TOGGLE);
  // A quest pointing at a button this menu does not have goes on without its arrow, said once.
  if (!menu->GetButton(button)) {
    // One bit per button remembers what was logged, button 5 being 0x20. The range check keeps the
    // shift within the 32 bits, so a number outside 0 to 31 is not logged at all.
    if (button >= 0 && button < 32 && !(m_MissingButtonsLogged & (1u << button)))
      QuestLog("Quests: the side menu has no button %d to point at; the quest goes on without its arrow",
               button);
    if (button >= 0 && button < 32) m_MissingButtonsLogged |= 1u << button;
    return;
  }
  menu->Blink(button);
}

void CHudQuestBridge::AddQuestNotif(int type, const char* questUid) {
  CUISideNotif* notif = m_Hud.GetSideNotif();
  if (!notif || !questUid) return;
  // One button per quest.
  if (std::find(m_NotifUids.begin(), m_NotifUids.end(), questUid) != m_NotifUids.end()) return;
  m_NotifUids.emplace_back(questUid);
  // The button gets the address of the stored string, so the uid must be stored first and its
  // address must not change while the button is up. If no button was added, the entry is taken
  // back so that a later call can try again.
  if (!notif->AddNotif(type, &OnQuestNotif, this, &m_NotifUids.back())) m_NotifUids.pop_back();
}

void CHudQuestBridge::RemoveQuestNotif(int type, const char* questUid) {
  // A null uid is searched as an empty one, because a std::string must not be compared with a null
  // pointer.
  auto it = std::find(m_NotifUids.begin(), m_NotifUids.end(), questUid ? questUid : "");
  if (it == m_NotifUids.end()) return;
  if (CUISideNotif* notif = m_Hud.GetSideNotif()) notif->RemoveNotif(type, &OnQuestNotif, this, &*it);
  // Erased last: the button is matched by this string's address and would otherwise keep a pointer
  // to a destroyed string.
  m_NotifUids.erase(it);
}

void CHudQuestBridge::BlinkNotifs(bool on) {
  if (CUISideNotif* notif = m_Hud.GetSideNotif()) notif->Blink(on);
}

bool CHudQuestBridge::HasDaySummaryNotif() const {
  const CUISideNotif* notif = m_Hud.GetSideNotif();
  return notif && notif->Count(NOTIF_DAY_SUMMARY) > 0;
}

void CHudQuestBridge::PointAtDaySummaryNotif() {
  if (CUISideNotif* notif = m_Hud.GetSideNotif()) notif->Arrow(NOTIF_DAY_SUMMARY);
}

void CHudQuestBridge::ScrollShopTo(const char* uid) {
  if (m_ShopScroll) m_ShopScroll(uid);
}

void CHudQuestBridge::ShowBonus(EBonus type, int32_t amount) {
  // The quests' kinds are the bonus display's own numbers.
  static_assert(int(BONUS_CASH) == CUIBonus::BONUS_QUEST_CASH &&
                int(BONUS_ITEM) == CUIBonus::BONUS_ITEM_STORED);
  if (CUIBonus* bonus = m_Hud.GetBonus()) bonus->ShowBonus(int(type), amount);
}

// Receives the two pointers given to AddNotif: the bridge and the uid string inside m_NotifUids.
bool CHudQuestBridge::OnQuestNotif(void* bridge, void* uid) {
  auto& self = *static_cast<CHudQuestBridge*>(bridge);
  // The button stays until the quest is done: tapping it again repeats what the advisor said.
  if (self.m_Quests) self.m_Quests->OnNotifTapped(static_cast<const std::string*>(uid)->c_str());
  return false;
}

// Without a clock this reads as 0 taps.
int CHudQuestBridge::GetClockTaps() const {
  return m_Hud.GetClock() ? m_Hud.GetClock()->GetTaps() : 0;
}
