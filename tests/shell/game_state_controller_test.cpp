/*
 * Checks the order in which the controller calls its states when they are started, restarted,
 * finished or replaced from inside a call. Every state writes its calls to one journal, and a test
 * compares that journal with the exact sequence it expects, often after clearing the calls made by
 * its preparation. The controller is a single shared instance, so the fixture destroys it after
 * each test. Two public members, a callback and its user pointer, report a state that has
 * finished.
 */
#include "shell/game_state_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/hash.h"

namespace {

// Records every call in a shared journal, so tests can check the order across states.
struct JournalState : IGameState {
  JournalState(std::string name, std::vector<std::string>& journal)
      : name(std::move(name)), journal(journal) {}
  void Update() override { journal.push_back(name + ".Update"); }
  void Draw() override { journal.push_back(name + ".Draw"); }
  void Start() override { journal.push_back(name + ".Start"); }
  // The next state's name is recorded, or "null" when none was given, which tells a switch from a
  // state that finished or was destroyed.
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
  // Destroy ends the current state, so it runs here, while the states and the journal still exist.
  void TearDown() override { CGameStateController::Destroy(); }

  // Declared before the states, which keep a reference to it: members are built in this order and
  // destroyed in reverse.
  std::vector<std::string> journal;
  JournalState splash{"splash", journal}, map{"map", journal};
  CGameStateController* controller = nullptr;
};

TEST_F(ControllerTest, StartEndsTheOldStateThenStartsAndUpdatesTheNewOne) {
  controller->Start("splash");
  controller->Start("map");
  // Start runs the new state's first Update itself, with no controller update in between, and the
  // old state is ended with the name of its successor.
  EXPECT_EQ(journal, (std::vector<std::string>{"splash.Start", "splash.Update", "splash.End(map)",
                                               "map.Start", "map.Update"}));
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
  // No "race" is registered here. The old state is told of the switch before the name turns out to
  // be unknown, and it then stays current.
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
  // The lambda captures nothing and reaches the test's data through the user pointer.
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
  // The state is reported by the hash of its name and not by the name itself.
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
  controller->m_DoneCallback = [](void* user, uint32_t) {
    // Starting a state from the callback is allowed because the finished one has already been
    // ended. The new state gets its first Update within the same controller update.
    static_cast<CGameStateController*>(user)->Start("map");
  };
  controller->Start("splash");
  splash.done = true;
  journal.clear();
  controller->Update();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"splash.Update", "splash.End(null)", "map.Start", "map.Update"}));
}

TEST_F(ControllerTest, DuplicateNamesResolveToTheFirstRegistrationAndDestroyEndsTheCurrentState) {
  JournalState second{"second", journal};
  // Names are matched without regard to case, so "Splash" is a second entry for the same name, and
  // the lookup must still find the first.
  controller->RegisterState(&second, "Splash");
  controller->Start("splash");
  EXPECT_EQ(controller->GetCurrentState(), &splash);
  EXPECT_EQ(controller->FindState(nullptr), nullptr);
  journal.clear();
  // TearDown calls Destroy again, which must be harmless once the instance is gone.
  CGameStateController::Destroy();
  EXPECT_EQ(journal, (std::vector<std::string>{"splash.End(null)"}));
  EXPECT_EQ(CGameStateController::Peek(), nullptr);
}

TEST_F(ControllerTest, StateStartingAnotherFromItsUpdateHandsOverCleanly) {
  // The park's back key and side menu switch states from inside their own update.
  struct SwitchingState : JournalState {
    using JournalState::JournalState;
    void Update() override {
      JournalState::Update();
      // Start already runs one Update, so without this flag the state would switch to the map
      // while it was itself being started. The test arms it afterwards.
      if (!armed) return;
      done = true;  // the old state is finished too; only the current one must be asked
      CGameStateController::Get()->Start("map");
    }
    bool armed = false;
  } switching{"switching", journal};
  controller->RegisterState(&switching, "switching");
  uint32_t reported = 0;
  controller->m_DoneUserData = &reported;
  controller->m_DoneCallback = [](void* user, uint32_t hash) { *static_cast<uint32_t*>(user) = hash; };
  controller->Start("switching");
  switching.armed = true;
  journal.clear();
  controller->Update();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"switching.Update", "switching.End(map)", "map.Start", "map.Update"}))
      << "the state started from an update must keep running, and the old one must be ended once only";
  EXPECT_TRUE(controller->IsCurrentState("map")) << "the new state was ended at once";
  // Zero is the initial value, so it shows that the callback did not run, although the old state
  // had set done.
  EXPECT_EQ(reported, 0u) << "a state that was switched away from must not be reported as finished";
}

}  // namespace
