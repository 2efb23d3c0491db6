/*
 * Puts guardians, guides and gardeners on a small park and checks when they work, where they walk
 * and how they leave once fired. Work is decided from the tiles next to the employee when a walk
 * ends, so the layout of road, pen and plant settles the expected results. The short cases force
 * that moment by hand, while the longer ones let the park run and check the employee after each
 * frame.
 */
#include "objects/gp_employee.h"

#include <gtest/gtest.h>

#include <set>

#include "character_fixture.h"
#include "objects/gp_decoration.h"

namespace {

// The entrance road along row 6 with a pen above its middle and a plant below it.
class GpEmployeeTest : public chars_test::CharacterFixture {
 protected:
  // The road starts at (1, 6), the entrance tile, so Road also makes it the park's road. The pen's
  // lower fence is row 5, directly above the road, and the plant at (8, 7) touches it from below.
  void SetUp() override {
    CharacterFixture::SetUp();
    m_Road = Road(Run(1, 6, 10, 6));
    Pen(3, 2, 6, 5);
    auto* plant = new CGpDecoration(&m_Map);
    plant->AddGridElement(At(8, 7));
    m_Map.AddObject(plant);
  }

  CGpEmployee* Employee(CGpObject::GpType type, int x, int y) {
    CGpEmployee* employee = m_Characters.AddEmployee(type, nullptr, nullptr);
    m_Map.AddObject(employee);
    employee->SetCurrentPlace(At(x, y));
    return employee;
  }

  CGpRoad* m_Road = nullptr;
};

TEST_F(GpEmployeeTest, EachEmployeeWorksBesideWhatItLooksAfter) {
  struct Case {
    const char* name;
    CGpObject::GpType type;
    int x, y;
    bool works;
    CMapObject::Orientation facing;
  } cases[] = {
      {"guardian by a fence", CGpObject::GP_GUARDIAN, 4, 6, true, CMapObject::ORIENTATION_UP},
      {"guide by a fence", CGpObject::GP_GUIDE, 5, 6, true, CMapObject::ORIENTATION_UP},
      {"gardener by a fence", CGpObject::GP_GARDENER, 5, 6, false, CMapObject::ORIENTATION_RIGHT},
      {"gardener by a plant", CGpObject::GP_GARDENER, 8, 6, true, CMapObject::ORIENTATION_DOWN},
      {"guardian by a plant", CGpObject::GP_GUARDIAN, 8, 6, false, CMapObject::ORIENTATION_RIGHT},
  };
  for (const Case& c : cases) {
    CGpEmployee* employee = Employee(c.type, c.x, c.y);
    // One long frame gets past the id phase, whatever id the employee was given. The half second
    // after the forced walk then brings the next decision, which finds a walk without a path and
    // looks for work.
    Frame(8.0);                                         // its first decision
    employee->SetBehavior(CGpAiObject::BEHAVIOR_WALK);  // just arrived
    Frame(0.5);
    if (c.works) {
      EXPECT_EQ(employee->GetBehavior(), CGpAiObject::BEHAVIOR_WORK) << c.name;
      EXPECT_FLOAT_EQ(employee->GetTimer(), CGpEmployee::kWorkTime) << c.name;
    } else {
      EXPECT_EQ(employee->GetBehavior(), CGpAiObject::BEHAVIOR_IDLE) << c.name << ": nothing to do here";
    }
    EXPECT_EQ(employee->GetDirection(), c.facing) << c.name;
    Delete(employee);
  }
}

TEST_F(GpEmployeeTest, AfterWorkAndRestAnEmployeeWalksItsRoad) {
  CGpEmployee* guardian = Employee(CGpObject::GP_GUARDIAN, 4, 6);
  std::set<const CGridElement*> visited;
  int works = 0;
  bool wasWorking = false;
  // A failed ASSERT only leaves the lambda; Run notices the fatal failure and ends its loop.
  Run(120.f, [&] {
    ASSERT_EQ(guardian->GetCurrentPlace()->m_Type, CGrid::TILE_ROAD) << Where(guardian->GetCurrentPlace());
    visited.insert(guardian->GetCurrentPlace());
    const bool working = guardian->GetBehavior() == CGpAiObject::BEHAVIOR_WORK;
    // Counts the starts of work rather than the frames spent on it.
    works += working && !wasWorking;
    wasWorking = working;
  });
  EXPECT_GT(visited.size(), 3u) << "the guardian should walk between tiles of its road";
  EXPECT_GT(works, 0) << "and work when it stops beside the pen";
}

TEST_F(GpEmployeeTest, AnEmployeeOffAnyRoadNeverStartsAWalk) {
  // (9, 9) touches neither the road in row 6 nor the plant.
  CGpEmployee* gardener = Employee(CGpObject::GP_GARDENER, 9, 9);
  Run(60.f, [&] {
    ASSERT_EQ(gardener->GetCurrentPlace(), At(9, 9));
    ASSERT_NE(gardener->GetBehavior(), CGpAiObject::BEHAVIOR_WALK);
  });
}

TEST_F(GpEmployeeTest, AFiredEmployeeWalksOverFreeLandToTheEntranceAndLeaves) {
  CGpEmployee* gardener = Employee(CGpObject::GP_GARDENER, 9, 10);
  gardener->Fire();
  ASSERT_TRUE(gardener->IsFired());
  EXPECT_EQ(gardener->GetBehavior(), CGpAiObject::BEHAVIOR_WALK) << "free land leads to the entrance";
  // This is a copy, so the path after the second Fire can be compared with the one found by the
  // first.
  const CGpAiObject::Path path = gardener->GetPath();
  EXPECT_EQ(gardener->GetAllowedTypes(), std::vector<CGrid::Type>{CGrid::TILE_ROAD})
      << "free land is allowed for that one search only";
  gardener->Fire();
  EXPECT_EQ(gardener->GetPath(), path) << "firing twice does nothing the second time";

  // Run also calls UpdateLeavers after each frame, which the park needs to take back an employee
  // that has reached the entrance.
  const size_t objects = m_Map.GetObjects().size();
  Run(40.f);
  EXPECT_EQ(m_Map.GetObjects().size(), objects - 1) << "the fired gardener should have left by the entrance";
  EXPECT_TRUE(m_Map.GetDrawables(gardener).empty());
}

}  // namespace
