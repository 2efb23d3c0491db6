#pragma once
// Where the static drawables of one list lie in map space, by cells, so that a frame of a big park
// updates and draws those near the view instead of looking at every one. The index holds positions
// in the list's static run: it describes the run only while the run's layout and the entries'
// bounds stay as they were when it was made.
#include <cstdint>
#include <vector>

#include "map/draw_order.h"

class CDrawViewIndex {
 public:
  using SMapBounds = CMapDrawable::SMapBounds;

  // Whether the index describes the run as it stands now.
  bool IsCurrent(const CDrawOrder& order) const { return m_Valid && m_Layout == order.GetStaticLayout(); }
  // An entry's bounds changed: the next frame looks at every entry and makes the index again.
  void Invalidate() { m_Valid = false; }
  // From the run after a frame that looked at every entry; the entries shown then are the shown.
  void Rebuild(const CDrawOrder& order);
  // The positions of the entries whose bounds overlap the view, and of those without bounds, in
  // ascending order; each entry found is stamped with the frame's stamp.
  void FindNear(CDrawOrder::Entries& run, const SMapBounds& view, std::vector<uint32_t>& out);
  // The stamp of the last FindNear.
  uint32_t CurrentStamp() const { return m_Stamp; }

  // The positions of the entries shown by the last frame, ascending, and the layout they are for.
  std::vector<uint32_t>& Shown() { return m_Shown; }
  bool ShownFits(const CDrawOrder& order) const {
    return m_ShownValid && m_ShownLayout == order.GetStaticLayout();
  }
  void SetShownLayout(const CDrawOrder& order) {
    m_ShownLayout = order.GetStaticLayout();
    m_ShownValid = true;
  }

 private:
  static constexpr float kCell = 256.f;     // map units
  static constexpr size_t kMostCells = 64;  // an entry over more is looked at every frame
  bool m_Valid = false;
  uint64_t m_Layout = 0;
  float m_Left = 0, m_Top = 0;  // map position of cell (0, 0)
  int m_Columns = 0, m_Rows = 0;
  std::vector<std::vector<uint32_t>> m_Cells;  // by row * columns + column
  std::vector<uint32_t> m_Always;              // without bounds: every frame
  std::vector<uint32_t> m_Wide;                // over many cells: their bounds checked every frame
  uint32_t m_Stamp = 0;
  std::vector<uint32_t> m_Shown;
  uint32_t NextStamp();
  uint64_t m_ShownLayout = 0;
  bool m_ShownValid = false;
};
