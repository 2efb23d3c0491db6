#pragma once
// Cash and AP stay signed 32-bit, but never wrap: sums saturate at 2^31-1 and never go below 0.
#include <cstdint>
#include <limits>

inline int32_t SaturatingAdd(int32_t value, int64_t delta) {
  int64_t sum = int64_t(value) + delta;
  if (sum < 0) return 0;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return int32_t(sum);
}
