#pragma once
// Rewards the game server keeps for the player (cash, AP, animals): fetched, acknowledged one by
// one, and credited once each, whatever the server sends twice.
#include <set>
#include <string>
#include <vector>

#include "sim/stats_rewards_hooks.h"

class CBalanceManager {
 public:
  // The largest amount of one reward credited; a larger one is held to it.
  static constexpr int32_t kMaxRewardAmount = 1000000;

  static CBalanceManager* Get();
  static void Destroy();

  // Either may be null (then nothing is asked or credited); both outlive the manager.
  void SetServer(IRewardServer* server) { m_Server = server; }
  IRewardServer* GetServer() const { return m_Server; }
  void SetTarget(IRewardTarget* target) { m_Target = target; }
  // The configuration's online switch.
  void SetOnline(bool online) { m_Online = online; }

  // Asks the server for the rewards waiting, when online.
  void RefreshBalance();

  static void OnGetMyRewards(void* manager, int status, const std::vector<std::string>& rewardIds);
  static void OnRewardAck(void* manager, int status, const std::string& rewardId, bool hasData,
                          const std::string& type, const std::string& data);

 private:
  CBalanceManager() = default;
  void Credit(const std::string& type, const std::string& data);

  IRewardServer* m_Server = nullptr;
  IRewardTarget* m_Target = nullptr;
  bool m_Online = false;
  // Acknowledged (or being asked) and credited in this run: never again.
  std::set<std::string> m_Handled, m_Credited;
};
