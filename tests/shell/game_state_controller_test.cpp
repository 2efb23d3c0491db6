#include "shell/game_state_controller.h"

#include <gtest/gtest.h>

#include "base/hash.h"

#include <string>
#include <vector>

namespace {

// Records every call in a shared journal, so tests can check the order across states.
struct JournalState : IGameState {
  JournalState(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
  void Update() override { journal.push_back(name + ".Update"); }
  void Draw() override { journal.push_back(name + ".Draw"); }
  void Start() override { journal.push_back(name + ".Start"); }
  void End(const char* next) override { journal.push_back(name + ".End(" + (next ? next : "null") + ")"); }
  bool IsDone() override { return done; }
  std::string name;
  std::vector<std::string>& journal;
  bool done = false;
};

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = CGameStateController::Get();
    controller->RegisterState(&splash, "splash");
    controller->RegisterState(&map, "map");
  }
  void TearDown() override { CGameStateController::Destroy(); }

  std::vector<std::string> journal;
  JournalState splash{"splash", journal}, map{"map", journal};
  CGameStateController* controller = nullptr;
};

TEST_F(ControllerTest, StartEndsTheOldStateThenStartsAndUpdatesTheNewOne) {
  controller->Start("splash");
  controller->Start("map");
  EXPECT_EQ(journal, (std::vector<std::string>{"splash.Start", "splash.Update", "splash.End(map)", "map.Start",
                                               "map.Update"}));
  EXPECT_TRUE(controller->IsCurrentState("MAP"));
  EXPECT_FALSE(controller->IsCurrentState("splash"));
}

TEST_F(ControllerTest, RestartingTheCurrentStateEndsItWithItsOwnName) {
  controller->Start("map");
  journal.clear();
  controller->Start("map");
  EXPECT_EQ(journal, (std::vector<std::string>{"map.End(map)", "map.Start", "map.Update"}));
}

TEST_F(ControllerTest, UnknownNameOnlyEndsTheCurrentStateWhichKeepsRunning) {
  controller->Start("splash");
  journal.clear();
  controller->Start("race");
  controller->Update();
  controller->Draw();
  EXPECT_EQ(journal, (std::vector<std::string>{"splash.End(race)", "splash.Update", "splash.Draw"}));
  EXPECT_TRUE(controller->IsCurrentState("splash"));
}

TEST_F(ControllerTest, DoneStateIsEndedAndReportedAndWithoutRoutingNothingRuns) {
  struct Report {
    void* user = nullptr;
    uint32_t hash = 0;
    int calls = 0;
  } report;
  controller->m_DoneUserData = &report;
  controller->m_DoneCallback = [](void* user, uint32_t hash) {
    auto* r = static_cast<Report*>(user);
    r->user = user;
    r->hash = hash;
    ++r->calls;
  };
  controller->Start("splash");
  splash.done = true;  // done right after its first update: ended on the next controller update
  journal.clear();
  controller->Update();
  EXPECT_EQ(journal, (std::vector<std::string>{"splash.Update", "splash.End(null)"}));
  EXPECT_EQ(report.calls, 1);
  EXPECT_EQ(report.user, &report);
  EXPECT_EQ(report.hash, s3eHashString("splash", 5381));

  journal.clear();
  controller->Update();
  controller->Draw();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(controller->IsCurrentState("splash"));
  EXPECT_FALSE(controller->IsCurrentState("map"));
  EXPECT_EQ(controller->GetCurrentState(), nullptr);
}

TEST_F(ControllerTest, CallbackStartingTheNextStateRunsItInTheSameFrame) {
  controller->m_DoneUserData = controller;
  controller->m_DoneCallback = [](void* user, uint32_t) { static_cast<CGameStateController*>(user)->Start("map"); };
  controller->Start("splash");
  splash.done = true;
  journal.clear();
  controller->Update();
  EXPECT_EQ(journal, (std::vector<std::string>{"splash.Update", "splash.End(null)", "map.Start", "map.Update"}));
}

TEST_F(ControllerTest, DuplicateNamesResolveToTheFirstRegistrationAndDestroyEndsTheCurrentState) {
  JournalState second{"second", journal};
  controller->RegisterState(&second, "Splash");
  controller->Start("splash");
  EXPECT_EQ(controller->GetCurrentState(), &splash);
  EXPECT_EQ(controller->FindState(nullptr), nullptr);
  journal.clear();
  CGameStateController::Destroy();
  EXPECT_EQ(journal, (std::vector<std::string>{"splash.End(null)"}));
  EXPECT_EQ(CGameStateController::Peek(), nullptr);
}

}  // namespace
