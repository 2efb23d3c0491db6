/*
 * Passes each question on to the simulator, the statistics or the state controller, and keeps no
 * figures of its own.
 */
#include "quests/achievement_park.h"

#include "shell/game_state_controller.h"
#include "sim/simulator.h"
#include "sim/stats.h"

bool CAchievementPark::IsOwnParkRunning() const {
  const CGameStateController* controller = CGameStateController::Peek();
  // A null controller answers false, so no goal resolves then.
  return controller && controller->IsCurrentState("map");
}

uint32_t CAchievementPark::GetSpeciesCount() const {
  return m_Simulator.GetSpeciesCount();
}

uint32_t CAchievementPark::GetTotalIncome() const {
  return m_Stats.Get(CStats::TOTAL_INCOME);
}

int32_t CAchievementPark::GetPopularity() const {
  return m_Simulator.GetPopularity();
}
