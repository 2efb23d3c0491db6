/*
 * Turns a trigger text into an object that compares one park figure with a target.
 * MakeAchievementTrigger picks the subclass, which only supplies the figure; the base class holds
 * the state and moves it from waiting to triggered to resolved. Neither move checks the state it
 * starts from, so the caller has to keep the order, Trigger before Resolve.
 */
#include "quests/achievement_triggers.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "quests/achievement_hooks.h"

namespace {

class CAcTriggerAnimals : public CAcTrigger {
 public:
  using CAcTrigger::CAcTrigger;
  int64_t Figure(const IAchievementPark& park) const override { return park.GetSpeciesCount(); }
};

class CAcTriggerWeak : public CAcTrigger {
 public:
  using CAcTrigger::CAcTrigger;
  // The 64-bit figure keeps an income above INT32_MAX positive, so it still compares as reaching
  // the target.
  int64_t Figure(const IAchievementPark& park) const override { return park.GetTotalIncome(); }
};

class CAcTriggerPop : public CAcTrigger {
 public:
  using CAcTrigger::CAcTrigger;
  int64_t Figure(const IAchievementPark& park) const override { return park.GetPopularity(); }
};

// The target as a decimal integer; text that does not parse gives 0, as trigger parameters do.
int32_t ParseTarget(const char* text) {
  // On overflow strtoll returns its own limit, so the clamps below hold for any number of digits.
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return int32_t(value);
}

}  // namespace

// Keeps the name's pointer but copies the definition: the name has to outlive the trigger, as the
// literals passed below do.
CAcTrigger::CAcTrigger(const char* name, const std::string& definition, int32_t target)
    : m_Name(name), m_Definition(definition), m_Target(target) {}

bool CAcTrigger::Trigger() {
  m_State = TRIGGERED;
  return true;
}

bool CAcTrigger::Resolve(const IAchievementPark& park) {
  if (!park.IsOwnParkRunning() || Figure(park) < m_Target) return false;
  m_State = RESOLVED;
  return true;
}

std::unique_ptr<CAcTrigger> MakeAchievementTrigger(const char* text) {
  if (!text) return nullptr;
  // The kind is the text before the first space; the target follows after any spaces.
  const char* space = std::strchr(text, ' ');
  if (!space) return nullptr;
  const char* parameter = space;
  while (*parameter == ' ') ++parameter;
  if (*parameter == '\0') return nullptr;
  // For "ac_pop 500" length is 6, parameter points at "500" and the target becomes 500.
  const size_t length = size_t(space - text);
  auto is = [&](const char* name) {
    return std::strlen(name) == length && strncasecmp(text, name, length) == 0;
  };
  const int32_t target = ParseTarget(parameter);
  if (is("ac_animals")) return std::make_unique<CAcTriggerAnimals>("ac_animals", text, target);
  if (is("ac_weak")) return std::make_unique<CAcTriggerWeak>("ac_weak", text, target);
  if (is("ac_pop")) return std::make_unique<CAcTriggerPop>("ac_pop", text, target);
  return nullptr;
}
