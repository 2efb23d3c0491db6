#include "shell/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// Amounts from outside may be anything a 64-bit field holds; the sum must still be exact or
// pinned to the edge, with no overflow on the way.
TEST(Money, SaturatingAddIsExactAtEveryEdge) {
  struct Case {
    int32_t value;
    int64_t delta;
    int32_t sum;
  } cases[] = {
      {0, 0, 0},
      {5000, 250, 5250},
      {5000, -250, 4750},
      {5000, -5000, 0},
      {5000, -5001, 0},
      {kMax32 - 1, 1, kMax32},
      {kMax32, 1, kMax32},
      {kMax32, -1, kMax32 - 1},
      {kMax32, kMax64, kMax32},
      {kMax32, kMin64, 0},
      {1, kMax64, kMax32},
      {-1, kMin64, 0},
      {0, kMin64, 0},
      {0, kMax64, kMax32},
      {kMin32, kMax64, kMax32},
      {kMin32, kMin64, 0},
      // A value below 0 (an edited save) comes back into range.
      {kMin32, 0, 0},
      {kMin32, int64_t(kMax32) + 1 + 7, 7},
      {-10, 10, 0},
      {-10, 11, 1},
      {0, int64_t(kMax32) + 1, kMax32},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SaturatingAdd(c.value, c.delta), c.sum) << c.value << " + " << c.delta << " should give "
                                                      << c.sum << ": the sum overflowed or was not pinned";
}

}  // namespace
