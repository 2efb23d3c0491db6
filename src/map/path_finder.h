#pragma once
// Shortest four-connected paths over tiles of chosen types, searched breadth first from the
// destination back to the origin, optionally choosing at random between equally good steps.
// The queue and the per-tile marks are allocated once, from the grid's size at construction.
#include <cstdint>
#include <list>
#include <vector>

#include "map/grid.h"

class CPathFinder {
 public:
  // The grid is not owned and should already have its final size: tiles beyond that size are
  // never walked.
  explicit CPathFinder(CGrid* grid);

  // True when from can be reached from to. The destination is accepted whatever its type or lock
  // state; every other tile of the path, from included, must be unlocked and of an allowed type.
  // On success a given path is replaced by the tiles from `from` to `to`, both included; on
  // failure it is left untouched.
  bool FindPath(const CGridElement* from, const CGridElement* to, std::list<CGridElement*>* path,
                const std::vector<CGrid::Type>& allowed, bool randomise);

 private:
  void ClearQueue();
  size_t MarkIndex(const CGridElement* tile) const;
  bool IsAllowed(CGrid::Type type) const;
  bool IsListed(CGrid::Type type) const;  // the rare types above 31
  // Up, down, left and right of tile; null outside the area searched.
  void GetSteps(const CGridElement* tile, CGridElement* steps[4]) const;
  bool IsQueued(const CGridElement* tile) const { return m_Marks[MarkIndex(tile)].m_Search == m_Search; }
  void Queue(CGridElement* tile);
  // Appends the candidate when it is unlocked, of an allowed type and not yet queued.
  void PushElement(CGridElement* tile);
  // Steps from the search's start (the path's destination) of the entry at that queue index.
  uint32_t DistanceOf(uint32_t index) const;
  void BuildPath(uint32_t goalIndex, std::list<CGridElement*>* path, bool randomise);

  CGrid* m_Grid;
  uint8_t m_Width;
  uint8_t m_Height;
  std::vector<CGridElement*> m_Queue;  // one entry per tile at most, in breadth-first order
  uint32_t m_Count = 0;
  // Where each distance begins in the queue: entry d is the index of the first tile d steps away.
  std::vector<uint32_t> m_LevelStarts;
  // Per tile, index y * width + x: the search that queued it (other values: not queued), and
  // where; side by side, so that a push touches one cache line of them.
  struct SMark {
    uint32_t m_Search = 0;
    uint32_t m_Index = 0;
  };
  std::vector<SMark> m_Marks;
  uint32_t m_Search = 0;
  // The area searched: the grid's size now, within the size the arrays were made for.
  int m_SearchWidth = 0;
  int m_SearchHeight = 0;
  // The allowed types of the running search: a bit per type below 32, the list for the rest.
  uint32_t m_AllowedMask = 0;
  const std::vector<CGrid::Type>* m_Allowed = nullptr;
};
