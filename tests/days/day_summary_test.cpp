// The day summary's figures and arrows, and the line chart's range and points.
#include "hud/day_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "hud/chart.h"
#include "sim/stats.h"
#include "ui/ui_fixture.h"

namespace {

// One day with that income and expenses, popularity pop, passed into the history; then the day
// being summed up.
void Day(CStats& stats, int64_t income, int64_t expenses, int64_t pop) {
  // Add also raises the day's income and expenses totals, which the balance is worked out from, so
  // one counter of each kind is enough.
  stats.Add(CStats::TICKET_INCOME, income);
  stats.Add(CStats::ANIMAL_COSTS, expenses);
  stats.Add(CStats::POPULARITY, pop);
}

class DaySummary : public ui_test::UIFixture {
 protected:
  CUIDaySum* Page() {
    auto* page = new CUIDaySum(nullptr, nullptr);
    AddRoot(page);
    return page;
  }
};

TEST_F(DaySummary, BalanceAndItsTrend) {
  struct SCase {
    int64_t yesterdayIncome, yesterdayExpenses, income, expenses;
    int32_t balance;
    float turn;
  };
  // The arrow compares today's balance with yesterday's, not with zero. In the third case 300 -
  // 100 and 500 - 300 are both 200, so the arrow stays level although the park earned money.
  const SCase cases[] = {
      {300, 300, 500, 700, -200, CUIDaySum::kDown},
      {300, 300, 700, 500, 200, CUIDaySum::kUp},
      {300, 100, 500, 300, 200, CUIDaySum::kLevel},
      // Counters past the signed range: the balance is held to it, never wrapped.
      {0, 0, 4294967295LL, 0, std::numeric_limits<int32_t>::max(), CUIDaySum::kUp},
      {0, 0, 0, 4294967295LL, std::numeric_limits<int32_t>::min(), CUIDaySum::kDown},
  };
  for (const SCase& c : cases) {
    CStats stats;
    Day(stats, c.yesterdayIncome, c.yesterdayExpenses, 0);
    // DailyReset turns the figures added so far into yesterday's. Without it both calls to Day
    // would add up into one day.
    stats.DailyReset();
    Day(stats, c.income, c.expenses, 0);
    CUIDaySum* page = Page();
    page->Fill(stats);
    EXPECT_EQ(page->GetBalance(), c.balance) << c.income << " - " << c.expenses;
    EXPECT_FLOAT_EQ(page->GetBalanceTurn(), c.turn) << c.income << " - " << c.expenses;
  }
}

TEST_F(DaySummary, PopularityArrowTurnsPastTwo) {
  struct SCase {
    int64_t yesterday, today;
    float turn;
  };
  // A change of exactly 2 either way is still level, and 3 turns the arrow: 102 - 100 = 2 is
  // level, 103 - 100 = 3 is up.
  const SCase cases[] = {{100, 102, CUIDaySum::kLevel},
                         {100, 103, CUIDaySum::kUp},
                         {100, 98, CUIDaySum::kLevel},
                         {100, 97, CUIDaySum::kDown}};
  for (const SCase& c : cases) {
    CStats stats;
    Day(stats, 0, 0, c.yesterday);
    stats.DailyReset();
    Day(stats, 0, 0, c.today);
    CUIDaySum* page = Page();
    page->Fill(stats);
    // The change itself is reported in full even where the arrow stays level.
    EXPECT_EQ(page->GetPopularityChange(), int32_t(c.today - c.yesterday));
    EXPECT_FLOAT_EQ(page->GetPopularityTurn(), c.turn) << c.today - c.yesterday;
  }
}

TEST_F(DaySummary, ATapAnywhereAsksToClose) {
  CUIDaySum* page = Page();
  // Opening the page clears the wish to close. The tap only raises that flag, which is read
  // through WantsClose, so a page opened again must not keep the old answer.
  page->OnPageOpen(0);
  EXPECT_FALSE(page->WantsClose());
  EXPECT_TRUE(CUIDaySum::OnTouchCB(page, page, 10, 10));
  EXPECT_TRUE(CUIDaySum::OnReleaseCB(page, page, 10, 10));
  EXPECT_TRUE(page->WantsClose());
  page->OnPageOpen(0);
  EXPECT_FALSE(page->WantsClose()) << "opened again, it stays";
}

class LineChart : public ui_test::UIFixture {
 protected:
  // A ten-point chart filling (100, 100, 360, 200) of the 800 x 480 screen.
  CUILineChart* Chart(const std::vector<float>& values, float fixedMaximum = 0) {
    auto* chart = new CUILineChart(10);
    chart->AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 100 / 800.f,
                                                     100 / 480.f, 360 / 800.f, 200 / 480.f, false));
    chart->SetCount(10);
    // Points are set after SetCount, and by index, so a test gives its values in drawing order
    // from left to right.
    for (size_t i = 0; i < values.size(); ++i) chart->SetPoint(int(i), values[i]);
    // Zero means no fixed maximum, and the range then follows the values.
    chart->SetFixedMaximum(fixedMaximum);
    AddRoot(chart);
    // Screen points are read after a frame has run with the chart in the tree, so that its place
    // on the screen is known.
    Frame();
    return chart;
  }
};

TEST_F(LineChart, PointsSpanTheFrameFromLowToHigh) {
  CUILineChart* chart = Chart({0, 10, 20, 30, 40, 50, 60, 70, 80, 90});
  for (int i = 0; i < 10; ++i) {
    // Ten points leave nine gaps of 360 / 9 = 40 pixels, so point 1 lies at x = 140. Its height is
    // 10 / 90 of 200 = 22.2, cut to 22, which puts y at 300 - 22 = 278, as y grows downwards.
    EXPECT_FLOAT_EQ(chart->GetScreenPoint(i).x, 100.f + std::trunc(360.f * i / 9)) << i;
    EXPECT_FLOAT_EQ(chart->GetScreenPoint(i).y, 300.f - std::trunc(i / 9.f * 200)) << i;
  }
}

TEST_F(LineChart, FlatFiguresLieAtTheBottomOrTheTop) {
  float low, high;
  CUILineChart* zeros = Chart(std::vector<float>(10, 0.f));
  // With nothing above zero the top of the range becomes 1, which keeps the height from being
  // divided by an empty range.
  zeros->ComputeRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1);
  EXPECT_FLOAT_EQ(zeros->GetScreenPoint(5).y, 300.f) << "all zeros: a line at the bottom";

  CUILineChart* fifties = Chart(std::vector<float>(10, 50.f));
  // The range starts at 0 and not at the smallest value. Equal values of 50 thus fill the whole
  // height instead of leaving a range of no size.
  fifties->ComputeRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 50);
  EXPECT_FLOAT_EQ(fifties->GetScreenPoint(5).y, 100.f) << "all equal: a line at the top";
}

TEST_F(LineChart, AFixedMaximumSharesTheScaleAndClipsAbove) {
  CUILineChart* chart = Chart({0, 50, 100, 200, 0, 0, 0, 0, 0, 25}, 100);
  // With the maximum fixed at 100, the value 50 sits halfway up, at 300 - 100 = 200. Scaled to the
  // largest value, 200, it would lie at 250.
  EXPECT_FLOAT_EQ(chart->GetScreenPoint(1).y, 200.f);
  EXPECT_FLOAT_EQ(chart->GetScreenPoint(2).y, 100.f);
  EXPECT_FLOAT_EQ(chart->GetScreenPoint(3).y, 100.f) << "above the maximum: held at the top";
}

TEST_F(LineChart, PointsOutsideTheCapacityAreIgnored) {
  CUILineChart* chart = Chart({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // A capacity of ten allows indexes 0 to 9. Both writes must leave the stored values alone, or
  // the maximum would become 99.
  chart->SetPoint(10, 99);
  chart->SetPoint(-1, 99);
  EXPECT_EQ(chart->ComputeMaxValue(), 10);
  EXPECT_EQ(chart->GetPoint(10), 0);
  // Points 3 to 9 drop out of the range, leaving 1, 2 and 3.
  chart->SetCount(3);
  EXPECT_EQ(chart->ComputeMaxValue(), 3) << "the range covers the points in use";
  // A count above the capacity is held to it, so loops over the count stay within the points.
  chart->SetCount(50);
  EXPECT_EQ(chart->GetCount(), 10);
}

}  // namespace
