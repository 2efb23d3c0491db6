// What the quests do to the player's park through it: the "nextDay" hurry sets the time of the
// day, running or locked, and never takes it back.
#include "quests/quest_park.h"

#include <gtest/gtest.h>

#include "map/zoo_map_fixture.h"
#include "sim/simulator.h"

namespace {

using QuestPark = zoo_test::ZooMapFixture;

TEST_F(QuestPark, HurryingTheDaySetsItsTime) {
  struct SCase {
    const char* name;
    bool locked;
    float from, to;  // shares of the day
  } cases[] = {
      {"running, early", false, 0.f, 0.91f},
      {"locked behind a page", true, 0.2f, 0.91f},
      {"already later", false, 0.95f, 0.95f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSimulator& sim = m_Map.GetParkSimulator();
    sim.NewGame();
    sim.Start();
    sim.Update(0.f);
    const float day = sim.GetDayDuration();
    ASSERT_GT(day, 0.f);
    sim.SetTime(c.from * day);
    const int32_t cash = m_Player.GetCash();
    if (c.locked) sim.Lock();
    CQuestPark park(m_Map, &m_Player);
    park.HurryDayTo(0.91f);
    EXPECT_FLOAT_EQ(sim.GetTime(), c.to * day);
    EXPECT_EQ(sim.GetDay(), 0u) << "the hurry must not end the day";
    EXPECT_EQ(m_Player.GetCash(), cash) << "the day's figures follow at the next update, not in the hurry";
    if (c.locked) sim.Unlock();
  }
}

}  // namespace
