/*
 * Cuts one screen triangle into pieces that each stay within one texture cell. The triangle is
 * clipped to the viewport first, so the count of cells that follows sees its visible part alone.
 * Each column of u cells is then clipped out and cut again by v.
 */
#include "platform/common/repeat_split.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using Polygon = std::vector<ClipVertex>;

ClipVertex Lerp(const ClipVertex& p, const ClipVertex& q, float t) {
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(p.x, q.x), mix(p.y, q.y), mix(p.u, q.u), mix(p.v, q.v),
          mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
}

// Keeps the part of the polygon where inside(v) >= 0 (Sutherland-Hodgman against one plane).
template <typename F>
Polygon Clip(const Polygon& in, F inside) {
  Polygon out;
  for (size_t i = 0; i < in.size(); ++i) {
    const ClipVertex& p = in[i];
    const ClipVertex& q = in[(i + 1) % in.size()];
    const float dp = inside(p), dq = inside(q);
    if (dp >= 0) out.push_back(p);
    // The two ends lie on opposite sides, so dp - dq cannot be zero: dp = 1 and dq = -3 cross at t
    // = 0.25.
    if ((dp >= 0) != (dq >= 0)) out.push_back(Lerp(p, q, dp / (dp - dq)));
  }
  return out;
}

Polygon ClipBox(Polygon poly, float ClipVertex::*axis, float lo, float hi) {
  poly = Clip(poly, [axis, lo](const ClipVertex& v) { return v.*axis - lo; });
  if (poly.size() < 3) return {};
  return Clip(poly, [axis, hi](const ClipVertex& v) { return hi - v.*axis; });
}

// Needs at least one vertex. Coordinates from 0.25 to 2 give cells 0 to 1; a flat range at exactly
// 1 would give last = 0, so first is its lower bound.
void CellRange(const Polygon& poly, float ClipVertex::*axis, bool repeat, int& first, int& last) {
  if (!repeat) {
    first = last = 0;
    return;
  }
  float lo = poly[0].*axis, hi = lo;
  for (const ClipVertex& v : poly) lo = std::min(lo, v.*axis), hi = std::max(hi, v.*axis);
  first = static_cast<int>(std::floor(lo));
  // A coordinate exactly on a border belongs to the cell below it, so 0..1 stays one cell.
  last = std::max(first, static_cast<int>(std::ceil(hi)) - 1);
}

}  // namespace

bool SplitRepeating(const ClipVertex (&triangle)[3], float viewW, float viewH, bool repeatU, bool repeatV,
                    std::vector<ClipVertex>& out, int maxCells) {
  Polygon visible = ClipBox({triangle[0], triangle[1], triangle[2]}, &ClipVertex::x, 0, viewW);
  if (visible.size() >= 3) visible = ClipBox(visible, &ClipVertex::y, 0, viewH);
  // Nothing visible counts as success.
  if (visible.size() < 3) return true;

  int u0, u1, v0, v1;
  CellRange(visible, &ClipVertex::u, repeatU, u0, u1);
  CellRange(visible, &ClipVertex::v, repeatV, v0, v1);
  // Widened to 64 bits because the product of two large ranges can overflow int.
  if (static_cast<int64_t>(u1 - u0 + 1) * (v1 - v0 + 1) > maxCells) return false;

  for (int cu = u0; cu <= u1; ++cu) {
    Polygon column = repeatU ? ClipBox(visible, &ClipVertex::u, cu, cu + 1.f) : visible;
    if (column.size() < 3) continue;
    for (int cv = v0; cv <= v1; ++cv) {
      Polygon cell = repeatV ? ClipBox(column, &ClipVertex::v, cv, cv + 1.f) : column;
      if (cell.size() < 3) continue;
      for (ClipVertex& v : cell) v.u -= cu, v.v -= cv;
      // Clipping keeps the polygon convex, so a fan from vertex 0 covers it: five vertices make
      // three triangles.
      for (size_t i = 1; i + 1 < cell.size(); ++i) {
        out.push_back(cell[0]);
        out.push_back(cell[i]);
        out.push_back(cell[i + 1]);
      }
    }
  }
  return true;
}

}  // namespace platform
