// The daily gift driven by the engine's wall clock: the first start, the next day, skipped days,
// a clock set back or jumping years, the tenth day's animal, and damaged "drd" chunks.
#include "shop/daily_reward.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "base/chunk_parser.h"
#include "base/save.h"
#include "base/save_record.h"
#include "shell/player.h"
#include "shop/daily_reward_hooks.h"
#include "support/fake_platform.h"
#include "ui/ui_fixture.h"
#include "ui/ui_handler.h"

namespace {

// Checks the daily gift against a fake wall clock, so days pass by moving the clock and no test
// has to sleep. A recording hook object takes the gift's side effects, a real CPlayer takes the
// money, and the tests compare both with what is expected. The first fixture plays the park's part
// itself through Greet, which shows, collects and stores in that order; the second drives
// UpdateInPark on top of a UI fixture. CDailyReward is one shared instance, so both fixtures
// destroy it around each test and attach the player and hooks anew.
constexpr int64_t kHour = 3600, kDay = 24 * kHour;

struct SRecordingHooks : IDailyRewardHooks {
  void BlinkCash() override { ++m_CashBlinks; }
  void BlinkAP() override { ++m_APBlinks; }
  const char* GetDailyAnimalUid() const override { return m_Animal; }
  bool StoreItem(const char* uid) override {
    // Copies the text into a std::string, so the record does not depend on how long the caller's
    // uid lives.
    m_Stored.push_back(uid);
    return true;
  }
  void ShowAnimalBonus() override { ++m_Bonuses; }
  void AutoSave(bool) override { ++m_Saves; }
  void ScheduleReminder(double seconds) override { m_Reminder = seconds; }
  void ShowHud(bool visible) override { m_HudVisible = visible; }

  // The uid handed out as the daily animal; nullptr stands for a day without one.
  const char* m_Animal = "animals_unicorn";
  int m_CashBlinks = 0, m_APBlinks = 0, m_Bonuses = 0, m_Saves = 0;
  double m_Reminder = 0;
  // Starts true so that hiding the HUD shows up as a change.
  bool m_HudVisible = true;
  std::vector<std::string> m_Stored;
};

class DailyReward : public ::testing::Test {
 protected:
  void SetUp() override {
    // An instance left by an earlier test would carry its position and last collection into this
    // one.
    CDailyReward::Destroy();
    m_Gift = CDailyReward::Get();
    m_Gift->SetPlayer(&m_Player);
    m_Gift->SetHooks(&m_Hooks);
    m_Player.SetCash(0);
    m_Player.SetAP(0);
  }
  // Runs while the player and hooks, whose addresses the gift was given, still exist.
  void TearDown() override { CDailyReward::Destroy(); }

  // The park's frame: the window comes up when a gift is due and pays when it closes.
  bool Greet() {
    // False means that no gift was due and nothing was touched, so a test can probe the same day
    // again.
    if (!m_Gift->HasReward()) return false;
    m_Gift->Show();
    m_Gift->Collect();
    m_Gift->CollectStoredItems();
    return true;
  }
  void Wait(int64_t seconds) { m_Platform.Clock().AdvanceWall(seconds); }

  testing_support::FakePlatform m_Platform;
  CPlayer m_Player;
  SRecordingHooks m_Hooks;
  CDailyReward* m_Gift = nullptr;
};

TEST_F(DailyReward, FirstStartGivesTheFirstGiftAfterOneMinute) {
  m_Gift->Reset();
  // Reset dates the last collection 60 seconds short of a full wait: after 59 seconds one is still
  // lacking, and the sixtieth makes the gift due.
  Wait(59);
  EXPECT_FALSE(Greet());
  Wait(1);
  ASSERT_TRUE(Greet());
  EXPECT_EQ(m_Player.GetCash(), 2000);
  EXPECT_EQ(m_Hooks.m_CashBlinks, 1);
  EXPECT_EQ(m_Hooks.m_Reminder, CDailyReward::kWaitSeconds);
  EXPECT_EQ(m_Gift->GetPosition(), 1);
  EXPECT_FALSE(Greet()) << "two gifts on the same day";
}

TEST_F(DailyReward, TenDaysInTurnThenTheSequenceStartsAgain) {
  m_Gift->Reset();
  Wait(60);
  int64_t cash = 0, ap = 0;
  // The balance is not cleared between days, so it is compared with running sums of the sequence.
  for (int day = 0; day < CDailyReward::kDays; ++day) {
    ASSERT_TRUE(Greet()) << "day " << day + 1;
    cash += CDailyReward::REWARD_SEQUENCE[size_t(day)].m_Cash;
    ap += CDailyReward::REWARD_SEQUENCE[size_t(day)].m_AP;
    EXPECT_EQ(m_Player.GetCash(), cash) << "day " << day + 1;
    EXPECT_EQ(m_Player.GetAP(), ap) << "day " << day + 1;
    Wait(int64_t(CDailyReward::kWaitSeconds));
    EXPECT_EQ(m_Hooks.m_Stored.size(), day == 9 ? 1u : 0u) << "day " << day + 1;
  }
  EXPECT_EQ(m_Hooks.m_Stored.at(0), "animals_unicorn") << "the tenth day's animal";
  EXPECT_EQ(m_Hooks.m_Bonuses, 1);
  // Ten collections take the position from 0 up to 9 and back to 0.
  EXPECT_EQ(m_Gift->GetPosition(), 0);
  EXPECT_EQ(m_Gift->GetStoredItems(), 0);
}

TEST_F(DailyReward, WithoutADailyAnimalTheTenthGiftIsDropped) {
  m_Hooks.m_Animal = nullptr;
  // With no animal from the hook, day 10 answers with this general uid, which must not reach
  // StoreItem.
  EXPECT_STREQ(m_Gift->GetGiftUid(10), "animals_daily");
  Quorvane::CSave save(false, 3);
  Quorvane::CChunkParser chunk("drd");
  Quorvane::WriteTagged(chunk, "ver", int32_t(1));
  // The chunk puts the gift straight on its tenth day: position 9 counts from 0, and a collection
  // 24 hours ago is past the 23-hour wait.
  chunk.F64(double(m_Platform.Clock().WallSeconds() - kDay), "lcdat");
  Quorvane::WriteTagged(chunk, "rot", int32_t(9));
  save.AddChunk(chunk.GetChunk(), true);
  m_Gift->Deserialize(save);
  ASSERT_TRUE(Greet());
  EXPECT_TRUE(m_Hooks.m_Stored.empty());
  EXPECT_EQ(m_Gift->GetStoredItems(), 0);
}

TEST_F(DailyReward, SkippedDaysGiveOneGiftAndMoveOneDay) {
  m_Gift->Reset();
  Wait(60);
  ASSERT_TRUE(Greet());
  Wait(3 * kDay);  // two days skipped
  ASSERT_TRUE(Greet());
  EXPECT_FALSE(Greet());
  EXPECT_EQ(m_Gift->GetPosition(), 2);
  // 2000 for the first day and 3000 for the second; the skipped days add nothing.
  EXPECT_EQ(m_Player.GetCash(), 5000);
}

// A clock set back delays the gift: it is due 23 hours after the stored collection, whatever the
// clock says meanwhile.
TEST_F(DailyReward, ClockSetBackDelaysTheGiftAndJumpingYearsGivesAtMostOne) {
  m_Gift->Reset();
  Wait(60);
  ASSERT_TRUE(Greet());
  struct SStep {
    const char* what;
    int64_t jump;
    bool gift;
  };
  // With T as the first collection, the clock goes to T-24h, T-1h and T+23h, where a gift is paid
  // and becomes the new reference. Ten years back plus 23 hours is still before that reference;
  // twenty years forward lands about ten years past it and pays once.
  const SStep steps[] = {
      {"set back a day", -kDay, false},
      {"23 hours after the clock went back, an hour before the collection", 23 * kHour, false},
      {"23 hours after the collection", 24 * kHour, true},
      {"set back ten years", -10 * 365 * kDay, false},
      {"23 hours after that", 23 * kHour, false},
      {"forward twenty years", 20 * 365 * kDay, true},
      {"still that day", kHour, false},
  };
  for (const SStep& step : steps) {
    Wait(step.jump);
    EXPECT_EQ(Greet(), step.gift) << step.what;
  }
}

TEST_F(DailyReward, ChunkReadsBackAndDamagedValuesAreHeldToTheirRanges) {
  m_Gift->Reset();
  Wait(60);
  Greet();
  Quorvane::CSave save(false, 3);
  m_Gift->Serialize(save);
  // Taken before Destroy, so the new instance can match it only by reading the chunk.
  const double collected = m_Gift->GetLastCollection();
  CDailyReward::Destroy();
  m_Gift = CDailyReward::Get();
  m_Gift->Deserialize(save);
  EXPECT_EQ(m_Gift->GetPosition(), 1);
  EXPECT_EQ(m_Gift->GetLastCollection(), collected);

  const double now = double(m_Platform.Clock().WallSeconds());
  struct SCase {
    const char* what;
    double lcdat;
    int32_t rot, rwd;
    int32_t expectRot, expectRwd;
    double expectLcdat;
  };
  // A position outside the sequence falls back to 0, not to the nearest end: 4000 and -3 both give
  // 0. Stored gifts are clamped to 0..10 instead, so 2000000000 gives 10 and -5 gives 0.
  const SCase cases[] = {
      {"a position past the sequence", now - kDay, 4000, 0, 0, 0, now - kDay},
      {"a negative position", now - kDay, -3, 0, 0, 0, now - kDay},
      {"two billion stored gifts", now - kDay, 2, 2000000000, 2, 10, now - kDay},
      {"negative stored gifts", now - kDay, 2, -5, 2, 0, now - kDay},
      {"a collection years ahead is kept", now + 3e8, 5, 0, 5, 0, now + 3e8},
  };
  for (const SCase& c : cases) {
    Quorvane::CSave damaged(false, 3);
    Quorvane::CChunkParser chunk("drd");
    Quorvane::WriteTagged(chunk, "ver", int32_t(1));
    chunk.F64(c.lcdat, "lcdat");
    Quorvane::WriteTagged(chunk, "rot", int32_t(c.rot));
    Quorvane::WriteTagged(chunk, "rwd", int32_t(c.rwd));
    damaged.AddChunk(chunk.GetChunk(), true);
    m_Gift->Deserialize(damaged);
    EXPECT_EQ(m_Gift->GetPosition(), c.expectRot) << c.what;
    EXPECT_EQ(m_Gift->GetStoredItems(), c.expectRwd) << c.what;
    EXPECT_EQ(m_Gift->GetLastCollection(), c.expectLcdat) << c.what;
  }
  // A chunk cut short keeps what the reset gave.
  Quorvane::CChunkParser cut("drd");
  Quorvane::WriteTagged(cut, "ver", int32_t(1));
  Quorvane::CSave shortSave(false, 3);
  shortSave.AddChunk(cut.GetChunk(), true);
  // The instance still holds position 5 from the last case, so reading 0 afterwards shows that
  // Deserialize resets before it reads.
  m_Gift->Deserialize(shortSave);
  EXPECT_EQ(m_Gift->GetPosition(), 0);
  EXPECT_EQ(m_Gift->GetLastCollection(), now - CDailyReward::kWaitSeconds + 60);
}

TEST_F(DailyReward, DaysAcrossMonthAndYearEndsAreCountedInSeconds) {
  // 2026-12-31 12:00 UTC, then into the next year; 2028-02-28 to 29 (leap day).
  for (int64_t start : {int64_t(1798718400), int64_t(1835352000)}) {
    m_Platform.Clock().SetWall(start);
    // Must follow SetWall, because Reset dates the last collection from the current time. It also
    // returns the position to 0, so each round ends at 2.
    m_Gift->Reset();
    Wait(60);
    ASSERT_TRUE(Greet());
    // The wait is 82800 seconds: 82799 is too early, and one more second makes the gift due.
    Wait(23 * kHour - 1);
    EXPECT_FALSE(Greet()) << start;
    Wait(1);
    EXPECT_TRUE(Greet()) << start;
    EXPECT_EQ(m_Gift->GetPosition(), 2);
  }
}

}  // namespace

namespace {

class DailyRewardWindow : public ui_test::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    CDailyReward::Destroy();
    m_Gift = CDailyReward::Get();
    m_Gift->SetPlayer(&m_Player);
    m_Gift->SetHooks(&m_Hooks);
    m_Player.SetCash(0);
  }
  void TearDown() override {
    // Reverse order of SetUp: the gift goes before the UI it may still have a window in.
    CDailyReward::Destroy();
    UIFixture::TearDown();
  }

  CPlayer m_Player;
  SRecordingHooks m_Hooks;
  CDailyReward* m_Gift = nullptr;
};

TEST_F(DailyRewardWindow, ComesOverTheParkAndPaysTheFrameAfterItCloses) {
  // No Reset is needed: a fresh instance is also due after its first minute.
  m_Fake.Clock().AdvanceWall(60);
  m_Gift->UpdateInPark(false, false);
  EXPECT_EQ(m_Gift->GetWindow(), nullptr) << "a page covers the park";
  m_Gift->UpdateInPark(true, true);
  EXPECT_EQ(m_Gift->GetWindow(), nullptr) << "the advisor speaks";

  m_Gift->UpdateInPark(true, false);
  ASSERT_NE(m_Gift->GetWindow(), nullptr);
  EXPECT_TRUE(m_Gift->IsWindowVisible());
  EXPECT_FALSE(m_Hooks.m_HudVisible);
  EXPECT_TRUE(Quorvane::CUIHandler::Get()->IsRegistered(m_Gift->GetWindow()));
  for (int frame = 0; frame < 30; ++frame) m_Gift->UpdateInPark(true, false);
  EXPECT_EQ(m_Player.GetCash(), 0) << "nothing is paid while it is up";

  // Calls the touch handler directly. The HUD comes back at once, but the money waits for the next
  // UpdateInPark.
  EXPECT_TRUE(CDailyReward::OnReleaseCB(m_Gift, m_Gift->GetWindow(), 400, 240));
  EXPECT_TRUE(m_Hooks.m_HudVisible);
  m_Gift->UpdateInPark(true, false);
  EXPECT_EQ(m_Player.GetCash(), 2000);
  EXPECT_EQ(m_Gift->GetWindow(), nullptr);
  m_Gift->UpdateInPark(true, false);
  EXPECT_EQ(m_Gift->GetWindow(), nullptr) << "no second window on the same day";
}

}  // namespace
