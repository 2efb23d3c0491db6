#pragma once
// The figures of the player's own park: the day's incomes and costs by kind, visitors and
// popularity, ten days of history, all-time totals and the time played, kept as the "STATS" chunk.
#include <array>
#include <cstdint>

#include "map/zoo_map_hooks.h"
#include "sim/sim_hooks.h"

namespace Quorvane {
class CSave;
}

class CStats : public ISimStats, public IZooStats {
 public:
  enum EStats : int {
    TICKET_INCOME = 0,
    BUILDING_INCOME = 1,
    SALES_INCOME = 2,
    ANIMAL_COSTS = 3,
    DECORATION_COSTS = 4,
    CONSTRUCTION_COSTS = 5,
    EMPLOYEE_COSTS = 6,
    VISITORS = 7,     // 8..17: the previous days, 8 = yesterday
    POPULARITY = 18,  // 19..28
    INCOME = 29,      // 30..39
    EXPENSES = 40,    // 41..50
    TOTAL_INCOME = 51,
    TOTAL_EXPENSES = 52,
    DAYS_PLAYED = 53,
    PLAY_PERIODS = 54,  // 5-second periods in the own park
    STRONG_RECEIVED = 56,
    STRONG_SPENT = 58,
    QUEST_CASH = 59,
    COUNT = 61
  };
  static constexpr int kHistoryDays = 10;
  static constexpr float kPlayPeriod = 5.f;
  static constexpr const char* kChunkName = "STATS";
  static constexpr uint32_t kChunkVersion = 1;
  static constexpr uint32_t kCountersBytes = COUNT * 4;

  // Amounts below 1 add nothing; sums stop at the counter's top. Day incomes and costs also add to
  // the day's income or expenses and to the all-time figure.
  void Add(int statistic, int64_t amount) override;
  // 0 for a number out of range; answers while suspended too.
  uint32_t Get(int statistic) const;
  // The day of a history, 0 = the day running now, 9 = nine days ago; first = VISITORS,
  // POPULARITY, INCOME or EXPENSES.
  uint32_t GetDay(int first, int daysAgo) const;
  // The listener sees the ended day before its figures pass into the histories.
  void DailyReset() override;
  using DayEndFunc = void (*)(void* user, const CStats& stats);
  void SetDayEndListener(DayEndFunc func, void* user) { m_DayEnd = func, m_DayEndUser = user; }
  // Counts the time played while the current state is the player's own park.
  void Update(float frameSeconds, bool inOwnPark);

  void Serialize(Quorvane::CSave& save) const;
  // A save without the chunk, or of a version this build does not know, changes nothing. Values
  // are held to what the game shows: no counter above the largest signed 32-bit number.
  void Deserialize(const Quorvane::CSave& save);

  float GetPlayTimer() const { return m_PlayTimer; }
  bool IsSuspended() const { return m_SuspendCount > 0; }

  // While above 0 (the player visits other parks) nothing changes, is saved or is loaded.
  int32_t m_SuspendCount = 0;

 private:
  void AddOne(int statistic, uint32_t amount);

  DayEndFunc m_DayEnd = nullptr;
  void* m_DayEndUser = nullptr;
  float m_PlayTimer = kPlayPeriod;
  std::array<uint32_t, COUNT> m_Stats{};
};

// The park map counts through IZooStats without knowing CStats: its categories are these counters.
static_assert(IZooStats::kSales == CStats::SALES_INCOME);
static_assert(IZooStats::kAnimals == CStats::ANIMAL_COSTS);
static_assert(IZooStats::kDecorations == CStats::DECORATION_COSTS);
static_assert(IZooStats::kConstruction == CStats::CONSTRUCTION_COSTS);
static_assert(IZooStats::kEmployees == CStats::EMPLOYEE_COSTS);
static_assert(IZooStats::kStrongReceived == CStats::STRONG_RECEIVED);
static_assert(IZooStats::kStrongSpent == CStats::STRONG_SPENT);
