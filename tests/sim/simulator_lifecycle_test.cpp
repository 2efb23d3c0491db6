// The simulator's states and locks, how it starts under the HUD, the popularity that the variety
// of the park gives, and the free race token.
#include "base/save.h"
#include "simulator_fixture.h"

namespace sim_test {
namespace {

using SimulatorLifecycleTest = SimulatorFixture;

// Runs the same lock sequence from two starting points. Without a frame after Start the park is
// still starting, and locking shows as stopped; after one frame it runs, and locking shows as
// paused. Unlocking has to give back the state that the lock interrupted, so the expected pair
// differs per case.
TEST_F(SimulatorLifecycleTest, LocksNest) {
  const struct {
    bool running;  // locked while running (else while still starting)
    uint32_t locked, unlocked;
  } cases[] = {
      {false, CSimulator::STATE_STOPPED, CSimulator::STATE_STARTING},
      {true, CSimulator::STATE_PAUSED, CSimulator::STATE_RUNNING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.running ? "running" : "starting");
    m_Sim.NewGame();
    m_Sim.Start();
    // One frame of no length is enough to get from starting to running, as the fixture's HUD has
    // nothing to wait for, and it adds no time to the clock.
    if (c.running) m_Sim.Update(0.f);
    m_Sim.Lock();
    m_Sim.Lock();
    EXPECT_EQ(m_Sim.GetState(), c.locked);
    m_Sim.Unlock();
    EXPECT_EQ(m_Sim.GetState(), c.locked) << "locked twice and unlocked once must stay stopped";
    EXPECT_EQ(m_Sim.GetLockCount(), 1);
    m_Sim.Unlock();
    EXPECT_EQ(m_Sim.GetState(), c.unlocked);
    // The count has to stop at 0. At -1 the next Lock would only bring it back to 0, and the park
    // would run on while its caller believes it locked.
    m_Sim.Unlock();
    EXPECT_EQ(m_Sim.GetLockCount(), 0) << "an unlock too many is ignored";
    EXPECT_EQ(m_Sim.GetState(), c.unlocked);
  }
}

TEST_F(SimulatorLifecycleTest, TheConstantsAreLoadedOnce) {
  ASSERT_NE(CSimulator::Config, nullptr) << "the resource \"simulator\" of \"config\" was not found";
  EXPECT_STREQ(CSimulator::Config->GetName(), "simulator");
  CSimConfigRsc* first = CSimulator::Config;
  // A second load has to leave the static pointer as it is, since code that took it earlier goes
  // on using it.
  CSimulator::LoadConfig();
  EXPECT_EQ(CSimulator::Config, first);
}

TEST_F(SimulatorLifecycleTest, AStoppedParkKeepsItsClock) {
  StartRunning();
  m_Sim.Update(10.f);
  m_Sim.Lock();
  // These 10 seconds are dropped and not made up later: after the unlock the clock goes from 10 to
  // 20, not to 30.
  m_Sim.Update(10.f);
  EXPECT_EQ(m_Sim.GetTime(), 10.f) << "time passed while the park was locked";
  m_Sim.Unlock();
  m_Sim.Update(10.f);
  EXPECT_EQ(m_Sim.GetTime(), 20.f);
}

TEST_F(SimulatorLifecycleTest, StartingWaitsForTheHudAndItsAnnouncements) {
  m_Sim.NewGame();
  EXPECT_EQ(m_Achievements ? m_Achievements->m_NewGames : 0, 1) << "a new park starts its achievements";
  // Sets two obstacles at once, so the frames below show the order in which they are dealt with:
  // the HUD must be built before the announcement is shown.
  m_Hud.m_Built = false;
  m_Hud.m_Announcements = 1;
  m_Sim.Start();
  m_Sim.Update(1.f);
  EXPECT_EQ(m_Sim.GetState(), CSimulator::STATE_STARTING) << "waits while the HUD is not built";
  m_Hud.m_Built = true;
  // This frame shows the announcement but does not start the park, which has to wait until it is
  // closed again.
  m_Sim.Update(1.f);
  EXPECT_TRUE(m_Hud.m_AnnouncementVisible) << "the first announcement not yet shown is shown";
  EXPECT_EQ(m_Sim.GetState(), CSimulator::STATE_STARTING);
  m_Hud.m_AnnouncementVisible = false;
  m_Hud.m_DialogOpen = true;
  m_Sim.Update(1.f);
  EXPECT_EQ(m_Sim.GetState(), CSimulator::STATE_STARTING) << "waits while an advisor dialog is open";
  m_Hud.m_DialogOpen = false;
  m_Hud.m_ShowingPark = false;
  m_Sim.Update(1.f);
  EXPECT_EQ(m_Sim.GetState(), CSimulator::STATE_STARTING) << "waits while a page covers the park";
  m_Hud.m_ShowingPark = true;
  // With the last obstacle gone this frame changes the state and does nothing more. Its second is
  // not added to the clock, and the achievements get their first update from the next frame.
  m_Sim.Update(1.f);
  EXPECT_EQ(m_Sim.GetState(), CSimulator::STATE_RUNNING);
  EXPECT_EQ(m_Sim.GetTime(), 0.f) << "the starting frames are not part of the day";
  m_Sim.Update(1.f);
  EXPECT_EQ(m_Achievements->m_Updates, 1) << "the achievements run with the park";
}

// The nth new kind gives n times the coefficient of its group, except that the first gives
// nothing. A second lion is no new species, so the zebra is number 2 and gives 2 x 10 = 20.
TEST_F(SimulatorLifecycleTest, TheVarietyOfThePark) {
  StartRunning();
  AddAnimal("animals_lion");
  EXPECT_EQ(m_Sim.GetBasePopularity(), 0) << "the first species gives no bonus";
  AddAnimal("animals_lion");
  EXPECT_EQ(m_Sim.GetSpeciesCount(), 1u);
  CGpObject& zebra = AddAnimal("animals_zebra");
  EXPECT_EQ(m_Sim.GetBasePopularity(), 20) << "the second species gives 2 x 10";
  ASSERT_EQ(m_Hud.m_Bonuses.size(), 1u);
  EXPECT_EQ(m_Hud.m_Bonuses[0], std::make_pair(20, ISimHud::BONUS_GAIN));
  EXPECT_EQ(m_Sim.GetAnimalCount(), 3u);
  EXPECT_FLOAT_EQ(m_Sim.GetAnimalSizeSum(), 5.f);

  // The loss has to mirror the gain: going from two species to one takes back the 20 that the
  // second had given, so adding and removing in turn cannot pile up popularity.
  m_Sim.RemoveAnimal(zebra);
  EXPECT_EQ(m_Sim.GetBasePopularity(), 0) << "losing the second species costs 2 x 10";
  EXPECT_EQ(m_Hud.m_Bonuses.back(), std::make_pair(-20, ISimHud::BONUS_LOSS));
  EXPECT_EQ(m_Sim.GetSpeciesCount(), 1u);
  // The zebra's count is 0 already. Without a check for that, this call would take the lion's
  // place in the species count too.
  m_Sim.RemoveAnimal(zebra);
  EXPECT_EQ(m_Sim.GetSpeciesCount(), 1u) << "an animal removed twice takes its species once";
  EXPECT_EQ(m_Sim.GetAnimals().at(KeyOf("animals_zebra")).m_Count, 0) << "the entry stays, with count 0";

  // Popularity is back at 0 here. The hamburger is the first building kind and gives nothing, the
  // toilets are the second and give 40, and the second decoration kind adds 20 to make 60.
  AddBuilding("buildings_hamburger", 2, 1);
  AddBuilding("buildings_entrance", 5, 1);
  EXPECT_EQ(m_Sim.GetBuildingKinds(), 1u) << "the entrance is never counted";
  AddBuilding("buildings_toilets", 8, 1);
  EXPECT_EQ(m_Sim.GetBasePopularity(), 40) << "the second building kind gives 2 x 20";
  AddDecoration("decorations_palm", 3, 5);
  AddDecoration("decorations_flower", 4, 5);
  EXPECT_EQ(m_Sim.GetBasePopularity(), 60) << "the second decoration kind gives 2 x 10";
  EXPECT_EQ(m_Sim.GetDecorationCount(), 2);
}

TEST_F(SimulatorLifecycleTest, TheSpeciesBonusIsCappedAt200) {
  // Must be set before the animals join, as the bonus is worked out on joining. The second species
  // gives 2 x 70 = 140, under the cap; the third would give 210 and gives 200, so the sum is 340.
  CSimConfigRsc::m_AnimalsVarietyCoeff = 70;
  StartRunning();
  AddAnimal("animals_lion");
  AddAnimal("animals_zebra");
  EXPECT_EQ(m_Sim.GetBasePopularity(), 140);
  AddAnimal("animals_panda");
  EXPECT_EQ(m_Sim.GetBasePopularity(), 340) << "the third species at 3 x 70 gives 200, not 210";
}

TEST_F(SimulatorLifecycleTest, LoadingGivesNoBonusAndNoPopularity) {
  Quorvane::CSave save(true, 3);
  StartRunning();
  AddAnimal("animals_lion");
  AddAnimal("animals_zebra");
  m_Sim.Serialize(&save);
  ASSERT_EQ(m_Sim.GetBasePopularity(), 20);
  CSimulator loaded(&m_Player);
  // Both simulators share the fake HUD, so a bonus given during the load would turn up as a second
  // entry in its list.
  loaded.SetHooks(m_Sim.GetHooks());
  // Loads as the own park, which counts the animals on the map again. That passes through the same
  // joining as a new animal, and must do so without the bonus.
  ASSERT_TRUE(loaded.Deserialize(&save, false));
  EXPECT_EQ(loaded.GetBasePopularity(), 20) << "the animals joining again gave their bonus twice";
  EXPECT_EQ(loaded.GetSpeciesCount(), 2u);
  EXPECT_EQ(m_Hud.m_Bonuses.size(), 1u);
}

TEST_F(SimulatorLifecycleTest, TheFreeRaceToken) {
  m_Fake.SetWall(1'700'000'000);
  m_Sim.NewGame();
  EXPECT_FALSE(m_Sim.TokenReady()) << "never given: not ready";
  EXPECT_EQ(m_Sim.GetNextTokenTime(), 0.f);
  m_Sim.ReleaseToken();
  EXPECT_EQ(m_Sim.GetRaceTokens(), 1);
  EXPECT_EQ(m_Sim.GetTokenTime(), 1'700'000'000u);
  ASSERT_EQ(m_Notifications.m_Scheduled.size(), 1u);
  EXPECT_EQ(m_Notifications.m_Scheduled[0], 39600.0);
  // The wait is 11 x 3600 = 39600 seconds of wall time. One second short of it the token is not
  // ready and the remaining time reads 1.
  m_Fake.AdvanceWall(39599);
  EXPECT_FALSE(m_Sim.TokenReady());
  EXPECT_EQ(m_Sim.GetNextTokenTime(), 1.f);
  m_Fake.AdvanceWall(1);
  EXPECT_TRUE(m_Sim.TokenReady()) << "ready 11 hours after the last one";
  EXPECT_EQ(m_Sim.GetNextTokenTime(), 0.f);

  // Calls the handler directly, as a click on the notification would, with the simulator as its
  // first argument. It gives the token, starts the wait afresh and opens the race page.
  CSimulator::OnTokenNotifClick(&m_Sim, nullptr);
  EXPECT_EQ(m_Sim.GetRaceTokens(), 2);
  EXPECT_FALSE(m_Sim.TokenReady());
  ASSERT_EQ(m_Hud.m_Pages.size(), 1u);
  EXPECT_EQ(m_Hud.m_Pages[0], ISimHud::kRacePage);
}

TEST_F(SimulatorLifecycleTest, TokenTimesAfter2038) {
  // Lies above the largest signed 32-bit value, 2,147,483,647, and below the unsigned limit of
  // 4,294,967,295, so it fits the stamp only while nothing on the way treats it as signed.
  const int64_t after2038 = 3'000'000'000;
  m_Fake.SetWall(after2038);
  m_Sim.NewGame();
  m_Sim.ReleaseToken();
  EXPECT_EQ(m_Sim.GetTokenTime(), uint32_t(after2038)) << "the stamp is unsigned 32-bit";
  EXPECT_FALSE(m_Sim.TokenReady()) << "a stamp past 2038 read as negative makes the token ready at once";
  EXPECT_EQ(m_Sim.GetNextTokenTime(), 39600.f);
  m_Fake.AdvanceWall(39600);
  EXPECT_TRUE(m_Sim.TokenReady());
}

}  // namespace
}  // namespace sim_test
