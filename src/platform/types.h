#pragma once
// Plain value types shared by every engine service. Engine space: pixels, origin at the
// bottom left of the window, y up.
#include <cstdint>

namespace platform {

struct Vec2 {
  float x = 0, y = 0;
};

struct Size {
  float w = 0, h = 0;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
};

// Column-major 4x4 matrix, as the game builds its model-view transforms.
struct Mat4 {
  float m[16];
  static Mat4 Identity() { return Mat4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
  static Mat4 Translation(float x, float y) {
    Mat4 r = Identity();
    r.m[12] = x;
    r.m[13] = y;
    return r;
  }
  static Mat4 Scale(float sx, float sy) {
    Mat4 r = Identity();
    r.m[0] = sx;
    r.m[5] = sy;
    return r;
  }
  Mat4 operator*(const Mat4& o) const {
    Mat4 r{};
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
        r.m[c * 4 + row] = s;
      }
    return r;
  }
  Vec2 Apply(Vec2 p) const { return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]}; }
};

struct Vertex {
  float x = 0, y = 0, z = 0;
  Color4B color;
  float u = 0, v = 0;
};

}  // namespace platform
