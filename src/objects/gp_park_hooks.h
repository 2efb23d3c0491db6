#pragma once
// What placed objects ask of the running park: the simulator's date and state, the length of a
// simulated day and the quest flags. The park map fills it in; a map without it is a park at rest
// (date 0, not simulating, no flags).
#include <cstdint>

class IGpParkHooks {
 public:
  virtual ~IGpParkHooks() = default;

  // Days: the whole days plus the elapsed share of the current day.
  virtual float GetCurrentDate() const = 0;
  // True while the simulator runs a day (its states 3 and 4).
  virtual bool IsSimulating() const = 0;
  // Seconds of a simulated day.
  virtual float GetDayLength() const = 0;
  virtual uint32_t GetQuestFlags() const = 0;
};
