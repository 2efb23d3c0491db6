/*
 * Checks the race's rules as plain calculations, without a running game: drawing a place, turning
 * it into a runner's speed, the prizes with their pictures and amounts, the countdown text and the
 * unbiased index. A drawn place counts from 0 for the winner, and the same number leads to a
 * record in the sorted runners. The configuration test parses small texts into a resource and
 * passes it to the check that refuses unusable ones. The last test covers the numbers behind the
 * place badge and the sparkle.
 */
#include "race/race_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "race/race.h"
#include "race/race_config_rsc.h"
#include "race/ui_fx_shine.h"
#include "race/ui_won_reward.h"
#include "resources/itx_factory.h"
#include "support/itx_text.h"

namespace {

TEST(RaceRules, PlaceDrawnFromTheOddsIntervals) {
  struct SCase {
    float u;
    int place;
  };
  // Interval ends belong to the earlier place; anything past the sum is the last place.
  for (const SCase& c : {SCase{0.f, 0}, SCase{0.03f, 0}, SCase{0.04f, 0}, SCase{0.05f, 1}, SCase{0.5f, 2},
                         SCase{0.85f, 3}, SCase{0.99f, 4}, SCase{1.f, 4}, SCase{1.5f, 4}})
    EXPECT_EQ(RaceRules::DrawPlace(c.u), c.place) << "u = " << c.u;
}

TEST(RaceRules, PlayerTakesTheSpeedOfItsPlace) {
  // Records sorted slowest first: the second place runs at the second fastest speed.
  std::vector<CRace::AnimalRaceInfos> runners = {
      {nullptr, 3.0f}, {nullptr, 2.1f}, {nullptr, 3.9f}, {nullptr, 2.5f}, {nullptr, 3.3f}};
  std::sort(runners.begin(), runners.end(), &CRace::AnimalRaceInfos::LowerThan);
  // 0.1 draws place 1, and with five runners that is record 5 - 1 - 1 = 3. Sorted, the speeds are
  // 2.1, 2.5, 3.0, 3.3, 3.9, so record 3 runs at 3.3.
  const int record = RaceRules::PlayerRecordIndex(RaceRules::DrawPlace(0.1f), int(runners.size()));
  EXPECT_FLOAT_EQ(runners[size_t(record)].m_Speed, 3.3f);
  EXPECT_EQ(RaceRules::PlayerRecordIndex(0, 5), 4);
  EXPECT_EQ(RaceRules::PlayerRecordIndex(4, 5), 0);
}

TEST(RaceRules, StandardPrizesAndTheirColumnPictures) {
  const std::vector<SGotchaReward> rewards = RaceRules::StandardRewards("animals_dragon");
  ASSERT_EQ(rewards.size(), 5u);
  EXPECT_EQ(rewards[0].m_Type, SGotchaReward::TYPE_ITEM);
  EXPECT_STREQ(rewards[0].m_Value.GetData(), "animals_dragon");
  // An item has no column picture of its own, so callers must be ready for null.
  EXPECT_EQ(RaceRules::RewardColumnIcon(rewards[0]), nullptr);
  // Both tables start at prize 1, hence the i - 1 below; the 2000 and 1000 prizes share one
  // picture.
  const char* const icons[] = {"gotcha/ico_reward01", "gotcha/ico_reward02", "gotcha/ico_reward04",
                               "gotcha/ico_reward04"};
  const char* const values[] = {"40", "3000", "2000", "1000"};
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_STREQ(RaceRules::RewardColumnIcon(rewards[i]), icons[i - 1]) << "prize " << i;
    EXPECT_STREQ(rewards[i].m_Value.GetData(), values[i - 1]) << "prize " << i;
  }
  // An AP prize of 20 is not among the standard five, so its picture is checked by hand.
  EXPECT_STREQ(RaceRules::RewardColumnIcon({SGotchaReward::TYPE_AP, "20"}), "gotcha/ico_reward03");
}

// Text that is not wholly a number gives 0, so "12abc" is not read as 12. Negative amounts also
// give 0, and one too large for 32 bits stops at INT32_MAX.
TEST(RaceRules, AmountsFromTextAreCheckedNotTrusted) {
  struct SCase {
    const char* text;
    int32_t amount;
  };
  for (const SCase& c : {SCase{"3000", 3000}, SCase{"-5", 0}, SCase{"12abc", 0}, SCase{"", 0},
                         SCase{"99999999999", INT32_MAX}})
    EXPECT_EQ(RaceRules::RewardAmount({SGotchaReward::TYPE_CASH, c.text}), c.amount) << c.text;
}

TEST(RaceRules, CountdownTextTruncatesEachPart) {
  // 3725.5 s is 1 h, 2 min and 5.5 s; the half second is dropped, not rounded up.
  EXPECT_EQ(RaceRules::FormatCountdown(3725.5f), "01:02:05");
  EXPECT_EQ(RaceRules::FormatCountdown(0.f), "00:00:00");
  EXPECT_EQ(RaceRules::FormatCountdown(-3.f), "00:00:00");
  EXPECT_EQ(RaceRules::FormatCountdown(39600.f), "11:00:00");
}

TEST(RaceRules, UniformIndexRejectsTheBiasedDraws) {
  // With 3 values, draws from 4294967295 - (2^32 mod 3) upwards are refused and drawn again.
  std::vector<uint32_t> draws = {0xFFFFFFFFu, 7u};
  size_t next = 0;
  // 2^32 mod 3 is 1, so the limit is 4294967294 and the first draw, 4294967295, is refused. The
  // second gives 7 mod 3 = 1, and next at 2 shows that both were used.
  EXPECT_EQ(RaceRules::UniformIndex(3, [&] { return draws[next++]; }), 1);
  EXPECT_EQ(next, 2u);
  // With no values or a single one the index is 0, whatever the generator returns.
  EXPECT_EQ(RaceRules::UniformIndex(0, [] { return 5u; }), 0);
  EXPECT_EQ(RaceRules::UniformIndex(1, [] { return 5u; }), 0);
}

TEST(RaceConfig, RunnersAndPrizesInFileOrderAndTooFewRefused) {
  // The type has to be registered before the parse, which finds it by this name.
  Quorvane::CITXFactory::Register<CRaceConfigRsc>("CRaceConfigRsc");
  testing_support::TRsc<CRaceConfigRsc> config = testing_support::ParseItx<CRaceConfigRsc>(
      "CRaceConfigRsc",
      "runner \"animals_goat\" runner \"animals_sheep\" reward \"animals_dragon\" runner \"\"");
  ASSERT_TRUE(config);
  // Three runner entries were written, but the empty one is dropped. The prize between them goes
  // to its own list and does not disturb their order.
  ASSERT_EQ(config->GetRunnerCount(), 2);
  EXPECT_STREQ(config->GetRunners()[1].GetData(), "animals_sheep");
  EXPECT_EQ(config->GetRewardCount(), 1);
  // The check returns the reason for refusing as text, and a null configuration gets a reason too.
  EXPECT_NE(RaceRules::CheckConfig(config.get()).find("2 runners"), std::string::npos);
  EXPECT_FALSE(RaceRules::CheckConfig(nullptr).empty());

  // Five runners get past the count check, so the missing prize is what gets reported.
  testing_support::TRsc<CRaceConfigRsc> noPrize = testing_support::ParseItx<CRaceConfigRsc>(
      "CRaceConfigRsc", "runner \"a_a\" runner \"a_b\" runner \"a_c\" runner \"a_d\" runner \"a_e\"");
  ASSERT_TRUE(noPrize);
  EXPECT_EQ(RaceRules::CheckConfig(noPrize.get()), "the race configuration lists no prize item");
}

TEST(RaceScreens, PlaceBadgeSliceAndSparkleQuarters) {
  // Each badge is 0.2 of the picture wide: place 2 starts at 0.4, and place 7 is held to the last,
  // 4, at 0.8.
  EXPECT_FLOAT_EQ(CUIWonReward::PlaceSliceX(0), 0.f);
  EXPECT_FLOAT_EQ(CUIWonReward::PlaceSliceX(2), 0.4f);
  // Past the fifth place the fifth badge shows.
  EXPECT_FLOAT_EQ(CUIWonReward::PlaceSliceX(7), 0.8f);
  const float period = CUIFXShine::kPeriod;
  EXPECT_EQ(CUIFXShine::QuarterAt(0.f, period), 0);
  EXPECT_EQ(CUIFXShine::QuarterAt(0.3f, period), 1);
  EXPECT_EQ(CUIFXShine::QuarterAt(0.5f, period), 2);
  EXPECT_EQ(CUIFXShine::QuarterAt(0.8f, period), 3);
}

}  // namespace
