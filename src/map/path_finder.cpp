#include "map/path_finder.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

// The random choices of a path: a small generator that the shared engine seeds the first time a
// choice is to be made, so that a path without choices draws nothing, and a fixed seed repeats.
class CPathDice {
 public:
  // A whole number below n (n >= 1).
  uint32_t Below(uint32_t n) {
    if (m_State == 0) {
      platform::SharedRandom* random = platform::P().random;
      m_State = random ? random->U32() | 1u : 1u;
    }
    // xorshift32: never 0 once seeded odd.
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    return m_State % n;
  }

 private:
  uint32_t m_State = 0;
};

}  // namespace

CPathFinder::CPathFinder(CGrid* grid)
    : m_Grid(grid),
      m_Width(grid ? grid->GetWidth() : 0),
      m_Height(grid ? grid->GetHeight() : 0),
      m_Queue(size_t{m_Width} * m_Height),
      m_Marks(size_t{m_Width} * m_Height) {}

void CPathFinder::ClearQueue() {
  m_Count = 0;
  // A new search number forgets every queued tile at once; the marks are wiped only on wrap-around.
  if (++m_Search == 0) {
    std::fill(m_Marks.begin(), m_Marks.end(), SMark{});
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
  const int x = tile->m_X;
  const int y = tile->m_Y;
  // The tiles lie row by row, so the steps are offsets of the tile itself; off-grid positions are
  // never walked, so the empty element is never a step.
  CGridElement* at = const_cast<CGridElement*>(tile);
  const ptrdiff_t row = m_Grid->GetWidth();
  steps[0] = y > 0 ? at - row : nullptr;
  steps[1] = y + 1 < m_SearchHeight ? at + row : nullptr;
  steps[2] = x > 0 ? at - 1 : nullptr;
  steps[3] = x + 1 < m_SearchWidth ? at + 1 : nullptr;
}

inline void CPathFinder::Queue(CGridElement* tile) {
  m_Marks[MarkIndex(tile)] = SMark{m_Search, m_Count};
  m_Queue[m_Count++] = tile;
}

inline void CPathFinder::PushElement(CGridElement* tile) {
  // A tile is queued at most once, so the queue, as long as the grid has tiles, never overflows.
  // Most candidates on open ground were queued already: that test comes first.
  if (tile == nullptr) return;
  SMark& mark = m_Marks[MarkIndex(tile)];
  if (mark.m_Search == m_Search || !tile->m_Unlocked || !IsAllowed(tile->m_Type)) return;
  mark = SMark{m_Search, m_Count};
  m_Queue[m_Count++] = tile;
}

uint32_t CPathFinder::DistanceOf(uint32_t index) const {
  // The last level that begins at or before the index.
  auto level = std::upper_bound(m_LevelStarts.begin(), m_LevelStarts.end(), index);
  return static_cast<uint32_t>(level - m_LevelStarts.begin()) - 1;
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
  Queue(m_Grid->GetElementAt(to->m_X, to->m_Y));
  m_LevelStarts.assign(1, 0);
  uint32_t levelEnd = m_Count;  // the first entry of the next distance
  CGridElement* steps[4];
  for (uint32_t head = 0; head < m_Count; ++head) {
    if (head == levelEnd) {
      m_LevelStarts.push_back(head);
      levelEnd = m_Count;
    }
    CGridElement* tile = m_Queue[head];
    if (tile == from) {
      if (path) BuildPath(head, path, randomise);
      return true;
    }
    // Up, down, left, right: the order that picks the path among equally short ones.
    GetSteps(tile, steps);
    for (CGridElement* step : steps) PushElement(step);
  }
  return false;
}

void CPathFinder::BuildPath(uint32_t goalIndex, std::list<CGridElement*>* path, bool randomise) {
  path->clear();
  uint32_t current = goalIndex;
  path->push_back(m_Queue[current]);
  CGridElement* steps[4];
  CPathDice dice;
  // Each step goes to a queued neighbour one step closer to the destination: the earliest queued,
  // or, randomised, any of them, so that walkers spread over the equally short paths. The
  // breadth-first search itself keeps one fixed order, which keeps it as fast as a plain one.
  for (uint32_t distance = DistanceOf(current); distance > 0; --distance) {
    const uint32_t closerBegin = m_LevelStarts[distance - 1], closerEnd = m_LevelStarts[distance];
    uint32_t closer[4];
    uint32_t count = 0;
    GetSteps(m_Queue[current], steps);
    for (CGridElement* step : steps) {
      if (step == nullptr || !IsQueued(step)) continue;
      const uint32_t index = m_Marks[MarkIndex(step)].m_Index;
      if (index >= closerBegin && index < closerEnd) closer[count++] = index;
    }
    // Breadth-first order guarantees such a neighbour; stop rather than loop if it ever lacks.
    if (count == 0) break;
    current = randomise && count > 1 ? closer[dice.Below(count)] : *std::min_element(closer, closer + count);
    path->push_back(m_Queue[current]);
  }
}
