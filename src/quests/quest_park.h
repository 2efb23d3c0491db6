/*
 * Adapts the map, its simulator and the player to the IQuestPark interface, through which the
 * trigger kinds read and change the park. The map and the player come with the constructor, the
 * statistics later through SetStats, and questions may be asked in between. None of the three is
 * owned here, so each must stay alive for as long as it is used.
 */
#pragma once
// The player's park as the quests watch it: the park map's objects and edit mode, its simulator's
// figures and the player's AP.
#include "quests/quest_hooks.h"

class CPlayer;
class CZooMap;

class CQuestPark : public IQuestPark {
 public:
  CQuestPark(CZooMap& map, CPlayer* player) : m_Map(map), m_Player(player) {}
  // The statistics' totals; null until the statistics exist (then every total reads 0).
  void SetStats(const IQuestStats* stats) { m_Stats = stats; }

  uint32_t GetSimState() const override;
  bool IsVisitMode() const override;
  bool IsGameStateCurrent() const override;
  bool IsMapState() const override;
  uint32_t GetEditMode() const override;

  std::vector<SQuestPen> GetPens() const override;
  std::vector<SQuestAnimal> GetPenAnimals() const override;
  std::vector<SQuestDecoration> GetDecorations() const override;
  int CountObjects(uint32_t gpType) const override;
  bool HasItem(const char* uid) const override;

  int32_t GetPopularity() const override;
  int32_t GetCash() const override;
  int32_t GetTicketPrice() const override;
  int32_t GetOptimalTicketPrice() const override;
  uint32_t GetDay() const override;
  float GetTime() const override;
  float GetDayDuration() const override;
  SVisitorSatisfaction GetSatisfaction() const override;
  int64_t GetStatistic(int statistic) const override;
  bool TokenReady() const override;
  int32_t GetRaceTokens() const override;
  float GetPenCrowdedWarning() const override;
  float GetPenWrongWarning() const override;

  void StartVisitorsNow() override;
  void HurryDayTo(float share) override;
  void SetDayDuration(float seconds) override;
  void MakeTokenReady() override;
  void TakeRaceToken() override;
  void AddIncome(int32_t amount) override;
  void AddAP(int32_t amount) override;
  void AddStatistic(int statistic, int64_t amount) override;
  void DeselectObject() override;

 private:
  // Not const, because the methods that change the park reach the simulator through it.
  CZooMap& m_Map;
  // May be null; AddAP then does nothing.
  CPlayer* m_Player;
  // Serves GetStatistic only. AddStatistic finds its target in the simulator's hooks, so setting
  // this pointer does not make additions work.
  const IQuestStats* m_Stats = nullptr;
};
