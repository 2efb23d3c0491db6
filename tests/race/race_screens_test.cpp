// The race's panels and state on the fake engine: slides, taps while sliding, the won-prize panel
// closing, and a race refused without a usable configuration.
#include <gtest/gtest.h>

#include "base/system.h"
#include "race/race.h"
#include "race/ui_animal_selection.h"
#include "race/ui_won_reward.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "support/fake_platform.h"
#include "ui/ui_button.h"

namespace {

using testing_support::FakePlatform;

class RacePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Initialize();
    platform.App().RunScene(game);
  }
  void TearDown() override { game.Shut(); }

  // Frames of 1/60 s, the panel updated after each as the race does.
  void Play(CUIRacePanel& panel, int frames) {
    for (int i = 0; i < frames; ++i) {
      platform.Step(1);
      panel.Update();
    }
  }

  FakePlatform platform;
  CGame game;
};

TEST_F(RacePanelTest, RunnerPickedOnlyOnceTheSelectionHasSlidIn) {
  auto* selection = new CUIAnimalSelection;
  selection->BuildUI();
  selection->SetAnimals({11, 22, 33, 44, 55},
                        {"animals_a", "animals_b", "animals_c", "animals_d", "animals_e"});
  ASSERT_EQ(selection->GetRunners().size(), 5u);
  // Three above, the last two centred under them.
  const Quorvane::CUIDisplayParam& fourth = selection->GetRunners()[3].second->GetDisplayParams().front();
  EXPECT_NEAR(fourth.m_PosX, 0.15625f + 0.083333336f, 1e-5);
  EXPECT_NEAR(fourth.m_PosY, 0.45416668f, 1e-5);

  selection->Show();
  Quorvane::CUIButton* second = selection->GetRunners()[1].second;
  Play(*selection, 10);
  EXPECT_FALSE(CUIAnimalSelection::OnAnimalRelease(selection, second, 0, 0));
  EXPECT_EQ(selection->GetPickedUID(), 0u);
  Play(*selection, 30);
  EXPECT_EQ(selection->GetPanelState(), CUIRacePanel::PANEL_SHOWN);
  EXPECT_TRUE(CUIAnimalSelection::OnAnimalRelease(selection, second, 0, 0));
  EXPECT_EQ(selection->GetPickedUID(), 22u);
  EXPECT_EQ(selection->GetPanelState(), CUIRacePanel::PANEL_HIDING);
  Play(*selection, 40);
  EXPECT_EQ(selection->GetPanelState(), CUIRacePanel::PANEL_HIDDEN);
  EXPECT_FALSE(selection->GetVisible());
  selection->ReleaseUI();
  selection->Release();
}

TEST_F(RacePanelTest, WonPrizePanelClosesAfterATapAndItsSlide) {
  auto* won = new CUIWonReward;
  won->BuildUI();
  int itemShown = 0;
  won->SetOnItemShown([&itemShown] { ++itemShown; });
  won->SetReward(0, {SGotchaReward::TYPE_ITEM, "animals_dragon"});
  EXPECT_TRUE(won->IsItemWon());
  won->Show();
  Play(*won, 40);
  EXPECT_EQ(won->GetPanelState(), CUIRacePanel::PANEL_SHOWN);
  EXPECT_EQ(itemShown, 1);
  EXPECT_TRUE(CUIWonReward::OnReleaseCB(won, won, 0, 0));
  EXPECT_EQ(won->GetPanelState(), CUIRacePanel::PANEL_HIDING);
  // A second tap while it slides away changes nothing.
  won->Hide();
  EXPECT_EQ(won->GetPanelState(), CUIRacePanel::PANEL_HIDING);
  Play(*won, 40);
  EXPECT_EQ(won->GetPanelState(), CUIWonReward::PANEL_CLOSED);
  EXPECT_EQ(itemShown, 1);
  won->SetReward(1, {SGotchaReward::TYPE_AP, "40"});
  EXPECT_FALSE(won->IsItemWon());
  won->ReleaseUI();
  won->Release();
}

TEST_F(RacePanelTest, RaceWithoutConfigurationIsRefusedAndTheParkComesBack) {
  // The fake engine's data set holds no race configuration.
  CGameStateController* controller = CGameStateController::Get();
  controller->Start(CGame::kParkState);
  platform.Step(1);
  controller->Start(CRace::kStateName);
  platform.Step(2);
  EXPECT_TRUE(controller->IsCurrentState(CGame::kParkState));
  EXPECT_TRUE(platform.UI().Logged("Race: no race configuration"));
}

}  // namespace
