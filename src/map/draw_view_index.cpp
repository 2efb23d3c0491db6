/*
 * Files the static entries into square cells over their joint extent, then answers a view by
 * testing only the entries of the cells it touches. Rebuild lists a position under every cell its
 * bounds cover, or in a side list when it has no bounds or they do not suit the grid. FindNear
 * uses the stored positions to index the run it is given, so the index has to be current for that
 * run.
 */
#include "map/draw_view_index.h"

#include <algorithm>
#include <cmath>

namespace {

bool Overlaps(const CMapDrawable::SMapBounds& a, const CMapDrawable::SMapBounds& b) {
  // Strict comparisons: bounds that only touch the view's edge do not overlap it, and a NaN on
  // either side gives false.
  return a.m_Left < b.m_Right && a.m_Right > b.m_Left && a.m_Top < b.m_Bottom && a.m_Bottom > b.m_Top;
}

bool Finite(const CMapDrawable::SMapBounds& b) {
  return std::isfinite(b.m_Left) && std::isfinite(b.m_Top) && std::isfinite(b.m_Right) &&
         std::isfinite(b.m_Bottom);
}

// The cell of an offset from the index's corner, held to -1 .. count (just outside either side).
int CellOf(float offset, float cell, int count) {
  const float at = std::floor(offset / cell);
  // Negated so that NaN also gives -1. The limits are tested as floats because converting an
  // out-of-range float to int is undefined. With cells of 256 and a count of 3, offset 600 gives
  // 2, -10 gives -1 and 5000 gives 3.
  if (!(at >= -1.f)) return -1;
  return at > float(count) ? count : int(at);
}

}  // namespace

uint32_t CDrawViewIndex::NextStamp() {
  // Stamps start at 1, so that a new entry's 0 is never this frame's.
  if (++m_Stamp == 0) m_Stamp = 1;
  return m_Stamp;
}

void CDrawViewIndex::Rebuild(const CDrawOrder& order) {
  const CDrawOrder::Entries& run = order.GetStatic();
  m_Cells.clear();
  m_Always.clear();
  m_Wide.clear();
  m_Shown.clear();
  float left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (const CDrawOrder::SEntry& entry : run) {
    if (!entry.m_Known || !Finite(entry.m_Bounds)) continue;
    const SMapBounds& b = entry.m_Bounds;
    left = any ? std::min(left, b.m_Left) : b.m_Left;
    top = any ? std::min(top, b.m_Top) : b.m_Top;
    right = any ? std::max(right, b.m_Right) : b.m_Right;
    bottom = any ? std::max(bottom, b.m_Bottom) : b.m_Bottom;
    any = true;
  }
  m_Left = left;
  m_Top = top;
  // The extra cell keeps the far edge inside the grid: a width of 512 gives 3 columns, and its
  // right edge falls in column 2.
  m_Columns = any ? int(std::floor((right - left) / kCell)) + 1 : 0;
  m_Rows = any ? int(std::floor((bottom - top) / kCell)) + 1 : 0;
  m_Cells.resize(size_t(m_Columns) * size_t(m_Rows));
  for (uint32_t i = 0; i < run.size(); ++i) {
    const CDrawOrder::SEntry& entry = run[i];
    // Done before the bounds are looked at, so that entries filed in the side lists also count as
    // shown.
    if (entry.m_Shown) m_Shown.push_back(i);
    if (!entry.m_Known) {
      m_Always.push_back(i);
      continue;
    }
    const SMapBounds& b = entry.m_Bounds;
    const int c0 = CellOf(b.m_Left - m_Left, kCell, m_Columns),
              c1 = CellOf(b.m_Right - m_Left, kCell, m_Columns);
    const int r0 = CellOf(b.m_Top - m_Top, kCell, m_Rows), r1 = CellOf(b.m_Bottom - m_Top, kCell, m_Rows);
    // Odd bounds (not finite, reversed) are checked every frame, as are the very wide.
    if (!Finite(b) || c1 < c0 || r1 < r0 || c0 < 0 || r0 < 0 || c1 >= m_Columns || r1 >= m_Rows ||
        size_t(c1 - c0 + 1) * size_t(r1 - r0 + 1) > kMostCells) {
      m_Wide.push_back(i);
      continue;
    }
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) m_Cells[size_t(r) * size_t(m_Columns) + size_t(c)].push_back(i);
  }
  m_Layout = order.GetStaticLayout();
  m_Valid = true;
  SetShownLayout(order);
}

void CDrawViewIndex::FindNear(CDrawOrder::Entries& run, const SMapBounds& view, std::vector<uint32_t>& out) {
  out.clear();
  const uint32_t stamp = NextStamp();
  auto take = [&](uint32_t i) {
    CDrawOrder::SEntry& entry = run[i];
    // An entry is listed in every cell it covers; the stamp lets it into the result once.
    if (entry.m_Stamp == stamp) return;
    if (entry.m_Known && !Overlaps(entry.m_Bounds, view)) return;
    entry.m_Stamp = stamp;
    out.push_back(i);
  };
  for (uint32_t i : m_Always) take(i);
  for (uint32_t i : m_Wide) take(i);
  if (m_Columns > 0 && m_Rows > 0) {
    // A view wholly beside the grid leaves an empty range: to the left c1 is -1, to the right c0
    // is m_Columns, past the last column.
    const int c0 = std::max(0, CellOf(view.m_Left - m_Left, kCell, m_Columns));
    const int c1 = std::min(m_Columns - 1, CellOf(view.m_Right - m_Left, kCell, m_Columns));
    const int r0 = std::max(0, CellOf(view.m_Top - m_Top, kCell, m_Rows));
    const int r1 = std::min(m_Rows - 1, CellOf(view.m_Bottom - m_Top, kCell, m_Rows));
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        for (uint32_t i : m_Cells[size_t(r) * size_t(m_Columns) + size_t(c)]) take(i);
  }
  // Cells yield positions in cell order, but CDrawOrder::ForEachInOrder merges them with the
  // moving run and needs them ascending.
  std::sort(out.begin(), out.end());
}
