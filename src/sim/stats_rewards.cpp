#include "sim/stats_rewards.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

CBalanceManager* s_Instance = nullptr;
constexpr const char* kAnimalPrefix = "animals_";

// A whole positive decimal number, held to the largest reward; 0 for anything else.
int32_t PositiveAmount(const std::string& text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || value <= 0) return 0;
  if (errno == ERANGE) return CBalanceManager::kMaxRewardAmount;
  return int32_t(std::min<long long>(value, CBalanceManager::kMaxRewardAmount));
}

}  // namespace

CBalanceManager* CBalanceManager::Get() {
  if (!s_Instance) s_Instance = new CBalanceManager();
  return s_Instance;
}

void CBalanceManager::Destroy() {
  delete s_Instance;
  s_Instance = nullptr;
}

void CBalanceManager::RefreshBalance() {
  if (m_Online && m_Server) m_Server->GetMyRewards(&OnGetMyRewards, this);
}

void CBalanceManager::OnGetMyRewards(void* user, int status, const std::vector<std::string>& rewardIds) {
  auto* manager = static_cast<CBalanceManager*>(user);
  if (status != 0 || !manager->m_Server) return;
  for (const std::string& id : rewardIds) {
    // Two refreshes close together list the same rewards: each is acknowledged once.
    if (id.empty() || !manager->m_Handled.insert(id).second) continue;
    manager->m_Server->AckReward(id, &OnRewardAck, manager);
  }
}

void CBalanceManager::OnRewardAck(void* user, int status, const std::string& rewardId, bool hasData,
                                  const std::string& type, const std::string& data) {
  auto* manager = static_cast<CBalanceManager*>(user);
  if (status != 0 || !hasData) {
    // Still on the server: the next refresh brings it again.
    if (status != 0) manager->m_Handled.erase(rewardId);
    return;
  }
  if (!manager->m_Credited.insert(rewardId).second) return;
  manager->Credit(type, data);
  if (manager->m_Target) manager->m_Target->AutoSave();
}

void CBalanceManager::Credit(const std::string& type, const std::string& data) {
  if (!m_Target) return;
  if (type == "item") {
    // Only a known animal, named by its uid: no other text reaches the inventory.
    if (data.rfind(kAnimalPrefix, 0) == 0 && m_Target->IsAnimal(data.c_str())) {
      m_Target->StoreAnimal(data.c_str());
      m_Target->AutoSave();
    }
  } else if (type == "strong") {
    if (const int32_t amount = PositiveAmount(data)) m_Target->AddStrong(amount);
  } else if (type == "weak") {
    if (const int32_t amount = PositiveAmount(data)) m_Target->AddIncome(amount);
  }
}
