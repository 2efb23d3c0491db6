#pragma once
// A road: the tiles visitors and employees walk. The park keeps one road object; placing joins
// roads (Merge) and removing a tile may cut one in pieces (SplitRoad).
#include <cstdint>
#include <vector>

#include "objects/gp_object.h"

class CGpRoad : public CGpObject {
 public:
  explicit CGpRoad(CIsoMap* map);

  // 80 % of the cash price.
  int GetArgus() const override;

  // A new road with this one's resources and both roads' tiles when the two touch or overlap;
  // null otherwise.
  CGpRoad* Merge(const CGpRoad& other) const;
  // Takes the tile out (it becomes TILE_FREE). The tiles still linked by road to the first
  // remaining one stay; the others go, in order, into a new road, which is returned (null when
  // none leave). The new road's pieces need not be linked to each other.
  CGpRoad* SplitRoad(const CGridElement* tile);
  // Whether the grid's tile is one of the road's: a lookup in the index of a long road's tiles.
  bool HasTile(const CGridElement* tile) const;
};
