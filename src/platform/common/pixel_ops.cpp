/*
 * Edits RGBA images in place, row by row. Rows are found by pitch, not width, so padding between
 * them is allowed.
 */
#include "platform/common/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

void ThresholdAlpha(uint8_t* rgba, int width, int height, int pitch, float threshold) {
  // A threshold of 0.5 gives 127.5, floored to 127: alpha 127 is cleared and 128 stays.
  const float limit = std::floor(threshold * 255.f);
  for (int y = 0; y < height; ++y) {
    uint8_t* p = rgba + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x, p += 4)
      if (p[3] <= limit) p[0] = p[1] = p[2] = p[3] = 0;
  }
}

void MergeAlphaFromRed(uint8_t* rgba, int width, int height, int pitch, const uint8_t* alphaRgba,
                       int alphaWidth, int alphaHeight, int alphaPitch) {
  if (alphaWidth <= 0 || alphaHeight <= 0) return;
  for (int y = 0; y < height; ++y) {
    // Scales the row down to the alpha picture, rounding towards zero: with 4 rows over 2, rows 0
    // and 1 read row 0, rows 2 and 3 read row 1. The result stays below alphaHeight, and the
    // 64-bit product cannot overflow.
    const int ay = static_cast<int>(static_cast<int64_t>(y) * alphaHeight / height);
    const uint8_t* src = alphaRgba + static_cast<size_t>(ay) * alphaPitch;
    uint8_t* p = rgba + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const int ax = static_cast<int>(static_cast<int64_t>(x) * alphaWidth / width);
      p[x * 4 + 3] = src[ax * 4];
    }
  }
}

void FlipRows(uint8_t* pixels, int height, int pitch) {
  std::vector<uint8_t> row(pitch);
  // Swaps whole rows, padding included, from the outside in; the middle row of an odd height stays
  // where it is.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = pixels + static_cast<size_t>(top) * pitch;
    uint8_t* b = pixels + static_cast<size_t>(bottom) * pitch;
    std::copy(a, a + pitch, row.data());
    std::copy(b, b + pitch, a);
    std::copy(row.begin(), row.end(), b);
  }
}

}  // namespace platform
