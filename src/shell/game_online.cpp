// The game scene's online layer: the game-server client and its managers, the social map state,
// and the way the park's side menu leaves for it.
#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "online/online_services.h"
#include "online/ui/social_map.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "sim/simulator.h"
#include "sim/stats.h"

void CGame::StartOnline() {
  m_Online = std::make_unique<COnlineServices>(
      m_Config, platform::P().app ? platform::P().app->AppVersion() : std::string(),
      COnlineServices::kDesktopPlatform);
}

void CGame::RegisterOnlineStates(CGameStateController& controller) {
  if (!m_SocialMap) m_SocialMap = new CSocialMap(m_Online->GetServer());
  controller.RegisterState(m_SocialMap, CSocialMap::kStateName);
}

void CGame::UpdateOnline() {
  if (!m_Online) return;
  m_Online->Update();
  if (m_Online->TakeCompatibilityIssue() && platform::P().ui)
    platform::P().ui->Log("version_mismatch: offline for this run");
}

void CGame::ShutOnline() {
  // The state controller has ended the current state: the map goes before the client it uses.
  delete m_SocialMap;
  m_SocialMap = nullptr;
  m_Online.reset();
}

void CGame::OpenSocialMap() {
  CGameStateController* controller = CGameStateController::Get();
  if (!m_SocialMap || !controller->FindState(CSocialMap::kStateName)) return;
  controller->Start(CSocialMap::kStateName);
  if (m_Hud) m_Hud->Show(false, false);
  // Nothing of a visited park reaches the player's statistics or moves the own park meanwhile;
  // the return to the park (OnStateDone) undoes both.
  if (m_Stats) ++m_Stats->m_SuspendCount;
  if (m_ZooMap) m_ZooMap->GetParkSimulator().Lock();
}
