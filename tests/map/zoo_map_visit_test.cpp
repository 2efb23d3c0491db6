// A visited park: the panel with its owner's name (read from the visited save) and the back button
// that takes a touch player back to the social map, and the own park's date for its objects.
#include <gtest/gtest.h>

#include "base/save.h"
#include "shell/game_state_controller.h"
#include "sim/simulator.h"
#include "ui/game_state.h"
#include "ui/ui_handler.h"
#include "ui/ui_label.h"
#include "zoo_map_fixture.h"

namespace zoo_test {
namespace {

// A state that does nothing and never reports itself done, enough for the controller to hold as
// the target of the back button.
struct SIdleState : IGameState {
  void Update() override {}
  void Draw() override {}
  void Start() override {}
  void End(const char*) override {}
  bool IsDone() override { return false; }
};

// Hooks with a constant date of 12.5, so a test can tell this source by value alone. The other
// members only fill the interface.
struct SDate : IGpParkHooks {
  float GetCurrentDate() const override { return 12.5f; }
  bool IsSimulating() const override { return true; }
  float GetDayLength() const override { return 150; }
  uint32_t GetQuestFlags() const override { return 0; }
};

class ZooMapVisit : public ZooMapFixture {
 protected:
  // The visited park holds a pointer to the fixture's player, so it is shut before the base tears
  // its own things down. The controller is destroyed while both states registered with it, members
  // of this class, still exist.
  void TearDown() override {
    m_Visited.Shut();
    CGameStateController::Destroy();
    ZooMapFixture::TearDown();
  }
  // A friend's save: the profile named Ada, and her park.
  void Visit() {
    // Ada's park is the fixture's own new park written out. Profile, map and simulator go into the
    // same save, which the visited map then loads.
    m_Map.LoadGame(nullptr, nullptr, false);
    CPlayer ada;
    ada.m_Nickname = "Ada";
    ada.Serialize(&m_FriendSave);
    m_Map.Serialize(m_FriendSave);
    m_Map.GetParkSimulator().Serialize(&m_FriendSave);
    // The visiting map gets the local player, not Ada, so her name can reach it only through the
    // save.
    m_Visited.SetPlayer(&m_Player);
    // A fatal assertion in a helper ends only the helper: after a refused load the calling test
    // still goes on to its own checks.
    ASSERT_TRUE(m_Visited.LoadGame(&m_FriendSave, "friend-1", true)) << "the friend's park was refused";
  }
  void UIFrame() {
    m_Fake.Step(1, 1.0 / 60);
    Quorvane::g_System.Update();
    Quorvane::CUIHandler::Get()->Update();
    CGameStateController::Get()->Update();
    m_Fake.Renderer().BeginFrame();
    Quorvane::g_System.SetRenderer(&m_Fake.Renderer());
    CGameStateController::Get()->Draw();
    Quorvane::g_System.Flush();
  }

  Quorvane::CSave m_FriendSave{false, 3};
  CZooMap m_Visited;
  SIdleState m_Social;  // outlives the state controller, which ends it
};

TEST_F(ZooMapVisit, TheOwnersNameShowsAndTheBackButtonLeadsToTheSocialMap) {
  CGameStateController* controller = CGameStateController::Get();
  controller->RegisterState(&m_Visited, "friendMap");
  controller->RegisterState(&m_Social, "socialmap");
  Visit();
  controller->Start("friendMap");
  Quorvane::CUIObject* panel = m_Visited.GetVisitPanel();
  ASSERT_NE(panel, nullptr) << "a visited park shows no panel";
  EXPECT_EQ(m_Visited.GetOwnerName(), "Ada") << "the name must come from the visited save";
  auto* name = dynamic_cast<Quorvane::CUILabel*>(panel->FindChild("owner"));
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->GetText().GetData(), "Ada");
  EXPECT_EQ(m_Map.GetVisitPanel(), nullptr) << "the own park has no visited-park panel";

  UIFrame();
  const Quorvane::CUIObject* back = panel->FindChild("back");
  ASSERT_NE(back, nullptr);
  const float x = float(back->GetX() + back->GetWidth() / 2), y = float(back->GetY() + back->GetHeight() / 2);
  // Press and release come in separate frames, so the UI handles each phase in its own update. The
  // extra frame after the release gives the controller one more update before its state is
  // checked.
  m_Fake.Touch(platform::TouchPhase::Began, 0, x, y);
  UIFrame();
  m_Fake.Touch(platform::TouchPhase::Ended, 0, x, y);
  UIFrame();
  UIFrame();
  EXPECT_TRUE(controller->IsCurrentState("socialmap")) << "the back button did not leave the visited park";
  EXPECT_EQ(m_Visited.GetMode(), uint32_t(CZooMap::MODE_NO_PARK));
  EXPECT_EQ(m_Visited.GetVisitPanel(), nullptr);
}

TEST_F(ZooMapVisit, AVisitedParkLivesByTheOwnParksDate) {
  SDate own;
  // The source is set before Visit, which sets a player and loads a save, so the date must survive
  // both.
  m_Visited.SetDateSource(&own);
  Visit();
  ASSERT_NE(m_Visited.GetParkHooks(), nullptr);
  EXPECT_FLOAT_EQ(m_Visited.GetParkHooks()->GetCurrentDate(), 12.5f);
  m_Visited.SetPlayer(&m_Player);  // a new simulator keeps the date's source
  EXPECT_FLOAT_EQ(m_Visited.GetParkHooks()->GetCurrentDate(), 12.5f);
}

}  // namespace
}  // namespace zoo_test
