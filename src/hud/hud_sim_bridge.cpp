/*
 * Forwards each request to the main UI held by reference and keeps no state of its own. The info
 * bar and the bonus display are fetched at every call, and the request is dropped when they are
 * null.
 */
#include "hud/hud_sim_bridge.h"

#include "hud/bonus.h"
#include "hud/hud_text.h"
#include "hud/info_bar.h"
#include "hud/main_ui.h"

bool CHudSimBridge::IsBuilt() const {
  return m_Hud.IsBuilt();
}

bool CHudSimBridge::IsAnnouncementVisible() const {
  return m_Hud.IsAnnouncementVisible();
}

void CHudSimBridge::ShowNextAnnouncement() {
  m_Hud.ShowNextAnnouncement();
}

bool CHudSimBridge::IsActorDialogOpened() const {
  return m_Hud.IsActorDialogOpened();
}

bool CHudSimBridge::IsShowingPark() const {
  return m_Hud.GetCurrentPage() == CMainUI::PAGE_PARK;
}

void CHudSimBridge::BlinkCash() {
  if (CUIInfoBar* bar = m_Hud.GetInfoBar()) bar->BlinkCash(false);
}

void CHudSimBridge::ShowBonus(int32_t amount, EBonus type) {
  // Only BONUS_LOSS takes the negative line; every other type shows as plain variety.
  if (CUIBonus* bonus = m_Hud.GetBonus())
    bonus->ShowBonus(type == BONUS_LOSS ? CUIBonus::BONUS_VARIETY_NEG : CUIBonus::BONUS_VARIETY, amount);
}

void CHudSimBridge::OpenAdvisorDialog(int actor, const char* textKey) {
  if (textKey) m_Hud.OpenActorDialog(actor, HudText(textKey));
}

void CHudSimBridge::OpenDaySummary() {
  m_Hud.OpenDailySummary();
}

void CHudSimBridge::OpenPage(int page) {
  // The number is not checked here: CMainUI::OpenPage ignores one that is neither the park nor a
  // page it was given.
  m_Hud.OpenPage(CMainUI::EUIPage(page));
}
