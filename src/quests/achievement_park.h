#pragma once
// The player's park as its achievements read it: the park simulator's figures and the statistics.
#include "quests/achievement_hooks.h"

class CSimulator;
class CStats;

class CAchievementPark : public IAchievementPark {
 public:
  CAchievementPark(const CSimulator& simulator, const CStats& stats)
      : m_Simulator(simulator), m_Stats(stats) {}

  bool IsOwnParkRunning() const override;
  uint32_t GetSpeciesCount() const override;
  uint32_t GetTotalIncome() const override;
  int32_t GetPopularity() const override;

 private:
  const CSimulator& m_Simulator;
  const CStats& m_Stats;
};
