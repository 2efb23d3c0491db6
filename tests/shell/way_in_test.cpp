// The way from the splash into the park and back, driven frame by frame on the fake engine: the
// routing of every finished state, the game entry's offline steps and the title screen's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/save.h"
#include "base/system.h"
#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "online/ui/social_map.h"
#include "platform/input.h"
#include "quests/actor_dialog.h"
#include "resources/localised_text.h"
#include "shell/game.h"
#include "shell/game_entry_menu.h"
#include "shell/game_state_controller.h"
#include "shell/load_menu.h"
#include "shell/main_menu.h"
#include "shell/shell_hooks.h"
#include "shell/splash.h"
#include "sim/simulator.h"
#include "sim/stats.h"
#include "support/fake_platform.h"
#include "ui/dialog_box.h"
#include "ui/dialog_input.h"

namespace {

using Quorvane::g_System;
using testing_support::FakePlatform;

bool IsCurrent(const char* name) {
  return CGameStateController::Get()->IsCurrentState(name);
}

class WayInTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { game.reset(); }

  void Start() {
    game.reset();
    game = std::make_unique<CGame>();
    game->Initialize();
    platform.App().RunScene(*game);
  }
  void Play(double seconds) { platform.Step(int(seconds * 60 + 0.5)); }
  // Pressed in one frame, released in the next, as a player's finger does.
  void PressBack() {
    platform.Key(platform::key::Back, true);
    platform.Step(1);
    platform.Key(platform::key::Back, false);
    platform.Step(1);
  }
  // From the splash to the title screen, which the play key leaves.
  void ToEntry() {
    Play(CSplash::kStateSeconds + 0.1);
    ASSERT_TRUE(IsCurrent("mainmenu"));
    game->GetMainMenu()->OnPlay();
    platform.Step(1);
    ASSERT_TRUE(IsCurrent("gameEntryMenu"));
  }
  // Typed into the text entry and confirmed with the return key.
  void TypeNickname(const std::string& text) {
    testing_support::FakeEditBox* box = platform.UI().EditBoxes().back();
    box->SetText(text);
    box->PressReturn();
    platform.Step(1);
  }
  // Runs frames until the state is current (at most ten seconds of them).
  bool PlayUntil(const char* name) {
    for (int i = 0; i < 600 && !IsCurrent(name); ++i) platform.Step(1);
    return IsCurrent(name);
  }

  FakePlatform platform;
  std::unique_ptr<CGame> game;
};

TEST_F(WayInTest, SplashShowsFiveSecondsOfGameTimeThenTheTitleScreen) {
  EXPECT_TRUE(IsCurrent("splash"));
  Play(4.8);
  EXPECT_TRUE(IsCurrent("splash"));
  // The game is paused: the splash stands still.
  game->Pause(1.f);
  Play(2);
  EXPECT_TRUE(IsCurrent("splash"));
  game->Resume();
  Play(0.4);
  EXPECT_TRUE(IsCurrent("mainmenu")) << "splash state " << game->GetSplash()->GetState() << ", "
                                     << game->GetSplash()->GetTimer() << " s left";
  // The end of the splash read the profile and the texts.
  EXPECT_NE(game->GetLocalisedText(), nullptr);
}

TEST_F(WayInTest, FirstStartAsksTheNicknameSavesItAndEntersThePark) {
  ToEntry();
  Quorvane::CUIDialogInput* input = game->GetDialogInput();
  ASSERT_TRUE(input->IsOpen());
  EXPECT_EQ(game->GetGameEntryMenu()->GetStep(), CGameEntryMenu::STEP_NICKNAME);
  TypeNickname("  \"Zoe K\t\"  ");
  EXPECT_FALSE(input->IsOpen());
  EXPECT_STREQ(game->GetPlayer()->m_Nickname.GetData(), "Zoe K");
  EXPECT_TRUE(IsCurrent("updateMenu"));
  EXPECT_FALSE(game->GetLoadMenu()->m_ReturnToMainMenu);
  ASSERT_TRUE(PlayUntil(CGame::kParkState));

  // The nickname reached the disk before the park was entered.
  Start();
  Play(CSplash::kStateSeconds + 0.1);
  EXPECT_STREQ(game->GetPlayer()->m_Nickname.GetData(), "Zoe K");
  game->GetMainMenu()->OnPlay();
  platform.Step(2);
  // A second start goes past the entry without asking.
  EXPECT_FALSE(game->GetDialogInput()->IsOpen());
  EXPECT_TRUE(IsCurrent("updateMenu"));
}

TEST_F(WayInTest, LeavingTheParkReleasesTheTexturesAndReturnsToTheTitleScreen) {
  ToEntry();
  TypeNickname("Zoe");
  ASSERT_TRUE(PlayUntil(CGame::kParkState));
  PressBack();
  // The way out goes through the loading screen, which releases what it loaded.
  EXPECT_TRUE(game->GetLoadMenu()->m_ReturnToMainMenu);
  ASSERT_TRUE(PlayUntil("mainmenu"));
  EXPECT_EQ(game->GetLoadMenu()->GetLoadedCount(), 0u);
  // Playing again clears the flag: the textures load again and the park opens.
  game->GetMainMenu()->OnPlay();
  ASSERT_TRUE(PlayUntil(CGame::kParkState));
  EXPECT_FALSE(game->GetLoadMenu()->m_ReturnToMainMenu);
}

TEST_F(WayInTest, AStoredNicknameThatBreaksTheRulesIsCleanedOrAskedAgain) {
  const std::pair<const char*, const char*> cases[] = {
      {"Zo\x01\x1b"
       "e",
       "Zoe"},                             // control characters: cleaned, not asked
      {"abcdefghijklmnopqrstuvwxyz", ""},  // too long: asked again
      {" ", ""},                           // empty once cleaned: asked again
  };
  for (const auto& [stored, kept] : cases) {
    Start();
    Play(CSplash::kStateSeconds + 0.1);
    game->GetPlayer()->m_Nickname = stored;
    game->GetMainMenu()->OnPlay();
    platform.Step(1);
    EXPECT_EQ(game->GetDialogInput()->IsOpen(), *kept == 0) << stored;
    if (*kept) EXPECT_STREQ(game->GetPlayer()->m_Nickname.GetData(), kept);
  }
}

TEST_F(WayInTest, SplashPlaysTheJingleOnlyWithMusicOn) {
  platform.WritePackageFile("customize.dat", "{\"game_appid\": \"org.example.parkmusic\"}");
  Start();
  EXPECT_EQ(platform.Audio().MusicPath(), "music/jingle1.wav");
  game->GetOptions().m_MusicOn = 0;
  game->SaveProfile();
  platform.Audio().StopMusic();
  Start();
  EXPECT_FALSE(platform.Audio().IsMusicPlaying());
}

TEST_F(WayInTest, NicknamesAreJudgedAfterCleaning) {
  ToEntry();
  CGameEntryMenu& entry = *game->GetGameEntryMenu();
  Quorvane::CUIDialogBox& box = *game->GetDialogBox();
  EXPECT_FALSE(entry.OnNicknameInput(" Z "));  // one letter: refused without a word
  EXPECT_FALSE(box.IsOpen());
  EXPECT_FALSE(entry.OnNicknameInput("abcdefghijklmnopqrstu"));  // 21
  EXPECT_TRUE(box.IsOpen());
  EXPECT_STREQ(box.GetInfo().m_Message.GetData(), game->GetLocalisedText()->Get("nickname_too_long"));
  EXPECT_TRUE(entry.OnNicknameInput("abcdefghijklmnopqrst"));  // 20
  EXPECT_STREQ(game->GetPlayer()->m_Nickname.GetData(), "abcdefghijklmnopqrst");
}

TEST_F(WayInTest, AnEmptyNicknameAsksToQuitAndNoAsksTheNameAgain) {
  ToEntry();
  CGameEntryMenu& entry = *game->GetGameEntryMenu();
  EXPECT_TRUE(entry.OnNicknameInput(""));
  EXPECT_EQ(entry.GetStep(), CGameEntryMenu::STEP_QUIT_QUESTION);
  Quorvane::CUIDialogBox& box = *game->GetDialogBox();
  ASSERT_TRUE(box.IsOpen());
  const Quorvane::SDialogInfo info = box.GetInfo();
  info.m_Callback(info.m_UserData, info, 1);  // "No"
  EXPECT_EQ(entry.GetStep(), CGameEntryMenu::STEP_NICKNAME);
  EXPECT_FALSE(g_System.IsQuitting());
  entry.OnNicknameInput("");
  const Quorvane::SDialogInfo again = box.GetInfo();
  again.m_Callback(again.m_UserData, again, 0);  // "Yes"
  EXPECT_TRUE(g_System.IsQuitting());
}

TEST_F(WayInTest, BackKeyOnTheTitleScreenClosesPanelsBeforeAskingToQuit) {
  Play(CSplash::kStateSeconds + 0.1);
  CMainMenu& menu = *game->GetMainMenu();
  menu.OnOptions();
  PressBack();
  EXPECT_FALSE(game->GetDialogBox()->IsOpen());
  PressBack();
  EXPECT_TRUE(game->GetDialogBox()->IsOpen());
  EXPECT_STREQ(game->GetDialogBox()->GetInfo().m_Message.GetData(),
               game->GetLocalisedText()->Get("question_quit_game"));
}

TEST_F(WayInTest, AnUnwritableSaveIsExplainedAndThePlayerStillPlays) {
  ToEntry();
  // The save directory becomes a file: nothing can be written there.
  const std::string save = platform.Root() + "save";
  std::filesystem::remove_all(save);
  std::ofstream(save) << "not a directory";
  game->GetGameEntryMenu()->OnNicknameInput("Zoe");
  platform.Step(1);
  EXPECT_EQ(game->GetGameEntryMenu()->GetStep(), CGameEntryMenu::STEP_SAVE_PROBLEM);
  Quorvane::CUIDialogBox& box = *game->GetDialogBox();
  ASSERT_TRUE(box.IsOpen());
  EXPECT_NE(std::string(box.GetInfo().m_Message.GetData()).find(game->GetLocalisedText()->Get("save_failed")),
            std::string::npos);
  const Quorvane::SDialogInfo info = box.GetInfo();
  info.m_Callback(info.m_UserData, info, 1);
  EXPECT_TRUE(PlayUntil("updateMenu") || IsCurrent(CGame::kParkState));
}

struct DoneState : IGameState {
  void Update() override {}
  void Draw() override {}
  void Start() override { done = false; }
  void End(const char*) override {}
  bool IsDone() override { return done; }
  bool done = false;
};

TEST_F(WayInTest, RaceAndSocialMapReturnToTheParkThroughTheHudAndTheStatistics) {
  ToEntry();
  TypeNickname("Zoe");
  ASSERT_TRUE(PlayUntil(CGame::kParkState));
  ASSERT_NE(game->GetHud(), nullptr);
  platform.Step(1);
  EXPECT_TRUE(game->GetHud()->GetVisible()) << "the HUD shows over the own park";

  DoneState race;
  CGameStateController::Get()->RegisterState(&race, "race");
  CGameStateController::Get()->Start("race");
  race.done = true;
  platform.Step(1);
  EXPECT_TRUE(IsCurrent(CGame::kParkState));
  EXPECT_EQ(game->GetHud()->GetCurrentPage(), CMainUI::PAGE_RACE) << "a finished race shows the race page";

  // The park stayed loaded under the race: closing its page lets it run again.
  CSimulator& simulator = game->GetZooMap()->GetParkSimulator();
  game->GetHud()->OpenPage(CMainUI::PAGE_PARK);
  const int32_t locks = simulator.GetLockCount();
  EXPECT_EQ(locks, 0) << "the race left the park locked";
  game->OpenSocialMap();  // as the side menu's map button does
  EXPECT_TRUE(IsCurrent("socialmap"));
  EXPECT_EQ(game->GetStats()->m_SuspendCount, 1);
  EXPECT_EQ(simulator.GetLockCount(), locks + 1);
  // Offline, the friends cannot be asked for: the advisor says so, and the map ends with her.
  platform.Step(2);
  ASSERT_NE(game->GetSocialMap()->GetAdvisor(), nullptr);
  EXPECT_TRUE(game->GetSocialMap()->GetAdvisor()->GetVisible());
  game->GetSocialMap()->GetAdvisor()->Hide();
  platform.Step(1);
  EXPECT_TRUE(IsCurrent(CGame::kParkState));
  EXPECT_EQ(game->GetStats()->m_SuspendCount, 0);
  EXPECT_EQ(simulator.GetLockCount(), locks);
}

}  // namespace
