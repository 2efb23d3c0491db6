// The simulator's figures on small tables of cases: day visitors, the fair ticket price, the crowd
// shown on the map, the visitors' satisfaction, and the state of a building or an employee.
#include <cmath>

#include "simulator_fixture.h"

namespace sim_test {
namespace {

using SimulatorFiguresTest = SimulatorFixture;

// The cases below 4000 fit popularity / 12, rounded down and held to at least 3: 1200 gives 100
// and 3999 gives 333. The neighbouring pairs 3999 and 4000, 29999 and 30000 pin the joints of the
// curve, where the number drops slightly.
TEST_F(SimulatorFiguresTest, DayVisitorsFollowThePopularityCurve) {
  m_Sim.NewGame();
  EXPECT_EQ(m_Sim.ComputeNbVisitors(), 0u) << "a park without animals gets no visitors";
  m_Sim.AddPopularity(5000);
  EXPECT_EQ(m_Sim.ComputeNbVisitors(), 0u)
      << "a park without animals gets no visitors, whatever its popularity";

  // A new game puts the popularity back to 0, which is why the running value below also starts at
  // 0.
  m_Sim.NewGame();
  AddAnimal("animals_panda");
  const struct {
    int32_t popularity;
    uint32_t visitors;
  } cases[] = {
      {0, 3},      {24, 3},      {36, 3},      {1200, 100},  {3999, 333},   {4000, 330},
      {7000, 448}, {10000, 555}, {13000, 643}, {16000, 728}, {29999, 1092}, {30000, 1081},
  };
  int32_t current = 0;
  for (const auto& c : cases) {
    m_Sim.AddPopularity(c.popularity - current);
    current = c.popularity;
    // Stops at the first popularity that was not reached, since the cases after it build on the
    // same running difference.
    ASSERT_EQ(m_Sim.GetPopularity(), c.popularity);
    EXPECT_EQ(m_Sim.ComputeNbVisitors(), c.visitors) << "at popularity " << c.popularity;
  }
}

// Converting a floating-point value beyond the range of uint32_t is undefined in C++, so the limit
// has to apply before the conversion.
TEST_F(SimulatorFiguresTest, HugePopularityLetsInABoundedCrowd) {
  m_Sim.NewGame();
  AddAnimal("animals_panda");
  m_Sim.AddPopularity(INT32_MAX);
  EXPECT_EQ(m_Sim.GetPopularity(), INT32_MAX) << "popularity saturates instead of wrapping";
  EXPECT_EQ(m_Sim.ComputeNbVisitors(), CSimulator::kMaxDayVisitors)
      << "the visitor curve must be held to its maximum, not converted past the range of u32";
}

// The price stays at 1 or more even at popularity 0 and has no drop at 30000, unlike the visitor
// curve.
TEST_F(SimulatorFiguresTest, OptimalTicketPriceAndMapCrowd) {
  m_Sim.NewGame();
  const struct {
    int32_t popularity;
    int32_t price;
  } prices[] = {{0, 1},      {2500, 13},  {3000, 13},  {6000, 18}, {10000, 23},
                {14000, 26}, {29999, 32}, {30000, 32}, {90000, 34}};
  int32_t current = 0;
  for (const auto& c : prices) {
    m_Sim.AddPopularity(c.popularity - current);
    current = c.popularity;
    EXPECT_EQ(m_Sim.GetOptimalTicketPrice(), c.price) << "at popularity " << c.popularity;
  }

  // The crowd fits visitors x 52 / 350 rounded down, held between 3 and 52: 100 gives 14.9 and so
  // 14, 349 gives 51, and 10 would give 1 but shows 3.
  const struct {
    uint32_t dayVisitors;
    uint32_t shown;
  } crowds[] = {{0, 3}, {10, 3}, {100, 14}, {349, 51}, {350, 52}, {5000, 52}};
  for (const auto& c : crowds) {
    m_Sim.SetDayVisitors(c.dayVisitors);
    EXPECT_EQ(m_Sim.GetMapMaxVisitors(), c.shown) << "with " << c.dayVisitors << " visitors today";
  }
}

// Up to the optimal price of 13 visitors are fully satisfied. Above it the value is the square of
// optimal over actual price: (13 / 26)^2 = 0.25 and (13 / 52)^2 = 0.0625.
TEST_F(SimulatorFiguresTest, TicketAndAnimalSatisfaction) {
  m_Sim.NewGame();
  m_Sim.AddPopularity(2500);  // optimal price 13
  const struct {
    int32_t price;
    float ticket;
  } tickets[] = {{0, 1.f}, {13, 1.f}, {7, 1.f}, {26, 0.25f}, {52, 0.0625f}};
  for (const auto& c : tickets) {
    m_Sim.IncTicketPrice(c.price - m_Sim.GetTicketPrice());
    EXPECT_FLOAT_EQ(m_Sim.GetVisitorStatisfaction(false).m_Ticket, c.ticket) << "ticket price " << c.price;
  }

  EXPECT_EQ(m_Sim.GetVisitorStatisfaction(false).m_Animals, 0.f) << "no animals, no satisfaction with them";
  AddAnimal("animals_lion");  // size 2
  m_Sim.SetDayVisitors(200);
  // 2 x 0.5 x 50 / 200
  EXPECT_FLOAT_EQ(m_Sim.GetVisitorStatisfaction(false).m_Animals, 0.25f);
  // 50 / 20 would be 2.5.
  m_Sim.SetDayVisitors(20);
  EXPECT_FLOAT_EQ(m_Sim.GetVisitorStatisfaction(false).m_Animals, 1.f) << "held to 1";
  m_Sim.SetDayVisitors(0);
  EXPECT_FLOAT_EQ(m_Sim.GetVisitorStatisfaction(false).m_Animals, 0.f) << "no visitors today";
}

TEST_F(SimulatorFiguresTest, FoodToiletsAndDecorationSatisfaction) {
  m_Sim.NewGame();
  m_Sim.SetDayVisitors(500);
  SVisitorSatisfaction s = m_Sim.GetVisitorStatisfaction(false);
  EXPECT_EQ(s.m_SaltyFood, 0.f);
  EXPECT_EQ(s.m_Toilets, 0.f);
  EXPECT_EQ(s.m_Decorations, 0.f);

  // 50 / (0.4 x 500) = 0.25. If the second stall, off the road, were counted too, the result would
  // be 0.5.
  AddBuilding("buildings_hamburger", 2, 1);  // connected: 50 served of 40 % of 500 wanted
  AddBuilding("buildings_hamburger", 8, 8);  // off the road: serves nobody
  AddBuilding("buildings_toilets", 4, 1);    // 100 of 250
  AddDecoration("decorations_flower", 3, 5);
  s = m_Sim.GetVisitorStatisfaction(false);
  EXPECT_FLOAT_EQ(s.m_SaltyFood, 0.25f);
  EXPECT_FLOAT_EQ(s.m_Toilets, 0.4f);
  EXPECT_EQ(s.m_SweetFood, 0.f);
  EXPECT_FLOAT_EQ(s.m_Decorations, 3.f / 500);

  // The quest flags say the visitors do not miss them yet.
  m_Quests.m_Flags = 0x200 | 0x400 | 0x800 | 0x1000;
  s = m_Sim.GetVisitorStatisfaction(false);
  EXPECT_EQ(s.m_Decorations, 1.f);
  EXPECT_EQ(s.m_Toilets, 1.f);
  EXPECT_EQ(s.m_SweetFood, 1.f);
  EXPECT_EQ(s.m_SaltyFood, 1.f);
  s = m_Sim.GetVisitorStatisfaction(true);
  EXPECT_FLOAT_EQ(s.m_SaltyFood, 0.25f) << "ignoring the quest flags";
  // Must be cleared before the next step, where the raised flags would turn the missing sweet
  // stall's 0 into 1.
  m_Quests.m_Flags = 0;

  // With no visitors today a connected provider and any decoration count as enough, never as a
  // division by zero.
  m_Sim.SetDayVisitors(0);
  s = m_Sim.GetVisitorStatisfaction(false);
  EXPECT_EQ(s.m_SaltyFood, 1.f);
  EXPECT_EQ(s.m_Toilets, 1.f);
  EXPECT_EQ(s.m_Decorations, 1.f);
  EXPECT_EQ(s.m_SweetFood, 0.f) << "no sweet stall at all";
  for (float value : {s.m_SaltyFood, s.m_SweetFood, s.m_Animals, s.m_Decorations, s.m_Toilets, s.m_Ticket})
    EXPECT_TRUE(std::isfinite(value));
}

// Fill and income are shared out among the stalls of a type, while upkeep stays the price of one.
// With 80 customers each of the two stalls would show 80 / (2 x 50) = 0.8 and an income of 80 x 4
// / 2 = 160.
TEST_F(SimulatorFiguresTest, BuildingState) {
  m_Sim.NewGame();
  CGpObject& stall = AddBuilding("buildings_hamburger", 2, 1);
  AddBuilding("buildings_hamburger", 6, 1);
  // Stands on the map but is not counted by the simulator. The starting values of -1 prove that
  // zeros are really written for it.
  CGpObject& icecream = AddBuilding("buildings_icecream", 8, 8, false);
  float fill = -1;
  int32_t income = -1, upkeep = -1;
  m_Sim.GetBuildingState(icecream, fill, income, upkeep);
  EXPECT_EQ(fill, 0.f);
  EXPECT_EQ(income, 0);
  EXPECT_EQ(upkeep, 0) << "a type the park does not hold has no state";

  // A day with 200 visitors: 40 % want salty food, within the margin of 20 %.
  m_Sim.SetDayVisitors(200);
  // Started by hand because StartRunning would begin another new game after the stalls were
  // counted.
  m_Sim.Start();
  m_Sim.Update(0.f);
  m_Sim.Update(m_Sim.GetDayDuration());
  const SBuildingData& entry = m_Sim.GetBuildings().at(KeyOf("buildings_hamburger"));
  ASSERT_GE(entry.m_Customers, 72u);
  ASSERT_LE(entry.m_Customers, 88u);
  m_Sim.GetBuildingState(stall, fill, income, upkeep);
  EXPECT_FLOAT_EQ(fill, float(entry.m_Customers) / 100.f) << "customers of two stalls of 50 each";
  EXPECT_EQ(income, int32_t(entry.m_Customers * 4 / 2)) << "income per stall";
  EXPECT_EQ(upkeep, 10);
}

// Load is the work present over the capacity of the employees of that type: animals for a
// guardian, decorations for a gardener, the day's visitors for a guide. 15 zebras for a capacity
// of 10 would give 1.5 without the limit.
TEST_F(SimulatorFiguresTest, EmployeeState) {
  m_Sim.NewGame();
  CGpObject& guardian = AddEmployee("employees_guardian", CGpObject::GP_GUARDIAN);
  for (int i = 0; i < 5; ++i) AddAnimal("animals_zebra");
  float load = -1;
  int32_t salary = -1;
  m_Sim.GetEmployeeState(guardian, load, salary);
  EXPECT_FLOAT_EQ(load, 0.5f) << "5 animals for one guardian of capacity 10";
  EXPECT_EQ(salary, 20);
  for (int i = 0; i < 10; ++i) AddAnimal("animals_zebra");
  m_Sim.GetEmployeeState(guardian, load, salary);
  EXPECT_FLOAT_EQ(load, 1.f) << "held to 1";

  CGpObject& gardener = AddEmployee("employees_gardener", CGpObject::GP_GARDENER);
  AddDecoration("decorations_flower", 3, 5);
  m_Sim.GetEmployeeState(gardener, load, salary);
  EXPECT_FLOAT_EQ(load, 1.f / 20);

  CGpObject& guide = AddEmployee("employees_guide", CGpObject::GP_GUIDE);
  m_Sim.SetDayVisitors(50);
  m_Sim.GetEmployeeState(guide, load, salary);
  EXPECT_FLOAT_EQ(load, 0.5f);
  EXPECT_EQ(salary, 25);

  // Of the guide's type but never counted. Once the counted guide is removed the type has nobody
  // left, and the 0.5 and 25 from the call before must be overwritten with zeros.
  CGpObject& stranger = AddEmployee("employees_guide", CGpObject::GP_GUIDE, false);
  m_Sim.RemoveEmployee(guide);
  m_Sim.GetEmployeeState(stranger, load, salary);
  EXPECT_EQ(load, 0.f) << "no guide counted any more";
  EXPECT_EQ(salary, 0);
}

// The intern's data has no capacity, and 50.f / 0 would be infinity. The salary of 25 shows that
// the employee is still known to the simulator.
TEST_F(SimulatorFiguresTest, EmployeesWithoutCapacityAreNeverADivisionByZero) {
  m_Sim.NewGame();
  CGpObject& guide = AddEmployee("employees_intern", CGpObject::GP_GUIDE);
  m_Sim.SetDayVisitors(50);
  float load = -1;
  int32_t salary = -1;
  m_Sim.GetEmployeeState(guide, load, salary);
  EXPECT_EQ(load, 0.f) << "capacity 0: no load, not infinity";
  EXPECT_EQ(salary, 25);
}

}  // namespace
}  // namespace sim_test
