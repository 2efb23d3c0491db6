// Roads: laying one along shortest paths, joining it to the roads it touches, and rebuilding every
// road object from the road tiles.
#include <algorithm>
#include <iterator>
#include <list>
#include <vector>

#include "map/drawables/map_road.h"
#include "map/iso_map.h"
#include "map/park_builder.h"
#include "map/path_finder.h"
#include "objects/gp_road.h"
#include "objects/road_rsc.h"
#include "resources/rsc_manager.h"
#include "sim/building_logic_rsc.h"

namespace {

constexpr const char* kRoadDrawable = "roads/road/drawable";
constexpr const char* kRoadLogic = "roads/road/logic";

CRoad* DefaultRoad() {
  return dynamic_cast<CRoad*>(g_RscManager.GetRsc(kRoadDrawable, "CRoad"));
}

}  // namespace

bool CParkBuilder::IsSpawnRoad(const CGpRoad& road) const {
  const CGridElement* spawn = m_Map.GetSpawnTile(false);
  return spawn && road.Collide(spawn, false);
}

// The tile is looked up again in the grid by its coordinates, so the piece points at the grid's
// own element. The returned pointer lets ExtendRoad set other flags afterwards.
CMapRoad* CParkBuilder::AddRoadPiece(CGpRoad& road, const CGridElement& tile, CRoad* resource, bool preview) {
  auto* piece = new CMapRoad;
  piece->SetOwner(&road);
  piece->SetTile(m_Map.GetGrid().GetElementAt(tile.m_X, tile.m_Y));
  piece->SetMapPosition(m_Map.MapToScreen(tile));
  piece->SetPriority(uint32_t(m_Map.GetPriority(tile)));
  piece->SetResource(resource);
  if (preview) piece->ShowFlags(ComputeRoadFlags(tile));
  piece->Update(m_Map);
  m_Map.AddGroundDrawable(piece);
  return piece;
}

// Rebuilds a road's pieces from its tile list. A null resource keeps the road's present one, and a
// resource for which no building logic is found keeps the present logic.
void CParkBuilder::RefreshRoad(CGpRoad& road, CRoad* resource) {
  if (!resource) resource = dynamic_cast<CRoad*>(road.GetMapObject());
  if (resource) {
    auto* logic =
        dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(resource->GetFolderKey(), "CBuildingLogicRsc"));
    road.SetResources(logic ? logic : road.GetLogic(), resource);
  }
  DeleteDrawables(&road, CMapDrawable::KIND_ROAD);
  for (const CGridElement* tile : road.GetTiles())
    if (CGridElement* gridTile = m_Map.GetGrid().GetElementAt(tile->m_X, tile->m_Y))
      m_Map.GetGrid().SetType(*gridTile, CGrid::TILE_ROAD);
  for (const CGridElement* tile : road.GetTiles()) AddRoadPiece(road, *tile, resource, false);
  if (IsSpawnRoad(road)) m_Map.SetRoad(&road);
}

// Compares types, not roads: around a tile still marked free, it is the free neighbours that
// count.
uint8_t CParkBuilder::ComputeRoadFlags(const CGridElement& tile) const {
  CGrid& grid = m_Map.GetGrid();
  const auto same = [&](const CGridElement* next) { return next->m_Type == tile.m_Type; };
  const bool left = same(grid.Left(&tile)), up = same(grid.Up(&tile));
  const bool right = same(grid.Right(&tile)), down = same(grid.Down(&tile));
  return CRoad::PieceFlags(left, up, right, down);
}

// Starts a draft: the road is not yet added to the map's objects, and its tile stays TILE_FREE
// until EndRoad. The caller holds the pointer meanwhile.
CGpRoad* CParkBuilder::BeginRoad(CGridElement& tile) {
  if (!tile.m_Unlocked || tile.m_Type != CGrid::TILE_FREE) return nullptr;
  CRoad* resource = DefaultRoad();
  auto* road = new CGpRoad(&m_Map);
  road->SetResources(dynamic_cast<CLogicRsc*>(g_RscManager.GetRsc(kRoadLogic, "CBuildingLogicRsc")),
                     resource);
  road->AddGridElement(&tile);
  road->SetBeingPlaced(true);
  AddRoadPiece(*road, tile, resource, true);
  return road;
}

// The road comes by reference because cutting back deletes the object and puts a new one in its
// place. False means the draft is unchanged.
bool CParkBuilder::ExtendRoad(CGpRoad*& road, CGridElement& tile) {
  if (!road || !tile.m_Unlocked) return false;
  if (tile.m_Type != CGrid::TILE_FREE && tile.m_Type != CGrid::TILE_ROAD) return false;
  CRoad* resource = dynamic_cast<CRoad*>(road->GetMapObject());
  const CGpObject::TileList& tiles = road->GetTiles();
  const auto at = std::find(tiles.begin(), tiles.end(), &tile);

  // With a draft over A, B, C and D, going back to B finds B here: the new road keeps A and B, and
  // the pieces of C and D go. Stopping on D, the last tile, changes nothing.
  if (at != tiles.end()) {
    if (std::next(at) == tiles.end()) return false;
    // Cut back: a road keeping the tiles up to this one takes the old one's place.
    auto* kept = new CGpRoad(&m_Map);
    kept->SetResources(road->GetLogic(), road->GetMapObject());
    kept->Copy(*road);
    kept->SetBeingPlaced(true);
    kept->SetValid(road->IsValid());
    for (auto it = tiles.begin(); it != std::next(at); ++it) kept->AddGridElement(*it);
    const std::vector<CMapDrawable*> drawables = m_Map.GetDrawables(road);
    for (CMapDrawable* drawable : drawables) {
      const CGridElement* on = static_cast<CMapRoad*>(drawable)->GetTile();
      if (on && kept->Collide(on, false)) {
        drawable->SetOwner(kept);
      } else {
        m_Map.RemoveDrawable(drawable);
        delete drawable;
      }
    }
    // Deleted last: the tile list walked above belongs to this road, and its pieces had to change
    // owner or go first.
    delete road;
    road = kept;
    return true;
  }

  CPathFinder* finder = m_Map.GetPathFinder();
  if (!finder || tiles.empty()) return false;
  std::list<CGridElement*> path;
  const std::vector<CGrid::Type> allowed{CGrid::TILE_FREE, CGrid::TILE_ROAD};
  if (!finder->FindPath(tiles.back(), &tile, &path, allowed, false)) return false;
  const uint8_t shape = ComputeRoadFlags(tile);
  // The path begins with the road's last tile, which is already in the list, hence the start one
  // further on.
  for (auto it = std::next(path.begin()); it != path.end(); ++it) {
    road->AddGridElement(*it);
    // A tile that is already road joins the list without a new piece; EndRoad later rebuilds the
    // pieces of the whole road.
    if ((*it)->m_Type != CGrid::TILE_FREE) continue;
    AddRoadPiece(*road, **it, resource, false)->ShowFlags(shape);
  }
  return true;
}

// Takes the draft over. A merge deletes it, so callers must go on with the returned road, not the
// one they passed in.
CGpRoad* CParkBuilder::EndRoad(CGpRoad* road, CRoad* resource) {
  if (!road) return nullptr;
  for (const CGridElement* tile : road->GetTiles())
    if (CGridElement* gridTile = m_Map.GetGrid().GetElementAt(tile->m_X, tile->m_Y))
      m_Map.GetGrid().SetType(*gridTile, CGrid::TILE_ROAD);
  road->SetBeingPlaced(false);

  // A merge changes the object list being walked, so the walk breaks off and starts anew. A draft
  // that merges with two roads takes three passes: two with a merge each and a last one that finds
  // nothing.
  for (bool joined = true; joined;) {
    joined = false;
    for (CGpObject* object : m_Map.GetObjects()) {
      if (object->GetType() != CGpObject::GP_ROAD || object == road) continue;
      auto* old = static_cast<CGpRoad*>(object);
      CGpRoad* merged = old->Merge(*road);
      if (!merged) continue;
      merged->Copy(*old);
      DeleteDrawables(old, CMapDrawable::KIND_ROAD);
      DeleteDrawables(road, CMapDrawable::KIND_ROAD);
      m_Map.RemoveObject(old);
      m_Map.RemoveObject(road);
      delete old;
      delete road;
      road = merged;
      joined = true;
      break;
    }
  }
  if (std::find(m_Map.GetObjects().begin(), m_Map.GetObjects().end(), road) == m_Map.GetObjects().end())
    m_Map.AddObject(road);
  RefreshRoad(*road, resource);
  return road;
}

// The tile types are the only source here: nothing is copied from the old road objects before they
// are deleted.
void CParkBuilder::RebuildRoads() {
  std::vector<CGpObject*> roads;
  for (CGpObject* object : m_Map.GetObjects())
    if (object->GetType() == CGpObject::GP_ROAD) roads.push_back(object);
  for (CGpObject* road : roads) {
    DeleteDrawables(road, CMapDrawable::KIND_ROAD);
    m_Map.RemoveObject(road);
    delete road;
  }
  // The map's road may be one of those just deleted; RefreshRoad sets it again for the road on the
  // spawn tile.
  m_Map.SetRoad(nullptr);

  CGrid& grid = m_Map.GetGrid();
  std::list<CGpRoad*> groups;
  for (int y = 0; y < grid.GetHeight(); ++y) {
    for (int x = 0; x < grid.GetWidth(); ++x) {
      CGridElement* tile = grid.GetElementAt(x, y);
      if (tile->m_Type != CGrid::TILE_ROAD) continue;
      const auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const CGpRoad* road) { return road->Collide(tile, true); });
      // A tile joins the first group it touches, even when it touches several. In a U of (0,0),
      // (2,0), (0,1), (1,1) and (2,1) the arms start as two groups; (2,1) touches both but goes to
      // the first, and mergeOnce joins them later.
      if (group != groups.end()) {
        (*group)->AddGridElement(tile);
        continue;
      }
      auto* road = new CGpRoad(&m_Map);
      road->AddGridElement(tile);
      groups.push_back(road);
    }
  }
  // One merge at a time, the merged road to the front, until no two groups touch.
  const auto mergeOnce = [&groups]() {
    for (auto a = groups.begin(); a != groups.end(); ++a) {
      for (auto b = groups.begin(); b != groups.end(); ++b) {
        if (a == b) continue;
        CGpRoad* joined = (*a)->Merge(**b);
        if (!joined) continue;
        // Merge leaves its two inputs to be deleted here. Erasing from a std::list spoils only the
        // erased iterator, so a outlives the erase of b, and the return ends both loops before
        // either is used again.
        delete *a;
        delete *b;
        groups.erase(b);
        groups.erase(a);
        groups.push_front(joined);
        return true;
      }
    }
    return false;
  };
  while (mergeOnce()) {
  }
  CRoad* resource = DefaultRoad();
  for (CGpRoad* road : groups) {
    m_Map.AddObject(road);
    RefreshRoad(*road, resource);
  }
}
