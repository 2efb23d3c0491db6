// The race page on the fake engine: the price it shows and what start takes for a race.
#include <gtest/gtest.h>

#include "race/race_hooks.h"
#include "race/race_rules.h"
#include "race/race_ui.h"
#include "race/race_ui_common.h"
#include "shell/game.h"
#include "shell/player.h"
#include "sim/simulator.h"
#include "support/fake_platform.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"

namespace {

// One flag drives both answers, so clearing ready gives a page that can neither prepare prizes nor
// name a first one.
struct SFakePrizes : IRacePrizes {
  bool PreparePrizes() override { return ready; }
  const SGotchaReward* GetFirstPrize() const override { return ready ? &first : nullptr; }
  bool ready = true;
  SGotchaReward first{SGotchaReward::TYPE_ITEM, "animals_dragon"};
};

// Player and simulator are real objects, so the tests read payments straight from them; videos and
// races only count the calls Start makes.
struct SFakeHooks : IRaceHooks {
  CPlayer* GetPlayer() override { return &player; }
  CSimulator* GetSimulator() override { return &simulator; }
  bool StoreItem(const char*) override { return false; }
  void ShowBonus(EBonus, int32_t) override {}
  void SaveNow() override {}
  bool IsRewardedVideoReady() override { return videoReady; }
  void ShowRewardedVideo() override { ++videos; }
  void StartRace() override { ++races; }
  CPlayer player;
  // Keep this after player: members are built in declaration order, and the simulator takes the
  // player's address.
  CSimulator simulator{&player};
  bool videoReady = false;
  int videos = 0, races = 0;
};

class RacePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Initialize();
    platform.App().RunScene(game);
    page = new CRaceUI(prizes, &hooks);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the page is let go while the game it was opened in is still up.
    page->Release();
    game.Shut();
  }

  testing_support::FakePlatform platform;
  CGame game;
  SFakePrizes prizes;
  SFakeHooks hooks;
  CRaceUI* page = nullptr;
};

TEST_F(RacePageTest, RaceCostsTenAPWithoutAToken) {
  // 9 AP is one short of the price of 10, so the refused start must take nothing, run no race and
  // leave the page open.
  hooks.player.SetAP(9);
  page->OnPageOpen(0);
  EXPECT_EQ(page->GetPriceLabel()->GetText().GetData(), RaceUI::TextWithCost("race_play_cost", "10"));
  EXPECT_FALSE(page->Start());
  EXPECT_EQ(hooks.player.GetAP(), 9);
  EXPECT_EQ(hooks.races, 0);
  EXPECT_FALSE(page->WantsClose());

  // Exactly 10 is enough and leaves 0. The page is not opened again, so Start has to look at the
  // AP of the moment.
  hooks.player.SetAP(10);
  EXPECT_TRUE(page->Start());
  EXPECT_EQ(hooks.player.GetAP(), 0);
  EXPECT_EQ(hooks.races, 1);
  EXPECT_TRUE(page->WantsClose());
}

TEST_F(RacePageTest, TokenPaysBeforeAPAndVideoBeforeAP) {
  hooks.player.SetAP(50);
  // With both a token and 50 AP at hand, the label shows 1 and only the token is spent.
  hooks.simulator.AddGotchaToken(1);
  page->OnPageOpen(0);
  EXPECT_EQ(page->GetPriceLabel()->GetText().GetData(), RaceUI::TextWithCost("race_play_cost", "1"));
  EXPECT_TRUE(page->Start());
  EXPECT_EQ(hooks.simulator.GetRaceTokens(), 0);
  EXPECT_EQ(hooks.player.GetAP(), 50);

  // Without a token a ready video is offered instead, and the race waits for it.
  hooks.videoReady = true;
  // 50 AP would cover the price, yet Start returns false and takes none; races stays at the 1 from
  // the start paid by token.
  EXPECT_FALSE(page->Start());
  EXPECT_EQ(hooks.videos, 1);
  EXPECT_EQ(hooks.player.GetAP(), 50);
  EXPECT_EQ(hooks.races, 1);
}

TEST_F(RacePageTest, FreeTokenComeDueIsCollectedWhenThePageOpens) {
  page->OnPageOpen(0);
  EXPECT_EQ(hooks.simulator.GetRaceTokens(), 0);  // never given: none due
  // A token time of 1 (long ago) makes the free token due at once.
  hooks.simulator.SetTokenTime(1);
  page->OnPageOpen(0);
  EXPECT_EQ(hooks.simulator.GetRaceTokens(), 1);
  // Collecting moves the token time on from 1, which is why opening the page again below adds no
  // second token.
  EXPECT_GT(hooks.simulator.GetTokenTime(), 1u);
  // The next one is eleven hours away.
  EXPECT_GT(hooks.simulator.GetNextTokenTime(), 39000.f);
  page->OnPageOpen(0);
  EXPECT_EQ(hooks.simulator.GetRaceTokens(), 1);
}

TEST_F(RacePageTest, StartDoesNothingWhenTheRaceCannotRun) {
  prizes.ready = false;
  // AP and a token are both there, so the refusal can only come from the prizes, and neither may
  // be spent on it.
  hooks.player.SetAP(100);
  hooks.simulator.AddGotchaToken(1);
  page->OnPageOpen(0);
  EXPECT_FALSE(page->Start());
  EXPECT_EQ(hooks.player.GetAP(), 100);
  EXPECT_EQ(hooks.simulator.GetRaceTokens(), 1);
  EXPECT_EQ(hooks.races, 0);
}

TEST_F(RacePageTest, BackClosesOnlyFromTheBackButton) {
  page->OnPageOpen(0);
  // The callback gets the page itself as the sender here, which must not count as the back button.
  CRaceUI::OnBackRelease(page, page, 0, 0);
  EXPECT_FALSE(page->WantsClose());
  CRaceUI::OnBackRelease(page, page->GetBackButton(), 0, 0);
  EXPECT_TRUE(page->WantsClose());
  // Opening the page again clears the earlier wish to close; otherwise a reused page would close
  // at once.
  page->OnPageOpen(0);
  EXPECT_FALSE(page->WantsClose());
}

}  // namespace
