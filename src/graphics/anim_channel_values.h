#pragma once
// The small value types that animation channels interpolate: two components for positions and
// sizes, four for colours (red, green, blue, alpha).

namespace Quorvane {

struct Vec2f {
  float x = 0, y = 0;
};

struct Vec4f {
  float x = 0, y = 0, z = 0, w = 0;
};

// (1 - s) * a + s * b, component by component.
inline Vec2f Lerp(const Vec2f& a, const Vec2f& b, float s) {
  return {(1 - s) * a.x + s * b.x, (1 - s) * a.y + s * b.y};
}

inline Vec4f Lerp(const Vec4f& a, const Vec4f& b, float s) {
  return {(1 - s) * a.x + s * b.x, (1 - s) * a.y + s * b.y, (1 - s) * a.z + s * b.z, (1 - s) * a.w + s * b.w};
}

}  // namespace Quorvane
