#pragma once
// The goals of achievements, written as trigger texts: "ac_animals n" (species in the park),
// "ac_weak n" (all-time income), "ac_pop n" (popularity). Each fires at its first look and resolves
// once its figure reaches the target in the player's own park.
#include <cstdint>
#include <memory>
#include <string>

class IAchievementPark;

class CAcTrigger {
 public:
  enum EState : int32_t { WAITING = 0, TRIGGERED = 1, RESOLVED = 2 };

  CAcTrigger(const char* name, const std::string& definition, int32_t target);
  virtual ~CAcTrigger() = default;

  // True when it moved to TRIGGERED: at once.
  bool Trigger();
  // True when it moved to RESOLVED.
  bool Resolve(const IAchievementPark& park);
  void Reset() { m_State = WAITING; }

  const char* GetName() const { return m_Name; }
  const std::string& GetDefinition() const { return m_Definition; }
  int32_t GetState() const { return m_State; }
  int32_t GetTarget() const { return m_Target; }

 protected:
  // The figure the target is compared with.
  virtual int64_t Figure(const IAchievementPark& park) const = 0;

 private:
  const char* m_Name;
  std::string m_Definition;
  int32_t m_State = WAITING;
  int32_t m_Target;
};

// The trigger a text names, or null for a text that is not one of the three kinds with a target.
std::unique_ptr<CAcTrigger> MakeAchievementTrigger(const char* text);
