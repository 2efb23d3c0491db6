// The game's adapters between parts built apart, on the real game scene over the fake engine: the
// park's frame and the HUD share the back key, the park's music goes through the sound manager,
// the daily gift and the server rewards pay into the player, park and catalogue, the race and the
// achievements speak through the HUD's bonus display.
#include "shell/game_wiring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "hud/bonus.h"
#include "hud/info_bar.h"
#include "hud/info_bar_trail.h"
#include "hud/main_ui.h"
#include "hud/side_menu.h"
#include "hud/side_notif.h"
#include "map/park_frame_hooks.h"
#include "map/zoo_map.h"
#include "platform/input.h"
#include "race/race_entry.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shell/load_menu.h"
#include "shop/daily_reward_hooks.h"
#include "shop/item_catalog.h"
#include "shop/shop_parts.h"
#include "sim/logic_rsc.h"
#include "sim/simulator.h"
#include "sim/stats_rewards_hooks.h"
#include "support/fake_platform.h"

namespace {

using testing_support::FakePlatform;

// Puts the real game scene into the park, with its HUD and wiring in place. Tests call the
// wiring's interfaces and read the effect on the HUD, the player, the park or the fake platform,
// so both ends of each adapter are exercised.
class GameWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Initialize(CGame::kEngineTestState);
    platform.App().RunScene(game);
    // The game initializes in the engine test state and is moved to the park only once it runs as
    // the scene; the frames after that let the park and HUD settle before they are used.
    CGameStateController::Get()->Start(CGame::kParkState);
    platform.Step(2);
    ASSERT_NE(game.GetHud(), nullptr);
    ASSERT_NE(game.GetWiring(), nullptr);
    hud = game.GetHud();
  }
  void TearDown() override { game.Shut(); }

  // Both the press and the release get a frame of their own, so that a second call counts as a new
  // press and not as a key still held.
  void PressBack() {
    platform.Key(platform::key::Back, true);
    platform.Step(1);
    platform.Key(platform::key::Back, false);
    platform.Step(1);
  }
  bool IsCurrent(const char* name) { return CGameStateController::Get()->IsCurrentState(name); }
  CItemCatalog& Catalog() { return game.GetShop()->GetCatalog(); }
  // Each bonus shown is a child of the display. Tests compare this with an earlier count, so lines
  // already there do not matter.
  int BonusLines() { return int(hud->GetBonus()->GetChildren().size()); }

  FakePlatform platform;
  CGame game;
  CMainUI* hud = nullptr;
};

TEST_F(GameWiringTest, BackClosesTheOpenPageFirstAndOnlyThenLeavesTheOwnPark) {
  IZooFrameHud& frameHud = game.GetWiring()->GetFrameHud();
  EXPECT_TRUE(frameHud.IsShown());
  EXPECT_EQ(frameHud.GetPage(), IZooFrameHud::kMapPage);
  frameHud.OpenPage(CMainUI::PAGE_SHOP);
  EXPECT_EQ(hud->GetCurrentPage(), CMainUI::PAGE_SHOP);

  PressBack();
  EXPECT_EQ(hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  // Page and state are both checked after the first press: if the HUD and the park's frame each
  // handled the key, the page would close and the park would be left in one go.
  EXPECT_TRUE(IsCurrent(CGame::kParkState)) << "one press closed the page and left the park as well";
  EXPECT_FALSE(game.GetLoadMenu()->m_ReturnToMainMenu);

  PressBack();
  // Only the second press, with no page open, sets the load menu's flag and changes the state.
  EXPECT_TRUE(game.GetLoadMenu()->m_ReturnToMainMenu);
  EXPECT_FALSE(IsCurrent(CGame::kParkState));
}

TEST_F(GameWiringTest, TheParkPlaysTheBuildsTrackOnlyWhileTheMusicSwitchIsOn) {
  std::snprintf(game.GetConfig().m_GameAppId, sizeof game.GetConfig().m_GameAppId, "%s",
                "org.example.animalpark.parkmusic");
  game.GetZooMap()->GetMusic().SetEdition(game.GetConfig().m_GameAppId);
  for (const bool musicOn : {true, false}) {
    game.GetOptions().m_MusicOn = musicOn;
    // The options are changed in place through a reference, so this call follows each change
    // before the music is asked about again.
    game.InvalidateOptions();
    platform.Audio().ClearCalls();
    // Ends the track left over from the setup or the previous round, so that a "PlayMusic" call
    // found below belongs to this round.
    platform.Audio().FinishMusic();
    game.GetZooMap()->ForceStartMusic();
    platform.Step(2);
    bool played = false;
    for (const std::string& call : platform.Audio().Calls())
      played |= call.rfind("PlayMusic music/theme.wav", 0) == 0;
    EXPECT_EQ(played, musicOn) << "music switch " << musicOn;
  }
  IZooMusic& music = game.GetWiring()->GetMusic();
  // The loop ended with the switch off, which is the state this check relies on.
  EXPECT_FALSE(music.CanPlayMusic());
  game.GetOptions().m_MusicOn = true;
  game.InvalidateOptions();
  EXPECT_TRUE(music.CanPlayMusic());
  // A track the build does not ship stays silent and says so.
  platform.Audio().ClearCalls();
  music.PlayMusic("music/track03.ogg");
  EXPECT_TRUE(platform.Audio().Calls().empty());
  EXPECT_TRUE(platform.UI().Logged("not a track of this build"));
  music.SetMusicVolume(0.7f);
  EXPECT_FLOAT_EQ(platform.Audio().MusicVolume(), 0.7f);
}

TEST_F(GameWiringTest, TheDailyGiftShowsOnTheHudAndRefusesWhatTheCatalogueDoesNotKnow) {
  IDailyRewardHooks& daily = game.GetWiring()->GetDailyHooks();
  // This fake data set has no animal locked for the daily gift.
  EXPECT_EQ(daily.GetDailyAnimalUid(), nullptr);
  // An unknown uid and a null one must both be refused without leaving anything in the inventory,
  // so its size is taken first.
  const uint32_t before = Catalog().GetInventorySize();
  EXPECT_FALSE(daily.StoreItem("animals_nosuchbeast"));
  EXPECT_FALSE(daily.StoreItem(nullptr));
  EXPECT_EQ(Catalog().GetInventorySize(), before);

  const int lines = BonusLines();
  daily.ShowAnimalBonus();
  EXPECT_EQ(BonusLines(), lines + 1);
  daily.ShowHud(false);
  EXPECT_FALSE(hud->GetVisible());
  daily.ShowHud(true);
  EXPECT_TRUE(hud->GetVisible());
  // The info bar has a visibility of its own, so showing the HUD is not enough to prove that the
  // counters are back.
  EXPECT_TRUE(hud->GetInfoBar()->GetVisible()) << "the own park's counters come back with the HUD";
}

TEST_F(GameWiringTest, ServerRewardsPayThePlayerAndThePark) {
  IRewardTarget& target = game.GetWiring()->GetRewardTarget();
  CSimulator& park = game.GetZooMap()->GetParkSimulator();
  const int32_t cash = park.GetCash(), ap = game.GetPlayer()->GetAP();
  target.AddIncome(250);
  // Income goes into the park's simulator, whereas the reward below goes to the player.
  EXPECT_EQ(park.GetCash(), cash + 250);
  // Counted after the income has been paid, so the one line expected next belongs to AddStrong
  // alone.
  const int lines = BonusLines();
  target.AddStrong(7);
  EXPECT_EQ(game.GetPlayer()->GetAP(), ap + 7);
  EXPECT_EQ(BonusLines(), lines + 1);

  EXPECT_FALSE(target.IsAnimal("animals_nosuchbeast"));
  EXPECT_FALSE(target.IsAnimal(nullptr));
  const uint32_t stored = Catalog().GetInventorySize();
  // StoreAnimal returns nothing, so a refusal shows only in the unchanged inventory and bonus
  // display.
  target.StoreAnimal("animals_nosuchbeast");
  EXPECT_EQ(Catalog().GetInventorySize(), stored);
  EXPECT_EQ(BonusLines(), lines + 1) << "nothing stored, nothing shown";
}

TEST_F(GameWiringTest, TheRaceShowsItsPrizeOnTheBonusDisplayAndStartsWithoutTheSideMenu) {
  CRaceEntry race;
  const int lines = BonusLines();
  race.ShowBonus(IRaceHooks::BONUS_CASH, 500);
  race.ShowBonus(IRaceHooks::BONUS_CASH, 0);  // nothing won, nothing shown
  EXPECT_EQ(BonusLines(), lines + 1);

  // Makes sure that the menu was visible, as otherwise the check that the race hides it would
  // prove nothing.
  ASSERT_TRUE(hud->GetSideMenu()->GetVisible());
  hud->OpenPage(CMainUI::PAGE_RACE);
  race.StartRace();
  // The HUD is examined after an Update that follows StartRace: the open race page has then given
  // way to the park page, with the side menu and notifications hidden.
  race.Update();
  EXPECT_EQ(hud->GetCurrentPage(), CMainUI::PAGE_PARK);
  EXPECT_FALSE(hud->GetSideMenu()->GetVisible());
  EXPECT_FALSE(hud->GetSideNotif()->GetVisible());
}

TEST_F(GameWiringTest, TheCashCounterBlinksWithItsTrail) {
  CUIInfoBar* bar = hud->GetInfoBar();
  game.GetWiring()->GetDailyHooks().BlinkCash();
  platform.Step(1);
  auto* trail = dynamic_cast<CInfoBarTrail*>(bar->GetTrail());
  // The cast gives null for a missing trail as well as for one of another type, so this single
  // check covers both.
  ASSERT_NE(trail, nullptr);
  const CFXCircleSpray::CEmitter* cash = trail->GetSpray().GetEmitter("icash");
  ASSERT_NE(cash, nullptr);
  EXPECT_TRUE(cash->IsActive());
  EXPECT_GT(cash->m_RadiusX, 0.f);
  EXPECT_LT(cash->m_RadiusX, 0.2f) << "the trail circles the icon, not the screen";
  // The emitter being active does not mean that anything is visible yet; these frames give it time
  // to release particles and the bar time to draw them.
  platform.Step(10);
  EXPECT_GT(trail->GetSpray().GetParticles("icash")->GetDrawnCount(), 0u)
      << "the trail is drawn with the bar";
  bar->BlinkPop();
  EXPECT_FALSE(trail->GetSpray().GetEmitter("ipop")->IsActive()) << "popularity pulses without a trail";
}

}  // namespace
