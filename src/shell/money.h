#pragma once
// Cash and AP stay signed 32-bit, but never wrap: sums saturate at 2^31-1 and never go below 0.
#include <cstdint>
#include <limits>

inline int32_t SaturatingAdd(int32_t value, int64_t delta) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Compared before adding: a delta from outside may sit at the edge of 64 bits. Both bounds are
  // exact in 64 bits for every 32-bit value.
  if (delta >= kMax - value) return int32_t(kMax);
  if (delta <= -int64_t(value)) return 0;
  return int32_t(value + delta);
}
