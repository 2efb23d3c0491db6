#pragma once
// The race's settings ("/gotcha/race_config"): the animals that may run and the items that may be
// won, each in file order. "runner" and "reward" append one uid each time they appear.
#include <string>
#include <vector>

#include "base/dyn_string.h"
#include "resources/itx_resource.h"

class CRaceConfigRsc : public Quorvane::CITXResource {
 public:
  static constexpr const char* kPath = "gotcha/race_config";

  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  int32_t GetRunnerCount() const { return int32_t(m_Runners.size()); }
  int32_t GetRewardCount() const { return int32_t(m_Rewards.size()); }
  const std::vector<TDynString<>>& GetRunners() const { return m_Runners; }
  const std::vector<TDynString<>>& GetRewards() const { return m_Rewards; }
  void AddRunner(const char* uid) { m_Runners.emplace_back(uid); }
  void AddReward(const char* uid) { m_Rewards.emplace_back(uid); }

 protected:
  ~CRaceConfigRsc() override = default;

 private:
  std::vector<TDynString<>> m_Runners;
  std::vector<TDynString<>> m_Rewards;
};

// Registers "CRaceConfigRsc" with the ITX factory; once at start, before the data set loads.
void RegisterRaceResources();
