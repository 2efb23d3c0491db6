// The live triggers: call-backs that refuse a step, repeats, ids, and the triggers evaluated while
// the simulator is stopped.
#include "quests/trigger_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "quest_fakes.h"

namespace {

using quest_test::CFakeOwner;

struct SRecorder {
  std::vector<int32_t> steps;  // the trigger's state at each report
  bool accept = true;
  static bool Callback(void* user, ITrigger* trigger, uint32_t) {
    auto* self = static_cast<SRecorder*>(user);
    self->steps.push_back(trigger->GetState());
    return self->accept;
  }
};

TEST(TriggerManager, RefusedStepsAreOfferedAgain) {
  CFakeOwner owner;
  CTriggerManager triggers;
  SRecorder recorder;
  recorder.accept = false;
  owner.m_Park.m_Popularity = 600;
  const uint32_t id = triggers.Add(TRIGGER("popularity 500"), &SRecorder::Callback, &recorder, 1);
  triggers.Update(owner, true);
  EXPECT_EQ(triggers.Get(id)->GetState(), ITrigger::STATE_WAITING);  // refused: back to waiting
  recorder.accept = true;
  triggers.Update(owner, true);
  EXPECT_EQ(triggers.Get(id)->GetState(), ITrigger::STATE_TRIGGERED);
  recorder.accept = false;
  triggers.Update(owner, true);
  EXPECT_EQ(triggers.Get(id)->GetState(), ITrigger::STATE_TRIGGERED);  // refused: still triggered
  recorder.accept = true;
  triggers.Update(owner, true);
  EXPECT_EQ(triggers.Get(id), nullptr);  // repeat 1: gone once resolved
  EXPECT_EQ(recorder.steps, (std::vector<int32_t>{1, 1, 2, 2}));
}

TEST(TriggerManager, RepeatsIdsAndStoppedSimulator) {
  CFakeOwner owner;
  CTriggerManager triggers;
  SRecorder recorder;
  const uint32_t twice = triggers.Add(TRIGGER("lowCash 5000"), &SRecorder::Callback, &recorder, 2);
  const uint32_t always = triggers.Add(TRIGGER("lowCash 5000"), nullptr, nullptr, 0);
  EXPECT_GT(always, twice);
  for (int i = 0; i < 4; ++i) triggers.Update(owner, true);
  EXPECT_EQ(triggers.Get(twice), nullptr);
  EXPECT_NE(triggers.Get(always), nullptr);
  EXPECT_EQ(recorder.steps.size(), 4u);

  // Removing never frees an id, and a new manager goes on counting.
  triggers.Remove(always);
  EXPECT_EQ(triggers.GetCount(), 0u);
  CTriggerManager other;
  EXPECT_GT(other.Add(TRIGGER("idle"), nullptr, nullptr, 1), always);
  EXPECT_EQ(other.Add(nullptr, nullptr, nullptr, 1), 0u);

  // With the simulator stopped, only the kinds evaluated always move.
  owner.m_Hud.m_Page = 0;
  const uint32_t shop = triggers.Add(TRIGGER("shopOpened"), nullptr, nullptr, 1);
  const uint32_t cash = triggers.Add(TRIGGER("lowCash 5000"), nullptr, nullptr, 1);
  triggers.Update(owner, false);
  EXPECT_EQ(triggers.Get(shop)->GetState(), ITrigger::STATE_TRIGGERED);
  EXPECT_EQ(triggers.Get(cash)->GetState(), ITrigger::STATE_WAITING);
}

}  // namespace
