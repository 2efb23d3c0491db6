/*
 * Joins and cuts roads by moving grid tiles between road objects. Merge leaves both roads as they
 * are and builds a third, while SplitRoad changes this road in place and returns only what was cut
 * off. Direct edits of the tile list are each followed by TilesChanged.
 */
#include "objects/gp_road.h"

#include <memory>
#include <vector>

#include "map/iso_map.h"
#include "map/path_finder.h"

CGpRoad::CGpRoad(CIsoMap* map) : CGpObject(map) {
  m_Type = GP_ROAD;
}

int CGpRoad::GetArgus() const {
  return static_cast<int>(GetPrice() * 0.8);
}

CGpRoad* CGpRoad::Merge(const CGpRoad& other) const {
  if (!Collide(other, true)) return nullptr;
  auto* merged = new CGpRoad(m_Map);
  merged->SetResources(m_Logic, m_MapObject);
  for (const CGpRoad* road : {this, &other})
    for (const CGridElement* tile : road->m_Tiles) merged->AddGridElement(tile);
  return merged;
}

CGpRoad* CGpRoad::SplitRoad(const CGridElement* tile) {
  if (!m_Map || !Owns(tile)) return nullptr;
  m_Tiles.remove(tile);
  TilesChanged();
  // Freed before the searches below: they walk only TILE_ROAD, so a path can no longer cross the
  // removed tile.
  if (CGridElement* writable = GridTile(tile)) m_Map->GetGrid().SetType(*writable, CGrid::TILE_FREE);
  if (m_Tiles.empty()) return nullptr;

  // The map's path finder when it has one; otherwise one for this split.
  std::unique_ptr<CPathFinder> own;
  CPathFinder* finder = m_Map->GetPathFinder();
  if (!finder) {
    own = std::make_unique<CPathFinder>(&m_Map->GetGrid());
    finder = own.get();
  }
  const std::vector<CGrid::Type> roads{CGrid::TILE_ROAD};
  const CGridElement* reference = m_Tiles.front();
  CGpRoad* cut = nullptr;
  // With tiles A to E in a row and C removed, A is the reference: B is reached and stays, D and E
  // move to the new road.
  for (auto it = std::next(m_Tiles.begin()); it != m_Tiles.end();) {
    if (finder->FindPath(reference, *it, nullptr, roads, false)) {
      ++it;
      continue;
    }
    if (!cut) {
      cut = new CGpRoad(m_Map);
      cut->SetResources(m_Logic, m_MapObject);
    }
    cut->AddGridElement(*it);
    it = m_Tiles.erase(it);
    TilesChanged();
  }
  return cut;
}

bool CGpRoad::HasTile(const CGridElement* tile) const {
  return tile && m_Map && m_Map->GetGrid().Contains(tile) && Owns(tile);
}
