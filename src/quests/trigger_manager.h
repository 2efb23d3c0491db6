#pragma once
// The live triggers: evaluated once per frame in the order they were added, each change reported
// to its owner's call-back, which may refuse it (the step is then offered again next frame).
#include <cstdint>
#include <list>
#include <memory>

#include "quests/trigger.h"

class CTriggerManager {
 public:
  // Answers false to refuse the step.
  using Callback = bool (*)(void* userData, ITrigger* trigger, uint32_t id);

  struct STriggerData {
    uint32_t m_Id = 0;  // 0: finished, removed at the end of the update
    std::unique_ptr<ITrigger> m_Trigger;
    Callback m_Callback = nullptr;
    void* m_UserData = nullptr;
    int32_t m_Repeat = -1;  // -1: without limit
  };

  // Appends the trigger, which the manager then owns; repeat 0 means without limit. Ids come from
  // one counter for the whole run, starting at 1 and never reused. A null trigger gives 0.
  uint32_t Add(std::unique_ptr<ITrigger> trigger, Callback callback, void* userData, int32_t repeat);
  void Remove(uint32_t id);
  void RemoveAll();
  ITrigger* Get(uint32_t id) const;
  size_t GetCount() const { return m_Triggers.size(); }

  void HandleTriggered(uint32_t id);
  void HandleResolved(uint32_t id);
  // isRunning: the simulator is starting or running; other triggers wait unless evaluated always.
  void Update(ITriggerOwner& owner, bool simulatorRunning);

 private:
  STriggerData* Find(uint32_t id);
  void ReportTriggered(STriggerData& entry);
  void ReportResolved(STriggerData& entry);
  void RemoveFinished();

  static uint32_t s_NextId;
  std::list<STriggerData> m_Triggers;
  bool m_Updating = false;
};
