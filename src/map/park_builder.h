#pragma once
// Builds and rebuilds the drawables of a park's objects and keeps its multi-tile objects whole:
// enclosures with fences, soft edges and ground, merged when pens of one kind overlap; roads laid
// along shortest paths, one road object per connected network; the entrance; and the whole map of
// a loaded park with its scenery. The park state owns one and calls it; input, payment and menus
// stay with the park state.
#include <cstdint>
#include <utility>

#include "map/placement_check.h"
#include "objects/gp_object.h"

class CBuilding;
class CDecoration;
class CFence;
class CGpBuilding;
class CGpDecoration;
class CGpEnclosure;
class CGpRoad;
class CIsoMap;
class CMapDrawable;
class CMapRoad;
class CRoad;
class IParkBuilderHooks;

class CParkBuilder {
 public:
  static constexpr int kEntranceGift = 100;

  explicit CParkBuilder(CIsoMap& map, IParkBuilderHooks* hooks = nullptr);

  void SetHooks(IParkBuilderHooks* hooks) { m_Hooks = hooks; }

  // Drawables of one object, added to the map; none are removed (callers remove old ones first).
  // A null resource keeps the object's own.
  void RefreshEnclosure(CGpEnclosure& pen, CFence* fence);
  // Also writes TILE_ROAD on every tile; a road covering the spawn tile becomes the map's road.
  // The road's own old road pieces are removed first.
  void RefreshRoad(CGpRoad& road, CRoad* resource);
  void RefreshBuilding(CGpBuilding& building, CBuilding* resource);
  void RefreshDecoration(CGpDecoration& decoration, CDecoration* resource);

  // The fence shape of an edge tile (CFence::FenceOrientation), FENCE_NONE when none fits.
  uint32_t ComputeFenceAround(const CGridElement& tile, const CGpEnclosure& pen) const;
  // The soft-edge mask id 1..12 across that fence (CGround::GetAlphaUV(id - 1)), 0 for none.
  uint32_t ComputeFenceFaderTextureId(uint32_t orientation, const CGridElement& tile,
                                      const CGpEnclosure& pen) const;
  // The longest run of consecutive x in one row, and of consecutive y in one column.
  static std::pair<int, int> MinContiguous(const CGpObject::TileList& tiles);

  // Enclosures. Refused when the pen being placed shares a tile with an object other than a pen,
  // overlaps a pen of another kind, or overlaps one of its kind by no run of three tiles;
  // sharedTiles counts the tiles it shares with other pens (not paid for again).
  SPlaceCheck CheckEnclosure(const CGpEnclosure& pen, int& sharedTiles) const;
  // Ends the placing of pen (not in the object list): its tiles written, merged with the pens of
  // its kind it overlaps, drawables rebuilt with fence (null: each pen's own). Answers the pen
  // that now holds it, in the object list; pen itself may have been deleted.
  CGpEnclosure* EndEnclosure(CGpEnclosure* pen, CFence* fence);

  // Roads. A road being laid is not in the object list and is owned by the caller.
  // A new road on the tile, being placed, with "roads/road/drawable" and "roads/road/logic"; null
  // when the tile is locked or not free.
  CGpRoad* BeginRoad(CGridElement& tile);
  // A tile of the road cuts it back to that tile (road may then be replaced); another tile extends
  // it along the shortest path over free and road tiles. False when nothing changed.
  bool ExtendRoad(CGpRoad*& road, CGridElement& tile);
  // Ends the laying: tiles written, joined with every road it touches, rebuilt with resource (null:
  // its own); answers the joined road, now in the object list. road may have been deleted.
  CGpRoad* EndRoad(CGpRoad* road, CRoad* resource);
  // Every road object and piece again from the TILE_ROAD tiles: one road per connected network.
  void RebuildRoads();
  // The connections of the tile to neighbours of its own type (the preview of a road being laid).
  uint8_t ComputeRoadFlags(const CGridElement& tile) const;

  // The map of a freshly loaded park: grass, every object's drawables, a new park's entrance,
  // the repaired grid and the scenery. True when the park was new (its entrance was just made).
  bool BuildMap();
  // A park without an entrance gets one. In the player's own park its tiles are cleared first,
  // what stands there sold through the hooks, and the gift given; a visited park only shows it.
  // True when one was made.
  bool CheckEntrance(bool visited);
  // TILE_DECORATION tiles no decoration covers become free.
  void PatchGrid();
  // The background, the trees around the grid and its soft border.
  void BuildOutsideDecor();

  // The map's drawables of that owner and, unless kind is negative, of that kind, deleted.
  void DeleteDrawables(const CGpObject* owner, int32_t kind = -1);

 private:
  CGpBuilding* CreateEntrance();
  // Takes the object off the map and deletes it, with its drawables and tiles (no hooks to sell it).
  void RemoveObject(CGpObject* object);
  CMapRoad* AddRoadPiece(CGpRoad& road, const CGridElement& tile, CRoad* resource, bool preview);
  bool IsFenceTile(const CGpEnclosure& pen, const CGridElement* tile) const;
  bool IsSpawnRoad(const CGpRoad& road) const;

  CIsoMap& m_Map;
  IParkBuilderHooks* m_Hooks;
};
