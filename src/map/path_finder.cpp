#include "map/path_finder.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

// 0 or 1 from the shared random engine when randomising; 0 without drawing otherwise.
int DrawOrder(bool randomise) {
  platform::SharedRandom* random = platform::P().random;
  return randomise && random ? random->Int(0, 1) : 0;
}

}  // namespace

CPathFinder::CPathFinder(CGrid* grid)
    : m_Grid(grid),
      m_Width(grid ? grid->GetWidth() : 0),
      m_Height(grid ? grid->GetHeight() : 0),
      m_Queue(size_t{m_Width} * m_Height),
      m_QueuedIn(size_t{m_Width} * m_Height),
      m_QueueIndex(size_t{m_Width} * m_Height) {}

void CPathFinder::ClearQueue() {
  m_Count = 0;
  // A new search number forgets every queued tile at once; the marks are wiped only on wrap-around.
  if (++m_Search == 0) {
    std::fill(m_QueuedIn.begin(), m_QueuedIn.end(), 0);
    m_Search = 1;
  }
}

inline size_t CPathFinder::MarkIndex(const CGridElement* tile) const {
  return size_t{tile->m_Y} * m_Width + tile->m_X;
}

inline bool CPathFinder::IsAllowed(CGrid::Type type) const {
  return type < 32 ? (m_AllowedMask >> type) & 1u : IsListed(type);
}

bool CPathFinder::IsListed(CGrid::Type type) const {
  return std::find(m_Allowed->begin(), m_Allowed->end(), type) != m_Allowed->end();
}

inline void CPathFinder::GetSteps(const CGridElement* tile, CGridElement* steps[4]) const {
  int x = tile->m_X;
  int y = tile->m_Y;
  // Off-grid positions are never walked, so the empty element is never a step.
  steps[0] = y > 0 ? m_Grid->GetElementAt(x, y - 1) : nullptr;
  steps[1] = y + 1 < m_SearchHeight ? m_Grid->GetElementAt(x, y + 1) : nullptr;
  steps[2] = x > 0 ? m_Grid->GetElementAt(x - 1, y) : nullptr;
  steps[3] = x + 1 < m_SearchWidth ? m_Grid->GetElementAt(x + 1, y) : nullptr;
}

inline void CPathFinder::Queue(CGridElement* tile, uint32_t distance) {
  size_t mark = MarkIndex(tile);
  m_QueuedIn[mark] = m_Search;
  m_QueueIndex[mark] = m_Count;
  m_Queue[m_Count++] = SPathElement{tile, distance};
}

inline void CPathFinder::PushElement(CGridElement* tile, uint32_t distance) {
  if (tile == nullptr || m_Count >= m_Queue.size()) return;
  // Whether a tile is taken is unpredictable, so it is taken without a branch: the entry is
  // written past the used part of the queue in any case and only counted when taken.
  size_t mark = MarkIndex(tile);
  uint32_t queuedIn = m_QueuedIn[mark];
  bool take = tile->m_Unlocked & IsAllowed(tile->m_Type) & (queuedIn != m_Search);
  m_QueuedIn[mark] = take ? m_Search : queuedIn;
  m_QueueIndex[mark] = take ? m_Count : m_QueueIndex[mark];
  m_Queue[m_Count] = SPathElement{tile, distance};
  m_Count += take;
}

bool CPathFinder::FindPath(const CGridElement* from, const CGridElement* to, std::list<CGridElement*>* path,
                           const std::vector<CGrid::Type>& allowed, bool randomise) {
  if (m_Grid == nullptr || !m_Grid->Contains(from) || !m_Grid->Contains(to)) return false;
  m_SearchWidth = std::min<int>(m_Width, m_Grid->GetWidth());
  m_SearchHeight = std::min<int>(m_Height, m_Grid->GetHeight());
  if (from->m_X >= m_SearchWidth || from->m_Y >= m_SearchHeight || to->m_X >= m_SearchWidth ||
      to->m_Y >= m_SearchHeight) {
    return false;
  }
  m_AllowedMask = 0;
  for (CGrid::Type type : allowed) {
    if (type < 32) m_AllowedMask |= 1u << type;
  }
  m_Allowed = &allowed;

  ClearQueue();
  // The destination enters whatever its type or lock state.
  Queue(m_Grid->GetElementAt(to->m_X, to->m_Y), 0);
  CGridElement* steps[4];
  for (uint32_t head = 0; head < m_Count; ++head) {
    SPathElement entry = m_Queue[head];
    if (entry.m_Tile == from) {
      if (path) BuildPath(head, path);
      return true;
    }
    uint32_t next = entry.m_Distance + 1;
    GetSteps(entry.m_Tile, steps);
    // Up and down are ordered by the first draw, left and right by the second.
    bool downFirst = DrawOrder(randomise) == 1;
    PushElement(steps[downFirst ? 1 : 0], next);
    PushElement(steps[downFirst ? 0 : 1], next);
    bool rightFirst = DrawOrder(randomise) == 1;
    PushElement(steps[rightFirst ? 3 : 2], next);
    PushElement(steps[rightFirst ? 2 : 3], next);
  }
  return false;
}

void CPathFinder::BuildPath(uint32_t goalIndex, std::list<CGridElement*>* path) {
  path->clear();
  const SPathElement* current = &m_Queue[goalIndex];
  path->push_back(current->m_Tile);
  CGridElement* steps[4];
  // Each step goes to the earliest queued neighbour one step closer to the destination.
  while (current->m_Distance > 0) {
    const SPathElement* best = nullptr;
    GetSteps(current->m_Tile, steps);
    for (CGridElement* step : steps) {
      if (step == nullptr || m_QueuedIn[MarkIndex(step)] != m_Search) continue;
      const SPathElement* queued = &m_Queue[m_QueueIndex[MarkIndex(step)]];
      if (queued->m_Distance + 1 != current->m_Distance) continue;
      if (best == nullptr || queued < best) best = queued;
    }
    // Breadth-first order guarantees such a neighbour; stop rather than loop if it ever lacks.
    if (best == nullptr) break;
    path->push_back(best->m_Tile);
    current = best;
  }
}
