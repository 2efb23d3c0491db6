#pragma once
// A trigger watches the park: it waits for a condition (then it is triggered) and then for a
// second one (then it is resolved). Made from short texts such as "popularity 500" or "buyPen".
#include <cstdint>
#include <memory>
#include <string>

#include "quests/quest_hooks.h"

namespace Quorvane {
class CChunkParser;
}

// The quest manager as its triggers see it.
class ITriggerOwner {
 public:
  virtual ~ITriggerOwner() = default;
  virtual const SQuestHooks& GetHooks() const = 0;
  // A save is being read: timers and dialog checks are skipped, so a started quest's first
  // trigger fires at once when its condition holds.
  virtual bool IsLoading() const = 0;
  virtual float GetFrameSeconds() const = 0;
  virtual void SetQuestFlags(uint32_t flags) = 0;
  virtual void ClearQuestFlags(uint32_t flags) = 0;
  virtual void SetSideMenuButton(int button, bool shown, bool blink) = 0;
};

class ITrigger {
 public:
  enum EState : int32_t { STATE_WAITING = 0, STATE_TRIGGERED = 1, STATE_RESOLVED = 2 };
  // Evaluated even while the simulator is not running.
  static constexpr uint32_t kEvaluateAlways = 0x1;

  ITrigger(const char* name, const char* definition, uint32_t flags)
      : m_Name(name), m_Definition(definition ? definition : ""), m_Flags(flags) {}
  virtual ~ITrigger() = default;

  // True when this call moved the trigger to state 1 (triggered).
  virtual bool Trigger(ITriggerOwner& owner) = 0;
  // True when this call moved the trigger to state 2 (resolved).
  virtual bool Resolve(ITriggerOwner& owner) = 0;
  // What a kind keeps in the save beside its text; nothing for the quests' kinds.
  virtual void Serialize(Quorvane::CChunkParser& /*chunk*/) const {}
  virtual void Deserialize(Quorvane::CChunkParser& /*chunk*/) {}
  virtual void Reset() { m_State = STATE_WAITING; }

  const std::string& GetName() const { return m_Name; }
  const std::string& GetDefinition() const { return m_Definition; }
  int32_t GetState() const { return m_State; }
  void SetState(int32_t state) { m_State = state; }
  uint32_t GetFlags() const { return m_Flags; }

 private:
  std::string m_Name;
  std::string m_Definition;
  int32_t m_State = STATE_WAITING;
  uint32_t m_Flags = 0;
};

// A new trigger for the text, or null when it names no kind. The achievements' kinds ("ac_animals",
// "ac_weak", "ac_pop") are made by the achievements themselves, so here they make none.
std::unique_ptr<ITrigger> TRIGGER(const char* text);
