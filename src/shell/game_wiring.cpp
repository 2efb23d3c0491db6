/*
 * Makes the game's adapters, keeps them, and lends plain pointers to the parks, the daily gift,
 * the reward manager and the info bar. Attach and AttachHud hand the pointers out and Detach takes
 * them back; the destructor does not, so Detach has to run before it.
 */
#include "shell/game_wiring.h"

#include "hud/info_bar.h"
#include "hud/info_bar_trail.h"
#include "hud/main_ui.h"
#include "map/park_frame_hooks.h"
#include "map/zoo_map.h"
#include "shell/game.h"
#include "shop/daily_reward.h"
#include "shop/daily_reward_hooks.h"
#include "sim/simulator.h"
#include "sim/stats_rewards.h"
#include "sim/stats_rewards_hooks.h"

CGameWiring::CGameWiring(CGame& game)
    : m_Game(game),
      m_FrameHud(MakeFrameHud(game)),
      m_Music(MakeParkMusicPlayer(game)),
      m_Exits(MakeParkExits(game)),
      m_Daily(MakeDailyRewardHooks(game)),
      m_Rewards(MakeRewardTarget(game)) {}

// Defined here because the header only declares the adapter types, and unique_ptr needs them
// complete to delete them.
CGameWiring::~CGameWiring() = default;

void CGameWiring::Attach() {
  // Either park may be null; one made later has no hooks until Attach runs again.
  for (CZooMap* park : {m_Game.GetZooMap(), m_Game.GetFriendMap()}) {
    if (!park) continue;
    park->SetFrameHud(m_FrameHud.get());
    park->SetMusicPlayer(m_Music.get());
  }
  // Only the own park leaves for the menu; a visited one goes back to the social map.
  if (CZooMap* own = m_Game.GetZooMap()) own->SetExits(m_Exits.get());
  // A visited park shows its owner's name and lives by the own park's date.
  if (CZooMap* visited = m_Game.GetFriendMap()) {
    visited->SetFonts(&m_Game.GetFonts());
    // The visited park now points into the own park's simulator, so Detach must clear this before
    // the own park goes.
    if (CZooMap* own = m_Game.GetZooMap()) visited->SetDateSource(&own->GetParkSimulator());
  }
  CDailyReward::Get()->SetHooks(m_Daily.get());
  CBalanceManager::Get()->SetTarget(m_Rewards.get());
}

void CGameWiring::Detach() {
  for (CZooMap* park : {m_Game.GetZooMap(), m_Game.GetFriendMap()}) {
    if (!park) continue;
    park->SetFrameHud(nullptr);
    park->SetMusicPlayer(nullptr);
    park->SetExits(nullptr);
    park->SetDateSource(nullptr);
    park->SetFonts(nullptr);
  }
  CDailyReward::Get()->SetHooks(nullptr);
  CBalanceManager::Get()->SetTarget(nullptr);
  if (CMainUI* hud = m_Game.GetHud(); hud && hud->GetInfoBar()) hud->GetInfoBar()->SetTrail(nullptr);
}

void CGameWiring::AttachHud(CMainUI& hud) {
  // Made for the first HUD and reused for later ones.
  if (!m_Trail) m_Trail = std::make_unique<CInfoBarTrail>();
  if (CUIInfoBar* bar = hud.GetInfoBar()) bar->SetTrail(m_Trail.get());
}
