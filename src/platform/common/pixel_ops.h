#pragma once
// Small whole-image operations on 8-bit RGBA pixels (bytes R, G, B, A), rows pitch bytes apart.
#include <cstdint>

namespace platform {

// The alpha-test picture: texels with alpha / 255 <= threshold become fully transparent black, so
// that normal blending leaves the destination untouched where the test would discard.
void ThresholdAlpha(uint8_t* rgba, int width, int height, int pitch, float threshold);

// Writes the red channel of a separate alpha picture into the alpha of the colour picture,
// sampled nearest when the two sizes differ.
void MergeAlphaFromRed(uint8_t* rgba, int width, int height, int pitch, const uint8_t* alphaRgba,
                       int alphaWidth, int alphaHeight, int alphaPitch);

// Mirrors the rows (top to bottom).
void FlipRows(uint8_t* pixels, int height, int pitch);

}  // namespace platform
