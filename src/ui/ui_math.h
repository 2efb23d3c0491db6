#pragma once
// Pixel arithmetic of the layout pass.
#include <cstdint>

namespace Quorvane {

// Toward zero; values no int32 holds (from bad data) saturate and NaN gives 0.
inline int32_t TruncateToPixel(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.f) return INT32_MAX;
  if (value <= -2147483648.f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace Quorvane
