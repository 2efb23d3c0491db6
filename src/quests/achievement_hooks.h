#pragma once
// What the achievements read of the player's park: the simulator's species count and popularity,
// the statistics' all-time income, and whether the park running is the player's own ("map").
#include <cstdint>

class IAchievementPark {
 public:
  virtual ~IAchievementPark() = default;
  virtual bool IsOwnParkRunning() const = 0;
  virtual uint32_t GetSpeciesCount() const = 0;
  virtual uint32_t GetTotalIncome() const = 0;
  virtual int32_t GetPopularity() const = 0;
};
