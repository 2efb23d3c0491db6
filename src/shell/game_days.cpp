// The game scene's days: the park's statistics, the day summary page, the achievements and the
// daily gift, made with the game and wired into the park and its simulator.
#include "base/system.h"
#include "hud/bonus.h"
#include "hud/day_summary.h"
#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "platform/platform.h"
#include "quests/achievement_park.h"
#include "quests/achievement_rsc.h"
#include "quests/achievements.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shop/daily_reward.h"
#include "sim/simulator.h"
#include "sim/stats.h"
#include "sim/stats_rewards.h"

using Quorvane::g_System;

namespace {

bool IsState(const char* name) {
  const CGameStateController* controller = CGameStateController::Peek();
  return controller && controller->IsCurrentState(name);
}

// Logged, and shown over the park as a bonus line.
void OnAchievementUnlocked(void* game, const CAchievements::SAchievement& achievement) {
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log("Achievement unlocked: %s", achievement.m_UID);
  if (CMainUI* hud = static_cast<CGame*>(game)->GetHud()) hud->ShowBonus(IZooHud::BONUS_ACHIEVEMENT, 0);
}

}  // namespace

void CGame::StartDays() {
  RegisterAchievementResources();
  m_Stats = std::make_unique<CStats>();
  m_Stats->SetDayEndListener(&CGame::OnDayEnd, this);
  m_ZooMap->SetStats(m_Stats.get());
  CSimulator& simulator = m_ZooMap->GetParkSimulator();
  SSimHooks hooks = simulator.GetHooks();
  hooks.m_Stats = m_Stats.get();
  m_AchievementPark = std::make_unique<CAchievementPark>(simulator, *m_Stats);
  hooks.m_MakeAchievements = &CGame::MakeAchievements;
  hooks.m_AchievementsUser = this;
  simulator.SetHooks(hooks);
  CDailyReward::Get()->SetPlayer(m_Player.get());
  // Offline the manager asks nothing; the game-server client gives it its server when it exists.
  CBalanceManager::Get()->SetOnline(m_Config.m_Online != 0);
}

ISimAchievements* CGame::MakeAchievements(void* user) {
  auto* achievements = new CAchievements(*static_cast<CGame*>(user)->m_AchievementPark);
  // The games service of this desktop build keeps nothing: the HUD's bonus line is the notice.
  achievements->SetUnlockListener(&OnAchievementUnlocked, user);
  return achievements;
}

void CGame::OnDayEnd(void* user, const CStats& stats) {
  // The simulator then puts the summary behind a side notification of the HUD.
  if (CUIDaySum* summary = static_cast<CGame*>(user)->m_DaySummary) summary->Fill(stats);
}

void CGame::UpdateDays() {
  const bool ownPark = IsState(kParkState) && m_ZooMap->GetParkMode() == CZooMap::PARK_OWN &&
                       m_ZooMap->GetMode() != CZooMap::MODE_NO_PARK;
  if (m_Stats) m_Stats->Update(g_System.GetFrameStep(), IsState(kParkState));
  CDailyReward* gift = CDailyReward::Get();
  gift->SetTexts(m_LocalisedText.get(), &m_Fonts);
  // The gift waits for the bare park: never over a page, nor over an object being placed or moved.
  const bool hudShowsPark =
      m_Hud && m_Hud->GetCurrentPage() == CMainUI::PAGE_PARK && m_ZooMap->GetMode() == CZooMap::MODE_NORMAL;
  if (ownPark) gift->UpdateInPark(hudShowsPark, m_Hud && m_Hud->IsActorDialogOpened());
}

void CGame::DrawDays() {
  CDailyReward::Get()->Draw();
}

void CGame::ShutDays() {
  if (m_DaySummary) {
    m_DaySummary->Release();
    m_DaySummary = nullptr;
  }
  m_Stats.reset();
  m_AchievementPark.reset();
  CDailyReward::Destroy();
  CBalanceManager::Destroy();
}
