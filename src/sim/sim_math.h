#pragma once
// Conversions the simulation's figures go through: float products truncated toward zero, and sums
// held inside their 32-bit fields instead of wrapping. Out-of-range and NaN values never reach a
// conversion that the language leaves undefined.
#include <cmath>
#include <cstdint>
#include <limits>

// Truncated toward zero, held to the signed 32-bit range; NaN gives 0.
inline int32_t TruncInt(double value) {
  if (!(value == value)) return 0;
  if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

// Truncated toward zero, held to 0 .. 2^32 - 1; NaN gives 0.
inline uint32_t TruncUnsigned(double value) {
  if (!(value > 0)) return 0;
  if (value >= double(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return uint32_t(value);
}

// Held to the signed 32-bit range.
inline int32_t ClampInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

// Money: held to 0 .. 2^31 - 1.
inline int32_t ClampMoney(int64_t value) {
  return value < 0 ? 0 : ClampInt32(value);
}

inline uint32_t ClampUnsigned(uint64_t value) {
  return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : uint32_t(value);
}
