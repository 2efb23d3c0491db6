#pragma once
// The optional ".meta" side file of a texture: a JSON object giving the logical size of a padded
// picture and whether it is to be blended, for images whose format cannot say so (ETC1).
#include <cstdint>

namespace Quorvane {

struct STextureMeta {
  bool m_HasSize = false;  // both "width" and "height" were integers
  int32_t m_Width = 0, m_Height = 0;
  bool m_Alpha = false;  // "alpha": true
};

// A missing or empty file gives the defaults; text that is not a JSON object too, after a log line.
STextureMeta ReadTextureMeta(const char* path);

}  // namespace Quorvane
