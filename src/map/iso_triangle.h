#pragma once
// The point-in-triangle test behind the map's tile hits and the drawables' diamond hits.
#include "graphics/anim_channel_values.h"

namespace MathUtils {

struct Triangle {
  Quorvane::Vec2f a, b, c;

  // Barycentric: inside when u >= 0, v >= 0 and u + v < 1, so the edge b-c counts as outside. A
  // degenerate triangle (no area) contains nothing.
  bool Contains(const Quorvane::Vec2f& point) const;
};

}  // namespace MathUtils
