#pragma once
// One of the map's drawable lists (the ground or the objects) in depth order, kept as two sorted
// runs walked together: the static drawables, sorted again only when one of their keys changes or
// one is added, and the moving ones (characters, effects), few enough to sort every frame. So a
// park of 100,000 placed drawables with thousands of walkers never sorts the placed ones per frame.
// Equal keys keep the order of adding, across both runs; a drawable whose key changes goes behind
// its new equals, as if added again.
#include <cstdint>
#include <vector>

#include "map/map_drawable.h"

class CDrawOrder {
 public:
  // What a frame knows of a drawable without touching it: whether its Update may be skipped off
  // screen at all, its map bounds after its last Update, whether it has any, and whether it was
  // updated this frame; and its place in the order (key as of the last sort, order of adding).
  struct SEntry {
    SEntry(CMapDrawable* drawable, uint64_t sequence)
        : m_Drawable(drawable), m_Static(drawable->IsStatic()), m_Sequence(sequence) {}
    CMapDrawable* m_Drawable;
    bool m_Static;
    CMapDrawable::SMapBounds m_Bounds;
    bool m_Known = false;
    bool m_Shown = true;
    uint32_t m_Key = 0;
    uint64_t m_Sequence;
    uint32_t m_Stamp = 0;  // the last frame the view index looked at it
  };
  using Entries = std::vector<SEntry>;

  void Add(CMapDrawable* drawable);
  // False when the drawable is not in the list; the order of the others is kept.
  bool Remove(CMapDrawable* drawable);
  void Clear();
  size_t Size() const { return m_Static.size() + m_Moving.size(); }

  // Re-reads the keys that may have changed and sorts what they put out of order.
  void Sort();
  // Every drawable, in depth order (the last is drawn on top). Rebuilt when asked after a change.
  const std::vector<CMapDrawable*>& GetDrawables() const;

  // Counts every change of the static run's layout (an entry added, removed or moved by a sort):
  // positions in it stay valid while this stays the same.
  uint64_t GetStaticLayout() const { return m_StaticLayout; }

  // Both runs, in no particular order: the frame's updates.
  Entries& GetStatic() { return m_Static; }
  Entries& GetMoving() { return m_Moving; }
  // The static entries at those positions of the run (ascending), and every moving one, in depth
  // order.
  template <class Visit>
  void ForEachInOrder(const std::vector<uint32_t>& staticPositions, Visit visit) const {
    size_t s = 0, m = 0;
    while (s < staticPositions.size() || m < m_Moving.size()) {
      const bool takeStatic = m == m_Moving.size() || (s < staticPositions.size() &&
                                                       Before(m_Static[staticPositions[s]], m_Moving[m]));
      visit(takeStatic ? m_Static[staticPositions[s++]] : m_Moving[m++]);
    }
  }
  const Entries& GetStatic() const { return m_Static; }
  // Every entry in depth order.
  template <class Visit>
  void ForEachInOrder(Visit visit) const {
    size_t s = 0, m = 0;
    while (s < m_Static.size() || m < m_Moving.size()) {
      const bool takeStatic =
          m == m_Moving.size() || (s < m_Static.size() && Before(m_Static[s], m_Moving[m]));
      visit(takeStatic ? m_Static[s++] : m_Moving[m++]);
    }
  }

 private:
  static bool Before(const SEntry& a, const SEntry& b) {
    return a.m_Key != b.m_Key ? a.m_Key < b.m_Key : a.m_Sequence < b.m_Sequence;
  }
  // Reads every key of the run; sorts it when they are out of order. True when any key changed.
  bool SortRun(Entries& run);

  Entries m_Static;
  Entries m_Moving;
  uint64_t m_StaticLayout = 0;
  uint64_t m_NextSequence = 0;
  bool m_StaticDirty = false;
  uint64_t m_SortedStaticChanges = 0;
  mutable std::vector<CMapDrawable*> m_Drawables;
  mutable bool m_DrawablesDirty = false;
};
