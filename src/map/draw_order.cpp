/*
 * Each entry holds a copy of its drawable's depth key, so a changed priority reaches the order
 * only at the next Sort. Add appends without looking for the right place, and Sort puts both runs
 * in order. GetDrawables then merges the runs into a cached list, which is in depth order only if
 * Sort has run since the last change.
 */
#include "map/draw_order.h"

#include <algorithm>

void CDrawOrder::Add(CMapDrawable* drawable) {
  SEntry entry(drawable, m_NextSequence++);
  entry.m_Key = drawable->GetPriority();
  if (entry.m_Static) {
    // Nearly always added in order: the sort then only checks.
    m_Static.push_back(entry);
    m_StaticDirty = true;
    ++m_StaticLayout;
  } else {
    m_Moving.push_back(entry);
  }
  m_DrawablesDirty = true;
}

bool CDrawOrder::Remove(CMapDrawable* drawable) {
  for (Entries* run : {&m_Moving, &m_Static}) {
    const auto it = std::find_if(run->begin(), run->end(),
                                 [drawable](const SEntry& entry) { return entry.m_Drawable == drawable; });
    if (it == run->end()) continue;
    run->erase(it);
    if (run == &m_Static) ++m_StaticLayout;
    m_DrawablesDirty = true;
    return true;
  }
  return false;
}

void CDrawOrder::Clear() {
  m_Static.clear();
  m_Moving.clear();
  m_Drawables.clear();
  ++m_StaticLayout;
  m_StaticDirty = m_DrawablesDirty = false;
}

bool CDrawOrder::SortRun(Entries& run) {
  bool changed = false;
  for (SEntry& entry : run) {
    const uint32_t key = entry.m_Drawable->GetPriority();
    if (key == entry.m_Key) continue;
    entry.m_Key = key;
    // The fresh sequence puts the entry behind its new equals: A (key 5, sequence 0) rising to the
    // key 7 of B (sequence 1) gets 2 or more and sorts after B.
    entry.m_Sequence = m_NextSequence++;
    changed = true;
  }
  if (!std::is_sorted(run.begin(), run.end(), Before)) {
    std::sort(run.begin(), run.end(), Before);
    if (&run == &m_Static) ++m_StaticLayout;
  }
  return changed;
}

void CDrawOrder::Sort() {
  const uint64_t staticChanges = CMapDrawable::GetStaticPriorityChanges();
  if (m_StaticDirty || staticChanges != m_SortedStaticChanges) {
    // SortRun stands left of the || so that it runs even when m_StaticDirty is set; the other way
    // round, newly added entries would stay unsorted.
    m_DrawablesDirty |= SortRun(m_Static) || m_StaticDirty;
    m_StaticDirty = false;
    m_SortedStaticChanges = staticChanges;
  }
  m_DrawablesDirty |= SortRun(m_Moving);
}

const std::vector<CMapDrawable*>& CDrawOrder::GetDrawables() const {
  if (m_DrawablesDirty || m_Drawables.size() != Size()) {
    m_Drawables.clear();
    m_Drawables.reserve(Size());
    ForEachInOrder([this](const SEntry& entry) { m_Drawables.push_back(entry.m_Drawable); });
    m_DrawablesDirty = false;
  }
  return m_Drawables;
}
