/*
 * Solves point - a = v * (b - a) + u * (c - a) with dot products, so which corner is passed as a
 * decides the excluded edge.
 */
#include "map/iso_triangle.h"

namespace MathUtils {

bool Triangle::Contains(const Quorvane::Vec2f& point) const {
  const float ex = b.x - a.x, ey = b.y - a.y;
  const float fx = c.x - a.x, fy = c.y - a.y;
  const float px = point.x - a.x, py = point.y - a.y;
  const float ee = ex * ex + ey * ey, ff = fx * fx + fy * fy, fe = fx * ex + fy * ey;
  const float ep = ex * px + ey * py, fp = fx * px + fy * py;
  const float d = ff * ee - fe * fe;
  // Written negated so that NaN is rejected too.
  if (!(d > 0)) return false;
  const float u = (ee * fp - fe * ep) / d;
  const float v = (ff * ep - fe * fp) / d;
  return u >= 0 && v >= 0 && u + v < 1;
}

}  // namespace MathUtils
