#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "map/grid.h"
#include "platform/platform.h"

namespace testing_support {

// The search as first written: passes over the whole queue, every entry examined again in every
// pass, a linear duplicate scan at every push. Slow (W x H passes of n^2 work), so only for small
// grids, where it is the yardstick for the finder's paths. Re-examined entries draw their random
// numbers from reexamineDraw when one is given, the shared generator otherwise.
class CWrittenPathFinder {
 public:
  explicit CWrittenPathFinder(CGrid* grid)
      : m_Grid(grid), m_Passes(uint32_t{grid->GetWidth()} * grid->GetHeight()), m_Queue(4 * m_Passes) {}

  std::function<int()> reexamineDraw;

  bool FindPath(const CGridElement* from, const CGridElement* to, std::list<CGridElement*>* path,
                const std::vector<CGrid::Type>& allowed, bool randomise) {
    std::fill(m_Queue.begin(), m_Queue.end(), SEntry());
    m_Queue[0] = SEntry{const_cast<CGridElement*>(to), 0};
    m_Count = 1;
    uint32_t examined = 0;  // entries of earlier passes
    for (uint32_t pass = 0; pass < m_Passes; ++pass) {
      uint32_t n = m_Count;
      for (uint32_t i = 0; i < n; ++i) {
        SEntry e = m_Queue[i];
        if (e.tile == from) {
          if (path) Build(from, path);
          return true;
        }
        bool again = i < examined;
        SEntry up{m_Grid->Up(e.tile), e.distance + 1}, down{m_Grid->Down(e.tile), e.distance + 1};
        SEntry left{m_Grid->Left(e.tile), e.distance + 1}, right{m_Grid->Right(e.tile), e.distance + 1};
        if (Draw(randomise, again) == 0) {
          Push(up, allowed), Push(down, allowed);
        } else {
          Push(down, allowed), Push(up, allowed);
        }
        if (Draw(randomise, again) == 0) {
          Push(left, allowed), Push(right, allowed);
        } else {
          Push(right, allowed), Push(left, allowed);
        }
      }
      // A pass that adds nothing is followed only by such passes (allowed to stop there).
      if (m_Count == n) return false;
      examined = n;
    }
    return false;
  }

 private:
  struct SEntry {
    CGridElement* tile = nullptr;
    uint32_t distance = 0;
  };

  int Draw(bool randomise, bool again) {
    if (!randomise) return 0;
    if (again && reexamineDraw) return reexamineDraw();
    return platform::P().random->Int(0, 1);
  }

  void Push(const SEntry& candidate, const std::vector<CGrid::Type>& allowed) {
    if (std::find(allowed.begin(), allowed.end(), candidate.tile->m_Type) == allowed.end()) return;
    if (!candidate.tile->m_Unlocked) return;
    for (uint32_t i = 0; i < m_Count; ++i) {
      if (m_Queue[i].tile == candidate.tile && m_Queue[i].distance <= candidate.distance) return;
    }
    m_Queue[m_Count++] = candidate;
  }

  void Build(const CGridElement* from, std::list<CGridElement*>* path) {
    path->clear();
    uint32_t current = 0;
    while (m_Queue[current].tile != from) ++current;
    path->push_back(m_Queue[current].tile);
    for (uint32_t d = m_Queue[current].distance; d > 0; --d) {
      for (uint32_t j = 0; j < m_Count; ++j) {
        if (m_Queue[j].distance == d - 1 && m_Queue[j].tile->IsAdjacentTo(*m_Queue[current].tile)) {
          path->push_back(m_Queue[j].tile);
          current = j;
          break;
        }
      }
    }
  }

  CGrid* m_Grid;
  uint32_t m_Passes;
  std::vector<SEntry> m_Queue;
  uint32_t m_Count = 0;
};

}  // namespace testing_support
