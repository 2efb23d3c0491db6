// The park's figures: adding with totals, ten days of history, the time played and the chunk,
// damaged chunks included.
#include "sim/stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "base/chunk_fast_parser.h"
#include "base/save.h"

namespace {

// Exercises CStats as a table of 61 unsigned counters plus a play timer. Add feeds a counter and
// the totals above it, DailyReset shifts today's figures into a ten-day history, and Update turns
// elapsed time into play periods. Serialize and Deserialize carry all of it through a "STATS"
// chunk, which the last tests also build by hand with wrong versions, lengths and timers. A
// non-zero m_SuspendCount freezes every one of these changes while reads go on.
constexpr bool kMap = true;

TEST(Stats, AddFeedsTheDayTotalsByKind) {
  struct SCase {
    int statistic;
    std::vector<int> raised;
  };
  const SCase cases[] = {
      {CStats::TICKET_INCOME, {0, 29, 51}},
      {CStats::SALES_INCOME, {2, 29, 51}},
      {CStats::CONSTRUCTION_COSTS, {5, 40, 52}},
      {CStats::EMPLOYEE_COSTS, {6, 40, 52}},
      {CStats::VISITORS, {7}},
      {CStats::STRONG_SPENT, {58}},
  };
  // Each case starts from an empty CStats and looks at all counters, so a total raised by mistake
  // fails too. Ticket income, for example, raises its own slot 0, the day's income in 29 and the
  // running total in 51.
  for (const SCase& c : cases) {
    CStats stats;
    stats.Add(c.statistic, 100);
    for (int s = 0; s < CStats::COUNT; ++s) {
      const bool raised = std::find(c.raised.begin(), c.raised.end(), s) != c.raised.end();
      EXPECT_EQ(stats.Get(s), raised ? 100u : 0u) << "adding to " << c.statistic << ", counter " << s;
    }
  }
}

TEST(Stats, AddSaturatesAndIgnoresWhatIsNotACount) {
  CStats stats;
  stats.Add(CStats::TOTAL_INCOME, 10);
  // 10 + 4294967295 would wrap to 9 in 32 bits; the counter stops at its top value instead.
  stats.Add(CStats::TOTAL_INCOME, 4294967295LL);
  EXPECT_EQ(stats.Get(CStats::TOTAL_INCOME), 4294967295u);
  stats.Add(CStats::TICKET_INCOME, 1LL << 40);
  EXPECT_EQ(stats.Get(CStats::TICKET_INCOME), 4294967295u);
  stats.Add(CStats::VISITORS, -5);
  // 61 is one past the last counter and -1 one before the first: Add ignores both, and Get answers
  // 0.
  stats.Add(61, 5);
  stats.Add(-1, 5);
  EXPECT_EQ(stats.Get(CStats::VISITORS), 0u);
  EXPECT_EQ(stats.Get(61), 0u);
  EXPECT_EQ(stats.Get(-1), 0u);
}

TEST(Stats, TenDaysRollBackOneDayAtATime) {
  CStats stats;
  // Day d: visitors d, popularity 100 + d, income 10 d, expenses 3 d.
  for (int d = 1; d <= 14; ++d) {
    // Fourteen days overfill the ten-day history, so days 1 to 4 must drop out.
    stats.Add(CStats::VISITORS, d);
    stats.Add(CStats::POPULARITY, 100 + d);
    stats.Add(CStats::TICKET_INCOME, 10 * d);
    stats.Add(CStats::ANIMAL_COSTS, 3 * d);
    stats.DailyReset();
  }
  for (int counter : {0, 1, 2, 3, 4, 5, 6, 7, 18, 29, 40}) EXPECT_EQ(stats.Get(counter), 0u) << counter;
  for (int ago = 1; ago <= 10; ++ago) {
    // Yesterday (ago 1) is day 14 with income 140 and expenses 42; ago 10 is day 5 with 50 and 15.
    const uint32_t d = uint32_t(15 - ago);
    EXPECT_EQ(stats.GetDay(CStats::VISITORS, ago), d);
    EXPECT_EQ(stats.GetDay(CStats::POPULARITY, ago), 100 + d);
    EXPECT_EQ(stats.GetDay(CStats::INCOME, ago), 10 * d);
    EXPECT_EQ(stats.GetDay(CStats::EXPENSES, ago), 3 * d);
  }
  EXPECT_EQ(stats.Get(CStats::VISITORS + 1), 14u) << "yesterday's visitors in 8";
  EXPECT_EQ(stats.Get(CStats::INCOME + 1), 140u) << "yesterday's income in 30";
  EXPECT_EQ(stats.Get(CStats::DAYS_PLAYED), 14u);
  // The running total outlives both the daily reset and the history: 1 + 2 + ... + 14 = 105, times
  // 10.
  EXPECT_EQ(stats.Get(CStats::TOTAL_INCOME), 10u * 105);
}

TEST(Stats, PlayTimeCountsOnePeriodPerFrameInTheOwnParkOnly) {
  CStats stats;
  // The timer starts at 5 and counts down: 5 - 12 = -7, and one period of 5 is added back, leaving
  // -2. The debt is paid off one period per call, so the next 0.1 seconds counts again and leaves
  // 2.9.
  stats.Update(12.f, kMap);
  EXPECT_EQ(stats.Get(CStats::PLAY_PERIODS), 1u);
  EXPECT_FLOAT_EQ(stats.GetPlayTimer(), -2.f);
  stats.Update(0.1f, kMap);
  EXPECT_EQ(stats.Get(CStats::PLAY_PERIODS), 2u);
  EXPECT_NEAR(stats.GetPlayTimer(), 2.9f, 1e-5);
  stats.Update(30.f, false);
  EXPECT_EQ(stats.Get(CStats::PLAY_PERIODS), 2u) << "a visited park does not count";
}

TEST(Stats, SuspendedChangesNothingButStillAnswers) {
  CStats stats;
  stats.Add(CStats::VISITORS, 7);
  Quorvane::CSave save(false, 3);
  stats.Serialize(save);
  CStats other;
  other.Add(CStats::VISITORS, 99);
  other.Serialize(save);  // the save now holds 99

  stats.m_SuspendCount = 1;
  stats.Add(CStats::VISITORS, 5);
  stats.DailyReset();
  stats.Update(10.f, kMap);
  stats.Deserialize(save);
  Quorvane::CSave untouched(false, 3);
  stats.Serialize(untouched);
  // Still 7: 12 would mean that Add got through, 0 that the day was reset, and 99 that the save
  // was read.
  EXPECT_EQ(stats.Get(CStats::VISITORS), 7u);
  EXPECT_EQ(stats.Get(CStats::DAYS_PLAYED), 0u);
  EXPECT_EQ(stats.Get(CStats::PLAY_PERIODS), 0u);
  EXPECT_EQ(untouched.FindChunk(CStats::kChunkName), nullptr);
}

TEST(Stats, ChunkIsTwoHundredFiftySixBytesAndReadsBack) {
  CStats stats;
  stats.Add(CStats::TICKET_INCOME, 1234);
  stats.Add(CStats::POPULARITY, 456);
  stats.DailyReset();
  stats.Update(1.5f, kMap);
  Quorvane::CSave save(false, 3);
  stats.Serialize(save);
  const Quorvane::SSaveChunk* chunk = save.FindChunk(CStats::kChunkName);
  ASSERT_NE(chunk, nullptr);
  // 4 + 4 + 4 bytes for version, timer and length, then 61 * 4 = 244 for the counters.
  EXPECT_EQ(chunk->GetSize(), 256u) << "payload: version, timer, object length, 61 counters";

  CStats loaded;
  loaded.Deserialize(save);
  for (int s = 0; s < CStats::COUNT; ++s) EXPECT_EQ(loaded.Get(s), stats.Get(s)) << s;
  // 5 - 1.5 seconds, so the timer resumes where it stopped.
  EXPECT_FLOAT_EQ(loaded.GetPlayTimer(), 3.5f);
}

// A "STATS" chunk written by hand: version, timer and an object of the given bytes.
Quorvane::CSave SaveWith(uint32_t version, float timer, const std::vector<uint32_t>& counters,
                         bool object = true) {
  Quorvane::CChunkFastParser chunk(CStats::kChunkName);
  chunk.U32(version);
  chunk.F32(timer);
  if (object) chunk.Object(counters.data(), uint32_t(counters.size() * 4));
  Quorvane::CSave save(false, 3);
  save.AddChunk(chunk.GetChunk(), true);
  return save;
}

TEST(Stats, StoredChunksReadAsWrittenAndDamagedOnesSafely) {
  const std::vector<uint32_t> full(61, 5);
  std::vector<uint32_t> huge(4000, 9);  // longer than the counters
  const std::vector<uint32_t> big(61, 0x80000005u), top(61, 0xffffffffu);
  struct SCase {
    const char* what;
    Quorvane::CSave save;
    uint32_t expectVisitors;
    uint32_t expectLast;
  };
  SCase cases[] = {
      {"version 0 reads nothing", SaveWith(0, 1, full), 42, 0},
      {"a later version reads as the first", SaveWith(7, 1, full), 5, 5},
      {"no object reads nothing", SaveWith(1, 1, full, false), 42, 0},
      {"a short object fills its length", SaveWith(1, 1, std::vector<uint32_t>(8, 5)), 5, 0},
      {"a long object fills the counters only", SaveWith(1, 1, huge), 9, 9},
      {"figures above 2^31-1 read unchanged", SaveWith(1, 1, big), 0x80000005u, 0x80000005u},
      {"the top figure reads unchanged", SaveWith(1, 1, top), 0xffffffffu, 0xffffffffu},
  };
  for (SCase& c : cases) {
    CStats stats;
    // 42 marks a counter that was not overwritten. Counter 60 is the last one and shows whether
    // the read reached the end; the object of 8 values stops at counter 7, the visitors, and
    // leaves 60 at 0.
    stats.Add(CStats::VISITORS, 42);
    stats.Deserialize(c.save);
    EXPECT_EQ(stats.Get(CStats::VISITORS), c.expectVisitors) << c.what;
    EXPECT_EQ(stats.Get(60), c.expectLast) << c.what;
  }
  CStats stats;
  stats.Deserialize(SaveWith(1, std::numeric_limits<float>::quiet_NaN(), full));
  EXPECT_FLOAT_EQ(stats.GetPlayTimer(), CStats::kPlayPeriod) << "a timer that is not a number restarts";
  stats.Deserialize(SaveWith(1, -1e30f, full));
  // A timer near -1e30 would not rise when 5 is added, since a float can't hold the difference,
  // and every frame would count a period; hence the lower bound.
  EXPECT_GE(stats.GetPlayTimer(), -CStats::kPlayPeriod);
}

}  // namespace
