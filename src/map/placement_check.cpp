/*
 * Turns a tile's lock and type into the reason it cannot be built on, and a reason into the key of
 * its text, with no state kept between calls.
 */
#include "map/placement_check.h"

#include "map/grid.h"

const char* SPlaceCheck::GetTextKey() const {
  switch (m_Refusal) {
    case EPlaceRefusal::NONE:
      return nullptr;
    case EPlaceRefusal::OFF_MAP:
      return "place_refused_off_map";
    case EPlaceRefusal::LOCKED_LAND:
      return "place_refused_locked";
    case EPlaceRefusal::ON_ROAD:
      return "place_refused_road";
    case EPlaceRefusal::ON_PEN:
      return "place_refused_pen";
    case EPlaceRefusal::ON_OBJECT:
      return "place_refused_taken";
    case EPlaceRefusal::ON_ENTRANCE:
      return "place_refused_entrance";
    case EPlaceRefusal::PEN_OTHER_KIND:
      return "place_refused_pen_kind";
    case EPlaceRefusal::PEN_JOIN_NARROW:
      return "place_refused_pen_join";
    case EPlaceRefusal::OUTSIDE_PEN:
      return "place_refused_outside_pen";
    case EPlaceRefusal::NO_CASH:
      return "place_refused_cash";
    case EPlaceRefusal::NO_STRONG:
      return "place_refused_strong";
  }
  // Reached only by a value outside the enumeration; without a default case, compilers can warn
  // when a new reason lacks its key.
  return nullptr;
}

EPlaceRefusal TileRefusal(const CGridElement* tile) {
  if (!tile) return EPlaceRefusal::OFF_MAP;
  // The lock is tested before the type, so a locked road tile answers LOCKED_LAND, not ON_ROAD.
  if (!tile->m_Unlocked) return EPlaceRefusal::LOCKED_LAND;
  switch (tile->m_Type) {
    case CGrid::TILE_FREE:
      return EPlaceRefusal::NONE;
    case CGrid::TILE_ROAD:
      return EPlaceRefusal::ON_ROAD;
    case CGrid::TILE_FENCE:
    case CGrid::TILE_ENCLOSURE:
      return EPlaceRefusal::ON_PEN;
    case CGrid::TILE_DECORATION:
    case CGrid::TILE_BUILDING:
      return EPlaceRefusal::ON_OBJECT;
    // TILE_EMPTY ends up here too and counts as outside the park.
    default:
      return EPlaceRefusal::OFF_MAP;
  }
}
