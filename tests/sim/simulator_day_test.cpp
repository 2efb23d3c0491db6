// The simulated day: visitors let in and charged over it, the crowd shown on the map, the
// employees' work, and the day's end with its income, costs and popularity.
#include "base/save.h"
#include "simulator_fixture.h"

namespace sim_test {
namespace {

using SimulatorDayTest = SimulatorFixture;

// Half the day brings half of 100 visitors, and the ticket price of a new game is 3, so 50 x 3 =
// 150 reaches both the cash and the day's ticket statistic. Everything happens in one Update,
// which is why 50 paying visitors still put a single figure on the map.
TEST_F(SimulatorDayTest, VisitorsComeAndPayOverTheDay) {
  StartRunning();
  AddAnimal("animals_panda");
  // Sets the day's number directly, so the sums below do not depend on the popularity curve.
  m_Sim.SetDayVisitors(100);
  const int32_t cash = m_Player.GetCash();
  m_Sim.Update(m_Sim.GetDayDuration() / 2);
  EXPECT_EQ(m_Sim.GetVisitorsIn(), 50u) << "half of the day's visitors by mid-day";
  EXPECT_EQ(m_Player.GetCash(), cash + 50 * 3) << "each pays the ticket of 3 at once";
  EXPECT_EQ(m_Stats.m_Day[ISimStats::kTicketIncome], 150);
  EXPECT_EQ(m_Stats.m_Day[ISimStats::kVisitors], 50);
  ASSERT_EQ(m_Park.m_Spawned.size(), 1u) << "one visitor walks in per frame";
}

// The first frame stops at 99 % of the day, and the second covers five days at once. Only the
// visitors still due may be charged: the closed day must show 100 visitors and 100 x 3 = 300 in
// tickets, however much time was passed in.
TEST_F(SimulatorDayTest, ALongFrameChargesNoMoreThanTheDaysVisitors) {
  StartRunning();
  AddAnimal("animals_panda");
  m_Sim.SetDayVisitors(100);
  const int32_t cash = m_Player.GetCash();
  // A frame longer than the day (the game came back from the background).
  m_Sim.Update(m_Sim.GetDayDuration() * 0.99f);
  m_Sim.Update(m_Sim.GetDayDuration() * 5);
  // Five days' worth of time closes one day, not five.
  EXPECT_EQ(m_Stats.m_Days.size(), 1u);
  const int64_t visitors = m_Stats.m_Days.at(0)[ISimStats::kVisitors];
  EXPECT_EQ(visitors, 100) << "a long frame let in more visitors than the day had";
  EXPECT_EQ(m_Stats.m_Days.at(0)[ISimStats::kTicketIncome], 300);
  EXPECT_LE(m_Player.GetCash(), cash + 300);
}

TEST_F(SimulatorDayTest, TheMapShowsACrowdThatGrowsOverTheDay) {
  StartRunning();
  AddAnimal("animals_panda");
  // The interval between two spawns is 150 / 52, about 2.88 seconds. That is longer than the 1
  // second frames used here, so the limit of one spawn per frame holds nobody back.
  m_Sim.SetDayVisitors(350);  // the full crowd of 52
  for (int frame = 0; frame < 60; ++frame) m_Sim.Update(1.f);
  // After 60 of 150 seconds: 60 / (150 / 52) spawns, one per frame at most.
  EXPECT_EQ(m_Park.m_Spawned.size(), 21u);
  // Fills the map by hand while the spawn list stays at 21. By the same arithmetic 61 / 2.88 is
  // 21.1, so another visitor would be due in the next frame and the full map is what keeps it out.
  m_Park.m_Walking = 52;
  m_Sim.Update(1.f);
  EXPECT_EQ(m_Park.m_Spawned.size(), 21u) << "none beyond the map's maximum";
}

// The stall at (8, 1) touches the road tile (8, 0). Splitting at x = 5 leaves that tile in the
// detached piece, so the next Update has to count the stall as unconnected although it still
// stands beside road tiles.
TEST_F(SimulatorDayTest, BuildingsFollowTheRoad) {
  StartRunning();
  AddBuilding("buildings_hamburger", 8, 1);
  const SBuildingData& stalls = m_Sim.GetBuildings().at(KeyOf("buildings_hamburger"));
  m_Sim.Update(0.1f);
  EXPECT_EQ(stalls.m_Connected, 1u);
  // A road tile sold: the road now ends at x = 4, and the rest is a piece of its own.
  CGpRoad* piece = m_Map.GetRoad()->SplitRoad(m_Map.GetGrid().GetElementAt(5, 0));
  ASSERT_NE(piece, nullptr);
  // SplitRoad returns the cut-off piece without the map listing it, so it is added here like any
  // other object.
  m_Map.AddObject(piece);
  m_Sim.Update(0.1f);
  EXPECT_EQ(stalls.m_Connected, 0u) << "the stall cut off from the road still counted as reachable";
}

// Settles one whole day with a known set of incomes and costs. Salary is 25 and upkeep is 10 + 6 =
// 16; the panda has no daily price, so no meal enters the sum.
TEST_F(SimulatorDayTest, TheDaysEndSettlesIncomeAndCosts) {
  StartRunning();
  AddAnimal("animals_panda");
  AddBuilding("buildings_hamburger", 2, 1);             // income 4, upkeep 10
  AddBuilding("buildings_toilets", 4, 1);               // upkeep 6
  AddEmployee("employees_guide", CGpObject::GP_GUIDE);  // salary 25
  m_Sim.SetDayVisitors(100);
  m_Player.SetCash(1000);
  RunToDayEnd();

  ASSERT_EQ(m_Stats.m_Days.size(), 1u) << "the statistics pass into the histories once a day";
  std::map<int, int64_t>& day = m_Stats.m_Days[0];
  EXPECT_EQ(day[ISimStats::kVisitors], 100);
  EXPECT_EQ(day[ISimStats::kTicketIncome], 300);
  EXPECT_EQ(day[ISimStats::kSalaryCosts], 25);
  EXPECT_EQ(day[ISimStats::kUpkeepCosts], 16);
  // The stall's customers vary at random, so their number is worked back from the income of 4
  // each. The cash check further down can then be exact: 40 customers would give 1000 + 300 + 160
  // - 25 - 16 = 1419.
  const int64_t customers = day[ISimStats::kBuildingIncome] / 4;
  // The 20 % is the width of the whole band, 10 % to either side of 40, hence 36 to 44.
  EXPECT_GE(customers, 36) << "40 % of 100 visitors, within the 20 % margin";
  EXPECT_LE(customers, 44);
  EXPECT_EQ(m_Player.GetCash(), 1000 + 300 + customers * 4 - 25 - 16);
  // The running figures belong to the new day by now; those of the finished day are found only in
  // the statistics.
  EXPECT_EQ(m_Sim.GetDayIncome(), 0);
  EXPECT_EQ(m_Sim.GetDayExpenses(), 0);
  EXPECT_EQ(m_Sim.GetVisitorsIn(), 0u);
  EXPECT_EQ(m_Sim.GetDayVisitors(), 3u) << "tomorrow's visitors from a popularity below 36 with one animal";
  EXPECT_EQ(m_Hud.m_DaySummaries, 1);
  EXPECT_EQ(m_Hud.m_CashBlinks, 1);
  EXPECT_EQ(m_Sim.GetBasePopularity(), 40) << "the second building kind's bonus";
  EXPECT_EQ(day[ISimStats::kDayPopularity], m_Sim.GetPopularity());
}

// Three salaries of 25 against a cash of 40 would end at -35 without the limit.
TEST_F(SimulatorDayTest, CostsNeverTakeTheCashBelowZero) {
  StartRunning();
  for (int i = 0; i < 3; ++i) AddEmployee("employees_guide", CGpObject::GP_GUIDE);  // 75 a day
  m_Player.SetCash(40);
  RunToDayEnd();
  EXPECT_EQ(m_Player.GetCash(), 0) << "a day costing more than the cash leaves it at 0";
}

TEST_F(SimulatorDayTest, EmployeesWhoCannotBePaidLeaveOneADay) {
  StartRunning();
  CGpObject& first = AddEmployee("employees_guide", CGpObject::GP_GUIDE);
  CGpObject& second = AddEmployee("employees_guide", CGpObject::GP_GUIDE);
  // 30 covers one salary but not both, which add up to 50. One dismissal is therefore enough, and
  // it falls on the employee added first.
  m_Player.SetCash(30);  // two salaries of 25
  RunToDayEnd();
  EXPECT_TRUE(m_Characters.IsLeaving(first));
  EXPECT_FALSE(m_Characters.IsLeaving(second));
  ASSERT_EQ(m_Hud.m_Advisor.size(), 1u);
  EXPECT_EQ(m_Hud.m_Advisor[0], "0:info_employee_left");
  // The one leaving is not fired again, and nobody else is fired in its place that day.
  m_Player.SetCash(30);
  RunToDayEnd();
  EXPECT_FALSE(m_Characters.IsLeaving(second));
  EXPECT_EQ(m_Hud.m_Advisor.size(), 1u);
}

TEST_F(SimulatorDayTest, NeglectedAnimalsAndDriedPlantsCostPopularity) {
  StartRunning();
  // Lifts the park above 500, where penalties count in full; the next test covers the reduced
  // ones.
  m_Sim.AddPopularity(1000);
  CGpObject& sick = AddAnimal("animals_lion");  // popularity 100
  CGpObject& sad = AddAnimal("animals_zebra");  // popularity 50
  m_Characters.m_Health[&sick] = 0.5f;
  m_Characters.m_Happiness[&sad] = 0.7f;
  CGpDecoration& palm = AddDecoration("decorations_palm", 3, 5);  // popularity 20
  RunToDayEnd();
  // The plant has dried a little over the day, but the simulator reads its health at the end.
  palm.SetHealth(0.35f);
  // One frame as long as the day ends it at once, so the health of 0.35 set just above is what the
  // settlement reads.
  m_Sim.Update(m_Sim.GetDayDuration());
  EXPECT_EQ(m_Sim.GetAnimalPopularity(), -(60 + 10)) << "(0.9 - 0.5) x 100 x 1.5 and (0.9 - 0.7) x 50";
  EXPECT_EQ(m_Sim.GetDecorationPopularity(), -5) << "(0.6 - 0.35) x 20";
}

// The same sick lion as above, but in a park left at popularity 0: 60 x 4 / 5 = 48.
TEST_F(SimulatorDayTest, ALowPopularityForgivesPartOfThePenalties) {
  StartRunning();
  CGpObject& sick = AddAnimal("animals_lion");
  m_Characters.m_Health[&sick] = 0.5f;  // -60 a day
  RunToDayEnd();
  EXPECT_EQ(m_Sim.GetAnimalPopularity(), -48) << "below 500 a negative animal popularity becomes 4/5";
}

// The length is chosen when a day begins, so each case needs a day change before it can be read.
// The cases sit on the edges of the steps, such as 1800 for 120 seconds and 1801 for 140, and the
// last one returns to 2000 to show that days also get shorter again.
TEST_F(SimulatorDayTest, TheDayLengthFollowsThePopularity) {
  StartRunning();
  EXPECT_EQ(m_Sim.GetDayDuration(), 150.f);
  RunToDayEnd();
  EXPECT_EQ(m_Sim.GetDayDuration(), 150.f) << "a park at popularity 0 keeps its first day length";
  const struct {
    int32_t popularity;
    float seconds;
  } cases[] = {{1, 120.f},    {1800, 120.f},   {1801, 140.f}, {2601, 160.f},
               {3201, 180.f}, {100000, 180.f}, {2000, 140.f}};
  for (const auto& c : cases) {
    // AddPopularity takes a difference, so the present value is subtracted to land on the wanted
    // one.
    m_Sim.AddPopularity(c.popularity - m_Sim.GetPopularity());
    RunToDayEnd();
    EXPECT_EQ(m_Sim.GetDayDuration(), c.seconds) << "at popularity " << c.popularity;
  }
}

TEST_F(SimulatorDayTest, GuardiansFeedHungryAnimalsTheyCanPayFor) {
  StartRunning();
  CGpObject& lion = AddAnimal("animals_lion");  // costs 5 a meal
  CGpObject& zebra = AddAnimal("animals_zebra");
  AddEmployee("employees_guardian", CGpObject::GP_GUARDIAN);
  m_Characters.m_Hungry[&zebra] = true;
  // Several tiny frames leave the guardian room to act without fixing which frame feeds, and use
  // up only 0.04 seconds of the pause measured below.
  for (int frame = 0; frame < 4; ++frame) m_Sim.Update(0.01f);
  ASSERT_EQ(m_Characters.m_Fed.size(), 1u);
  EXPECT_EQ(m_Characters.m_Fed[0], &zebra);
  EXPECT_EQ(m_Sim.GetDayExpenses(), 3);
  EXPECT_EQ(m_Stats.m_Day[ISimStats::kFeedingCosts], 3);
  const SEmployeeData& guardians = m_Sim.GetEmployees().at(KeyOf("employees_guardian"));
  // The capacity of 10 is also the number of jobs for a day; one meal leaves 9.
  EXPECT_EQ(guardians.m_WorkloadLeft, 9u);

  // After a meal the guardian waits: 150 x 0.6 / 10 seconds.
  m_Characters.m_Hungry[&lion] = true;
  // The pause is 9 seconds. At most 8.94 have passed since the meal here, and the four frames of
  // 0.1 that follow carry it past 9.
  m_Sim.Update(8.9f);
  EXPECT_EQ(m_Characters.m_Fed.size(), 1u) << "the guardian fed again before its pause was over";
  for (int frame = 0; frame < 4; ++frame) m_Sim.Update(0.1f);
  EXPECT_EQ(m_Characters.m_Fed.size(), 2u);

  m_Player.SetCash(2);
  m_Characters.m_Hungry[&zebra] = true;
  // 20 seconds are more than two pauses of 9, so only the cash of 2, below the zebra's meal price
  // of 3, can keep the guardian from feeding.
  for (int frame = 0; frame < 200; ++frame) m_Sim.Update(0.1f);
  EXPECT_EQ(m_Characters.m_Fed.size(), 2u) << "no meal the cash cannot pay for";
}

// The two palms lie on either side of the level at which a gardener acts: 0.05 is filled up to
// exactly 1, 0.5 is left alone. The single expense of 1 is the palm's daily price.
TEST_F(SimulatorDayTest, GardenersWaterDryPlants) {
  StartRunning();
  CGpDecoration& palm = AddDecoration("decorations_palm", 3, 5);
  CGpDecoration& wet = AddDecoration("decorations_palm", 4, 5);
  AddEmployee("employees_gardener", CGpObject::GP_GARDENER);
  palm.SetWater(0.05f);
  wet.SetWater(0.5f);
  for (int frame = 0; frame < 4; ++frame) m_Sim.Update(0.01f);
  EXPECT_EQ(palm.GetWater(), 1.f);
  EXPECT_TRUE(palm.IsJustWatered());
  EXPECT_EQ(wet.GetWater(), 0.5f);
  EXPECT_EQ(m_Sim.GetDayExpenses(), 1);
  EXPECT_EQ(m_Stats.m_Day[ISimStats::kWateringCosts], 1);
}

TEST_F(SimulatorDayTest, TheSeasonalGuideLeavesWhenItsSeasonEnds) {
  StartRunning();
  CGpObject& santa = AddEmployee("employees_santa", CGpObject::GP_GUIDE);
  m_Sim.Update(0.1f);
  EXPECT_FALSE(m_Characters.IsLeaving(santa));
  // The fake catalog locks every item at once, which is enough because this is the only employee.
  // One frame must do; the guide does not stay until the day ends.
  m_Catalog.m_Locked = true;
  m_Sim.Update(0.1f);
  EXPECT_TRUE(m_Characters.IsLeaving(santa));
  EXPECT_GT(m_Catalog.m_Updates, 0) << "the shop's availability is refreshed every frame";
}

// Runs on a new game that was never started, so no visitors or daily costs mix into the amounts.
TEST_F(SimulatorDayTest, MoneyNeverWrapsAndNegativeAmountsAreRefused) {
  m_Sim.NewGame();
  m_Player.SetCash(100);
  EXPECT_FALSE(m_Sim.AddExpenses(-50, true)) << "a negative expense would pay the player";
  EXPECT_FALSE(m_Sim.AddExpenses(-50, false));
  EXPECT_EQ(m_Player.GetCash(), 100);
  m_Sim.AddIncome(-50, true);
  EXPECT_EQ(m_Player.GetCash(), 100) << "a negative income would charge the player";
  EXPECT_FALSE(m_Sim.AddExpenses(101, true)) << "more than the cash is refused";
  EXPECT_EQ(m_Player.GetCash(), 100);
  EXPECT_TRUE(m_Sim.AddExpenses(100, true));
  EXPECT_EQ(m_Player.GetCash(), 0);

  m_Player.SetCash(INT32_MAX - 10);
  m_Sim.AddIncome(1000, true);
  EXPECT_EQ(m_Player.GetCash(), INT32_MAX);
  // Two additions of INT32_MAX would wrap to -2 in 32 bits, so the second one shows the limit at
  // work.
  m_Sim.AddIncome(INT32_MAX, false);
  m_Sim.AddIncome(INT32_MAX, false);
  EXPECT_EQ(m_Sim.GetDayIncome(), INT32_MAX) << "the day's income saturates";

  // The price starts at 3, so this would give -7 without the floor at 0.
  m_Sim.IncTicketPrice(-10);
  EXPECT_EQ(m_Sim.GetTicketPrice(), 0);
  m_Sim.AddPopularity(-10);
  EXPECT_EQ(m_Sim.GetBasePopularity(), 0);
  m_Sim.AddGotchaToken(-3);
  EXPECT_EQ(m_Sim.GetRaceTokens(), 0);
}

// 500 x (2^31 - 1) is about 10^12, far beyond 32 bits, so the product itself needs a wider type
// before it is held to the cash limit. Starting from a cash of 0 leaves tickets as the sole source
// of the result.
TEST_F(SimulatorDayTest, AHugeCrowdAtAHighPriceSaturatesTheTickets) {
  StartRunning();
  AddAnimal("animals_panda");
  m_Sim.IncTicketPrice(INT32_MAX);
  m_Sim.SetDayVisitors(1000);
  m_Player.SetCash(0);
  m_Sim.Update(m_Sim.GetDayDuration() / 2);
  EXPECT_EQ(m_Player.GetCash(), INT32_MAX) << "500 tickets of 2^31 - 1 wrapped the cash";
}

// Saves the own park and loads it into a second simulator as a visited one. Both share the player
// and the same hooks, so whatever the visited park paid out or reported would show up in the
// fixture's fakes.
TEST_F(SimulatorDayTest, AVisitedParkNeverTouchesThePlayer) {
  Quorvane::CSave save(true, 3);
  m_Sim.NewGame();
  m_Sim.Serialize(&save);
  CSimulator visited(&m_Player);
  SSimHooks hooks = m_Sim.GetHooks();
  visited.SetHooks(hooks);
  ASSERT_TRUE(visited.Deserialize(&save, true));
  visited.Start();
  visited.Update(0.f);
  EXPECT_EQ(visited.GetState(), CSimulator::STATE_RUNNING) << "a visited park starts at once";
  visited.SetDayVisitors(100);
  m_Player.SetCash(500);
  m_Sim.AddPopularity(250);
  EXPECT_EQ(m_Player.m_Popularity, m_Sim.GetPopularity()) << "the profile's popularity is the own park's";
  visited.AddPopularity(4000);
  EXPECT_EQ(m_Player.m_Popularity, m_Sim.GetPopularity()) << "a visited park set the profile's popularity";
  // 700 x 0.25 = 175 seconds, more than the first day of 150, so the visited park also goes
  // through a day's end.
  for (int frame = 0; frame < 700; ++frame) visited.Update(0.25f);
  EXPECT_GE(visited.GetDay(), 1u);
  EXPECT_EQ(m_Player.GetCash(), 500) << "the friend's visitors paid into the player's cash";
  EXPECT_FALSE(visited.AddExpenses(10, true));
  EXPECT_EQ(m_Player.GetCash(), 500);
  // Uses empty() because reading a key with operator[] would itself add an entry to the map.
  EXPECT_TRUE(m_Stats.m_Day.empty() && m_Stats.m_Days.empty())
      << "a visited park fed the player's statistics";
  EXPECT_EQ(m_Hud.m_DaySummaries, 0);
  EXPECT_FALSE(visited.TokenReady());
}

}  // namespace
}  // namespace sim_test
