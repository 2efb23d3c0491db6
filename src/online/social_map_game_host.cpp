/*
 * Opens a visited park by loading it into the park state registered under kVisitState and then
 * starting that state; advisor lines and gift expenses are only written to the log.
 */
#include "online/social_map_game_host.h"

#include <string>

#include "map/zoo_map.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "shell/game_state_controller.h"

namespace {

void Log(const std::string& line) {
  if (platform::P().ui) platform::P().ui->Log("%s", line.c_str());
}

}  // namespace

void CSocialMapGameHost::ShowAdvisor(int actor, const std::string& textId) {
  Log("social map advisor " + std::to_string(actor) + ": " + textId);
}

bool CSocialMapGameHost::VisitPark(Quorvane::CSave& save, const std::string& ownerId, bool isFriend) {
  CGameStateController* controller = CGameStateController::Get();
  CGameStateController::SStateRecord* record = controller->FindState(kVisitState);
  // A missing record and a state that is no CZooMap both end as null here.
  auto* map = record ? dynamic_cast<CZooMap*>(record->m_State) : nullptr;
  if (!map) {
    Log("no park state to visit in");
    return false;
  }
  // Loading comes before Start, so a park that fails to load never becomes the running state.
  if (!map->LoadGame(&save, ownerId.c_str(), isFriend)) return false;
  controller->Start(kVisitState);
  return true;
}

void CSocialMapGameHost::AddExpense(int32_t amount) {
  Log("social map gift of " + std::to_string(amount) + " sent");
}
